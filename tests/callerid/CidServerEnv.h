// The caller-ID server's surroundings in a test: a settings folder of its own (CIDSetup.ini, Log),
// pairs of pseudo-terminals made by socat that stand for the device on its COM ports (CIDCOMn names
// the near end, the test speaks at the far end), and the settings restored afterwards.
#pragma once

#include "core/settings/InstallSettings.h"
#include "core/settings/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// One socat pair: a device as the server opens it (near) and its other end (far).
class PtyPair {
public:
    PtyPair(const QString& folder, const QString& name)
        : m_near(QDir(folder).filePath(name + QStringLiteral("-near"))),
          m_far(QDir(folder).filePath(name + QStringLiteral("-far"))) {
        m_socat.setProgram(QStringLiteral("socat"));
        m_socat.setArguments({QStringLiteral("pty,raw,echo=0,link=") + m_near,
                              QStringLiteral("pty,raw,echo=0,link=") + m_far});
        m_socat.start();
        m_ready = m_socat.waitForStarted(10000) &&
                  QTest::qWaitFor([this] { return QFileInfo::exists(m_near) && QFileInfo::exists(m_far); }, 10000);
        if (m_ready) {
            m_farPort.setPortName(m_far);
            m_ready = m_farPort.open(QIODevice::ReadWrite);
            m_farPort.setBaudRate(QSerialPort::Baud19200);
        }
    }
    ~PtyPair() {
        m_farPort.close();
        m_socat.terminate();
        if (!m_socat.waitForFinished(5000))
            m_socat.kill();
        m_socat.waitForFinished(5000);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ready() const { return m_ready; }
    const QString& nearEnd() const { return m_near; }

    // Bytes into the far end, as the device sends them.
    void send(const QByteArray& bytes) {
        m_farPort.write(bytes);
        m_farPort.flush();
    }
    // The next `count` bytes that reach the far end (fewer when nothing more comes).
    QByteArray receive(int count) {
        QByteArray got;
        while (got.size() < count) {
            if (m_farPort.bytesAvailable() == 0 && !m_farPort.waitForReadyRead(5000))
                break;
            got += m_farPort.read(count - got.size());
        }
        return got;
    }
    // What has reached the far end so far, without waiting.
    QByteArray drain() {
        m_farPort.waitForReadyRead(0);
        return m_farPort.readAll();
    }

private:
    QString m_near, m_far;
    QProcess m_socat;
    QSerialPort m_farPort;
    bool m_ready = false;
};

class CidServerEnv {
public:
    CidServerEnv() : m_oldHome(qgetenv("ORVESSA_HOME")), m_oldInstall(gInstall) {
        qputenv("ORVESSA_HOME", m_home.path().toUtf8());
        // No COM number names a device unless a test gives it one.
        for (QString& device : gInstall.cidCom)
            device = m_home.filePath(QStringLiteral("no-device"));
    }
    ~CidServerEnv() {
        m_pairs.clear();
        gInstall = m_oldInstall;
        qputenv("ORVESSA_HOME", m_oldHome);
    }
    CidServerEnv(const CidServerEnv&) = delete;
    CidServerEnv& operator=(const CidServerEnv&) = delete;

    QString home() const { return m_home.path(); }
    QString setupFile() const { return m_home.filePath(QStringLiteral("CIDSetup.ini")); }
    // CIDSetup.ini with the role `role` (nothing: a file without CIDCS).
    void role(const QString& cidcs) {
        QFile f(setupFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[CID]\n");
        if (!cidcs.isNull())
            f.write("CIDCS=" + cidcs.toUtf8() + "\n");
    }
    // A pair standing for COM `com`.
    PtyPair& pair(int com) {
        m_pairs.push_back(std::make_unique<PtyPair>(m_home.path(), QStringLiteral("com%1").arg(com)));
        PtyPair& p = *m_pairs.back();
        EXPECT_TRUE(p.ready()) << "socat made no pair for COM" << com;
        gInstall.cidCom[com - 1] = p.nearEnd();
        return p;
    }

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    InstallSettings m_oldInstall;
    std::vector<std::unique_ptr<PtyPair>> m_pairs;
};
