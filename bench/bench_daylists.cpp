// The day's dispatch list and the rental list by rent type at a million contracts: the rent-type
// list on " -- 운행상태 --" and the dispatch list with "등록일시" over two years, first window and
// the jump to the last row, and today's tab with its counters, each through the lists' own code
// (their statements read by key on the list connection, the counter statement) beside the same
// statements run raw on a connection of their own in the same run, and the bare table's windows.
//   bench_daylists --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchServer.h"

#include "core/DBConnect.h"
#include "core/DbRecordset.h"
#include "core/ListPager.h"
#include "core/OfficeClock.h"
#include "core/Session.h"
#include "rental/lists/DayListStore.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString gDb;
QDate gToday;

// 2,000 cars in four branches; contracts of every state and rent type over ten years up to a month
// ahead of today, a few hundred a day, Korean names with many repeats.
const char* const kCars = R"(
INSERT INTO Car (CarNo, CarSubID, CarStatus, AgentCd, Mile, RegDt)
SELECT '12가' || lpad(g::text, 4, '0'), NULL, '1', NULLIF(g % 4, 0), 1000, now() FROM generate_series(1, 2000) g)";
const char* const kContracts = R"(
INSERT INTO RentOrder (OrderNo, OrderStatus, CarID, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, OrderNm, TelNo,
                       HTelNo, OrderToTalAmt, SgCheck, InDt, OutDt, OrderAgentCd, RegDt)
SELECT 'D' || g, (ARRAY['2', '3', '4', '4', '4', '5', '0', '1'])[1 + g % 8],
       (SELECT min(CarID) FROM Car) + g % 2000,
       to_char(current_date - 3620 + (g % 3650), 'YYYY-MM-DD'), lpad((g % 24)::text, 2, '0'), '00',
       to_char(current_date - 3618 + (g % 3650), 'YYYY-MM-DD'), lpad(((g + 7) % 24)::text, 2, '0'), '00',
       (ARRAY['김', '이', '박', '최', '정', '강', '조', '윤', '장', '임'])[1 + g % 10] ||
       (ARRAY['민준', '서연', '도윤', '하은', '시우', '지유', '주원', '서윤', '예준', '지민', '현우', '수아'])[1 + (g / 10) % 12],
       '02-' || lpad((g % 9000 + 1000)::text, 4, '0') || '-' || lpad((g % 10000)::text, 4, '0'),
       '010-' || lpad((g * 7 % 10000)::text, 4, '0') || '-' || lpad((g * 13 % 10000)::text, 4, '0'),
       (g % 900 + 1) * 1000, (g % 5)::text,
       to_char(current_date - 3620 + (g % 3650), 'YYYY-MM-DD') || ' 09:00',
       CASE WHEN g % 8 IN (1, 2, 3, 4) THEN to_char(current_date - 3618 + (g % 3650), 'YYYY-MM-DD') || ' 11:00' END,
       NULLIF(g % 4, 0), timestamp 'today' - (3620 - g % 3650) * interval '1 day'
FROM generate_series(1, 1000000) g)";

bool makeDb() {
    // ORV_BENCH_DB reuses the data a run kept (ORV_BENCH_KEEP).
    if (!qEnvironmentVariableIsEmpty("ORV_BENCH_DB")) {
        gDb = qEnvironmentVariable("ORV_BENCH_DB");
        DropAtEnd(gDb);
        return true;
    }
    gDb = CopyShopTemplate(QStringLiteral("day"));
    return !gDb.isEmpty() && AdminSqlEach(gDb, {QString::fromUtf8(kCars), QString::fromUtf8(kContracts),
                                                QStringLiteral("VACUUM ANALYZE RentOrder"), QStringLiteral("ANALYZE Car")});
}

struct Raw : RawConnection {
    Raw() : RawConnection(QStringLiteral("bench_raw"), gDb) {}
};

// 0 the general rentals of every state, 1 the dispatch list's registrations over two years.
ListQuery listOf(int kind) {
    if (kind == 0) {
        RentTypeFilter f;
        f.rentType = QStringLiteral("0");
        f.dateStyle = QStringLiteral("1");
        return RentTypeListQuery(f);
    }
    DispatchFilter f;
    f.days = 3;
    f.from = gToday.addYears(-2);
    f.to = gToday;
    f.today = gToday;
    f.dateStyle = QStringLiteral("1");
    return DispatchListQuery(f);
}

ListQuery todayTab() {
    DispatchFilter f;
    f.today = gToday;
    f.dateStyle = QStringLiteral("1");
    return DispatchListQuery(f);
}

QString orderText(const ListQuery& q, bool reversed) {
    QStringList items;
    for (const ListOrderItem& i : q.orderItems())
        items << (reversed ? i.reversed() : i).sql();
    return items.join(QStringLiteral(", "));
}

// The same statements run raw on a connection of their own: the first window as the pager writes
// it, the last as the jump reads it.
QString firstWindow(const ListQuery& q) {
    return ListPager(q).firstWindowSql();
}

QString lastWindow(const ListQuery& q) {
    return q.select + q.whereText() + QStringLiteral(" ORDER BY ") + orderText(q, true) +
           QStringLiteral(" LIMIT %1").arg(ListPager::kWindowRows);
}

// range(0): 0 rent type first window, 1 its last, 2 registrations first, 3 their last.
void BM_RawWindow(benchmark::State& state) {
    Raw raw;
    const ListQuery q = listOf(int(state.range(0)) / 2);
    const QString sql = state.range(0) % 2 == 1 ? lastWindow(q) : firstWindow(q);
    for (auto _ : state)
        state.counters["rows"] = raw.run(sql, q.params);
}

void BM_ListFirstWindow(benchmark::State& state) {
    DbError error;
    for (auto _ : state) {
        ListPager p(listOf(int(state.range(0))));
        if (!p.start(&error))
            state.SkipWithError("start");
        state.counters["rows"] = p.rowCount();
    }
}

// The jump to the last row: the window read in the list's order reversed, on the list connection.
void BM_ListLastWindow(benchmark::State& state) {
    const ListQuery q = listOf(int(state.range(0)));
    const QString sql = lastWindow(q);
    DbError error;
    for (auto _ : state) {
        DbRecordset rs;
        if (!ListRead(sql, q.params, &rs, &error))
            state.SkipWithError("read");
        state.counters["rows"] = rs.recordCount();
    }
}

// Today's tab raw: the counter statement and the tab's first window.
void BM_RawToday(benchmark::State& state) {
    Raw raw;
    DispatchFilter today;
    today.today = gToday;
    today.hour = 12;
    QVariantList counterParams;
    const QString counters = DispatchCountersSql(today, &counterParams);
    const ListQuery q = todayTab();
    const QString list = firstWindow(q);
    for (auto _ : state) {
        raw.run(counters, counterParams);
        state.counters["rows"] = raw.run(list, q.params);
    }
}

void BM_Today(benchmark::State& state) {
    OpenDB();
    DispatchCounters c{};
    DbError error;
    DispatchFilter today;
    today.today = gToday;
    today.hour = 12;
    for (auto _ : state) {
        ReadDispatchCounters(today, &c);
        ListPager p(todayTab());
        if (!p.start(&error))
            state.SkipWithError("start");
        state.counters["rows"] = p.rowCount();
    }
    CloseDB();
    state.counters["dispatches"] = double(c[0]);
}

// For scale: the bare table's keyset windows (no names, stamps or payments) of the two lists.
void BM_TableWindow(benchmark::State& state) {
    Raw raw;
    const QString sql =
        state.range(0) == 0
            ? QStringLiteral("SELECT P.* FROM RentOrder AS P WHERE P.SgCheck = '0' ORDER BY P.S_Dt NULLS FIRST, "
                             "P.S_Time NULLS FIRST, P.S_Min NULLS FIRST, P.OrderID LIMIT 256")
            : QStringLiteral("SELECT P.*, B.AgentCd FROM RentOrder AS P LEFT JOIN Car AS B ON B.CarID = P.CarID "
                             "WHERE P.RegDt >= ? AND P.RegDt < ? ORDER BY P.S_Dt NULLS FIRST, P.S_Time NULLS FIRST, "
                             "P.S_Min NULLS FIRST, B.AgentCd NULLS FIRST, P.OrderID LIMIT 256");
    const QVariantList params =
        state.range(0) == 0 ? QVariantList{} : QVariantList{gToday.addYears(-2), gToday.addDays(1)};
    for (auto _ : state)
        state.counters["rows"] = raw.run(sql, params);
}

BENCHMARK(BM_RawWindow)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFirstWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListLastWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawToday)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Today)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_daylists";
    program.seed = [] {
        const bool reuse = !qEnvironmentVariableIsEmpty("ORV_BENCH_DB");
        if (!makeDb())
            return QString();
        return reuse ? QStringLiteral("reused %1").arg(gDb) : QStringLiteral("generated 1,000,000 contracts");
    };
    program.sessionDb = [] { return gDb; };
    program.ready = [] {
        gToday = OfficeToday();
        // ORV_BENCH_KEEP keeps the data for a look at the plans (the server goes with bench/run.sh).
        if (!qEnvironmentVariableIsEmpty("ORV_BENCH_KEEP"))
            KeepBenchDatabases();
    };
    return RunBenchProgram(argc, argv, program);
}
