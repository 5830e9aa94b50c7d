// The two payment histories over 3,000 cars and 1,000,000 payments of each kind: the first window
// on "- 일시검색 -" and on this month, with its totals, beside the same first-window and sum
// statements run raw on a kept connection of their own in the same run.
//   bench_carpayments --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchScreens.h"
#include "BenchServer.h"
#include "bench/rows/CarPayRows.h"

#include "core/lists/ListPager.h"
#include "core/settings/OfficeClock.h"
#include "fleet/payments/ui/CarPayList.h"
#include "fleet/payments/CarPayStore.h"
#include "widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QString gDb;

// range(0): 0 the premium history, 1 the instalment history; range(1): the date kind (0 none, 1
// this month's paid days).
std::unique_ptr<CarPayList> openList(const benchmark::State& state) {
    const QDate today = OfficeToday();
    const QDate first(today.year(), today.month(), 1);
    if (state.range(0) == 0)
        return OpenDatedList<frmCarInSuPayList>(int(state.range(1)), first, today);
    return OpenDatedList<frmCarHarbuPayList>(int(state.range(1)), first, today);
}

// The first window alone, and with the totals' sum statement.
void BM_CarPayWindowRaw(benchmark::State& state) {
    auto f = openList(state);
    FirstWindowRaw(state, *f, gDb);
}

void BM_CarPayRaw(benchmark::State& state) {
    auto f = openList(state);
    const CarPayKind kind = state.range(0) == 0 ? CarPayKind::Premium : CarPayKind::Instalment;
    FirstWindowRaw(state, *f, gDb,
                   [kind](const ListQuery& q) { return QList<SqlStatement>{CarPayTotalsStatement(kind, q)}; });
}

// The first window, then the totals' sum statement and the far-jump anchors' statement at once, each
// on a connection of its own, as the screen sends them after its first window.
void BM_CarPayAnchorsRaw(benchmark::State& state) {
    auto f = openList(state);
    const CarPayKind kind = state.range(0) == 0 ? CarPayKind::Premium : CarPayKind::Instalment;
    const QList<int> rows = FirstWindowThenAtOnce(state, *f, gDb, [&](const ListQuery& q) {
        return QList<SqlStatement>{CarPayTotalsStatement(kind, q), f->pager()->anchorsStatement()};
    });
    state.counters["anchors"] = rows.value(1);
}

// A search to its first paint.
void BM_CarPayToFirstPaint(benchmark::State& state) {
    auto f = openList(state);
    SearchToFirstPaint(state, *f);
}

// A search to its first paint, then until the totals and the count have arrived (the far-jump
// anchors of a long history, which show nothing, may still be read).
void BM_CarPayToTotals(benchmark::State& state) {
    auto f = openList(state);
    for (auto _ : state) {
        f->BtnSerch_Click();
        benchmark::DoNotOptimize(f->grid()->viewport()->grab());
        WaitShown(*f);
        state.PauseTiming();
        f->countRows();
        state.ResumeTiming();
    }
    state.counters["listRows"] = f->grid()->sheet()->maxRows();
}

// The same until the far-jump anchors have arrived too.
void BM_CarPayToAnchors(benchmark::State& state) {
    auto f = openList(state);
    for (auto _ : state) {
        f->BtnSerch_Click();
        benchmark::DoNotOptimize(f->grid()->viewport()->grab());
        f->countRows();
    }
    state.counters["listRows"] = f->grid()->sheet()->maxRows();
}

void cases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"instalment", "days"});
    for (int kind : {0, 1})
        for (int days : {0, 1})
            b->Args({kind, days});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_CarPayWindowRaw)->Apply(cases);
BENCHMARK(BM_CarPayRaw)->Apply(cases);
BENCHMARK(BM_CarPayAnchorsRaw)->Apply(cases);
BENCHMARK(BM_CarPayToFirstPaint)->Apply(cases);
BENCHMARK(BM_CarPayToTotals)->Apply(cases);
BENCHMARK(BM_CarPayToAnchors)->Apply(cases);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_carpayments";
    program.widgets = true;
    OnOwnDatabase(
        program, QStringLiteral("carpay"),
        QStringLiteral("generated 3,000 cars with 1,000,000 premium and 1,000,000 instalment payments"),
        [](const QString& db) { return GenerateCarPayRows(db, 3000, 1000000); }, &gDb);
    return RunBenchProgram(argc, argv, program);
}
