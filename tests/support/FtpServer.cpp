#include "FtpServer.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {
const QString kUser = QStringLiteral("orvftp");
const QString kPassword = QStringLiteral("ftp-test-pass");
}

FtpServer::FtpServer() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    m_port = probe.serverPort();
    probe.close();
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    // Debian's python has the server module; a python of the user's own may not.
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
                     QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-w"), QStringLiteral("-d"),
                     m_dir.path(), QStringLiteral("-u"), kUser, QStringLiteral("-P"), kPassword});
    if (!m_process.waitForStarted(5000))
        return;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000 && m_process.state() == QProcess::Running) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, m_port);
        if (s.waitForConnected(200)) {
            m_running = true;
            return;
        }
        QThread::msleep(50);
    }
}

FtpServer::~FtpServer() { stop(); }

void FtpServer::stop() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
    m_running = false;
}

FtpSettings FtpServer::settings() const { return {QStringLiteral("127.0.0.1"), port(), kUser, kPassword, true}; }
