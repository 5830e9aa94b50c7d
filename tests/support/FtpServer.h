// A real FTP server on loopback (pyftpdlib) serving a temporary folder, for one test.
#pragma once

#include "core/FtpClient.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class FtpServer {
public:
    FtpServer();
    ~FtpServer();
    bool running() const { return m_running; }
    // The folder the server serves; its root is the login folder.
    QString root() const { return m_dir.path(); }
    QString port() const { return QString::number(m_port); }
    FtpSettings settings() const;
    void stop();

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_running = false;
};
