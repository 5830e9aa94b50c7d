#include "fleet/upkeep/RepairStore.h"

#include "core/db/DBConnect.h"
#include "core/text/Decimal.h"
#include "fleet/upkeep/CheckupStore.h"
#include "fleet/upkeep/UpkeepSql.h"

qint64 RepairAmountOf(const QString& text) {
    std::optional<qint64> amount;
    return ReadRepairAmount(text, &amount) && amount ? *amount : 0;
}

QString RepairTotalText(qint64 sum) {
    return sum == 0 ? QString() : GroupThousands(sum);
}

bool ReadRepairAmount(const QString& text, std::optional<qint64>* amount) {
    // The inspection cost's reading: separators go, decimals round to whole won.
    if (!ReadInspectionCost(text, amount))
        return false;
    // Fifteen digits at most, so that no sum of the list leaves bigint.
    if (*amount && (**amount > 999999999999999LL || **amount < -999999999999999LL)) {
        amount->reset();
        return false;
    }
    return true;
}

bool IsTelNoText(const QString& text) {
    for (const QChar c : text) {
        if (!c.isDigit() && c != u'-' && c != u'(' && c != u')' && c != u' ')
            return false;
        if (c.isDigit() && c.unicode() > 0x7f)
            return false;
    }
    return true;
}

WriteResult ReadRepair(int carRpId, RepairRow* out) {
    const WriteResult read = OpenUpkeepRow(
            QStringLiteral(
                "SELECT A.CarRpID, %1"
                "A.RpType, A.RpSDt, A.RpEDt, A.RpCurKm, A.CorpCd, "
                "(SELECT CorpNm FROM Company WHERE CorpCd = A.CorpCd) AS CorpNm, A.CorpTelNo, A.RpRemark, "
                "A.RpAmt1, A.RpAmt2, A.RpVat, A.TotalRpAmt, A.Remark, A.CustCd, "
                "(SELECT CustNm FROM Customer WHERE CustCd = A.CustCd) AS CustNm, A.CustAmt1, A.CustAmt2, "
                "A.TotalCustAmt, %2"
                "FROM CarRepair3 AS A INNER JOIN Car AS B ON (A.CarID = B.CarID) "
                "LEFT JOIN CarCode AS C ON (B.CarSubID = C.CarSubID) WHERE A.CarRpID = ?")
                .arg(CarHeaderColumns(), UpkeepAuditColumns()),
            {carRpId});
    if (read != WriteResult::Done)
        return read;
    RepairRow r;
    r.carRpId = gRs.value(u"CarRpID").toInt();
    r.car = CarHeaderOfRow();
    r.carId = r.car.carId;
    r.kind = gRs.text(u"RpType").trimmed();
    r.startDt = gRs.text(u"RpSDt").trimmed();
    r.endDt = gRs.text(u"RpEDt").trimmed();
    r.km = UpkeepNumberOf(gRs.value(u"RpCurKm"));
    r.corpCd = gRs.value(u"CorpCd").toInt();
    r.corpNm = gRs.text(u"CorpNm").trimmed();
    r.corpTelNo = gRs.text(u"CorpTelNo").trimmed();
    r.rpRemark = gRs.text(u"RpRemark").trimmed();
    r.amt1 = UpkeepNumberOf(gRs.value(u"RpAmt1"));
    r.amt2 = UpkeepNumberOf(gRs.value(u"RpAmt2"));
    r.vat = UpkeepNumberOf(gRs.value(u"RpVat"));
    r.totalRp = UpkeepNumberOf(gRs.value(u"TotalRpAmt"));
    r.remark = gRs.text(u"Remark").trimmed();
    r.custCd = gRs.value(u"CustCd").toInt();
    r.custNm = gRs.text(u"CustNm").trimmed();
    r.custAmt1 = UpkeepNumberOf(gRs.value(u"CustAmt1"));
    r.custAmt2 = UpkeepNumberOf(gRs.value(u"CustAmt2"));
    r.totalCust = UpkeepNumberOf(gRs.value(u"TotalCustAmt"));
    static_cast<UpkeepAuditNames&>(r) = UpkeepAuditOfRow();
    *out = r;
    return WriteResult::Done;
}

WriteResult SaveRepair3(const RepairRow& r, bool add, int adminCd, int agentCd) {
    // The seventeen columns from CarID to RpCurKm, as the editor shows them.
    QVariantList values{r.carId,
                        r.kind,
                        UpkeepText(r.startDt),
                        UpkeepText(r.endDt),
                        UpkeepCode(r.corpCd),
                        UpkeepText(r.corpTelNo),
                        UpkeepText(r.rpRemark),
                        UpkeepNumber(r.amt1),
                        UpkeepNumber(r.amt2),
                        UpkeepNumber(r.vat),
                        UpkeepNumber(r.totalRp),
                        UpkeepText(r.remark),
                        UpkeepCode(r.custCd),
                        UpkeepNumber(r.custAmt1),
                        UpkeepNumber(r.custAmt2),
                        UpkeepNumber(r.totalCust),
                        UpkeepNumber(r.km)};
    if (add) {
        // Only for a car that is still there.
        values << UpkeepCode(agentCd) << adminCd << r.carId;
        return RunUpkeepRowWrite(
            QStringLiteral(
                "INSERT INTO CarRepair3 (CarID, RpType, RpSDt, RpEDt, CorpCd, CorpTelNo, RpRemark, RpAmt1, "
                "RpAmt2, RpVat, TotalRpAmt, Remark, CustCd, CustAmt1, CustAmt2, TotalCustAmt, RpCurKm, "
                "AgentCd, AdminCd, RegDt) "
                "SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate() "
                "FROM Car WHERE CarID = ? RETURNING CarRpID"),
            values);
    }
    values << adminCd << r.carRpId;
    return RunUpkeepRowWrite(
        QStringLiteral("UPDATE CarRepair3 SET CarID = ?, RpType = ?, RpSDt = ?, RpEDt = ?, CorpCd = ?, "
                       "CorpTelNo = ?, RpRemark = ?, RpAmt1 = ?, RpAmt2 = ?, RpVat = ?, TotalRpAmt = ?, "
                       "Remark = ?, CustCd = ?, CustAmt1 = ?, CustAmt2 = ?, TotalCustAmt = ?, RpCurKm = ?, "
                       "UpdateAdminCd = ?, EditDt = getdate() WHERE CarRpID = ? RETURNING CarRpID"),
        values);
}

WriteResult DeleteRepair(int carRpId) {
    return RunUpkeepRowWrite(QStringLiteral("DELETE FROM CarRepair3 WHERE CarRpID = ? RETURNING CarRpID"),
                             {carRpId});
}

ListQuery RepairListQuery(const RepairListFilter& f) {
    ListQuery q;
    q.select =
        QStringLiteral("SELECT A.CarRpID, A.CarID, B.CarNo, ") + UpkeepCarColumns() +
        QStringLiteral("dbo.func_GetSysCodeName('23', A.RpType) AS RpTypeNm, "
                       "coalesce(A.RpSDt, '') || ' ~ ' || coalesce(A.RpEDt, '') AS RpTerm, A.RpRemark, "
                       "(SELECT CorpNm FROM Company WHERE CorpCd = A.CorpCd) AS CorpNm, A.CorpTelNo, "
                       "A.RpAmt1, A.RpAmt2, A.RpVat, A.TotalRpAmt, "
                       "(SELECT CustNm FROM Customer WHERE CustCd = A.CustCd) AS CustNm, "
                       "A.CustAmt1, A.CustAmt2, A.TotalCustAmt, A.RpCurKm, A.Remark, ") +
        UpkeepAuditColumns() +
        QStringLiteral("FROM CarRepair3 AS A INNER JOIN Car AS B ON (A.CarID = B.CarID)");
    AddUpkeepSearch(&q, f.text, f.field,
                    {QStringLiteral("B.CarNo"), QStringLiteral("A.RpRemark"), QStringLiteral("A.Remark")});
    if (f.kind >= 0)
        q.add(QStringLiteral("A.RpType = ?"), {QString::number(f.kind)});
    AddUpkeepBranches(&q, QStringLiteral("A.AgentCd"), f.branch, f.userAgentCd);
    bool isCode = false;
    const int code = f.code.trimmed().toInt(&isCode);
    if (isCode)
        q.add(f.codeType == 1 ? QStringLiteral("A.CustCd = ?") : QStringLiteral("A.CorpCd = ?"), {code});
    const QString from = f.from.toString(Qt::ISODate), to = f.to.addDays(1).toString(Qt::ISODate);
    if (f.days == 1) {
        // A start or an end inside the range; a repair around the whole range is not in it.
        q.add(QStringLiteral("((A.RpSDt >= ? AND A.RpSDt < ?) OR (A.RpEDt >= ? AND A.RpEDt < ?))"),
              {from, to, from, to});
    }
    q.addDayKind(f.days, {{}, {QStringLiteral("A.RegDt")}, {QStringLiteral("A.EditDt")}}, f.from, f.to);
    // A period reads its rows on the date indexes and sorts them: the list's index would walk every
    // later repair to find those of an old month. The order is the same (an open end last).
    q.order = f.days == 0 ? QStringLiteral("A.RpEDt DESC NULLS LAST, A.CarRpID DESC")
                          : QStringLiteral("coalesce(A.RpEDt, '') DESC, A.CarRpID DESC");
    return q;
}

const int kRepairSumCols[7] = {13, 14, 15, 16, 18, 19, 20};

SqlStatement RepairSumSql(const ListQuery& q) {
    return {QStringLiteral(
                "SELECT count(*) AS Cnt, coalesce(sum(A.RpAmt1), 0), coalesce(sum(A.RpAmt2), 0), "
                "coalesce(sum(A.RpVat), 0), coalesce(sum(A.TotalRpAmt), 0), coalesce(sum(A.CustAmt1), 0), "
                "coalesce(sum(A.CustAmt2), 0), coalesce(sum(A.TotalCustAmt), 0) ") +
                q.fromPart() + q.whereText(),
            q.params};
}

RepairTotals RepairTotalsOf(const DbRecordset& rs) {
    RepairTotals t;
    if (rs.recordCount() == 0)
        return t;
    t.count = rs.cell(0, 0).toLongLong();
    for (int i = 0; i < 7; ++i)
        t.sums[i] = rs.cell(0, i + 1).toLongLong();
    return t;
}
