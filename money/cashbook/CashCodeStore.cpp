/*
 * Maintains the cash book's two levels of codes, categories in CashCodeMst and their items in
 * CashCodeSub, and reads the choices for filters and payment methods. The reads go through the
 * shared gRs and copy its rows into the caller's list before returning. The writes carry their
 * rules inside the SQL, so a broken rule shows as an empty RETURNING answer and not as an error.
 * After a delete that removed nothing, notDeleted looks the row up to choose between InUse and
 * Gone.
 */
#include "money/cashbook/CashCodeStore.h"

#include "core/db/DBConnect.h"
#include "core/lists/ListQuery.h"

namespace {

QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// For updates: no row came back means the key is missing or the statement's own conditions left it
// out.
WriteResult touched(const DbRecordset& back) {
    return back.recordCount() > 0 ? WriteResult::Done : WriteResult::Gone;
}

// After a delete that removed nothing: InUse while the row is there (something names it), else Gone.
WriteResult notDeleted(const QString& existsSql, int key) {
    if (!OpenRs(existsSql, {key}))
        return WriteResult::Failed;
    return gRs.atEnd() ? WriteResult::Gone : WriteResult::InUse;
}

} // namespace

// UpdateCashCategory and DeleteCashCategory repeat this key in their SQL; change all three
// together.
bool IsFixedCashCategory(int cashMstCd) {
    return cashMstCd == 1;
}

// Both ends belong to the range. UpdateCashItem and DeleteCashItem write the same 200 to 217 in
// their SQL, so the three must agree.
bool IsFixedCashItem(int cashSubCd) {
    return cashSubCd >= 200 && cashSubCd <= 217;
}

bool ReadCashCategories(const QString& kind, QList<CashCategory>* out) {
    // Cleared before the query, so a failed read leaves an empty list and no old rows.
    out->clear();
    if (!OpenRs(QStringLiteral("SELECT CashMstCd, CashType, CashMstNm FROM CashCodeMst WHERE CashType = ? "
                               "ORDER BY CashMstNm, CashMstCd"),
                {kind}))
        return false;
    for (; !gRs.atEnd(); gRs.moveNext())
        out->append({gRs.value(u"CashMstCd").toInt(), gRs.text(u"CashType"), gRs.text(u"CashMstNm")});
    return true;
}

bool ReadCashItems(int cashMstCd, const QString& isUse, const QString& search, QList<CashItem>* out) {
    out->clear();
    QString sql =
        QStringLiteral("SELECT CashSubCd, CashSubNm, Remark, IsUse FROM CashCodeSub WHERE CashMstCd = ? "
                       "AND IsUse = ?");
    QVariantList params{cashMstCd, isUse};
    // The condition and its parameter are added together, which keeps marks and values equal in
    // number. A blank search lists all items of the category with the given IsUse.
    if (!search.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND CashSubNm ILIKE ? ESCAPE '\\'");
        params << ListQuery::containsPattern(search.trimmed());
    }
    if (!OpenRs(sql + QStringLiteral(" ORDER BY CashSubNm, CashSubCd"), params))
        return false;
    for (; !gRs.atEnd(); gRs.moveNext())
        out->append({gRs.value(u"CashSubCd").toInt(), gRs.text(u"CashSubNm"), gRs.text(u"Remark"),
                     gRs.text(u"IsUse")});
    return true;
}

// The check for the name and the insert are one statement. Names are compared without letter case
// or outer blanks within one kind, so " rent " is refused beside "Rent", while the other kind may
// have its own. Kind and name are bound twice, once for the row and once for the check.
WriteResult InsertCashCategory(const QString& kind, const QString& name) {
    DbRecordset back;
    if (!ExecSQL(QStringLiteral(
                     "INSERT INTO CashCodeMst (CashType, CashMstNm) SELECT ?, ? WHERE NOT EXISTS "
                     "(SELECT 1 FROM CashCodeMst WHERE CashType = ? AND lower(trim(CashMstNm)) = lower(?)) "
                     "RETURNING CashMstCd"),
                 {kind, name.trimmed(), kind, name.trimmed()}, &back))
        return WriteResult::Failed;
    // No row added means the name is already taken, reported as InUse.
    return back.recordCount() > 0 ? WriteResult::Done : WriteResult::InUse;
}

// Category 1 is left out by the WHERE, so renaming it answers Gone, just like a missing key.
// IsFixedCashCategory lets a caller tell the two apart beforehand.
WriteResult UpdateCashCategory(int cashMstCd, const QString& name) {
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("UPDATE CashCodeMst SET CashMstNm = ? WHERE CashMstCd = ? AND CashMstCd <> 1 "
                                "RETURNING CashMstCd"),
                 {name.trimmed(), cashMstCd}, &back))
        return WriteResult::Failed;
    return touched(back);
}

// A category that still has items is kept. Category 1 is kept even when empty, and as its row is
// then found again the answer is InUse.
WriteResult DeleteCashCategory(int cashMstCd) {
    DbRecordset back;
    if (!ExecSQL(
            QStringLiteral("DELETE FROM CashCodeMst WHERE CashMstCd = ? AND CashMstCd <> 1 AND NOT EXISTS "
                           "(SELECT 1 FROM CashCodeSub WHERE CashMstCd = ?) RETURNING CashMstCd"),
            {cashMstCd, cashMstCd}, &back))
        return WriteResult::Failed;
    if (back.recordCount() > 0)
        return WriteResult::Done;
    return notDeleted(QStringLiteral("SELECT CashMstCd FROM CashCodeMst WHERE CashMstCd = ?"), cashMstCd);
}

// The name must be new within its category; the same name may stand in another one. Items out of
// use count as well, since the check does not look at IsUse.
WriteResult InsertCashItem(int cashMstCd, const QString& name, const QString& remark, bool inUse) {
    DbRecordset back;
    if (!ExecSQL(
            QStringLiteral("INSERT INTO CashCodeSub (CashMstCd, CashSubNm, Remark, IsUse) SELECT ?, ?, ?, ? "
                           "WHERE NOT EXISTS (SELECT 1 FROM CashCodeSub WHERE CashMstCd = ? AND "
                           "lower(trim(CashSubNm)) = lower(?)) RETURNING CashSubCd"),
            {cashMstCd, name.trimmed(), textOrNull(remark), inUse ? QStringLiteral("1") : QStringLiteral("0"),
             cashMstCd, name.trimmed()},
            &back))
        return WriteResult::Failed;
    return back.recordCount() > 0 ? WriteResult::Done : WriteResult::InUse;
}

// Fixed items match no row, so changing item 205, for example, answers Gone although it exists.
WriteResult UpdateCashItem(int cashSubCd, const QString& name, const QString& remark, bool inUse) {
    DbRecordset back;
    if (!ExecSQL(
            QStringLiteral("UPDATE CashCodeSub SET CashSubNm = ?, Remark = ?, IsUse = ? WHERE CashSubCd = ? "
                           "AND CashSubCd NOT BETWEEN 200 AND 217 RETURNING CashSubCd"),
            {name.trimmed(), textOrNull(remark), inUse ? QStringLiteral("1") : QStringLiteral("0"),
             cashSubCd},
            &back))
        return WriteResult::Failed;
    return touched(back);
}

// An item named by a cash entry's CashTypeCd stays, as do the fixed ones; both answer InUse.
// Removing a used item would also drop its entries from the cash list, which joins on this table.
WriteResult DeleteCashItem(int cashSubCd) {
    DbRecordset back;
    if (!ExecSQL(QStringLiteral(
                     "DELETE FROM CashCodeSub WHERE CashSubCd = ? AND CashSubCd NOT BETWEEN 200 AND 217 "
                     "AND NOT EXISTS (SELECT 1 FROM CashPayment WHERE CashTypeCd = ?) RETURNING CashSubCd"),
                 {cashSubCd, cashSubCd}, &back))
        return WriteResult::Failed;
    if (back.recordCount() > 0)
        return WriteResult::Done;
    return notDeleted(QStringLiteral("SELECT CashSubCd FROM CashCodeSub WHERE CashSubCd = ?"), cashSubCd);
}

bool ReadCashCategoryFilter(const QString& kind, bool byKind, QList<CashCategory>* out) {
    out->clear();
    // A blank kind means both kinds. `byKind` matters in that case alone, where it groups the
    // categories by kind before sorting by name.
    const bool all = kind.trimmed().isEmpty();
    if (!OpenRs(
            all ? QStringLiteral("SELECT CashMstCd, CashType, CashMstNm FROM CashCodeMst ORDER BY ") +
                      (byKind ? QStringLiteral("CashType, ") : QString()) +
                      QStringLiteral("CashMstNm, CashMstCd")
                : QStringLiteral("SELECT CashMstCd, CashType, CashMstNm FROM CashCodeMst WHERE CashType = ? "
                                 "ORDER BY CashMstNm, CashMstCd"),
            all ? QVariantList{} : QVariantList{kind.trimmed()}))
        return false;
    // Copied out at once, because the next OpenRs replaces what gRs holds.
    for (; !gRs.atEnd(); gRs.moveNext())
        out->append({gRs.value(u"CashMstCd").toInt(), gRs.text(u"CashType"), gRs.text(u"CashMstNm")});
    return true;
}

// Unlike ReadCashItems this does not test IsUse, so old entries can still be filtered by an item
// no longer in use. A kind that differs from the category's own gives an empty list, not an error.
bool ReadCashItemFilter(int cashMstCd, const QString& kind, QList<CashItem>* out) {
    out->clear();
    QString sql =
        QStringLiteral("SELECT S.CashSubCd, S.CashSubNm, S.Remark, S.IsUse FROM CashCodeSub S "
                       "INNER JOIN CashCodeMst M ON S.CashMstCd = M.CashMstCd WHERE S.CashMstCd = ?");
    QVariantList params{cashMstCd};
    if (!kind.trimmed().isEmpty()) {
        // The kind is stored on the category, which is what the join is for.
        sql += QStringLiteral(" AND M.CashType = ?");
        params << kind.trimmed();
    }
    if (!OpenRs(sql + QStringLiteral(" ORDER BY S.CashSubNm, S.CashSubCd"), params))
        return false;
    for (; !gRs.atEnd(); gRs.moveNext())
        out->append({gRs.value(u"CashSubCd").toInt(), gRs.text(u"CashSubNm"), gRs.text(u"Remark"),
                     gRs.text(u"IsUse")});
    return true;
}

// Payment methods are the BasicCode rows of type '03'. BasicCd settles the order of equal names.
bool ReadCashPayMethods(QList<CashPayMethod>* out) {
    out->clear();
    if (!OpenRs(QStringLiteral(
            "SELECT BasicCd, Value1 FROM BasicCode WHERE BasicType = '03' ORDER BY Value1, BasicCd")))
        return false;
    for (; !gRs.atEnd(); gRs.moveNext())
        out->append({gRs.value(u"BasicCd").toInt(), gRs.text(u"Value1").trimmed()});
    return true;
}
