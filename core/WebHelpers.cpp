#include "core/WebHelpers.h"

#include "core/Desktop.h"
#include "core/InstallSettings.h"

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

bool DownloadFile(const QString& address, const QString& localPath) {
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!curlReady || !url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;

    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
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
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeChunk);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &file);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
