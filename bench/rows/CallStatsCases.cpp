// The call statistics and the non-customer list on the session's database (a million calls over
// five years and 100,000 registered numbers): the non-customer list's search to its first paint
// beside the statement its function runs for the first window, raw, and the statistics of a year by month and of a month by
// day, chart and table, from the choice to the painted view beside their one grouped statement
// raw. Registrations only: the program around them seeds the data and points the session at it.
#include "bench/BenchProgram.h"
#include "bench/BenchScreens.h"
#include "bench/BenchServer.h"

#include "comms/callstats/CidCallStats.h"
#include "comms/callstats/ui/dlgCIDCallSum.h"
#include "comms/ui/dlgCIDNotCustomlist.h"
#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "comms/NotCustomStore.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "widgets/grid/SpreadGrid.h"

#include <QChartView>
#include <QComboBox>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <benchmark/benchmark.h>

namespace {

// The list as it opens: two years back to today.
std::unique_ptr<dlgCIDNotCustomlist> openNotCustomList() {
    const QDate today = OfficeToday();
    return OpenDatedList<dlgCIDNotCustomlist>(0, today.addYears(-2), today);
}

// The statement sR_CIDNotCustom runs for the list's first window, its values written in, run raw on
// the table as the server plans it for each call.
void BM_NotCustomFirstWindowRaw(benchmark::State& state) {
    auto l = openNotCustomList();
    l->countRows();
    QVariantList params;
    NotCustomWindowParams(l->pager()->query().params, {}, true, ListPager::kWindowRows, &params);
    RawConnection raw(QStringLiteral("bench_raw"), gDBName);
    QStringList args;
    for (int i = 0; i < params.size(); ++i)
        args << SqlLiteral(params[i], i == 7 ? QStringLiteral("integer") : QStringLiteral("text"));
    QSqlQuery q(raw.db());
    if (!q.exec(QStringLiteral("SELECT sR_CIDNotCustom_Sql(%1, %2, %3, %4, %5)")
                    .arg(args[0], args[1], args[2], args[6], args[7])) ||
        !q.next()) {
        state.SkipWithError("statement");
        return;
    }
    const QString sql = WithLiterals(q.value(0).toString(), args);
    int n = 0;
    for (auto _ : state)
        n = raw.run(sql, {}, true);
    state.counters["rows"] = n;
}

void BM_NotCustomSearchToFirstPaint(benchmark::State& state) {
    SearchToFirstPaint(state, *openNotCustomList());
}

// The year before this one, whole; its March for the month view.
CidCallView statsView(bool table, bool monthView) {
    return {table, monthView, QString::number(OfficeToday().year() - 1) + QStringLiteral("03")};
}

// The window opened on that year, month, view and tab.
std::unique_ptr<dlgCIDCallSum> openCallSum(const CidCallView& v) {
    auto d = std::make_unique<dlgCIDCallSum>();
    d->resize(1000, 700);
    d->show();
    QApplication::processEvents();
    d->Form_Activate();
    auto* tabs = d->findChild<QTabWidget*>(QStringLiteral("TabView"));
    auto* year = d->findChild<QComboBox*>(QStringLiteral("CbCallYear"));
    tabs->setCurrentIndex(v.table ? 1 : 0);
    year->setCurrentIndex(year->findText(v.yyyymm.left(4) + QStringLiteral("년")));
    d->findChild<QComboBox*>(QStringLiteral("CbCallMonth"))->setCurrentIndex(v.yyyymm.mid(4, 2).toInt() - 1);
    d->findChild<QRadioButton*>(v.monthView ? QStringLiteral("OptSerch_1") : QStringLiteral("OptSerch_0"))
        ->setChecked(true);
    return d;
}

// range(0): 0 the chart, 1 the table; range(1): 0 a year by month, 1 a month by day.
void BM_CallSumToPaint(benchmark::State& state) {
    const CidCallView v = statsView(state.range(0) == 1, state.range(1) == 1);
    auto d = openCallSum(v);
    QWidget* shown = v.table ? static_cast<QWidget*>(d->grid()->viewport())
                             : static_cast<QWidget*>(d->findChild<QChartView*>(QStringLiteral("MSChart")));
    for (auto _ : state) {
        d->SetCallSumView();
        benchmark::DoNotOptimize(shown->grab());
    }
    qint64 calls = 0;
    if (v.table) {
        const int rows = d->grid()->sheet()->maxRows();
        calls = d->grid()->sheet()->value(9, rows).toLongLong();
    } else {
        for (const qint64 c : d->chartValues())
            calls += c;
    }
    state.counters["calls"] = double(calls);
}

void BM_CallSumRaw(benchmark::State& state) {
    const SqlStatement st = CidCallSumStatement(statsView(state.range(0) == 1, state.range(1) == 1));
    RawConnection raw(QStringLiteral("bench_raw"), gDBName);
    int n = 0;
    for (auto _ : state)
        n = raw.run(st.sql, st.params, true);
    state.counters["rows"] = n;
}

// The window's opening: the year list and the newest year's chart, painted; beside the year list's
// statement raw (its one pass over the log).
void BM_CallSumOpen(benchmark::State& state) {
    for (auto _ : state) {
        dlgCIDCallSum d;
        d.resize(1000, 700);
        d.show();
        d.Form_Activate();
        benchmark::DoNotOptimize(d.grab());
    }
}

void BM_CallYearsRaw(benchmark::State& state) {
    RawConnection raw(QStringLiteral("bench_raw"), gDBName);
    int n = 0;
    for (auto _ : state)
        n = raw.run(QStringLiteral("SELECT rDateYear FROM sR_CIDYearMst()"));
    state.counters["years"] = n;
}

void views(benchmark::internal::Benchmark* b) {
    b->ArgNames({"table", "month"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_NotCustomFirstWindowRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotCustomSearchToFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CallSumRaw)->Apply(views);
BENCHMARK(BM_CallSumToPaint)->Apply(views);
BENCHMARK(BM_CallYearsRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CallSumOpen)->Unit(benchmark::kMillisecond);

} // namespace
