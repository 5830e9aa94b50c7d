// The tax-invoice list on the shared shop's invoices (a fifth of its contracts, ten years): a search to its first window painted
// with its four summary panels, on "- 일시검색 -" and on one month of issue, each beside the same
// first-window and sum statements run raw on a kept connection of their own in the same run.
//   bench_taxlist --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchScreens.h"
#include "BenchServer.h"
#include "ShopGenerator.h"

#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "money/tax/ui/frmTaxReport.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString gDb;


QString gMade;

bool makeDb() {
    gDb = BenchShop(BenchShopSize(), &gMade);
    return !gDb.isEmpty();
}

// The list open on the offscreen screen with its date kind: 0 "- 일시검색 -", 1 one month of issue.
std::unique_ptr<frmTaxReport> openList(int days) {
    return OpenDatedList<frmTaxReport>(days, QDate(2020, 6, 1), QDate(2020, 6, 30));
}

void BM_RawFirstWindowAndSums(benchmark::State& state) {
    auto f = openList(int(state.range(0)));
    f->BtnSerch_Click();
    const ListQuery q = f->pager()->query();
    const QString window = f->pager()->firstWindowSql();
    const QString sums =
        QStringLiteral("SELECT count(*), coalesce(sum(A.PutAmt), 0)::bigint, "
                       "coalesce(sum(A.PutVatAmt), 0)::bigint, coalesce(sum(A.PutTAmt), 0)::bigint ") +
        q.fromPart() + q.whereText();
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    int n = 0;
    for (auto _ : state) {
        n = raw.run(window, q.params);
        raw.run(sums, q.params);
    }
    state.counters["rows"] = n;
}

// A search to its first window painted, the four summary panels written (the count follows later).
void BM_SearchToFirstPaintWithSums(benchmark::State& state) {
    auto f = openList(int(state.range(0)));
    for (auto _ : state) {
        f->BtnSerch_Click();
        benchmark::DoNotOptimize(f->grab());
    }
    f->countRows();
    state.counters["listRows"] = f->grid()->sheet()->maxRows();
}

// Of it: the search without the paint.
void BM_SearchWithoutPaint(benchmark::State& state) {
    auto f = openList(int(state.range(0)));
    for (auto _ : state) {
        f->BtnSerch_Click();
        state.PauseTiming();
        benchmark::DoNotOptimize(f->grab());
        state.ResumeTiming();
    }
}

void kinds(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_RawFirstWindowAndSums)->Apply(kinds);
BENCHMARK(BM_SearchToFirstPaintWithSums)->Apply(kinds);
BENCHMARK(BM_SearchWithoutPaint)->Apply(kinds);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_taxlist";
    program.widgets = true;
    program.seed = [] { return makeDb() ? gMade : QString(); };
    program.sessionDb = [] { return gDb; };
    program.ready = SignInBenchUser;
    return RunBenchProgram(argc, argv, program);
}
