// The period sales report over the shared shop: the daily report of one month on each date basis,
// the hourly report of one day, and the weekly and weekday reports, each from the search to the
// painted grid, beside the same grouped statement run raw on a kept connection without JIT. The
// statement's plan is printed first (the basis column read by index, the payments of the period's
// contracts only). Then the contracts of a whole year in the drill-down list (its first window, the
// totals row, a jump to the last row) and the monthly report of a year on each month basis, each
// beside its raw statement, with the plans printed. Last the sales by code (customers of a month and
// of a week, every car, staff on the payment date), each beside its two raw statements, and the
// monthly report by grouping (the customers of a year, the cars of a month) and the statement
// summary of a year, each beside its raw statements, with the memory of the year's customer grid.
//   bench_reports --env FILE [benchmark options]
#include "BenchProgram.h"
#include "bench/rows/CalendarRows.h"
#include "BenchServer.h"
#include "ShopGenerator.h"

#include "core/db/DBConnect.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/lists/ListPager.h"
#include "core/grid/SpreadModel.h"
#include "widgets/screens/ListFrame.h"
#include "office/CarEventStore.h"
#include "office/ui/DayButton.h"
#include "office/ui/frmMonthCar.h"
#include "reports/CodeSumStore.h"
#include "reports/DaySumStore.h"
#include "reports/MonthSum.h"
#include "reports/ui/dlgRentSumList.h"
#include "reports/ui/frmRentDayCodeSum.h"
#include "reports/ui/frmRentDaybyDaySum.h"
#include "reports/ui/frmRentMonthSum.h"
#include "reports/PrintMonthSum.h"
#include "reports/RentSum.h"
#include "reports/ui/frmPrintMonthSum.h"
#include "reports/ui/frmRentSum.h"
#include "widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <QFile>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

QString gDb;
QString gMade;
QDate gDay;  // a day of the shop's last full month
QDate gHour; // the day of that month with the most dispatches, for the hourly report
int gYear = 0; // the last full year, for the drill-down list and the monthly report

struct Case {
    DaySumKind kind;
    DateBasis basis;
};
const Case kCases[] = {{DaySumKind::Daily, DateBasis::Registered}, {DaySumKind::Daily, DateBasis::Dispatch},
                       {DaySumKind::Daily, DateBasis::Return},     {DaySumKind::Hourly, DateBasis::Dispatch},
                       {DaySumKind::Weekly, DateBasis::Return},    {DaySumKind::Weekday, DateBasis::Return}};

DaySumQuery QueryOf(const Case& c) {
    DaySumQuery q;
    q.kind = c.kind;
    q.basis = c.basis;
    q.period = c.kind == DaySumKind::Hourly ? gHour : gDay;
    return q;
}

// The statement the report's call runs, its parameters written in as the call binds them.
QString RawStatement(const RawConnection& raw, const DaySumQuery& q) {
    const QVariantList p = DaySumParams(q);
    QString sql = raw.rows(QStringLiteral("SELECT sR_DaySum_Sql(?, ?)"), {p[0], p[1]}, 1).value(0).value(0).toString();
    // $5 first, so that $1 never meets the start of another number.
    sql.replace(QStringLiteral("$5"), QString::number(p[6].toInt()));
    sql.replace(QStringLiteral("$4"), QString::number(p[5].toInt()));
    sql.replace(QStringLiteral("$3"), QString::number(p[4].toInt()));
    sql.replace(QStringLiteral("$2"), QLatin1Char('\'') + p[3].toString() + QLatin1Char('\''));
    sql.replace(QStringLiteral("$1"), QLatin1Char('\'') + p[2].toString() + QLatin1Char('\''));
    return sql;
}

std::unique_ptr<frmRentDaybyDaySum> OpenReport(const Case& c) {
    const QDate day = c.kind == DaySumKind::Hourly ? gHour : gDay;
    const ClockSource previous = SetClockSource([day] { return QDateTime(day, QTime(12, 0), QTimeZone("Asia/Seoul")); });
    auto f = std::make_unique<frmRentDaybyDaySum>();
    f->setProperty("pType", int(c.kind));
    SetClockSource(previous);
    f->resize(1366, 768);
    f->show();
    QApplication::processEvents();
    f->Form_Activate();
    const QSignalBlocker quiet(f->findChild<QRadioButton*>(QStringLiteral("OptType_%1").arg(int(c.basis))));
    f->findChild<QRadioButton*>(QStringLiteral("OptType_%1").arg(int(c.basis)))->setChecked(true);
    return f;
}

void BM_Raw(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    RawConnection raw(QStringLiteral("bench_raw"), gDb, true);
    const QString sql = RawStatement(raw, QueryOf(c));
    int n = 0;
    for (auto _ : state)
        n = raw.run(sql, {}, true);
    state.counters["records"] = n;
}

// The search: the layout, the statement, the rows, totals and lines, and the grid painted.
void BM_SearchToPaint(benchmark::State& state) {
    auto f = OpenReport(kCases[state.range(0)]);
    for (auto _ : state) {
        f->BtnSerch_Click();
        benchmark::DoNotOptimize(f->grab());
    }
    state.counters["rows"] = f->grid()->sheet()->maxRows();
}

void kinds(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < int(std::size(kCases)); ++i)
        b->Arg(i);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Raw)->Apply(kinds);
BENCHMARK(BM_SearchToPaint)->Apply(kinds);

// The contracts returned in the whole year, as the monthly report's year would list them.
DrillCondition YearTerms() { return {DrillTerm{DrillTerm::Year, DateBasis::Return, gYear}}; }

// Kept to the end of the process: the application is gone before the statics would be.
dlgRentSumList& DrillList() {
    static dlgRentSumList* list = nullptr;
    if (!list) {
        list = new dlgRentSumList(nullptr);
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        list->resize(1366, 768);
        list->show();
        QApplication::processEvents();
        list->Sp_ShowRentData(YearTerms());
        list->countRows();
    }
    return *list;
}

// The first window's statement, raw.
void BM_DrillRawFirstWindow(benchmark::State& state) {
    dlgRentSumList& list = DrillList();
    const QString sql = list.pager()->firstWindowSql();
    const QVariantList params = list.pager()->query().params;
    RawConnection raw(QStringLiteral("bench_raw"), gDb, true);
    int n = 0;
    for (auto _ : state)
        n = raw.run(sql, params, true);
    state.counters["rows"] = n;
}

// The list called with the year's condition to its first window painted.
void BM_DrillFirstWindow(benchmark::State& state) {
    dlgRentSumList& list = DrillList();
    for (auto _ : state) {
        list.Sp_ShowRentData(YearTerms());
        benchmark::DoNotOptimize(list.grab());
        state.PauseTiming();
        WaitSettled(list);
        state.ResumeTiming();
    }
    state.counters["listRows"] = list.pager()->rowCount();
}

void BM_DrillRawTotals(benchmark::State& state) {
    dlgRentSumList& list = DrillList();
    const SqlStatement st = RentSumTotalsStatement(list.pager()->query());
    RawConnection raw(QStringLiteral("bench_raw"), gDb, true);
    for (auto _ : state)
        raw.run(st.sql, st.params, true);
}

// The call to every read after the first window done: the count and the totals row.
void BM_DrillSettled(benchmark::State& state) {
    dlgRentSumList& list = DrillList();
    for (auto _ : state) {
        list.Sp_ShowRentData(YearTerms());
        WaitSettled(list);
    }
    state.counters["gridRows"] = list.grid()->sheet()->maxRows();
}

// A jump to the last row (the totals row) of the counted list, painted.
void BM_DrillLastRow(benchmark::State& state) {
    dlgRentSumList& list = DrillList();
    SpreadGrid* g = list.grid();
    for (auto _ : state) {
        state.PauseTiming();
        list.Sp_ShowRentData(YearTerms());
        WaitSettled(list);
        benchmark::DoNotOptimize(list.grab());
        state.ResumeTiming();
        g->setActiveCell(1, g->sheet()->maxRows() - 1);
        benchmark::DoNotOptimize(list.grab());
    }
    state.counters["lastRow"] = g->activeRow();
}

BENCHMARK(BM_DrillRawFirstWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrillFirstWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrillRawTotals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrillSettled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrillLastRow)->Unit(benchmark::kMillisecond)->Iterations(20);

// The monthly statement of the year on basis `basis`, its values written in as the call binds them.
QString RawMonthStatement(const RawConnection& raw, int basis) {
    QString sql = raw.rows(QStringLiteral("SELECT sR_MonthSum_Sql(?)"), {basis}, 1).value(0).value(0).toString();
    sql.replace(QStringLiteral("$4"), QStringLiteral("0"));
    sql.replace(QStringLiteral("$3"), QStringLiteral("0"));
    sql.replace(QStringLiteral("$2"), QStringLiteral("0"));
    sql.replace(QStringLiteral("$1"), QString::number(gYear));
    return sql;
}

void BM_MonthRaw(benchmark::State& state) {
    RawConnection raw(QStringLiteral("bench_raw"), gDb, true);
    const QString sql = RawMonthStatement(raw, int(state.range(0)));
    int n = 0;
    for (auto _ : state)
        n = raw.run(sql, {}, true);
    state.counters["months"] = n;
}

// The search on a basis: the layout, the statement, the months, totals and lines, painted.
void BM_MonthSearchToPaint(benchmark::State& state) {
    const ClockSource previous =
        SetClockSource([] { return QDateTime(QDate(gYear, 6, 15), QTime(12, 0), QTimeZone("Asia/Seoul")); });
    frmRentMonthSum f;
    SetClockSource(previous);
    f.resize(1366, 768);
    f.show();
    QApplication::processEvents();
    f.Form_Activate();
    auto* opt = f.findChild<QRadioButton*>(QStringLiteral("OptType_%1").arg(state.range(0)));
    {
        const QSignalBlocker quiet(opt);
        opt->setChecked(true);
    }
    for (auto _ : state) {
        f.BtnSerch_Click();
        benchmark::DoNotOptimize(f.grab());
    }
    state.counters["year"] = f.year();
}

void bases(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < 5; ++i)
        b->Arg(i);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_MonthRaw)->Apply(bases);
BENCHMARK(BM_MonthSearchToPaint)->Apply(bases);

void PrintMonthAndDrillPlans() {
    RawConnection raw(QStringLiteral("bench_plan"), gDb, true);
    static const char* names[] = {"registered", "dispatch", "return", "statement", "payment"};
    for (int i = 0; i < 5; ++i) {
        std::printf("-- plan of the monthly report, %s month, %d:\n", names[i], gYear);
        QSqlQuery q(raw.db());
        if (!q.exec(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + RawMonthStatement(raw, i)))
            std::printf("   %s\n", qPrintable(q.lastError().text()));
        while (q.next())
            std::printf("   %s\n", qPrintable(q.value(0).toString()));
    }
    dlgRentSumList& list = DrillList();
    QString sql = list.pager()->firstWindowSql();
    // The year's bounds are texts; the window's own limit is written in.
    const QVariantList params = list.pager()->query().params;
    for (const QVariant& v : params)
        sql.replace(sql.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + v.toString() + QLatin1Char('\''));
    std::printf("-- plan of the drill-down list's first window, returned in %d (%d contracts):\n", gYear,
                list.pager()->rowCount());
    QSqlQuery q(raw.db());
    if (!q.exec(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + sql))
        std::printf("   %s\n", qPrintable(q.lastError().text()));
    while (q.next())
        std::printf("   %s\n", qPrintable(q.value(0).toString()));
    std::fflush(stdout);
}

void PrintPlans() {
    RawConnection raw(QStringLiteral("bench_plan"), gDb, true);
    static const char* names[] = {"daily, registered", "daily, dispatch", "daily, return",
                                  "hourly, dispatch",  "weekly, return",  "weekday, return"};
    for (int i = 0; i < int(std::size(kCases)); ++i) {
        std::printf("-- plan %d (%s, %s):\n", i, names[i], qPrintable(PeriodCaption(kCases[i].kind, QueryOf(kCases[i]).period)));
        // EXPLAIN cannot be prepared: the values are written in.
        QSqlQuery q(raw.db());
        if (!q.exec(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + RawStatement(raw, QueryOf(kCases[i]))))
            std::printf("   %s\n", qPrintable(q.lastError().text()));
        while (q.next())
            std::printf("   %s\n", qPrintable(q.value(0).toString()));
    }
    std::fflush(stdout);
}

// The car events calendar: a month of the six categories on a copy of the shop with its cars'
// insurance ends, inspections and consumables, through the window's month load (the cells
// numbered, the holidays read, the six statements and the lines written), beside the six
// statements run raw.
QString gCalendarDb;
QString gCalendarMonth;

QList<SqlStatement> CalendarStatements() {
    QList<SqlStatement> out;
    for (int k = 0; k < kCarEventKinds; ++k)
        out << CarEventStatement(CarEventKind(k), gCalendarMonth, true, gCalendarMonth);
    return out;
}

void BM_CalendarRaw(benchmark::State& state) {
    RawConnection raw(QStringLiteral("bench_calendar_raw"), gCalendarDb, true);
    const QList<SqlStatement> statements = CalendarStatements();
    int n = 0;
    for (auto _ : state) {
        n = 0;
        for (const SqlStatement& st : statements)
            n += raw.run(st.sql, st.params, true);
    }
    state.counters["events"] = n;
}

void BM_CalendarMonth(benchmark::State& state) {
    const QString shop = gDBName;
    gDBName = gCalendarDb;
    {
        frmMonthCar f;
        f.resize(1366, 768);
        f.show();
        QApplication::processEvents();
        f.Form_Activate();
        for (auto _ : state)
            f.SetAllMonthDate();
        int lines = 0;
        for (int i = 0; i < 42; ++i)
            lines += qMax(0, int(f.dayButton(i)->text().count(QLatin1Char('\n'))));
        state.counters["lines"] = lines;
    }
    CloseDB();
    gDBName = shop;
}

BENCHMARK(BM_CalendarRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalendarMonth)->Unit(benchmark::kMillisecond);

void PrintCalendarPlans() {
    RawConnection raw(QStringLiteral("bench_calendar_plan"), gCalendarDb, true);
    int k = 0;
    for (const SqlStatement& st : CalendarStatements()) {
        std::printf("-- calendar plan %d (%s, %s):\n", k, qPrintable(CarEventCaption(CarEventKind(k))),
                    qPrintable(gCalendarMonth));
        // EXPLAIN cannot be prepared: the values are written in, in the order of their marks.
        QString sql = st.sql;
        for (const QVariant& v : st.params)
            sql.replace(sql.indexOf(QLatin1Char('?')), 1, SqlLiteral(v, QStringLiteral("text")));
        QSqlQuery q(raw.db());
        if (!q.exec(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + sql))
            std::printf("   %s\n", qPrintable(q.lastError().text()));
        while (q.next())
            std::printf("   %s\n", qPrintable(q.value(0).toString()));
        ++k;
    }
    std::fflush(stdout);
}


// The sales by code over the shared shop: the customer grouping of the last full month (thousands
// of rows) and of its second week, the car grouping over every car, and the staff grouping on the
// payment date, each from the search to the painted grid, beside its row-list statement and its
// grouped statement run raw. The plans are printed first, the 조력자 list's among them.
struct CodeCase {
    const char* name;
    CodeGroup group;
    CodeBasis basis;
    int tab; // 0 the month, 2 the second week
};
const CodeCase kCodeCases[] = {{"customers, month, return", CodeGroup::Customer, CodeBasis::Return, 0},
                               {"customers, week 2, return", CodeGroup::Customer, CodeBasis::Return, 2},
                               {"cars, month, return", CodeGroup::Car, CodeBasis::Return, 0},
                               {"staff, month, payment date", CodeGroup::Staff, CodeBasis::Paid, 0},
                               {"staff, month, return", CodeGroup::Staff, CodeBasis::Return, 0},
                               {"levels, month, registration", CodeGroup::Level, CodeBasis::Registered, 0}};

QDate CodeMonth() { return QDate(gDay.year(), gDay.month(), 1); }

CodeSumQuery CodeQueryOf(const CodeCase& c) {
    const CodeTab tab = CodeSumTabs(CodeMonth(), c.tab != 0).value(c.tab);
    return {c.group, c.basis, tab.first, tab.last, QString(), 0};
}

SqlStatement CodeRowsOf(const CodeCase& c) {
    const QDate m = CodeMonth();
    return CodeRowsStatement(c.group, c.basis, m, m.addDays(m.daysInMonth() - 1));
}

// The grouped statement as the call runs it, its values written in.
QString RawCodeStatement(const RawConnection& raw, const CodeSumQuery& q) {
    const QVariantList p = CodeSumParams(q);
    QString sql = raw.rows(QStringLiteral("SELECT sR_CodeSum_Sql(?, ?)"), {p[0], p[1]}, 1).value(0).value(0).toString();
    sql.replace(QStringLiteral("$4"), QString::number(p[5].toInt()));
    sql.replace(QStringLiteral("$3"), QStringLiteral("''"));
    sql.replace(QStringLiteral("$2"), QLatin1Char('\'') + p[3].toString() + QLatin1Char('\''));
    sql.replace(QStringLiteral("$1"), QLatin1Char('\'') + p[2].toString() + QLatin1Char('\''));
    return sql;
}

QString WrittenIn(SqlStatement st) {
    for (const QVariant& v : st.params)
        st.sql.replace(st.sql.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + v.toString() + QLatin1Char('\''));
    return st.sql;
}

// The row list and the grouped statement, one after the other as the search sends them.
void BM_CodeRaw(benchmark::State& state) {
    const CodeCase& c = kCodeCases[state.range(0)];
    RawConnection raw(QStringLiteral("bench_raw"), gDb, true);
    const SqlStatement rows = CodeRowsOf(c);
    const QString sql = RawCodeStatement(raw, CodeQueryOf(c));
    int n = 0, r = 0;
    for (auto _ : state) {
        r = raw.run(rows.sql, rows.params, true);
        n = raw.run(sql, {}, true);
    }
    state.counters["rows"] = r;
    state.counters["records"] = n;
}

void BM_CodeSearchToPaint(benchmark::State& state) {
    const CodeCase& c = kCodeCases[state.range(0)];
    frmRentDayCodeSum f;
    f.setProperty("gType", int(c.group));
    f.setProperty("pDtType", c.tab != 0 ? 1 : 0);
    f.resize(1366, 768);
    f.show();
    QApplication::processEvents();
    f.Form_Activate();
    {
        auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("TabControl"));
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(c.tab);
        PlaceGridInTab(tabs, f.grid(), c.tab);
        auto* opt = f.findChild<QRadioButton*>(QStringLiteral("OptType_%1").arg(int(c.basis)));
        const QSignalBlocker quietOpt(opt);
        opt->setChecked(true);
    }
    for (auto _ : state) {
        f.BtnSerch_Click();
        benchmark::DoNotOptimize(f.grab());
    }
    state.counters["rows"] = f.grid()->sheet()->maxRows();
}

void codeCases(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < int(std::size(kCodeCases)); ++i)
        b->Arg(i);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_CodeRaw)->Apply(codeCases);
BENCHMARK(BM_CodeSearchToPaint)->Apply(codeCases);

void PrintPlan(const RawConnection& raw, const char* title, const QString& sql) {
    std::printf("-- %s:\n", title);
    QSqlQuery q(raw.db());
    if (!q.exec(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + sql))
        std::printf("   %s\n", qPrintable(q.lastError().text()));
    while (q.next())
        std::printf("   %s\n", qPrintable(q.value(0).toString()));
}

void PrintCodePlans() {
    RawConnection raw(QStringLiteral("bench_plan"), gDb, true);
    for (const CodeCase& c : kCodeCases) {
        const QString month = CodeMonth().toString(QStringLiteral("yyyy-MM"));
        PrintPlan(raw, qPrintable(QStringLiteral("plan of the rows by code (%1), %2").arg(QString::fromLatin1(c.name), month)),
                  WrittenIn(CodeRowsOf(c)));
        PrintPlan(raw, qPrintable(QStringLiteral("plan of the sales by code (%1), %2").arg(QString::fromLatin1(c.name), month)),
                  RawCodeStatement(raw, CodeQueryOf(c)));
    }
    PrintPlan(raw, "plan of the rows of the 조력자", WrittenIn(CodeRowsStatement(CodeGroup::Helper, CodeBasis::Return, {}, {})));
    std::fflush(stdout);
}
// The monthly report by grouping and the statement summary: the customer report of the year and
// the car report of a month (return basis), and the statement summary of the year, each from the
// search to the painted grid, beside their row list and grouped statement run raw. The plans and the
// memory that the year's customer grid takes are printed first.
struct GroupCase {
    int gType;
    int month; // 0 the year tab, -1 the month of the daily cases
    const char* name;
};
const GroupCase kGroupCases[] = {
    {3, 0, "customer report, year"}, {4, -1, "car report, month"}, {8, 0, "staff report, year"}};

RentSumQuery GroupQuery(int index) {
    const GroupCase& c = kGroupCases[index];
    RentSumQuery q;
    q.group = SumGroup(c.gType);
    q.basis = SumBasis::Return;
    q.year = gYear;
    q.month = c.month < 0 ? gDay.month() : c.month;
    return q;
}

// The row list as the grid reads it: the customers or the staff of the year's returns, or every car.
SqlStatement GroupRowStatement(int index) {
    const int type = kGroupCases[index].gType;
    const CodeGroup g = type == 3 ? CodeGroup::Customer : type == 8 ? CodeGroup::Staff : CodeGroup::Car;
    return CodeRowsStatement(g, CodeBasis::Return, QDate(gYear, 1, 1), QDate(gYear, 12, 31));
}

void BM_GroupRaw(benchmark::State& state) {
    RawConnection raw(QStringLiteral("bench_group_raw"), gDb, true);
    const SqlStatement rows = GroupRowStatement(int(state.range(0)));
    const SqlStatement sums = RentSumStatement(GroupQuery(int(state.range(0))));
    int n = 0, records = 0;
    for (auto _ : state) {
        n = raw.run(rows.sql, rows.params, true);
        records = raw.run(sums.sql, sums.params, true);
    }
    state.counters["rows"] = n;
    state.counters["records"] = records;
}

std::unique_ptr<frmRentSum> OpenGroupReport(int index) {
    const RentSumQuery q = GroupQuery(index);
    const ClockSource previous = SetClockSource(
        [q] { return QDateTime(QDate(q.year, q.month ? q.month : 6, 15), QTime(12, 0), QTimeZone("Asia/Seoul")); });
    auto f = std::make_unique<frmRentSum>();
    f->setProperty("gType", int(q.group));
    SetClockSource(previous);
    f->resize(1366, 768);
    f->show();
    QApplication::processEvents();
    f->Form_Activate();
    if (q.month == 0) {
        auto* tabs = f->findChild<QTabWidget*>(QStringLiteral("TabControl"));
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(0);
    }
    return f;
}

// The refresh: the rows read and laid out, the statement, the figures placed, painted.
void BM_GroupSearchToPaint(benchmark::State& state) {
    auto f = OpenGroupReport(int(state.range(0)));
    for (auto _ : state) {
        f->BtnSerch_Click();
        benchmark::DoNotOptimize(f->grab());
    }
    state.counters["rows"] = f->grid()->sheet()->maxRows();
}

void groupCases(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < int(std::size(kGroupCases)); ++i)
        b->Arg(i);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_GroupRaw)->Apply(groupCases);
BENCHMARK(BM_GroupSearchToPaint)->Apply(groupCases);

PrintMonthSumQuery StatementYearQuery() {
    PrintMonthSumQuery q;
    q.year = gYear;
    return q;
}

void BM_StatementSumRaw(benchmark::State& state) {
    RawConnection raw(QStringLiteral("bench_statement_raw"), gDb, true);
    const QVariantList params = PrintMonthSumParams(StatementYearQuery());
    int n = 0;
    for (auto _ : state)
        n = raw.run(PrintMonthSumStatement(), params, true);
    state.counters["months"] = n;
}

void BM_StatementSumSearchToPaint(benchmark::State& state) {
    const ClockSource previous =
        SetClockSource([] { return QDateTime(QDate(gYear, 6, 15), QTime(12, 0), QTimeZone("Asia/Seoul")); });
    frmPrintMonthSum f;
    SetClockSource(previous);
    f.resize(1366, 768);
    f.show();
    QApplication::processEvents();
    f.Form_Activate();
    for (auto _ : state) {
        f.BtnSerch_Click();
        benchmark::DoNotOptimize(f.grab());
    }
    state.counters["year"] = f.year();
}

BENCHMARK(BM_StatementSumRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatementSumSearchToPaint)->Unit(benchmark::kMillisecond);

// The resident memory of the process in KiB.
long ResidentKb() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * 4 : 0;
}

// The resident growth the year's customer grid took when the plans were printed, in KiB.
long gCustomerGridKb = -1;

void PrintGroupPlans() {
    RawConnection raw(QStringLiteral("bench_group_plan"), gDb, true);
    for (int i = 0; i < int(std::size(kGroupCases)); ++i) {
        PrintPlan(raw, qPrintable(QStringLiteral("plan of the rows of the %1").arg(QString::fromLatin1(kGroupCases[i].name))),
                  WrittenIn(GroupRowStatement(i)));
        PrintPlan(raw, qPrintable(QStringLiteral("plan of the %1").arg(QString::fromLatin1(kGroupCases[i].name))),
                  WrittenIn(RentSumStatement(GroupQuery(i))));
    }
    PrintPlan(raw, "plan of the statement summary of the year",
              WrittenIn({PrintMonthSumStatement(), PrintMonthSumParams(StatementYearQuery())}));
    const long before = ResidentKb();
    {
        auto f = OpenGroupReport(0);
        f->BtnSerch_Click();
        benchmark::DoNotOptimize(f->grab());
        gCustomerGridKb = ResidentKb() - before;
        std::printf("-- the customer grid of %d: %d rows, %ld KiB resident more than before the window\n", gYear,
                    f->grid()->sheet()->maxRows(), gCustomerGridKb);
    }
    std::fflush(stdout);
}

// The memory of the year's customer grid (measured once, before the timed runs) as a figure of its own.
void BM_GroupGridMemory(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(gCustomerGridKb);
    if (gCustomerGridKb < 0)
        state.SkipWithError("not measured");
    state.counters["MiB"] = double(gCustomerGridKb) / 1024.0;
}

BENCHMARK(BM_GroupGridMemory)->Iterations(1);

} // namespace


int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_reports";
    program.widgets = true;
    program.seed = [] {
        gDb = BenchShop(BenchShopSize(), &gMade);
        if (!gDb.isEmpty())
            gCalendarDb = CalendarShop(gDb);
        return gDb.isEmpty() || gCalendarDb.isEmpty() ? QString() : gMade;
    };
    program.sessionDb = [] { return gDb; };
    program.ready = [] {
        SignInBenchUser();
        // The last full month before the shop's "today"; the hourly report on its busiest dispatch day.
        const QDate today = BenchShopToday(gDb);
        gDay = QDate(today.year(), today.month(), 15).addMonths(-1);
        {
            RawConnection raw(QStringLiteral("bench_day"), gDb);
            gHour = QDate::fromString(
                raw.rows(QStringLiteral("SELECT left(InDt, 10) FROM RentOrder WHERE left(InDt, 10) BETWEEN ? AND ? "
                                        "GROUP BY 1 ORDER BY count(*) DESC LIMIT 1"),
                         QVariantList{gDay.toString(QStringLiteral("yyyy-MM-01")),
                                      QDate(gDay.year(), gDay.month(), gDay.daysInMonth()).toString(QStringLiteral("yyyy-MM-dd"))},
                         1)
                    .value(0)
                    .value(0)
                    .toString(),
                QStringLiteral("yyyy-MM-dd"));
            if (!gHour.isValid())
                gHour = gDay;
        }
        // The windows open on the month (the hourly one on its day) as their today.
        SetClockSource([] { return QDateTime(gDay, QTime(12, 0), QTimeZone("Asia/Seoul")); });
        gYear = today.year() - 1;
        PrintPlans();
        gCalendarMonth = BenchShopToday(gDb).toString(QStringLiteral("yyyy-MM"));
        PrintCalendarPlans();
        PrintMonthAndDrillPlans();
        PrintCodePlans();
        PrintGroupPlans();
    };
    return RunBenchProgram(argc, argv, program);
}
