// The garage contract list over 20,000 cars and 1,000,000 contracts: the first window of tab 0 and
// of tab 3 (this month and every ended contract), each with its newest-contract states, and the
// totals panels, beside the same first-window and sum statements run raw on a kept connection of
// their own in the same run.
//   bench_garage --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchScreens.h"
#include "BenchServer.h"
#include "bench/rows/GarageRows.h"

#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "fleet/upkeep/GarageStore.h"
#include "fleet/upkeep/ui/frmCarLocation.h"
#include "widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QString gDb;

// The list on tab 0 ("전 체") or tab 3 ("계약종료 초과대상"), searched once.
std::unique_ptr<frmCarLocation> openList(int tab) {
    auto f = std::make_unique<frmCarLocation>();
    f->resize(1366, 768);
    f->show();
    QApplication::processEvents();
    f->Form_Activate();
    f->countRows();
    if (tab != 0) {
        f->findChild<QTabWidget*>()->setCurrentIndex(tab);
        f->countRows();
    }
    return f;
}

// The first window with its states, and the totals, as statements.
void BM_GarageRaw(benchmark::State& state) {
    FirstWindowRaw(state, *openList(int(state.range(0))), gDb,
                   [](const ListQuery& q) { return QList<SqlStatement>{GarageTotalsStatement(q)}; });
}

// A search to its first paint, then until the panels (and the count) have arrived.
void BM_GarageToTotals(benchmark::State& state) {
    auto f = openList(int(state.range(0)));
    for (auto _ : state) {
        f->BtnSerch_Click();
        benchmark::DoNotOptimize(f->grid()->viewport()->grab());
        f->countRows();
    }
    state.counters["listRows"] = f->grid()->sheet()->maxRows();
}

void tabs(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_GarageRaw)->Apply(tabs);
BENCHMARK(BM_GarageToTotals)->Apply(tabs);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_garage";
    program.widgets = true;
    OnOwnDatabase(
        program, QStringLiteral("garage"),
        QStringLiteral("generated 20,000 cars with garage contracts and 1,000,000 contracts"),
        [](const QString& db) { return GenerateGarageRows(db, 20000, 1000000); }, &gDb);
    return RunBenchProgram(argc, argv, program);
}
