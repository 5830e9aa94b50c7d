// The statement list over 200,000 statements with 1,000,000 lines (StatementRows): each tab's search
// to its first window painted on "- 일시검색 -", on one month of issue and with a car number on
// "- 일시검색 -"; the same search until its month panels have arrived; each beside the first-window
// and month statements run raw on a kept connection of their own in the same run.
//   bench_statements --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchScreens.h"
#include "BenchServer.h"
#include "bench/rows/StatementRows.h"

#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "money/partners/RentPrintStore.h"
#include "money/partners/ui/frmRentPrint.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <benchmark/benchmark.h>

namespace {

QString gDb;

// The list on tab `tab` with case 0 "- 일시검색 -", 1 one month of issue, 2 a car number.
std::unique_ptr<frmRentPrint> openList(int tab, int kind) {
    const QDate month = OfficeToday().addMonths(-14);
    const QDate first(month.year(), month.month(), 1);
    auto f = OpenDatedList<frmRentPrint>(kind == 1 ? 1 : 0, first, first.addMonths(1).addDays(-1));
    f->countRows();
    if (kind == 2) {
        f->findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(1);
        f->findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("70허1234"));
    }
    f->findChild<QTabWidget*>(QStringLiteral("TabControl"))->setCurrentIndex(tab);
    f->countRows();
    return f;
}

void BM_Raw(benchmark::State& state) {
    auto f = openList(int(state.range(0)), int(state.range(1)));
    const ListQuery q = f->pager()->query();
    const QString window = f->pager()->firstWindowSql();
    const SqlStatement month = RentPrintMonthStatement(OfficeToday(), 0);
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    int n = 0;
    for (auto _ : state) {
        n = raw.run(window, q.params);
        raw.run(month.sql, month.params);
    }
    state.counters["rows"] = n;
}

// "검색" to the first window painted (the panels and the count follow off the screen's thread).
void BM_SearchToFirstPaint(benchmark::State& state) {
    auto f = openList(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        f->BtnSerch_Click();
        benchmark::DoNotOptimize(f->grab());
    }
    f->countRows();
    state.counters["listRows"] = f->grid()->sheet()->maxRows();
}

// "검색" until the month panels and the count have arrived.
void BM_SearchToSettled(benchmark::State& state) {
    auto f = openList(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        f->BtnSerch_Click();
        f->countRows();
        benchmark::DoNotOptimize(f->grab());
    }
    state.counters["listRows"] = f->grid()->sheet()->maxRows();
}

void cases(benchmark::internal::Benchmark* b) {
    for (int tab : {0, 1})
        for (int kind : {0, 1, 2})
            b->Args({tab, kind});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Raw)->Apply(cases);
BENCHMARK(BM_SearchToFirstPaint)->Apply(cases);
BENCHMARK(BM_SearchToSettled)->Apply(cases);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_statements";
    program.widgets = true;
    OnOwnDatabase(
        program, QStringLiteral("statements"), QStringLiteral("generated 200,000 statements with 1,000,000 lines"),
        [](const QString& db) { return GenerateStatementRows(db, 20000, 200000, 5); }, &gDb);
    return RunBenchProgram(argc, argv, program);
}
