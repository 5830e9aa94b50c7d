// The login's rules and reads, apart from the login window: who may log in, the session values,
// the schedule reminder, the version hint, the start screen and the workstation's INI files.
#pragma once

#include "core/app/MsgBox.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The staff row as the login reads it.
struct LoginUser {
    int adminCd = 0;
    QString adminNm;
    QString approve;
    QString useType;
    QString loginChk;
    QVariant agentCd; // Null keeps the session's branch
    int loginCnt = 0; // as read, before this login raises it
};

enum class LoginVerdict {
    EmptyId,
    EmptyPassword,
    BuiltIn,  // the installation's own administrator login
    NotFound, // unknown id, wrong password or unknown level
    NoDatabase, // the database could not be reached or read: the layer has said so
    Retired,
    DispatchOnly,
    Duplicate, // the user counts as logged in somewhere: ask first
    Ready,
};

struct LoginCheck {
    LoginVerdict verdict = LoginVerdict::NotFound;
    LoginUser user; // filled from Retired on
};

// Checks the typed id and password (both trimmed) against the built-in login and the staff table.
// The staff row is looked up by its id alone and the password checked with the shared hash helper;
// an id that no staff row can hold is refused without asking the database. Opens and closes the
// shop connection itself; a failed open or read has been reported by the database layer and comes
// back as NoDatabase.
LoginCheck CheckLogin(const QString& loginId, const QString& password);

// The installation's built-in login: MASTERLOGIN typed exactly (case counts) with the password of
// MASTERPASSHASH. Off while either setting is empty or the hash is no password hash.
bool IsBuiltInLogin(const QString& loginId, const QString& password);

// The message of a refusal (title: the product title); none for the verdicts that go on.
struct Refusal {
    QString text;
    MsgIcon icon;
};
std::optional<Refusal> RefusalOf(LoginVerdict verdict);

// Session values of a user login, and of the built-in login.
void FillSession(const LoginUser& user);
void FillBuiltInSession();

// The duplicate-session question for the typed id.
QString DuplicateSessionText(const QString& loginId);
inline const QString kDuplicateSessionTitle = QStringLiteral("동일아이디 접속");
// The log-out row for the session that the other workstation left open; the log-in row of this one.
void EndOtherSession();
void WriteLoginRow();

// The schedule reminder: unacknowledged entries dated `today` or earlier, shared ones and the user's
// own, by date and time. None when the read fails (reported by the database layer).
struct ReminderEntry {
    QString monthDt, monthTime, subject, monthType;
};
std::optional<QList<ReminderEntry>> ReadReminder(int adminCd, const QDate& today);
QString ReminderText(const QList<ReminderEntry>& entries);
inline const QString kReminderTitle = QStringLiteral("업무일정 알림!!!");
// Reads and, when there is something to remind, shows the message.
void ShowReminder(int adminCd, const QDate& today);

// "Version : 3.0.0.125" for the running program.
QString VersionLabel();
// Whether the published version is newer than the running one, each read as digits: the published
// one with its dots removed, the running one as major, minor, 0 and the revision in three digits.
// A published text that is no number is never newer.
bool IsNewerVersion(const QString& published, int major, int minor, int revision);
// Shows the update hint when gLastAppVer is newer than the running program.
void CheckVersion();

// The form that the start-screen setting opens; empty for none.
QString StartScreenForm(const QString& stpType0);

// ZodUdir.ini [Login]: the remembered login id, and the writes after a login has passed its checks
// (only when the file exists; never creates it).
QString RememberedLoginId(const QString& zodUdirIni);
void RememberLoginId(const QString& zodUdirIni, const QString& loginId, bool remember);

// The folder of filled documents; made when missing.
void EnsureTempFolder();
