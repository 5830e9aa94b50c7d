/*
 * Runs each file server operation as one curl request on a single easy handle, which keeps the
 * control connection open in between. An operation checks and resolves its path with target(),
 * fills a Request and hands it to perform(), which sets the options, runs the transfer and records
 * a failure in m_error and m_reply. connect() has to succeed first, since the operations return
 * false unless m_state is Connected. The current folder is kept on this side only, and every
 * command carries an absolute path.
 */
#include "core/files/FtpClient.h"

#include "core/files/RemoteName.h"

#include <QFile>
#include <QSaveFile>
#include <QUrl>
#include <curl/curl.h>

namespace {

// Curl's failures keep curl's numbers; a refused request of the server reads as its reply code.
constexpr long kNoPort = 6; // what a port that is no number reports, as curl's "could not resolve"
constexpr long kRefusedName = CURLE_URL_MALFORMAT; // a name or setting that could end the command it stands in

// Curl takes any count other than the one it offered as a write failure, so the full count is
// returned.
size_t collect(char* data, size_t size, size_t n, void* out) {
    static_cast<QByteArray*>(out)->append(data, qsizetype(size * n));
    return size * n;
}

// A short write, such as on a full disk, returns 0 and so makes curl stop the transfer with a
// write error.
size_t writeFile(char* data, size_t size, size_t n, void* out) {
    auto* f = static_cast<QSaveFile*>(out);
    return f->write(data, qint64(size * n)) == qint64(size * n) ? size * n : 0;
}

// 0 tells curl that the file has ended, so a read error must abort instead; otherwise a cut-off
// upload would pass as complete.
size_t readFile(char* buffer, size_t size, size_t n, void* in) {
    const qint64 got = static_cast<QFile*>(in)->read(buffer, qint64(size * n));
    return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
}

// Upload figures come first, download figures otherwise; a call with neither is not passed on.
// Returning anything but 0 would normally abort the transfer.
int progress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
    auto* client = static_cast<FtpClient*>(self);
    if (client->onProgress) {
        if (ulTotal > 0 || ulNow > 0)
            client->onProgress(ulNow, ulTotal);
        else if (dlTotal > 0 || dlNow > 0)
            client->onProgress(dlNow, dlTotal);
    }
    return 0;
}

} // namespace

// What one request differs in; an empty or null member leaves its curl option unset. The pointers
// are borrowed, so the files and the buffer must live until perform() returns.
struct FtpClient::Request {
    QByteArray url;
    bool noBody = false;
    QByteArray customRequest;
    QList<QByteArray> quote;
    QByteArray* body = nullptr;
    QSaveFile* download = nullptr;
    QFile* upload = nullptr;
};

FtpClient::FtpClient(FtpSettings settings) : m_settings(std::move(settings)) {
    // The static runs curl's global setup once per process, with the first client and so before
    // any handle is made here.
    static const bool init = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(init);
}

FtpClient::~FtpClient() { disconnect(); }

// With the current folder "/a/b", "..\c" becomes "../c"; the parts start as a, b, lose b and gain
// c, giving "/a/c". A leading slash ignores the current folder, and ".." at the root is dropped.
QString FtpClient::resolve(const QString& path) const {
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts;
    if (!p.startsWith(QLatin1Char('/')))
        parts = m_cwd.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : p.split(QLatin1Char('/'))) {
        if (part.trimmed().isEmpty() || part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << part;
    }
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

bool FtpClient::target(const QString& path, QString* absPath) {
    const NameFault fault = CheckRemotePath(path);
    if (fault != NameFault::None) {
        m_error = {kRefusedName, QStringLiteral("파일 서버 : ") + NameFaultText(path, fault), QString()};
        return false;
    }
    *absPath = resolve(path);
    return true;
}

// For the folder "/Customer/car 1" the path part becomes "/%2FCustomer/car%201/". The closing
// slash makes curl treat the last name as a folder and not as a file; the root needs none.
QByteArray FtpClient::url(const QString& absPath, bool folder) const {
    // "%2F" makes the path absolute from the server's root; each name is sent as UTF-8.
    QByteArray u = "ftp://" + QUrl::toAce(m_settings.host) + ':' + m_settings.port.trimmed().toLatin1() + "/%2F";
    const QStringList parts = absPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i)
        u += (i ? "/" : "") + QUrl::toPercentEncoding(parts[i]);
    if (folder && !parts.isEmpty())
        u += '/';
    return u;
}

bool FtpClient::perform(Request& req) {
    CURL* c = static_cast<CURL*>(m_curl);
    // Reset clears the options of the previous request but keeps the live connection, so
    // everything a request needs is set again below.
    curl_easy_reset(c);
    const QByteArray user = m_settings.user.toUtf8();
    const QByteArray pass = m_settings.password.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, req.url.constData());
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, pass.constData());
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    // Keeps curl from using signals for its timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Active mode: "-" lets curl pick this machine's own address for the server to connect back
    // to.
    if (!m_settings.passive)
        curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
    // Curl does not copy this list, so it is freed only after the transfer.
    curl_slist* quote = nullptr;
    for (const QByteArray& q : std::as_const(req.quote))
        quote = curl_slist_append(quote, q.constData());
    if (quote)
        curl_easy_setopt(c, CURLOPT_QUOTE, quote);
    if (req.noBody)
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    if (!req.customRequest.isEmpty())
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, req.customRequest.constData());
    if (req.body) {
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, req.body);
    }
    if (req.download) {
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeFile);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, req.download);
    }
    if (req.upload) {
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, readFile);
        curl_easy_setopt(c, CURLOPT_READDATA, req.upload);
        // Gives curl the size up front, so that the progress calls have a total to report.
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(req.upload->size()));
    }
    if (req.upload || req.download) {
        // Curl calls the progress function only when NOPROGRESS is off.
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
    }
    // While Busy, an operation called from onProgress, such as list() or sendFile(), returns false
    // instead of reusing the handle in mid-transfer. The earlier state is restored and not assumed
    // to be Connected, because the login also runs through here.
    const State before = m_state;
    m_state = Busy;
    const CURLcode rc = curl_easy_perform(c);
    m_state = before;
    curl_slist_free_all(quote);
    if (rc == CURLE_OK)
        return true;
    // Stays 0 when no reply came, and the message then omits the code. A success leaves m_reply
    // and m_error as they were, so they mean something only after a failure.
    long reply = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply);
    m_reply = reply;
    m_error = {long(rc),
               QStringLiteral("파일 서버 : ") + QString::fromUtf8(curl_easy_strerror(rc)) +
                   (reply ? QStringLiteral(" (응답 %1)").arg(reply) : QString()),
               QString()};
    return false;
}

bool FtpClient::connect() {
    // Frees the handle of an earlier session, so connecting again starts with a new one.
    disconnect();
    // The login and the address go into commands as well; the password is not repeated in the message.
    for (const QString* value : {&m_settings.host, &m_settings.port, &m_settings.user, &m_settings.password}) {
        if (CheckRemotePath(*value) != NameFault::None) {
            m_error = {kRefusedName,
                       QStringLiteral("파일 서버 : 접속 설정에 줄바꿈이나 제어 문자가 들어 있습니다. [환경설정]-[FTP서버 설정]을 "
                                      "확인하여 주십시오."),
                       QString()};
            return false;
        }
    }
    bool ok = false;
    const int port = m_settings.port.trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535) {
        m_error = {kNoPort, QStringLiteral("파일 서버 : 포트 번호가 올바르지 않습니다. (") + m_settings.port + QLatin1Char(')'),
                   QString()};
        return false;
    }
    m_curl = curl_easy_init();
    Request login{url(QStringLiteral("/"), true)};
    // Without "%2F" the address names the folder the login lands in, not the server's root, so an
    // account with no access to the root can still connect.
    login.url = "ftp://" + QUrl::toAce(m_settings.host) + ':' + QByteArray::number(port) + '/';
    login.noBody = true;
    if (!perform(login)) {
        curl_easy_cleanup(static_cast<CURL*>(m_curl));
        m_curl = nullptr;
        return false;
    }
    // The text belongs to the curl handle and is copied at once. A server that names no folder
    // counts as starting at "/".
    char* entry = nullptr;
    curl_easy_getinfo(static_cast<CURL*>(m_curl), CURLINFO_FTP_ENTRY_PATH, &entry);
    m_login = entry && *entry ? QString::fromUtf8(entry) : QStringLiteral("/");
    if (!m_login.startsWith(QLatin1Char('/')))
        m_login.prepend(QLatin1Char('/'));
    m_cwd = m_login;
    // The settings may name another server by now, so MLSD gets a new try.
    m_noMlsd = false;
    m_state = Connected;
    return true;
}

// Also works without a handle, as in the destructor of a client that never connected. The folders
// keep their last values until the next connect().
void FtpClient::disconnect() {
    if (m_curl)
        curl_easy_cleanup(static_cast<CURL*>(m_curl));
    m_curl = nullptr;
    m_state = NotConnected;
}

bool FtpClient::changeFolder(const QString& path) {
    if (m_state != Connected)
        return false;
    QString folder;
    if (!target(path, &folder))
        return false;
    // Requesting the folder without its listing makes the server enter it, so m_cwd moves only to
    // a folder that the server accepted.
    Request cd{url(folder, true)};
    cd.noBody = true;
    if (!perform(cd))
        return false;
    m_cwd = folder;
    return true;
}

bool FtpClient::makeFolder(const QString& path) {
    if (m_state != Connected)
        return false;
    QString folder;
    if (!target(path, &folder))
        return false;
    Request mk{url(QStringLiteral("/"), true)};
    mk.noBody = true;
    // Sent as a raw command line, where a line break in the name would start a second command;
    // target() has already refused such names. The path is absolute, so it does not matter which
    // folder the connection stands in.
    mk.quote << "MKD " + folder.toUtf8();
    return perform(mk);
}

bool FtpClient::list(const QString& path, QList<FtpEntry>* entries) {
    // Emptied first, so a failed call leaves no entries of an earlier folder.
    entries->clear();
    QString folder;
    if (m_state != Connected || !target(path, &folder))
        return false;
    QByteArray body;
    if (!m_noMlsd) {
        Request mlsd{url(folder, true)};
        // Replaces the LIST that curl would send for a folder.
        mlsd.customRequest = "MLSD";
        mlsd.body = &body;
        if (perform(mlsd)) {
            *entries = ParseMlsdListing(body);
            return true;
        }
        // 500, 501, 502, 504: the command is unknown or not offered (vsftpd among others).
        if (m_reply != 500 && m_reply != 501 && m_reply != 502 && m_reply != 504)
            return false;
        // Other failures, such as 550 for the folder itself, have already returned, so only a
        // missing command switches this session to LIST.
        m_noMlsd = true;
        body.clear();
    }
    Request ls{url(folder, true)};
    ls.body = &body;
    if (!perform(ls))
        return false;
    *entries = ParseListListing(body);
    return true;
}

bool FtpClient::sendFile(const QString& localPath, const QString& remotePath) {
    QString remote;
    if (m_state != Connected || !target(remotePath, &remote))
        return false;
    QFile in(localPath);
    if (!in.open(QIODevice::ReadOnly)) {
        m_error = {long(CURLE_READ_ERROR), QStringLiteral("파일을 읽을 수 없습니다 : ") + localPath, QString()};
        return false;
    }
    Request put{url(remote, false)};
    put.upload = &in;
    return perform(put);
}

bool FtpClient::receiveFile(const QString& remotePath, const QString& localPath) {
    QString remote;
    if (m_state != Connected || !target(remotePath, &remote))
        return false;
    // QSaveFile writes to a temporary file and renames it on commit, so an existing file at
    // localPath survives a failed transfer.
    QSaveFile out(localPath);
    if (!out.open(QIODevice::WriteOnly)) {
        m_error = {long(CURLE_WRITE_ERROR), QStringLiteral("파일을 저장할 수 없습니다 : ") + localPath, QString()};
        return false;
    }
    Request get{url(remote, false)};
    get.download = &out;
    if (!perform(get)) {
        out.cancelWriting();
        return false;
    }
    // The last data may reach the disk only here, so a complete transfer can still fail.
    if (!out.commit()) {
        m_error = {long(CURLE_WRITE_ERROR), QStringLiteral("파일을 저장할 수 없습니다 : ") + localPath, QString()};
        return false;
    }
    return true;
}

bool FtpClient::deleteFile(const QString& remotePath) {
    QString remote;
    if (m_state != Connected || !target(remotePath, &remote))
        return false;
    // The root serves only as the address to connect to; the deletion itself is the quoted
    // command, as in makeFolder().
    Request del{url(QStringLiteral("/"), true)};
    del.noBody = true;
    del.quote << "DELE " + remote.toUtf8();
    return perform(del);
}
