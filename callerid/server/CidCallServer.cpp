/*
 * Serves the desks over TCP: it sends them each call notice and takes back their reports of calls
 * handled. acceptPending gives a new socket a slot in state Allocated; readSlot cuts its bytes
 * into lines, which handleLine passes to handleProof until the slot is Identified and to
 * handleCallHandled afterwards. freeSlot gives a slot back and keeps the free, waiting, unproved
 * and identified tables in step. A send can free its own slot, so code that goes on after one asks
 * owns() or the state again. Slot 0 stands for the listening socket, and what unproved peers do is
 * counted per address, not written line by line.
 */
#include "callerid/server/CidCallServer.h"

#include "callerid/server/CidCallLog.h"
#include "callerid/CidDb.h"
#include "comms/CidClientLink.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <malloc.h>

namespace {

// What a socket of a slot may hold unread: a line and a little more; the rest waits in the kernel.
constexpr qint64 kReadBufferBytes = 4 * CidWire::kMaxLineBytes;
constexpr int kListenBacklog = 512;

// A peer's address as the caps count it: one host is one address, over IPv4 or mapped into IPv6.
QString addressText(const QHostAddress& address) {
    bool v4 = false;
    const quint32 ip4 = address.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip4).toString() : address.toString();
}

QString socketName(int slot) {
    return QStringLiteral("Socket1(%1)").arg(slot);
}

// After this many connections freed, the heap's free pages go back to the system once it is quiet.
constexpr int kTrimAfterFreed = 64;
constexpr int kTrimQuietMs = 1000;

} // namespace

// The table has one entry more than lineCnt, for slot 0; a lineCnt of 4 gives slots 1 to 4 for
// desks, a negative one gives none until takeFreeSlot grows the table.
CidCallServer::CidCallServer(CidEventWriter events, int lineCnt, QObject* parent)
    : QObject(parent), m_events(std::move(events)), m_server(new QTcpServer(this)),
      m_slots(size_t(qMax(0, lineCnt)) + 1), m_key(CidWireKey(gInstall.secretKey)),
      m_calls(m_events,
              [this](const CidCallNotice& n) {
                  return BroadcastToClients(QStringLiteral("1"), n.line, n.number, n.name, n.code);
              }),
      m_retry(new QTimer(this)) {
    m_deadline = new QTimer(this);
    m_acceptMore = new QTimer(this);
    m_quietTimer = new QTimer(this);
    m_trim = new QTimer(this);
    // Has to run before the first connection is accepted, since arrival times and deadlines are
    // read from it.
    m_clock.start();
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, [this] { deadlinesPassed(); });
    m_acceptMore->setSingleShot(true);
    // A zero interval fires on the next turn of the event loop, so waiting socket events get their
    // turn between two batches of accepts.
    m_acceptMore->setInterval(0);
    connect(m_acceptMore, &QTimer::timeout, this, [this] { acceptPending(); });
    m_quietTimer->setInterval(kQuietSayMs);
    connect(m_quietTimer, &QTimer::timeout, this, [this] { sayQuiet(); });
    m_trim->setSingleShot(true);
    m_trim->setInterval(kTrimQuietMs);
    connect(m_trim, &QTimer::timeout, this, [this] {
        m_freedSinceTrim = 0;
        malloc_trim(0);
    });
    m_retry->setInterval(kRetryMs);
    // The timer repeats, so a turn skipped while busy or a flush that returns false is tried again
    // at the next interval.
    connect(m_retry, &QTimer::timeout, this, [this] {
        if (gBusy)
            return; // a call is on its way; its own store tries the queue
        if (m_calls.flush())
            m_retry->stop();
    });
    connect(m_server, &QTcpServer::newConnection, this, [this] { acceptPending(); });
    connect(m_server, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError error) {
        say(socketName(0) + QStringLiteral("에서 ERROR 발생, ERROR NO :") + QString::number(int(error)) +
                QStringLiteral(", 사유 : ") + m_server->errorString(),
            CidEventPicture::Failure);
        ShowSocketState(0);
    });
    // Slot 0 is left out, so it can never be handed to a connection.
    for (size_t i = 1; i < m_slots.size(); ++i)
        m_free.insert(int(i));
}

// Cuts the sockets' signals first, so that no slot handler runs while the members it uses are
// being destroyed.
CidCallServer::~CidCallServer() {
    for (Slot& s : m_slots)
        if (s.socket)
            s.socket->disconnect(this);
}

// Ten texts for states 0 to 9. Any other number gets the last one, the error text.
QString CidCallServer::SocketStateText(int state) {
    static const QString texts[] = {
        QStringLiteral("서버가 닫혀있습니다."),    QStringLiteral("서버가 열려있습니다."),
        QStringLiteral("대기중입니다."),           QStringLiteral("서버의 연결 지연되고 있습니다."),
        QStringLiteral("호스트를 찾고있는 중"),    QStringLiteral("호스트를 찾았습니다."),
        QStringLiteral("서버에 연결중......"),     QStringLiteral("서버에 연결되었습니다."),
        QStringLiteral("서버를 닫고있는중......"), QStringLiteral("서버에 에러가 발생였습니다."),
    };
    return state >= 0 && state < 10 ? texts[state] : texts[9];
}

// A missing key is reported but does not stop the server from listening. The backlog has to be set
// before listen(), which is where Qt applies it.
bool CidCallServer::StartListening(quint16 port) {
    if (!m_key)
        say(QStringLiteral("설치 설정의 SECRETKEY가 없거나 올바르지 않아 접속자를 확인할 수 없습니다. "
                           "접속자에게 발신 정보를 보내지 않습니다."),
            CidEventPicture::Failure);
    // A whole office starting at once is not turned away at the door.
    m_server->setListenBacklogSize(kListenBacklog);
    const bool ok = m_server->listen(QHostAddress::Any, port);
    ShowSocketState(0);
    if (!ok)
        CidShowDBError(DbError{
            DbErr::CommandFailed,
            QStringLiteral("포트 %1에서 접속을 받을 수 없습니다: %2").arg(port).arg(m_server->errorString()),
            QString()});
    return ok;
}

// After listening on port 0 this is the port the system picked.
quint16 CidCallServer::port() const {
    return m_server->serverPort();
}

bool CidCallServer::slotInUse(int slot) const {
    return slot > 0 && slot < slotCount() && m_slots[size_t(slot)].state != SlotState::Free;
}

bool CidCallServer::slotIdentified(int slot) const {
    return slot > 0 && slot < slotCount() && m_slots[size_t(slot)].state == SlotState::Identified;
}

qsizetype CidCallServer::slotPendingBytes(int slot) const {
    return slot > 0 && slot < slotCount() ? m_slots[size_t(slot)].buffer.pending() : 0;
}

QString CidCallServer::slotText(int slot) const {
    if (slot == 0)
        return QStringLiteral("대기상태용");
    if (slot < 0 || slot >= slotCount())
        return QString();
    const Slot& s = m_slots[size_t(slot)];
    switch (s.state) {
    case SlotState::Free:
        return QString();
    case SlotState::Allocated:
        return QStringLiteral("할당됨");
    case SlotState::Identified:
        return s.code;
    }
    return QString();
}

// Expects slot 0 or a slot inside the table; unlike the queries above it does not check the range.
// A freed slot has no socket and so reads as 0, closed.
int CidCallServer::stateOf(int slot) const {
    if (slot == 0)
        return m_server->isListening() ? 2 : 0;
    const QTcpSocket* socket = m_slots[size_t(slot)].socket;
    return socket ? CidSocketStateNumber(socket->state(), false) : 0;
}

void CidCallServer::ShowSocketState(int slot) {
    say(SocketStateText(stateOf(slot)), CidEventPicture::Info);
}

// Counts the listening socket and the unproved connections too: with three connections the result
// is 4.
int CidCallServer::socketCount() const {
    return 1 + m_inUse;
}

// The signal handlers keep the slot and socket of the moment of accepting. Comparing the pointer
// tells them whether the slot has since been freed or given to another connection.
bool CidCallServer::owns(int slot, const QTcpSocket* socket) const {
    return slot > 0 && slot < slotCount() && m_slots[size_t(slot)].socket == socket;
}

// Hands out the lowest free number and grows the table by kGrowBy when none is left. Growing can
// move the slots in memory, so a Slot reference must not be held across this call.
int CidCallServer::takeFreeSlot() {
    if (m_free.empty()) {
        const size_t first = m_slots.size();
        m_slots.resize(first + kGrowBy);
        for (size_t i = first; i < m_slots.size(); ++i)
            m_free.insert(int(i));
    }
    const int slot = *m_free.begin();
    m_free.erase(m_free.begin());
    return slot;
}

// Drops one unproved connection, the oldest from `address`, or with a null address the oldest from
// the most crowded one. With 3 waiting from one host and 5 from another, only a connection of the
// second qualifies. False when none fits.
bool CidCallServer::dropOldestWaiting(const QString& address) {
    // For the cap in all: the most crowded address gives way, so that a flood from a few hosts does
    // not push out a desk that is proving itself from its own.
    int most = 0;
    if (address.isNull())
        for (auto it = m_waitingFrom.cbegin(); it != m_waitingFrom.cend(); ++it)
            most = qMax(most, it.value());
    const auto drop = [&](const std::map<quint64, int>& from) {
        for (const auto& [arrival, slot] : from) {
            const QString& at = m_slots[size_t(slot)].address;
            if (address.isNull() ? m_waitingFrom.value(at) < most : at != address)
                continue;
            sayFor(slot,
                   socketName(slot) + QStringLiteral("의 접속은 확인을 기다리는 접속 중 가장 오래되어 연결을 끊습니다."),
                   CidEventPicture::Failure);
            // This removes the entry from the map being walked, so the walk has to end right here.
            freeSlot(slot);
            return true;
        }
        return false;
    };
    // Those that never answered go first. An answer needs no key, so when all have answered the one
    // that has waited longest for its last line goes: a desk sends that line within milliseconds.
    return drop(m_waiting) || drop(m_unproved);
}

// Makes room under the cap per address first, then under the cap in all. Each pass drops one
// connection, so the loops end. Testing with >= leaves a place for the newcomer: at a cap of 10,
// at most 9 remain on return.
bool CidCallServer::makeRoomFor(const QString& address) {
    while (m_waitingFrom.value(address) >= kMaxWaitingPerAddress)
        if (!dropOldestWaiting(address))
            return false;
    while (int(m_unproved.size()) >= kMaxWaiting)
        if (!dropOldestWaiting(QString()))
            return false;
    return true;
}

void CidCallServer::acceptPending() {
    // A few at a time: the desks' lines that came meanwhile are read before the next few.
    for (int taken = 0; taken < kAcceptPerPass; ++taken) {
        QTcpSocket* socket = m_server->nextPendingConnection();
        if (!socket)
            return;
        const QString address = addressText(socket->peerAddress());
        // A connection that finds no room gets no slot and no opening line; it is counted and
        // closed at once.
        if (!makeRoomFor(address)) {
            count(address);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The one line of a connection until it proves itself.
        say(socketName(0) + QStringLiteral("에서 서버로 접속중입니다."), CidEventPicture::Info);
        const int slot = takeFreeSlot();
        // The slot is marked before its socket is used.
        Slot& s = m_slots[size_t(slot)];
        s = Slot();
        s.state = SlotState::Allocated;
        s.socket = socket;
        // The end this desk dialled, which its proof must name too.
        s.handshake.emplace(m_key, CidServerEnd(socket->localAddress(), socket->localPort()));
        s.address = address;
        // A rising serial number is the key in both maps, so their first entry is the oldest
        // connection.
        s.arrival = ++m_arrivals;
        s.since = m_clock.elapsed();
        m_unproved.emplace(s.arrival, slot);
        m_waiting.emplace(s.arrival, slot);
        ++m_waitingFrom[address];
        ++m_inUse;
        socket->setParent(this);
        socket->setReadBufferSize(kReadBufferBytes);
        // Each handler carries both slot and socket, because the slot number alone may later
        // belong to someone else.
        connect(socket, &QTcpSocket::readyRead, this, [this, slot, socket] { readSlot(slot, socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, slot, socket] { sendDone(slot, socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, slot, socket] { peerClosed(slot, socket); });
        connect(socket, &QTcpSocket::errorOccurred, this,
                [this, slot, socket] { socketError(slot, socket); });
        // A running timer already belongs to an older connection, which is due sooner, so it is
        // left alone.
        if (!m_deadline->isActive())
            armDeadline();
        // Comes last because a failed send frees the slot, after which `s` no longer describes
        // this connection.
        send(slot, s.handshake->opening());
    }
    if (m_server->hasPendingConnections())
        m_acceptMore->start();
}

// One timer serves all unproved connections: they share the same allowance, so the oldest is due
// first. With an allowance of 5000 ms, a connection made at 2000 and a clock at 4500, it is set to
// 2500 ms. One already overdue gets 0.
void CidCallServer::armDeadline() {
    if (m_unproved.empty()) {
        m_deadline->stop();
        return;
    }
    const Slot& oldest = m_slots[size_t(m_unproved.begin()->second)];
    m_deadline->start(int(qMax<qint64>(0, oldest.since + m_identifyMs - m_clock.elapsed())));
}

// Frees from the oldest on and stops at the first not yet due. The first entry is read anew each
// time because freeSlot removes it. The timer may also fire for a connection that has gone
// meanwhile; then nothing is due and it is set again for the next.
void CidCallServer::deadlinesPassed() {
    const qint64 now = m_clock.elapsed();
    while (!m_unproved.empty()) {
        const int slot = m_unproved.begin()->second;
        if (m_slots[size_t(slot)].since + m_identifyMs > now)
            break;
        sayFor(slot, socketName(slot) + QStringLiteral("의 접속자가 정해진 시간 안에 확인되지 않아 연결을 끊습니다."),
               CidEventPicture::Failure);
        freeSlot(slot);
    }
    armDeadline();
}

// Leaves m_unproved alone, so the connection keeps its deadline and still counts towards both
// caps.
void CidCallServer::leaveWaiting(int slot) {
    m_waiting.erase(m_slots[size_t(slot)].arrival);
}

// Needs the slot's arrival and address, so it has to run before the slot is cleared. Erasing from
// m_waiting does no harm if the slot has already left it. An address is removed at zero, so the
// table holds only addresses with unproved connections.
void CidCallServer::leaveUnproved(int slot) {
    Slot& s = m_slots[size_t(slot)];
    m_waiting.erase(s.arrival);
    m_unproved.erase(s.arrival);
    if (--m_waitingFrom[s.address] <= 0)
        m_waitingFrom.remove(s.address);
}

void CidCallServer::setQuietInterval(int ms) {
    m_quietTimer->setInterval(ms);
    if (m_quietTimer->isActive())
        m_quietTimer->start();
}

// Has to be called before freeSlot, since it reads the state and address that freeing clears.
void CidCallServer::sayFor(int slot, const QString& message, CidEventPicture picture) {
    const Slot& s = m_slots[size_t(slot)];
    if (s.state == SlotState::Identified)
        say(message, picture);
    else
        count(s.address);
}

// An address already in the table keeps its own count, and a new one gets an entry while there are
// fewer than kQuietAddresses. After that, new addresses share the empty key, which sayQuiet
// reports as the other addresses.
void CidCallServer::count(const QString& address) {
    // The table of counts stays as small as the caps, however many addresses a stranger has.
    const QString key = m_quiet.contains(address) || m_quiet.size() < kQuietAddresses ? address : QString();
    ++m_quiet[key];
    ++m_quietTotal;
    // A running timer is not restarted, so a steady stream of counts cannot put off the summary.
    if (!m_quietTimer->isActive())
        m_quietTimer->start();
}

void CidCallServer::sayQuiet() {
    for (auto it = m_quiet.cbegin(); it != m_quiet.cend(); ++it)
        say((it.key().isEmpty() ? QStringLiteral("그 밖의 주소") : it.key()) +
                QStringLiteral("의 확인되지 않은 접속 … 외 %1건").arg(it.value()),
            CidEventPicture::Failure);
    m_quiet.clear();
    m_quiet.squeeze();
    m_quietTotal = 0;
    // Nothing is left to report, so the timer rests until count() starts it again.
    m_quietTimer->stop();
}

// False means that the slot has been freed, either here or by a handler during the flush, so the
// caller must not go on using it for this connection.
bool CidCallServer::send(int slot, const QByteArray& message) {
    Slot& s = m_slots[size_t(slot)];
    QTcpSocket* socket = s.socket;
    if (socket->state() == QAbstractSocket::ConnectedState && socket->write(message) == message.size()) {
        // Raised before the flush, which can emit bytesWritten and so run sendDone at once.
        ++s.sendsPending;
        // Out now, not when the event loop comes round: the notice leaves before the call is stored.
        socket->flush();
        if (owns(slot, socket))
            return true;
        return false; // the flush found the peer gone and freed the slot
    }
    sayFor(slot, socketName(slot) + QStringLiteral("에 보내지 못했습니다 (") + socket->errorString() +
                     QStringLiteral("). 연결을 끊습니다."),
           CidEventPicture::Failure);
    freeSlot(slot);
    return false;
}

// bytesWritten also comes for part of a message, so nothing is reported until the socket has no
// bytes left to write. Then each pending send gets its line: two messages queued together give
// two.
void CidCallServer::sendDone(int slot, QTcpSocket* socket) {
    if (!owns(slot, socket) || socket->bytesToWrite() > 0)
        return;
    for (; m_slots[size_t(slot)].sendsPending > 0; --m_slots[size_t(slot)].sendsPending)
        sayFor(slot, QStringLiteral("모든 접속자에게 데이터 전송완료 "), CidEventPicture::Info);
}

// Kind "1" sends a call notice, any other kind a refresh that ignores the remaining arguments.
// Only identified desks are sent to. True when no send failed, which includes having no desk at
// all.
bool CidCallServer::BroadcastToClients(const QString& kind, qint16 line, const QString& number,
                                       const QString& name, const QString& code) {
    const QByteArray message =
        kind == QLatin1String("1") ? FormatCallNotice({line, number, name, code}) : FormatRefresh();
    say(QString::number(socketCount()) + QStringLiteral("명의 접속자에게 데이터 시도 "),
        CidEventPicture::Info);
    bool all = true;
    // A send never grows the table; a failed one only frees its own slot, so the walk goes by a copy.
    const std::vector<int> identified(m_identified.begin(), m_identified.end());
    // The state is asked again because a slot in the copy may have been freed since it was made.
    for (int slot : identified)
        if (m_slots[size_t(slot)].state == SlotState::Identified && !send(slot, message))
            all = false;
    return all;
}

// Keeps the retry timer running exactly while calls are left waiting after this one. Starting it
// again also restarts its interval.
CidCallOutcome CidCallServer::HandleIncomingCall(qint16 line, const QString& number) {
    const CidCallOutcome out = m_calls.handle(line, number);
    if (m_calls.waiting() > 0)
        m_retry->start();
    else
        m_retry->stop();
    return out;
}

// Calls found waiting once the path is set are retried without a new call having to come in.
void CidCallServer::keepWaitingCallsIn(const QString& path) {
    m_calls.keepIn(path);
    if (m_calls.waiting() > 0)
        m_retry->start();
}

void CidCallServer::setRetryInterval(int ms) {
    m_retry->setInterval(ms);
}

// The returned function holds a plain pointer to this server, so it must not be called after the
// server is gone.
CidCallSink CidCallServer::callSink() {
    return [this](qint16 line, const QString& number) { HandleIncomingCall(line, number); };
}

// Reads until the socket is empty, since one read returns no more than the limited read buffer
// holds, and handles each complete line in turn. A partial line stays in the slot's buffer for the
// next read.
void CidCallServer::readSlot(int slot, QTcpSocket* socket) {
    while (owns(slot, socket) && socket->bytesAvailable() > 0) {
        Slot& s = m_slots[size_t(slot)];
        s.buffer.append(socket->readAll());
        QByteArray line;
        for (;;) {
            // The slot is looked up anew on each pass instead of through `s`, because handling a
            // line can change or free it.
            const CidLineBuffer::Take took = m_slots[size_t(slot)].buffer.take(&line);
            if (took == CidLineBuffer::Take::Wait)
                break;
            if (took == CidLineBuffer::Take::TooLong) {
                sayFor(slot, socketName(slot) +
                                 QStringLiteral("에서 줄 끝 없이 %1바이트를 넘는 자료가 와서 연결을 끊습니다.")
                                     .arg(CidWire::kMaxLineBytes),
                       CidEventPicture::Failure);
                freeSlot(slot);
                return;
            }
            handleLine(slot, line);
            // If the line cost the peer its slot, the lines still in its buffer went with it.
            if (!owns(slot, socket))
                return;
        }
    }
}

void CidCallServer::handleLine(int slot, const QByteArray& bytes) {
    const bool identified = m_slots[size_t(slot)].state == SlotState::Identified;
    const auto text = DecodeCidLine(bytes);
    if (!text) {
        sayFor(slot, socketName(slot) +
                         QStringLiteral(
                             "에서 읽을 수 없는 자료가 왔습니다 (%1바이트, 한글 코드가 아니거나 제어 문자).")
                             .arg(bytes.size()),
               CidEventPicture::Failure);
        // No proof is unreadable: a peer that has not proved itself goes with its first such line.
        if (!identified)
            freeSlot(slot);
        // An identified desk only gets the message and stays connected.
        return;
    }
    // What an unproved peer sends is counted, not kept: a flood adds nothing of its own to the day.
    if (!identified) {
        count(m_slots[size_t(slot)].address);
        handleProof(slot, *text);
        return;
    }
    say(QStringLiteral("받은 자료    : ") + *text, CidEventPicture::Info);
    // This is the number of bytes received, not of characters: a Hangul syllable takes more than
    // one byte.
    say(QStringLiteral("받은자료길이 : ") + QString::number(bytes.size()), CidEventPicture::Info);
    if (LooksLikeIdReply(*text))
        say(socketName(slot) + QStringLiteral("은 이미 확인된 접속이어서 ID 자료를 받지 않습니다."),
            CidEventPicture::Failure);
    else
        handleCallHandled(slot, *text);
}

// Feeds one line to the handshake. Failed ends the connection, Going sends the reply and waits for
// the next line, and the remaining outcome makes the slot an identified desk.
void CidCallServer::handleProof(int slot, const QString& text) {
    Slot& s = m_slots[size_t(slot)];
    QByteArray reply;
    const CidServerHandshake::Step step = s.handshake->feed(text, &reply);
    if (step == CidServerHandshake::Step::Failed) {
        sayFor(slot, socketName(slot) + QStringLiteral("의 접속 확인에 실패하여 연결을 끊습니다."),
               CidEventPicture::Failure);
        freeSlot(slot);
        return;
    }
    if (step == CidServerHandshake::Step::Going) {
        // Its answer is taken: no longer among those a new connection may push out.
        if (!s.answered) {
            s.answered = true;
            leaveWaiting(slot);
        }
        // The send may free the slot, so nothing of it is used afterwards.
        send(slot, reply);
        return;
    }
    // Done here because freeSlot takes only an Allocated slot out of these tables.
    leaveUnproved(slot);
    s.state = SlotState::Identified;
    // The user code has to be copied before the handshake that holds it is dropped.
    s.code = s.handshake->userCode();
    s.handshake.reset();
    m_identified.insert(slot);
    // The timer may have been set for this very connection, so it moves on to the next oldest or
    // stops.
    armDeadline();
    // Who is served now, for whoever watches the list.
    say(socketName(slot) + QStringLiteral("의 접속이 확인되었습니다. 사용자 : ") + s.code, CidEventPicture::Info);
}

// Records that a desk took a call, then asks all identified desks to refresh, whether or not the
// record succeeded.
void CidCallServer::handleCallHandled(int slot, const QString& text) {
    QString why;
    const auto handled = ReadCallHandled(text, &why);
    if (!handled) {
        say(QStringLiteral("Client 로 부터 넘어온 처리정보 형식 오류 : ") + why, CidEventPicture::Failure);
        return;
    }
    const Slot& s = m_slots[size_t(slot)];
    // A desk can report only under the user code it proved itself with; blanks around either code
    // are ignored.
    if (s.state != SlotState::Identified || handled->adminCd.trimmed() != s.code.trimmed()) {
        say(socketName(slot) + QStringLiteral("의 처리정보는 확인된 사용자의 것이 아니어서 받지 않습니다."),
            CidEventPicture::Failure);
        return;
    }
    QString failure;
    const bool marked = MarkCallTaken(m_calls.db(), handled->cidSeq, handled->custCd, handled->adminCd,
                                      handled->adminNm, &failure);
    // A call can go unmarked without a database error, for instance when the log does not hold it,
    // so the two are reported separately.
    if (!failure.isEmpty())
        say(QStringLiteral("데이터베이스 오류 : ") + failure, CidEventPicture::Failure);
    if (marked)
        say(QStringLiteral("Client 로 부터 넘어온 처리정보 접수완료"), CidEventPicture::Done);
    else
        say(QStringLiteral("Client 부터 넘어온 처리정보 접수처리 불량"), CidEventPicture::Failure);
    if (BroadcastToClients(QStringLiteral("0"), 0, QString(), QString(), QString()))
        say(QStringLiteral("접속된 Client 에게 재갱신 요청 완료"), CidEventPicture::Done);
    else
        say(QStringLiteral("접속된 Client 에게 재갱신 요청 불량"), CidEventPicture::Failure);
}

// The state is shown twice: first as the socket has it, then, with the slot freed, as closed. If
// an error has already freed the slot, owns() makes this a no-op.
void CidCallServer::peerClosed(int slot, QTcpSocket* socket) {
    if (!owns(slot, socket))
        return;
    if (!slotIdentified(slot)) {
        count(m_slots[size_t(slot)].address);
        freeSlot(slot);
        return;
    }
    ShowSocketState(slot);
    freeSlot(slot);
    ShowSocketState(slot);
}

// A hang-up by the peer is left to peerClosed, because Qt emits disconnected after this error.
void CidCallServer::socketError(int slot, QTcpSocket* socket) {
    // A peer that hung up is its close, not an error.
    if (!owns(slot, socket) || socket->error() == QAbstractSocket::RemoteHostClosedError)
        return;
    if (!slotIdentified(slot)) {
        count(m_slots[size_t(slot)].address);
        freeSlot(slot);
        return;
    }
    say(socketName(slot) + QStringLiteral("에서 ERROR 발생, ERROR NO :") +
            QString::number(int(socket->error())) + QStringLiteral(", 사유 : ") + socket->errorString(),
        CidEventPicture::Failure);
    ShowSocketState(slot);
    freeSlot(slot);
    ShowSocketState(slot);
}

// The one place where a connection gives up its slot; a call for a slot already free changes
// nothing.
void CidCallServer::freeSlot(int slot) {
    Slot& s = m_slots[size_t(slot)];
    QTcpSocket* socket = s.socket;
    if (s.state == SlotState::Free)
        return;
    // Has to come before the slot is reset below, which wipes the arrival and address it works
    // with.
    if (s.state == SlotState::Allocated)
        leaveUnproved(slot);
    m_identified.erase(slot);
    --m_inUse;
    m_free.insert(slot);
    s = Slot();
    // From the 64th freed connection on, each further one restarts the one-second timer, so the
    // trim waits for a second without any being freed.
    if (++m_freedSinceTrim >= kTrimAfterFreed)
        m_trim->start();
    if (!socket)
        return;
    // Signals are cut before abort(), which would otherwise emit disconnected and call back into
    // peerClosed. The socket is deleted later because this may be running inside one of its own
    // signals.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}
