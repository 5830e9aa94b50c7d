/*
 * Runs a client's socket from dialling to hang-up. Each TCP connection starts a fresh handshake
 * and a deadline; arriving bytes go through the line buffer to handleLine, which feeds the
 * handshake until the server is trusted and only then passes on refreshes and notices. The flags
 * m_closingOurselves and m_errored decide whether a disconnect is reported, so that a link closed
 * here or already reported as failed is not announced again.
 */
#include "comms/CidClientLink.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

const char* const kStateTexts[10] = {
    "서버가 실행이 되지 않았습니다.", "서버가 열려있습니다.", "수신대기중", "서버의 연결 지연되고 있습니다.",
    "호스트를 찾고있는 중", "호스트를 찾았습니다.", "서버에 연결중......", "서버에 연결되었습니다.",
    "서버를 닫고있는중......", "서버에 에러가 발생였습니다.",
};

} // namespace

QString CidSocketStateText(int state) {
    if (state < 0 || state > 9)
        return {};
    return QString::fromUtf8(kStateTexts[state]);
}

// The error flag counts only while the socket is unconnected, so a new attempt shows its own
// progress. Numbers 3 and 5 have a text but no socket state that leads to them.
int CidSocketStateNumber(QAbstractSocket::SocketState state, bool errored) {
    switch (state) {
    case QAbstractSocket::UnconnectedState:
        return errored ? 9 : 0;
    case QAbstractSocket::HostLookupState:
        return 4;
    case QAbstractSocket::ConnectingState:
        return 6;
    case QAbstractSocket::ConnectedState:
        return 7;
    case QAbstractSocket::BoundState:
        return 1;
    case QAbstractSocket::ListeningState:
        return 2;
    case QAbstractSocket::ClosingState:
        return 8;
    }
    return 0;
}

// "1|25" gives "1", "25" and two empty parts, so readers may index 0 to 3 without a check; of
// "a|b|c|d|e" the "e" is dropped.
QStringList CidNoticeParts(const QString& text) {
    QStringList parts = text.split(QLatin1Char('|'));
    while (parts.size() < 4)
        parts << QString();
    return parts.mid(0, 4);
}

// Five digits at most keep toInt from overflowing. "00080" gives 80, while "0" and "65536" fail
// the range.
std::optional<quint16> CidServerPort(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 5)
        return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int port = t.toInt();
    if (port < 1 || port > 65535)
        return std::nullopt;
    return quint16(port);
}

CidClientLink::CidClientLink(const QString& userCode, const QByteArray& key, QObject* parent)
    : QObject(parent), m_socket(new QTcpSocket(this)), m_userCode(userCode.trimmed()), m_key(key),
      m_proofDeadline(new QTimer(this)) {
    m_proofDeadline->setSingleShot(true);
    connect(m_proofDeadline, &QTimer::timeout, this, [this] {
        // Only a handshake still under way is refused; one that is finished or already dropped
        // makes a late timeout harmless.
        if (m_handshake && m_handshake->step() == CidDeskHandshake::Step::Going)
            refuse();
    });
    connect(m_socket, &QTcpSocket::stateChanged, this, [this](QAbstractSocket::SocketState s) {
        emit stateChanged(CidSocketStateNumber(s, m_errored));
    });
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        // The TCP connection alone is not reported as connected(): that signal waits for the
        // proof, for which the deadline starts here.
        m_errored = false;
        // The server's end as dialled: a relay in between has another one.
        m_handshake.emplace(m_userCode, m_key, CidServerEnd(m_socket->peerAddress(), m_socket->peerPort()));
        m_proofDeadline->start(m_proofMs);
    });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        // The far end closing is its own event, not an error of the link.
        if (e == QAbstractSocket::RemoteHostClosedError)
            return;
        m_errored = true;
        emit failed(e);
    });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        // Half a line from the old connection must not be joined to the first bytes of the next.
        m_buffer = CidLineBuffer();
        // A server that hangs up before it has proved itself (another installation's, say) is
        // refused, not a server that went away.
        const bool proved = m_handshake && m_handshake->step() == CidDeskHandshake::Step::Trusted;
        m_handshake.reset();
        m_proofDeadline->stop();
        // A close from this side needs no signal, and an error has already gone out as failed().
        if (m_closingOurselves || m_errored)
            return;
        if (proved)
            emit closedByServer();
        else
            emit refused();
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &CidClientLink::readLines);
}

CidClientLink::~CidClientLink() {
    // abort() fires the disconnected handler at once; the flag keeps it from emitting signals out
    // of a half-destroyed object.
    m_closingOurselves = true;
    m_socket->abort();
}

// Clears what the last connection left behind, above all m_closingOurselves: left set after a
// close(), it would silence the next disconnect.
bool CidClientLink::connectTo(const QString& host, quint16 port) {
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        return false;
    m_errored = false;
    m_closingOurselves = false;
    m_buffer = CidLineBuffer();
    m_handshake.reset();
    m_socket->connectToHost(host.trimmed(), port);
    return true;
}

// The flag has to be set before abort(), whose disconnected signal arrives inside the call.
void CidClientLink::close() {
    m_closingOurselves = true;
    m_proofDeadline->stop();
    m_handshake.reset();
    m_socket->abort();
}

// The link is closed before the signal goes out, so a slot may call connectTo straight away and
// find the socket unconnected.
void CidClientLink::refuse() {
    close();
    emit refused();
}

bool CidClientLink::isConnected() const {
    return m_socket->state() == QAbstractSocket::ConnectedState && m_handshake &&
           m_handshake->step() == CidDeskHandshake::Step::Trusted;
}

int CidClientLink::stateNumber() const {
    return CidSocketStateNumber(m_socket->state(), m_errored);
}

// True means the line was handed to the socket for writing, not that the server has received it.
bool CidClientLink::sendCallHandled(const CidCallHandled& handled) {
    if (!isConnected())
        return false;
    m_socket->write(FormatCallHandled(handled));
    return true;
}

// One read may bring several lines or part of one, so whole lines are taken until the buffer says
// Wait; the rest stays for the next read. An overlong or undecodable line is skipped once the
// server is trusted, but ends the link before that.
void CidClientLink::readLines() {
    m_buffer.append(m_socket->readAll());
    QByteArray line;
    for (;;) {
        const auto took = m_buffer.take(&line);
        if (took == CidLineBuffer::Take::Wait)
            return;
        std::optional<QString> text;
        if (took == CidLineBuffer::Take::Line)
            text = DecodeCidLine(line);
        if (text)
            handleLine(*text);
        else if (!isConnected()) {
            // Before the server has proved itself, what is no message ends the link.
            refuse();
            return;
        }
        // A handler may have closed the link.
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
}

void CidClientLink::handleLine(const QString& text) {
    if (!m_handshake)
        return;
    if (m_handshake->step() != CidDeskHandshake::Step::Trusted) {
        QByteArray reply;
        const CidDeskHandshake::Step step = m_handshake->feed(text, &reply);
        if (step == CidDeskHandshake::Step::Failed) {
            refuse();
            return;
        }
        // The reply is written before connected() goes out, so a call sent from a slot of that
        // signal follows the proof on the wire.
        m_socket->write(reply);
        if (step == CidDeskHandshake::Step::Trusted) {
            m_proofDeadline->stop();
            emit connected();
        }
        return;
    }
    if (text == QLatin1String("R")) {
        emit refreshed();
        return;
    }
    // Other lines of one or two characters are ignored without a signal.
    if (text.size() > 2)
        emit notice(CidNoticeParts(text));
}
