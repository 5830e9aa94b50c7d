// The database layer: the shared connections and results, and the one error reporter.
//
// One kept connection for actions: an action takes gConn with OpenDB, reads with OpenRs into gRs,
// writes with ExecSQL, and ends with CloseDB. The session stays open between actions: CloseDB rolls
// back a transaction that was left open and sets the session back as it was opened, and the next
// OpenDB takes it again after a cheap check, or opens a new one (a second attempt when that fails)
// when the server ended it or the settings point elsewhere. Every value that comes from input is a
// bound parameter ("?" in the text). Failures are reported by ShowDBError and come back false.
#pragma once

#include "core/db/BoundValue.h"
#include "core/db/DbError.h"
#include "core/db/DbRecordset.h"
#include "core/settings/InstallSettings.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <utility>

// One named Qt SQL connection that the layer opens and releases. An action connection is kept
// between actions: parked, it reads as closed (isOpen false) until the next action takes it.
class DbConnection {
public:
    explicit DbConnection(QString name) : m_name(std::move(name)) {}
    const QString& name() const { return m_name; }
    // Open and not parked between actions.
    bool isOpen() const;
    QSqlDatabase database() const;
    // Opens with the options of DbConnectOptions; false with the error in `error`.
    bool open(const QString& host, const QString& port, const QString& dbName, const QString& user,
              const QString& password, int connectTimeoutSec, QSqlError* error);
    void release();

    // Keeps the open session for later actions: `key` names what it was opened for; false (and
    // nothing kept) when the session's settings could not be read.
    bool keep(const QByteArray& key);
    // Ends an action: a transaction left open is rolled back and the session set back as it was
    // opened (settings, cursors, temporary tables, session locks, listening), then parked. A
    // session that is gone, busy or not kept is released instead.
    void park();
    // Takes the parked session for a new action when it was opened for `key` and shows no end that
    // the server sent; otherwise releases it and answers false. The session is confirmed by the
    // action's first statement (see takeUnconfirmed), not by a round trip of its own.
    bool unpark(const QByteArray& key);
    // True once for a session taken by unpark whose first statement has not yet run.
    bool takeUnconfirmed() { return std::exchange(m_unconfirmed, false); }
    // Counts the actions that took the connection, so that a transaction's own bookkeeping never
    // touches a later action on the same session.
    quint64 action() const { return m_action; }
    void beginAction() { ++m_action; }

private:
    QString m_name;
    bool m_parked = false;
    QByteArray m_key;   // what the kept session was opened for (a digest: it holds the password)
    QByteArray m_reset; // the statements that set the session back; empty while not kept
    bool m_unconfirmed = false;
    quint64 m_action = 0;
};

inline DbConnection gConn(QStringLiteral("gConn"));
inline DbConnection gConn2(QStringLiteral("gConn2"));
inline DbRecordset gRs;
inline DbRecordset gRs2;

bool OpenDB();
void CloseDB();
// Sees each statement of an action on gConn or gConn2 with its values as it goes out (the contract
// save's benchmark sends a save's statements again raw). Returns the one set before.
using StatementSeen = std::function<void(const QString& sql, const QVariantList& params)>;
StatementSeen SetStatementSeen(StatementSeen seen);
bool OpenRs(const QString& sql, const QVariantList& params = {});
// Runs a statement; with `returned`, the rows of its RETURNING clause are read into it.
bool ExecSQL(const QString& sql, const QVariantList& params = {}, DbRecordset* returned = nullptr);
// ExecSQL for a caller that answers a failure itself (a retry under a savepoint): false with the
// error in `error` and gErr, nothing reported, gConn left open.
bool ExecSQLQuiet(const QString& sql, const QVariantList& params, DbRecordset* returned, DbError* error);

// The one kept connection of the program for reading lists: every list window, count and
// whole-list stream goes through it, so that paging costs no connection set-up. Opened on the first
// read and kept; a failed read releases it and the next read opens it again. Writes never use it.
inline DbConnection gListConn(QStringLiteral("gListConn"));
// A read on the list connection. False with the error in `error`, not yet reported (the caller
// reports it with ShowDBError where a message box may show).
bool ListRead(const QString& sql, const QVariantList& params, DbRecordset* out, DbError* error);
// A statement without rows on the list connection (BEGIN, DECLARE, CLOSE, COMMIT).
bool ListExec(const QString& sql, DbError* error);
// Opens a server-side cursor on the list connection (inside a transaction begun with ListExec) for
// a statement with "?" values; Qt's prepared statements cannot carry a DECLARE.
bool ListDeclareCursor(const QString& cursor, const QString& sql, const QVariantList& params, DbError* error);

// Where a list reads its rows: a kept connection and the database it is kept on. By default the
// program's list connection on the shop database; a list of a central database names its own.
struct ListLink {
    DbConnection* conn = &gListConn;
    std::function<DbEndpoint()> endpoint; // empty: the shop database
};
bool ListRead(const ListLink& link, const QString& sql, const QVariantList& params, DbRecordset* out,
              DbError* error);
// The same for a statement whose LIMIT bounds it to a list's window: its rows arrive as one answer
// rather than one by one. Never for a read whose size nothing bounds.
bool ListReadBounded(const ListLink& link, const QString& sql, const QVariantList& params, DbRecordset* out,
                     DbError* error);
bool ListExec(const ListLink& link, const QString& sql, DbError* error);
bool ListDeclareCursor(const ListLink& link, const QString& cursor, const QString& sql, const QVariantList& params,
                       DbError* error);
void CloseListConn();

bool OpenDB2();
void CloseDB2();
bool OpenRs2(const QString& sql, const QVariantList& params = {});
// Closes the kept sessions of gConn and gConn2 for good (CloseDB only parks them).
void ReleaseKeptDB();

// Reports gErr (or the given error) and closes both connection sets.
void ShowDBError();
void ShowDBError(const DbError& error);
// Who reports for ShowDBError, set once at a program's start (a side program words its errors in
// its own way); ReportError follows it. An empty one puts back the main program's, which is the
// default. Returns the one before.
using DbErrorShower = std::function<void(const DbError& error)>;
DbErrorShower SetShowDBError(DbErrorShower shower);

// The duplicate-login watchdog, run by every 50th OpenDB while it is on (the default). A program
// that belongs to no login turns it off.
void CheckDupLogin();
void SetDupLoginWatch(bool on);

// A COMMIT that went out and whose answer never came back (the link broke): the transaction's id
// and the server session that ran it, so that what became of it can be asked once the link is back.
struct InDoubtCommit {
    QString xid; // the server's transaction id as text
    int backendPid = 0;
    bool isSet() const { return !xid.isEmpty(); }
};

// One transaction on gConn for a save that writes several rows: rolled back unless committed.
// Opened while gConn is already inside a transaction, it is a savepoint of that one: its commit
// keeps its writes for the enclosing commit, and without a commit only its own writes go.
class DbTransaction {
public:
    DbTransaction();
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;
    bool started() const { return m_started; }
    bool nested() const { return !m_savepoint.isEmpty(); }
    // False after ShowDBError when the commit failed.
    bool commit();
    // After a failed commit: set when the COMMIT was sent and the link broke before its answer, so
    // that the transaction may or may not be stored.
    const InDoubtCommit& inDoubt() const { return m_inDoubt; }

private:
    bool m_started = false;
    bool m_done = false;
    QString m_savepoint;
    void* m_session = nullptr; // the libpq session the transaction runs on, its server process and
    int m_pid = 0;             // the action that began it
    quint64 m_action = 0;
    InDoubtCommit m_inDoubt;
};

// Takes gConn on another database of the installation (central databases), as OpenDB does for the
// shop; the next OpenDB opens the shop's again.
bool OpenDBAt(const QString& host, const QString& port, const QString& dbName, const QString& user,
              const QString& password, int connectTimeoutSec);

// The libpq options of every connection: a connect timeout (the given one when shorter than the
// installation's DBTIMEOUT) and TCP keepalives and a send timeout, so that a dead link fails within
// DBTIMEOUT seconds instead of hanging.
QString DbConnectOptions(int connectTimeoutSec);

// The workstation clock as the CLIENTCLOCK switch puts it into statements: OpenRs, OpenRs2, ExecSQL
// and ExecSQLQuiet replace "getdate()" with it.
QString ClientClockLiteral();
QString ApplyClientClock(const QString& sql);

// How the program ends when the watchdog finds a second session; tests replace it. The default
// ends the process at once; the main program installs one that closes its windows first.
using ProgramEndHandler = std::function<void()>;
ProgramEndHandler SetProgramEndHandler(ProgramEndHandler handler);
void EndProgram();
