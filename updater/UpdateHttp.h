// One GET of the update server, waited for on the calling thread (the update's own, never the
// screen's): the login in its header, never in the address; no redirect followed, since a request
// that carries a password goes nowhere but where it was sent; a stall ends it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <atomic>
#include <functional>

// https, or plain http to a loopback address (a test's or the maker's own machine).
bool IsUpdateServerUrl(const QUrl& url);

struct HttpGetLimits {
    qint64 maxBytes = 0; // more than this ends the transfer (exceeded set)
    int stallMs = 30000; // no byte for this long ends it
};

struct HttpGetResult {
    bool reached = false; // the server answered with a status
    int status = 0;
    bool complete = false; // the whole answer arrived, status 200, within the limits
    bool exceeded = false;
    bool cancelled = false;
    bool refused = false; // aborted by onData
    QByteArray body;      // kept only without onData
};

// Bytes as they arrive go to onData when one is given (false stops the transfer), else into body.
HttpGetResult HttpGet(const QUrl& url, const QString& user, const QString& password,
                      const HttpGetLimits& limits, const std::function<bool(const QByteArray&)>& onData = {},
                      const std::atomic_bool* cancel = nullptr);
