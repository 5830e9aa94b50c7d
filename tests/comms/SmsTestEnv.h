// The surroundings of an SMS hand-off in a test: a settings folder of its own (where SMSData goes)
// and a program folder of its own (where the SMS programs are looked up), empty until a stand-in is
// put there. A stand-in (tests/support/standin/) copied under a program's name reports to this
// environment what it found at its start, and ends when the environment goes or says so.
#pragma once

#include "core/settings/AppPaths.h"
#include "core/app/SideProgram.h"
#include "comms/SmsData.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

// What a stand-in found at its start.
struct StandInRecord {
    QString program;
    qint64 pid = 0;
    bool held = false;
    QStringList arguments;
    QString password;
    bool passwordVariableLeft = true;
    bool passwordInEnviron = true;
    bool smsDataFound = false;
    QByteArray smsData;
    int smsDataPermissions = 0;
};

class SmsTestEnv {
public:
    SmsTestEnv() : m_oldHome(qgetenv("ORVESSA_HOME")) {
        qputenv("ORVESSA_HOME", m_home.path().toUtf8());
        SetProgramDir(m_programs.path());
        m_reportName = QStringLiteral("orv-standin-report-") + QUuid::createUuid().toString(QUuid::Id128);
        qputenv("ORV_STANDIN_REPORT", m_reportName.toUtf8());
        m_reports.listen(m_reportName);
        QObject::connect(&m_reports, &QLocalServer::newConnection, &m_reports, [this] {
            while (QLocalSocket* s = m_reports.nextPendingConnection()) {
                m_sockets << s;
                QObject::connect(s, &QLocalSocket::readyRead, s, [this, s] { m_pending[s] += s->readAll(); });
            }
        });
    }
    ~SmsTestEnv() {
        endStandIns();
        qunsetenv("ORV_STANDIN_REPORT");
        SetProgramDir(QString());
        qputenv("ORVESSA_HOME", m_oldHome);
    }
    SmsTestEnv(const SmsTestEnv&) = delete;
    SmsTestEnv& operator=(const SmsTestEnv&) = delete;

    QString home() const { return m_home.path(); }
    QString programs() const { return m_programs.path(); }
    QByteArray smsData() const {
        QFile f(SmsDataPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool smsDataExists() const { return QFile::exists(SmsDataPath()); }
    // Whatever lies in the settings folder (a temporary file left behind shows here).
    QStringList homeFiles() const { return QDir(home()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    void writeOldSmsData() {
        QFile f(SmsDataPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old hand-off");
    }

    // The stand-in in the program folder as `program`.
    void putStandIn(const QString& standIn, const QString& program) {
        const QString to = QDir(programs()).filePath(program);
        QFile::remove(to);
        ASSERT_TRUE(QFile::copy(standIn, to));
        QFile::setPermissions(to, QFile::permissions(standIn) | QFileDevice::ExeOwner);
    }

    // Waits for the next stand-in's report (its start): false when none came within a minute.
    bool nextReport(StandInRecord* out) {
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
                const int nl = it.value().indexOf('\n');
                if (nl < 0)
                    continue;
                const QJsonObject o = QJsonDocument::fromJson(it.value().left(nl)).object();
                it.value().remove(0, nl + 1);
                out->program = o.value(QStringLiteral("program")).toString();
                out->pid = o.value(QStringLiteral("pid")).toInteger();
                out->held = o.value(QStringLiteral("held")).toBool();
                out->arguments.clear();
                for (const QJsonValue& a : o.value(QStringLiteral("arguments")).toArray())
                    out->arguments << a.toString();
                out->password = o.value(QStringLiteral("password")).toString();
                out->passwordVariableLeft = o.value(QStringLiteral("passwordVariableLeft")).toBool();
                out->passwordInEnviron = o.value(QStringLiteral("passwordInEnviron")).toBool();
                out->smsDataFound = o.value(QStringLiteral("smsDataFound")).toBool();
                out->smsData = QByteArray::fromBase64(o.value(QStringLiteral("smsData")).toString().toLatin1());
                out->smsDataPermissions = o.value(QStringLiteral("smsDataPermissions")).toInt();
                return true;
            }
            m_reports.waitForNewConnection(0);
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        }
        return false;
    }

    // Ends every stand-in that reported and waits until their running names are let go.
    void endStandIns() {
        for (QLocalSocket* s : m_sockets) {
            if (s->state() == QLocalSocket::ConnectedState) {
                s->write("end\n");
                s->flush();
                s->waitForDisconnected(30000);
            }
            delete s;
        }
        m_sockets.clear();
        m_pending.clear();
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_programs;
    QByteArray m_oldHome;
    QString m_reportName;
    QLocalServer m_reports;
    QList<QLocalSocket*> m_sockets;
    QHash<QLocalSocket*, QByteArray> m_pending;
};

// The command line of a running process as the system shows it to every other process.
inline QByteArray ProcessCommandLine(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
