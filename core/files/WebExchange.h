// One request to an outside web service: the addresses that may carry a key or password, and a
// call within a time and size limit that reaches the service once at most.
#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

bool IsLoopbackHost(const QString& host);
// https, or http on this machine only (a stand-in): every call carries a secret.
bool SecureWebAddress(const QUrl& url);

struct WebAnswer {
    QByteArray body;
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString why;          // the network layer's reason: it names the fault, never the body
    bool timedOut = false;
    bool tooLong = false; // more than the limit arrived or was announced
    bool bodyLeft = false; // a post's body was handed to the link: the peer may have acted on it
};

// Sends `request`, a POST of `body` when one is given, else a GET, and waits at most `timeoutSec`
// seconds for an answer of at most `maxBytes`. No redirect is followed and no cache is used. The
// body can be read once only: the network layer sends a request again when its link closed before
// any answer, and a service acts on a post it got twice; such a second send fails the call instead.
// With `takeInput` the window's keys and clicks are served while it waits (a run that can be
// stopped); the caller keeps every other handler out with the busy flag.
WebAnswer ExchangeWeb(QNetworkRequest request, const QByteArray* body, int timeoutSec, qint64 maxBytes,
                      bool takeInput = false);
