/*
 * Reads, saves, deletes and lists repairs, and turns typed amounts into whole won. ReadRepair and
 * SaveRepair3 are counterparts: code 0 and an amount without a value are stored as NULL and come
 * back as such. RepairListQuery builds the list's conditions, and RepairSumSql takes over its
 * FROM, WHERE and parameters, so the totals cover the rows of the list. The order of the seven
 * sums is shared by RepairSumSql, RepairTotalsOf and kRepairSumCols; change one and the other two
 * must follow.
 */
#include "fleet/upkeep/RepairStore.h"

#include "core/db/DBConnect.h"
#include "core/text/Decimal.h"
#include "fleet/upkeep/CheckupStore.h"
#include "fleet/upkeep/UpkeepSql.h"

// The read runs first and fills `amount`, which is tested only after it succeeds. An empty box
// reads as true without a value, so it counts 0 just like a text that is no number.
qint64 RepairAmountOf(const QString& text) {
    std::optional<qint64> amount;
    return ReadRepairAmount(text, &amount) && amount ? *amount : 0;
}

QString RepairTotalText(qint64 sum) {
    return sum == 0 ? QString() : GroupThousands(sum);
}

// Three outcomes have to be told apart: true with a value, true without one (empty box), and
// false. 999,999,999,999,999 still passes, while 1,000,000,000,000,000 is refused, and so are the
// same sizes below zero.
bool ReadRepairAmount(const QString& text, std::optional<qint64>* amount) {
    // The inspection cost's reading: separators go, decimals round to whole won.
    if (!ReadInspectionCost(text, amount))
        return false;
    // Fifteen digits at most, so that no sum of the list leaves bigint.
    if (*amount && (**amount > 999999999999999LL || **amount < -999999999999999LL)) {
        // The value is cleared as well, so a caller that looks only at `amount` does not pick up
        // the refused number.
        amount->reset();
        return false;
    }
    return true;
}

// An empty text passes, since no character breaks the rule; "+" does not pass, so "+82 2" is
// refused.
bool IsTelNoText(const QString& text) {
    for (const QChar c : text) {
        if (!c.isDigit() && c != u'-' && c != u'(' && c != u')' && c != u' ')
            return false;
        // QChar::isDigit also accepts the digits of other scripts, such as Arabic-Indic ones; only
        // ASCII 0 to 9 may stay.
        if (c.isDigit() && c.unicode() > 0x7f)
            return false;
    }
    return true;
}

namespace {

// The texts and the amounts of a repair by the columns of its row.
const struct {
    // CorpNm and CustNm are here for reading only: they come from subselects of ReadRepair, and
    // SaveRepair3 writes the codes instead.
    QString RepairRow::*field;
    const char16_t* column;
} kRepairTexts[] = {{&RepairRow::kind, u"RpType"},       {&RepairRow::startDt, u"RpSDt"},
                    {&RepairRow::endDt, u"RpEDt"},       {&RepairRow::corpNm, u"CorpNm"},
                    {&RepairRow::corpTelNo, u"CorpTelNo"}, {&RepairRow::rpRemark, u"RpRemark"},
                    {&RepairRow::remark, u"Remark"},     {&RepairRow::custNm, u"CustNm"}};
// Each column name must appear in ReadRepair's select, as the loop there looks the values up by
// these names.
const struct {
    std::optional<qint64> RepairRow::*field;
    const char16_t* column;
} kRepairAmounts[] = {{&RepairRow::km, u"RpCurKm"},        {&RepairRow::amt1, u"RpAmt1"},
                      {&RepairRow::amt2, u"RpAmt2"},       {&RepairRow::vat, u"RpVat"},
                      {&RepairRow::totalRp, u"TotalRpAmt"}, {&RepairRow::custAmt1, u"CustAmt1"},
                      {&RepairRow::custAmt2, u"CustAmt2"}, {&RepairRow::totalCust, u"TotalCustAmt"}};

} // namespace

// The inner join on Car drops a repair whose car is missing, while the left join on CarCode keeps
// a car without a model row. The text put in for %1 must end with a comma and that for %2 must
// not, because further columns follow the first and FROM follows the second.
WriteResult ReadRepair(int carRpId, RepairRow* out) {
    return ReadUpkeepRow(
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
        {carRpId}, out, [](RepairRow& r) {
            // The values come from the shared recordset gRs, so no other statement may be opened
            // on it until this reader is through.
            r.carRpId = gRs.value(u"CarRpID").toInt();
            r.car = CarHeaderOfRow();
            r.carId = r.car.carId;
            // A NULL code turns into 0, which stands for none in RepairRow and which UpkeepCode
            // turns back into NULL on saving.
            r.corpCd = gRs.value(u"CorpCd").toInt();
            r.custCd = gRs.value(u"CustCd").toInt();
            for (const auto& t : kRepairTexts)
                r.*t.field = gRs.text(QStringView(t.column)).trimmed();
            // UpkeepNumberOf keeps NULL apart from a stored 0, so an amount never entered does not
            // come back as 0 after an edit.
            for (const auto& a : kRepairAmounts)
                r.*a.field = UpkeepNumberOf(gRs.value(QStringView(a.column)));
            // Only the audit part of the row is assigned through the base class; the fields set
            // above keep their values.
            static_cast<UpkeepAuditNames&>(r) = UpkeepAuditOfRow();
        });
}

// The values are matched to the column names by position alone, so both lists must change
// together. CarID has to stay first, because SaveUpkeepRow takes the car's key from the first
// value. The totals are stored as the row holds them and are not added up again here.
WriteResult SaveRepair3(const RepairRow& r, bool add, int adminCd, int agentCd) {
    // The seventeen columns from CarID to RpCurKm, as the editor shows them.
    const QVariantList values{r.carId,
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
    return SaveUpkeepRow(QStringLiteral("INSERT INTO CarRepair3"), QStringLiteral("UPDATE CarRepair3"),
                         QStringLiteral("CarID, RpType, RpSDt, RpEDt, CorpCd, CorpTelNo, RpRemark, RpAmt1, RpAmt2, "
                                        "RpVat, TotalRpAmt, Remark, CustCd, CustAmt1, CustAmt2, TotalCustAmt, RpCurKm")
                             .split(QStringLiteral(", ")),
                         values, add, adminCd, agentCd, r.carRpId);
}

// RETURNING hands back the key of the deleted row, so a delete that met no row shows as an empty
// result.
WriteResult DeleteRepair(int carRpId) {
    return RunUpkeepRowWrite(QStringLiteral("DELETE FROM CarRepair3 WHERE CarRpID = ? RETURNING CarRpID"),
                             {carRpId});
}

// The select's column order fixes the grid columns: three keys and names, four car columns, then
// RpTypeNm as column 8 (RepColKind). A column put in between shifts RepairListCol and
// kRepairSumCols.
ListQuery RepairListQuery(const RepairListFilter& f) {
    ListQuery q;
    q.select = UpkeepListSelect(
        QStringLiteral("CarRepair3"),
        QStringLiteral("dbo.func_GetSysCodeName('23', A.RpType) AS RpTypeNm, "
                       "coalesce(A.RpSDt, '') || ' ~ ' || coalesce(A.RpEDt, '') AS RpTerm, A.RpRemark, "
                       "(SELECT CorpNm FROM Company WHERE CorpCd = A.CorpCd) AS CorpNm, A.CorpTelNo, "
                       "A.RpAmt1, A.RpAmt2, A.RpVat, A.TotalRpAmt, "
                       "(SELECT CustNm FROM Customer WHERE CustCd = A.CustCd) AS CustNm, "
                       "A.CustAmt1, A.CustAmt2, A.TotalCustAmt, A.RpCurKm, A.Remark, "));
    AddUpkeepSearch(&q, f.text, f.field,
                    {QStringLiteral("B.CarNo"), QStringLiteral("A.RpRemark"), QStringLiteral("A.Remark")});
    if (f.kind >= 0)
        q.add(QStringLiteral("A.RpType = ?"), {QString::number(f.kind)});
    AddUpkeepBranches(&q, QStringLiteral("A.AgentCd"), f.branch, f.userAgentCd);
    bool isCode = false;
    // Only a text that is wholly a number adds the condition; an empty code fails the conversion
    // and leaves the list unfiltered.
    const int code = f.code.trimmed().toInt(&isCode);
    if (isCode)
        q.add(f.codeType == 1 ? QStringLiteral("A.CustCd = ?") : QStringLiteral("A.CorpCd = ?"), {code});
    // The upper bound is the day after `to` and is compared with "<". For 2024-03-01 to 2024-03-31
    // it is 2024-04-01: a repair from 02-20 to 03-05 is listed by its end, one from 02-20 to 04-10
    // is not.
    const QString from = f.from.toString(Qt::ISODate), to = f.to.addDays(1).toString(Qt::ISODate);
    if (f.days == 1) {
        // A start or an end inside the range; a repair around the whole range is not in it.
        q.add(QStringLiteral("((A.RpSDt >= ? AND A.RpSDt < ?) OR (A.RpEDt >= ? AND A.RpEDt < ?))"),
              {from, to, from, to});
    }
    // The first entry is empty because kind 1, the repair period, has its condition above; kinds 2
    // and 3 take RegDt and EditDt.
    q.addDayKind(f.days, {{}, {QStringLiteral("A.RegDt")}, {QStringLiteral("A.EditDt")}}, f.from, f.to);
    // A period reads its rows on the date indexes and sorts them: the list's index would walk every
    // later repair to find those of an old month. The order is the same (an open end last).
    q.order = f.days == 0 ? QStringLiteral("A.RpEDt DESC NULLS LAST, A.CarRpID DESC")
                          : QStringLiteral("coalesce(A.RpEDt, '') DESC, A.CarRpID DESC");
    return q;
}

// Column 17 is left out, as it holds the customer's name between the two groups of amounts. The
// extern declaration in the header gives this const array its external linkage.
const int kRepairSumCols[7] = {13, 14, 15, 16, 18, 19, 20};

// A sum over no rows is NULL in SQL, hence the coalesce to 0. The select part has no markers of
// its own, so the list's parameters fit as they are.
SqlStatement RepairSumSql(const ListQuery& q) {
    return {QStringLiteral(
                "SELECT count(*) AS Cnt, coalesce(sum(A.RpAmt1), 0), coalesce(sum(A.RpAmt2), 0), "
                "coalesce(sum(A.RpVat), 0), coalesce(sum(A.TotalRpAmt), 0), coalesce(sum(A.CustAmt1), 0), "
                "coalesce(sum(A.CustAmt2), 0), coalesce(sum(A.TotalCustAmt), 0) ") +
                q.fromPart() + q.whereText(),
            q.params};
}

// Cell 0 is the count, so sum i lies in cell i + 1: sums[3], the total cost, comes from cell 4 and
// belongs to grid column 16.
RepairTotals RepairTotalsOf(const DbRecordset& rs) {
    RepairTotals t;
    if (rs.recordCount() == 0)
        return t;
    t.count = rs.cell(0, 0).toLongLong();
    for (int i = 0; i < 7; ++i)
        t.sums[i] = rs.cell(0, i + 1).toLongLong();
    return t;
}
