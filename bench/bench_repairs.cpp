// The repair list and the field dispatch list at a million repairs and a million dispatches over
// 5,000 cars: each list's search to its first window on "- 일시검색 -" and on one month, the repair
// list with its seven sums (one statement), beside the same first-window (and sum) statements run
// raw on a kept connection of their own in the same run.
//   bench_repairs --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchScreens.h"
#include "BenchServer.h"
#include "bench/rows/RepairRows.h"

#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "fleet/upkeep/RepairStore.h"
#include "fleet/upkeep/ui/frmCarRepair3.h"
#include "fleet/upkeep/ui/frmCarRepair4.h"
#include "widgets/grid/SpreadGrid.h"

#include <benchmark/benchmark.h>

namespace {

QString gDb;

// 0 "- 일시검색 -", 1 one month of repair or dispatch days (five years back).
template <class Form> std::unique_ptr<Form> openList(int days) {
    const QDate first = OfficeToday().addYears(-5);
    const QDate from(first.year(), first.month(), 1);
    return OpenDatedList<Form>(days, from, from.addMonths(1).addDays(-1));
}

void BM_RepairRaw(benchmark::State& state) {
    FirstWindowRaw(state, *openList<frmCarRepair3>(int(state.range(0))), gDb,
                   [](const ListQuery& q) { return QList<SqlStatement>{RepairSumSql(q)}; });
}

void BM_RepairToFirstPaint(benchmark::State& state) {
    SearchToFirstPaint(state, *openList<frmCarRepair3>(int(state.range(0))));
}

void BM_DispatchRaw(benchmark::State& state) {
    FirstWindowRaw(state, *openList<frmCarRepair4>(int(state.range(0))), gDb);
}

void BM_DispatchToFirstPaint(benchmark::State& state) {
    SearchToFirstPaint(state, *openList<frmCarRepair4>(int(state.range(0))));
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
    OnOwnDatabase(
        program, QStringLiteral("repairs"),
        QStringLiteral("generated 1,000,000 repairs and 1,000,000 dispatches over 5,000 cars"),
        [](const QString& db) { return GenerateRepairRows(db, 5000, 1000000, 1000000); }, &gDb);
    return RunBenchProgram(argc, argv, program);
}
