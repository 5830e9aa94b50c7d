/*
 * Builds the statements behind the vehicle list, its totals and the car picker, reads single cars
 * and groups of cars, and deletes a car that nothing refers to. The query builders only put text
 * and parameters together; the read functions run them through OpenRs, which leaves its rows in
 * the shared gRs. A result must therefore be taken out of gRs before the next query runs. Filter
 * values travel as bound parameters, while column names come from fixed text in the code.
 */
#include "fleet/cars/CarListStore.h"

#include "core/db/DBConnect.h"
#include "fleet/cars/CarRentState.h"

namespace {

// Usable only in a statement that gives CarCode the alias M. As a subquery it leaves the name Null
// for a model without a class, where a join would drop the row.
const QString kClassName =
    QStringLiteral("(SELECT B.Value1 FROM BasicCode AS B WHERE B.BasicCd = M.CarType) AS CarTypeNm");

// The state code of the car's latest contract, by the vehicle list's rule.
const QString kLatestOrder = CarLatestRentStatusCodeSql(QStringLiteral("P.CarID")) + QStringLiteral(" AS RentStatusNm");

// Year first and zero-padded, so comparing two such texts as strings also orders them by day.
QString dayText(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Hands over the rows before another query can replace gRs. On failure the caller's recordset
// keeps what it held.
bool readInto(const QString& sql, const QVariantList& params, DbRecordset* rows) {
    if (!OpenRs(sql, params))
        return false;
    *rows = gRs;
    return true;
}

} // namespace

// Gives one row of counts, over all cars or over one branch. The column aliases are the contract
// with CarTotalsFrom, which reads them by name.
SqlStatement CarTotalsStatement(int agentCd, const QDate& today) {
    // In SQL a sum over no rows is Null; coalesce turns it into 0, so a branch without cars shows
    // zeros for these counts.
    auto count = [](const QString& when, const QString& as) -> QString {
        return QStringLiteral("coalesce(sum(CASE WHEN ") + when +
               QStringLiteral(" THEN 1 ELSE 0 END), 0) AS ") + as;
    };
    QStringList cols{
        QStringLiteral("count(*) AS TotalCnt"),
        QStringLiteral("sum(CASE WHEN to_char(RegDt, 'YYYY-MM') = ? THEN 1 ELSE 0 END) AS MonthCnt"),
        QStringLiteral("sum(CASE WHEN AgentCd IS NULL THEN 1 ELSE 0 END) AS ACnt1"),
        QStringLiteral("sum(CASE WHEN AgentCd IS NOT NULL THEN 1 ELSE 0 END) AS ACnt2")};
    // The six codes match the positions of CarStatusEntries, and the loop in CarTotalsFrom reads
    // the same six aliases back.
    for (int s = 0; s < 6; ++s)
        cols << count(QStringLiteral("CarStatus = '%1'").arg(s), QStringLiteral("CarStatus%1").arg(s));
    // These groups need not add up to the total: a Null InuType5 satisfies neither test, and an
    // age of 24 falls into none of the three age counts.
    cols << count(QStringLiteral("InuType5 = '1'"), QStringLiteral("InuType51"))
         << count(QStringLiteral("InuType5 <> '1'"), QStringLiteral("InuType50"))
         << count(QStringLiteral("CarInuAge = 21"), QStringLiteral("CarInuAge21"))
         << count(QStringLiteral("CarInuAge BETWEEN 26 AND 98"), QStringLiteral("CarInuAge26"))
         << count(QStringLiteral("(CarInuAge IS NULL OR CarInuAge IN (0, 99))"),
                  QStringLiteral("CarInuAge0"));
    QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM Car");
    // Parameters are bound by position: the month's mark stands in the column list, ahead of the
    // branch's mark in the WHERE, so it has to come first.
    QVariantList params{today.toString(QStringLiteral("yyyy-MM"))};
    // Zero or less means all cars. With a branch given, the count of cars without one (ACnt1) is
    // 0, since AgentCd = ? does not match Null.
    if (agentCd > 0) {
        sql += QStringLiteral(" WHERE AgentCd = ?");
        params << agentCd;
    }
    return {sql, params};
}

// Without a row it returns false and leaves the output as it was. The totals statement has no
// GROUP BY and so yields one row even for an empty table.
bool CarTotalsFrom(DbRecordset rs, CarTotals* out) {
    rs.moveFirst();
    if (rs.atEnd())
        return false;
    auto t = [&rs](const char16_t* name) { return rs.text(QString::fromUtf16(name)).trimmed(); };
    out->total = t(u"TotalCnt");
    out->month = t(u"MonthCnt");
    out->headOffice = t(u"ACnt1");
    out->branch = t(u"ACnt2");
    for (int s = 0; s < 6; ++s)
        out->status[s] = rs.text(QStringLiteral("CarStatus%1").arg(s)).trimmed();
    out->ownDamage = t(u"InuType51");
    out->noOwnDamage = t(u"InuType50");
    out->age21 = t(u"CarInuAge21");
    out->age26 = t(u"CarInuAge26");
    out->allAges = t(u"CarInuAge0");
    return true;
}

bool ReadCarTotals(int agentCd, const QDate& today, CarTotals* out) {
    const SqlStatement st = CarTotalsStatement(agentCd, today);
    // The order of the two calls matters: after a failed OpenRs, gRs is not this statement's
    // result and must not be read as totals.
    return OpenRs(st.sql, st.params) && CarTotalsFrom(gRs, out);
}

// Each filter adds its condition only when it is set; at its neutral value it adds none. The inner
// join to CarCode means that a car whose model is not found there is not listed.
ListQuery CarListQuery(const CarListFilter& f) {
    const QStringList cols{
        QStringLiteral("P.CarID"),
        QStringLiteral("P.CarStatus"),
        QStringLiteral("dbo.func_GetSysCodeName('22', P.CarStatus) AS CarStatusNm"),
        QStringLiteral("P.CarNo"),
        CarListRentStatusSql(QStringLiteral("P.CarID"), QStringLiteral("P.CarStatus")) +
            QStringLiteral(" AS RentStatusNm"),
        QStringLiteral("CASE WHEN M.KorType = '0' THEN '국산' ELSE '수입' END AS KorTypeNm"),
        kClassName,
        QStringLiteral("M.CarSubNm"),
        QStringLiteral("CASE WHEN P.AgentCd IS NULL THEN '본사' ELSE (SELECT A.AgentNm FROM Agent AS A "
                       "WHERE A.AgentCd = P.AgentCd) END AS AgentNm"),
        QStringLiteral("P.LimitNo"),
        QStringLiteral("P.CarColor"),
        QStringLiteral("dbo.func_GetSysCodeName('11', P.ChangeType) AS ChangeTypeNm"),
        QStringLiteral("dbo.func_GetSysCodeName('12', P.FuelType) AS FuelTypeNm"),
        QStringLiteral("P.CarYear"),
        QStringLiteral("P.Mile"),
        QStringLiteral("P.RemainFuel"),
        QStringLiteral("P.CarLongNo"),
        QStringLiteral("P.CarEtc"),
        QStringLiteral("(SELECT D.AdminNm FROM Admin AS D WHERE D.AdminCd = P.CarAdmin) AS CarAdminNm"),
        QStringLiteral("CASE WHEN P.InSuCorp IS NULL THEN '' ELSE (SELECT B.Value1 FROM BasicCode AS B "
                       "WHERE B.BasicCd = P.InSuCorp) END AS InSuCorpNm"),
        QStringLiteral("P.InSuAmt"),
        QStringLiteral("P.InSuSDt"),
        QStringLiteral("P.InSuEDt"),
        QStringLiteral("P.InSuRemark"),
        QStringLiteral("P.BuyDt"),
        QStringLiteral("P.ReleaseDt"),
        QStringLiteral("P.CarRegDt"),
        QStringLiteral("CASE WHEN P.BuyType = '0' THEN '완납' ELSE '할부' END AS BuyTypeNm"),
        QStringLiteral("P.BuyAmt"),
        QStringLiteral("P.HarBuDeAmt"),
        QStringLiteral("P.BuyPayDay"),
        QStringLiteral("P.BuyPayAmt"),
        QStringLiteral("P.Remark"),
        QStringLiteral("(SELECT D.AdminNm FROM Admin AS D WHERE D.AdminCd = P.AdminCd) AS AdminNm"),
        QStringLiteral("to_char(P.RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDt"),
        QStringLiteral(
            "(SELECT D.AdminNm FROM Admin AS D WHERE D.AdminCd = P.UpdateAdminCd) AS UpdateAdminNm"),
        QStringLiteral("to_char(P.EditDt, 'YYYY-MM-DD HH24:MI:SS') AS EditDt"),
    };
    ListQuery q;
    q.select = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
               QStringLiteral(" FROM Car AS P JOIN CarCode AS M ON M.CarSubID = P.CarSubID");
    // Indexed by the filter's field number, so the order here must follow the search box. The
    // bounds test below uses the same count of six.
    static const char* const searchCols[] = {"P.CarNo",      "M.CarSubNm",  "P.CarEtc",
                                             "P.InSuRemark", "P.CarLongNo", "P.Remark"};
    if (!f.text.isEmpty() && f.field >= 0 && f.field < 6)
        q.addContains({QLatin1String(searchCols[f.field])}, f.text);
    // Both days must be valid, or no day condition is added at all. The range is half open: May
    // 2024 becomes >= '2024-05-01' and < '2024-06-01', so a text of the last day with a time
    // behind it is still included.
    if (f.days >= 1 && f.days <= 3 && f.from.isValid() && f.to.isValid()) {
        // The purchase, release and registration days are "YYYY-MM-DD" texts: compared in that form.
        static const char* const textDays[] = {"P.BuyDt", "P.ReleaseDt", "P.CarRegDt"};
        const QString c = QLatin1String(textDays[f.days - 1]);
        q.add(c + QStringLiteral(" >= ? AND ") + c + QStringLiteral(" < ?"),
              {dayText(f.from), dayText(f.to.addDays(1))});
    } else if ((f.days == 4 || f.days == 5) && f.from.isValid() && f.to.isValid()) {
        // These two columns are timestamps, not texts, so they take the query's own day range
        // instead of the text comparison.
        q.addDayRange(f.days == 4 ? QStringLiteral("P.RegDt") : QStringLiteral("P.EditDt"), f.from, f.to);
    }
    // Choice 1 is the stored '0' (domestic) and choice 2 is '1' (imported); other values leave the
    // origin open. The number is bound as text because KorType holds text.
    if (f.korType == 1 || f.korType == 2)
        q.add(QStringLiteral("M.KorType = ?"), {QString::number(f.korType - 1)});
    if (!f.tabCode.isEmpty())
        q.add(QStringLiteral("M.CarType = ?"), {f.tabCode.toInt()});
    // Validity is tested, not the value: an invalid item means that no branch was picked, while a
    // valid 0 still filters.
    if (f.agentItem.isValid())
        q.add(QStringLiteral("P.AgentCd = ?"), {f.agentItem.toInt()});
    if (f.agentCd != 0)
        q.add(QStringLiteral("P.AgentCd = ?"), {f.agentCd});
    // The choice is one ahead of the stored code because 0 stands for no filter: choice 2 looks
    // for '1', the normal status.
    if (f.status >= 1 && f.status <= 6)
        q.add(QStringLiteral("P.CarStatus = ?"), {QString::number(f.status - 1)});
    if (f.buyType.isValid())
        q.add(QStringLiteral("P.BuyType = ?"), {f.buyType.toString()});
    // PostgreSQL sorts Null last by default, so cars without a plate are put first explicitly.
    // CarID settles equal plates and keeps the order the same from one run to the next.
    q.order = QStringLiteral("P.CarNo NULLS FIRST, P.CarID");
    return q;
}

// The row lock lasts until the surrounding transaction ends, so call this inside one. Without it
// the lock is gone as soon as the statement finishes.
WriteResult HoldCarRow(int carId) {
    if (!OpenRs(QStringLiteral("SELECT CarID FROM Car WHERE CarID = ? FOR UPDATE"), {carId}))
        return WriteResult::Failed;
    return gRs.recordCount() == 0 ? WriteResult::Gone : WriteResult::Done;
}

// Takes the lock, then tests and deletes in one statement, then commits. InUse means that the car
// is still there because a contract, insurance or instalment row refers to it. Early failures
// return before *paid is set, so the caller should initialise it.
WriteResult DeleteCar(int carId, bool* paid) {
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    // The lock waits for a contract being written for the car (its key check holds the car), so
    // that the test below sees it; a contract begun later waits for this one and finds the car gone.
    if (const WriteResult held = HoldCarRow(carId); held != WriteResult::Done)
        return held;
    DbRecordset back;
    // The deletion and the outer SELECT work on the same snapshot, so Paid describes the rows as
    // they were when the statement began. A car with only a contract gives Deleted 0 and Paid
    // false; one with an instalment row gives Deleted 0 and Paid true.
    if (!ExecSQL(QStringLiteral("WITH gone AS (DELETE FROM Car AS C WHERE C.CarID = ? AND NOT EXISTS "
                                "(SELECT 1 FROM RentOrder AS R WHERE R.CarID = C.CarID) AND NOT EXISTS "
                                "(SELECT 1 FROM CarInSu AS I WHERE I.CarID = C.CarID) AND NOT EXISTS "
                                "(SELECT 1 FROM CarHarbu AS H WHERE H.CarID = C.CarID) RETURNING C.CarID) "
                                "SELECT count(*) AS Deleted, (EXISTS (SELECT 1 FROM CarInSu WHERE CarID = ?) OR "
                                "EXISTS (SELECT 1 FROM CarHarbu WHERE CarID = ?)) AS Paid FROM gone"),
                 {carId, carId, carId}, &back))
        return WriteResult::Failed;
    const bool deleted = back.recordCount() > 0 && back.cell(0, 0).toInt() > 0;
    if (paid)
        *paid = !deleted && back.recordCount() > 0 && back.cell(0, 1).toBool();
    // Committed even when nothing was deleted, which ends the transaction and releases the lock.
    // Done may be reported only after this has succeeded.
    if (!tx.commit())
        return WriteResult::Failed;
    return deleted ? WriteResult::Done : WriteResult::InUse;
}

// Lists either models or single cars. Both forms name their key PickKey, so the caller reads it
// the same way in either mode.
ListQuery CarPickQuery(const CarPickFilter& f) {
    ListQuery q;
    if (!f.carMode) {
        q.select = QStringLiteral("SELECT M.CarSubID AS PickKey, M.CarSubNm FROM CarCode AS M");
    } else {
        q.select = QStringLiteral("SELECT P.CarID AS PickKey, M.CarSubNm, P.CarNo FROM Car AS P "
                                  "JOIN CarCode AS M ON M.CarSubID = P.CarSubID");
        if (!f.everyCar) {
            QVariantList params;
            // BusyCarsSql fills params for the marks inside its own text, so they must be added
            // together with that text. The subquery must not return a Null CarID, because NOT IN
            // would then match no car.
            const QString busy = BusyCarsSql(BusyCarRule{f.period}, &params);
            q.add(QStringLiteral("P.CarID NOT IN (") + busy + QStringLiteral(")"), params);
        }
    }
    if (f.origin == 1 || f.origin == 2)
        q.add(QStringLiteral("M.KorType = ?"), {QString::number(f.origin - 1)});
    if (!f.tabCode.isEmpty())
        q.add(QStringLiteral("M.CarType = ?"), {f.tabCode.toInt()});
    // The branch belongs to the car: the model statement has no alias P, so this condition would
    // be an SQL error there.
    if (f.carMode && f.agentItem.isValid())
        q.add(QStringLiteral("P.AgentCd = ?"), {f.agentItem.toInt()});
    if (!f.text.isEmpty())
        q.addContains({QStringLiteral("M.CarSubNm")}, f.text);
    if (f.carMode) {
        if (f.agentCd != 0)
            q.add(QStringLiteral("P.AgentCd = ?"), {f.agentCd});
        // Applies even when everyCar is set: that flag drops only the test for busy cars, not the
        // one for normal status.
        q.add(QStringLiteral("P.CarStatus = '1'"));
        q.order = QStringLiteral("M.CarSubNm NULLS FIRST, P.CarID");
    } else {
        q.order = QStringLiteral("M.CarSubNm NULLS FIRST, M.CarSubID");
    }
    return q;
}

bool ReadCarPickList(const CarPickFilter& f, DbRecordset* rows) {
    const ListQuery q = CarPickQuery(f);
    return readInto(q.sql(), q.params, rows);
}

// True means that the query ran, not that a class was found: a model without one leaves both texts
// empty. On false they keep their old contents.
bool ReadModelClass(int carSubId, QString* classCd, QString* className) {
    if (!OpenRs(QStringLiteral("SELECT B.BasicCd, B.Value1 FROM CarCode AS M JOIN BasicCode AS B "
                               "ON B.BasicCd = M.CarType WHERE M.CarSubID = ?"),
                {carSubId}))
        return false;
    classCd->clear();
    className->clear();
    if (!gRs.atEnd()) {
        *classCd = gRs.text(u"BasicCd").trimmed();
        *className = gRs.text(u"Value1").trimmed();
    }
    return true;
}

// The left join still finds a car whose model is missing, unlike the vehicle list. Gone means that
// no such car exists and Failed that the query did not run; in both cases the output is untouched.
WriteResult ReadPickedCar(int carId, PickedCarRow* out) {
    if (!OpenRs(QStringLiteral("SELECT P.CarID, P.CarNo, P.CarSubID, P.Mile, P.InSuRemark, P.AgentCd, ") +
                    kClassName +
                    QStringLiteral(", M.CarSubNm AS CarSubIDNm, "
                                   "dbo.func_GetSysCodeName('11', P.ChangeType) AS ChangeTypeNm, "
                                   "dbo.func_GetSysCodeName('12', P.FuelType) AS FuelTypeNm "
                                   "FROM Car AS P LEFT JOIN CarCode AS M ON M.CarSubID = P.CarSubID "
                                   "WHERE P.CarID = ?"),
                {carId}))
        return WriteResult::Failed;
    if (gRs.atEnd())
        return WriteResult::Gone;
    // Reads straight from gRs, so no other query may run until the last field below has been
    // copied.
    auto t = [](const char16_t* name) { return gRs.text(QString::fromUtf16(name)).trimmed(); };
    out->carId = carId;
    out->carNo = t(u"CarNo");
    out->carSubId = t(u"CarSubID");
    out->mile = gRs.value(u"Mile").toLongLong();
    out->inSuRemark = t(u"InSuRemark");
    out->agentCd = t(u"AgentCd");
    out->carTypeNm = t(u"CarTypeNm");
    out->carSubNm = t(u"CarSubIDNm");
    out->changeTypeNm = t(u"ChangeTypeNm");
    out->fuelTypeNm = t(u"FuelTypeNm");
    return WriteResult::Done;
}

namespace {

// The cars with `key` in `keyColumn`, by plate: their latest contract, class, model,
// transmission, fuel, year and `more`.
bool readCarsOf(const char* keyColumn, int key, const char* more, DbRecordset* rows) {
    // kLatestOrder and kClassName refer to the aliases P and M, so the FROM clause has to keep
    // them. The arg call applies only to the last piece of text, the one with %1. The key is
    // bound, but keyColumn and more become part of the SQL and must stay fixed text.
    return readInto(
        QStringLiteral("SELECT P.CarNo, ") + kLatestOrder + QStringLiteral(", ") + kClassName +
            QStringLiteral(", M.CarSubNm, dbo.func_GetSysCodeName('11', P.ChangeType) AS ChangeTypeNm, "
                           "dbo.func_GetSysCodeName('12', P.FuelType) AS FuelTypeNm, P.CarYear") +
            QLatin1String(more) +
            QStringLiteral(" FROM Car AS P JOIN CarCode AS M ON M.CarSubID = P.CarSubID WHERE P.%1 = ? "
                           "ORDER BY P.CarNo NULLS FIRST, P.CarID")
                .arg(QLatin1String(keyColumn)),
        {key}, rows);
}

} // namespace

// The extra columns start with a comma because they are appended directly behind P.CarYear.
bool ReadModelCars(int carSubId, DbRecordset* rows) {
    return readCarsOf(
        "CarSubID", carSubId,
        ", P.CarColor, P.Mile, (SELECT D.AdminNm FROM Admin AS D WHERE D.AdminCd = P.CarAdmin) AS "
        "CarAdminNm",
        rows);
}

// Cars of the head office have a Null AgentCd, so no branch number passed here returns them.
bool ReadBranchCars(int agentCd, DbRecordset* rows) {
    return readCarsOf("AgentCd", agentCd, "", rows);
}
