// The cash book at a million entries over five years: a search to its first window with the
// totals row (one sum statement), on "- 일시검색 -" and on one month, each beside the same
// first-window and sum statements run raw on a kept connection of their own in the same run.
//   bench_cashbook --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchScreens.h"
#include "BenchServer.h"

#include "core/DBConnect.h"
#include "core/ListPager.h"
#include "core/Session.h"
#include "widgets/SpreadGrid.h"
#include "core/SpreadModel.h"
#include "money/frmCashPayment.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString gDb;

// Income and expense over 2020-2024, on the fixed items and two expense items, a tenth edited,
// a fifth rental postings, a third at a branch.
const char* const kEntries = R"(
INSERT INTO CashCodeMst (CashMstCd, CashType, CashMstNm) VALUES (50, '1', '차량유지비');
INSERT INTO CashCodeSub (CashSubCd, CashMstCd, CashSubNm, IsUse) VALUES (500, 50, '주유비', '1'), (501, 50, '세차비', '1');
INSERT INTO CashPayment (CashDt, CashType, CashTypeCd, CashIAmt, CashOAmt, TaxAmt, CashPayType, CashTargetNm, Remark,
                         OrderID, AgentCd, RegDt, UpdateDt)
SELECT date '2020-01-01' + (g % 1826), (g % 3 = 0)::int::text,
       CASE WHEN g % 3 = 0 THEN 500 + g % 2 ELSE 200 + g % 18 END,
       CASE WHEN g % 3 <> 0 THEN (g % 900 + 1) * 1000 END, CASE WHEN g % 3 = 0 THEN (g % 500 + 1) * 100 END,
       CASE WHEN g % 4 = 0 THEN (g % 900 + 1) * 100 END, NULL,
       '거래처 ' || (g % 5000), '내용 ' || (g % 20000), CASE WHEN g % 5 = 0 THEN g END,
       CASE WHEN g % 3 = 1 THEN 1 + g % 3 END,
       timestamp '2020-01-01 09:00' + (g % 1826) * interval '1 day' + (g % 600) * interval '1 minute',
       CASE WHEN g % 10 = 0 THEN timestamp '2020-01-02' + (g % 1826) * interval '1 day' END
FROM generate_series(1, 1000000) g)";

bool makeDb() {
    gDb = CopyShopTemplate(QStringLiteral("cash"));
    return !gDb.isEmpty() && AdminSqlEach(gDb, {QString::fromUtf8(kEntries), QStringLiteral("VACUUM ANALYZE CashPayment")});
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
        benchmark::DoNotOptimize(f->grid()->viewport()->grab());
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
        benchmark::DoNotOptimize(f->grid()->viewport()->grab());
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
    program.seed = [] { return makeDb() ? QStringLiteral("generated 1,000,000 cash-book entries") : QString(); };
    program.sessionDb = [] { return gDb; };
    program.ready = SignInBenchUser;
    return RunBenchProgram(argc, argv, program);
}
