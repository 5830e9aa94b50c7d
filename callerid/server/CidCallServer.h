// Morrab's TCP side: the listening socket, the table of client slots, the dialogue with each desk
// and the broadcasts. No widgets: the window hands in its event list and calls StartListening.
//
// Slot 0 is the listening socket's. A new connection takes the lowest free slot (the table grows by
// ten when none is free), is sent the challenge ("ID") and is "할당됨" until the proof in both
// directions is done (CidServerHandshake); then it is identified by its user code. Only identified
// slots receive notices and "R", and a CallHandled counts only from the slot of the user it names.
//
// A stranger costs a bounded amount. A slot that has not proved itself within the identification
// time is dropped (one timer for them all). When a new connection would make the unproved more
// than kMaxWaitingPerAddress from one address, or more than kMaxWaiting in all, the one that has
// waited longest without answering its challenge is dropped (of that address, or of the address
// that has most of them); only when all have answered, the one that has waited longest for its
// last line. A desk answers within milliseconds and a flood's connections sit for seconds, so a
// desk proving itself during a flood keeps its place. New connections are taken a
// few per pass of the event loop, so that what desks send is read between them. What an unproved
// connection sends is not kept: it has one event line, the rest of its lines are counted per
// address and said once a minute ("… 외 N건"). A line an unproved peer sends that is no proof
// drops it.
#pragma once

#include "callerid/CidEvents.h"
#include "callerid/server/CidIncomingCall.h"
#include "comms/CidWire.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <map>
#include <optional>
#include <set>
#include <vector>

class QTcpServer;
class QTcpSocket;
class QTimer;

class CidCallServer : public QObject {
public:
    static constexpr int kIdentifyMs = 10000;
    static constexpr int kGrowBy = 10;
    static constexpr int kMaxWaiting = 256;
    static constexpr int kMaxWaitingPerAddress = 64;
    // New connections taken in one pass of the event loop.
    static constexpr int kAcceptPerPass = 64;
    // Addresses whose quiet lines are counted one by one; the rest together.
    static constexpr int kQuietAddresses = 256;
    static constexpr int kQuietSayMs = 60000;

    // `lineCnt` is CIDLineCnt: the table starts with slots 0 to it. The key of the dialogue is taken
    // from the installation's SECRETKEY (gInstall) unless setWireKey gives another.
    CidCallServer(CidEventWriter events, int lineCnt, QObject* parent = nullptr);
    ~CidCallServer() override;

    void setWireKey(std::optional<QByteArray> key) { m_key = std::move(key); }
    void setIdentifyTimeout(int ms) { m_identifyMs = ms; }
    // How often the counts of unproved connections' lines are said (kQuietSayMs).
    void setQuietInterval(int ms);

    // Listens on `port` of every address and writes the listening socket's state. False when the
    // port cannot be opened, after the layer's report (CidShowDBError).
    bool StartListening(quint16 port);
    quint16 port() const;

    // Kind "1" sends the notice, any other kind "R", to every identified slot, each on its own: a
    // send that fails frees its slot with an event line and the others still get the message. True
    // when every send went out.
    bool BroadcastToClients(const QString& kind, qint16 line, const QString& number, const QString& name,
                            const QString& code);
    // The device's frame: the look-ups, this server's notice and the call log (CidIncomingCall.h).
    // Calls the database did not take are tried again every kRetryMs until it stores them.
    CidCallOutcome HandleIncomingCall(qint16 line, const QString& number);
    int callsWaiting() const { return m_calls.waiting(); }
    // Where the waiting calls are kept between runs (CidCallPipeline::keepIn); they are tried now.
    void keepWaitingCallsIn(const QString& path);
    static constexpr int kRetryMs = 5000;
    void setRetryInterval(int ms);
    // HandleIncomingCall as the device reader takes it.
    CidCallSink callSink();

    // The slot table as the event list words it: "대기상태용" for slot 0, "할당됨", the user code of
    // an identified slot (may be empty), nothing for a free one.
    int slotCount() const { return int(m_slots.size()); }
    // Connections that have not proved themselves yet, and those of them that have not answered.
    int waitingCount() const { return int(m_unproved.size()); }
    int unansweredCount() const { return int(m_waiting.size()); }
    // Lines of unproved connections counted and not said yet.
    qint64 quietLines() const { return m_quietTotal; }
    int identifiedCount() const { return int(m_identified.size()); }
    bool slotInUse(int slot) const;
    bool slotIdentified(int slot) const;
    QString slotText(int slot) const;
    // What a slot has read of a line that has not ended yet.
    qsizetype slotPendingBytes(int slot) const;

    // The event-list text of a socket state: 0 closed, 1 open, 2 listening, 3 pending, 4 resolving, 5 resolved,
    // 6 connecting, 7 connected, 8 closing, 9 error (and anything else).
    static QString SocketStateText(int state);

private:
    enum class SlotState { Free, Allocated, Identified };
    struct Slot {
        SlotState state = SlotState::Free;
        QString code;
        QTcpSocket* socket = nullptr;
        std::optional<CidServerHandshake> handshake; // until identified
        QString address;                             // the peer's, while unidentified
        quint64 arrival = 0;                         // its key in m_unproved (and m_waiting)
        qint64 since = 0;                            // m_clock's ms when it came
        bool answered = false;                       // sent a proof that the handshake took
        CidLineBuffer buffer;
        int sendsPending = 0;
    };

    void acceptPending();
    int takeFreeSlot();
    // Room for one more unidentified connection from `address`: the oldest unanswered (then
    // answered) dropped as needed; false when there is none to drop.
    bool makeRoomFor(const QString& address);
    // The oldest unanswered slot of `address`, or when it is null of the address that has most of
    // them; false when none.
    bool dropOldestWaiting(const QString& address);
    // Leaves the unproved tables (answered or identified).
    void leaveWaiting(int slot);
    void leaveUnproved(int slot);
    void armDeadline();
    void deadlinesPassed();
    // A line about `slot`: said when it is identified or has had no line yet, else counted.
    void sayFor(int slot, const QString& message, CidEventPicture picture);
    void count(const QString& address);
    void sayQuiet();
    void readSlot(int slot, QTcpSocket* socket);
    void handleLine(int slot, const QByteArray& bytes);
    void handleProof(int slot, const QString& text);
    void handleCallHandled(int slot, const QString& text);
    bool send(int slot, const QByteArray& message);
    void sendDone(int slot, QTcpSocket* socket);
    void peerClosed(int slot, QTcpSocket* socket);
    void socketError(int slot, QTcpSocket* socket);
    // Frees the slot first, then closes its socket.
    void freeSlot(int slot);
    bool owns(int slot, const QTcpSocket* socket) const;
    void ShowSocketState(int slot);
    int stateOf(int slot) const;
    int socketCount() const;
    void say(const QString& message, CidEventPicture picture) const { m_events(message, picture); }

    CidEventWriter m_events;
    QTcpServer* m_server;
    std::vector<Slot> m_slots;
    std::set<int> m_free;       // free slots, lowest first
    std::set<int> m_identified; // in slot order, as a broadcast goes
    std::map<quint64, int> m_unproved; // unidentified slots by arrival, oldest first
    std::map<quint64, int> m_waiting;  // those of them that have not answered
    QHash<QString, int> m_waitingFrom; // the unproved per peer address
    QElapsedTimer m_clock;
    QTimer* m_deadline = nullptr;
    QTimer* m_acceptMore = nullptr;
    QHash<QString, qint64> m_quiet; // lines counted per address since the last say
    qint64 m_quietTotal = 0;
    QTimer* m_quietTimer = nullptr;
    int m_freedSinceTrim = 0;
    QTimer* m_trim = nullptr;
    quint64 m_arrivals = 0;
    int m_inUse = 0;
    std::optional<QByteArray> m_key;
    int m_identifyMs = kIdentifyMs;
    CidCallPipeline m_calls;
    QTimer* m_retry;
};
