// A read off the screen's thread: one statement with "?" values, run on a connection of its own in a
// worker thread, its rows (or its error) handed back on the owner's thread.
//
// The workers and their connections are kept for the program: a connection is opened on the first
// read, to the same endpoint and with the same options as the list connection of the read's
// ListLink, reopened when the server ended it, and used by one read at a time. A few reads run at
// once (each on its own worker); more wait their turn.
//
// A BackgroundRead holds at most one read: a newer run() cancels the older, and so do cancel() and
// the owner's end. A cancelled read is cancelled on the server too (the running statement gets the
// server's cancel request) and its callback never runs.
#pragma once

#include "core/db/DBConnect.h"
#include "core/db/DbError.h"
#include "core/db/DbRecordset.h"
#include "core/db/SqlStatement.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class QSqlQuery;

class BackgroundRead : public QObject {
    Q_OBJECT
public:
    // `rows` when the read worked (error.number is DbErr::None), else the error.
    using Done = std::function<void(const DbRecordset& rows, const DbError& error)>;

    explicit BackgroundRead(QObject* parent = nullptr);
    ~BackgroundRead() override;

    // Runs the statement on a background connection to the link's database; `done` runs on this
    // object's thread. Cancels the read that was running.
    void run(const ListLink& link, const SqlStatement& statement, Done done);
    // The same with each row handed to `eachRow` on the worker's thread as it comes, in place of
    // rows kept for `done` (which gets none): a screen turns them into its own values there, in
    // one pass. `eachRow` touches nothing but what it owns; a read opened again after the server
    // ended its session hands its rows again from the first (QSqlQuery::at() 0).
    using EachRow = std::function<void(const QSqlQuery& row)>;
    void run(const ListLink& link, const SqlStatement& statement, EachRow eachRow, Done done);
    // Cancels the running read; its callback never runs.
    void cancel();
    // Waits here for the running read and runs its callback at once, on this thread: a screen that
    // builds its rows while the server reads starts the read first and waits for it when it needs
    // the rows. False when no read was running.
    bool wait();
    // Whether a read was asked for and its callback has not yet run.
    bool running() const { return m_id != 0; }

    // The server process that runs this object's read now, 0 when none (tests).
    int serverPid() const;
    // Background workers that hold an open connection (tests).
    static int openConnections();

    // The moments of a read on its worker's thread (tests): opening the worker's connection, its
    // statement about to go to the server, the worker done with the read (its answer, if any,
    // already posted). A hook that waits holds the worker there; it runs under no lock of the reads.
    enum class Step { Connecting, Sending, Finished };
    static void setStepHook(std::function<void(Step)> hook);

    struct Shared; // what the workers hold of this object

private:
    friend struct BackgroundReadDelivery;
    void deliver(quint64 id, const DbRecordset& rows, const DbError& error);

    std::shared_ptr<Shared> m_shared;
    quint64 m_id = 0;
    Done m_done;
};
