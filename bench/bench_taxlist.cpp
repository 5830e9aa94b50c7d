// The tax-invoice list at a million invoices over ten years: a search to its first window painted
// with its four summary panels, on "- 일시검색 -" and on one month of issue, each beside the same
// first-window and sum statements run raw on a kept connection of their own in the same run.
//   bench_taxlist --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchScreens.h"
#include "BenchServer.h"

#include "core/DBConnect.h"
#include "core/ListPager.h"
#include "core/Session.h"
#include "widgets/SpreadGrid.h"
#include "money/frmTaxReport.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString gDb;

// Both directions, issue days spread over 2015-2024, a tenth edited, a twentieth sent.
const char* const kInvoices = R"(
INSERT INTO TaxMst (TMakeType, Tar_CorpNm, Tar_OwnRegNo, Tar_RePreNm, Tar_HTelNo, BookNo, IndexNo, TMakeDt,
                    TVatType, TPutType, TTaxType, PutAmt, PutVatAmt, PutTAmt, ETaxNo, E_Tax_Status, Remark, RegDt,
                    UpdateDt)
SELECT (g % 2)::text,
       (ARRAY['한빛', '미래', '대한', '서울', '우리', '새봄', '가온', '누리'])[1 + g % 8] || '상사 ' || (g % 5000),
       lpad((g % 999)::text, 3, '0') || '-81-' || lpad((g % 99999)::text, 5, '0'), '대표' || (g % 300),
       '010-' || lpad((g * 7 % 10000)::text, 4, '0') || '-' || lpad((g * 13 % 10000)::text, 4, '0'),
       to_char(date '2015-01-01' + (g % 3650), 'YYYY') || '00' || to_char(date '2015-01-01' + (g % 3650), 'MM'),
       lpad((g % 999999)::text, 6, '0'), to_char(date '2015-01-01' + (g % 3650), 'YYYY-MM-DD'),
       (g % 2)::text, ((g / 2) % 2)::text, CASE WHEN g % 17 = 0 THEN '1' ELSE '0' END,
       (g % 900 + 1) * 1000, (g % 900 + 1) * 100, (g % 900 + 1) * 1100,
       CASE WHEN g % 20 = 0 THEN 'D' || lpad(g::text, 31, '0') END, CASE WHEN g % 20 = 0 THEN 'S' END,
       CASE WHEN g % 5 = 0 THEN '비고 ' || g END,
       timestamp '2015-01-01 09:00' + (g % 3650) * interval '1 day' + (g % 600) * interval '1 minute',
       CASE WHEN g % 10 = 0 THEN timestamp '2015-01-02' + (g % 3650) * interval '1 day' END
FROM generate_series(1, 1000000) g)";

bool makeDb() {
    gDb = CopyShopTemplate(QStringLiteral("tax"));
    return !gDb.isEmpty() && AdminSqlEach(gDb, {QString::fromUtf8(kInvoices), QStringLiteral("VACUUM ANALYZE TaxMst")});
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
        benchmark::DoNotOptimize(f->grid()->viewport()->grab());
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
        benchmark::DoNotOptimize(f->grid()->viewport()->grab());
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
    program.seed = [] { return makeDb() ? QStringLiteral("generated 1,000,000 invoices") : QString(); };
    program.sessionDb = [] { return gDb; };
    program.ready = SignInBenchUser;
    return RunBenchProgram(argc, argv, program);
}
