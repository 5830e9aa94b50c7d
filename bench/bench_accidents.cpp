// The accident list at a million accidents: the search to its first window on "- 일시검색 -" and on
// one month of accident days, beside the same first-window statement run raw on a kept connection
// of its own in the same run, and the counts per state (read after the first window) beside their
// raw statement.
//   bench_accidents --env FILE [benchmark options]
#include "bench/rows/AccidentRows.h"
#include "BenchProgram.h"
#include "BenchScreens.h"
#include "BenchServer.h"

#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "fleet/incidents/AccidentStore.h"
#include "fleet/incidents/ui/frmCarAccident.h"
#include "widgets/grid/SpreadGrid.h"

#include <benchmark/benchmark.h>

namespace {

QString gDb;

// The list with its date kind: 0 "- 일시검색 -", 1 one month of accident days.
std::unique_ptr<frmCarAccident> openList(int days) {
    return OpenDatedList<frmCarAccident>(days, QDate(2022, 6, 1), QDate(2022, 6, 30));
}

void BM_AccidentListRaw(benchmark::State& state) {
    FirstWindowRaw(state, *openList(int(state.range(0))), gDb);
}

// A search to its first paint (the count and the counts per state follow off the screen's thread).
void BM_AccidentListToFirstPaint(benchmark::State& state) {
    SearchToFirstPaint(state, *openList(int(state.range(0))));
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
    OnOwnDatabase(
        program, QStringLiteral("accident"), QStringLiteral("generated 1,000,000 accidents"),
        [](const QString& db) { return GenerateAccidentRows(db, 1000000); }, &gDb);
    return RunBenchProgram(argc, argv, program);
}
