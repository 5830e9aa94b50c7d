// The one shop every benchmark measures: a copy of the migrated shop template filled on the server
// (INSERT ... SELECT over generate_series, into the tables with the migrations' own indexes, then
// VACUUM ANALYZE) with what an office of that size holds after ten years: contracts in every state
// and rent type, one car never out twice at once, payments on most of them and their cash-book
// lines, customers with repeating Korean names, cars of twenty models, staff, branches, tax
// invoices, transaction statements and the cash book's own entries.
//
// ORV_BENCH_CONTRACTS chooses the size (1,000,000 by default). ORV_BENCH_KEEP=1 keeps the shop on
// the server after the program and reuses a kept one of the same size instead of generating it;
// bench/run.sh sets it between the programs of one run.
#pragma once

#include <QDate>
#include <QString>

struct ShopSize {
    qint64 contracts = 1000000;
    int cars = 2000;
    // 0: half the contracts.
    qint64 customers = 0;
    int staff = 40;
    // 0: a fifth of the contracts.
    qint64 taxInvoices = 0;

    qint64 customerCount() const { return customers > 0 ? customers : qMax<qint64>(1, contracts / 2); }
    qint64 taxCount() const { return taxInvoices > 0 ? taxInvoices : qMax<qint64>(1, contracts / 5); }
};

// The default size with ORV_BENCH_CONTRACTS applied.
ShopSize BenchShopSize();

// The shop's database: generated (or, under ORV_BENCH_KEEP, a kept one reused); empty when it could
// not be made (the error on stderr). `report` gets what was done ("generated 1,000,000 contracts,
// 1,234,567 payments ..." or "reused ..."); a generated shop goes with the program's other
// databases at its end unless kept.
QString BenchShop(const ShopSize& size, QString* report);

// The day the shop was generated as "today": contracts before it are done, those around it out,
// those after it booked. The screens' own dates (today's tabs) follow the real day; a shop kept
// over days ages with it.
QDate BenchShopToday(const QString& db);

// The names the shop repeats: "민준" is the given name of about one contract in fourteen.
inline QString CommonName() {
    return QStringLiteral("민준");
}
// A name that no customer, contract or member carries.
inline QString MissingName() {
    return QStringLiteral("없는이름");
}
