// The SMS web service faked on loopback: its description at the path the client reads it from,
// naming an address on the same server, and every call's envelope recorded and read back into its
// operation and texts. By default each call is accepted under a number of its own.
#pragma once

#include "LoopbackHttp.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class SmsWebFake {
public:
    SmsWebFake();

    LoopbackHttp& http() { return m_http; }
    // What SMSWEBHOST is set to: "http://127.0.0.1:PORT".
    QString host() const;
    // Where the calls go.
    static QString endpointPath() { return QStringLiteral("/SMSWS/webservice/xSMSWebService"); }
    static QString descriptionPath();

    // The description, its operations in rpc style, the address `endpoint`; an empty one names none.
    static QByteArray description(const QString& endpoint);
    // The reply of nine parts.
    static QString reply(const QString& flag, const QString& number, const QString& code, const QString& text);
    static QString accepted(const QString& number) { return reply(QStringLiteral("true"), number, {}, {}); }
    // An answer carrying `replyText` as the operation's return value.
    static LoopbackHttp::Route answer(const QString& replyText);
    // Answers for the next calls, one each in order.
    void queue(const QList<LoopbackHttp::Route>& answers);
    // A send to one of these numbers is refused with code "E31" and "수신거부 번호"; every other
    // call as before.
    void refuseNumbers(const QStringList& numbers);
    // The texts of one call's envelope.
    static QStringList argsOf(const QByteArray& body);

    struct Call {
        QString operation;
        QStringList args;
        QByteArray head; // the request's header lines
        QString path;
    };
    // The calls so far (the description's reads left out).
    QList<Call> calls() const;

private:
    LoopbackHttp m_http;
};
