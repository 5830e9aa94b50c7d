/*
 * Performs one GET and waits for it, with limits on size and stalling and an optional cancel flag.
 * A local event loop keeps the call blocking while the thread's other events are still handled.
 * The body goes to onData piece by piece, or into the result when there is no onData.
 */
#include "updater/UpdateHttp.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

bool IsUpdateServerUrl(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == u"https")
        return true;
    if (url.scheme() != u"http")
        return false;
    // Plain http is accepted for this machine alone: the name localhost or a numeric loopback
    // address. Other host names give a null address and fail.
    const QHostAddress host(url.host());
    return url.host() == u"localhost" || (!host.isNull() && host.isLoopback());
}

HttpGetResult HttpGet(const QUrl& url, const QString& user, const QString& password,
                      const HttpGetLimits& limits, const std::function<bool(const QByteArray&)>& onData,
                      const std::atomic_bool* cancel) {
    HttpGetResult result;
    if (!IsUpdateServerUrl(url))
        return result;
    QNetworkAccessManager manager;
    // Redirects are not followed, so the login does not travel to another address; a 302 comes
    // back as an incomplete result.
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(limits.stallMs);
    if (!user.isEmpty() || !password.isEmpty())
        request.setRawHeader("Authorization", "Basic " + (user + u':' + password).toUtf8().toBase64());
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    qint64 received = 0;
    bool ok200 = false;
    auto take = [&] {
        if (!reply->isRunning() && reply->bytesAvailable() == 0)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        ok200 = status == 200;
        const QByteArray bytes = reply->readAll();
        if (!ok200 || bytes.isEmpty())
            return;
        // Counted before the bytes are passed on. With a limit of 4,096, chunks of 4,000 and 200
        // stop at the second, which is not delivered.
        received += bytes.size();
        if (received > limits.maxBytes) {
            result.exceeded = true;
            reply->abort();
            return;
        }
        if (onData) {
            if (!onData(bytes)) {
                result.refused = true;
                reply->abort();
            }
        } else {
            result.body += bytes;
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer watch;
    if (cancel) {
        // The flag may be set from another thread and sends no signal, so it is polled every 50
        // ms. The abort finishes the reply, which ends the loop.
        QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
            if (cancel->load()) {
                result.cancelled = true;
                reply->abort();
            }
        });
        watch.start(50);
    }
    // A reply already finished would not signal again, and the loop would wait forever.
    if (!reply->isFinished())
        loop.exec();
    // Picks up bytes that arrived with the end of the reply; after an abort nothing more is taken.
    if (!result.exceeded && !result.refused && !result.cancelled)
        take();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.reached = status.isValid();
    result.status = status.toInt();
    result.complete = result.reached && result.status == 200 && reply->error() == QNetworkReply::NoError &&
                      !result.exceeded && !result.refused && !result.cancelled;
    delete reply;
    return result;
}
