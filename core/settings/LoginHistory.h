// Log-in and log-out rows, and the user's log-in marks in Admin.
#pragma once

#include <QString>

enum LoginKind { LoginIn = 0, LoginOut = 1 };

// Writes the history row and, for a real user, the Admin marks. The caller opens and closes gConn.
void WriteLoginHistory(int kind);

QString GetPcName();
QString GetWinUserName();

// The parts of the row as they are cleaned before the insert.
QString CleanLoginAddress(const QString& address);
QString CleanLoginName(const QString& name);
