// The fleet's lists: the vehicle list with its counts and its delete, the car picker's models and
// free cars, and the cars of a model and of a branch. The only place that speaks SQL for them.
#pragma once

#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"
#include "core/db/WriteResult.h"
#include "fleet/status/CarAvailability.h"

#include <QDate>
#include <QString>
#include <QVariant>

// The fifteen counts over every car (of the branch when agentCd > 0), as the panels show them:
// the total a count, the month, head-office and branch counts empty when there are no cars, the
// others 0. All ages are Null, 0 and 99, as every reader takes them.
struct CarTotals {
    QString total, month, headOffice, branch;
    QString status[6];
    QString ownDamage, noOwnDamage, age21, age26, allAges;
};
bool ReadCarTotals(int agentCd, const QDate& today, CarTotals* out);
// The same in two parts: the statement, and the totals from its answer (false without a row).
SqlStatement CarTotalsStatement(int agentCd, const QDate& today);
bool CarTotalsFrom(DbRecordset rs, CarTotals* out);

struct CarListFilter {
    QString text;       // trimmed search text, matched literally
    int field = 0;      // CbSerch: 0 plate, 1 model, 2 equipment, 3 special terms, 4 chassis, 5 remark
    int days = 0;       // CbDays: 0 none, 1 bought, 2 released, 3 registered, 4 entered, 5 edited
    QDate from, to;     // whole days
    int korType = 0;    // CbCarType: 0 all, 1 domestic, 2 imported
    QString tabCode;    // a vehicle class; empty for all
    QVariant agentItem; // the chosen branch; invalid for all
    int agentCd = 0;    // the session's branch; 0 head office
    int status = 0;     // CbStatus: 0 all, n the status n - 1
    QVariant buyType;   // "0" paid, "1" instalments; invalid for all
};
// The vehicle list's 37 columns, ordered by plate and key.
ListQuery CarListQuery(const CarListFilter& f);

// One statement after a lock on the car: deletes the car only while no contract and no premium or
// instalment payment names it. InUse when one does (`paid` tells whether payments do), Gone when
// the car is no longer there.
WriteResult DeleteCar(int carId, bool* paid = nullptr);
// Inside the caller's transaction: holds the car's row until the commit, as every writer that
// needs the car to stay holds it. Done when held, Gone when there is no such car.
WriteResult HoldCarRow(int carId);

// The car picker's list: models in model mode, in-service cars (free over the period unless
// `everyCar`) in car mode. Rows: the key, the model name and, for cars, the plate.
struct CarPickFilter {
    bool carMode = false;
    int origin = 0;     // 0 all, 1 domestic, 2 imported
    QString tabCode;    // a vehicle class; empty for all
    QVariant agentItem; // car mode: the chosen branch; invalid for all
    int agentCd = 0;    // car mode: the session's branch
    QString text;       // trimmed model-name search, matched literally
    bool everyCar = false;
    RentPeriod period; // car mode; must not be Invalid
};
ListQuery CarPickQuery(const CarPickFilter& f);
bool ReadCarPickList(const CarPickFilter& f, DbRecordset* rows);

// The model's class (BasicCode of its CarType); empty texts when the class has no row.
bool ReadModelClass(int carSubId, QString* classCd, QString* className);

// What the contract window shows of a picked car.
struct PickedCarRow {
    int carId = 0;
    QString carNo, carSubId, inSuRemark, agentCd;
    QString carTypeNm, carSubNm, changeTypeNm, fuelTypeNm;
    qint64 mile = 0;
};
// Gone when there is no such car.
WriteResult ReadPickedCar(int carId, PickedCarRow* out);

// The cars of a model and of a branch with the state code of each car's latest contract (the
// highest OrderID; empty without one) in the second column:
// model: plate, state, class, model, transmission, fuel, year, colour, mileage, staff in charge;
// branch: plate, state, class, model, transmission, fuel, year.
bool ReadModelCars(int carSubId, DbRecordset* rows);
bool ReadBranchCars(int agentCd, DbRecordset* rows);
