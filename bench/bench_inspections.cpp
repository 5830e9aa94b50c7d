// The inspection lists at a million inspections over 20,000 cars: the history list's search to its
// first window with the totals row (one sum statement) on "- 일시검색 -" and on one month, and the
// inspections-due list's default tab to its first window, each beside the same first-window (and
// sum) statements run raw on a kept connection of their own in the same run.
//   bench_inspections --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchScreens.h"
#include "BenchServer.h"
#include "InspectionRows.h"

#include "core/DBConnect.h"
#include "core/ListPager.h"
#include "core/OfficeClock.h"
#include "core/Session.h"
#include "core/SpreadModel.h"
#include "fleet/upkeep/CheckupStore.h"
#include "fleet/upkeep/UpkeepList.h"
#include "fleet/upkeep/frmCarService.h"
#include "fleet/upkeep/frmCarServiceTarget.h"
#include "widgets/SpreadGrid.h"

#include <benchmark/benchmark.h>

namespace {

QString gDb;

bool makeDb() {
    // ORV_BENCH_DB measures the data a run kept (ORV_BENCH_KEEP) again.
    if (!qEnvironmentVariableIsEmpty("ORV_BENCH_DB")) {
        gDb = qEnvironmentVariable("ORV_BENCH_DB");
        DropAtEnd(gDb);
        return true;
    }
    gDb = CopyShopTemplate(QStringLiteral("inspect"));
    return !gDb.isEmpty() && GenerateInspectionRows(gDb, 20000, 1000000);
}

// The history list with its date kind: 0 "- 일시검색 -", 1 one month of inspection days.
std::unique_ptr<frmCarService> openHistory(int days) {
    return OpenDatedList<frmCarService>(days, QDate(2022, 6, 1), QDate(2022, 6, 30));
}

// The due list as it opens: the month before to the month after this one.
std::unique_ptr<frmCarServiceTarget> openDue() {
    const auto [from, to] = UpkeepAroundMonth(OfficeToday());
    return OpenDatedList<frmCarServiceTarget>(0, from, to);
}

void BM_HistoryRaw(benchmark::State& state) {
    auto f = openHistory(int(state.range(0)));
    f->BtnSerch_Click();
    const ListQuery q = f->pager()->query();
    const QString window = f->pager()->firstWindowSql();
    const InspectionSumStatement sum = InspectionSumSql(q);
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    int n = 0;
    for (auto _ : state) {
        n = raw.run(window, q.params, true);
        raw.run(sum.sql, sum.params);
    }
    state.counters["rows"] = n;
}

// A search to its first paint with the totals row read (the count follows later).
void BM_HistoryToFirstPaint(benchmark::State& state) {
    auto f = openHistory(int(state.range(0)));
    for (auto _ : state) {
        f->BtnSerch_Click();
        benchmark::DoNotOptimize(f->grid()->viewport()->grab());
    }
    f->countRows();
    state.counters["listRows"] = f->grid()->sheet()->maxRows();
}

void BM_DueRaw(benchmark::State& state) {
    auto f = openDue();
    f->BtnSerch_Click();
    const ListQuery q = f->pager()->query();
    const QString window = f->pager()->firstWindowSql();
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    int n = 0;
    for (auto _ : state)
        n = raw.run(window, q.params, true);
    state.counters["rows"] = n;
}

void BM_DueToFirstPaint(benchmark::State& state) {
    auto f = openDue();
    for (auto _ : state) {
        f->BtnSerch_Click();
        benchmark::DoNotOptimize(f->grid()->viewport()->grab());
    }
    f->countRows();
    state.counters["listRows"] = f->grid()->sheet()->maxRows();
}

void kinds(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_HistoryRaw)->Apply(kinds);
BENCHMARK(BM_HistoryToFirstPaint)->Apply(kinds);
BENCHMARK(BM_DueRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DueToFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_inspections";
    program.widgets = true;
    program.seed = [] {
        const bool reuse = !qEnvironmentVariableIsEmpty("ORV_BENCH_DB");
        if (!makeDb())
            return QString();
        return reuse ? QStringLiteral("reused %1").arg(gDb)
                     : QStringLiteral("generated 1,000,000 inspections over 20,000 cars");
    };
    program.sessionDb = [] { return gDb; };
    program.ready = [] {
        SignInBenchUser();
        if (!qEnvironmentVariableIsEmpty("ORV_BENCH_KEEP"))
            KeepBenchDatabases();
    };
    return RunBenchProgram(argc, argv, program);
}
