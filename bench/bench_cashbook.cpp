// The cash book of the shared shop (every payment's line and the shop's own entries, ten years): a search to its first window with the
// totals row (one sum statement), on "- 일시검색 -" and on one month, each beside the same
// first-window and sum statements run raw on a kept connection of their own in the same run.
//   bench_cashbook --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchScreens.h"
#include "BenchServer.h"
#include "ShopGenerator.h"

#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "money/cashbook/ui/frmCashPayment.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString gDb;


QString gMade;

bool makeDb() {
    gDb = BenchShop(BenchShopSize(), &gMade);
    return !gDb.isEmpty();
}

// The list open on the offscreen screen with its date kind: 0 "- 일시검색 -", 1 one month.
std::unique_ptr<frmCashPayment> openList(int days) {
    return OpenDatedList<frmCashPayment>(days, QDate(2022, 6, 1), QDate(2022, 6, 30));
}

void BM_RawFirstWindowAndSums(benchmark::State& state) {
    auto f = openList(int(state.range(0)));
    f->BtnSerch_Click();
    const ListQuery q = f->pager()->query();
    const QString window = f->pager()->firstWindowSql();
    const QString sums = QStringLiteral("SELECT coalesce(sum(P.CashIAmt), 0), coalesce(sum(P.CashOAmt), 0), "
                                        "coalesce(sum(P.TaxAmt), 0) ") +
                         q.fromPart() + q.whereText();
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    int n = 0;
    for (auto _ : state) {
        n = raw.run(window, q.params);
        raw.run(sums, q.params);
    }
    state.counters["rows"] = n;
}

// A search to its first window with the totals row read (the count follows later), without the paint.
void BM_SearchWithTotals(benchmark::State& state) {
    auto f = openList(int(state.range(0)));
    for (auto _ : state) {
        f->BtnSerch_Click();
        state.PauseTiming();
        benchmark::DoNotOptimize(f->grab());
        state.ResumeTiming();
    }
    f->countRows();
    state.counters["listRows"] = f->grid()->sheet()->maxRows();
}

// The same to its first paint.
void BM_SearchToFirstPaint(benchmark::State& state) {
    auto f = openList(int(state.range(0)));
    for (auto _ : state) {
        f->BtnSerch_Click();
        benchmark::DoNotOptimize(f->grab());
    }
}

void kinds(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_RawFirstWindowAndSums)->Apply(kinds);
BENCHMARK(BM_SearchWithTotals)->Apply(kinds);
BENCHMARK(BM_SearchToFirstPaint)->Apply(kinds);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_cashbook";
    program.widgets = true;
    program.seed = [] { return makeDb() ? gMade : QString(); };
    program.sessionDb = [] { return gDb; };
    program.ready = SignInBenchUser;
    return RunBenchProgram(argc, argv, program);
}
