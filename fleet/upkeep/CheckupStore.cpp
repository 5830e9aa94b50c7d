#include "fleet/upkeep/CheckupStore.h"

#include "core/db/DBConnect.h"
#include "core/text/RegNoPhone.h"
#include "fleet/upkeep/UpkeepSql.h"

#include <cmath>

namespace {

const char* const kFrom = "FROM CarRepair1 AS P INNER JOIN Car AS B ON (P.CarID = B.CarID)";

// The days from the server's today to the end of the validity window, as "N일"; empty for a due
// date that spells no day.
const char* const kRemainExpr =
    "coalesce(((dbo.orv_day(P.RpEDt) + interval '1 month')::date - getdate()::date)::text || '일', '')";

void addCommon(ListQuery* q, const QString& text, int field, int kind, const QVariant& branch, int userAgentCd) {
    AddUpkeepSearch(q, text, field, {QStringLiteral("B.CarNo"), QStringLiteral("P.Remark")});
    AddUpkeepBranches(q, QStringLiteral("B.AgentCd"), branch, userAgentCd);
    if (kind >= 0)
        q->add(QStringLiteral("P.RpType = ?"), {kind});
}

} // namespace

WriteResult ReadInspection(int carRpId, InspectionRow* out) {
    return ReadUpkeepRow(
        QStringLiteral("SELECT CarRpID, CarID, RpType, RpCycle, RpSDt, RpEDt, "
                       "RpAmt, Remark FROM CarRepair1 WHERE CarRpID = ?"),
        {carRpId}, out, [](InspectionRow& r) {
            r.carRpId = gRs.value(u"CarRpID").toInt();
            r.carId = gRs.value(u"CarID").toInt();
            r.kind = gRs.value(u"RpType").toInt();
            const QVariant cycle = gRs.value(u"RpCycle");
            r.cycle = cycle.isNull() ? -1 : cycle.toInt();
            r.startDt = gRs.text(u"RpSDt").trimmed();
            r.dueDt = gRs.text(u"RpEDt").trimmed();
            r.remark = gRs.text(u"Remark");
            r.amount = UpkeepNumberOf(gRs.value(u"RpAmt"));
        });
}

namespace {

QVariantList rowValues(const InspectionRow& r, int adminCd) {
    return {r.kind,
            r.kind,
            r.cycle,
            UpkeepText(r.startDt),
            UpkeepText(r.dueDt),
            UpkeepText(r.remark),
            UpkeepNumber(r.amount),
            adminCd};
}

} // namespace

QList<std::pair<QString, QVariantList>> InspectionAddStatements(const InspectionRow& r, int adminCd) {
    QVariantList insert{r.carId};
    insert << rowValues(r, adminCd);
    return {
        // The car's row first: a second desk saving the same car waits here, and its settling then
        // meets this desk's new row.
        {LockInspectionCarSql(), {r.carId}},
        {QStringLiteral(
             "INSERT INTO CarRepair1 (CarID, RpStatus, RpSeq, RpType, RpCycle, RpSDt, RpEDt, Remark, "
             "RpAmt, AdminCd, RegDt) VALUES (?, '0', ?, ?, ?, ?, ?, ?, ?, ?, getdate())"),
         insert},
        // The rows of its kind that it is newer than are superseded; it is itself when a newer one
        // of the kind is there already.
        {QStringLiteral("SELECT dbo.orv_settle_inspections(?, ?)"), {r.carId, r.kind}},
    };
}

QString LockInspectionCarSql() {
    return QStringLiteral("SELECT CarID FROM Car WHERE CarID = ? FOR UPDATE");
}

WriteResult SaveInspection(const InspectionRow& r, bool add, int adminCd) {
    if (add)
        return RunUpkeepInsert(InspectionAddStatements(r, adminCd));
    // Under the car's lock, which the editor took before the row's: the kind the row had and the
    // kind it has now are both settled again.
    QVariantList params = rowValues(r, adminCd);
    params << r.carRpId;
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("UPDATE CarRepair1 AS N SET RpSeq = ?, RpType = ?, RpCycle = ?, RpSDt = ?, RpEDt = ?, "
                                "Remark = ?, RpAmt = ?, UpdateAdminCd = ?, EditDt = getdate() "
                                "FROM (SELECT CarRpID, RpType FROM CarRepair1 WHERE CarRpID = ?) AS O "
                                "WHERE N.CarRpID = O.CarRpID RETURNING N.CarID, O.RpType AS OldType"),
                 params, &back))
        return WriteResult::Failed;
    if (back.recordCount() == 0)
        return WriteResult::Gone;
    const int car = back.cell(0, 0).toInt();
    const QVariant oldKind = back.cell(0, 1);
    if (!ExecSQL(QStringLiteral("SELECT dbo.orv_settle_inspections(?, ?)"), {car, r.kind}))
        return WriteResult::Failed;
    if (!oldKind.isNull() && oldKind.toInt() != r.kind &&
        !ExecSQL(QStringLiteral("SELECT dbo.orv_settle_inspections(?, ?)"), {car, oldKind.toInt()}))
        return WriteResult::Failed;
    return WriteResult::Done;
}

WriteResult DeleteInspection(int carRpId) {
    // The car's lock first, as every writer of its inspections takes it; then the rows of the kind
    // that the deleted one superseded are current again.
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    if (!OpenRs(QStringLiteral("SELECT C.CarID FROM Car AS C WHERE C.CarID = (SELECT CarID FROM CarRepair1 WHERE "
                               "CarRpID = ?) FOR UPDATE OF C"),
                {carRpId}))
        return WriteResult::Failed;
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("DELETE FROM CarRepair1 WHERE CarRpID = ? RETURNING CarID, RpType"), {carRpId},
                 &back))
        return WriteResult::Failed;
    if (back.recordCount() == 0)
        return WriteResult::Gone;
    if (!back.cell(0, 1).isNull() &&
        !ExecSQL(QStringLiteral("SELECT dbo.orv_settle_inspections(?, ?)"), {back.cell(0, 0), back.cell(0, 1)}))
        return WriteResult::Failed;
    return tx.commit() ? WriteResult::Done : WriteResult::Failed;
}

bool ReadInspectionCost(const QString& text, std::optional<qint64>* amount) {
    amount->reset();
    if (text.trimmed().isEmpty())
        return true;
    bool ok = false;
    const QString plain = FormatAmtStr(text.trimmed(), QString(), &ok);
    if (!ok || plain.isEmpty())
        return false;
    bool whole = false;
    const qint64 won = plain.toLongLong(&whole);
    if (whole) {
        *amount = won;
        return true;
    }
    // A cost with decimals is stored in whole won.
    const double d = plain.toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) > 9.0e15)
        return false;
    *amount = qint64(std::llround(d));
    return true;
}

ListQuery InspectionDueQuery(const InspectionDueFilter& f) {
    ListQuery q;
    q.select = QStringLiteral("SELECT P.CarRpID, P.CarID, B.CarNo, ") + UpkeepCarNames() +
               QStringLiteral(
                   "B.CarColor, B.CarYear, dbo.func_GetSysCodeName('14', P.RpType) AS RpTypeNm, "
                   "dbo.func_GetSysCodeName('15', P.RpCycle) AS RpCycleNm, "
                   "coalesce(to_char(dbo.orv_day(P.RpEDt) - interval '1 month', 'YYYY-MM-DD') || ' ~ ' || "
                   "to_char(dbo.orv_day(P.RpEDt) + interval '1 month', 'YYYY-MM-DD'), '') AS ValidTerm, ") +
               QString::fromUtf8(kRemainExpr) + QStringLiteral(" AS RemainDt, P.RpAmt, P.Remark, ") +
               UpkeepAudit() + QString::fromUtf8(kFrom);
    q.add(QStringLiteral("P.RpEDt IS NOT NULL"));
    // A row superseded by a newer inspection of its kind is due no more.
    q.add(QStringLiteral("P.RpStatus = '0'"));
    q.addTextDayRange(QStringLiteral("P.RpEDt"), f.from, f.to);
    addCommon(&q, f.text, f.field, f.kind, f.branch, f.userAgentCd);
    // Within one car the days-left text descending, as text ("9일" before "30일").
    q.order = QStringLiteral("B.CarNo, ") + QString::fromUtf8(kRemainExpr) + QStringLiteral(" DESC, P.CarRpID");
    return q;
}

ListQuery InspectionListQuery(const InspectionListFilter& f) {
    ListQuery q;
    q.select = QStringLiteral("SELECT P.CarRpID, P.CarID, B.CarNo, ") + UpkeepCarNames() +
               QStringLiteral("dbo.func_GetSysCodeName('14', P.RpType) AS RpTypeNm, "
                              "dbo.func_GetSysCodeName('15', P.RpCycle) AS RpCycleNm, P.RpSDt, P.RpEDt, "
                              "P.RpAmt, P.Remark, ") +
               UpkeepAudit() + QString::fromUtf8(kFrom);
    addCommon(&q, f.text, f.field, f.kind, f.branch, f.userAgentCd);
    q.addDayKind(f.days,
                 {{QStringLiteral("P.RpSDt"), true},
                  {QStringLiteral("P.RpEDt"), true},
                  {QStringLiteral("P.RegDt")},
                  {QStringLiteral("P.EditDt")}},
                 f.from, f.to);
    q.order = QStringLiteral("P.RpSDt DESC NULLS LAST, P.CarRpID DESC");
    return q;
}

InspectionSumStatement InspectionSumSql(const ListQuery& q) {
    const SqlStatement st = UpkeepCountSumSql(q, QStringLiteral("P.RpAmt"));
    return {st.sql, st.params};
}

InspectionTotals InspectionTotalsOf(const DbRecordset& rs) {
    const auto [count, amount] = UpkeepCountSumOf(rs);
    return {count, amount};
}
