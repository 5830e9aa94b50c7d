// One statement on a libpq session under a deadline on this side of it: libpq's asynchronous calls
// under poll(), so that a database that stops answering (a host that hangs, a network that drops
// packets, a server process stopped) holds the caller no longer than the deadline. Shared by the
// caller-ID programs' own connections and the received-calls list's refresh on a notice.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct DbEndpoint;
struct pg_conn;
class QDeadlineTimer;

enum class PgDeadlineOutcome { Done, Failed, NoAnswer };

struct PgDeadlineAnswer {
    PgDeadlineOutcome outcome = PgDeadlineOutcome::Failed;
    QList<QStringList> rows; // each value as text, Null as empty
    QString error;           // the server's or the connection's words
    // The session is in a state nobody knows (no answer in time, the link broken): its owner ends it.
    bool sessionLost = false;
};

// Runs `sql` ("?" placeholders, a null QVariant goes as Null) on an idle session and reads every
// result, so that a session that answered is idle again.
PgDeadlineAnswer PgRunWithin(pg_conn* conn, const QString& sql, const QVariantList& params,
                             const QDeadlineTimer& until);

// Opens a session (libpq's keywords and values, each list ending in a null) under the deadline;
// null with `failure` told (NoAnswer at the deadline) when it could not.
pg_conn* PgConnectWithin(const char* const* keys, const char* const* values, const QDeadlineTimer& until,
                         PgDeadlineAnswer* failure);

// Whether the database at `at` answers within the deadline, on a session of the question's own
// that is ended after it: a host that hangs costs the deadline, not a connect timeout.
PgDeadlineAnswer PgAnswersWithin(const DbEndpoint& at, const QDeadlineTimer& until);

// Waits until the session's socket can be read (or written); false at the deadline.
bool PgWaitReady(pg_conn* conn, bool write, const QDeadlineTimer& until);
