/*
 * Builds the SQL for the field dispatches in CarRepair4 and hands it to the shared upkeep helpers,
 * which give back a WriteResult. A dispatch is read joined to its car, so the row carries the
 * car's header and the audit names, while a save writes the five dispatch columns along with the
 * admin and agent codes. The list is only described here as a ListQuery, not run.
 */
#include "fleet/upkeep/DispatchStore.h"

#include "core/db/DBConnect.h"
#include "fleet/upkeep/UpkeepSql.h"

#include <QRegularExpression>

bool IsMoveTimeText(const QString& text) {
    // The hour needs two digits: "09:05" passes, "9:05" and "24:00" do not.
    static const QRegularExpression time(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    const QString t = text.trimmed();
    return t.isEmpty() || time.match(t).hasMatch();
}

WriteResult ReadDispatch(int carRpId, DispatchRow* out) {
    return ReadUpkeepRow(
        QStringLiteral("SELECT A.CarRpID, %1A.MoveDt, A.MoveTime, A.MoveArea, A.Remark, %2"
                       "FROM CarRepair4 AS A INNER JOIN Car AS B ON (A.CarID = B.CarID) "
                       "LEFT JOIN CarCode AS C ON (B.CarSubID = C.CarSubID) WHERE A.CarRpID = ?")
            .arg(CarHeaderColumns(), UpkeepAuditColumns()),
        {carRpId}, out, [](DispatchRow& r) {
            r.carRpId = gRs.value(u"CarRpID").toInt();
            r.car = CarHeaderOfRow();
            r.carId = r.car.carId;
            r.moveDt = gRs.text(u"MoveDt").trimmed();
            r.moveTime = gRs.text(u"MoveTime").trimmed();
            r.moveArea = gRs.text(u"MoveArea").trimmed();
            r.remark = gRs.text(u"Remark").trimmed();
            static_cast<UpkeepAuditNames&>(r) = UpkeepAuditOfRow();
        });
}

WriteResult SaveCarRepair4(const DispatchRow& r, bool add, int adminCd, int agentCd) {
    // The order must match the column names split below, as names and values are paired by
    // position.
    const QVariantList values{r.carId, UpkeepText(r.moveDt), UpkeepText(r.moveTime), UpkeepText(r.moveArea),
                              UpkeepText(r.remark)};
    return SaveUpkeepRow(QStringLiteral("INSERT INTO CarRepair4"), QStringLiteral("UPDATE CarRepair4"),
                         QStringLiteral("CarID, MoveDt, MoveTime, MoveArea, Remark").split(QStringLiteral(", ")),
                         values, add, adminCd, agentCd, r.carRpId);
}

WriteResult DeleteDispatch(int carRpId) {
    return RunUpkeepRowWrite(QStringLiteral("DELETE FROM CarRepair4 WHERE CarRpID = ? RETURNING CarRpID"),
                             {carRpId});
}

ListQuery DispatchListQuery(const DispatchListFilter& f) {
    ListQuery q;
    // In SQL NULL || text is NULL, so without the coalesce a dispatch with a day but no time would
    // show neither.
    q.select = UpkeepListSelect(QStringLiteral("CarRepair4"),
                                QStringLiteral("coalesce(A.MoveDt, '') || ' ' || coalesce(A.MoveTime, '') AS MoveDtTm, "
                                               "A.MoveArea, A.Remark, "));
    AddUpkeepSearch(&q, f.text, f.field,
                    {QStringLiteral("B.CarNo"), QStringLiteral("A.MoveArea"), QStringLiteral("A.Remark")});
    AddUpkeepBranches(&q, QStringLiteral("A.AgentCd"), f.branch, f.userAgentCd);
    if (f.days == 1) {
        // MoveDt is text, so the bounds are ISO text too: an end of 2024-03-31 becomes <
        // '2024-04-01', which keeps the whole last day.
        q.add(QStringLiteral("A.MoveDt >= ? AND A.MoveDt < ?"),
              {f.from.toString(Qt::ISODate), f.to.addDays(1).toString(Qt::ISODate)});
    }
    // The empty first entry holds the place of kind 1, handled above, so that 2 and 3 still mean
    // RegDt and EditDt.
    q.addDayKind(f.days, {{}, {QStringLiteral("A.RegDt")}, {QStringLiteral("A.EditDt")}}, f.from, f.to);
    // The audit periods read their rows on the time indexes and sort them, as the list's index
    // would walk every later dispatch to find those entered in an old month.
    q.order = f.days >= 2
                  ? QStringLiteral("(A.MoveDt || '') DESC, A.MoveTime DESC NULLS LAST, A.CarRpID DESC")
                  : QStringLiteral("A.MoveDt DESC, A.MoveTime DESC NULLS LAST, A.CarRpID DESC");
    return q;
}
