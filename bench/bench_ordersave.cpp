// The contract save (`SaveOrder` over the model, no window) on a shop of 2,000 cars and 200,000
// contracts: a new reservation with its car, a stored contract saved again under its version check,
// and a dispatch whose odometer is below the car's (the question answered yes, the car's reading
// written with the contract), beside the contract row's insert run raw on a kept connection.
//   bench_ordersave --env FILE [benchmark options]
#include "BenchServer.h"

#include "core/DBConnect.h"
#include "core/MsgBox.h"
#include "core/RowVersion.h"
#include "core/Session.h"
#include "core/SetupData.h"
#include "core/SmsHandOff.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/OrderSave.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using K = OrderKey;

QString gDb;
constexpr int kCars = 2000;

const char* const kFleet = R"(
INSERT INTO Car (CarNo, CarStatus, Mile, RemainFuel)
SELECT (10 + g % 89)::text || '허' || lpad(g::text, 4, '0'), '1', 20000 + g, 50 FROM generate_series(1, 2000) g)";
const char* const kCustomers = R"(
INSERT INTO Customer (CustNm, HPhoneNo, UsePoint, CustLevel, RegDt)
SELECT (ARRAY['김', '이', '박', '최', '정'])[1 + g % 5] || (ARRAY['민준', '서연', '도윤', '하은'])[1 + (g / 5) % 4],
       '010-' || lpad((g * 7 % 10000)::text, 4, '0') || '-' || lpad((g * 13 % 10000)::text, 4, '0'), 0, 7,
       timestamp '2021-01-01' + (g % 1800) * interval '1 day'
FROM generate_series(1, 20000) g)";
// Five years of done contracts before 2026, every car busy about a third of the time.
const char* const kContracts = R"(
INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, CarID, CustCd, OrderNm,
                       HTelNo, OrderMoney, SgCheck, InDt, OutDt, RegDt)
SELECT 'D' || g, '4', to_char(date '2021-01-01' + (g / 2000) * 9, 'YYYY-MM-DD'), '10', '00',
       to_char(date '2021-01-01' + (g / 2000) * 9 + 3, 'YYYY-MM-DD'), '10', '00',
       (SELECT min(CarID) FROM Car) + g % 2000, (SELECT min(CustCd) FROM Customer) + g % 20000, '김민준',
       '010-1234-5678', 150000, '0',
       to_char(date '2021-01-01' + (g / 2000) * 9, 'YYYY-MM-DD') || ' 10:00',
       to_char(date '2021-01-01' + (g / 2000) * 9 + 3, 'YYYY-MM-DD') || ' 10:00',
       timestamp '2021-01-01' + (g / 2000) * 9 * interval '1 day'
FROM generate_series(0, 199999) g)";

bool makeDb() {
    gDb = QStringLiteral("orv_bench_save_%1").arg(QCoreApplication::applicationPid());
    return AdminSql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1 TEMPLATE orv_tpl_shop").arg(gDb)) &&
           AdminSql(gDb, QString::fromUtf8(kFleet)) && AdminSql(gDb, QString::fromUtf8(kCustomers)) &&
           AdminSql(gDb, QString::fromUtf8(kContracts)) && AdminSql(gDb, QStringLiteral("DELETE FROM Setup")) &&
           AdminSql(gDb, QStringLiteral("INSERT INTO Setup (CompanyNm, AutoOrderNo, StpType2, RegDt) "
                                        "VALUES ('오르베사렌트카', '1', '0', now())")) &&
           AdminSql(gDb, QStringLiteral("VACUUM ANALYZE"));
}

// A plain connection of the benchmark's own, outside the layer measured.
QSqlDatabase raw() {
    return QSqlDatabase::database(QStringLiteral("bench_raw"), false);
}

QVariant rawValue(const QString& sql, const QVariantList& params = {}) {
    QSqlQuery q(raw());
    q.prepare(sql);
    for (const QVariant& p : params)
        q.addBindValue(p);
    if (!q.exec())
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    return q.next() ? q.value(0) : QVariant();
}

int gFirstCar = 0;
int gFirstCustomer = 0;
int gRound = 0; // moves every new contract to a period and a car of its own

// The window's model for a new contract of a stored customer, its car free for three days of 2027
// onwards.
void newContract(OrderModel& m, OrderSaveVars& vars, const QString& state) {
    m.clear();
    m.setItems(K::status, {{QStringLiteral("예약접수"), 0},
                           {QStringLiteral("예약취소"), 1},
                           {QStringLiteral("출차중"), 2},
                           {QStringLiteral("반납처리"), 3},
                           {QStringLiteral("대여완료"), 4},
                           {QStringLiteral("대여취소"), 5}});
    m.choose(K::status, state.toInt());
    const int n = gRound++;
    const QDate start = QDate(2027, 1, 1).addDays((n / kCars) * 4);
    m.setText(K::rentType, QStringLiteral("0"));
    m.setText(K::startDate, start.toString(Qt::ISODate));
    m.setText(K::startHour, QStringLiteral("09"));
    m.setText(K::startMin, QStringLiteral("00"));
    m.setText(K::endDate, start.addDays(3).toString(Qt::ISODate));
    m.setText(K::endHour, QStringLiteral("09"));
    m.setText(K::endMin, QStringLiteral("00"));
    m.setTag(K::model, QString::number(gFirstCar + n % kCars));
    m.setText(K::model, QStringLiteral("아반떼"));
    m.setText(K::rent, QStringLiteral("150,000"));
    m.setText(K::renterName, QStringLiteral("김민준"));
    m.setTag(K::renterName, QString::number(gFirstCustomer + n % 20000));
    m.setText(K::renterMobile, QStringLiteral("010-1234-5678"));
    m.setText(K::renterRegNo, QString());
    vars = {};
    vars.pboolAdd = true;
}

void check(benchmark::State& state, OrderSaveEnd end) {
    if (end != OrderSaveEnd::Saved)
        state.SkipWithError("the save stopped");
}

void BM_SaveNewContract(benchmark::State& state) {
    OrderModel m;
    OrderSaveVars vars;
    for (auto _ : state) {
        state.PauseTiming();
        newContract(m, vars, QStringLiteral("0"));
        state.ResumeTiming();
        check(state, SaveOrder(m, vars));
    }
}
BENCHMARK(BM_SaveNewContract)->Unit(benchmark::kMillisecond);

// A stored reservation saved again with a changed remark, its version checked and locked.
void BM_SaveStoredContract(benchmark::State& state) {
    OrderModel m;
    OrderSaveVars vars;
    newContract(m, vars, QStringLiteral("0"));
    if (SaveOrder(m, vars) != OrderSaveEnd::Saved) {
        state.SkipWithError("the first save stopped");
        return;
    }
    const int key = m.tag(K::orderKey).toInt();
    vars.pboolAdd = false;
    vars.strOldStatus = QStringLiteral("0");
    vars.strOldSDt = m.text(K::startDate);
    vars.strOldEDt = m.text(K::endDate);
    vars.strOldCarNm = m.text(K::model);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        OpenDB();
        ReadRowVersion({"RentOrder", "OrderID", key}, &vars.guard.version);
        CloseDB();
        m.setText(K::remark, QStringLiteral("메모 %1").arg(++i));
        state.ResumeTiming();
        check(state, SaveOrder(m, vars));
    }
}
BENCHMARK(BM_SaveStoredContract)->Unit(benchmark::kMillisecond);

// A reservation dispatched with an odometer below the car's: asked, answered yes, the car's reading
// corrected with the contract.
void BM_SaveDispatchCorrectingTheCar(benchmark::State& state) {
    OrderModel m;
    OrderSaveVars vars;
    for (auto _ : state) {
        state.PauseTiming();
        newContract(m, vars, QStringLiteral("0"));
        if (SaveOrder(m, vars) != OrderSaveEnd::Saved) {
            state.SkipWithError("the reservation's save stopped");
            break;
        }
        const int carId = m.tag(K::model).toInt();
        rawValue(QStringLiteral("UPDATE Car SET Mile = 90000 WHERE CarID = ?"), {carId});
        vars.pboolAdd = false;
        vars.strOldStatus = QStringLiteral("0");
        vars.strOldSDt = m.text(K::startDate);
        vars.strOldEDt = m.text(K::endDate);
        vars.strOldCarNm = m.text(K::model);
        m.choose(K::status, 2);
        m.setText(K::startMile, QStringLiteral("85,000"));
        state.ResumeTiming();
        check(state, SaveOrder(m, vars));
        state.PauseTiming();
        if (rawValue(QStringLiteral("SELECT Mile FROM Car WHERE CarID = ?"), {carId}).toLongLong() != 85000)
            state.SkipWithError("the car's reading was not written");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveDispatchCorrectingTheCar)->Unit(benchmark::kMillisecond);

// For scale: a contract row of the same values inserted raw and committed on a kept connection.
void BM_RawInsert(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        const QDate start = QDate(2030, 1, 1).addDays(++n % 3000);
        rawValue(QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, "
                                "E_Min, CarID, CustCd, OrderNm, HTelNo, OrderMoney, SgCheck, RegDt) VALUES "
                                "(?, '0', ?, '09', '00', ?, '09', '00', ?, ?, '김민준', '010-1234-5678', 150000, "
                                "'0', now()) RETURNING OrderID"),
                 {QStringLiteral("R%1").arg(n), start.toString(Qt::ISODate), start.addDays(3).toString(Qt::ISODate),
                  gFirstCar + n % kCars, gFirstCustomer + n % 20000});
    }
}
BENCHMARK(BM_RawInsert)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QString envFile;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--env" && i + 1 < argc)
            envFile = QString::fromLocal8Bit(argv[++i]);
        else
            rest.push_back(argv[i]);
    }
    int restCount = int(rest.size());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(restCount, rest.data());
    if (!ReadBenchServer(envFile)) {
        std::fprintf(stderr, "usage: bench_ordersave --env FILE [benchmark options]  (see bench/README.md)\n");
        return 2;
    }
    QElapsedTimer made;
    made.start();
    if (!makeDb())
        return 1;
    std::fprintf(stderr, "generated 2,000 cars, 20,000 customers and 200,000 contracts in %.1f s\n",
                 made.elapsed() / 1000.0);
    gDBServer = gServer.host;
    gDBPort = gServer.port;
    gDBUser = gServer.user;
    gDBPass = gServer.password;
    gDBName = gDb;
    gAdminCd = 0;
    ConnectTo(QStringLiteral("bench_raw"), gDb);
    gFirstCar = rawValue(QStringLiteral("SELECT min(CarID) FROM Car")).toInt();
    gFirstCustomer = rawValue(QStringLiteral("SELECT min(CustCd) FROM Customer")).toInt();
    // Every question answered yes, every message passed by; no message leaves the program.
    SetMsgBoxHandler([](const MsgRequest& r) {
        return r.buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    });
    SetAutoSmsSender([](const AutoSms&) {});
    if (OpenDB()) {
        ReadSetupData();
        ReadSmsSetup();
        CloseDB();
    }
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QSqlDatabase::removeDatabase(QStringLiteral("bench_raw"));
    AdminSql(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(gDb));
    return 0;
}
