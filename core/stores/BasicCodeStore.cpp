/*
 * Reads and changes BasicCode rows with bound parameters. The listing stays in the shared gRs,
 * which the name and usage checks also overwrite, so a caller must finish with the listed rows
 * before running either check. New codes go in by a plain INSERT, while changes and deletions run
 * through database functions called with SELECT.
 */
#include "core/stores/BasicCodeStore.h"

#include "core/stores/BasicCodeGroups.h"
#include "core/db/DBConnect.h"

namespace {

// Blanks alone count as empty, so "  " is stored as Null and " 5000 " as "5000".
QVariant nullWhenBlank(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

QString isUseText(bool inUse) {
    return inUse ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

namespace BasicCodeStore {

bool List(const QString& type, bool inUse, const QString& search) {
    QString sql = QStringLiteral("SELECT ''::text AS Sel, BasicCd, Value1, Value2, IsUse FROM BasicCode "
                                 "WHERE BasicType = ? AND IsUse = ?");
    QVariantList params = {type, isUseText(inUse)};
    const QString text = search.trimmed();
    if (!text.isEmpty()) {
        // A plain substring: % and _ typed by the user are not patterns.
        sql += QStringLiteral(" AND strpos(lower(Value1), lower(?)) > 0");
        params << text;
    }
    // BasicCd settles the order of codes with equal names.
    sql += QStringLiteral(" ORDER BY Value1, BasicCd");
    return OpenRs(sql, params);
}

// On failure `exists` is left as it was, so the return value must be tested first.
bool NameExists(const QString& type, const QString& name, bool* exists) {
    if (!OpenRs(QStringLiteral(
                    "SELECT 1 FROM BasicCode WHERE BasicType = ? AND lower(Value1) = lower(?) LIMIT 1"),
                {type, name.trimmed()}))
        return false;
    *exists = gRs.recordCount() > 0;
    return true;
}

bool Insert(const QString& type, const BasicCodeInput& input, int* newCd) {
    DbRecordset returned;
    if (!ExecSQL(
            QStringLiteral("INSERT INTO BasicCode (BasicType, Value1, Value2, IsUse) VALUES (?, ?, ?, ?) "
                           "RETURNING BasicCd"),
            {type, input.value1.trimmed(), nullWhenBlank(input.value2), isUseText(input.inUse)}, &returned))
        return false;
    if (newCd)
        *newCd = returned.value(u"BasicCd").toInt();
    return true;
}

bool Update(int basicCd, const BasicCodeInput& input) {
    return ExecSQL(QStringLiteral("SELECT sU_BasicCode(?, ?, ?, ?)"),
                   {basicCd, input.value1.trimmed(), nullWhenBlank(input.value2), isUseText(input.inUse)});
}

// Runs one query per column that BasicCodeUses lists for the group and stops at the first hit. For
// type "03" OrderPayment is asked before CashPayment. True only means the queries ran; an empty
// holder then says the code is not in use.
bool FindUse(int basicCd, const QString& type, QString* holder) {
    holder->clear();
    for (const BasicCodeUse& use : BasicCodeUsesOf(type)) {
        // Table and column come from the fixed list, never from input.
        if (!OpenRs(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(use.table, use.column),
                    {basicCd}))
            return false;
        if (gRs.recordCount() > 0) {
            *holder = use.what;
            return true;
        }
    }
    return true;
}

bool Delete(int basicCd) {
    return ExecSQL(QStringLiteral("SELECT sD_BasicCode(?)"), {basicCd});
}

} // namespace BasicCodeStore
