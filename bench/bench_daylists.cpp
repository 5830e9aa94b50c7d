// The day's dispatch list and the rental list by rent type on the shared shop: the rent-type
// list on " -- 운행상태 --" and the dispatch list with "등록일시" over two years, first window and
// the jump to the last row, and today's tab with its counters, each through the lists' own code
// (their statements read by key on the list connection, the counter statement) beside the same
// statements run raw on a connection of their own in the same run, and the bare table's windows.
//   bench_daylists --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchServer.h"
#include "ShopGenerator.h"

#include "core/db/DBConnect.h"
#include "core/db/DbRecordset.h"
#include "core/lists/ListPager.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "rental/lists/DayListStore.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString gDb;
QDate gToday;


QString gMade;

bool makeDb() {
    gDb = BenchShop(BenchShopSize(), &gMade);
    return !gDb.isEmpty();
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
SqlStatement firstWindow(const ListQuery& q) {
    return ListPager(q).firstWindow();
}

QString lastWindow(const ListQuery& q) {
    return q.select + q.whereText() + QStringLiteral(" ORDER BY ") + orderText(q, true) +
           QStringLiteral(" LIMIT %1").arg(ListPager::kWindowRows);
}

// range(0): 0 rent type first window, 1 its last, 2 registrations first, 3 their last.
void BM_RawWindow(benchmark::State& state) {
    Raw raw;
    const ListQuery q = listOf(int(state.range(0)) / 2);
    const SqlStatement st = state.range(0) % 2 == 1 ? SqlStatement{lastWindow(q), q.params} : firstWindow(q);
    for (auto _ : state)
        state.counters["rows"] = raw.run(st.sql, st.params);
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
    const SqlStatement list = firstWindow(todayTab());
    for (auto _ : state) {
        raw.run(counters, counterParams);
        state.counters["rows"] = raw.run(list.sql, list.params);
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
    program.seed = [] { return makeDb() ? gMade : QString(); };
    program.sessionDb = [] { return gDb; };
    program.ready = [] {
        gToday = OfficeToday();
    };
    return RunBenchProgram(argc, argv, program);
}
