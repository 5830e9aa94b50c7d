#include "core/files/WebHelpers.h"

#include "core/files/Desktop.h"
#include "core/settings/InstallSettings.h"

#include <QSaveFile>
#include <curl/curl.h>

namespace {

// A transfer that stops moving is given up rather than hanging the program.
constexpr long kConnectTimeoutSec = 15;
constexpr long kStallTimeSec = 30;

// A page the window can show: a web address with its host, or a local file.
bool isPageAddress(const QUrl& url) {
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    return scheme == QLatin1String("file") && !url.path().isEmpty();
}

// Without the widget side there is no window to open.
void noWindow(const QUrl&) {}

IeWindowOpener& defaultOpener() {
    static IeWindowOpener o = noWindow;
    return o;
}

IeWindowOpener& opener() {
    static IeWindowOpener o;
    return o;
}

size_t writeChunk(char* data, size_t size, size_t n, void* out) {
    auto* file = static_cast<QSaveFile*>(out);
    const qint64 len = qint64(size * n);
    return file->write(data, len) == len ? size * n : 0; // a short write aborts the transfer
}

} // namespace

IeWindowOpener SetIeWindowOpener(IeWindowOpener o) {
    IeWindowOpener previous = opener() ? opener() : defaultOpener();
    opener() = std::move(o);
    return previous;
}

void SetDefaultIeWindowOpener(IeWindowOpener o) {
    defaultOpener() = o ? std::move(o) : IeWindowOpener(noWindow);
}

void OpenIeWindow(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    if (!isPageAddress(url))
        return;
    if (opener())
        opener()(url);
    else
        defaultOpener()(url);
}

void OpenRemoteSupport() {
    RunWebPage(gInstall.remoteUrl, QStringLiteral("REMOTEURL"));
}

namespace {

// One GET of a web address into `write`; the HTTP status lands in `status`.
CURLcode fetch(const QUrl& url, curl_write_callback write, void* out, long* status) {
    CURL* curl = curl_easy_init();
    if (!curl)
        return CURLE_FAILED_INIT;
    const QByteArray encoded = url.toEncoded();
    curl_easy_setopt(curl, CURLOPT_URL, encoded.constData());
    // Only web addresses, also after a redirect: never a local file or another protocol.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L); // 404 and the like are failures, not files
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSec);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallTimeSec);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, out);
    const CURLcode rc = curl_easy_perform(curl);
    *status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, status);
    curl_easy_cleanup(curl);
    return rc;
}

// The reason of a failed fetch as the user reads it.
QString failureText(CURLcode rc, long status) {
    switch (rc) {
    case CURLE_HTTP_RETURNED_ERROR:
        return QStringLiteral("서버에 파일이 없거나 읽을 수 없습니다. (HTTP %1)").arg(status);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("서버에 연결할 수 없습니다. (") + QString::fromUtf8(curl_easy_strerror(rc)) +
               QLatin1Char(')');
    default:
        return QStringLiteral("파일을 받지 못했습니다. (") + QString::fromUtf8(curl_easy_strerror(rc)) +
               QLatin1Char(')');
    }
}

// The address checked for a fetch; false with the reason when it is none.
bool webAddress(const QString& address, QUrl* url, QString* failure) {
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    *url = QUrl(address.trimmed(), QUrl::TolerantMode);
    const QString scheme = url->scheme().toLower();
    if (curlReady && url->isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return true;
    if (failure)
        *failure = QStringLiteral("웹 주소(http, https)가 아닙니다.");
    return false;
}

// Takes the first bytes and stops the transfer: the file is there.
size_t firstChunk(char*, size_t size, size_t n, void* seen) {
    *static_cast<bool*>(seen) = true;
    return size * n == 0 ? 0 : size * n - 1; // short of what came: the transfer ends here
}

} // namespace

bool DownloadFile(const QString& address, const QString& localPath) {
    QUrl url;
    if (!webAddress(address, &url, nullptr))
        return false;
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    long status = 0;
    if (fetch(url, writeChunk, &file, &status) != CURLE_OK) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool ProbeWebFile(const QString& address, QString* failure) {
    QUrl url;
    if (!webAddress(address, &url, failure))
        return false;
    bool seen = false;
    long status = 0;
    const CURLcode rc = fetch(url, firstChunk, &seen, &status);
    // An empty file ends without a chunk; a file with bytes ends at its first chunk.
    if (rc == CURLE_OK || (rc == CURLE_WRITE_ERROR && seen))
        return true;
    if (failure)
        *failure = failureText(rc, status);
    return false;
}
