/*
 * Serves canned HTTP answers on loopback from a thread of its own, so a test may block while it
 * waits for one. The worker owns the sockets and lives in that thread; the routes, queues,
 * responders and request records belong to LoopbackHttp and are shared under its mutex. A request
 * is gathered in onData(), recorded, matched by routeFor() and then dropped, held, delayed or
 * answered. Each connection carries one request.
 */
#include "LoopbackHttp.h"

#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class LoopbackHttpWorker : public QObject {
public:
    explicit LoopbackHttpWorker(LoopbackHttp* owner) : m_owner(owner) {}

    // Must run in the worker's thread, as the server and its sockets belong to the thread that
    // creates them. Returns the port the system picked, or 0 on failure.
    quint16 listen() {
        m_server = new QTcpServer(this);
        QObject::connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server->nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { onData(s); });
        });
        return m_server->listen(QHostAddress::LocalHost, 0) ? m_server->serverPort() : 0;
    }

    void stop() {
        // Accepted sockets are children of the server and go with it. The QPointers in m_held then
        // read null, and deleting null does nothing.
        delete m_server;
        m_server = nullptr;
        for (const QPointer<QTcpSocket>& s : m_held)
            delete s.data();
        m_held.clear();
    }

    void releaseHeld() {
        const QList<QPointer<QTcpSocket>> held = std::exchange(m_held, {});
        for (const QPointer<QTcpSocket>& s : held) {
            // The request was counted when it arrived, so it is not counted again and takes no
            // queued answer; the reply is the path's current route.
            if (s)
                answer(s, m_owner->routeFor(s->property("path").toString(), false));
        }
    }

private:
    void onData(QTcpSocket* s) {
        // A request may come in several pieces, so what has arrived is kept on the socket itself.
        // The "path" property is set once the request is complete, and bytes after that are
        // ignored.
        QByteArray buffer = s->property("buffer").toByteArray() + s->readAll();
        s->setProperty("buffer", buffer);
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0 || s->property("path").isValid())
            return;
        // The whole body first, as its Content-Length announces it.
        qsizetype length = 0;
        for (const QByteArray& line : buffer.left(headEnd).split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.toLower().startsWith("content-length:"))
                length = l.mid(15).trimmed().toLongLong();
        }
        // With the head ending at 40 and a length of 10, nothing happens until 54 bytes are there.
        // Without a Content-Length the body counts as empty.
        if (buffer.size() < headEnd + 4 + length)
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        // The target is used as sent, query included, so a route must be set with the same text.
        const QString path = QString::fromLatin1(requestLine.value(1));
        s->setProperty("path", path);
        const LoopbackHttp::Request request{requestLine.value(0), path, buffer.mid(headEnd + 4, length), buffer.left(headEnd)};
        // Recorded before any answer goes out, so a test that has its reply also finds the request
        // in received().
        m_owner->record(request);
        const std::optional<LoopbackHttp::Route> route = m_owner->routeFor(path, true, &request);
        if (route && route->drop) {
            s->abort();
            // Deleted later, not now, because this runs inside the socket's own readyRead signal.
            s->deleteLater();
        } else if (route && route->hold) {
            m_held << s;
        } else if (route && route->delayMs > 0) {
            // stop() may delete the socket before the timer fires; the QPointer then reads null
            // and no answer is tried.
            const QPointer<QTcpSocket> later(s);
            QTimer::singleShot(route->delayMs, this, [later, route] {
                if (later)
                    answer(later, route);
            });
        } else {
            answer(s, route);
        }
    }

    static void answer(QTcpSocket* s, const std::optional<LoopbackHttp::Route>& route) {
        QByteArray reply;
        if (!route) {
            reply = "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 9\r\n"
                    "Connection: close\r\n\r\nnot found";
        } else {
            // Content-Length gives the full body even when truncateTo shortens it: a body of 100
            // bytes cut to 40 announces 100, sends 40 and closes, which the client sees as a
            // broken transfer.
            reply = "HTTP/1.1 " + QByteArray::number(route->status) +
                    (route->status == 200 ? " OK" : " Error") + "\r\nContent-Type: " + route->contentType +
                    (route->location.isEmpty() ? QByteArray() : "\r\nLocation: " + route->location) +
                    "\r\nContent-Length: " + QByteArray::number(route->body.size()) +
                    "\r\nConnection: close\r\n\r\n" +
                    (route->truncateTo >= 0 ? route->body.left(route->truncateTo) : route->body);
        }
        s->write(reply);
        // Closes only after the pending bytes are written.
        s->disconnectFromHost();
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }

    LoopbackHttp* m_owner;
    QTcpServer* m_server = nullptr;
    QList<QPointer<QTcpSocket>> m_held;
};

LoopbackHttp::LoopbackHttp() {
    m_worker = new LoopbackHttpWorker(this);
    m_worker->moveToThread(&m_thread);
    m_thread.start();
    // Blocks until the worker listens, so url() is usable as soon as the constructor returns.
    QMetaObject::invokeMethod(
        m_worker, [this] { return m_worker->listen(); }, Qt::BlockingQueuedConnection, &m_port);
}

LoopbackHttp::~LoopbackHttp() {
    // The sockets are deleted in their own thread while its event loop still runs; only then does
    // the thread end, and the worker is deleted when nothing runs in it any more.
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->stop(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

QString LoopbackHttp::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port) + path;
}

void LoopbackHttp::setRoute(const QString& path, const Route& route) {
    QMutexLocker lock(&m_mutex);
    m_routes.insert(path, route);
}

int LoopbackHttp::requests(const QString& path) const {
    QMutexLocker lock(&m_mutex);
    return m_requests.value(path);
}

void LoopbackHttp::releaseHeld() {
    {
        // The lock must be released before the blocking call, since the worker takes the same
        // mutex in routeFor() and both threads would wait for each other. Clearing the flags also
        // lets later requests through.
        QMutexLocker lock(&m_mutex);
        for (Route& r : m_routes)
            r.hold = false;
    }
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->releaseHeld(); }, Qt::BlockingQueuedConnection);
}

void LoopbackHttp::queueAnswers(const QString& path, const QList<Route>& answers) {
    QMutexLocker lock(&m_mutex);
    m_queued[path] += answers;
}

QList<LoopbackHttp::Request> LoopbackHttp::received() const {
    QMutexLocker lock(&m_mutex);
    return m_received;
}

void LoopbackHttp::record(const Request& request) {
    QMutexLocker lock(&m_mutex);
    m_received << request;
}

void LoopbackHttp::setResponder(const QString& path, Responder responder) {
    QMutexLocker lock(&m_mutex);
    if (responder)
        m_responders.insert(path, std::move(responder));
    else
        m_responders.remove(path);
}

// A responder comes first, then the queued answers, then the fixed route; nullopt leads to the
// 404. With 500 and 200 queued, the first two requests get those and the third gets the route.
std::optional<LoopbackHttp::Route> LoopbackHttp::routeFor(const QString& path, bool countRequest, const Request* request) {
    QMutexLocker lock(&m_mutex);
    if (countRequest)
        ++m_requests[path];
    if (request) {
        const auto responder = m_responders.constFind(path);
        if (responder != m_responders.cend()) {
            // The responder runs with the mutex held, so calls such as setRoute() from other
            // threads wait until it returns. When it gives nothing, the search goes on below.
            if (std::optional<Route> own = (*responder)(*request))
                return own;
        }
    }
    if (countRequest) {
        auto queued = m_queued.find(path);
        if (queued != m_queued.end() && !queued->isEmpty())
            return queued->takeFirst();
    }
    const auto it = m_routes.constFind(path);
    if (it == m_routes.cend())
        return std::nullopt;
    return *it;
}
