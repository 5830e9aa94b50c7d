// 입금내역 over the shared shop's payments (about 1.15 per contract): the first page, the page
// sought past the 900,000th row, a name search and the count with its four totals; and the
// cash-book summary report over the shop's cash book: the per-item summary over every entry, the
// entries by item and by payment method over one month and over a year. Each through our code (the
// functions, the report's statements and lines, the model and the grid filled) beside the same
// statements run raw on a kept connection of their own in the same run.
//   bench_payments --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchServer.h"
#include "ShopGenerator.h"

#include "core/db/DBConnect.h"
#include "widgets/screens/ListScreen.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "money/cashbook/CashReport.h"
#include "money/received/PaymentListStore.h"
#include "money/cashbook/ui/frmCashPaymentReport.h"
#include "money/received/ui/frmRenterPayment.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString gDb;


QDate gToday;
QString gMade;

bool makeDb() {
    gDb = BenchShop(BenchShopSize(), &gMade);
    gToday = BenchShopToday(gDb);
    return !gDb.isEmpty();
}

// The list's functions run without JIT compilation, and so does their raw run; the report's plain
// statements run with the server's settings, on either side.
struct Raw : RawConnection {
    explicit Raw(bool jitOff = true) : RawConnection(QStringLiteral("bench_raw"), gDb, jitOff) {}
    // A builder function's statement for the arguments, with `values` written in for its $1, $2 ...
    // (the arguments themselves unless the function passes others).
    QString built(const QString& builder, const QStringList& args, const QStringList& values = {}) {
        QSqlQuery q(db());
        if (!q.exec(QStringLiteral("SELECT %1(%2)").arg(builder, args.join(QStringLiteral(", ")))) || !q.next()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return QString();
        }
        return WithLiterals(q.value(0).toString(), values.isEmpty() ? args : values);
    }
};

QStringList literals(const QVariantList& params) {
    QStringList out;
    for (int i = 0; i < params.size(); ++i) {
        const int n = i + 1;
        const bool number = n == 15 || n == 16 || n == 18 || n == 19 || n == 20 || n == 21 || n == 23 || n == 24;
        out << SqlLiteral(params[i], number ? QStringLiteral("integer") : QStringLiteral("text"));
    }
    return out;
}

// Kinds: 0 the first page, 1 the page after the one whose last row is the 900,000th, 2 a name search.
PaymentFilter filterOf(int kind) {
    PaymentFilter f;
    f.days = 0;
    if (kind == 2) {
        f.field = 1;
        f.text = QStringLiteral("민준");
    }
    return f;
}

// The statements the list runs for a page: the count and the page, raw.
void BM_Payments_Raw(benchmark::State& state) {
    Raw raw;
    const int kind = int(state.range(0));
    const QVariantList args = PaymentListArgs(filterOf(kind));
    PageRequest page{1, 30, 0, {}};
    if (kind == 1) {
        // The edge row: the 900,000th in the list's order.
        const ListQuery q = PaymentPageQuery(args, PageRequest{900000, 900000, 0, {}});
        QSqlQuery edge(raw.db());
        edge.prepare(q.sql());
        for (const QVariant& p : q.params)
            edge.addBindValue(p);
        if (!edge.exec() || !edge.next())
            state.SkipWithError("edge");
        page = PageRequest{900001, 900030, 1, {edge.value(4), edge.value(0)}};
    }
    const QVariantList params = PaymentPageQuery(args, page).params;
    // The function passes the first row and the number of rows as $20 and $21.
    QVariantList built = params;
    built[20] = int(page.last - page.first + 1);
    const QString count = raw.built(QStringLiteral("sGet_Payment_CTE_Sql"), literals(args));
    const QString pageSql = raw.built(QStringLiteral("sR_Payment_CTE_Sql"), literals(params), literals(built));
    int n = 0;
    for (auto _ : state) {
        raw.run(count);
        n = raw.run(pageSql);
    }
    state.counters["rows"] = n;
}

// The screen: counting function, page function, the model and the grid filled.
void BM_Payments_Screen(benchmark::State& state) {
    const int kind = int(state.range(0));
    frmRenterPayment f;
    f.findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(0);
    f.resize(1200, 700);
    f.show();
    QApplication::processEvents();
    if (kind == 2) {
        f.findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(1);
        f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("민준"));
    }
    f.BtnSerch_Click();
    if (kind == 1)
        f.cbPage_Click(900000 / 30 - 1); // by number, once: its last row is the 900,000th
    bool next = true;
    for (auto _ : state) {
        if (kind == 1) {
            f.cmdMovePage_Click(next ? 1 : 0); // forward past the 900,000th row, then back: both seeks
            next = !next;
        } else {
            f.BtnSerch_Click();
        }
    }
    state.counters["rows"] = f.grid()->sheet()->maxRows();
    state.counters["total"] = double(f.pageTotal());
}

void BM_Totals_Raw(benchmark::State& state) {
    Raw raw;
    const QString count = raw.built(QStringLiteral("sGet_Payment_CTE_Sql"), literals(PaymentListArgs(filterOf(0))));
    for (auto _ : state)
        raw.run(count);
}

void BM_Totals(benchmark::State& state) {
    PaymentTotals t;
    DbError error;
    for (auto _ : state)
        ReadPaymentTotals(PaymentListArgs(filterOf(0)), &t, &error);
    state.counters["paid"] = double(t.paidCnt);
}

// Report kinds: 0 the per-item summary over every entry; 1 and 2 the entries by item and by method
// over March of last year (3, 4: over last year).
CashReportFilter reportOf(int kind) {
    CashReportFilter f;
    f.kind = kind == 0 ? 0 : kind == 1 || kind == 3 ? 1 : 2;
    f.period = kind != 0;
    const int year = gToday.year() - 1;
    f.from = kind >= 3 ? QDate(year, 1, 1) : QDate(year, 3, 1);
    f.to = kind >= 3 ? QDate(year, 12, 31) : QDate(year, 3, 31);
    return f;
}

void BM_Report_Raw(benchmark::State& state) {
    Raw raw(false);
    const CashReportFilter f = reportOf(int(state.range(0)));
    QVariantList params;
    const QString sql = f.kind == 0 ? CashItemStatement(f, &params) : CashEntryStatement(f, &params);
    int n = 0;
    for (auto _ : state)
        n = raw.run(sql, params, true);
    state.counters["rows"] = n;
}

// The window's search: the statement, the lines with their subtotals, the grid filled; on the
// connection opened once (each search of the window opens its own, 20-30 ms here, as every action
// of the suite does).
void BM_Report_Screen(benchmark::State& state) {
    const int kind = int(state.range(0));
    const CashReportFilter f = reportOf(kind);
    frmCashPaymentReport w;
    w.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(f.from);
    w.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(f.to);
    w.findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(f.period ? 1 : 0);
    w.resize(1200, 700);
    w.show();
    QApplication::processEvents();
    w.findChild<QTabWidget*>()->setCurrentIndex(f.kind);
    OpenDB();
    for (auto _ : state) {
        w.InitCashReportGrid();
        w.ShowCashReport();
    }
    CloseDB();
    state.counters["rows"] = w.grid()->sheet()->maxRows();
}

// The parts of that search: the entries read on the open connection, and the lines built from them.
void BM_Report_Read(benchmark::State& state) {
    const CashReportFilter f = reportOf(int(state.range(0)));
    OpenDB();
    QList<CashEntry> entries;
    for (auto _ : state)
        ReadCashEntries(f, &entries);
    CloseDB();
    state.counters["rows"] = double(entries.size());
}
void BM_Report_Lines(benchmark::State& state) {
    const CashReportFilter f = reportOf(int(state.range(0)));
    OpenDB();
    QList<CashEntry> entries;
    ReadCashEntries(f, &entries);
    CloseDB();
    CashTotals t;
    for (auto _ : state)
        benchmark::DoNotOptimize(GroupLines(entries, &t));
}

BENCHMARK(BM_Payments_Raw)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Payments_Screen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Totals_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Totals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Report_Raw)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Report_Screen)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Report_Read)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Report_Lines)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_payments";
    program.widgets = true;
    program.seed = [] {
        return makeDb() ? gMade : QString();
    };
    program.sessionDb = [] { return gDb; };
    program.ready = SignInBenchUser;
    return RunBenchProgram(argc, argv, program);
}
