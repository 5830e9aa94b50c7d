/*
 * Keeps the consumable exchanges of CarRepair2 and works out when the next one is due. A new row
 * goes in as a fixed series of statements that leaves it the current one (RpStatus '0') of its car
 * and consumable, while an edit is a single update. The text helpers turn what is typed in the
 * boxes into numbers and a proposed next reading. The two list queries are only built here; the
 * due list compares the highest stored due reading with the car's Mile and does not look at
 * RpStatus.
 */
#include "fleet/upkeep/ExchangeStore.h"

#include "core/db/DBConnect.h"
#include "core/text/RegNoPhone.h"
#include "fleet/upkeep/CheckupStore.h"
#include "fleet/upkeep/UpkeepSql.h"

#include <cmath>

namespace {

// One order serves both writes: the insert's columns after CarID and the SET list of the update.
// The last value lands in AdminCd on an insert and in UpdateAdminCd on an edit, so a column added
// here has to be added at the same place in both statements.
QVariantList rowValues(const ExchangeRow& r, int adminCd) {
    return {UpkeepText(r.date),         r.kind,
            UpkeepNumber(r.cycle),      UpkeepNumber(r.km),
            UpkeepNumber(r.next),       UpkeepNumber(r.amount),
            UpkeepText(r.remark),       adminCd};
}

} // namespace

WriteResult ReadExchange(int carRpId, ExchangeRow* out) {
    return ReadUpkeepRow(
        QStringLiteral("SELECT CarRpID, CarID, RpCycleDt, RpTypeCd, RpCycle, RpSCnt, RpECnt, RpAmt, Remark "
                       "FROM CarRepair2 WHERE CarRpID = ?"),
        {carRpId}, out, [](ExchangeRow& r) {
            r.carRpId = gRs.value(u"CarRpID").toInt();
            r.carId = gRs.value(u"CarID").toInt();
            r.date = gRs.text(u"RpCycleDt").trimmed();
            r.kind = gRs.value(u"RpTypeCd").toInt();
            r.cycle = UpkeepNumberOf(gRs.value(u"RpCycle"));
            r.km = UpkeepNumberOf(gRs.value(u"RpSCnt"));
            r.next = UpkeepNumberOf(gRs.value(u"RpECnt"));
            r.amount = UpkeepNumberOf(gRs.value(u"RpAmt"));
            r.remark = gRs.text(u"Remark").trimmed();
        });
}

// The superseding has to run before the insert: it marks every row of the car and consumable, and
// would mark the new row '1' as well if it came after.
QList<std::pair<QString, QVariantList>> ExchangeAddStatements(const ExchangeRow& r, int adminCd) {
    // CarID and the eight shared values fill the nine placeholders; RpStatus and RegDt are written
    // in the SQL itself.
    QVariantList insert{r.carId};
    insert << rowValues(r, adminCd);
    return {
        // The car's row first: a second desk saving the same car waits here, and its superseding
        // then meets this desk's new row.
        {QStringLiteral("SELECT CarID FROM Car WHERE CarID = ? FOR UPDATE"), {r.carId}},
        {QStringLiteral("UPDATE CarRepair2 SET RpStatus = '1' WHERE CarID = ? AND RpTypeCd = ?"),
         {r.carId, r.kind}},
        {QStringLiteral(
             "INSERT INTO CarRepair2 (CarID, RpStatus, RpCycleDt, RpTypeCd, RpCycle, RpSCnt, RpECnt, "
             "RpAmt, Remark, AdminCd, RegDt) VALUES (?, '0', ?, ?, ?, ?, ?, ?, ?, ?, getdate())"),
         insert},
    };
}

WriteResult SaveExchange(const ExchangeRow& r, bool add, int adminCd) {
    if (add)
        return RunUpkeepInsert(ExchangeAddStatements(r, adminCd));
    QVariantList params = rowValues(r, adminCd);
    // The key goes last because the WHERE follows the SET list.
    params << r.carRpId;
    return RunUpkeepRowWrite(
        QStringLiteral("UPDATE CarRepair2 SET RpCycleDt = ?, RpTypeCd = ?, RpCycle = ?, RpSCnt = ?, "
                       "RpECnt = ?, RpAmt = ?, Remark = ?, UpdateAdminCd = ?, EditDt = getdate() "
                       "WHERE CarRpID = ? RETURNING CarRpID"),
        params);
}

WriteResult DeleteExchange(int carRpId) {
    return RunUpkeepRowWrite(QStringLiteral("DELETE FROM CarRepair2 WHERE CarRpID = ? RETURNING CarRpID"),
                             {carRpId});
}

bool ReadExchangeNumber(const QString& text, std::optional<qint64>* value) {
    // The same reading as an inspection's cost: separators go, decimals round to whole numbers.
    return ReadInspectionCost(text, value);
}

QString NextExchangeText(const QString& cycle, const QString& km, const QString& current) {
    if (cycle.trimmed().isEmpty())
        return QString();
    // Without a km reading there is nothing to add to, so a next reading typed by hand stays.
    if (km.trimmed().isEmpty())
        return current;
    std::optional<qint64> c, k;
    // A reading can succeed and still hold no number; testing c and k too means both have a value
    // when they are added below.
    if (!ReadExchangeNumber(cycle, &c) || !ReadExchangeNumber(km, &k) || !c || !k)
        return current;
    // A cycle of "5,000" at "42,000" km gives 47000, shown with separators; a sum of 0 empties the
    // box instead of showing a zero.
    const qint64 next = *c + *k;
    return next == 0 ? QString() : FormatAmt(QString::number(next), QStringLiteral("1"));
}

QString CycleOfEntry(const QString& entryText) {
    // An entry shorter than 15 characters is taken whole, as right() then returns the full text.
    return entryText.right(15).trimmed();
}

ListQuery ExchangeListQuery(const ExchangeListFilter& f) {
    ListQuery q;
    q.select = QStringLiteral("SELECT P.CarRpID, P.CarID, B.CarNo, ") + UpkeepCarNames() +
               QStringLiteral("P.RpCycleDt, "
                              "(CASE WHEN P.RpTypeCd IS NULL THEN '' ELSE "
                              "(SELECT Value1 FROM BasicCode WHERE BasicCd = P.RpTypeCd) END) AS ReNm, "
                              "P.RpCycle, P.RpSCnt, P.RpECnt, P.RpAmt, P.Remark, ") +
               UpkeepAudit() +
               QStringLiteral("FROM CarRepair2 AS P INNER JOIN Car AS B ON (P.CarID = B.CarID)");
    AddUpkeepSearch(&q, f.text, f.field, {QStringLiteral("B.CarNo"), QStringLiteral("P.Remark")});
    q.addDayKind(
        f.days,
        {{QStringLiteral("P.RpCycleDt"), true}, {QStringLiteral("P.RegDt")}, {QStringLiteral("P.EditDt")}},
        f.from, f.to);
    // Only a negative kind means all; 0 would still filter.
    if (f.kind >= 0)
        q.add(QStringLiteral("P.RpTypeCd = ?"), {f.kind});
    // The branch is the car's present one, not one stored with the exchange.
    AddUpkeepBranches(&q, QStringLiteral("B.AgentCd"), f.branch, f.userAgentCd);
    // PostgreSQL puts NULL first in a descending sort, hence NULLS LAST; the key settles rows of
    // the same day.
    q.order = QStringLiteral("P.RpCycleDt DESC NULLS LAST, P.CarRpID DESC");
    return q;
}

QVariant ReadDueThreshold(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (t.isEmpty() || !ok || !std::isfinite(d))
        return QVariant(QMetaType(QMetaType::Double));
    return d;
}

ListQuery ExchangeDueQuery(const ExchangeDueFilter& f) {
    ListQuery q;
    // mid() on an empty list gives an empty list, so a one-kind search without a kind builds no
    // join instead of reading past the end.
    const QList<ExchangeKind> kinds = f.oneKind ? f.kinds.mid(0, 1) : f.kinds;
    // Per kind of the car: the highest due and exchange readings over the rows with a due reading,
    // the cycle and the date of the row with the highest due reading (ties: the newest row), and
    // the km left, read in one grouping of the car's rows.
    QString columns;
    QString pivot;
    QVariantList pivotParams;
    // A due reading of 47000 at a Mile of 46200 leaves 800, which a threshold of 1000 marks as
    // due; at 48000 it is -1000, and due as well.
    const QString remain = QStringLiteral("(coalesce(G.nRpECnt, 0) - coalesce(P.Mile, 0))");
    for (int k = 0; k < kinds.size(); ++k) {
        const QString n = QString::number(k);
        // G has one row per consumable, so each max() picks the value of the one row with this
        // code, the others giving NULL. The placeholders run code, threshold, code, the order in
        // which pivotParams is filled.
        pivot += QStringLiteral(", max(CASE WHEN G.RpTypeCd = ? AND ") + remain +
                 QStringLiteral(" <= CAST(? AS numeric) THEN '1' END) AS Due") + n +
                 QStringLiteral(", max(CASE WHEN G.RpTypeCd = ? THEN ") + remain +
                 QStringLiteral(" END) AS Over") + n;
        pivotParams << kinds[k].code << f.threshold << kinds[k].code;
        if (f.oneKind) {
            // The condition on R leaves G a single row here, so these max() calls only carry its
            // values through the grouping.
            pivot += QStringLiteral(", max(G.nRpCycle) AS Cycle0, max(G.nRpCycleDt) AS CycleDt0, "
                                    "max(G.nRpSCnt) AS SCnt0, max(G.nRpECnt) AS ECnt0");
            // These seven columns take places 8 to 14 of the grid, as DueOneMark to DueOneRemain
            // expect.
            columns +=
                QStringLiteral(", V.Due0, NULL::text AS KindNm, NULLIF(V.Cycle0, 0) AS Cycle0, V.CycleDt0, "
                               "V.SCnt0, V.ECnt0, V.Over0");
        } else {
            // Two columns per consumable follow the seven fixed ones: kind k has its mark at 8 +
            // 2k and its remaining km right after, so the second kind sits at 10 and 11.
            columns += QStringLiteral(", V.Due") + n + QStringLiteral(", V.Over") + n;
        }
    }
    q.select = QStringLiteral("SELECT P.CarID, P.CarID AS CarKey, P.CarNo, B.CarSubNm, "
                              "(CASE WHEN P.AgentCd IS NULL THEN '본사' ELSE "
                              "(SELECT AgentNm FROM Agent WHERE AgentCd = P.AgentCd) END) AS AgentNm, "
                              "P.CarColor, P.CarYear") +
               columns +
               QStringLiteral(" FROM Car AS P INNER JOIN CarCode AS B ON (P.CarSubID = B.CarSubID)");
    if (!kinds.isEmpty()) {
        QString kindCondition;
        QVariantList kindParams;
        if (f.oneKind) {
            kindCondition = QStringLiteral(" AND R.RpTypeCd = ?");
            kindParams << kinds[0].code;
        }
        // LATERAL lets the subquery use P.CarID and P.Mile, and LEFT keeps cars without exchanges,
        // with empty cells. If rows 12 and 15 both have the due reading 47000, the cycle and date
        // come from row 15.
        q.select +=
            QStringLiteral(" LEFT JOIN LATERAL (SELECT G.CarID") + pivot +
            QStringLiteral(
                " FROM (SELECT R.CarID, R.RpTypeCd, "
                "max(R.RpECnt) FILTER (WHERE R.RpECnt <> 0) AS nRpECnt, "
                "max(R.RpSCnt) FILTER (WHERE R.RpECnt <> 0) AS nRpSCnt, "
                "(array_agg(R.RpCycle ORDER BY R.RpECnt DESC NULLS LAST, R.CarRpID DESC))[1] AS nRpCycle, "
                "(array_agg(R.RpCycleDt ORDER BY R.RpECnt DESC NULLS LAST, R.CarRpID DESC))[1] AS nRpCycleDt "
                "FROM CarRepair2 AS R WHERE R.CarID = P.CarID") +
            kindCondition +
            QStringLiteral(
                " GROUP BY R.CarID, R.RpTypeCd HAVING count(*) FILTER (WHERE R.RpECnt <> 0) > 0) AS G "
                "GROUP BY G.CarID) AS V ON (V.CarID = P.CarID)");
        // Parameters bind by position: the pivot stands before the kind condition in the join, and
        // the join before the WHERE conditions added below.
        q.params << pivotParams << kindParams;
    }
    // A car with another status, or with none, stays out however far past its due reading it is.
    q.add(QStringLiteral("P.CarStatus IN ('1', '2', '3')"));
    AddUpkeepBranches(&q, QStringLiteral("P.AgentCd"), f.branch, f.userAgentCd);
    AddUpkeepSearch(&q, f.text, 0, {QStringLiteral("P.CarNo")});
    q.order = QStringLiteral("P.CarNo, P.CarID");
    return q;
}
