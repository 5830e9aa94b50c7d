#include "fleet/upkeep/CheckupStore.h"

#include "core/DBConnect.h"
#include "core/RegNoPhone.h"
#include "core/TypedNull.h"
#include "fleet/upkeep/UpkeepSql.h"

#include <cmath>

namespace {

QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? NullText() : QVariant(t);
}

QVariant amountOrNull(const std::optional<qint64>& amount) {
    return amount ? QVariant(*amount) : QVariant(QMetaType(QMetaType::LongLong));
}

const char* const kFrom = "FROM CarRepair1 AS P INNER JOIN Car AS B ON (P.CarID = B.CarID)";

// The days from the server's today to the end of the validity window, as "N일"; empty for a due
// date that spells no day.
const char* const kRemainExpr =
    "coalesce(((dbo.orv_day(P.RpEDt) + interval '1 month')::date - getdate()::date)::text || '일', '')";

void addCommon(ListQuery* q, const QString& text, int field, int kind, const QVariant& branch, int userAgentCd,
               bool userFirst) {
    auto user = [&] {
        if (userAgentCd != 0)
            q->add(QStringLiteral("B.AgentCd = ?"), {userAgentCd});
    };
    if (userFirst)
        user();
    const QString t = text.trimmed();
    if (!t.isEmpty())
        q->addContains({field == 1 ? QStringLiteral("P.Remark") : QStringLiteral("B.CarNo")}, t);
    if (branch.isValid() && !branch.isNull())
        q->add(QStringLiteral("B.AgentCd = ?"), {branch.toInt()});
    if (kind >= 0)
        q->add(QStringLiteral("P.RpType = ?"), {kind});
    if (!userFirst)
        user();
}

} // namespace

WriteResult ReadInspection(int carRpId, InspectionRow* out) {
    if (!OpenRs(QStringLiteral("SELECT CarRpID, CarID, RpType, RpCycle, RpSDt, RpEDt, RpAmt, Remark "
                               "FROM CarRepair1 WHERE CarRpID = ?"),
                {carRpId}))
        return WriteResult::Failed;
    if (gRs.atEnd())
        return WriteResult::Gone;
    InspectionRow r;
    r.carRpId = gRs.value(u"CarRpID").toInt();
    r.carId = gRs.value(u"CarID").toInt();
    r.kind = gRs.value(u"RpType").toInt();
    const QVariant cycle = gRs.value(u"RpCycle");
    r.cycle = cycle.isNull() ? -1 : cycle.toInt();
    r.startDt = gRs.text(u"RpSDt").trimmed();
    r.dueDt = gRs.text(u"RpEDt").trimmed();
    r.remark = gRs.text(u"Remark");
    const QVariant amount = gRs.value(u"RpAmt");
    if (!amount.isNull())
        r.amount = amount.toLongLong();
    *out = r;
    return WriteResult::Done;
}

namespace {

QVariantList rowValues(const InspectionRow& r, int adminCd) {
    return {r.kind, r.kind, r.cycle, textOrNull(r.startDt), textOrNull(r.dueDt), textOrNull(r.remark),
            amountOrNull(r.amount), adminCd};
}

} // namespace

QList<std::pair<QString, QVariantList>> InspectionAddStatements(const InspectionRow& r, int adminCd) {
    QVariantList insert{r.carId};
    insert << rowValues(r, adminCd);
    return {
        // The car's row first: a second desk saving the same car waits here, and its superseding
        // then meets this desk's new row.
        {QStringLiteral("SELECT CarID FROM Car WHERE CarID = ? FOR UPDATE"), {r.carId}},
        {QStringLiteral("UPDATE CarRepair1 SET RpStatus = '1' WHERE CarID = ? AND RpSeq = ?"), {r.carId, r.kind}},
        {QStringLiteral("INSERT INTO CarRepair1 (CarID, RpStatus, RpSeq, RpType, RpCycle, RpSDt, RpEDt, Remark, "
                        "RpAmt, AdminCd, RegDt) VALUES (?, '0', ?, ?, ?, ?, ?, ?, ?, ?, getdate())"),
         insert},
    };
}

WriteResult SaveInspection(const InspectionRow& r, bool add, int adminCd) {
    if (add)
        return RunUpkeepInsert(InspectionAddStatements(r, adminCd));
    QVariantList params = rowValues(r, adminCd);
    params << r.carRpId;
    return RunUpkeepRowWrite(QStringLiteral("UPDATE CarRepair1 SET RpSeq = ?, RpType = ?, RpCycle = ?, RpSDt = ?, "
                                            "RpEDt = ?, Remark = ?, RpAmt = ?, UpdateAdminCd = ?, EditDt = getdate() "
                                            "WHERE CarRpID = ? RETURNING CarRpID"),
                             params);
}

WriteResult DeleteInspection(int carRpId) {
    return RunUpkeepRowWrite(QStringLiteral("DELETE FROM CarRepair1 WHERE CarRpID = ? RETURNING CarRpID"), {carRpId});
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
    q.addTextDayRange(QStringLiteral("P.RpEDt"), f.from, f.to);
    addCommon(&q, f.text, f.field, f.kind, f.branch, f.userAgentCd, true);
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
    addCommon(&q, f.text, f.field, f.kind, f.branch, f.userAgentCd, false);
    switch (f.days) {
    case 1:
        q.addTextDayRange(QStringLiteral("P.RpSDt"), f.from, f.to);
        break;
    case 2:
        q.addTextDayRange(QStringLiteral("P.RpEDt"), f.from, f.to);
        break;
    case 3:
        q.addDayRange(QStringLiteral("P.RegDt"), f.from, f.to);
        break;
    case 4:
        q.addDayRange(QStringLiteral("P.EditDt"), f.from, f.to);
        break;
    default:
        break;
    }
    q.order = QStringLiteral("P.RpSDt DESC NULLS LAST, P.CarRpID DESC");
    return q;
}

InspectionSumStatement InspectionSumSql(const ListQuery& q) {
    return {QStringLiteral("SELECT count(*) AS Cnt, coalesce(sum(P.RpAmt), 0) AS SumAmt ") + q.fromPart() +
                q.whereText(),
            q.params};
}

InspectionTotals InspectionTotalsOf(const DbRecordset& rs) {
    if (rs.recordCount() == 0)
        return {};
    return {rs.cell(0, 0).toLongLong(), rs.cell(0, 1).toLongLong()};
}
