// The insurance-replacement list and the unpaid list on the shared shop (a seventh of the contracts
// insurance replacements, most paid): the insurance list's first window over every date with its
// seven totals, the unpaid list's first page, a page sought past the row nine tenths down it and its
// count, each through the lists' own code beside the same statement run raw in the same run.
//   bench_insudelay --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchServer.h"
#include "ShopGenerator.h"

#include "core/db/DBConnect.h"
#include "core/db/DbRecordset.h"
#include "core/lists/ListPager.h"
#include "widgets/screens/ListScreen.h"
#include "core/settings/Session.h"
#include "rental/lists/DelayListStore.h"
#include "rental/lists/InsuListStore.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Set by makeDb during seeding and read whenever a Raw is constructed, so seeding has to come
// before any benchmark body or deepRow runs.
QString gDb;



// Filled by BenchShop and returned by the seed lambda in main when makeDb succeeds; on failure the
// lambda returns an empty string instead.
QString gMade;

bool makeDb() {
    gDb = BenchShop(BenchShopSize(), &gMade);
    return !gDb.isEmpty();
}

// Each benchmark builds its Raw before the timing loop, so opening the connection is not in the
// figure. The connection name is fixed, so instances should not overlap in lifetime. row() gives
// the first row, or an empty list when the statement returned none, which is why callers check the
// size.
struct Raw : RawConnection {
    Raw() : RawConnection(QStringLiteral("bench_raw"), gDb) {}
    QVariantList row(const QString& sql) const { return rows(sql).value(0); }
};

// Used by both the window and the totals benchmarks. The raw totals statement has no date
// condition, so the two figures cover the same contracts only while this filter leaves dates open.
InsuListFilter everyDate() {
    InsuListFilter f;
    f.days = 999;
    return f;
}

// The raw statements: the same rows by the same keys, without the lists' code around them.
const QString kPaySums = QStringLiteral(
    "LEFT JOIN LATERAL (SELECT sum(CASE WHEN Y.PayType <> '13' THEN Y.PaidAmt ELSE 0 END) AS Paid, "
    "sum(CASE WHEN Y.PayType = '13' THEN Y.PaidAmt ELSE 0 END) AS Gap FROM OrderPayment Y "
    "WHERE Y.OrderID = P.OrderID) C ON TRUE ");
// The select list, the ORDER BY, the seek condition and deepRow all splice in this one text. They
// have to agree, or a seek would start from a different place than the row deepRow numbered.
// OrderID follows it everywhere to order rows with equal keys.
const QString kSortKey = QStringLiteral("dbo.func_DelaySortKey(P.OutDt, P.E_Dt, P.E_Time, P.E_Min)");
// Needs the aliases P and C, so it only works after kPaySums. A contract without payments still
// gets a C row, with null sums, and the coalesce calls turn these into 0 so that its whole amount
// is owed. With a total of 100000, Paid 70000 and Gap 30000 the rest is 0 and the row drops out.
const QString kOwing = QStringLiteral(
    "P.OrderStatus IN ('2', '3', '4') AND coalesce(P.OrderToTalAmt, 0) - coalesce(C.Paid, 0) - coalesce(C.Gap, 0) > 0");

// The list's own first-window statement, run directly on a connection of its own.
void BM_RawInsuWindow(benchmark::State& state) {
    // Built once outside the loop, so the raw figure holds the statement alone, while
    // BM_InsuWindow builds its query and pager again in each iteration.
    const ListQuery q = InsuListQuery(everyDate());
    Raw raw;
    for (auto _ : state)
        raw.run(q.sql() + QStringLiteral(" LIMIT 256"), q.params);
}

void BM_InsuWindow(benchmark::State& state) {
    DbError error;
    for (auto _ : state) {
        ListPager p(InsuListQuery(everyDate()));
        if (!p.start(&error))
            state.SkipWithError("start");
        state.counters["rows"] = p.rowCount();
    }
}

void BM_RawInsuTotals(benchmark::State& state) {
    Raw raw;
    for (auto _ : state)
        raw.run(QStringLiteral("SELECT count(*), sum(P.OrderToTalAmt), sum(C.Paid), sum(C.Gap) FROM RentOrder P ") +
                kPaySums + QStringLiteral("WHERE P.SgCheck = '1'"));
}

void BM_InsuTotals(benchmark::State& state) {
    DbError error;
    InsuTotals t;
    for (auto _ : state)
        if (!ReadInsuTotals(everyDate(), &t, &error))
            state.SkipWithError("totals");
    state.counters["rows"] = double(t.rows);
}

// The unpaid rows with the grid's columns, in one plain statement on the tables.
QString rawDelayPage(bool seek) {
    // With seek the statement has two placeholders, the sort key and then the OrderID, so the
    // caller must pass exactly those two values; without it there are none. The row comparison is
    // strict: from (k, 50), a row with the same key and OrderID 51 qualifies, but 50 itself does
    // not.
    return QStringLiteral(
               "SELECT P.OrderID, P.OrderStatus, P.SgCheck, P.CustCd, P.OrderNm, P.TelNo, P.HTelNo, "
               "dbo.func_RentStamp(P.S_Dt, P.S_Time, P.S_Min, 2) || '~' || dbo.func_RentStamp(P.E_Dt, P.E_Time, P.E_Min, 2), "
               "dbo.func_GetTimeTextShort(extract(epoch FROM coalesce(dbo.func_RentTime(left(P.OutDt, 10), "
               "substr(P.OutDt, 12, 2), substr(P.OutDt, 15, 2)), dbo.func_RentTime(P.E_Dt, P.E_Time, P.E_Min)) "
               "- dbo.func_RentTime(P.S_Dt, P.S_Time, P.S_Min))::bigint), D.CarSubNm, B.CarNo, P.OrderToTalAmt, "
               "P.OrderMoney, P.OverMoney, C.Paid, P.OrderToTalAmt - coalesce(C.Paid, 0) - coalesce(C.Gap, 0), C.Gap, "
               "P.OrderRate, U.JuminNo, U.Address1, P.Remark, P.GaCarNo, "
               "(SELECT G.AgentNm FROM Agent G WHERE G.AgentCd = P.OrderAgentCd), "
               "(SELECT A.AdminNm FROM Admin A WHERE A.AdminCd = P.AdminCd), P.RegDt, "
               "(SELECT A.AdminNm FROM Admin A WHERE A.AdminCd = P.UpdateAdminCd), P.EditDt, ") +
           kSortKey + QStringLiteral(" FROM RentOrder P ") + kPaySums +
           QStringLiteral("LEFT JOIN Car B ON B.CarID = P.CarID LEFT JOIN CarCode D ON D.CarSubID = B.CarSubID "
                          "LEFT JOIN Customer U ON U.CustCd = P.CustCd WHERE ") +
           kOwing + (seek ? QStringLiteral(" AND (") + kSortKey + QStringLiteral(", P.OrderID) > (?, ?)") : QString()) +
           QStringLiteral(" ORDER BY ") + kSortKey + QStringLiteral(", P.OrderID LIMIT 30");
}

void BM_RawDelayFirstPage(benchmark::State& state) {
    Raw raw;
    for (auto _ : state)
        raw.run(rawDelayPage(false));
}

void BM_DelayFirstPage(benchmark::State& state) {
    // Rows 1 to 30 with no edge to seek from, matching the LIMIT 30 of the raw page.
    const ListQuery q = DelayPageQuery(DelayListArgs({}), PageRequest{1, 30, 0, {}});
    DbError error;
    for (auto _ : state) {
        DbRecordset rs;
        if (!ListRead(q.sql(), q.params, &rs, &error))
            state.SkipWithError("page");
        state.counters["rows"] = rs.recordCount();
    }
}

// The order values of the unpaid row nine tenths down the list, found once before the timing.
QVariantList deepRow() {
    Raw raw;
    // The window functions number the whole unpaid list and carry its size on each row. The
    // division is in integers: 1005 rows give 9045 / 10 = 904. For a single row 9 / 10 is 0, which
    // greatest raises to 1. An empty list yields no row, and so an empty result. The columns come
    // back in the order the seek placeholders expect.
    return raw.row(QStringLiteral("SELECT s.k, s.OrderID FROM (SELECT ") + kSortKey +
                   QStringLiteral(" AS k, P.OrderID, row_number() OVER (ORDER BY ") + kSortKey +
                   QStringLiteral(", P.OrderID) AS rn, count(*) OVER () AS n FROM RentOrder P ") + kPaySums + QStringLiteral("WHERE ") +
                   kOwing + QStringLiteral(") s WHERE s.rn = greatest(1, s.n * 9 / 10)"));
}

void BM_RawDelaySeekDeep(benchmark::State& state) {
    const QVariantList from = deepRow();
    if (from.size() != 2) {
        state.SkipWithError("no unpaid rows");
        return;
    }
    // The connection deepRow opened under the same name has already ended with that call.
    Raw raw;
    for (auto _ : state)
        raw.run(rawDelayPage(true), from);
}

void BM_DelaySeekDeep(benchmark::State& state) {
    const QVariantList from = deepRow();
    if (from.size() != 2) {
        state.SkipWithError("no unpaid rows");
        return;
    }
    // Takes the same edge values as the raw seek, so both pages start after the same row. The row
    // numbers are constants and are not derived from the edge's position.
    const ListQuery q = DelayPageQuery(DelayListArgs({}), PageRequest{900001, 900030, 1, from});
    DbError error;
    for (auto _ : state) {
        DbRecordset rs;
        if (!ListRead(q.sql(), q.params, &rs, &error))
            state.SkipWithError("page");
        state.counters["rows"] = rs.recordCount();
    }
}

void BM_RawDelayCount(benchmark::State& state) {
    Raw raw;
    for (auto _ : state)
        raw.run(QStringLiteral("SELECT count(*), sum(P.OrderToTalAmt - coalesce(C.Paid, 0) - coalesce(C.Gap, 0)) "
                               "FROM RentOrder P ") +
                kPaySums + QStringLiteral("WHERE ") + kOwing);
}

void BM_DelayCount(benchmark::State& state) {
    DelayTotals t;
    bool got = false;
    DbError error;
    for (auto _ : state)
        if (!ReadDelayTotals(DelayListArgs({}), &t, &got, &error))
            state.SkipWithError("count");
    state.counters["unpaid"] = double(t.count);
}

// Benchmarks run in the order registered, so each raw figure is reported directly above its
// counterpart.
BENCHMARK(BM_RawInsuWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsuWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawInsuTotals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsuTotals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDelayFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DelayFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDelaySeekDeep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DelaySeekDeep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDelayCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DelayCount)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_insudelay";
    program.seed = [] {
        return makeDb() ? gMade : QString();
    };
    // Reads gDb when called rather than capturing it here, where it is still empty, so it returns
    // the name that seeding stored.
    program.sessionDb = [] { return gDb; };
    return RunBenchProgram(argc, argv, program);
}
