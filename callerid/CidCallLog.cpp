/*
 * Looks up who is calling, writes the call into the log and later marks it as taken, all through
 * stored functions of the shop database. Each query leaves its result in the shared gRs, so a row
 * must be read before the next query runs. Blank texts are turned into typed nulls on the way in.
 */
#include "callerid/CidCallLog.h"

#include "callerid/CidArgs.h"
#include "callerid/CidDb.h"
#include "callerid/CidText.h"
#include "core/DBConnect.h"
#include "core/MousePointer.h"
#include "core/Session.h"
#include "core/TypedNull.h"

#include <optional>

namespace {

// The number of a conversion that failed.
constexpr long kTypeMismatch = 13;

QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? NullText() : QVariant(t);
}

// Null when blank; nothing when the text is no number.
std::optional<QVariant> intOrNull(const QString& text) {
    // Three outcomes: "" gives a null integer, "12" gives 12 and "1a" gives no value at all, which
    // lets a caller tell a blank code from a wrong one.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return NullInt();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return QVariant(n);
}

// False means either no row or a failed query; only `failed` tells them apart. `caller` is
// untouched in both cases.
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

// The second look-up runs only when the first one worked and found nobody. After a failure the
// caller is blank, and `failed`, which may be null, is set either way.
CidCaller LookUpCaller(const QString& number, bool* failed) {
    bool broke = false;
    CidCaller caller;
    const QString n = number.trimmed();
    if (!firstRow(CustomerLookUpSql(), {n, NullText()}, "CustNm", "CustCd", &caller, &broke) && !broke)
        firstRow(NotCustomLookUpSql(), {n, NullText(), NullInt()}, "CustNm", "CustNotCd", &caller, &broke);
    if (broke)
        caller = {};
    if (failed)
        *failed = broke;
    return caller;
}

bool InsertCallRecord(const QString& line, const QString& date, const QString& time, const QString& number,
                      const QString& custCd) {
    const bool wasBusy = gBusy;
    gBusy = true;
    ShowHourglass();
    // A branch code that is no number is stored as null, like a blank one, so it doesn't keep the
    // call out of the log.
    const QVariant agent = intOrNull(gCidArgs.agentCd).value_or(NullInt());
    QString day = date, at = time;
    // A withheld or cut number ("?") has no telephone text.
    const QString n = number.trimmed();
    // The length is tested here because FormatTelStr hands back a text with other characters as it
    // came: "?" would otherwise be stored as the number.
    const QString tel = n.size() <= 6 ? QString() : FormatTelStr(n);
    const bool ok = CidOpenRs(QStringLiteral("SELECT sI_CID(?, ?, ?, ?, ?, ?, ?, ?, ?, ?) AS Result"),
                              {line.trimmed(), day.remove(QLatin1Char('-')), at.remove(QLatin1Char(':')), tel,
                               QStringLiteral("0"), QStringLiteral("0"), textOrNull(custCd), NullInt(),
                               NullText(), agent});
    RestorePointer();
    // A failure's report has cleared the flag already.
    if (ok)
        gBusy = wasBusy;
    return ok;
}

bool MarkCallTaken(qint32 cidSeq, const QString& custCd, const QString& adminCd, const QString& adminNm) {
    // Unlike the branch above, a wrong user code stops the step before any query is sent and is
    // reported as a type mismatch. A blank code passes as null.
    const auto admin = intOrNull(adminCd);
    if (!admin) {
        CidShowDBError(DbError{
            kTypeMismatch, QStringLiteral("사용자 코드가 숫자가 아닙니다: ") + adminCd.trimmed(), QString()});
        return false;
    }
    if (!CidOpenRs(QStringLiteral("SELECT sU_CID(?, ?, ?, ?) AS Result"),
                   {cidSeq, textOrNull(custCd), *admin, textOrNull(adminNm)}))
        return false;
    gRs.moveFirst();
    // A result of 0 gives false without an error report, so false alone doesn't mean that the
    // database failed.
    return gRs.value(u"Result").toInt() > 0;
}
