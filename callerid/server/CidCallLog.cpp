/*
 * Finds out whose number is calling and writes the call log through the database's functions, with
 * each value bound as a parameter. LookUpCaller reads through the shared recordset gRs and needs
 * the connection open beforehand. StoreCall and MarkCallTaken run on the CidCallDb they are given
 * and turn its outcome into flags and an error text for the caller.
 */
#include "callerid/server/CidCallLog.h"

#include "callerid/CidArgs.h"
#include "callerid/CidDb.h"
#include "callerid/CidText.h"
#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/db/TypedNull.h"

#include <optional>

namespace {

QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? NullText() : QVariant(t);
}

// Null when blank; nothing when the text is no number.
std::optional<QVariant> intOrNull(const QString& text) {
    // Three results: " 12 " gives 12, a blank gives a typed null, "12a" gives nothing, and each
    // caller decides what that last case means.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return NullInt();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return QVariant(n);
}

// False means either no row or a failed statement. Only a failure sets `failed`, and it is not
// cleared here, so the caller has to start it at false.
bool firstRow(const QString& sql, const QVariantList& params, const char* nameCol, const char* codeCol,
              CidCaller* caller, bool* failed) {
    if (!CidOpenRs(sql, params)) {
        *failed = true;
        return false;
    }
    if (gRs.recordCount() == 0)
        return false;
    gRs.moveFirst();
    caller->name = gRs.text(QString::fromLatin1(nameCol)).trimmed();
    caller->code = gRs.text(QString::fromLatin1(codeCol)).trimmed();
    return true;
}

} // namespace

QString CustomerLookUpSql() {
    return QStringLiteral("SELECT CustCd, CustNm FROM sGet_CIDCheckCustom(?, ?) LIMIT 1");
}

QString NotCustomLookUpSql() {
    return QStringLiteral("SELECT CustNotCd, CustNm FROM sGet_CIDCheckNotCustom(?, ?, ?) LIMIT 1");
}

CidCaller LookUpCaller(const QString& number, bool* failed) {
    bool broke = false;
    CidCaller caller;
    const QString n = number.trimmed();
    // The non-customer look-up runs only when the first statement worked and found nobody; after a
    // failure it is skipped.
    if (!firstRow(CustomerLookUpSql(), {n, NullText()}, "CustNm", "CustCd", &caller, &broke) && !broke)
        firstRow(NotCustomLookUpSql(), {n, NullText(), NullInt()}, "CustNm", "CustNotCd", &caller, &broke);
    if (broke)
        caller = {};
    if (failed)
        *failed = broke;
    return caller;
}

QString CallTelText(const QString& number) {
    const QString n = number.trimmed();
    // A withheld number has none; a short one (114) is kept as its digits, which have no dashes.
    if (n == QLatin1String("?"))
        return QString();
    const QString tel = FormatTelStr(n);
    return tel.isEmpty() ? n : tel;
}

// Eight parameters in order: the number twice, then line, day, time, number text, branch and key.
// The one-row table with its LEFT JOIN makes sI_CID run once even when nobody has the number; name
// and code are then null. Selecting from `who` alone would give no row and store no call.
QString StoreCallSql() {
    // The look-ups of LookUpCaller and the insert in one statement: each round trip to the server
    // delays every desk's notice. The customer's branch runs first and the other only without it.
    return QStringLiteral(
        "WITH who AS ((SELECT CustCd::text AS Code, CustNm FROM sGet_CIDCheckCustom(?, NULL) LIMIT 1) "
        "UNION ALL (SELECT CustNotCd::text, CustNm FROM sGet_CIDCheckNotCustom(?, NULL, NULL) LIMIT 1) "
        "LIMIT 1) "
        "SELECT W.CustNm, W.Code, sI_CID(?, ?, ?, ?, '0', '0', W.Code, NULL, NULL, ?, ?) AS Result "
        "FROM (SELECT 1) One LEFT JOIN who W ON true");
}

CidStoredCall StoreCall(CidCallDb& db, const QString& line, const QString& date, const QString& time,
                        const QString& number, const QString& key) {
    // A branch that is no number goes as null instead of stopping the call from being stored.
    const QVariant agent = intOrNull(gCidArgs.agentCd).value_or(NullInt());
    // Copies, because remove() edits in place: "2024-03-05" is sent as "20240305" and "14:07" as
    // "1407".
    QString day = date, at = time;
    const QString n = number.trimmed();
    CidStoredCall out;
    const CidCallDb::Answer a = db.run(StoreCallSql(), {n, n, line.trimmed(), day.remove(QLatin1Char('-')),
                                                        at.remove(QLatin1Char(':')), CallTelText(n), agent, key});
    // The statement returns one row for a stored call, so an answer without rows does not count as
    // stored.
    out.stored = a.outcome == CidCallDb::Outcome::Done && !a.rows.isEmpty();
    out.noAnswer = a.outcome == CidCallDb::Outcome::NoAnswer;
    out.error = a.error;
    if (out.stored) {
        out.caller.name = a.rows[0].value(0).trimmed();
        out.caller.code = a.rows[0].value(1).trimmed();
        out.cidSeq = a.rows[0].value(2).toInt();
    }
    return out;
}

// A blank user code is sent as null, but one that is no number ends here, before anything reaches
// the database.
bool MarkCallTaken(CidCallDb& db, qint32 cidSeq, const QString& custCd, const QString& adminCd, const QString& adminNm,
                   QString* error) {
    const auto admin = intOrNull(adminCd);
    if (!admin) {
        if (error)
            *error = QStringLiteral("사용자 코드가 숫자가 아닙니다: ") + adminCd.trimmed();
        return false;
    }
    const CidCallDb::Answer a =
        db.run(QStringLiteral("SELECT sU_CID(?, ?, ?, ?) AS Result"), {cidSeq, textOrNull(custCd), *admin, textOrNull(adminNm)});
    if (error)
        *error = a.outcome == CidCallDb::Outcome::NoAnswer
                     ? QStringLiteral("데이터베이스가 %1ms 안에 응답하지 않습니다.").arg(db.deadline())
                     : a.error;
    // The function's result has to be above zero; a statement that ran but returned 0 gives false
    // with whatever error text the answer held.
    return a.outcome == CidCallDb::Outcome::Done && !a.rows.isEmpty() && a.rows[0].value(0).toInt() > 0;
}
