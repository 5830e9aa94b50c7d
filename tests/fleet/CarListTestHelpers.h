// Shared set-up of the vehicle list, car picker and cars-tab tests: two classes, three models, two
// branches, and helpers that store cars and contracts.
#pragma once

#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"

class CarListTest : public DbTest {
protected:
    MessageCapture msgs;
    int mid = 0, suv = 0;            // classes of group "11"
    int sonata = 0, k5 = 0, bmw = 0; // models; bmw imported
    int gimpo = 0, jeju = 0;         // branches

    void SetUp() override {
        DbTest::SetUp();
        for (const char* t : {"RentOrder", "CarRepair1", "Car", "CarCode", "AdminView", "Agent"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicType = '11'"));
        mid = addClass(QStringLiteral("중형"));
        suv = addClass(QStringLiteral("SUV"));
        sonata = addModel(QStringLiteral("쏘나타"), mid, QStringLiteral("0"));
        k5 = addModel(QStringLiteral("K5"), mid, QStringLiteral("0"));
        bmw = addModel(QStringLiteral("BMW X3"), suv, QStringLiteral("1"));
        gimpo = addBranch(QStringLiteral("김포공항점"));
        jeju = addBranch(QStringLiteral("제주점"));
        gAdminCd = 0;
        gAdminNm = QStringLiteral("관리자");
        gApprove = QStringLiteral("0");
        gAgentCd = 0;
        gBusy = false;
    }
    void TearDown() override {
        gAgentCd = 0;
        gAdminCd = 0;
        DbTest::TearDown();
    }
    int addClass(const QString& name) {
        return shopScalar(QStringLiteral(
                              "INSERT INTO BasicCode (BasicType, Value1) VALUES ('11', ?) RETURNING BasicCd"),
                          {name})
            .toInt();
    }
    int addModel(const QString& name, int type, const QString& kor) {
        return shopScalar(
                   QStringLiteral("INSERT INTO CarCode (CarSubNm, CarType, KorType, CarAmtType, RegDt) "
                                  "VALUES (?, ?, ?, '0', now()) RETURNING CarSubID"),
                   {name, type, kor})
            .toInt();
    }
    int addBranch(const QString& name) {
        return shopScalar(
                   QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus, RegDt) VALUES (?, '0', now()) "
                                  "RETURNING AgentCd"),
                   {name})
            .toInt();
    }
    // A car in service at head office unless told otherwise.
    int addCar(const QString& no, int model, const QString& status = QStringLiteral("1"), int agent = 0) {
        return shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, CarStatus, AgentCd, Mile, RegDt) "
                                         "VALUES (?, ?, ?, ?, 12345, now()) RETURNING CarID"),
                          {no, model,
                           status.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(status),
                           agent ? QVariant(agent) : QVariant(QMetaType(QMetaType::Int))})
            .toInt();
    }
    // The car for another contract of `car` in `status`: `car` itself while nothing holds it, else a
    // car of its own with its plate, model and branch. A list fixture that puts many reservations
    // and rentals out on one plate so never holds one car twice.
    static int carFor(int car, const QString& status) {
        if (car == 0 || (status != u"0" && status != u"2") ||
            shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder WHERE CarID = ? AND OrderStatus IN ('0', '2')"),
                       {car})
                    .toInt() == 0)
            return car;
        return shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, CarStatus, AgentCd, Mile, RegDt) "
                                         "SELECT CarNo, CarSubID, CarStatus, AgentCd, Mile, RegDt FROM Car "
                                         "WHERE CarID = ? RETURNING CarID"),
                          {car})
            .toInt();
    }
    // For a fixture that stores many reservations and rentals out of one plate in one statement:
    // `n` cars in all with `car`'s plate, model and branch, and the head of that statement naming
    // them in the array `name`.ids (`car` the first; the head's "?" is `car`).
    static QString twinCars(int car, int n, const char* name) {
        shopSql(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, CarStatus, AgentCd, Mile, RegDt) "
                               "SELECT CarNo, CarSubID, CarStatus, AgentCd, Mile, RegDt FROM Car, "
                               "generate_series(2, ?) WHERE CarID = ?"),
                {n, car});
        return QStringLiteral("%1 AS (SELECT array_agg(T.CarID ORDER BY T.CarID) AS ids FROM Car AS T "
                              "JOIN Car AS C ON T.CarNo = C.CarNo AND T.CarID >= C.CarID WHERE C.CarID = ?)")
            .arg(QLatin1String(name));
    }
    // A contract from "YYYY-MM-DD HH:MM" to another (an empty end: no end date).
    int addOrder(int car, const QString& status, const QString& from, const QString& to,
                 const QString& sgCheck = QStringLiteral("0")) {
        auto part = [](const QString& t, int i) {
            if (t.isEmpty())
                return QVariant(QMetaType(QMetaType::QString));
            const QString d = t.left(10), h = t.mid(11, 2), m = t.mid(14, 2);
            return QVariant(i == 0 ? d : i == 1 ? h : m);
        };
        // A contract that the database's rules of one car would refuse beside those stored takes a
        // car of its own with the plate, model and branch of `car`.
        if (car != 0 &&
            shopScalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM RentOrder WHERE CarID = ? AND OrderStatus IN "
                                      "('0', '2') AND ((OrderStatus = '2' AND CAST(? AS text) = '2') OR CarHold && "
                                      "dbo.func_CarHold(?, ?, ?, ?, ?, ?, ?, ?)))"),
                       {car, status, status, sgCheck, part(from, 0), part(from, 1), part(from, 2), part(to, 0),
                        part(to, 1), part(to, 2)})
                .toBool())
            car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, CarStatus, AgentCd, Mile, RegDt) "
                                            "SELECT CarNo, CarSubID, CarStatus, AgentCd, Mile, RegDt FROM Car "
                                            "WHERE CarID = ? RETURNING CarID"),
                             {car})
                      .toInt();
        return shopScalar(
                   QStringLiteral("INSERT INTO RentOrder (OrderStatus, CarID, SgCheck, S_Dt, S_Time, S_Min, "
                                  "E_Dt, E_Time, E_Min, RegDt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, now()) "
                                  "RETURNING OrderID"),
                   {status, car, sgCheck, part(from, 0), part(from, 1), part(from, 2), part(to, 0),
                    part(to, 1), part(to, 2)})
            .toInt();
    }
    static void rights(int adminCd, const QString& flags) {
        gAdminCd = adminCd;
        if (!flags.isEmpty()) {
            shopSql(QStringLiteral("DELETE FROM AdminView WHERE AdminCd = ?"), {adminCd});
            QVariantList p{adminCd};
            for (QChar c : flags)
                p << QString(c);
            shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'B0002', ?, ?, ?, ?, ?, ?, ?)"), p);
        }
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
};
