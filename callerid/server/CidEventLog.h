// The caller-ID server's event log file, written when the server ends from its tray menu: the texts
// of the event list, first to last, one CR LF line each in the Korean code page (CP949), in the
// folder Log of the settings folder (the program's folder is not writable on Linux), named "Log",
// the office's date "YYYYMMDD", "_HH" and "_MM". An exit in the same minute replaces the file.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

QString CidEventLogFolder();
QString CidEventLogName(const QDateTime& at);

// Writes the file for now (OfficeNow) into `folder`, created when missing. A folder or file that
// cannot be made or written is reported through CidShowDBError and answers false; the caller's
// exit goes on.
bool WriteEventLog(const QStringList& lines, const QString& folder = CidEventLogFolder());
