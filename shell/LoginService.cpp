/*
 * Decides whether a typed login may go on and carries the steps around it: session globals,
 * login-history rows, reminder, version hint and INI values. CheckLogin turns the id and password
 * into a verdict, RefusalOf words the refusals, and the session is filled from the LoginUser that
 * came with the verdict. Queries share the recordset gRs, so its values are copied out before
 * anything else can query. The functions that open the shop connection close it again before they
 * return.
 */
#include "shell/LoginService.h"

#include "core/settings/AppPaths.h"
#include "core/settings/AppVersion.h"
#include "core/db/DBConnect.h"
#include "core/settings/IniFile.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/LoginHistory.h"
#include "core/settings/PasswordHash.h"
#include "core/settings/Session.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kLoginSection = QStringLiteral("LOGIN");
constexpr int kLoginIdColumnWidth = 20;

// What no staff row can hold: longer than the column, a control character (a NUL would not even
// reach the server), or broken text.
bool impossibleLoginId(const QString& id) {
    // The size counts UTF-16 units: 20 pass and 21 are refused, and a character outside the basic
    // plane counts as two.
    if (id.size() > kLoginIdColumnWidth || !QStringView(id).isValidUtf16())
        return true;
    return std::any_of(id.cbegin(), id.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Reads the row on the shop connection, which the caller has opened. None when there is no row
// whose password matches, or when the read failed (`readFailed`).
std::optional<LoginUser> findUser(const QString& id, const QString& password, bool* readFailed) {
    *readFailed = !OpenRs(
        QStringLiteral("SELECT AdminCd, AdminNm, Approve, UseType, AgentCd, LoginChk, LoginCnt, Passwd "
                       "FROM Admin WHERE lower(LoginID) = lower(?) AND Approve IN ('0', '1', '2') "
                       "ORDER BY AdminCd"),
        {id});
    if (*readFailed)
        return std::nullopt;
    // The lookup ignores case, so several rows may match; the one with the lowest AdminCd comes
    // first and is the one whose password is checked.
    if (gRs.atEnd())
        return std::nullopt;
    LoginUser u;
    u.adminCd = gRs.value(u"AdminCd").toInt();
    const QString stored = gRs.text(u"Passwd");
    u.adminNm = gRs.text(u"AdminNm");
    u.approve = gRs.text(u"Approve").trimmed();
    u.useType = gRs.text(u"UseType").trimmed();
    // Kept as a QVariant so that FillSession can tell a null branch from branch 0.
    u.agentCd = gRs.value(u"AgentCd");
    u.loginChk = gRs.text(u"LoginChk").trimmed();
    u.loginCnt = gRs.isNull(u"LoginCnt") ? 0 : gRs.value(u"LoginCnt").toInt();
    // The check may store the password again hashed, which replaces gRs: the values are read first.
    if (!CheckAdminPassword(u.adminCd, stored, password))
        return std::nullopt;
    return u;
}

} // namespace

bool IsBuiltInLogin(const QString& loginId, const QString& password) {
    const QString name = gInstall.masterLogin.trimmed();
    // The empty name is ruled out before the comparison, because an empty typed id would otherwise
    // equal it.
    if (name.isEmpty() || !IsPasswordHash(gInstall.masterPassHash) || loginId.trimmed() != name)
        return false;
    return CheckPassword(gInstall.masterPassHash, password.trimmed()).ok;
}

LoginCheck CheckLogin(const QString& loginId, const QString& password) {
    const QString id = loginId.trimmed();
    const QString pass = password.trimmed();
    if (id.isEmpty())
        return {LoginVerdict::EmptyId, {}};
    if (pass.isEmpty())
        return {LoginVerdict::EmptyPassword, {}};
    // Tested before the database is opened, so this login works while the server is down. With
    // another password the same id goes on to the staff lookup.
    if (IsBuiltInLogin(id, pass))
        return {LoginVerdict::BuiltIn, {}};
    if (impossibleLoginId(id))
        return {LoginVerdict::NotFound, {}};

    // The second call is a retry and runs when the first fails; NoDatabase needs both to fail.
    if (!OpenDB() && !OpenDB())
        return {LoginVerdict::NoDatabase, {}};
    bool readFailed = false;
    const std::optional<LoginUser> user = findUser(id, pass, &readFailed);
    // The connection can go here because `user` holds copies, not references into gRs.
    CloseDB();
    if (readFailed)
        return {LoginVerdict::NoDatabase, {}};
    if (!user)
        return {LoginVerdict::NotFound, {}};
    // The order of these tests matters: a row with UseType "1" and LoginChk "0" comes back as
    // Retired, so a user who may not log in is never asked about ending another session.
    if (user->useType == QLatin1String("1"))
        return {LoginVerdict::Retired, *user};
    if (user->approve == QLatin1String("2"))
        return {LoginVerdict::DispatchOnly, *user};
    if (user->loginChk == QLatin1String("0"))
        return {LoginVerdict::Duplicate, *user};
    return {LoginVerdict::Ready, *user};
}

std::optional<Refusal> RefusalOf(LoginVerdict verdict) {
    switch (verdict) {
    case LoginVerdict::EmptyId:
        return Refusal{QStringLiteral("로그인아이디를 입력하여 주십시오.!"), MsgIcon::Warning};
    case LoginVerdict::EmptyPassword:
        return Refusal{QStringLiteral("비밀번호를 입력하여 주십시오.!"), MsgIcon::Warning};
    case LoginVerdict::NotFound:
        return Refusal{QStringLiteral("인증되지 않은 사용자 이거나 틀린 아이디 또는 비밀번호 입니다.!"),
                       MsgIcon::Warning};
    case LoginVerdict::Retired:
        return Refusal{
            QStringLiteral("퇴사자는 프로그램을 사용하실수가 없습니다. 관리자에게 문의하시길 바랍니다."),
            MsgIcon::Critical};
    case LoginVerdict::DispatchOnly:
        return Refusal{QStringLiteral("배반차 기록용 직원은 프로그램을 사용하실수가 없습니다. 관리자에게 "
                                      "문의하시길 바랍니다."),
                       MsgIcon::Critical};
    // None does not by itself mean that the login may proceed: NoDatabase ends up here too, so the
    // caller has to look at the verdict as well. Naming the cases instead of using a default lets
    // the compiler warn about a new verdict.
    case LoginVerdict::NoDatabase:
    case LoginVerdict::BuiltIn:
    case LoginVerdict::Duplicate:
    case LoginVerdict::Ready:
        break;
    }
    return std::nullopt;
}

void FillSession(const LoginUser& user) {
    // With a null AgentCd the branch already in gAgentCd stays; the other values are overwritten.
    if (!user.agentCd.isNull())
        gAgentCd = user.agentCd.toInt();
    gAdminCd = user.adminCd;
    gAdminNm = user.adminNm;
    gApprove = user.approve;
    gLoginCnt = user.loginCnt;
}

void FillBuiltInSession() {
    // gLoginCnt is not set here and keeps its earlier value.
    gAgentCd = 0;
    gAdminCd = 0;
    gAdminNm = QStringLiteral("Master");
    gApprove = QStringLiteral("0");
}

QString DuplicateSessionText(const QString& loginId) {
    return QStringLiteral("동일아이디 접속 : ") + loginId.trimmed() +
           QStringLiteral("는 현재 접속 되어 있는 상태이거나 비정상적인 종료가 발생했습니다. ") + kCrLf +
           kCrLf + QStringLiteral("기존 접속을 해제 시키고 다시 로그인을 하시겠습니까?");
}

void EndOtherSession() {
    // One retry, as in CheckLogin. If both attempts fail, no row is written and the caller is not
    // told.
    if (OpenDB() || OpenDB())
        WriteLoginHistory(LoginOut);
    CloseDB();
}

void WriteLoginRow() {
    if (OpenDB() || OpenDB())
        WriteLoginHistory(LoginIn);
    CloseDB();
}

std::optional<QList<ReminderEntry>> ReadReminder(int adminCd, const QDate& today) {
    std::optional<QList<ReminderEntry>> out;
    if (!OpenDB())
        OpenDB();
    if (OpenRs(QStringLiteral("SELECT MonthDt, MonthTime, SubJect, MonthType FROM DaysMonth "
                              "WHERE MonthDt <= ? AND KnewType = '0' AND (MonthType = '0' OR AdminCd = ?) "
                              "ORDER BY MonthDt, MonthTime NULLS FIRST, MonthID"),
               {today.toString(QStringLiteral("yyyy-MM-dd")), adminCd})) {
        // Made before the loop, so a successful read without rows gives an empty list, while a
        // failed read leaves `out` without a value.
        out.emplace();
        for (; !gRs.atEnd(); gRs.moveNext())
            out->append({gRs.text(u"MonthDt"), gRs.text(u"MonthTime"), gRs.text(u"SubJect"),
                         gRs.text(u"MonthType").trimmed()});
    }
    CloseDB();
    return out;
}

QString ReminderText(const QList<ReminderEntry>& entries) {
    QStringList lines;
    lines << QStringLiteral("총 ") + QString::number(entries.size()) +
                 QStringLiteral("개의 확인되지 않은 일정이 있습니다.!!")
          << QString();
    int i = 0;
    for (const ReminderEntry& e : entries) {
        // Types other than "0" can only have come through the query's AdminCd condition, so they
        // are the user's own.
        const QString scope =
            e.monthType == QLatin1String("0") ? QStringLiteral("(전체일정)") : QStringLiteral("(개인일정)");
        lines << QString::number(++i) + QStringLiteral(". ") + scope + QStringLiteral(" → 일시 : [") +
                     e.monthDt + QStringLiteral("]  ") + QStringLiteral("시간 : [") + e.monthTime +
                     QStringLiteral("]  ") + QStringLiteral("제목 : [") + e.subject + QStringLiteral("]");
    }
    lines << QString() << QStringLiteral("※ 상단 [보조.부가서비스]-[업무일정]에서 해당 일정을 확인하시길 바랍니다.!");
    return lines.join(kCrLf);
}

void ShowReminder(int adminCd, const QDate& today) {
    const auto entries = ReadReminder(adminCd, today);
    // A failed read and an empty list both end without a message here.
    if (entries && !entries->isEmpty())
        MsgBox(ReminderText(*entries), MsgIcon::Information, MsgButtons::Ok, kReminderTitle);
}

QString VersionLabel() {
    return QStringLiteral("Version : ") + AppVersionText();
}

bool IsNewerVersion(const QString& published, int major, int minor, int revision) {
    QString digits = published.trimmed();
    digits.remove(QLatin1Char('.'));
    bool ok = false;
    // Empty text, letters and a number too large for 64 bits all clear `ok`.
    const qulonglong newest = digits.toULongLong(&ok);
    if (!ok)
        return false;
    const QString running = QString::number(major) + QString::number(minor) + QLatin1Char('0') +
                            QString(QStringLiteral("000") + QString::number(revision)).right(3);
    return newest > running.toULongLong();
}

void CheckVersion() {
    if (gLastAppVer.trimmed().isEmpty())
        return;
    if (!IsNewerVersion(gLastAppVer, ORVESSA_VERSION_MAJOR, ORVESSA_VERSION_MINOR, ORVESSA_VERSION_PATCH))
        return;
    MsgBox(
        QStringLiteral("수동 업데이트 권장 :  현재 사용하시는 프로그램은 최신 버젼의 프로그램이 아닙니다.") +
            kCrLf + kCrLf + QStringLiteral("바탕화면에 있는 'Tarva수동업데이트'를 실행하시길 바랍니다."),
        MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("최신 업데이트 권장"));
}

QString StartScreenForm(const QString& stpType0) {
    // The position is the stored setting, so entries must not be moved: "1" gives frmOrder, and
    // "5" gives an empty name, the same result as a number outside the table.
    static const char* const kScreens[] = {"frmMaininformation", "frmOrder", "frmRenter",      "frmCar",
                                           "frmMonthDays",       "",         "frmCarCurStatus"};
    bool ok = false;
    const int n = stpType0.trimmed().toInt(&ok);
    if (!ok || n < 0 || n >= int(std::size(kScreens)))
        return QString();
    return QString::fromLatin1(kScreens[n]);
}

QString RememberedLoginId(const QString& zodUdirIni) {
    if (!QFileInfo::exists(zodUdirIni))
        return QString();
    return GetIniValue(kLoginSection, QStringLiteral("LOGINID"), zodUdirIni).trimmed();
}

void RememberLoginId(const QString& zodUdirIni, const QString& loginId, bool remember) {
    if (!QFileInfo::exists(zodUdirIni))
        return;
    // Without `remember` the stored LOGINID is left as it is and just SID changes to 0.
    if (remember)
        SetIniValue(kLoginSection, QStringLiteral("LOGINID"), loginId.trimmed(), zodUdirIni);
    SetIniValue(kLoginSection, QStringLiteral("SID"), remember ? QStringLiteral("1") : QStringLiteral("0"),
                zodUdirIni);
}

void EnsureTempFolder() {
    // mkpath also creates missing parent folders and succeeds when the folder is already there, so
    // this may run at every start.
    QDir(AppPath()).mkpath(QStringLiteral("Temp"));
}
