// The accident list at a million accidents: the search to its first window on "- 일시검색 -" and on
// one month of accident days, beside the same first-window statement run raw on a kept connection
// of its own in the same run, and the counts per state (read after the first window) beside their
// raw statement.
//   bench_accidents --env FILE [benchmark options]
#include "AccidentRows.h"
#include "BenchProgram.h"
#include "BenchScreens.h"
#include "BenchServer.h"

#include "core/DBConnect.h"
#include "core/ListPager.h"
#include "core/Session.h"
#include "core/SpreadModel.h"
#include "fleet/incidents/AccidentStore.h"
#include "fleet/incidents/frmCarAccident.h"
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
    gDb = CopyShopTemplate(QStringLiteral("accident"));
    return !gDb.isEmpty() && GenerateAccidentRows(gDb, 1000000);
}

// The list with its date kind: 0 "- 일시검색 -", 1 one month of accident days.
std::unique_ptr<frmCarAccident> openList(int days) {
    return OpenDatedList<frmCarAccident>(days, QDate(2022, 6, 1), QDate(2022, 6, 30));
}

void BM_AccidentListRaw(benchmark::State& state) {
    auto f = openList(int(state.range(0)));
    f->BtnSerch_Click();
    const ListQuery q = f->pager()->query();
    const QString window = f->pager()->firstWindowSql();
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    int n = 0;
    for (auto _ : state)
        n = raw.run(window, q.params, true);
    state.counters["rows"] = n;
}

// A search to its first paint (the count and the counts per state follow off the screen's thread).
void BM_AccidentListToFirstPaint(benchmark::State& state) {
    auto f = openList(int(state.range(0)));
    for (auto _ : state) {
        f->BtnSerch_Click();
        benchmark::DoNotOptimize(f->grid()->viewport()->grab());
    }
    f->countRows();
    state.counters["listRows"] = f->grid()->sheet()->maxRows();
}

// The click on a settled list (the reads of the search before it done, untimed) to its first paint:
// what a user meets, since a search run again at once first cancels the previous one's reads.
void BM_AccidentListFromSettledToFirstPaint(benchmark::State& state) {
    auto f = openList(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        f->countRows();
        state.ResumeTiming();
        f->BtnSerch_Click();
        benchmark::DoNotOptimize(f->grid()->viewport()->grab());
    }
    f->countRows();
}

// The search alone, without the paint: what the screen adds to the raw window before it paints.
void BM_AccidentListSearchOnly(benchmark::State& state) {
    auto f = openList(int(state.range(0)));
    for (auto _ : state)
        f->BtnSerch_Click();
    f->countRows();
}

// The counts per state as the screen reads them (to the panels filled), beside the statement raw.
void BM_AccidentCountsRaw(benchmark::State& state) {
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    for (auto _ : state)
        raw.run(AccidentCountsSql(), {});
}

void BM_AccidentSearchToSettled(benchmark::State& state) {
    auto f = openList(0);
    for (auto _ : state) {
        f->BtnSerch_Click();
        f->countRows();
    }
    state.counters["listRows"] = f->grid()->sheet()->maxRows();
}

void kinds(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_AccidentListRaw)->Apply(kinds);
BENCHMARK(BM_AccidentListToFirstPaint)->Apply(kinds);
BENCHMARK(BM_AccidentListFromSettledToFirstPaint)->Apply(kinds);
BENCHMARK(BM_AccidentListSearchOnly)->Apply(kinds);
BENCHMARK(BM_AccidentCountsRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccidentSearchToSettled)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_accidents";
    program.widgets = true;
    program.seed = [] {
        const bool reuse = !qEnvironmentVariableIsEmpty("ORV_BENCH_DB");
        if (!makeDb())
            return QString();
        return reuse ? QStringLiteral("reused %1").arg(gDb) : QStringLiteral("generated 1,000,000 accidents");
    };
    program.sessionDb = [] { return gDb; };
    program.ready = [] {
        SignInBenchUser();
        if (!qEnvironmentVariableIsEmpty("ORV_BENCH_KEEP"))
            KeepBenchDatabases();
    };
    return RunBenchProgram(argc, argv, program);
}
