// A caller-ID program's own connection for what lies on the way of a call (Morrab's stores and
// takes, Halvex's list), with a deadline on this side of it: a database that stops answering (a
// host that hangs, a network that drops packets) holds a call no longer than the deadline, as one
// that is stopped or refuses does. The statement runs under core/db/PgDeadline; past the deadline
// the connection is dropped, and the next statement opens a new one.
// The server's statement_timeout is set too, for a statement that runs long on a server that answers.
#pragma once

#include "core/db/PgDeadline.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct pg_conn;
class QDeadlineTimer;

class CidCallDb {
public:
    static constexpr int kDeadlineMs = 300;
    static constexpr int kStatementMs = 2000;

    using Outcome = PgDeadlineOutcome;
    using Answer = PgDeadlineAnswer; // its error: for the event list

    explicit CidCallDb(int deadlineMs = kDeadlineMs) : m_deadlineMs(deadlineMs) {}
    ~CidCallDb();
    CidCallDb(const CidCallDb&) = delete;
    CidCallDb& operator=(const CidCallDb&) = delete;

    // The whole of a statement, the connection's opening included when it is not open.
    void setDeadline(int ms) { m_deadlineMs = ms; }
    int deadline() const { return m_deadlineMs; }

    // One statement with "?" placeholders and its values (a null QVariant goes as Null), on the shop
    // database of the argument line (gCidArgs).
    Answer run(const QString& sql, const QVariantList& params);
    bool isOpen() const { return m_conn != nullptr; }
    // The server process of the open connection (0 when none).
    int backendPid() const;
    void close();

private:
    bool open(const QDeadlineTimer& until, Answer* answer);

    pg_conn* m_conn = nullptr;
    int m_deadlineMs;
};
