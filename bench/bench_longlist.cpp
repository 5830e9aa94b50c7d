// The long-term list on the shared shop (a tenth of its contracts medium or long term) for this
// year: its count, its first page with the year grid (the page function, the one payments
// statement for the page and the grid's values), and a page reached by seeking deep into the list,
// each beside the same reads run raw on the tables in the same run.
//   bench_longlist --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchServer.h"
#include "ShopGenerator.h"

#include "core/db/DBConnect.h"
#include "core/db/DbRecordset.h"
#include "widgets/screens/ListScreen.h"
#include "core/settings/Session.h"
#include "rental/lists/LongGridRules.h"
#include "rental/lists/LongListStore.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString gDb;
constexpr int kYear = 2026;
QVariantList gDeepEdge; // the order values of a row far down the list


QString gMade;

bool makeDb() {
    gDb = BenchShop(BenchShopSize(), &gMade);
    return !gDb.isEmpty();
}

// The raw statements on a connection of their own; their rows with the first two values.
struct Raw : RawConnection {
    Raw() : RawConnection(QStringLiteral("bench_raw"), gDb) {}
    QList<QVariantList> run(const QString& sql, const QVariantList& params = {}) const { return rows(sql, params, 2); }
};

LongListFilter filter() {
    LongListFilter f;
    f.year = kYear;
    f.tab = 0;
    return f;
}

// The raw reads of a page: the contracts by the list's order after `edge` (none: the first), then
// the payments of their year grouped by month.
const QString kRawWhere = QStringLiteral(
    " FROM RentOrder AS P LEFT JOIN Car AS B ON B.CarID = P.CarID LEFT JOIN Customer AS U ON U.CustCd = P.CustCd "
    "WHERE P.SgCheck IN ('2', '3') AND P.OrderStatus IN ('2', '3', '4') AND left(P.S_Dt, 7) <= '2026-12' "
    "AND (coalesce(btrim(P.E_Dt), '') = '' OR left(P.E_Dt, 7) >= '2026-01')");

void rawPage(Raw& raw, const QVariantList& edge) {
    // The statement the page function runs, with the same columns and joins, written out.
    const QString seek = edge.isEmpty() ? QString()
                                        : QStringLiteral(" AND (coalesce(P.S_Dt, ''), P.OrderID) < (?, ?)");
    const QList<QVariantList> rows = raw.run(
        QStringLiteral("SELECT P.OrderID, P.CustCd, B.CarNo, D.CarSubNm, coalesce(nullif(btrim(U.CustNm), ''), "
                       "P.OrderNm), left(P.S_Dt, 10), left(P.E_Dt, 10), P.Remark, B.CarYear, U.OfficeNm, "
                       "coalesce((SELECT G.AgentNm FROM Agent AS G WHERE G.AgentCd = P.OrderAgentCd), '본사'), "
                       "coalesce(nullif(btrim(P.HTelNo), ''), U.HPhoneNo), U.LPayDt, P.OrderMoney, K.SortDt "
                       "FROM (SELECT P.OrderID, coalesce(P.S_Dt, '') AS SortDt") +
            kRawWhere + seek +
            QStringLiteral(" ORDER BY coalesce(P.S_Dt, '') DESC, P.OrderID DESC LIMIT 30) AS K "
                           "JOIN RentOrder AS P ON P.OrderID = K.OrderID LEFT JOIN Car AS B ON B.CarID = P.CarID "
                           "LEFT JOIN CarCode AS D ON D.CarSubID = B.CarSubID LEFT JOIN Customer AS U ON "
                           "U.CustCd = P.CustCd ORDER BY K.SortDt DESC, K.OrderID DESC"),
        edge);
    QStringList ids;
    for (const QVariantList& r : rows)
        ids << r[0].toString();
    raw.run(QStringLiteral("SELECT OrderID, left(LReqMonth, 7), max(PaidDt), sum(CASE WHEN PayType = '1' THEN "
                           "PaidAmt ELSE 0 END) FROM OrderPayment WHERE OrderID = ANY (CAST(? AS integer[])) AND "
                           "LReqMonth IS NOT NULL AND left(LReqMonth, 4) = '2026' GROUP BY 1, 2"),
            QVariantList{QString(QStringLiteral("{") + ids.join(QLatin1Char(',')) + QStringLiteral("}"))});
}

// A page through the list's code: the page function, the payments and the grid's values.
void listPage(const PageRequest& page, benchmark::State& state) {
    const ListQuery q = LongPageQuery(LongListArgs(filter()), page);
    DbRecordset rs;
    DbError error;
    if (!ListRead(q.sql(), q.params, &rs, &error)) {
        state.SkipWithError("page");
        return;
    }
    QList<LongContract> contracts;
    QList<int> ids;
    for (int r = 0; r < rs.recordCount(); ++r) {
        LongContract c;
        c.orderId = rs.cell(r, 0).toInt();
        c.sDt = rs.cell(r, 5).toString();
        c.eDt = rs.cell(r, 6).toString();
        c.orderMoney = rs.cell(r, 13).toLongLong();
        contracts << c;
        ids << c.orderId;
    }
    QList<LongPayment> pays;
    if (!ReadLongPayments(ids, kYear, &pays, &error))
        state.SkipWithError("payments");
    benchmark::DoNotOptimize(BuildLongSheet(contracts, pays, kYear));
    state.counters["contracts"] = double(contracts.size());
}

void BM_RawFirstPage(benchmark::State& state) {
    Raw raw;
    for (auto _ : state)
        rawPage(raw, {});
}

void BM_FirstPage(benchmark::State& state) {
    for (auto _ : state)
        listPage(PageRequest{1, 30, 0, {}}, state);
}

void BM_RawDeepPage(benchmark::State& state) {
    Raw raw;
    for (auto _ : state)
        rawPage(raw, gDeepEdge);
}

// The next page from a row far down: sought from its order values, as "다음" does.
void BM_DeepPageBySeek(benchmark::State& state) {
    for (auto _ : state)
        listPage(PageRequest{1, 30, 1, gDeepEdge}, state);
}

void BM_RawCount(benchmark::State& state) {
    Raw raw;
    for (auto _ : state)
        raw.run(QStringLiteral("SELECT count(*), sum(P.OrderMoney)") + kRawWhere);
}

void BM_Count(benchmark::State& state) {
    LongTotals t;
    DbError error;
    for (auto _ : state) {
        if (!ReadLongTotals(LongListArgs(filter()), &t, &error))
            state.SkipWithError("count");
    }
    state.counters["contracts"] = double(t.count);
}

BENCHMARK(BM_RawFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDeepPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeepPageBySeek)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_longlist";
    program.seed = [] { return makeDb() ? gMade : QString(); };
    program.sessionDb = [] { return gDb; };
    program.ready = [] {
        // The edge row 90% down the year's long-term contracts, found once by numbering them.
        Raw raw;
        const QList<QVariantList> n = raw.run(QStringLiteral("SELECT count(*), 0") + kRawWhere);
        const qint64 deep = n.isEmpty() ? 0 : n[0][0].toLongLong() * 9 / 10;
        const QList<QVariantList> edge = raw.run(
            QStringLiteral("SELECT s.SortDt, s.OrderID FROM (SELECT coalesce(P.S_Dt, '') AS SortDt, P.OrderID, "
                           "row_number() OVER (ORDER BY coalesce(P.S_Dt, '') DESC, P.OrderID DESC) AS rn") +
                kRawWhere + QStringLiteral(") AS s WHERE s.rn = ?"),
            QVariantList{deep});
        if (!edge.isEmpty())
            gDeepEdge = edge[0];
        std::fprintf(stderr, "the year's long-term contracts: %lld, deep edge at row %lld\n",
                     n.isEmpty() ? 0LL : n[0][0].toLongLong(), deep);
    };
    return RunBenchProgram(argc, argv, program);
}
