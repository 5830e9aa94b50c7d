/*
 * Sends one web request and waits for it in a local event loop, so the caller gets a finished
 * answer from an asynchronous network layer. The time limit, the size limit and the normal end all
 * leave the loop through the reply's finished signal. ExchangeWeb does not test the address
 * itself; SecureWebAddress is a separate step for the caller.
 */
#include "core/files/WebExchange.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QTimer>

#include <cstring>
#include <memory>

namespace {

// A body that cannot be rewound: it reports itself sequential and refuses reset(), so a second
// send finds no way back to the start. QIODevice reads ahead into its own buffer, so m_read may
// run ahead of what the reader has taken; the counts below therefore add the base class's bytes.
class OnceOnlyBody : public QIODevice {
public:
    explicit OnceOnlyBody(QByteArray bytes) : m_bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_read + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return m_read >= m_bytes.size() && QIODevice::bytesAvailable() == 0; }
    bool handedOver() const { return m_read > 0; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = qMin(maxSize, m_bytes.size() - m_read);
        std::memcpy(data, m_bytes.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

} // namespace

bool IsLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // No name is looked up: apart from "localhost", only a literal loopback address passes.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool SecureWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("https") || (scheme == QLatin1String("http") && IsLoopbackHost(url.host())));
}

WebAnswer ExchangeWeb(QNetworkRequest request, const QByteArray* body, int timeoutSec, qint64 maxBytes,
                      bool takeInput) {
    WebAnswer out;
    QNetworkAccessManager net;
    // Never followed: a 307 or 308 would send the whole body, secret included, wherever it points.
    net.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply* reply = nullptr;
    std::unique_ptr<OnceOnlyBody> upload;
    if (body) {
        request.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
        // Without this Qt would gather a sequential body in a buffer of its own and could send it
        // again from there. Unbuffered sequential data needs the length set beforehand.
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        upload = std::make_unique<OnceOnlyBody>(*body);
        reply = net.post(request, upload.get());
    } else {
        reply = net.get(request);
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // abort() ends the reply with an error and emits finished, which quits the loop; the flag set
    // first tells a timeout from other failures.
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        out.timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        // An unannounced length comes as -1, so then only the received count can trip the limit.
        if (received > maxBytes || total > maxBytes) {
            out.tooLong = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(qMax(1, timeoutSec) * 1000);
    // A reply that has already finished will not emit finished again, and the loop would never
    // quit. While it runs, timers and other sockets are served even without takeInput, so the
    // caller's code can be entered again.
    if (!reply->isFinished())
        loop.exec(takeInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    out.body = reply->readAll();
    out.tooLong = out.tooLong || out.body.size() > maxBytes;
    out.error = reply->error();
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.why = reply->errorString();
    out.bodyLeft = upload && upload->handedOver();
    // The upload must outlive the reply that reads it.
    delete reply;
    return out;
}
