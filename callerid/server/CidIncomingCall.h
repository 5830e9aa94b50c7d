// One incoming call on the caller-ID server, in the order the office relies on: the caller looked
// up, the call stored in the call log, then announced to every desk, each step with its event line.
// The database never holds a notice back: a look-up or store that fails, or that has no answer
// within the server connection's deadline (CidCallDb), still announces the call at once with no
// name, and the call waits in the pipeline's queue until the database answers again, to be stored
// then, in order and once: each call has a key of its own from the moment it rang, so a store
// repeated after an answer that was lost finds its row and adds none.
#pragma once

#include "callerid/CidEvents.h"
#include "callerid/CidCallDb.h"
#include "comms/CidWire.h"

#include <QString>
#include <deque>
#include <functional>

// What the pipeline found and did; the window shows the caller's name and code.
struct CidCallOutcome {
    QString callerName, callerCode;
    bool announced = false;
    bool stored = false;
};

// Sends a notice to every desk; true when every send went out.
using CidNoticeBroadcast = std::function<bool(const CidCallNotice& notice)>;

// A call as it came in, dated by the office clock when it rang, with its key.
struct CidPendingCall {
    QString line, date, time, number, key;
};
// A key no other call has (a random UUID's text).
QString NewCidCallKey();

// Where Morrab keeps the calls that wait for the database: CidWaitingCalls.txt in the settings folder.
QString CidWaitingCallsFile();

class CidCallPipeline {
public:
    CidCallPipeline(CidEventWriter events, CidNoticeBroadcast broadcast);

    // The call on `line` from `number` (digits, or "?" when withheld): the look-up and the row of
    // sI_CID (StoreCall), then the notice. While calls wait for the database, or when the store
    // fails, the notice goes first with no name, the call joins the queue and the queue is tried.
    // Database errors on this path are event lines, never a box.
    CidCallOutcome handle(qint16 line, const QString& number);

    // Stores the waiting calls, oldest first, until one fails; true when none is left. A failure
    // that repeats the last one's words is not written again.
    bool flush();
    int waiting() const { return int(m_waiting.size()); }

    // Keeps the waiting calls in `path` as they change, so that a server ended while the database
    // is away stores them after its next start; the calls the file holds wait first. Lines that are
    // no call are said and left out.
    void keepIn(const QString& path);

    // The server's connection for the calls, which the takes use too.
    CidCallDb& db() { return m_db; }

private:
    bool store(const CidPendingCall& call, CidCallOutcome* out);
    void report(const QString& message);
    void save();

    CidEventWriter m_events;
    CidNoticeBroadcast m_broadcast;
    std::deque<CidPendingCall> m_waiting;
    QString m_file;
    QString m_lastFailure;
    bool m_quietRepeats = false; // while the queue is tried: a failure said once
    CidCallDb m_db;
};
