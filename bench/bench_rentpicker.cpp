// The rental picker at a million contracts: the tax invoice's search (one customer, this year)
// and a name fragment over the default 18 months, each to its first window through the picker's
// own windowed read, beside the same first-window statement run raw in the same run.
//   bench_rentpicker --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchServer.h"
#include "ShopGenerator.h"

#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "core/settings/Session.h"
#include "rental/picker/RentPickSearch.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString gDb;
QDate kToday; // the shop's day of generation
QString gMade;
int gCustomer = 0; // a customer with a rental this year


bool makeDb() {
    gDb = BenchShop(BenchShopSize(), &gMade);
    if (gDb.isEmpty())
        return false;
    kToday = BenchShopToday(gDb);
    RawConnection raw(QStringLiteral("bench_pick_customer"), gDb);
    gCustomer = raw.rows(QStringLiteral("SELECT CustCd FROM RentOrder WHERE S_Dt >= ? AND CustCd IS NOT NULL "
                                        "ORDER BY OrderID LIMIT 1"),
                         {QDate(kToday.year(), 1, 1).toString(Qt::ISODate)}, 1)
                    .value(0)
                    .value(0)
                    .toInt();
    return true;
}

RentPickFilter filterOf(int kind) {
    RentPickFilter f;
    if (kind == 0) {
        // The tax invoice's counterpart, this year.
        f.from = QDate(kToday.year(), 1, 1).toString(Qt::ISODate);
        f.to = QDate(kToday.year(), 12, 31).toString(Qt::ISODate);
        f.fromTime = f.toTime = QStringLiteral("0000");
        f.custCd = QString::number(gCustomer);
    } else {
        f.from = DefaultPickFrom(kToday).toString(QStringLiteral("yyyy-MM-dd"));
        f.to = DefaultPickTo(kToday).toString(QStringLiteral("yyyy-MM-dd"));
        f.word = QStringLiteral("민준");
    }
    return f;
}

struct Raw : RawConnection {
    Raw() : RawConnection(QStringLiteral("bench_raw"), gDb) {}
};

// The first window's statement as the pager sends it, on a plain connection of its own.
void BM_RawFirstWindow(benchmark::State& state) {
    const ListQuery q = RentPickQuery(filterOf(int(state.range(0))));
    const ListPager pager(q);
    const QString sql = pager.firstWindowSql();
    Raw raw;
    int rows = 0;
    for (auto _ : state)
        rows = raw.run(sql, q.params);
    state.counters["rows"] = rows;
}

// 0 the tax invoice's search, 1 the name fragment: the picker's read of its first window.
void BM_PickerFirstWindow(benchmark::State& state) {
    DbError error;
    int rows = 0;
    for (auto _ : state) {
        ListPager pager(RentPickQuery(filterOf(int(state.range(0)))));
        if (!pager.start(&error))
            state.SkipWithError("start");
        rows = pager.rowCount();
    }
    state.counters["rows"] = rows;
}

BENCHMARK(BM_RawFirstWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerFirstWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_rentpicker";
    program.seed = [] { return makeDb() ? gMade : QString(); };
    program.sessionDb = [] { return gDb; };
    return RunBenchProgram(argc, argv, program);
}
