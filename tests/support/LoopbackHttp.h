// A small HTTP server on loopback for tests. It answers from a thread of its own, so that a client
// that blocks the test's thread (a download) reaches it as well as the web engine does.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <functional>
#include <optional>

class LoopbackHttpWorker;

class LoopbackHttp {
public:
    struct Route {
        QByteArray body;
        QByteArray contentType = "text/html; charset=utf-8";
        bool hold = false;   // answered only by releaseHeld()
        int truncateTo = -1; // announce the whole body, send this many bytes, then hang up
        int delayMs = 0;     // answer this long after the request came in
        bool drop = false;   // hang up without an answer
        int status = 200;
        QByteArray location; // sent as the Location header when set
    };
    // One request as it arrived: method, path (with its query), body and its header lines.
    struct Request {
        QByteArray method;
        QString path;
        QByteArray body;
        QByteArray head;
    };

    LoopbackHttp();
    ~LoopbackHttp();
    LoopbackHttp(const LoopbackHttp&) = delete;
    LoopbackHttp& operator=(const LoopbackHttp&) = delete;

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:PORT" followed by the path.
    QString url(const QString& path) const;
    // A path without a route answers 404.
    void setRoute(const QString& path, const Route& route);
    // Requests seen for the path so far.
    int requests(const QString& path) const;
    // Answers every held request and stops holding its route.
    void releaseHeld();
    // Answers for the next requests of a path, one each in order; then its route again.
    void queueAnswers(const QString& path, const QList<Route>& answers);
    // Every request so far, in the order they came.
    QList<Request> received() const;
    // Asked first for each request of a path, on the server's thread: an answer of its own, or
    // nothing for the queued answers and the route. Empty to remove.
    using Responder = std::function<std::optional<Route>(const Request&)>;
    void setResponder(const QString& path, Responder responder);

    // For the worker thread: the route of a path (counted as a request when asked), none for 404.
    std::optional<Route> routeFor(const QString& path, bool countRequest, const Request* request = nullptr);
    void record(const Request& request);

private:
    QThread m_thread;
    LoopbackHttpWorker* m_worker = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QHash<QString, Route> m_routes;
    QHash<QString, int> m_requests;
    QHash<QString, QList<Route>> m_queued;
    QHash<QString, Responder> m_responders;
    QList<Request> m_received;
};
