// The caller-ID server's event log file: the texts of the event list, first to last, one CR LF line
// each in the Korean code page (CP949), in the folder Log of the settings folder (the program's
// folder is not writable on Linux), named "Log", the office's date "YYYYMMDD", "_HH" and "_MM".
// The file is written as the lines come, so that a kill or a crash keeps the day up to its moment;
// the exit from the tray gives it the name of the exit's minute.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>

class QFile;

QString CidEventLogFolder();
QString CidEventLogName(const QDateTime& at);

class CidEventFile {
public:
    // No folder: CidEventLogFolder() as it is when the first line comes.
    explicit CidEventFile(QString folder = QString());
    ~CidEventFile();
    CidEventFile(const CidEventFile&) = delete;
    CidEventFile& operator=(const CidEventFile&) = delete;

    // Appends one line and hands it to the system at once. The first line of a run, and the first
    // of each office day, opens the file named by its moment (an earlier run's file of that minute
    // is added to). A folder or file that cannot be made or written is reported once through
    // CidShowDBError; the lines after it are not written until the next day's file.
    void append(const QString& text);
    // The tray's exit: the file takes the exit's name (OfficeNow), replacing a file of that name;
    // without a line there is an empty file of that name. Nothing is written again. False after
    // the report of a file that could not be made or moved; the exit goes on.
    bool finish();
    // The file the lines go to now (empty before the first).
    QString path() const;

private:
    bool open(const QDateTime& at);
    QString folder() const { return m_folder.isEmpty() ? CidEventLogFolder() : m_folder; }

    QString m_folder;
    std::unique_ptr<QFile> m_file;
    QDate m_day;
    bool m_failed = false;
};
