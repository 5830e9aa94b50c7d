// The partner card's rentals tab on the shared shop, one garage named on a tenth of the contracts:
// its first window (read by key) and its totals row with the count, through the tab's own statements
// beside the same statements run raw in the same run.
//   bench_partnerrentals --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchServer.h"
#include "bench/rows/PartnerRentRows.h"
#include "ShopGenerator.h"

#include "core/db/DBConnect.h"
#include "core/db/DbRecordset.h"
#include "core/lists/ListPager.h"
#include "core/settings/Session.h"
#include "money/partners/PartnerRentStore.h"

#include <benchmark/benchmark.h>

namespace {

QString gDb;
QString gMade;

PartnerRentFilter garage() {
    PartnerRentFilter f;
    f.name = BenchGarageName();
    f.periodForm = QStringLiteral("0");
    return f;
}

void BM_RawPartnerWindow(benchmark::State& state) {
    const ListQuery q = PartnerRentQuery(garage());
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    for (auto _ : state)
        state.counters["rows"] = raw.run(q.sql() + QStringLiteral(" LIMIT 256"), q.params, true);
}

void BM_PartnerWindow(benchmark::State& state) {
    DbError error;
    for (auto _ : state) {
        ListPager p(PartnerRentQuery(garage()));
        if (!p.start(&error))
            state.SkipWithError("start");
        state.counters["rows"] = p.rowCount();
    }
}

void BM_RawPartnerTotals(benchmark::State& state) {
    const SqlStatement s = PartnerRentTotalsStatement(PartnerRentQuery(garage()));
    RawConnection raw(QStringLiteral("bench_raw"), gDb);
    for (auto _ : state)
        raw.run(s.sql, s.params, true);
}

void BM_PartnerTotals(benchmark::State& state) {
    const SqlStatement s = PartnerRentTotalsStatement(PartnerRentQuery(garage()));
    DbError error;
    PartnerRentTotals t;
    for (auto _ : state) {
        DbRecordset rs;
        if (!ListRead(s.sql, s.params, &rs, &error) || !PartnerRentTotalsFrom(std::move(rs), &t))
            state.SkipWithError("totals");
    }
    state.counters["total"] = double(t.total);
}

BENCHMARK(BM_RawPartnerWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartnerWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawPartnerTotals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartnerTotals)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_partnerrentals";
    program.seed = [] () -> QString {
        gDb = BenchShop(BenchShopSize(), &gMade);
        if (gDb.isEmpty() || !MarkPartnerRentRows(gDb, 10))
            return QString();
        return gMade + QStringLiteral(", one garage on every tenth contract");
    };
    program.sessionDb = [] { return gDb; };
    program.finish = [] { ClearPartnerRentRows(gDb); };
    return RunBenchProgram(argc, argv, program);
}
