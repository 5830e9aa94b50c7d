/*
 * Runs a benchmark program from command line to clean-up, and holds the raw connections it
 * compares with. RunBenchProgram calls the hooks of BenchProgram in a fixed order: option, valid,
 * seed, sessionDb, ready, the benchmarks, finish. Later hooks may rely on what earlier ones left,
 * as OnOwnDatabase does with the database name its seed writes. Databases are noted in one
 * process-wide list when made or adopted, and that list is worked off after the application's own
 * connections are closed. RawAtOnce keeps one thread with one RawConnection per statement, so that
 * several statements can be timed side by side.
 */
#include "BenchProgram.h"

#include "BenchServer.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

QStringList& madeDatabases() {
    static QStringList made;
    return made;
}

bool& keepDatabases() {
    static bool keep = false;
    return keep;
}

} // namespace

int RunBenchProgram(int argc, char** argv, const BenchProgram& program) {
    if (program.widgets && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QString envFile;
    bool usable = true;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--env" && next) {
            envFile = QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        // The option hook answers how many arguments it used: 2 for "--cars 500" moves i by one
        // more, and the loop's own step then passes the value. A negative answer marks the command
        // line unusable, but parsing goes on; 0 leaves the argument to Qt and Google Benchmark.
        const int taken = program.option ? program.option(a, next) : 0;
        if (taken < 0)
            usable = false;
        if (taken > 0)
            i += taken - 1;
        else
            rest.push_back(argv[i]);
    }
    // Qt keeps a reference to this count and the pointer to the arguments as long as the
    // application lives, so both are declared before `app` and outlive it.
    int restCount = int(rest.size());
    std::unique_ptr<QCoreApplication> app;
    if (program.widgets)
        app = std::make_unique<QApplication>(restCount, rest.data());
    else
        app = std::make_unique<QCoreApplication>(restCount, rest.data());
    if (!usable || !ReadBenchServer(envFile) || (program.valid && !program.valid())) {
        std::fprintf(stderr, "usage: %s --env FILE %s[benchmark options]  (see bench/README.md)\n", program.name,
                     program.ownOptions);
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    const QString made = program.seed ? program.seed() : QStringLiteral("generated nothing");
    if (made.isEmpty())
        return 1;
    std::fprintf(stderr, "%s in %.1f s\n", qPrintable(made), timer.elapsed() / 1000.0);
    gDBServer = gServer.host;
    gDBPort = gServer.port;
    gDBUser = gServer.user;
    gDBPass = gServer.password;
    // Asked only after the seed, because the seed may be what decides the name.
    if (program.sessionDb)
        gDBName = program.sessionDb();
    gAdminCd = 0;
    if (program.ready)
        program.ready();

    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (program.finish)
        program.finish();
    // The session's connections are closed before the databases go; the drops themselves run from
    // "postgres", since a database cannot be dropped over a connection to itself.
    CloseListConn();
    CloseDB();
    for (const QString& db : madeDatabases()) {
        if (keepDatabases())
            std::fprintf(stderr, "kept database %s\n", qPrintable(db));
        else
            AdminSql(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db));
    }
    return 0;
}

// The name goes into the SQL unquoted, where PostgreSQL folds it to lower case, while later
// connections use it as written: `tag` must be lower-case letters, digits or underscores. The
// process id keeps parallel runs apart. PostgreSQL refuses the copy while another session is
// connected to the template.
QString CopyShopTemplate(const QString& tag) {
    const QString db = QStringLiteral("orv_bench_%1_%2").arg(tag).arg(QCoreApplication::applicationPid());
    if (!AdminSql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1 TEMPLATE orv_tpl_shop").arg(db)))
        return QString();
    madeDatabases() << db;
    return db;
}

void DropAtEnd(const QString& db) {
    madeDatabases() << db;
}

bool AdminSqlEach(const QString& db, const QStringList& statements) {
    for (const QString& sql : statements) {
        if (!AdminSql(db, sql))
            return false;
    }
    return true;
}

void KeepBenchDatabases() {
    keepDatabases() = true;
}

// Qt's registry holds the connection under m_name, so the name must be unique in the process; the
// SET lasts as long as this connection.
RawConnection::RawConnection(const QString& name, const QString& db, bool jitOff) : m_name(name) {
    QSqlDatabase c = ConnectTo(m_name, db);
    if (jitOff)
        QSqlQuery(c).exec(QStringLiteral("SET jit = off"));
}

RawConnection::~RawConnection() {
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase RawConnection::db() const {
    return QSqlDatabase::database(m_name, false);
}

// A failed statement still returns its query, which then yields no rows: run() answers 0 and
// rows() an empty list. The statement is prepared anew on each call, so that cost is part of what
// is measured. The query must be gone before the RawConnection is.
QSqlQuery RawConnection::exec(const QString& sql, const QVariantList& params) const {
    QSqlQuery q(db());
    // The whole answer at once, as the lists read their windows: row by row (the driver's forward-only
    // mode) the client's own cost per row would count as the statement's.
    q.setForwardOnly(false);
    q.prepare(sql);
    for (const QVariant& p : params)
        q.addBindValue(p);
    if (!q.exec())
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    return q;
}

int RawConnection::run(const QString& sql, const QVariantList& params, bool everyValue, QVariantList* lastHead) const {
    QSqlQuery q = exec(sql, params);
    const int columns = q.record().count();
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < (everyValue ? columns : 1); ++c)
            benchmark::DoNotOptimize(q.value(c));
        // Overwritten on each row, so the last one remains; the statement needs two columns, and
        // without rows *lastHead keeps its old value.
        if (lastHead)
            *lastHead = {q.value(0), q.value(1)};
        ++n;
    }
    return n;
}

QList<QVariantList> RawConnection::rows(const QString& sql, const QVariantList& params, int columns) const {
    QSqlQuery q = exec(sql, params);
    QList<QVariantList> out;
    if (columns <= 0)
        columns = q.record().count();
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < columns; ++c)
            row << q.value(c);
        out << row;
    }
    return out;
}

void SignInBenchUser() {
    gAdminCd = 0;
    gAdminNm = QStringLiteral("벤치");
    gApprove = QStringLiteral("0");
}

// Only sets the hooks; the work happens inside RunBenchProgram, so the string behind `db` must
// live until that returns. The seed writes *db and sessionDb reads it afterwards. A reused
// database is also noted for dropping, so it survives this run only if ORV_BENCH_KEEP is set
// again.
void OnOwnDatabase(BenchProgram& program, const QString& tag, const QString& generated,
                   std::function<bool(const QString& db)> generate, QString* db) {
    program.seed = [tag, generated, generate = std::move(generate), db] {
        if (!qEnvironmentVariableIsEmpty("ORV_BENCH_DB")) {
            *db = qEnvironmentVariable("ORV_BENCH_DB");
            DropAtEnd(*db);
            return QStringLiteral("reused %1").arg(*db);
        }
        *db = CopyShopTemplate(tag);
        return !db->isEmpty() && generate(*db) ? generated : QString();
    };
    program.sessionDb = [db] { return *db; };
    program.ready = [] {
        SignInBenchUser();
        if (!qEnvironmentVariableIsEmpty("ORV_BENCH_KEEP"))
            KeepBenchDatabases();
    };
}

double ResidentMiB() {
    QFile f(QStringLiteral("/proc/self/statm"));
    f.open(QIODevice::ReadOnly);
    const QList<QByteArray> v = f.readAll().split(' ');
    // The second field counts resident pages, taken as 4096 bytes each: 25600 pages are 100 MiB.
    return v.size() > 1 ? v[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

double PeakMiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

void ResetPeakMiB() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// One connection's thread and its mailbox. `lock` guards job, done, quit and rows; `wake` serves
// both directions, and the waiting side's condition tells a new job from a finished one.
struct RawAtOnce::Lane {
    std::thread thread;
    std::mutex lock;
    std::condition_variable wake;
    std::optional<SqlStatement> job;
    bool done = false;
    bool quit = false;
    int rows = 0;
};

RawAtOnce::RawAtOnce(const QString& name, const QString& db, int connections) {
    for (int i = 0; i < connections; ++i) {
        auto lane = std::make_unique<Lane>();
        Lane* l = lane.get();
        const QString own = name + QLatin1Char('_') + QString::number(i);
        std::mutex ready;
        std::condition_variable opened;
        bool isOpen = false;
        l->thread = std::thread([l, own, db, &ready, &opened, &isOpen] {
            // The connection lives on the thread that uses it, as Qt's drivers ask.
            {
                RawConnection raw(own, db);
                {
                    std::lock_guard<std::mutex> g(ready);
                    isOpen = true;
                }
                opened.notify_one();
                std::unique_lock<std::mutex> g(l->lock);
                for (;;) {
                    l->wake.wait(g, [l] { return l->quit || l->job.has_value(); });
                    if (l->quit)
                        break;
                    // The job is copied and cleared under the lock, so that it runs once, and the
                    // lock is released while the statement runs.
                    const SqlStatement st = *l->job;
                    l->job.reset();
                    g.unlock();
                    const int n = raw.run(st.sql, st.params, true);
                    g.lock();
                    l->rows = n;
                    l->done = true;
                    l->wake.notify_all();
                }
            }
        });
        // Waits until this lane has connected before starting the next, which keeps the cost of
        // connecting out of the first run().
        std::unique_lock<std::mutex> g(ready);
        opened.wait(g, [&isOpen] { return isOpen; });
        m_lanes.push_back(std::move(lane));
    }
}

// A lane in the middle of a statement finishes it before it sees `quit`. Joining lets each
// connection close on its own thread.
RawAtOnce::~RawAtOnce() {
    for (auto& l : m_lanes) {
        {
            std::lock_guard<std::mutex> g(l->lock);
            l->quit = true;
        }
        l->wake.notify_all();
        l->thread.join();
    }
}

// All jobs are handed out before the first wait, so the statements overlap. Row counts come back
// in the order of the statements, not of completion; with three statements on two lanes the third
// is left out.
QList<int> RawAtOnce::run(const QList<SqlStatement>& statements) {
    const int n = qMin(int(statements.size()), int(m_lanes.size()));
    for (int i = 0; i < n; ++i) {
        std::lock_guard<std::mutex> g(m_lanes[size_t(i)]->lock);
        m_lanes[size_t(i)]->done = false;
        m_lanes[size_t(i)]->job = statements[i];
        m_lanes[size_t(i)]->wake.notify_all();
    }
    QList<int> rows;
    for (int i = 0; i < n; ++i) {
        Lane* l = m_lanes[size_t(i)].get();
        std::unique_lock<std::mutex> g(l->lock);
        l->wake.wait(g, [l] { return l->done; });
        rows << l->rows;
    }
    return rows;
}
