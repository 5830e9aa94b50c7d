// The inspection lists at a million inspections over 20,000 cars: the history list's search to its
// first window with the totals row (one sum statement) on "- 일시검색 -" and on one month, and the
// inspections-due list's default tab to its first window, each beside the same first-window (and
// sum) statements run raw on a kept connection of their own in the same run.
//   bench_checkups --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchScreens.h"
#include "BenchServer.h"
#include "bench/rows/CheckupRows.h"

#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "fleet/upkeep/CheckupStore.h"
#include "fleet/upkeep/ui/UpkeepList.h"
#include "fleet/upkeep/ui/frmCarService.h"
#include "fleet/upkeep/ui/frmCarServiceTarget.h"
#include "widgets/grid/SpreadGrid.h"

#include <benchmark/benchmark.h>

namespace {

QString gDb;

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
    FirstWindowRaw(state, *f, gDb, [](const ListQuery& q) {
        const InspectionSumStatement sum = InspectionSumSql(q);
        return QList<SqlStatement>{{sum.sql, sum.params}};
    });
}

// A search to its first paint with the totals row read (the count follows later).
void BM_HistoryToFirstPaint(benchmark::State& state) {
    SearchToFirstPaint(state, *openHistory(int(state.range(0))));
}

void BM_DueRaw(benchmark::State& state) {
    FirstWindowRaw(state, *openDue(), gDb);
}

void BM_DueToFirstPaint(benchmark::State& state) {
    SearchToFirstPaint(state, *openDue());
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
    program.name = "bench_checkups";
    program.widgets = true;
    OnOwnDatabase(
        program, QStringLiteral("inspect"),
        QStringLiteral("generated 1,000,000 inspections over 20,000 cars"),
        [](const QString& db) { return GenerateCheckupRows(db, 20000, 1000000); }, &gDb);
    return RunBenchProgram(argc, argv, program);
}
