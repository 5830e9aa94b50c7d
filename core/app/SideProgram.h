// The side programs that Orvessa starts (the SMS senders, the caller-ID programs): the argument
// line they are started with, the password beside it, the name by which a running copy answers,
// and the start itself.
//
// The line keeps the order of its fields, joined by "■" (U+25A0). The password never stands on it
// (a command line is readable by every local user): its field stays empty and the password goes in
// one variable of the child's environment, which the side program takes and removes first.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QLocalServer;

inline constexpr QChar kSideArgSeparator = QChar(0x25A0);
// The variable of the child's environment that carries the shop database's password.
inline constexpr char kSidePasswordVariable[] = "ORVESSA_SIDE_DBPASS";

// The connection and login values a side program starts with.
struct SideLogin {
    QString dbName, dbServer, dbPort, dbUser, dbPass;
    int adminCd = 0; // 0: the built-in login
    QString adminNm;
    QString ownRegNo; // digits only
    int agentCd = 0;  // 0: head office
};
// The values of this session (Session.h).
SideLogin SessionSideLogin();

// The lines: Pellum's eight fields, Nerrow's seven (the same without the registration number), both
// without a trailing separator; the caller-ID programs' nine, each followed by one.
enum class SideLine { Pellum, Nerrow, CallerId };

// The line for `form`, the password's field empty. Nothing when a value cannot travel on it (it
// holds the separator or a control character): then `fault` names the value.
std::optional<QString> BuildSideArgs(SideLine form, const SideLogin& login, QString* fault = nullptr);
inline std::optional<QString> SMSArgs(const SideLogin& login, bool forPellum, QString* fault = nullptr) {
    return BuildSideArgs(forPellum ? SideLine::Pellum : SideLine::Nerrow, login, fault);
}
inline std::optional<QString> CIDArgs(const SideLogin& login, QString* fault = nullptr) {
    return BuildSideArgs(SideLine::CallerId, login, fault);
}

// A side program's reading of its line: its arguments behind the program (joined with one blank,
// should the line have come in pieces), split at every U+25A0; parts beyond the form's are
// ignored. Nothing when a field is missing or a number is none: then `fault` says which. The
// password is not on the line: pass what TakeSidePassword gave.
std::optional<SideLogin> ReadSideArgs(SideLine form, const QStringList& arguments, const QString& password,
                                      QString* fault = nullptr);

// Takes the password out of this process's environment: the value, and the variable gone (its
// bytes overwritten too), so that nothing this program starts inherits it. Call it first in main.
QString TakeSidePassword();

// The program file in ProgramDir(), and whether it is there.
QString SideProgramPath(const QString& program);
bool SideProgramExists(const QString& program);

// The local name a running copy of `program` holds: one per user and program folder, letter case
// aside.
QString SideProgramServerName(const QString& program);
// Whether a running copy of `program` answers on its name.
bool SideProgramRunning(const QString& program);
// Makes `server` hold the name of `program`: false when another copy answers there or the name
// cannot be taken. A name left behind by a copy that died is taken over.
bool HoldSideProgramName(QLocalServer* server, const QString& program);

// Starts `program` from ProgramDir() without waiting: the line as one argument, the password in the
// child's environment. False when it could not be started.
bool StartSideProgram(const QString& program, const QString& line, const QString& password, qint64* pid = nullptr);
