// A real FTP server on loopback serving a temporary folder, for one test: pyftpdlib, or vsftpd
// (which has no MLSD) started as a plain process with a configuration file of its own.
#pragma once

#include "core/files/FtpClient.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>

class FtpServer {
public:
    enum class Kind { Pyftpdlib, Vsftpd };
    explicit FtpServer(Kind kind = Kind::Pyftpdlib);
    ~FtpServer();
    bool running() const { return m_running; }
    Kind kind() const { return m_kind; }
    // The folder the server serves; the login starts in it. vsftpd's is one folder down in the
    // temporary folder, so that what a client makes beside it ("../x") goes when the server does.
    QString root() const { return m_root; }
    // The login folder as the server names it: "/" for pyftpdlib; vsftpd, which is not confined
    // to the folder here, names the folder's own path.
    QString loginFolder() const { return m_kind == Kind::Vsftpd ? root() : QStringLiteral("/"); }
    QString port() const { return QString::number(m_port); }
    FtpSettings settings() const;
    // The commands vsftpd was given so far, in order, each as the client sent it (its log; empty
    // for pyftpdlib).
    QStringList commands() const;
    void stop();

private:
    bool startPyftpdlib();
    bool startVsftpd();
    bool waitForPort();
    QString logPath() const;

    Kind m_kind;
    QTemporaryDir m_dir;
    QTemporaryDir m_conf;
    QString m_root;
    QProcess m_process;
    QString m_user;
    QString m_password;
    quint16 m_port = 0;
    bool m_running = false;
};

// A readable name of the kind, for parameterised tests.
const char* FtpServerName(FtpServer::Kind kind);
inline void PrintTo(FtpServer::Kind kind, std::ostream* os) { *os << FtpServerName(kind); }
