// The surroundings of a document print in a test: a settings folder of its own with its Temp
// folder, the templates' folder, the desktop opener recorded instead of run, and a fixed clock.
#pragma once

#include "TestClock.h"

#include "core/files/Desktop.h"
#include "printing/DocumentPrint.h"

#include <QDir>
#include <QList>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrl>

class PrintTestEnv {
public:
    explicit PrintTestEnv(const QString& reports = {},
                          const QDateTime& now = QDateTime(QDate(2024, 5, 1), QTime(9, 30, 0),
                                                           QTimeZone("Asia/Seoul")))
        : m_clock(now), m_oldHome(qgetenv("ORVESSA_HOME")) {
        qputenv("ORVESSA_HOME", m_home.path().toUtf8());
        QDir(m_home.path()).mkpath(QStringLiteral("Temp"));
        QDir(m_home.path()).mkpath(QStringLiteral("Reports"));
        m_oldReports =
            SetReportsFolder(reports.isEmpty() ? m_home.filePath(QStringLiteral("Reports")) : reports);
        m_oldOpener = SetUrlOpener([this](const QUrl& u) {
            m_opened << u;
            return true;
        });
    }
    ~PrintTestEnv() {
        SetUrlOpener(m_oldOpener);
        SetReportsFolder(m_oldReports);
        qputenv("ORVESSA_HOME", m_oldHome);
    }
    PrintTestEnv(const PrintTestEnv&) = delete;
    PrintTestEnv& operator=(const PrintTestEnv&) = delete;

    QString home() const { return m_home.path(); }
    QString temp() const { return m_home.filePath(QStringLiteral("Temp")); }
    QString reports() const { return ReportsFolder(); }
    const QList<QUrl>& opened() const { return m_opened; }
    // The copies in Temp.
    QStringList copies() const { return QDir(temp()).entryList(QDir::Files | QDir::Hidden); }

private:
    FixedClock m_clock;
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    QString m_oldReports;
    UrlOpener m_oldOpener;
    QList<QUrl> m_opened;
};
