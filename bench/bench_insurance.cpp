// The insurance list over 3,000 insured cars, 1,000,000 contracts and 300,000 premium payments: each
// tab's search to its first window painted and until its panels (the fleet's counts, the listed
// cars and the premium total) and the count have arrived, beside the same first-window, count and
// sum statements run raw on a kept connection of their own in the same run, and the reads the screen
// sends at once after its first window (the fleet's counts, the count with the list's sum and the
// far-jump anchors) raw each on a connection of its own.
//   bench_insurance --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchScreens.h"
#include "BenchServer.h"
#include "bench/rows/InsuranceRows.h"

#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "fleet/cars/CarListStore.h"
#include "fleet/vehicles/PurchaseLists.h"
#include "fleet/vehicles/ui/frmCarInsu.h"
#include "widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QString gDb;

// The list on one of its five tabs, searched once and settled.
std::unique_ptr<frmCarInsu> openList(int tab) {
    auto f = std::make_unique<frmCarInsu>();
    f->resize(1366, 768);
    f->show();
    QApplication::processEvents();
    f->Form_Activate();
    f->countRows();
    if (tab != 0) {
        f->findChild<QTabWidget*>(QStringLiteral("TabControl"))->setCurrentIndex(tab);
        f->countRows();
    }
    return f;
}

// The first window with its latest states and payment sums, the fleet's counts and the list's sum.
void BM_InsuranceRaw(benchmark::State& state) {
    FirstWindowRaw(state, *openList(int(state.range(0))), gDb, [](const ListQuery& q) {
        return QList<SqlStatement>{CarTotalsStatement(gAgentCd, OfficeToday()), InsuTotalsStatement(q)};
    });
}

// The first window, then what the screen sends at once after it, each on a connection of its own:
// the fleet's counts, the list's count and sum in one statement, and the far-jump anchors.
void BM_InsuranceAnchorsRaw(benchmark::State& state) {
    auto f = openList(int(state.range(0)));
    const QList<int> rows = FirstWindowThenAtOnce(state, *f, gDb, [&](const ListQuery& q) {
        return QList<SqlStatement>{CarTotalsStatement(gAgentCd, OfficeToday()), InsuTotalsStatement(q),
                                   f->pager()->anchorsStatement()};
    });
    state.counters["anchors"] = rows.value(2);
}

// A search to its first paint.
void BM_InsuranceToFirstPaint(benchmark::State& state) {
    SearchToFirstPaint(state, *openList(int(state.range(0))));
}

// A search until the panels and the count have arrived (the far-jump anchors of a long list may
// still be read).
void BM_InsuranceToShown(benchmark::State& state) {
    auto f = openList(int(state.range(0)));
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

// A search until the panels, the count and the far-jump anchors have arrived.
void BM_InsuranceToSettled(benchmark::State& state) {
    auto f = openList(int(state.range(0)));
    for (auto _ : state) {
        f->BtnSerch_Click();
        benchmark::DoNotOptimize(f->grid()->viewport()->grab());
        f->countRows();
    }
    state.counters["listRows"] = f->grid()->sheet()->maxRows();
}

void tabs(benchmark::internal::Benchmark* b) {
    b->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_InsuranceRaw)->Apply(tabs);
BENCHMARK(BM_InsuranceAnchorsRaw)->Apply(tabs);
BENCHMARK(BM_InsuranceToFirstPaint)->Apply(tabs);
BENCHMARK(BM_InsuranceToShown)->Apply(tabs);
BENCHMARK(BM_InsuranceToSettled)->Apply(tabs);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_insurance";
    program.widgets = true;
    OnOwnDatabase(
        program, QStringLiteral("insurance"),
        QStringLiteral("generated 3,000 insured cars, 1,000,000 contracts and 300,000 premium payments"),
        [](const QString& db) { return GenerateInsuranceRows(db, 3000, 1000000, 300000); }, &gDb);
    return RunBenchProgram(argc, argv, program);
}
