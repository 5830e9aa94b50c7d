// Shared set-up of the car-model tests: vehicle classes, a stored model with tariffs, the tariff
// schemes of the settings and a session with every right.
#pragma once

#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "fleet/models/TariffBands.h"

class CarCodeTest : public DbTest {
protected:
    MessageCapture msgs;
    int small = 0, mid = 0, suv = 0; // classes of group "11"
    int sm5 = 0;                     // a model with amounts in every family

    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM Car"));
        shopSql(QStringLiteral("DELETE FROM CarCode"));
        shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicType = '11'"));
        shopSql(QStringLiteral("DELETE FROM AdminView"));
        small = addClass(QStringLiteral("소형"));
        mid = addClass(QStringLiteral("중형"));
        suv = addClass(QStringLiteral("SUV"));
        sm5 = addModel(QStringLiteral("SM5"), mid, QStringLiteral("0"), QStringLiteral("0"));
        // Every cell 1000 x its place in the list, a few left Null; the rates 10 and 0.
        QStringList sets;
        const QStringList cells = TariffCellColumns();
        for (int i = 0; i < cells.size(); ++i)
            sets << cells[i] + (i % 7 == 3 ? QStringLiteral(" = NULL") : QStringLiteral(" = %1").arg((i + 1) * 1000));
        shopSql(QStringLiteral("UPDATE CarCode SET ") + sets.join(QStringLiteral(", ")) +
                    QStringLiteral(", WeekRate0 = 10, WeekRate1 = 0, RentAmtD8 = 777 WHERE CarSubID = ?"),
                {sm5});
        gAdminCd = 0;
        gAdminNm = QStringLiteral("홍길동");
        gApprove = QStringLiteral("0");
        gAgentCd = 0;
        gBusy = false;
        schemes(QStringLiteral("4"), QStringLiteral("4"));
    }
    int addClass(const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('11', ?) RETURNING BasicCd"),
                          {name})
            .toInt();
    }
    int addModel(const QString& name, int type, const QString& kor, const QString& amt) {
        return shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm, CarType, KorType, CarAmtType, RegDt) "
                                         "VALUES (?, ?, ?, ?, now()) RETURNING CarSubID"),
                          {name, type, kor, amt})
            .toInt();
    }
    int addCar(int carSubId, const QString& no) {
        return shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, CarStatus) VALUES (?, ?, '1') RETURNING CarID"),
                          {no, carSubId})
            .toInt();
    }
    // The two tariff schemes of the settings, read into the cache as at login.
    static void schemes(const QString& rent, const QString& insu) {
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType1, StpType6, RegDt) VALUES ('오르베사렌트카', ?, ?, now())"),
                {rent, insu});
        ReadSetupData();
    }
    // Every tariff column of a model as text ("" for Null), D8 included.
    QStringList stored(int carSubId) {
        QSqlQuery q = shopSql(QStringLiteral("SELECT ") + AllTariffColumns().join(QStringLiteral(", ")) +
                                  QStringLiteral(", WeekRate0, WeekRate1 FROM CarCode WHERE CarSubID = ?"),
                              {carSubId});
        QStringList out;
        if (q.next()) {
            for (int i = 0; i < AllTariffColumns().size() + 2; ++i)
                out << (q.value(i).isNull() ? QString() : q.value(i).toString());
        }
        return out;
    }
};
