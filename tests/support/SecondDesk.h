// Another workstation on its own connection, in a thread of its own: it opens a transaction, runs
// its statements (taking their row locks) and holds it, while the test's thread runs a save of the
// program that must wait for those locks. Once that save waits, the desk does what the test asked:
// commits its transaction, or ends the waiting save's server session (a link that breaks mid-save).
#pragma once

#include <QString>
#include <QVariantList>
#include <barrier>
#include <thread>
#include <utility>
#include <vector>

class SecondDesk {
public:
    enum class Then {
        Commit,           // commits, so that the waiting save meets the row as this desk wrote it
        EndWaitingSession // ends the waiting save's server session, then rolls back
    };
    using Statement = std::pair<QString, QVariantList>;

    // Starts the desk on `db`; returns once its statements ran and its transaction is held.
    SecondDesk(const QString& db, std::vector<Statement> statements, Then then);
    // Waits for the desk to finish.
    ~SecondDesk();
    SecondDesk(const SecondDesk&) = delete;
    SecondDesk& operator=(const SecondDesk&) = delete;

    // Empty when every step worked; the failure otherwise (read after the desk finished).
    QString error() const { return m_error; }
    // Whether another session was seen waiting for the desk's locks before the desk acted.
    bool sawWaiter() const { return m_sawWaiter; }
    void finish();

private:
    void run(QString db, std::vector<Statement> statements, Then then);

    std::barrier<> m_held{2};
    std::thread m_thread;
    QString m_error;
    bool m_sawWaiter = false;
};
