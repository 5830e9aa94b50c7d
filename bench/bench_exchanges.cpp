// The consumable lists at a million exchanges over 5,000 cars and 20 consumables: the exchange
// list's search to its first window with the totals row (one sum statement) on "- 일시검색 -" and on
// one month, the consumables-due list over all consumables to its first window, and the start
// page's consumables pane, each beside the same statements run raw on a kept connection of their
// own in the same run.
//   bench_exchanges --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchScreens.h"
#include "BenchServer.h"
#include "bench/rows/ExchangeRows.h"

#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "fleet/upkeep/CheckupStore.h"
#include "fleet/upkeep/ui/frmCarSomo.h"
#include "fleet/upkeep/ui/frmCarSomoTarget.h"
#include "shell/FleetPanes.h"
#include "shell/StartPaneQueries.h"
#include "widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

QString gDb;

// The exchange list with its date kind: 0 "- 일시검색 -", 1 one month of exchange days.
std::unique_ptr<frmCarSomo> openList(int days) {
    const QDate today = OfficeToday();
    const QDate first(today.year(), today.month(), 1);
    return OpenDatedList<frmCarSomo>(days, first.addMonths(-2), first.addMonths(-1).addDays(-1));
}

std::unique_ptr<frmCarSomoTarget> openDue() {
    auto f = std::make_unique<frmCarSomoTarget>();
    f->resize(1366, 768);
    f->show();
    QApplication::processEvents();
    f->Form_Activate();
    return f;
}

void BM_ListRaw(benchmark::State& state) {
    FirstWindowRaw(state, *openList(int(state.range(0))), gDb, [](const ListQuery& q) {
        const InspectionSumStatement sum = InspectionSumSql(q);
        return QList<SqlStatement>{{sum.sql, sum.params}};
    });
}

// The first window and the reads after it (the count, the totals row and the panels' sum), raw.
void BM_ListRawWithTotals(benchmark::State& state) {
    auto f = openList(int(state.range(0)));
    const ListPager* pager = f->pager();
    FirstWindowRaw(state, *f, gDb, [pager](const ListQuery& q) {
        const InspectionSumStatement sum = InspectionSumSql(q);
        return QList<SqlStatement>{{sum.sql, sum.params}, pager->countStatement()};
    });
}

// A search to its first paint (the count and the totals row follow off the screen's thread).
void BM_ListToFirstPaint(benchmark::State& state) {
    SearchToFirstPaint(state, *openList(int(state.range(0))));
}

// A search until the count and the totals row are there, painted.
void BM_ListWithTotals(benchmark::State& state) {
    auto f = openList(int(state.range(0)));
    for (auto _ : state) {
        f->BtnSerch_Click();
        f->countRows();
        benchmark::DoNotOptimize(f->grid()->viewport()->grab());
    }
    state.counters["listRows"] = f->grid()->sheet()->maxRows();
}

void BM_DueRaw(benchmark::State& state) {
    FirstWindowRaw(state, *openDue(), gDb);
}

void BM_DueToFirstPaint(benchmark::State& state) {
    auto f = openDue();
    SearchToFirstPaint(state, *f);
    state.counters["kinds"] = int(f->kinds().size());
}

void BM_PaneRaw(benchmark::State& state) {
    const PaneStatement st = ConsumablePaneStatement(0);
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    int n = 0;
    for (auto _ : state)
        n = raw.run(st.sql, st.params, true);
    state.counters["rows"] = n;
}

void BM_PaneCallData(benchmark::State& state) {
    DocPane7 pane;
    pane.resize(600, 300);
    pane.show();
    QApplication::processEvents();
    for (auto _ : state) {
        pane.CallData();
        benchmark::DoNotOptimize(pane.grid()->viewport()->grab());
    }
    state.counters["rows"] = pane.grid()->sheet()->maxRows();
}

void kinds(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ListRaw)->Apply(kinds);
BENCHMARK(BM_ListToFirstPaint)->Apply(kinds);
BENCHMARK(BM_ListRawWithTotals)->Apply(kinds);
BENCHMARK(BM_ListWithTotals)->Apply(kinds);
BENCHMARK(BM_DueRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DueToFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaneRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaneCallData)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_exchanges";
    program.widgets = true;
    OnOwnDatabase(
        program, QStringLiteral("exchange"),
        QStringLiteral("generated 1,000,000 exchanges over 5,000 cars and 20 consumables"),
        [](const QString& db) { return GenerateExchangeRows(db, 5000, 20, 1000000); }, &gDb);
    return RunBenchProgram(argc, argv, program);
}
