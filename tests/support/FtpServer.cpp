/*
 * Starts one FTP server as a child process and keeps it until stop() or destruction. The
 * constructor does the whole start in order: served folder, port, the start function for the kind,
 * then waitForPort(), and running() is true if each of the last two succeeded. The start functions
 * also set the login that settings() later hands to the client under test. For vsftpd the
 * configuration, password list and log share a second temporary folder, and commands() reads that
 * log back.
 */
#include "FtpServer.h"
#include "FreePort.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

const QString kVsftpd = QStringLiteral("/usr/sbin/vsftpd");

QString randomSecret() {
    QString s;
    // The alphabet has 24 letters and 8 digits, so bounded(32) gives an index from 0 to 31 that
    // lands on a character and not on the closing zero.
    for (int i = 0; i < 24; ++i)
        s += QLatin1Char("abcdefghijkmnpqrstuvwxyz23456789"[QRandomGenerator::global()->bounded(32)]);
    return s;
}

} // namespace

const char* FtpServerName(FtpServer::Kind kind) {
    return kind == FtpServer::Kind::Vsftpd ? "vsftpd" : "pyftpdlib";
}

FtpServer::FtpServer(Kind kind) : m_kind(kind) {
    m_root = kind == Kind::Vsftpd ? m_dir.filePath(QStringLiteral("files")) : m_dir.path();
    QDir().mkpath(m_root);
    // The port must be known before the start functions run: one puts it on the command line, the
    // other into the configuration file.
    m_port = FreeServerPort();
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Standard output is discarded, since nothing here reads it, while errors still reach the
    // test's own output.
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_running = (kind == Kind::Vsftpd ? startVsftpd() : startPyftpdlib()) && waitForPort();
}

bool FtpServer::startPyftpdlib() {
    m_user = QStringLiteral("orvftp");
    m_password = QStringLiteral("ftp-test-pass");
    // Debian's python has the server module; a python of the user's own may not.
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
                     QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-w"), QStringLiteral("-d"),
                     m_root, QStringLiteral("-u"), m_user, QStringLiteral("-P"), m_password});
    // This tells only that the process exists; whether it listens yet is found out by
    // waitForPort().
    return m_process.waitForStarted(5000);
}

bool FtpServer::startVsftpd() {
    // Not the system service: a process of the test's own, as the user who runs the tests (it
    // cannot confine itself to the folder then), on loopback. Its anonymous login takes only the
    // one password of the list, made anew for each server.
    m_user = QStringLiteral("anonymous");
    m_password = randomSecret();
    const QString passwords = m_conf.filePath(QStringLiteral("passwords"));
    const QString empty = m_conf.filePath(QStringLiteral("empty"));
    const QString conf = m_conf.filePath(QStringLiteral("vsftpd.conf"));
    QFile list(passwords);
    if (!list.open(QIODevice::WriteOnly) || list.write(m_password.toLatin1() + '\n') < 0)
        return false;
    // Closing flushes the buffered line, which must be on disk before the server reads the list.
    list.close();
    QFile(empty).remove();
    if (!QDir().mkpath(empty))
        return false;
    // With background=NO vsftpd stays the very process that QProcess started, so state() and
    // terminate() act on the server itself. The anon_ write options let the anonymous login
    // upload, make folders, rename and delete, which a client test needs.
    const QStringList lines{
        QStringLiteral("listen=YES"),
        QStringLiteral("listen_ipv6=NO"),
        QStringLiteral("listen_address=127.0.0.1"),
        QStringLiteral("listen_port=") + QString::number(m_port),
        QStringLiteral("background=NO"),
        QStringLiteral("run_as_launching_user=YES"),
        QStringLiteral("anonymous_enable=YES"),
        QStringLiteral("local_enable=NO"),
        QStringLiteral("secure_email_list_enable=YES"),
        QStringLiteral("email_password_file=") + passwords,
        QStringLiteral("anon_root=") + m_root,
        QStringLiteral("write_enable=YES"),
        QStringLiteral("anon_upload_enable=YES"),
        QStringLiteral("anon_mkdir_write_enable=YES"),
        QStringLiteral("anon_other_write_enable=YES"),
        QStringLiteral("anon_world_readable_only=NO"),
        QStringLiteral("anon_umask=022"),
        QStringLiteral("pasv_enable=YES"),
        QStringLiteral("pasv_address=127.0.0.1"),
        QStringLiteral("seccomp_sandbox=NO"),
        QStringLiteral("isolate=NO"),
        QStringLiteral("isolate_network=NO"),
        QStringLiteral("secure_chroot_dir=") + empty,
        // Every command the server was given goes into its log, for the tests to read back.
        QStringLiteral("xferlog_enable=YES"),
        QStringLiteral("xferlog_std_format=NO"),
        QStringLiteral("log_ftp_protocol=YES"),
        QStringLiteral("syslog_enable=NO"),
        QStringLiteral("vsftpd_log_file=") + logPath(),
        QStringLiteral("utf8_filesystem=YES"),
    };
    QFile file(conf);
    if (!file.open(QIODevice::WriteOnly) || file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n') < 0)
        return false;
    file.close();
    // Without vsftpd installed the start fails here and running() stays false.
    if (!QFile::exists(kVsftpd))
        return false;
    m_process.setWorkingDirectory(m_conf.path());
    m_process.start(kVsftpd, {conf});
    return m_process.waitForStarted(5000);
}

bool FtpServer::waitForPort() {
    QElapsedTimer t;
    t.start();
    // A refused connection returns at once, so the pause below keeps the loop from spinning. Each
    // try uses a new socket, and the loop gives up after ten seconds or once QProcess no longer
    // reports the server running.
    while (t.elapsed() < 10000 && m_process.state() == QProcess::Running) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, m_port);
        if (s.waitForConnected(200))
            return true;
        QThread::msleep(50);
    }
    return false;
}

FtpServer::~FtpServer() { stop(); }

// May be called more than once: a test can stop the server early and the destructor calls it
// again. The process gets three seconds to end by itself before it is killed, and it is waited for
// here, before the members' destructors remove the temporary folders it uses.
void FtpServer::stop() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
    m_running = false;
}

QString FtpServer::logPath() const { return m_conf.filePath(QStringLiteral("vsftpd.log")); }

QStringList FtpServer::commands() const {
    QFile file(logPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // vsftpd writes a command as: ... FTP command: Client "127.0.0.1", "MKD /a"
    QStringList found;
    const QByteArray marker = "FTP command: Client ";
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype at = line.indexOf(marker);
        if (at < 0)
            continue;
        const QByteArray rest = line.mid(at + marker.size());
        const qsizetype open = rest.indexOf("\", \"");
        if (open >= 0 && rest.endsWith('"'))
            found << QString::fromUtf8(rest.mid(open + 4, rest.size() - open - 5));
    }
    return found;
}

FtpSettings FtpServer::settings() const { return {QStringLiteral("127.0.0.1"), port(), m_user, m_password, true}; }
