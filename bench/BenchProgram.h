// What every benchmark program does around its measurements, written once: the command line, the
// server of bench/run.sh, the generated data (timed and reported), the session pointed at it, the
// run, and the databases dropped again; and the raw side's kept connection.
#pragma once

#include "core/db/SqlStatement.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

struct BenchProgram {
    // The usage line's options after "--env FILE", e.g. "[--cars N] [--contracts N] ".
    const char* name = "";
    const char* ownOptions = "";
    // Screens are measured: an offscreen QApplication instead of a QCoreApplication.
    bool widgets = false;
    // Takes an option of the program's own (`next` the argument after it, null at the end) and
    // answers how many arguments it took; 0 leaves it to Google Benchmark.
    std::function<int(const QByteArray& option, const char* next)> option;
    // Whether the program's own options make sense.
    std::function<bool()> valid;
    // Generates the data and answers what it did ("generated 1,000,000 contracts"); empty when it
    // failed. A program that runs again on kept data says so.
    std::function<QString()> seed;
    // The database the session points at; empty when the program chooses per benchmark.
    std::function<QString()> sessionDb;
    // After the session points at the data, before the run: the session's other values, a plan.
    std::function<void()> ready;
    // After the run, while the application still exists: screens kept between benchmarks closed.
    std::function<void()> finish;
};

// Runs the program: 2 for a bad command line, 1 when the data could not be made, else 0. The seed's
// answer is reported with the time it took; the session gets the server, user and password of
// gServer and gAdminCd 0.
int RunBenchProgram(int argc, char** argv, const BenchProgram& program);

// A copy of the migrated shop template named "orv_bench_<tag>_<pid>", dropped when the program
// ends unless KeepBenchDatabases was called; empty when it could not be made (the error on stderr).
QString CopyShopTemplate(const QString& tag);
// A database the program did not make (kept by an earlier run) that goes like those it made.
void DropAtEnd(const QString& db);
// Runs each statement on its own connection to `db` (VACUUM runs outside a transaction); stops at
// the first failure.
bool AdminSqlEach(const QString& db, const QStringList& statements);
// The databases made stay for a look at the plans (the server itself goes with bench/run.sh).
void KeepBenchDatabases();

// The raw side: a connection of its own to `db`, kept open as the list's is, for the same
// statements run raw in the same run.
class RawConnection {
public:
    // `jitOff` as the list's functions run: without JIT compilation.
    RawConnection(const QString& name, const QString& db, bool jitOff = false);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    QSqlDatabase db() const;
    // Runs the statement and fetches every row, reading its first value or, with `everyValue`, all
    // of them, as a client that shows the rows must; the number of rows. `lastHead` gets the first
    // two values of the last row (a page's edge).
    int run(const QString& sql, const QVariantList& params = {}, bool everyValue = false,
            QVariantList* lastHead = nullptr) const;
    // Every row with its first `columns` values (0: all of them).
    QList<QVariantList> rows(const QString& sql, const QVariantList& params = {}, int columns = 0) const;

private:
    // The statement prepared, bound and run, its rows arriving as one answer; a failure written to stderr.
    QSqlQuery exec(const QString& sql, const QVariantList& params) const;
    QString m_name;
};

// The raw side of reads a screen sends at once, each on a connection of its own: one kept
// connection per statement, each on a thread of its own, and a run that sends them all at once and
// waits for the last (every row fetched, as the screen's reads do).
class RawAtOnce {
public:
    RawAtOnce(const QString& name, const QString& db, int connections);
    ~RawAtOnce();
    RawAtOnce(const RawAtOnce&) = delete;
    RawAtOnce& operator=(const RawAtOnce&) = delete;

    // Statement i on connection i (at most `connections`); the rows of each.
    QList<int> run(const QList<SqlStatement>& statements);

private:
    struct Lane;
    std::vector<std::unique_ptr<Lane>> m_lanes;
};

// The user a list screen asks its rights of: gAdminCd 0 with a name, approving.
void SignInBenchUser();

// A program that measures screens on a database of its own: the one a kept run left (ORV_BENCH_DB,
// measured again), or a copy of the shop template named after `tag` that `generate` fills (its
// report `generated`). `*db` names it for the raw side; the session points at it with the list user
// signed in, and ORV_BENCH_KEEP keeps it.
void OnOwnDatabase(BenchProgram& program, const QString& tag, const QString& generated,
                   std::function<bool(const QString& db)> generate, QString* db);

// The resident and peak memory of this process in MiB (Linux), and the peak set back to now.
double ResidentMiB();
double PeakMiB();
void ResetPeakMiB();

// After a click: processes events until the screen says its reads after the first window are done
// (`settled()`: the exact count, the counters, the totals, the active row found again), at least
// once, so that reads a zero timer starts run too. Answers the longest single pass of the event loop
// in ms: how long the window stopped answering input meanwhile.
// Processes events until the reads whose answers the screen shows are done (`shownReadsDone()`: all
// but a long list's far-jump anchors), at least once.
template <class Screen>
void WaitShown(const Screen& screen) {
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (screen.shownReadsDone())
            return;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

template <class Screen>
double WaitSettled(const Screen& screen) {
    double longest = 0;
    QElapsedTimer pass;
    for (;;) {
        pass.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        longest = qMax(longest, pass.nsecsElapsed() / 1e6);
        if (screen.settled())
            return longest;
        QThread::msleep(1);
    }
}
