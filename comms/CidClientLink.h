// A client's end of the caller-ID dialogue with Morrab (see comms/CidWire.h), for both clients:
// Halvex and Orvessa's received-calls list. It owns the TCP socket, cuts what arrives into lines,
// takes its side of the proof (CidDeskHandshake), and reports what the window shows: the socket's
// state, the connection made (the server has proved itself), failed or closed by the server, a call
// notice and the refresh. A server that does not prove the installation's key within the proof time
// is refused: the link hangs up, the client's own proof never sent, nothing it sent shown.
#pragma once

#include "comms/CidWire.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class QTcpSocket;
class QTimer;

// The ten state texts both clients show, by the numbers the windows were made with:
// 0 closed, 1 open, 2 listening, 3 connection pending, 4 resolving host, 5 host resolved,
// 6 connecting, 7 connected, 8 closing, 9 error.
QString CidSocketStateText(int state);
// The state number of a socket; `errored` is whether its last attempt ended in an error, which stays
// the state until the next attempt.
int CidSocketStateNumber(QAbstractSocket::SocketState state, bool errored);

// The four parts of a notice as a client reads it: split on "|", a part that is missing left empty,
// parts after the fourth ignored (line, number, name, code).
QStringList CidNoticeParts(const QString& text);

// The server port as typed in the setup: digits only, 1 to 65535.
std::optional<quint16> CidServerPort(const QString& text);

class CidClientLink : public QObject {
    Q_OBJECT
public:
    static constexpr int kProofMs = 10000;

    // `userCode` the staff code sent in the reply (digits or empty); `key` from CidWireKey. Without
    // a key every challenge is refused.
    CidClientLink(const QString& userCode, const QByteArray& key, QObject* parent = nullptr);
    ~CidClientLink() override;

    // Starts an attempt; the outcome arrives as connected() or failed(). An attempt while one is
    // pending or a link is up does nothing and answers false.
    bool connectTo(const QString& host, quint16 port);
    // Closes the link from this side (no closedByServer()).
    void close();
    void setProofTimeout(int ms) { m_proofMs = ms; }

    // Connected to a server that has proved itself.
    bool isConnected() const;
    // The state number of CidSocketStateNumber.
    int stateNumber() const;

    // Sends a taken call; false when not connected (nothing sent).
    bool sendCallHandled(const CidCallHandled& handled);

signals:
    void stateChanged(int stateNumber);
    // The server proved itself and this client answered with its own proof.
    void connected();
    // A refused or failed attempt, or a link broken by an error.
    void failed(QAbstractSocket::SocketError error);
    // The server ended the link after it had proved itself.
    void closedByServer();
    // The server did not prove itself in time: a line out of turn, a proof that does not hold for
    // this connection, silence, or the server hanging up first. The link is closed.
    void refused();
    // A line that is neither the challenge nor "R" and longer than two characters: a call notice, in
    // the four parts of CidNoticeParts. Lines that are too long, not CP949 or hold control
    // characters are dropped before they get here.
    void notice(const QStringList& parts);
    void refreshed();

private:
    void readLines();
    void handleLine(const QString& text);
    void refuse();

    QTcpSocket* m_socket;
    QString m_userCode;
    QByteArray m_key;
    std::optional<CidDeskHandshake> m_handshake;
    QTimer* m_proofDeadline;
    int m_proofMs = kProofMs;
    CidLineBuffer m_buffer;
    bool m_errored = false;
    bool m_closingOurselves = false;
};
