// The contract save (`SaveOrder` over the model, no window) on a copy of the shared shop: a new
// reservation with its car, a stored contract saved again under its version check, and a dispatch
// whose odometer is below the car's (the question answered yes, the car's reading written with the
// contract). Beside each, the statements that save sent (recorded as they went out) sent again raw,
// one after another, on a kept connection. Target: each save within 1.5 times its statements raw
// plus 10 ms.
//   bench_ordersave --env FILE [benchmark options]
#include "BenchProgram.h"
#include "BenchServer.h"
#include "ShopGenerator.h"

#include "core/app/MsgBox.h"
#include "core/app/SmsHandOff.h"
#include "core/db/DBConnect.h"
#include "core/db/PgHandle.h"
#include "core/db/PgStatement.h"
#include "core/db/RowVersion.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/save/OrderSave.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <libpq-fe.h>

namespace {

using K = OrderKey;

QString gDb;
constexpr int kCars = 2000;


QString gMade;

// The saves write: they run on a copy of the shared shop, which stays as generated for the others.
bool makeDb() {
    const QString shop = BenchShop(BenchShopSize(), &gMade);
    gDb = QStringLiteral("orv_bench_save_%1").arg(QCoreApplication::applicationPid());
    if (shop.isEmpty() ||
        !AdminSql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(gDb, shop)))
        return false;
    DropAtEnd(gDb);
    return true;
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

int gFirstCustomer = 0;
QList<int> gFreeCars; // cars that no rental has out: a car out and overdue is busy for any period
int gRound = 0;       // moves every new contract to a period and a car of its own

// A statement as the save sent it.
struct Sent {
    QString sql;
    QVariantList params;
};

// One save with every statement it sends recorded.
OrderSaveEnd recordedSave(OrderModel& m, OrderSaveVars& vars, QList<Sent>* into) {
    into->clear();
    const StatementSeen before = SetStatementSeen([into](const QString& sql, const QVariantList& params) {
        *into << Sent{sql, params};
    });
    const OrderSaveEnd end = SaveOrder(m, vars);
    SetStatementSeen(before);
    return end;
}

// The recorded statements sent again, one after another, on the kept raw connection through libpq,
// each with its values in one round trip as the save sends it; each answer read whole.
void replay(const QList<Sent>& statements) {
    PGconn* conn = PgConnOf(raw());
    for (const Sent& st : statements) {
        const QByteArray sql = PositionalParams(st.sql).toUtf8();
        const PgParams values = PgParamsOf(conn, st.params);
        PGresult* r = st.params.isEmpty() ? PQexec(conn, sql.constData())
                                          : PQexecParams(conn, sql.constData(), values.count(), nullptr,
                                                         values.values.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(r);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            std::fprintf(stderr, "raw: %s\n", PQresultErrorMessage(r));
        for (int row = 0; row < PQntuples(r); ++row)
            benchmark::DoNotOptimize(PQgetvalue(r, row, 0));
        PQclear(r);
    }
}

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
    // After the shop's last bookings.
    const int cars = qMax(1, int(gFreeCars.size()));
    const QDate start = QDate(2028, 1, 1).addDays((n / cars) * 4);
    m.setText(K::rentType, QStringLiteral("0"));
    m.setText(K::startDate, start.toString(Qt::ISODate));
    m.setText(K::startHour, QStringLiteral("09"));
    m.setText(K::startMin, QStringLiteral("00"));
    m.setText(K::endDate, start.addDays(3).toString(Qt::ISODate));
    m.setText(K::endHour, QStringLiteral("09"));
    m.setText(K::endMin, QStringLiteral("00"));
    m.setTag(K::model, QString::number(gFreeCars.value(n % cars)));
    m.setText(K::model, QStringLiteral("아반떼"));
    m.setText(K::rent, QStringLiteral("150,000"));
    m.setText(K::renterName, QStringLiteral("김민준"));
    m.setTag(K::renterName, QString::number(gFirstCustomer + n % 20000));
    m.setText(K::renterMobile, QStringLiteral("010-1234-5678"));
    m.setText(K::renterRegNo, QString());
    vars = {};
    vars.pboolAdd = true;
}

QString gLastMessage; // the last box the save showed: why a stopped save stopped

// A stopped save ends the benchmark with the box that stopped it (the caller leaves its loop).
bool check(benchmark::State& state, OrderSaveEnd end) {
    if (end == OrderSaveEnd::Saved)
        return true;
    static std::string why;
    const QString text = QStringLiteral("the save stopped: ") + gLastMessage;
    why = text.toStdString();
    state.SkipWithError(why.c_str());
    return false;
}

QList<Sent> gNewSent, gStoredSent, gDispatchSent; // the last save of each kind, as sent

void BM_SaveNewContract(benchmark::State& state) {
    OrderModel m;
    OrderSaveVars vars;
    for (auto _ : state) {
        state.PauseTiming();
        newContract(m, vars, QStringLiteral("0"));
        state.ResumeTiming();
        if (!check(state, recordedSave(m, vars, &gNewSent)))
            break;
    }
}
BENCHMARK(BM_SaveNewContract)->Unit(benchmark::kMillisecond);

// The last new contract's statements raw, its row taken away before each turn so that its number
// and its car's period are free again.
void BM_SaveNewContractRaw(benchmark::State& state) {
    const int key = rawValue(QStringLiteral("SELECT max(OrderID) FROM RentOrder")).toInt();
    const QString orderNo =
        rawValue(QStringLiteral("SELECT OrderNo FROM RentOrder WHERE OrderID = ?"), {key}).toString();
    for (auto _ : state) {
        state.PauseTiming();
        rawValue(QStringLiteral("DELETE FROM RentOrder WHERE OrderNo = ? RETURNING OrderID"), {orderNo});
        state.ResumeTiming();
        replay(gNewSent);
    }
    state.counters["statements"] = double(gNewSent.size());
}
BENCHMARK(BM_SaveNewContractRaw)->Unit(benchmark::kMillisecond);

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
        if (!check(state, recordedSave(m, vars, &gStoredSent)))
            break;
    }
}
BENCHMARK(BM_SaveStoredContract)->Unit(benchmark::kMillisecond);

// The last stored contract's save raw: the same row written again with the same values.
void BM_SaveStoredContractRaw(benchmark::State& state) {
    for (auto _ : state)
        replay(gStoredSent);
    state.counters["statements"] = double(gStoredSent.size());
}
BENCHMARK(BM_SaveStoredContractRaw)->Unit(benchmark::kMillisecond);

// A reservation dispatched with an odometer below the car's: asked, answered yes, the car's reading
// corrected with the contract. A dispatch puts a car out once, so each reservation takes the next car
// that no rental has out, in years of its own after the other benchmarks' bookings.
void BM_SaveDispatchCorrectingTheCar(benchmark::State& state) {
    OrderModel m;
    OrderSaveVars vars;
    int car = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        newContract(m, vars, QStringLiteral("0"));
        car = rawValue(QStringLiteral("SELECT min(C.CarID) FROM Car C WHERE C.CarID > ? AND NOT EXISTS "
                                      "(SELECT 1 FROM RentOrder H WHERE H.CarID = C.CarID AND H.OrderStatus = '2')"),
                       {car})
                  .toInt();
        if (car == 0) {
            state.SkipWithError("no car is left that no rental has out");
            break;
        }
        const QDate start = QDate(2040, 1, 1).addDays(4 * round++);
        m.setTag(K::model, QString::number(car));
        m.setText(K::startDate, start.toString(Qt::ISODate));
        m.setText(K::endDate, start.addDays(3).toString(Qt::ISODate));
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
        if (!check(state, recordedSave(m, vars, &gDispatchSent)))
            break;
        state.PauseTiming();
        if (rawValue(QStringLiteral("SELECT Mile FROM Car WHERE CarID = ?"), {carId}).toLongLong() != 85000) {
            state.SkipWithError("the car's reading was not written");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveDispatchCorrectingTheCar)->Unit(benchmark::kMillisecond);

// The last dispatch's save raw (its first transaction, which met the question and ended, and the
// second): the same rows written again with the same values.
void BM_SaveDispatchCorrectingTheCarRaw(benchmark::State& state) {
    for (auto _ : state)
        replay(gDispatchSent);
    state.counters["statements"] = double(gDispatchSent.size());
}
BENCHMARK(BM_SaveDispatchCorrectingTheCarRaw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchProgram program;
    program.name = "bench_ordersave";
    program.widgets = true;
    program.seed = [] { return makeDb() ? gMade + QStringLiteral(", copied to ") + gDb : QString(); };
    program.sessionDb = [] { return gDb; };
    program.ready = [] {
        ConnectTo(QStringLiteral("bench_raw"), gDb);
        {
            QSqlQuery q(raw());
            q.exec(
                QStringLiteral("SELECT C.CarID FROM Car C WHERE NOT EXISTS (SELECT 1 FROM RentOrder H WHERE "
                               "H.CarID = C.CarID AND H.OrderStatus = '2') ORDER BY C.CarID LIMIT %1")
                    .arg(kCars));
            while (q.next())
                gFreeCars << q.value(0).toInt();
        }
        gFirstCustomer = rawValue(QStringLiteral("SELECT min(CustCd) FROM Customer")).toInt();
        // Every question answered yes, every message passed by; no message leaves the program.
        SetMsgBoxHandler([](const MsgRequest& r) {
            gLastMessage = r.text;
            return r.buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
        });
        SetAutoSmsSender([](const AutoSms&) {});
        if (OpenDB()) {
            ReadSetupData();
            ReadSmsSetup();
            CloseDB();
        }
    };
    program.finish = [] { QSqlDatabase::removeDatabase(QStringLiteral("bench_raw")); };
    return RunBenchProgram(argc, argv, program);
}
