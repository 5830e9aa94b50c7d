/*
 * Records a log-in or log-out in two steps: a history row for each call, then the marks in the
 * user's Admin row. The global gAdminCd says whose they are. The workstation's name, its system
 * user and its address are cut or cleaned before they go into the row.
 */
#include "core/settings/LoginHistory.h"

#include "core/settings/AppVersion.h"
#include "core/db/DBConnect.h"
#include "core/files/LocalAddress.h"
#include "core/settings/Session.h"

#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>

namespace {

QString removeAll(QString text, const QStringList& parts) {
    for (const QString& p : parts)
        text.remove(p);
    return text;
}

} // namespace

QString GetPcName() { return QSysInfo::machineHostName().left(31); }

QString GetWinUserName() {
    // Looks up the effective user, so the name does not depend on the environment; USER serves
    // only when there is no entry. The C library owns the record and may overwrite it at the next
    // lookup, so the name is copied out at once.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name).left(254);
    return qEnvironmentVariable("USER").left(254);
}

QString CleanLoginAddress(const QString& address) {
    const QString cleaned = removeAll(address.trimmed(), {QStringLiteral("'"), QStringLiteral("!"), QStringLiteral(","),
                                                          QStringLiteral("`"), QStringLiteral("%")});
    // An address made up only of removed characters, such as "'%", also becomes "NOT", so the
    // result is never empty.
    return cleaned.trimmed().isEmpty() ? QStringLiteral("NOT") : cleaned;
}

QString CleanLoginName(const QString& name) {
    QString t = name.trimmed().isEmpty() ? QStringLiteral("NOT") : name;
    t = removeAll(t, {QStringLiteral("\r\n"), QStringLiteral("<td>"), QStringLiteral(";"), QString(QChar(u'\0')),
                      QStringLiteral("\t")})
            .trimmed();
    // Hyphens go too: "PC-01.shop" becomes "PC01shop". The hyphen that WriteLoginHistory puts
    // between the two names is therefore the only one in the remark.
    return removeAll(t, {QStringLiteral("'"), QStringLiteral("."), QStringLiteral(","), QStringLiteral("`"),
                         QStringLiteral("%"), QStringLiteral("-"), QStringLiteral("~"), QStringLiteral(";"),
                         QStringLiteral("@"), QStringLiteral("&")});
}

void WriteLoginHistory(int kind) {
    const QString remark = CleanLoginName(GetPcName()) + QLatin1Char('-') + CleanLoginName(GetWinUserName());
    ExecSQL(QStringLiteral("INSERT INTO LoginHistory (AdminCd, LType, IPAddress, AppVer, Remark, RegDt) "
                           "VALUES (?, ?, ?, ?, ?, getdate())"),
            {gAdminCd, kind == LoginIn ? QStringLiteral("IN") : QStringLiteral("OUT"),
             CleanLoginAddress(GetLocalIPAddress()), AppVersionText(), remark});
    // Code 0 gets its history row, but no Admin row is marked for it.
    if (gAdminCd == 0)
        return;
    if (kind == LoginIn) {
        // COALESCE starts the count at 1 for a user whose LoginCnt is NULL, since NULL + 1 would
        // stay NULL.
        ExecSQL(QStringLiteral("UPDATE Admin SET LoginChk = '0', LoginCnt = COALESCE(LoginCnt, 0) + 1 WHERE AdminCd = ?"),
                {gAdminCd});
    } else {
        // The kind itself is stored as the mark, "1" for LoginOut, so the numbers of LoginKind are
        // data and must not change.
        ExecSQL(QStringLiteral("UPDATE Admin SET LoginChk = ? WHERE AdminCd = ?"), {QString::number(kind), gAdminCd});
    }
}
