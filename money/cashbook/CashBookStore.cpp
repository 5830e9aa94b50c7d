/*
 * Reads, saves and deletes cash-book entries, and builds the list's statement with its sums.
 * OpenRs leaves its answer in the shared gRs, so values have to be taken out before the next
 * OpenRs. The writes use ExecSQL with RETURNING into a local record set, and where a row may be
 * missing its count tells Done from Gone. The conditions made by CashListQuery serve both the list
 * and CashSumsStatement, so the totals cover the same entries as the list.
 */
#include "money/cashbook/CashBookStore.h"

#include "core/db/DBConnect.h"

namespace {

// Text of blanks alone is stored as Null, other text without its outer blanks.
QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// Code 0 stands for "none" and is stored as Null.
QVariant intOrNull(int v) {
    return v == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v);
}

// The flag decides, not the value: an amount of 0 that was entered is stored as 0, not Null.
QVariant wonOrNull(bool has, qint64 v) {
    return has ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
}

} // namespace

// The entry is put together in a local and copied at the end, so `*out` is untouched on Failed and
// Gone.
WriteResult ReadCashEntry(int cashCd, CashEntry* out) {
    if (!OpenRs(
            QStringLiteral(
                "SELECT P.CashCd, to_char(P.CashDt, 'YYYY-MM-DD') AS CashDt, P.CashType, P.CashTypeCd, "
                "P.CashPayType, coalesce((SELECT B.Value1 FROM BasicCode B WHERE B.BasicCd = P.CashPayType), "
                "'') AS CashPayTypeNm, P.CashIAmt, P.CashOAmt, P.TaxAmt, P.CashTargetNm, P.Remark, P.OrderID "
                "FROM CashPayment P WHERE P.CashCd = ?"),
            {cashCd}))
        return WriteResult::Failed;
    if (gRs.atEnd())
        return WriteResult::Gone;
    CashEntry e;
    e.cashCd = gRs.value(u"CashCd").toInt();
    // The statement formats the date as text in this same pattern; the two patterns must change
    // together.
    e.cashDt = QDate::fromString(gRs.text(u"CashDt"), QStringLiteral("yyyy-MM-dd"));
    e.cashType = gRs.text(u"CashType").trimmed();
    e.cashTypeCd = gRs.value(u"CashTypeCd").toInt();
    e.payTypeCd = gRs.text(u"CashPayType").trimmed();
    e.payTypeNm = gRs.text(u"CashPayTypeNm").trimmed();
    // Type "1" reads the expense column and any other type the income column, the same split
    // SaveCashEntry makes. A Null amount reads as 0 with hasAmount false.
    const QVariant amount = gRs.value(e.cashType == QLatin1String("1") ? u"CashOAmt" : u"CashIAmt");
    e.amount = amount.toLongLong();
    e.hasAmount = !amount.isNull();
    const QVariant tax = gRs.value(u"TaxAmt");
    e.taxAmt = tax.toLongLong();
    e.hasTax = !tax.isNull();
    e.targetNm = gRs.text(u"CashTargetNm");
    e.remark = gRs.text(u"Remark");
    e.orderId = gRs.text(u"OrderID").trimmed();
    *out = e;
    return WriteResult::Done;
}

// The parameter list is in the order of the INSERT's columns, and the UPDATE reuses it with two
// changes. A new field has to be placed alike in the list and in both statements.
WriteResult SaveCashEntry(const CashEntry& e, bool add, int adminCd, int agentCd) {
    // Any type other than "1" is saved as "0", income.
    const bool income = e.cashType != QLatin1String("1");
    // One amount column by kind: a kind change moves the amount and nulls the other column.
    QVariantList params{e.cashDt,
                        income ? QStringLiteral("0") : QStringLiteral("1"),
                        e.cashTypeCd,
                        wonOrNull(income && e.hasAmount, e.amount),
                        wonOrNull(!income && e.hasAmount, e.amount),
                        wonOrNull(e.hasTax, e.taxAmt),
                        e.payTypeCd.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::Int))
                                                        : QVariant(e.payTypeCd.trimmed().toInt()),
                        textOrNull(e.targetNm),
                        textOrNull(e.remark),
                        intOrNull(agentCd),
                        intOrNull(adminCd)};
    DbRecordset back;
    if (add) {
        if (!ExecSQL(
                QStringLiteral("INSERT INTO CashPayment (CashDt, CashType, CashTypeCd, CashIAmt, CashOAmt, "
                               "TaxAmt, CashPayType, CashTargetNm, Remark, AgentCd, AdminCd, RegDt) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate()) RETURNING CashCd"),
                params, &back))
            return WriteResult::Failed;
        // A VALUES insert adds its row or fails, so there is no count to check here.
        return WriteResult::Done;
    }
    // An edit keeps the entry's branch: head office correcting a branch's entry leaves it in the
    // branch's cash book.
    params.removeAt(params.size() - 2);
    // With agentCd taken out, adminCd becomes the tenth value and lands on UpdateAdminCd; the key
    // added here is the eleventh and fills the WHERE.
    params << e.cashCd;
    if (!ExecSQL(
            QStringLiteral("UPDATE CashPayment SET CashDt = ?, CashType = ?, CashTypeCd = ?, CashIAmt = ?, "
                           "CashOAmt = ?, TaxAmt = ?, CashPayType = ?, CashTargetNm = ?, Remark = ?, "
                           "UpdateAdminCd = ?, UpdateDt = getdate() WHERE CashCd = ? "
                           "RETURNING CashCd"),
            params, &back))
        return WriteResult::Failed;
    // An UPDATE that matches no row is no database error, so the empty answer is what shows that
    // the entry has gone.
    return back.recordCount() > 0 ? WriteResult::Done : WriteResult::Gone;
}

WriteResult DeleteCashEntry(int cashCd) {
    // One statement: a rental posting stays (its payment deletes it).
    DbRecordset back;
    // The OrderID test is part of the DELETE, so nothing can change between checking and deleting.
    if (!ExecSQL(
            QStringLiteral("DELETE FROM CashPayment WHERE CashCd = ? AND OrderID IS NULL RETURNING CashCd"),
            {cashCd}, &back))
        return WriteResult::Failed;
    if (back.recordCount() > 0)
        return WriteResult::Done;
    // Nothing was deleted; this read finds out why. A row that is still there was held back by its
    // OrderID, hence InUse.
    if (!OpenRs(QStringLiteral("SELECT OrderID FROM CashPayment WHERE CashCd = ?"), {cashCd}))
        return WriteResult::Failed;
    return gRs.atEnd() ? WriteResult::Gone : WriteResult::InUse;
}

ListQuery CashListQuery(const CashListFilter& f) {
    ListQuery q;
    // The column order is bound to CashListCol, which counts from 1: CashIAmt is 7, CashOAmt 8,
    // TaxAmt 9 and OrderID 17. The inner join leaves out entries whose CashTypeCd has no row in
    // CashCodeSub. The conditions below depend on the alias P.
    q.select = QStringLiteral(
        "SELECT P.CashCd, "
        "CASE P.CashType WHEN '0' THEN '수입' WHEN '1' THEN '지출' ELSE '코드에러' END AS CashTypeNm, "
        "to_char(P.CashDt, 'YYYY-MM-DD') AS CashDtText, "
        "(SELECT M.CashMstNm FROM CashCodeMst M WHERE M.CashMstCd = S.CashMstCd) AS CashMstNm, "
        "S.CashSubNm AS CashTypeCdNm, P.Remark, P.CashIAmt, P.CashOAmt, P.TaxAmt, "
        "coalesce((SELECT B.Value1 FROM BasicCode B WHERE B.BasicCd = P.CashPayType), '') AS CashPayTypeNm, "
        "P.CashTargetNm, "
        "CASE WHEN P.AgentCd IS NULL THEN '본사' ELSE (SELECT A.AgentNm FROM Agent A WHERE A.AgentCd = "
        "P.AgentCd) "
        "END AS AgentNm, "
        "(SELECT D.AdminNm FROM Admin D WHERE D.AdminCd = P.AdminCd) AS AdminNm, "
        "to_char(P.RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDtText, "
        "(SELECT D.AdminNm FROM Admin D WHERE D.AdminCd = P.UpdateAdminCd) AS UpdateAdminNm, "
        "to_char(P.UpdateDt, 'YYYY-MM-DD HH24:MI:SS') AS UpdateDtText, P.OrderID "
        "FROM CashPayment P INNER JOIN CashCodeSub S ON P.CashTypeCd = S.CashSubCd");
    if (!f.text.isEmpty()) {
        switch (f.field) {
        case 0:
            q.addContains({QStringLiteral("P.Remark")}, f.text);
            break;
        case 1:
            q.addContains({QStringLiteral("P.CashTargetNm")}, f.text);
            break;
        case 2:
        case 3: {
            // Compared as a number; a text that is not one fails as the statement's error.
            const QString col = f.field == 2 ? QStringLiteral("P.CashIAmt") : QStringLiteral("P.CashOAmt");
            bool ok = false;
            const qint64 v = f.text.toLongLong(&ok);
            // "12345" is bound as a number, whereas "12,345" does not parse and reaches the CAST,
            // which the database refuses.
            if (ok)
                q.add(col + QStringLiteral(" = ?"), {v});
            else
                q.add(col + QStringLiteral(" = CAST(? AS bigint)"), {f.text});
            break;
        }
        default:
            break;
        }
    }
    // Indexed by f.days. Place 0 is a filler, as 0 means no date range, and the test below keeps
    // the index within 1 to 3.
    static const char* const dayCols[] = {nullptr, "P.CashDt", "P.RegDt", "P.UpdateDt"};
    if (f.days >= 1 && f.days <= 3)
        q.addDayRange(QLatin1String(dayCols[f.days]), f.from, f.to);
    if (f.tab == 1)
        q.add(QStringLiteral("P.CashType = '0'"));
    else if (f.tab == 2)
        q.add(QStringLiteral("P.CashType = '1'"));
    if (f.itemCd != 0)
        q.add(QStringLiteral("P.CashTypeCd = ?"), {f.itemCd});
    if (f.payTypeCd != 0)
        q.add(QStringLiteral("P.CashPayType = ?"), {f.payTypeCd});
    // Head office entries have a Null AgentCd, which "=" can never match, so -1 needs its own IS
    // NULL.
    if (f.branch == -1)
        q.add(QStringLiteral("P.AgentCd IS NULL"));
    else if (f.branch != 0)
        q.add(QStringLiteral("P.AgentCd = ?"), {f.branch});
    // Added beside the chosen branch and not in place of it, so picking a branch does not lift the
    // limit to the user's own agent.
    if (f.userAgentCd != 0)
        q.add(QStringLiteral("P.AgentCd = ?"), {f.userAgentCd});
    // The key settles the order of entries on the same day.
    q.order = QStringLiteral("P.CashDt, P.CashCd");
    return q;
}

// Replaces the column list and keeps the list's FROM and WHERE. It can pass q.params unchanged
// because the list's columns hold no "?"; a mark added there would shift the parameters here.
// Without the coalesce, a sum over no rows would be Null.
SqlStatement CashSumsStatement(const ListQuery& q) {
    return {QStringLiteral("SELECT coalesce(sum(P.CashIAmt), 0) AS SumI, coalesce(sum(P.CashOAmt), 0) AS "
                           "SumO, coalesce(sum(P.TaxAmt), 0) AS SumT ") +
                q.fromPart() + q.whereText(),
            q.params};
}

// Reads by position, so the order must stay SumI, SumO, SumT. An answer without rows gives zeros.
CashSums CashSumsFrom(const DbRecordset& rs) {
    CashSums out;
    if (rs.recordCount() == 0)
        return out;
    out.income = rs.cell(0, 0).toLongLong();
    out.expense = rs.cell(0, 1).toLongLong();
    out.tax = rs.cell(0, 2).toLongLong();
    return out;
}

// Uses a local record set, not gRs. `*out` is left as it was when the read fails.
bool ReadCashSums(const ListQuery& q, CashSums* out, DbError* error) {
    const SqlStatement st = CashSumsStatement(q);
    DbRecordset rs;
    if (!ListRead(st.sql, st.params, &rs, error))
        return false;
    if (rs.recordCount() > 0)
        *out = CashSumsFrom(rs);
    return true;
}
