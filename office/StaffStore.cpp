/*
 * Reads, checks and writes the rows of table Admin and builds the statement of the staff list.
 * Reads go through the shared recordset gRs, so its values are taken before another query is
 * opened. Insert and update both pair kColumns with columnValues by position. Insert and delete
 * also change the member's rights rows and commit only when both parts succeeded, while an update
 * is one keyed statement.
 */
#include "office/StaffStore.h"

#include "core/db/DBConnect.h"
#include "core/settings/PasswordHash.h"
#include "core/settings/RightsStore.h"
#include "core/stores/KeyedWrite.h"

namespace {

// Texts go in trimmed; an empty one is stored as Null.
QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    // The null still carries the string type, so the parameter is bound as an empty text column
    // and not as an untyped value.
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// Zero and negative codes become Null, which is what StaffListQuery tests for to show '본사' as the
// branch.
QVariant agentOrNull(int agentCd) {
    return agentCd > 0 ? QVariant(agentCd) : QVariant(QMetaType(QMetaType::Int));
}

// The edited columns in the order of kColumns.
const char* const kColumns[] = {"AdminNm",  "JuminNo",  "LoginID",  "Approve",  "UseType",
                                "Buseo",    "Jikwi",    "TelNo",    "HPhoneNo", "ZipCode",
                                "Address1", "Address2", "MailAddr", "Remark",   "AgentCd"};

// Fifteen values for the fifteen names in kColumns, matched by position alone. A column added to
// or moved in one list needs the same change in the other, or values land in the wrong columns.
QVariantList columnValues(const StaffRecord& r) {
    return {textOrNull(r.adminNm),  textOrNull(r.juminNo), textOrNull(r.loginId),  textOrNull(r.approve),
            textOrNull(r.useType),  textOrNull(r.buseo),   textOrNull(r.jikwi),    textOrNull(r.telNo),
            textOrNull(r.hPhoneNo), textOrNull(r.zipCode), textOrNull(r.address1), textOrNull(r.address2),
            textOrNull(r.mailAddr), textOrNull(r.remark),  agentOrNull(r.agentCd)};
}

// An empty hash means failure. The message is shown here, so the callers just return Failed.
bool hashed(const QString& password, QString* out) {
    *out = HashPassword(password.trimmed());
    if (out->isEmpty())
        ShowDBError({DbErr::CommandFailed, QStringLiteral("비밀번호를 암호화하지 못했습니다."), QString()});
    return !out->isEmpty();
}

} // namespace

// Both sides are lowered, so "Kim" finds "KIM". A query that fails gives Failed and not Free, so a
// database error does not pass for a free id.
LoginIdCheck CheckLoginId(const QString& loginId) {
    if (!OpenRs(QStringLiteral("SELECT LoginID FROM Admin WHERE lower(LoginID) = lower(?)"),
                {loginId.trimmed()}))
        return LoginIdCheck::Failed;
    return gRs.recordCount() > 0 ? LoginIdCheck::Taken : LoginIdCheck::Free;
}

// *out is written only for Done; after Failed or Gone the caller's record is as it was.
WriteResult ReadStaff(int adminCd, StaffRecord* out) {
    if (!OpenRs(QStringLiteral(
                    "SELECT AdminCd, AdminNm, AgentCd, JuminNo, LoginID, Approve, UseType, Buseo, Jikwi, "
                    "TelNo, HPhoneNo, ZipCode, Address1, Address2, MailAddr, Remark, RegDt, EditDt "
                    "FROM Admin WHERE AdminCd = ?"),
                {adminCd}))
        return WriteResult::Failed;
    if (gRs.atEnd())
        return WriteResult::Gone;
    // Columns are fetched by name, so the order of the SELECT does not matter, but the values
    // below must follow the order of the fields in StaffRecord. A Null AgentCd becomes 0, the head
    // office.
    auto t = [](const char16_t* name) { return gRs.text(name).trimmed(); };
    *out = StaffRecord{gRs.value(u"AdminCd").toInt(),
                       t(u"AdminNm"),
                       t(u"JuminNo"),
                       t(u"LoginID"),
                       t(u"Approve"),
                       t(u"UseType"),
                       t(u"Buseo"),
                       t(u"Jikwi"),
                       t(u"TelNo"),
                       t(u"HPhoneNo"),
                       t(u"ZipCode"),
                       t(u"Address1"),
                       t(u"Address2"),
                       t(u"MailAddr"),
                       t(u"Remark"),
                       gRs.value(u"AgentCd").toInt()};
    return WriteResult::Done;
}

// The password is hashed before the transaction starts, so a failure there has touched nothing.
// Each later failure returns without reaching the commit.
WriteResult InsertStaff(const StaffRecord& r, const QString& password, int* adminCd) {
    QString hash;
    if (!hashed(password, &hash))
        return WriteResult::Failed;
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    QStringList names;
    for (const char* c : kColumns)
        names << QLatin1String(c);
    QVariantList params = columnValues(r);
    // The hash is the sixteenth parameter, for Passwd right after the fifteen columns; hence
    // names.size() + 1 placeholders. RegDt takes the server's clock and has no parameter.
    params << hash;
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("INSERT INTO Admin (") + names.join(QStringLiteral(", ")) +
                     QStringLiteral(", Passwd, RegDt) VALUES (") +
                     QStringList(names.size() + 1, QStringLiteral("?")).join(QStringLiteral(", ")) +
                     QStringLiteral(", getdate()) RETURNING AdminCd"),
                 params, &back))
        return WriteResult::Failed;
    const int code = back.cell(0, 0).toInt();
    // Approve "0" asks for all rights. The commit is tried only after the rights rows are in, and
    // adminCd is set only after the commit.
    if (!InsertDefaultRights(code, r.approve.trimmed() == QLatin1String("0")) || !tx.commit())
        return WriteResult::Failed;
    if (adminCd)
        *adminCd = code;
    return WriteResult::Done;
}

WriteResult UpdateStaff(const StaffRecord& r, const QString& password) {
    QStringList sets;
    for (const char* c : kColumns)
        sets << QLatin1String(c) + QStringLiteral(" = ?");
    QVariantList params = columnValues(r);
    // A password of blanks counts as empty too, so Passwd is then left out of the statement.
    if (!password.trimmed().isEmpty()) {
        QString hash;
        if (!hashed(password, &hash))
            return WriteResult::Failed;
        sets << QStringLiteral("Passwd = ?");
        params << hash;
    }
    // The key goes last because its placeholder stands in the WHERE clause, behind the optional
    // Passwd.
    params << r.adminCd;
    return RunKeyedWrite(QStringLiteral("UPDATE Admin SET ") + sets.join(QStringLiteral(", ")) +
                             QStringLiteral(", EditDt = getdate() WHERE AdminCd = ? RETURNING AdminCd"),
                         params);
}

WriteResult DeleteStaff(int adminCd) {
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("DELETE FROM Admin WHERE AdminCd = ? RETURNING AdminCd"), {adminCd}, &back))
        return WriteResult::Failed;
    // No returned row means the key matched nothing; the rights are then left alone and nothing is
    // committed.
    if (back.recordCount() == 0)
        return WriteResult::Gone;
    if (!DeleteUserRights(adminCd) || !tx.commit())
        return WriteResult::Failed;
    return WriteResult::Done;
}

ListQuery StaffListQuery(const StaffFilter& f) {
    ListQuery q;
    // The resident number leaves the database with only its first six characters. The LEFT JOIN
    // keeps members without a branch. UseType and Approve come twice, as texts for display and as
    // raw codes at the end.
    q.select = QStringLiteral(
        "SELECT a.AdminCd, CASE WHEN a.AgentCd IS NULL THEN '본사' ELSE g.AgentNm END AS AgentNm, a.AdminNm, "
        "left(a.JuminNo, 6) || '-*******' AS JuminNo, a.LoginID, "
        "CASE a.UseType WHEN '0' THEN '근무중' WHEN '1' THEN '퇴사' ELSE '코드에러' END AS UseTypeNm, "
        "CASE a.Approve WHEN '0' THEN '관리자' WHEN '1' THEN '사용자' ELSE '배반차자' END AS ApproveNm, "
        "a.TelNo, a.HPhoneNo, a.Buseo, a.Jikwi, "
        "CASE WHEN a.ZipCode IS NULL THEN '' ELSE '(' || a.ZipCode || ')' END || coalesce(a.Address1, '') || "
        "coalesce(a.Address2, '') AS Address, a.MailAddr, a.Remark, "
        "to_char(a.RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDt, to_char(a.EditDt, 'YYYY-MM-DD HH24:MI:SS') AS "
        "EditDt, "
        "a.UseType, a.Approve FROM Admin a LEFT JOIN Agent g ON g.AgentCd = a.AgentCd");
    // The position in this list is the value of f.field, 0 for the name to 8 for the memo, so
    // entries must not be reordered on their own.
    q.addSearch(f.field,
                {{{QStringLiteral("a.AdminNm")}},
                 {{QStringLiteral("a.AdminCd::text")}},
                 {{QStringLiteral("a.JuminNo")}},
                 {{QStringLiteral("a.TelNo"), QStringLiteral("a.HPhoneNo")}, true},
                 {{QStringLiteral("a.Buseo")}},
                 {{QStringLiteral("a.Jikwi")}},
                 {{QStringLiteral("a.Address1"), QStringLiteral("a.Address2")}},
                 {{QStringLiteral("a.MailAddr")}},
                 {{QStringLiteral("a.Remark")}}},
                f.text);
    // Position 0 means no filter, so codes lie one below positions: useType 1 gives '0', working.
    // The tab works alike, 3 giving Approve '2'.
    if (f.useType == 1 || f.useType == 2)
        q.add(QStringLiteral("a.UseType = ?"), {QString::number(f.useType - 1)});
    if (f.tab >= 1 && f.tab <= 3)
        q.add(QStringLiteral("a.Approve = ?"), {QString::number(f.tab - 1)});
    if (f.days == 1)
        q.addDayRange(QStringLiteral("a.RegDt"), f.from, f.to);
    else if (f.days == 2)
        q.addDayRange(QStringLiteral("a.EditDt"), f.from, f.to);
    if (f.agentCd != 0)
        q.add(QStringLiteral("a.AgentCd = ?"), {f.agentCd});
    // Members of the same name are ordered by their code, which keeps the order the same from one
    // reading to the next.
    q.order = QStringLiteral("a.AdminNm NULLS FIRST, a.AdminCd");
    return q;
}
