/*
 * Reads, inserts and updates one row of Car and stores the inspection rows that belong to it.
 * Reading, insert and update take their columns from CarColumns(), so that one list fixes both the
 * names and the order of the bound values. The two functions that store inspections open a
 * transaction first and share insertInspectionRows, returning before the commit when a step fails.
 * Queries without a recordset of their own leave their rows in the shared gRs, which is evaluated
 * before the next query.
 */
#include "fleet/vehicles/CarStore.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/stores/KeyedWrite.h"
#include "fleet/cars/CarFields.h"
#include "fleet/cars/CarListStore.h"
#include "fleet/cars/CarRentState.h"

namespace {

// The load query's names: codes of the user-editable lists, the model and its class, the dealer
// (a trading partner), the staff.
// %1 takes the record's columns, %2 the state of the car's latest contract.
const QString kCarSelect = QStringLiteral(
    "SELECT P.CarID, %1, %2 AS RentStatusNm, "
    "(SELECT B.BasicCd FROM BasicCode B JOIN CarCode C ON B.BasicCd = C.CarType "
    "WHERE C.CarSubID = P.CarSubID) AS CarMstCd, "
    "(SELECT B.Value1 FROM BasicCode B JOIN CarCode C ON B.BasicCd = C.CarType "
    "WHERE C.CarSubID = P.CarSubID) AS CarMstNm, "
    "(SELECT C.CarSubNm FROM CarCode C WHERE C.CarSubID = P.CarSubID) AS CarSubIDNm, "
    "(CASE WHEN P.InSuCorp IS NULL THEN '' ELSE (SELECT Value1 FROM BasicCode WHERE BasicCd = P.InSuCorp) "
    "END) "
    "AS InSuCorpNm, "
    "(CASE WHEN P.HarBuCorp IS NULL THEN '' ELSE (SELECT Value1 FROM BasicCode WHERE BasicCd = P.HarBuCorp) "
    "END) "
    "AS HarBuCorpNm, "
    "(CASE WHEN P.CarRegCd IS NULL THEN '' ELSE (SELECT Value1 FROM BasicCode WHERE BasicCd = P.CarRegCd) "
    "END) "
    "AS CarRegNm, "
    "(CASE WHEN P.CarLocation IS NULL THEN '' ELSE (SELECT Value1 FROM BasicCode WHERE BasicCd = "
    "P.CarLocation) "
    "END) AS CarLocationNm, "
    "(CASE WHEN P.CarBuyAgent IS NULL THEN '' ELSE (SELECT CorpNm FROM Company WHERE CorpCd = P.CarBuyAgent) "
    "END) AS CarBuyAgentNm, "
    "(SELECT AdminNm FROM Admin WHERE AdminCd = P.AdminCd) AS RegAdminNm, "
    "(SELECT AdminNm FROM Admin WHERE AdminCd = P.UpdateAdminCd) AS UpdateAdminNm, "
    "to_char(P.RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDt, to_char(P.EditDt, 'YYYY-MM-DD HH24:MI:SS') AS "
    "EditDt "
    "FROM Car AS P WHERE P.CarID = ?");

// The automatic inspections of a car, inside the caller's transaction: RpSeq 0, RpType 1 (정기검사),
// open, no result, no cost.
bool insertInspectionRows(int carId, const QList<InspectionPeriod>& inspections) {
    // The first row that fails ends the loop with false; rows already inserted are left to the
    // caller's transaction, so a caller must not commit after false. An empty list writes nothing,
    // skips the settling call and counts as success.
    for (const InspectionPeriod& p : inspections) {
        if (!ExecSQL(
                QStringLiteral(
                    "INSERT INTO CarRepair1 (CarID, RpStatus, RpSeq, RpType, RpCycle, RpSDt, RpEDt, "
                    "Remark, RpAmt, AdminCd, RegDt) VALUES (?, '0', 0, 1, ?, ?, ?, NULL, 0, ?, getdate())"),
                {carId, p.cycle, p.start.toString(Qt::ISODate), p.end.toString(Qt::ISODate), gAdminCd}))
            return false;
    }
    // A car's hand-entered 정기검사 supersedes the schedule rows before it.
    return inspections.isEmpty() ||
           ExecSQL(QStringLiteral("SELECT dbo.orv_settle_inspections(?, 1)"), {carId});
}

// One mark per bound value: 3 gives "?, ?, ?".
QString placeholders(int n) {
    return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", "));
}

} // namespace

// `row` is assigned only when the car was found; after Failed or Gone it still holds what the
// caller had in it.
WriteResult ReadCar(int carId, DbRecordset* row) {
    QStringList columns;
    for (const QString& c : CarColumns())
        columns << QStringLiteral("P.") + c;
    // Both markers are filled by one arg() call, so the text put in for %1 is not itself searched
    // for %2.
    if (!OpenRs(kCarSelect.arg(columns.join(QStringLiteral(", ")),
                               CarLatestRentStatusSql(QStringLiteral("P.CarID"))),
                {carId}))
        return WriteResult::Failed;
    if (gRs.recordCount() == 0)
        return WriteResult::Gone;
    *row = gRs;
    row->moveFirst();
    return WriteResult::Done;
}

// The return value says whether the query ran, the answer is in `taken`, which stays unset on
// false. The plate is trimmed before the comparison, the stored one is not.
bool PlateTaken(const QString& plate, int exceptCarId, bool* taken) {
    QString sql = QStringLiteral("SELECT CarNo FROM Car WHERE CarNo = ?");
    QVariantList params{plate.trimmed()};
    if (exceptCarId > 0) {
        sql += QStringLiteral(" AND CarID <> ?");
        params << exceptCarId;
    }
    if (!OpenRs(sql, params))
        return false;
    *taken = gRs.recordCount() > 0;
    return true;
}

// `values` needs exactly one entry per column of CarColumns(), since the marks are counted from
// the columns and not from the values.
WriteResult InsertCar(const QVariantList& values, const QList<InspectionPeriod>& inspections, int* carId) {
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    const QStringList columns = CarColumns();
    QVariantList params = values;
    // The user's code goes last because AdminCd follows the record's columns: n columns make n + 1
    // marks, and RegDt takes the server's time without a bound value.
    params << gAdminCd;
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("INSERT INTO Car (") + columns.join(QStringLiteral(", ")) +
                     QStringLiteral(", AdminCd, RegDt) VALUES (") + placeholders(int(columns.size()) + 1) +
                     QStringLiteral(", getdate()) RETURNING CarID"),
                 params, &back))
        return WriteResult::Failed;
    // The inspection rows carry the new key, so it is read from RETURNING before they can be
    // written.
    const int id = back.cell(0, 0).toInt();
    if (!insertInspectionRows(id, inspections))
        return WriteResult::Failed;
    if (!tx.commit())
        return WriteResult::Failed;
    // Handed out only after the commit, so the caller does not get the key of a car that was not
    // stored; a null pointer is accepted.
    if (carId)
        *carId = id;
    return WriteResult::Done;
}

// The bound values follow the marks in the text: the columns of SET, then the editing user, then
// the key of WHERE. RETURNING gives no row when no car has the key, which separates a vanished car
// from a stored edit.
WriteResult UpdateCar(int carId, const QVariantList& values) {
    QStringList sets;
    for (const QString& c : CarColumns())
        sets << c + QStringLiteral(" = ?");
    QVariantList params = values;
    params << gAdminCd << carId;
    return RunKeyedWrite(
        QStringLiteral("UPDATE Car SET ") + sets.join(QStringLiteral(", ")) +
            QStringLiteral(", UpdateAdminCd = ?, EditDt = getdate() WHERE CarID = ? RETURNING CarID"),
        params);
}

// The result of HoldCarRow is passed on as it is, so a missing car is reported before any insert
// is tried, even with an empty list.
WriteResult InsertInspectionSeries(int carId, const QList<InspectionPeriod>& inspections) {
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    // The car's row is held until the commit, as every writer of its inspections holds it, so that
    // a delete at another desk meanwhile leaves no rows without their car.
    if (const WriteResult held = HoldCarRow(carId); held != WriteResult::Done)
        return held;
    if (!insertInspectionRows(carId, inspections))
        return WriteResult::Failed;
    return tx.commit() ? WriteResult::Done : WriteResult::Failed;
}
