/*
 * Gives each test suite its own pair of databases, copied from templates, and points the program's
 * global settings at them before each test. The server's address is read once from a file and
 * shared by every connection made here. Tests reach a database through one named connection per
 * database, kept open between statements and removed before the database is dropped. Failures are
 * reported to GoogleTest and do not throw, so callers go on with a closed connection or an empty
 * result.
 */
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/IniFile.h"
#include "core/settings/InstallSettings.h"
#include "core/files/ServerNotice.h"
#include "core/settings/Session.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <memory>

namespace {

// The equals sign is part of the match, so a key that is the start of a longer one does not pick
// up its line. "ORV_TEST_PGPORT=5433" gives "5433"; a missing key gives a null string.
QString readEnv(const QString& text, const QString& key) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1).trimmed();
    }
    return QString();
}

// The name must be built as in TestConnection(). The handle used for closing is a temporary, gone
// before removeDatabase, and the false keeps the lookup from opening the connection.
void dropConnection(const QString& db) {
    const QString connName = QStringLiteral("orv_test_") + db;
    if (QSqlDatabase::contains(connName)) {
        QSqlDatabase::database(connName, false).close();
        QSqlDatabase::removeDatabase(connName);
    }
}

// Holds the running suite's database: filled in SetUpTestSuite and emptied in TearDownTestSuite,
// so that the drop does not wait for static destruction at exit.
std::unique_ptr<TestDatabase>& suiteShop() {
    static std::unique_ptr<TestDatabase> db;
    return db;
}
std::unique_ptr<TestDatabase>& suiteCrm() {
    static std::unique_ptr<TestDatabase> db;
    return db;
}

} // namespace

// Returns the open connection for this database or makes a new one under the same name. Qt ties a
// connection to the thread that made it, so other threads need connections of their own.
QSqlDatabase TestConnection(const QString& db) {
    const QString connName = QStringLiteral("orv_test_") + db;
    if (QSqlDatabase::contains(connName)) {
        QSqlDatabase c = QSqlDatabase::database(connName);
        if (c.isOpen())
            return c;
    }
    const TestServer& s = TestServer::get();
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connName);
    c.setHostName(s.host);
    c.setPort(s.port.toInt());
    c.setUserName(s.user);
    c.setPassword(s.password);
    c.setDatabaseName(db);
    if (!c.open()) {
        ADD_FAILURE() << "cannot connect to test database " << db.toStdString() << ": "
                      << c.lastError().text().toStdString();
        return c;
    }
    // The office's zone, as the program's own sessions have it: rows a test writes "now" read as
    // written, and now() and current_date here are the office's.
    QSqlQuery zone(c);
    zone.prepare(QStringLiteral("select set_config('TimeZone', ?, false)"));
    zone.addBindValue(InstallSettings::defaults().timeZone);
    if (!zone.exec())
        ADD_FAILURE() << "cannot set the session's time zone: " << zone.lastError().text().toStdString();
    return c;
}

const TestServer& TestServer::get() {
    // Runs once, on the first call, even when threads race for it. If the file is missing, the
    // fields stay empty and the failure is reported on that first call only.
    static const TestServer server = [] {
        QFile f(QStringLiteral(ORV_TEST_ENV_FILE));
        TestServer s;
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "the test database server is not running (" << ORV_TEST_ENV_FILE
                          << " missing); run the tests through ctest";
            return s;
        }
        const QString text = QString::fromUtf8(f.readAll());
        s.host = readEnv(text, QStringLiteral("ORV_TEST_PGHOST"));
        s.port = readEnv(text, QStringLiteral("ORV_TEST_PGPORT"));
        s.user = readEnv(text, QStringLiteral("ORV_TEST_PGUSER"));
        s.password = readEnv(text, QStringLiteral("ORV_TEST_PGPASS"));
        // scripts/testdb.sh starts the cluster in ORV_TEST_PGDIR/data with its log beside it.
        s.logFile = readEnv(text, QStringLiteral("ORV_TEST_PGDIR")) + QStringLiteral("/data/server.log");
        return s;
    }();
    return server;
}

// The process id and serial keep names apart between parallel test processes and within one. For
// the suite "OrderTest" in process 4242, the first copy of orv_tpl_shop is
// t_ordertest_4242_1_shop.
TestDatabase::TestDatabase(const QString& templateName, const QString& tag) {
    static int serial = 0;
    m_name = QStringLiteral("t_%1_%2_%3_%4")
                 .arg(tag.toLower().left(20))
                 .arg(QCoreApplication::applicationPid())
                 .arg(++serial)
                 .arg(templateName.section(QLatin1Char('_'), -1));
    QSqlDatabase admin = TestConnection(QStringLiteral("postgres"));
    // Copies of one template made at the same moment wait for each other.
    for (int attempt = 0; attempt < 50; ++attempt) {
        QSqlQuery q(admin);
        if (q.exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE %2").arg(m_name, templateName)))
            return;
        // Only a busy template is worth another try: up to 50, 100 ms apart, so about five
        // seconds. The test is on the server's English message text, so it depends on the server's
        // message language.
        if (!q.lastError().text().contains(QLatin1String("being accessed by other users"))) {
            ADD_FAILURE() << "CREATE DATABASE failed: " << q.lastError().text().toStdString();
            return;
        }
        QThread::msleep(100);
    }
    ADD_FAILURE() << "template " << templateName.toStdString() << " stayed busy";
}

// A database cannot be dropped from a session inside it, so this goes through "postgres" after
// closing the test's own connection. FORCE ends sessions that others still have open there.
TestDatabase::~TestDatabase() {
    dropConnection(m_name);
    QSqlQuery q(TestConnection(QStringLiteral("postgres")));
    q.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_name));
}

QSqlQuery TestSql(const QString& db, const QString& sql, const QVariantList& params) {
    QSqlQuery q(TestConnection(db));
    bool ok;
    // Without parameters the text is sent unprepared, so a question mark in it is not taken for a
    // placeholder.
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        for (const QVariant& p : params)
            q.addBindValue(p);
        ok = ok && q.exec();
    }
    if (!ok)
        ADD_FAILURE() << "test SQL failed: " << sql.toStdString() << "\n" << q.lastError().text().toStdString();
    return q;
}

// An invalid value means that no row came back or that the statement failed; the failure itself is
// already reported by TestSql().
QVariant TestScalar(const QString& db, const QString& sql, const QVariantList& params) {
    QSqlQuery q = TestSql(db, sql, params);
    return q.next() ? q.value(0) : QVariant();
}

void DbTest::SetUpTestSuite() {
    const QString suite = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_suite()->name());
    suiteShop() = std::make_unique<TestDatabase>(QStringLiteral("orv_tpl_shop"), suite);
    suiteCrm() = std::make_unique<TestDatabase>(QStringLiteral("orv_tpl_crm"), suite);
}

// The program's own cleanup runs while both databases still exist; keep it ahead of the resets.
void DbTest::TearDownTestSuite() {
    CloseListConn();
    ReleaseKeptDB();
    suiteShop().reset();
    suiteCrm().reset();
}

// Resets the program's globals for each test but not the databases, so rows one test leaves behind
// are there for the next test of the suite.
void DbTest::SetUp() {
    const DbEndpoint shop = suiteShop()->endpoint();
    gDBServer = shop.host;
    gDBPort = shop.port;
    gDBName = shop.name;
    gDBUser = shop.user;
    gDBPass = shop.password;
    // The defaults replace the whole structure, so they must come before the two endpoints are
    // set.
    gInstall = InstallSettings::defaults();
    gInstall.shop = shop;
    gInstall.master = suiteCrm()->endpoint();
    gOpenCount = 0;
    ServerNoticeReset();
    gAdminCd = 0;
    gLoginCnt = 0;
    gBusy = false;
}

void DbTest::TearDown() {
    CloseDB();
    CloseDB2();
}

const QString& DbTest::shopDb() { return suiteShop()->name(); }
const QString& DbTest::crmDb() { return suiteCrm()->name(); }
