// The garage contract of each car (the garage columns of table Car): the garage list's statement
// with its count and fee sum under the same conditions, and the one car read and written by the
// garage editor. The editor forms the seven columns as the vehicle record's garage tab does
// (fleet/cars/CarFields.h).
#pragma once

#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"
#include "core/db/SqlStatement.h"
#include "core/db/WriteResult.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// The list's grid columns, from 1.
enum GarageListCol {
    GarageColCarNo = 1,
    GarageColRentState = 2,
    GarageColModel = 6,
    GarageColAgentNm = 8,
    GarageColParkNm = 9,
    GarageColFee = 10,
    GarageColStart = 11,
    GarageColEnd = 12,
    GarageColDaysLeft = 13,
    GarageColLocation = 14,
    GarageColDriver = 15,
    GarageColRemark = 16,
    GarageColCarId = 17,
    GarageColCount = 17
};

struct GarageListFilter {
    QString text;
    int field = 0; // 0 car number, 1 model, 2 garage, 3 location remark
    int days = 0;  // 0 no period, 1 contract start, 2 contract end
    QDate from, to;
    // With the end period: also every contract ended on `today` or before.
    bool pastDue = false;
    QDate today;
    QVariant branch, location, driver; // the combos' choices; invalid for none
    int userAgentCd = 0;               // the user's branch, 0 head office
};
ListQuery GarageListQuery(const GarageListFilter& f);

// The cars and the fee total of the list's rows (fees that are no number count nothing).
struct GarageTotals {
    qint64 cars = 0;
    qint64 fees = 0;
};
SqlStatement GarageTotalsStatement(const ListQuery& q);
GarageTotals GarageTotalsOf(const DbRecordset& rs);

// The editor's car: its identity and its garage columns as stored (Null as empty).
struct GarageCar {
    int carId = 0;
    QString carNo, model, year, chassis, colour, branch; // branch empty for the head office
    QVariant parkNm, parkAmt, parkSDt, parkEDt, location, driver, remark;
    QString locationNm;
};
// On the open connection; Gone when no car has the key.
WriteResult ReadGarageCar(int carId, GarageCar* out);

// What a garage contract as typed breaks, for the garage editor and the vehicle record's garage tab
// alike: a fee that is no whole number from 0 to the amount boxes' bound (empty is none), then an
// end before the start (either date empty or no day: nothing to compare).
enum class GarageFault { None, Fee, EndBeforeStart };
GarageFault CheckGarageContract(const QString& fee, const QString& start, const QString& end);
// The message of a fault, and the caption of the box it names, its title.
QString GarageFaultText(GarageFault fault);
QString GarageFaultCaption(GarageFault fault);

// The seven columns the editor writes, in the update's order.
QStringList GarageColumns();
// One update of the seven values (as FormCarValue formed them), the editing user and the server's
// time; Gone when the car is no longer there.
WriteResult UpdateGarage(int carId, const QVariantList& values, int adminCd);
