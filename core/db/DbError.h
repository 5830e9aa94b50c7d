// The current database error, numbered as the error reporter knows it.
#pragma once

#include <QString>

class QSqlError;

namespace DbErr {
constexpr long None = 0;
constexpr long ObjectNotSet = 91;              // no open connection or result
constexpr long Dropped = 10005;                 // the connection went away mid-action
constexpr long RpcInvalidMethod = long(0x80010107);
constexpr long RpcDisconnected = long(0x80010108);
constexpr long Raised = 50000;                  // a server function refused with its own text
constexpr long IntegrityViolation = long(0x80040E2F);
constexpr long ServerUnreachable = long(0x80004005);
constexpr long LogonFailed = long(0x80040E4D);
constexpr long CommandFailed = long(0x80040E14);
} // namespace DbErr

struct DbError {
    long number = DbErr::None;
    QString description;
    QString sqlState;

    bool isSet() const { return number != DbErr::None; }
};

// Maps a failed open of a connection.
DbError dbErrorFromConnect(const QSqlError& error);
// Maps a failed statement; `connectionAlive` tells whether the session survived it.
DbError dbErrorFromStatement(const QSqlError& error, bool connectionAlive);

// Whether the statement was refused by the named constraint or unique index: its SQL state and its
// name, which stands in the server's message whatever its language.
bool RefusedByRule(const DbError& error, const char* sqlState, const char* rule);

// The current error, as the last failing call left it.
inline DbError gErr;
