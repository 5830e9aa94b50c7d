// The sales of one grouping (branch to 조력자) for a year or one of its months: the one grouped
// statement per refresh with every value bound, its records keyed as the rows are, and the terms of
// a row's drill-down. Plain rules and one statement; the window lays out the rows and shows them.
#pragma once

#include "core/db/SqlStatement.h"
#include "reports/DrillTerms.h"
#include "reports/SalesFigures.h"

#include <QList>
#include <QString>

// The window's groupings in its own numbering (the car is 4, the customer 3).
enum class SumGroup { Branch = 0, CarClass, CarModel, Customer, Car, Level, Method, Item, Staff, Helper };
constexpr int SumGroupCount = 10;

// Which date chooses the contracts: the three contract dates, or the month of a payment (the staff
// report alone offers it).
enum class SumBasis { Registered = 0, Dispatch = 1, Return = 2, Paid = 3 };

struct RentSumQuery {
    SumGroup group = SumGroup::Branch;
    SumBasis basis = SumBasis::Return;
    int year = 2000;
    int month = 0;        // 1 to 12, 0 the whole year
    QString rentKind;     // SgCheck '0' to '4', empty for every kind
    int userAgentCd = 0;  // 0: head office, who sees all
    bool returnAnyDate = false; // the installation's ReturnBasisNoMonthFilter
};

// The texts that begin with `prefix` in byte order lie in [lower, upper): a year "2012" or a month
// "2012-03" read as a range, so that the date's own index serves it.
struct PrefixBounds {
    QString lower, upper;
};
PrefixBounds BoundsOfPrefix(const QString& prefix);

// Keeps JIT compilation off on gConn while it lives: a grouped statement of many sums over a year is
// planned dear enough for the server to compile it, which costs far more than it runs.
class WithoutJit {
public:
    WithoutJit();
    ~WithoutJit();
    WithoutJit(const WithoutJit&) = delete;
    WithoutJit& operator=(const WithoutJit&) = delete;
};

// "2012" or "2012-03": the period of the query's year and tab.
QString PeriodPrefix(int year, int month);

SqlStatement RentSumStatement(const RentSumQuery& q);

struct RentSumRecord {
    QString key; // the grouping's key as text; the head office's is empty
    SalesFigures figures;
    qint64 cars = 0;
    QString gap; // the contracted time as func_GetDayFormat writes it
    QString rate() const { return RateText(figures.v[MTotalCnt], cars); }
};

// Runs the statement on gConn (the caller opens and closes it). On the payment basis the amount
// column shows what was received. False after a failure was reported.
bool ReadRentSum(const RentSumQuery& q, QList<RentSumRecord>* out);

// What a drill-down of a row answers: the terms of the list, or a refusal by message.
struct RentSumDrill {
    enum { Terms, PaymentGroup, PaidBasis, Nothing } outcome = Nothing;
    DrillCondition terms;
};

// The drill-down of the row with key `key` whose count cell reads `countText`. The payment groupings
// and the payment basis are refused; the totals row and an empty row give nothing. The terms, the
// contracts the row counts: the row's code (staff: the contracts whose payments the member took,
// with that member's payments; a level: its customers' contracts; the rows of no code: the
// contracts that NoCodeRow of reports/CodeRows.h names), the rent kind of the filter, the user's
// branch and the period on the basis.
RentSumDrill RentSumDrillTerms(const RentSumQuery& q, const QString& key, const QString& countText, bool totalsRow);
