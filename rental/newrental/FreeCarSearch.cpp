/*
 * Builds and runs the query for cars that are free over a period. ReadyAfterReturn() turns the
 * buffer choice into minutes, BusyCarsSql() uses them to find the occupied cars, and FreeCarSql()
 * excludes those and adds the chosen filters. The result is one row per car or one per model and
 * branch, and both shapes must fill the same sixteen columns in FreeCarCol order. Callers check
 * the period with SearchablePeriod() first.
 */
#include "rental/newrental/FreeCarSearch.h"

#include "core/db/DBConnect.h"
#include "core/lists/ListQuery.h"

namespace {

// Refers to alias M of the outer query, as the branch name below refers to P, so both work only
// inside a statement that uses those aliases.
const QString kClassName =
    QStringLiteral("(SELECT B.Value1 FROM BasicCode AS B WHERE B.BasicCd = M.CarType)");
// A car without a branch code belongs to the head office and shows '본사'.
const QString kBranchName = QStringLiteral("CASE WHEN P.AgentCd IS NULL THEN '본사' ELSE (SELECT A.AgentNm "
                                           "FROM Agent AS A WHERE A.AgentCd = P.AgentCd) END");

} // namespace

// A negative start opens the window earlier. Choice 2 turns a rental from 10:00 to 12:00 into
// 08:59 to 13:59; choice 3 reaches back 23 h 1 min and on 23 h 59 min.
ReadyOffsets ReadyAfterReturn(int choice) {
    switch (choice) {
    case 0:
        return {1, 0};
    case 1:
        return {-1, 60};
    case 2:
        return {-61, 119};
    case 3:
        return {-1381, 1439};
    default:
        return {};
    }
}

// The spare year at either end absorbs the buffer: 0002-01-01 00:00 less 1381 minutes is still in
// year 1.
bool SearchablePeriod(const RentPeriod& period) {
    // The widest buffer moves the window by less than a day either way.
    return period.kind == RentPeriod::Full && period.from.date().year() >= 2 &&
           period.to.date().year() <= 9998;
}

QString FreeCarSql(const FreeCarFilter& f, QVariantList* params) {
    ListQuery q;
    // The NULLs hold the places of per-car columns. Column 4 carries the group's highest car id
    // and column 9 its count, as FcOneCar and FcCount expect.
    if (f.byModel) {
        q.select =
            QStringLiteral("SELECT M.CarSubID, ") + kClassName +
            QStringLiteral(" AS CarTypeNm, M.CarSubNm AS CarSubIDNm, max(P.CarID) AS nCarID, NULL AS C5, "
                           "NULL AS C6, NULL AS C7, ") +
            kBranchName +
            QStringLiteral(" AS AgentNm, count(*) AS nCnt, NULL AS C10, NULL AS C11, NULL AS C12, "
                           "M.CarSubID AS CarSubID2, 0 AS SelPic, 0 AS SelFlag, P.AgentCd");
    } else {
        q.select = QStringLiteral("SELECT P.CarID, ") + kClassName +
                   QStringLiteral(" AS CarTypeNm, M.CarSubNm AS CarSubIDNm, P.CarNo, P.CarColor, "
                                  "dbo.func_GetSysCodeName('11', P.ChangeType) AS ChangeTypeNm, "
                                  "dbo.func_GetSysCodeName('12', P.FuelType) AS FuelTypeNm, ") +
                   kBranchName +
                   QStringLiteral(" AS AgentNm, P.CarEtc, P.InSuRemark, P.Mile, P.RemainFuel, P.CarSubID, "
                                  "0 AS SelPic, 0 AS SelFlag, P.AgentCd");
    }
    q.select += QStringLiteral(" FROM CarCode AS M JOIN Car AS P ON P.CarSubID = M.CarSubID");
    q.add(QStringLiteral("P.CarStatus = '1'"));
    const ReadyOffsets off = ReadyAfterReturn(f.readyChoice);
    BusyCarRule rule{f.period, off.start, off.end, true, f.excludeOrderId};
    QVariantList busyParams;
    const QString busy = BusyCarsSql(rule, &busyParams);
    // NOT IN matches no row once its list contains a NULL, so the busy query must yield none.
    q.add(QStringLiteral("P.CarID NOT IN (") + busy + QStringLiteral(")"), busyParams);
    // Positions are one above the stored code because 0 means no filter: origin 2 looks for '1',
    // gear 1 for 0.
    if (f.origin == 1 || f.origin == 2)
        q.add(QStringLiteral("M.KorType = ?"), {QString::number(f.origin - 1)});
    if (f.gear > 0)
        q.add(QStringLiteral("P.ChangeType = ?"), {f.gear - 1});
    if (f.fuel > 0)
        q.add(QStringLiteral("P.FuelType = ?"), {f.fuel - 1});
    if (!f.tabCode.isEmpty())
        q.add(QStringLiteral("M.CarType = ?"), {f.tabCode.toInt()});
    if (f.agentItem.isValid())
        q.add(QStringLiteral("P.AgentCd = ?"), {f.agentItem.toInt()});
    if (f.agentCd != 0)
        q.add(QStringLiteral("P.AgentCd = ?"), {f.agentCd});
    if (!f.plateText.isEmpty())
        q.addContains({QStringLiteral("P.CarNo")}, f.plateText);
    // All placeholders stand in the WHERE part, so q.params matches them in the order the
    // conditions were added.
    QString sql = q.select + q.whereText();
    if (f.byModel) {
        // Grouping by branch gives a model held at two branches two rows. The class and branch
        // subqueries depend on grouped columns, which lets them stand beside the aggregates.
        sql += QStringLiteral(" GROUP BY M.CarType, M.CarSubID, M.CarSubNm, P.AgentCd "
                              "ORDER BY M.CarType NULLS FIRST, M.CarSubID, P.AgentCd NULLS FIRST");
    } else {
        sql += QStringLiteral(
            " ORDER BY M.CarType NULLS FIRST, M.CarSubNm NULLS FIRST, P.CarNo NULLS FIRST, P.CarID");
    }
    *params << q.params;
    return sql;
}

bool OpenFreeCars(const FreeCarFilter& f) {
    QVariantList params;
    const QString sql = FreeCarSql(f, &params);
    return OpenRs(sql, params);
}
