// The rental picker at a million contracts: the tax invoice's search (one customer, this year)
// and a name fragment over the default 18 months, each to its first window through the picker's
// own windowed read, beside the same first-window statement run raw in the same run.
//   bench_rentpicker --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchServer.h"

#include "core/DBConnect.h"
#include "core/ListPager.h"
#include "core/Session.h"
#include "rental/picker/RentPickSearch.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString gDb;
const QDate kToday(2026, 12, 17);
constexpr int kCustomer = 4242;

// 20 models, 2,000 cars, 50,000 customers; contracts over ten years on those cars and customers,
// every seventh a reservation, some cancelled, payments on a third of them.
const char* const kData[] = {
    R"(INSERT INTO CarCode (CarSubNm, CarAmtType, RentAmtM1, RegDt)
       SELECT '모델' || g, '0', 1100000, now() FROM generate_series(1, 20) g)",
    R"(INSERT INTO Car (CarNo, CarSubID, CarStatus, RegDt)
       SELECT (10 + g % 90) || '허' || lpad(g::text, 4, '0'), (SELECT min(CarSubID) FROM CarCode) + g % 20, '1', now()
       FROM generate_series(1, 2000) g)",
    R"(INSERT INTO Customer (CustCd, CustNm, JuminNo, ZipCode, Address1, Address2)
       OVERRIDING SYSTEM VALUE
       SELECT g, '고객' || g, '800101-1' || lpad(g::text, 6, '0'), '07505', '서울 강서구', g || '호'
       FROM generate_series(1, 50000) g)",
    R"(INSERT INTO RentOrder (OrderNo, OrderStatus, CarID, CustCd, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min,
                             OrderNm, TelNo, HTelNo, OrderToTalAmt, OrderMoney, SgCheck, InDt, OutDt, RegDt)
       SELECT 'C' || g, (ARRAY['2', '3', '4', '4', '4', '5', '0', '1'])[1 + g % 8],
              (SELECT min(CarID) FROM Car) + g % 2000, 1 + g % 50000,
              to_char(date '2017-01-01' + (g % 3650), 'YYYY-MM-DD'), lpad((g % 24)::text, 2, '0'), '00',
              to_char(date '2017-01-03' + (g % 3650), 'YYYY-MM-DD'), '10', '00',
              (ARRAY['김', '이', '박', '최', '정', '강', '조', '윤', '장', '임'])[1 + g % 10] ||
              (ARRAY['민준', '서연', '도윤', '하은', '시우', '지유', '주원', '서윤', '예준', '지민', '현우', '수아'])[1 + (g / 10) % 12],
              '02-' || lpad((g % 9000 + 1000)::text, 4, '0') || '-' || lpad((g % 10000)::text, 4, '0'),
              '010-' || lpad((g * 7 % 10000)::text, 4, '0') || '-' || lpad((g * 13 % 10000)::text, 4, '0'),
              (g % 900 + 1) * 1000, (g % 900 + 1) * 1000, (g % 5)::text,
              CASE WHEN g % 8 IN (6, 7) THEN NULL ELSE to_char(date '2017-01-01' + (g % 3650), 'YYYY-MM-DD') || ' 09:00' END,
              CASE WHEN g % 8 IN (0, 6, 7) THEN NULL ELSE to_char(date '2017-01-03' + (g % 3650), 'YYYY-MM-DD') || ' 11:00' END,
              timestamp '2017-01-01' + (g % 3650) * interval '1 day'
       FROM generate_series(1, 1000000) g)",
    R"(INSERT INTO OrderPayment (OrderID, PayType, PaidAmt, PaidDt)
       SELECT OrderID, CASE WHEN OrderID % 10 = 0 THEN '13' ELSE '1' END, 10000, '2020-01-01'
       FROM RentOrder WHERE OrderID % 3 = 0)",
    "VACUUM ANALYZE",
};

bool makeDb() {
    gDb = CopyShopTemplate(QStringLiteral("pick"));
    QStringList data;
    for (const char* sql : kData)
        data << QString::fromUtf8(sql);
    return !gDb.isEmpty() && AdminSqlEach(gDb, data);
}

RentPickFilter filterOf(int kind) {
    RentPickFilter f;
    if (kind == 0) {
        // The tax invoice's counterpart, this year.
        f.from = QStringLiteral("2026-01-01");
        f.to = QStringLiteral("2026-12-31");
        f.fromTime = f.toTime = QStringLiteral("0000");
        f.custCd = QString::number(kCustomer);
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
    program.seed = [] { return makeDb() ? QStringLiteral("generated 1,000,000 contracts") : QString(); };
    program.sessionDb = [] { return gDb; };
    return RunBenchProgram(argc, argv, program);
}
