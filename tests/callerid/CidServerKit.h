// What the caller-ID server's tests share: the event list as a recorder, the argument line pointed
// at the test database, and a desk that speaks the dialogue over a real loopback socket.
#pragma once

#include "callerid/CidArgs.h"
#include "callerid/CidEvents.h"
#include "comms/CidWire.h"
#include "core/settings/Session.h"

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QTcpSocket>
#include <QtTest/QTest>
#include <memory>
#include <optional>
#include <sys/socket.h>

// The key of these tests' installation, and one that is not it.
inline const QString kCidKeyText = QStringLiteral("MDEyMzQ1Njc4OWFiY2RlZjAxMjM0NTY3ODlhYmNkZWY=");
inline const QString kCidWrongKeyText = QStringLiteral("ZmVkY2JhOTg3NjU0MzIxMGZlZGNiYTk4NzY1NDMyMTA=");

struct CidEventRecord {
    QString message;
    CidEventPicture picture;
};

class CidEventLog {
public:
    CidEventWriter writer() {
        return [this](const QString& message, CidEventPicture picture) {
            lines.push_back({message, picture});
        };
    }
    int count(const QString& message, CidEventPicture picture) const {
        int n = 0;
        for (const CidEventRecord& r : lines)
            n += r.message == message && r.picture == picture ? 1 : 0;
        return n;
    }
    bool has(const QString& message, CidEventPicture picture) const { return count(message, picture) > 0; }
    // Lines that begin with `start`, with their picture.
    int countStarting(const QString& start, CidEventPicture picture) const {
        int n = 0;
        for (const CidEventRecord& r : lines)
            n += r.message.startsWith(start) && r.picture == picture ? 1 : 0;
        return n;
    }
    int indexOf(const QString& message) const {
        for (int i = 0; i < int(lines.size()); ++i)
            if (lines[i].message == message)
                return i;
        return -1;
    }
    QList<CidEventRecord> lines;
};

// The argument line of a server run by the head office on the test database.
inline void PointCidAtShop(const QString& agentCd = QString()) {
    gCidArgs = CidArgValues();
    gCidArgs.dbServer = gDBServer;
    gCidArgs.dbPort = gDBPort;
    gCidArgs.dbName = gDBName;
    gCidArgs.dbUser = gDBUser;
    gCidArgs.dbPass = gDBPass;
    gCidArgs.agentCd = agentCd;
}

// Processes events until `done`; false when it did not come about within `ms` (a failure, not a
// pause the test counts on).
template <class Done> bool CidWaitFor(Done done, int ms = 10000) {
    return QTest::qWaitFor(done, ms);
}

// One desk's connection: every line the server sent, in order, and its side of the proof as
// Halvex takes it (CidDeskHandshake) once the test answers the challenge.
class CidDesk {
public:
    // `from` a loopback address of its own (127.0.0.2 ...) to stand for another workstation.
    explicit CidDesk(quint16 port, const QHostAddress& from = QHostAddress()) : m_socket(std::make_unique<QTcpSocket>()) {
        QObject::connect(m_socket.get(), &QTcpSocket::readyRead, [this] {
            m_buffer.append(m_socket->readAll());
            QByteArray line;
            while (m_buffer.take(&line) == CidLineBuffer::Take::Line) {
                received << line;
                if (m_handshake && m_handshake->step() == CidDeskHandshake::Step::Going) {
                    ++m_handshakeLines;
                    QByteArray reply;
                    m_handshake->feed(QString::fromLatin1(line), &reply);
                    write(reply);
                }
            }
        });
        QObject::connect(m_socket.get(), &QTcpSocket::disconnected, [this] { closedByServer = true; });
        if (!from.isNull())
            m_socket->bind(from);
        m_socket->connectToHost(QHostAddress::LocalHost, port);
    }
    ~CidDesk() { m_socket->disconnect(); }

    bool waitChallenge() {
        return CidWaitFor([this] { return !received.isEmpty(); }) && !challenge().isEmpty();
    }
    QByteArray challenge() const {
        return ReadServerMessage(QString::fromLatin1(received.value(0))).challenge;
    }
    // Answers the challenge as Halvex does, with `code` under the key of `keyText`; the server's
    // proof, when it comes, is checked and answered with the desk's.
    void answer(const QString& code, const QString& keyText = kCidKeyText) {
        m_handshake.emplace(code, CidWireKey(keyText).value(),
                            CidServerEnd(m_socket->peerAddress(), m_socket->peerPort()));
        m_handshakeLines = 1;
        QByteArray reply;
        m_handshake->feed(QString::fromLatin1(received.value(0)), &reply);
        write(reply);
    }
    // Whether the server proved itself to this desk.
    bool trusts() const { return m_handshake && m_handshake->step() == CidDeskHandshake::Step::Trusted; }
    void write(const QByteArray& bytes) {
        m_socket->write(bytes);
        m_socket->flush();
    }
    // Gone as a machine that lost power or its cable goes: no goodbye, the next send meets a reset.
    void vanish() {
        const linger now{1, 0};
        setsockopt(int(m_socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
        m_socket->abort();
    }
    void takeCall(qint32 cidSeq, const QString& custCd, const QString& adminCd, const QString& adminNm) {
        write(FormatCallHandled({cidSeq, custCd, adminCd, adminNm}));
    }
    // The lines after the challenge and the server's proof.
    QList<QByteArray> messages() const { return received.mid(qMax(1, m_handshakeLines)); }
    int countOf(const QByteArray& line) const { return int(messages().count(line)); }
    QTcpSocket& socket() { return *m_socket; }

    QList<QByteArray> received;
    bool closedByServer = false;

private:
    std::unique_ptr<QTcpSocket> m_socket;
    CidLineBuffer m_buffer;
    std::optional<CidDeskHandshake> m_handshake;
    int m_handshakeLines = 0;
};
