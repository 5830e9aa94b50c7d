// The traffic-violation list at a million notices: its search to the first window on the default
// period (violation days from 1 January to the end of this month) and on "- 일시검색 -", beside the
// same first-window statement run raw on a kept connection of its own; the counts over the whole
// register beside their raw statement; and the next issue number of a year of 9,000 notices.
//   bench_rules --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchScreens.h"
#include "BenchServer.h"
#include "bench/rows/RuleRows.h"

#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "fleet/incidents/RuleStore.h"
#include "fleet/incidents/ui/frmCarRule.h"
#include "widgets/grid/SpreadGrid.h"

#include <benchmark/benchmark.h>

namespace {

QString gDb;
constexpr int kNumberedYear = 2010;

// The list with its date kind: 0 "- 일시검색 -", 1 the violation days of its opening period.
std::unique_ptr<frmCarRule> openList(int days) {
    const QDate today = OfficeToday();
    return OpenDatedList<frmCarRule>(days, QDate(today.year(), 1, 1),
                                     QDate(today.year(), today.month(), today.daysInMonth()));
}

void BM_ListRaw(benchmark::State& state) {
    FirstWindowRaw(state, *openList(int(state.range(0))), gDb);
}

// A search to its first paint (the count and the state counts follow off the screen's thread).
void BM_ListToFirstPaint(benchmark::State& state) {
    SearchToFirstPaint(state, *openList(int(state.range(0))));
}

// The same click on a list whose reads after the last search are done, as a user's click meets it:
// nothing of the previous search is left to cancel.
void BM_ListToFirstPaintSettled(benchmark::State& state) {
    auto f = openList(int(state.range(0)));
    f->countRows();
    for (auto _ : state) {
        f->BtnSerch_Click();
        benchmark::DoNotOptimize(f->grid()->viewport()->grab());
        state.PauseTiming();
        f->countRows();
        state.ResumeTiming();
    }
    state.counters["listRows"] = f->grid()->sheet()->maxRows();
}

void BM_CountsRaw(benchmark::State& state) {
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.run(RuleCountsSql(), {}, true));
}

// The number the editor draws for a new notice of the year of 9,000 numbered ones, on the action
// connection as the editor draws it.
void BM_NextNumber(benchmark::State& state) {
    if (!OpenDB()) {
        state.SkipWithError("no connection");
        return;
    }
    QString next;
    for (auto _ : state)
        benchmark::DoNotOptimize(NextRuleNo(QStringLiteral("%1-06-01").arg(kNumberedYear), &next));
    CloseDB();
    if (next != QStringLiteral("제%1-9001호").arg(kNumberedYear)) {
        const std::string why = "unexpected number " + next.toStdString();
        state.SkipWithError(why.c_str());
    }
}

void BM_NextNumberRaw(benchmark::State& state) {
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.run(QStringLiteral("SELECT dbo.NextRuleNo(?)"),
                                         {QStringLiteral("%1-06-01").arg(kNumberedYear)}));
}

void kinds(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ListRaw)->Apply(kinds);
BENCHMARK(BM_ListToFirstPaint)->Apply(kinds);
BENCHMARK(BM_ListToFirstPaintSettled)->Apply(kinds)->Iterations(30);
BENCHMARK(BM_CountsRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextNumberRaw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_rules";
    program.widgets = true;
    OnOwnDatabase(
        program, QStringLiteral("rules"),
        QStringLiteral("generated 1,000,000 traffic notices, 9,000 of them numbered in one year"),
        [](const QString& db) { return GenerateRuleRows(db, 991000, 9000, kNumberedYear); }, &gDb);
    return RunBenchProgram(argc, argv, program);
}
