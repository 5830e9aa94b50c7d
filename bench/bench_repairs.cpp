// The repair list and the field dispatch list at a million repairs and a million dispatches over
// 5,000 cars: each list's search to its first window on "- 일시검색 -" and on one month, the repair
// list with its seven sums (one statement), beside the same first-window (and sum) statements run
// raw on a kept connection of their own in the same run.
//   bench_repairs --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchScreens.h"
#include "BenchServer.h"
#include "RepairRows.h"

#include "core/DBConnect.h"
#include "core/ListPager.h"
#include "core/OfficeClock.h"
#include "core/Session.h"
#include "fleet/upkeep/RepairStore.h"
#include "fleet/upkeep/frmCarRepair3.h"
#include "fleet/upkeep/frmCarRepair4.h"
#include "widgets/SpreadGrid.h"

#include <benchmark/benchmark.h>

namespace {

QString gDb;

bool makeDb() {
    if (!qEnvironmentVariableIsEmpty("ORV_BENCH_DB")) {
        gDb = qEnvironmentVariable("ORV_BENCH_DB");
        DropAtEnd(gDb);
        return true;
    }
    gDb = CopyShopTemplate(QStringLiteral("repairs"));
    return !gDb.isEmpty() && GenerateRepairRows(gDb, 5000, 1000000, 1000000);
}

// 0 "- 일시검색 -", 1 one month of repair or dispatch days (five years back).
template <class Form>
std::unique_ptr<Form> openList(int days) {
    const QDate first = OfficeToday().addYears(-5);
    const QDate from(first.year(), first.month(), 1);
    return OpenDatedList<Form>(days, from, from.addMonths(1).addDays(-1));
}

void BM_RepairRaw(benchmark::State& state) {
    auto f = openList<frmCarRepair3>(int(state.range(0)));
    f->BtnSerch_Click();
    const ListQuery q = f->pager()->query();
    const QString window = f->pager()->firstWindowSql();
    const SqlStatement sum = RepairSumSql(q);
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    int n = 0;
    for (auto _ : state) {
        n = raw.run(window, q.params, true);
        raw.run(sum.sql, sum.params);
    }
    state.counters["rows"] = n;
}

void BM_RepairToFirstPaint(benchmark::State& state) {
    auto f = openList<frmCarRepair3>(int(state.range(0)));
    for (auto _ : state) {
        f->BtnSerch_Click();
        benchmark::DoNotOptimize(f->grid()->viewport()->grab());
    }
    f->countRows();
    state.counters["listRows"] = f->grid()->sheet()->maxRows();
}

void BM_DispatchRaw(benchmark::State& state) {
    auto f = openList<frmCarRepair4>(int(state.range(0)));
    f->BtnSerch_Click();
    const ListQuery q = f->pager()->query();
    const QString window = f->pager()->firstWindowSql();
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    int n = 0;
    for (auto _ : state)
        n = raw.run(window, q.params, true);
    state.counters["rows"] = n;
}

void BM_DispatchToFirstPaint(benchmark::State& state) {
    auto f = openList<frmCarRepair4>(int(state.range(0)));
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

BENCHMARK(BM_RepairRaw)->Apply(kinds);
BENCHMARK(BM_RepairToFirstPaint)->Apply(kinds);
BENCHMARK(BM_DispatchRaw)->Apply(kinds);
BENCHMARK(BM_DispatchToFirstPaint)->Apply(kinds);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_repairs";
    program.widgets = true;
    program.seed = [] {
        const bool reuse = !qEnvironmentVariableIsEmpty("ORV_BENCH_DB");
        if (!makeDb())
            return QString();
        return reuse ? QStringLiteral("reused %1").arg(gDb)
                     : QStringLiteral("generated 1,000,000 repairs and 1,000,000 dispatches over 5,000 cars");
    };
    program.sessionDb = [] { return gDb; };
    program.ready = [] {
        SignInBenchUser();
        if (!qEnvironmentVariableIsEmpty("ORV_BENCH_KEEP"))
            KeepBenchDatabases();
    };
    return RunBenchProgram(argc, argv, program);
}
