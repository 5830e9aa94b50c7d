// The insurance-replacement list and the unpaid list at a million contracts with two payments each
// (a tenth of them insurance replacements): the insurance list's first window over every date with
// its seven totals, the unpaid list's first page, a page sought past its 900,000th row and its
// count, each through the lists' own code beside the same statement run raw in the same run.
//   bench_insudelay --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchServer.h"

#include "core/DBConnect.h"
#include "core/DbRecordset.h"
#include "core/ListPager.h"
#include "widgets/ListScreen.h"
#include "core/Session.h"
#include "rental/lists/DelayListStore.h"
#include "rental/lists/InsuListStore.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString gDb;

// States 2 to 4 (one in twenty a reservation); totals above the two payments for 49 contracts in 50.
const char* const kContracts = R"(
INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, OrderNm, TelNo, HTelNo,
                       OrderToTalAmt, SgCheck, InSuCorp, SgAdminNm, InDt, OutDt, RegDt)
SELECT 'C' || g, CASE WHEN g % 20 = 0 THEN '0' ELSE (ARRAY['2', '3', '4', '4', '3'])[1 + g % 5] END,
       to_char(date '2017-01-01' + (g % 3650), 'YYYY-MM-DD'), lpad((g % 24)::text, 2, '0'), '00',
       to_char(date '2017-01-03' + (g % 3650), 'YYYY-MM-DD'), '10', '00',
       (ARRAY['김', '이', '박', '최', '정', '강', '조', '윤', '장', '임'])[1 + g % 10] ||
       (ARRAY['민준', '서연', '도윤', '하은', '시우', '지유', '주원', '서윤', '예준', '지민', '현우', '수아'])[1 + (g / 10) % 12],
       '02-' || lpad((g % 9000 + 1000)::text, 4, '0') || '-' || lpad((g % 10000)::text, 4, '0'),
       '010-' || lpad((g * 7 % 10000)::text, 4, '0') || '-' || lpad((g * 13 % 10000)::text, 4, '0'),
       (g % 900 + 101) * 1000, CASE WHEN g % 10 = 0 THEN '1' ELSE (ARRAY['0', '2', '3', '0'])[1 + g % 4] END,
       CASE WHEN g % 10 = 0 THEN (ARRAY['삼성화재', '현대 해상', 'DB손해보험'])[1 + g % 3] END,
       CASE WHEN g % 20 = 0 THEN to_char(date '2017-01-05' + (g % 3650), 'YYYY-MM-DD') END,
       to_char(date '2017-01-01' + (g % 3650), 'YYYY-MM-DD') || ' 09:00',
       CASE WHEN g % 5 <> 0 THEN to_char(date '2017-01-03' + (g % 3650), 'YYYY-MM-DD') || ' 11:00' END,
       timestamp '2017-01-01' + (g % 3650) * interval '1 day'
FROM generate_series(1, 1000000) g)";

const char* const kPayments = R"(
INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidAmt, LReqMonth)
SELECT P.OrderID, P.S_Dt, t.PayType, CASE WHEN P.OrderID % 50 = 7 THEN P.OrderToTalAmt / 2 ELSE 40000 END,
       left(P.S_Dt, 7)
FROM RentOrder P CROSS JOIN (VALUES ('0'), ('1')) AS t(PayType))";

bool makeDb() {
    gDb = CopyShopTemplate(QStringLiteral("insudelay"));
    return !gDb.isEmpty() &&
           AdminSqlEach(gDb, {QString::fromUtf8(kContracts), QString::fromUtf8(kPayments),
                              QStringLiteral("VACUUM ANALYZE RentOrder"), QStringLiteral("VACUUM ANALYZE OrderPayment")});
}

struct Raw : RawConnection {
    Raw() : RawConnection(QStringLiteral("bench_raw"), gDb) {}
    QVariantList row(const QString& sql) const { return rows(sql).value(0); }
};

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
const QString kSortKey = QStringLiteral("dbo.func_DelaySortKey(P.OutDt, P.E_Dt, P.E_Time, P.E_Min)");
const QString kOwing = QStringLiteral(
    "P.OrderStatus IN ('2', '3', '4') AND coalesce(P.OrderToTalAmt, 0) - coalesce(C.Paid, 0) - coalesce(C.Gap, 0) > 0");

// The list's own first-window statement, run directly on a connection of its own.
void BM_RawInsuWindow(benchmark::State& state) {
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
    const ListQuery q = DelayPageQuery(DelayListArgs({}), PageRequest{1, 30, 0, {}});
    DbError error;
    for (auto _ : state) {
        DbRecordset rs;
        if (!ListRead(q.sql(), q.params, &rs, &error))
            state.SkipWithError("page");
        state.counters["rows"] = rs.recordCount();
    }
}

// The order values of the 900,000th unpaid row, found once before the timing.
QVariantList deepRow() {
    Raw raw;
    return raw.row(QStringLiteral("SELECT s.k, s.OrderID FROM (SELECT ") + kSortKey +
                   QStringLiteral(" AS k, P.OrderID, row_number() OVER (ORDER BY ") + kSortKey +
                   QStringLiteral(", P.OrderID) AS rn FROM RentOrder P ") + kPaySums + QStringLiteral("WHERE ") +
                   kOwing + QStringLiteral(") s WHERE s.rn = 900000"));
}

void BM_RawDelaySeekDeep(benchmark::State& state) {
    const QVariantList from = deepRow();
    if (from.size() != 2) {
        state.SkipWithError("fewer than 900,000 unpaid rows");
        return;
    }
    Raw raw;
    for (auto _ : state)
        raw.run(rawDelayPage(true), from);
}

void BM_DelaySeekDeep(benchmark::State& state) {
    const QVariantList from = deepRow();
    if (from.size() != 2) {
        state.SkipWithError("fewer than 900,000 unpaid rows");
        return;
    }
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
        return makeDb() ? QStringLiteral("generated 1,000,000 contracts and 2,000,000 payments") : QString();
    };
    program.sessionDb = [] { return gDb; };
    return RunBenchProgram(argc, argv, program);
}
