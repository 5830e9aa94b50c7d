/*
 * Reads and writes the message templates through parameterised statements on the open shop
 * database. Reads pass through the shared recordset gRs, whose contents each new OpenRs replaces,
 * so both readers hand their rows to the caller before returning. Writes share textOrNull, which
 * keeps blank texts out of the table.
 */
#include "sms/SmsTemplateStore.h"

#include "core/db/DBConnect.h"
#include "core/db/TypedNull.h"

namespace {

QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? NullText() : QVariant(t);
}

} // namespace

bool ReadTempCategories(QList<TempCategory>* out) {
    if (!OpenRs(QStringLiteral("SELECT TempLCd, TempLNm FROM SMSTempLMst ORDER BY TempLCd")))
        return false;
    // Cleared only after the query succeeded, so a failed read leaves the caller's list as it was.
    out->clear();
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        out->append({gRs.value(u"TempLCd").toInt(), gRs.text(u"TempLNm")});
    return true;
}

bool ReadTempLSub(int tempLCd, DbRecordset* out) {
    if (!OpenRs(QStringLiteral("SELECT TempLSeq, TempLCd, TempLSubNm, TempLContent FROM SMSTempLSub "
                               "WHERE TempLCd = ? ORDER BY TempLSeq"),
                {tempLCd}))
        return false;
    *out = std::move(gRs);
    // A moved-from object has no promised contents, so the shared recordset is put back to empty.
    gRs.clear();
    return true;
}

bool InsertTemplate(const TemplateText& t, int* key) {
    DbRecordset made;
    if (!ExecSQL(QStringLiteral("INSERT INTO SMSTempLSub (TempLCd, TempLSubNm, TempLContent) VALUES (?, ?, ?) "
                                "RETURNING TempLSeq"),
                 {t.tempLCd, textOrNull(t.subNm), textOrNull(t.content)}, &made))
        return false;
    // `key` is left unchanged when the caller passed null or no row came back.
    if (key && made.recordCount() > 0) {
        made.moveFirst();
        *key = made.value(u"TempLSeq").toInt();
    }
    return true;
}

TemplateWrite UpdateTemplate(int tempLSeq, const TemplateText& t) {
    DbRecordset changed;
    if (!ExecSQL(QStringLiteral("UPDATE SMSTempLSub SET TempLCd = ?, TempLSubNm = ?, TempLContent = ? "
                                "WHERE TempLSeq = ? RETURNING TempLSeq"),
                 {t.tempLCd, textOrNull(t.subNm), textOrNull(t.content), tempLSeq}, &changed))
        return TemplateWrite::Failed;
    // An UPDATE that matches nothing is no error in SQL; only the missing RETURNING row tells Gone
    // from Done.
    return changed.recordCount() > 0 ? TemplateWrite::Done : TemplateWrite::Gone;
}

bool DeleteTemplate(int tempLSeq) {
    return ExecSQL(QStringLiteral("DELETE FROM SMSTempLSub WHERE TempLSeq = ?"), {tempLSeq});
}
