/*
 * Reads and saves NotCustomRecord rows through database functions with positional parameters.
 * Blank text and zero session codes become typed nulls on the way in, and text is trimmed on the
 * way out. The lookups and the save run through OpenRs and take their answer from the shared
 * recordset gRs, so the values are copied out before another query can replace them. The two
 * functions ending in Call only build a statement and its parameters, without running it.
 */
#include "core/NotCustomStore.h"

#include "core/DBConnect.h"
#include "core/Session.h"
#include "core/TypedNull.h"

namespace {

QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? NullText() : QVariant(t);
}

// Zero stands for no code in the session and is sent as null.
QVariant sessionCode(int code) {
    return code == 0 ? NullInt() : QVariant(code);
}

// The text " 12 " gives 12; blank text, "12a" or a number too large for an int gives a typed null.
QVariant lineCode(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return NullInt();
    bool ok = false;
    const int n = t.toInt(&ok);
    // A line that ReadCidArgs read holds a number here; anything else cannot name a user.
    return ok ? QVariant(n) : NullInt();
}

NotCustomRecord recordOf(const DbRecordset& rs) {
    return {rs.text(u"CustNotCd").trimmed(), rs.text(u"CustNm").trimmed(),  rs.text(u"CustSNm").trimmed(),
            rs.text(u"PhoneNo1").trimmed(),  rs.text(u"PhoneNo2").trimmed(), rs.text(u"Remark").trimmed()};
}

// The parameters are phone, code and agent, in that order. An empty result can mean no row or a
// failed query; `failed`, which may be null, tells the two apart.
std::optional<NotCustomRecord> firstRow(const QVariantList& params, bool* failed) {
    const bool ok = OpenRs(QStringLiteral("SELECT CustNotCd, CustNm, CustSNm, PhoneNo1, PhoneNo2, Remark "
                                          "FROM sGet_CIDCheckNotCustom(?, ?, ?)"),
                           params);
    if (failed)
        *failed = !ok;
    if (!ok || gRs.recordCount() == 0)
        return std::nullopt;
    gRs.moveTo(0);
    return recordOf(gRs);
}

} // namespace

NotCustomSaver SessionNotCustomSaver() {
    return {sessionCode(gAdminCd), sessionCode(gAgentCd)};
}

NotCustomSaver LineNotCustomSaver(const QString& adminCd, const QString& agentCd) {
    return {lineCode(adminCd), lineCode(agentCd)};
}

// The values are bound by position, so their order must stay as it is. An update puts the record's
// code in front and has eight values, an insert leaves it out and has seven.
SqlStatement NotCustomSaveCall(const NotCustomRecord& r, bool insert, const NotCustomSaver& saver) {
    QVariantList params;
    if (!insert)
        params << textOrNull(r.custNotCd);
    params << textOrNull(r.custNm) << textOrNull(r.custSNm) << textOrNull(r.phoneNo1) << textOrNull(r.phoneNo2)
           << textOrNull(r.remark) << (saver.adminCd.isNull() ? NullInt() : saver.adminCd)
           << (saver.agentCd.isNull() ? NullInt() : saver.agentCd);
    return {insert ? QStringLiteral("SELECT sI_CIDCheckNotCustom(?, ?, ?, ?, ?, ?, ?) AS Result")
                   : QStringLiteral("SELECT sU_CIDCheckNotCustom(?, ?, ?, ?, ?, ?, ?, ?) AS Result"),
            params};
}

WriteResult SaveNotCustom(const NotCustomRecord& record, bool insert, const NotCustomSaver& saver, QString* newCode) {
    const SqlStatement call = NotCustomSaveCall(record, insert, saver);
    if (!OpenRs(call.sql, call.params))
        return WriteResult::Failed;
    if (gRs.recordCount() == 0)
        return WriteResult::Failed;
    gRs.moveTo(0);
    // An insert answers with the new code, read as text. An update answers with a number: above
    // zero is Done, while zero or a null comes back as Gone.
    if (insert) {
        if (newCode)
            *newCode = gRs.text(u"Result").trimmed();
        return WriteResult::Done;
    }
    return gRs.value(u"Result").toInt() > 0 ? WriteResult::Done : WriteResult::Gone;
}

std::optional<NotCustomRecord> GetNotCustom(const QString& code, const QVariant& agent, bool* failed) {
    // A blank code is answered without a query, as not found and not as a failure.
    if (code.trimmed().isEmpty()) {
        if (failed)
            *failed = false;
        return std::nullopt;
    }
    return firstRow({NullText(), code.trimmed(), agent.isNull() ? NullInt() : agent}, failed);
}

std::optional<NotCustomRecord> FindNotCustomByPhone(const QString& phone, bool* failed) {
    return firstRow({phone.trimmed(), NullText(), NullInt()}, failed);
}

SqlStatement NotCustomListCall(const QString& name, const QString& phone, const QString& remark, const QDate& from,
                               const QDate& to) {
    // Both dates travel as eight digits, year first, with month and day padded by a zero.
    const QString day = QStringLiteral("yyyyMMdd");
    return {QStringLiteral("SELECT CustNotCd, CustNm, CustSNm, PhoneNo1, PhoneNo2, Remark, RegDt "
                           "FROM sR_CIDNotCustom(?, ?, ?, ?, ?)"),
            {textOrNull(name), textOrNull(phone), textOrNull(remark), from.toString(day), to.toString(day)}};
}
