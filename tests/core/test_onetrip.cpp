// A statement with values crosses the link once, and what comes back (values, Null, errors) is
// what Qt's driver gave for the same statement prepared and executed.
#include "DelayProxy.h"
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/lists/BackgroundRead.h"
#include "core/db/DBConnect.h"
#include "core/db/DbRows.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "core/db/TypedNull.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimeZone>

namespace {

// Holds the application's database layer against Qt's PostgreSQL driver: the same statement goes
// through both, and values, column names and errors are compared. driverQuery() supplies the
// reference on a separate connection, and shown() turns a value into text that includes its type
// and null state. Further tests cover a session that ends under a statement, reads that fail
// halfway, a long run on one session, cursors, and the number of round trips. The layer works
// through globals such as gConn and gRs and keeps its sessions between uses, so TearDown lets go
// of the kept connections.
class OneTripTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The same zone that driverQuery() sets on its session; with different zones, the casts
        // between timestamps with and without a zone would not agree.
        gInstall.timeZone = QStringLiteral("Asia/Seoul");
    }
    void TearDown() override {
        // The kept session outlives CloseDB() and the list connection outlives a read, so both are
        // dropped here and the next test starts with connections of its own.
        ReleaseKeptDB();
        CloseListConn();
        DbTest::TearDown();
    }
    // The same statement through Qt's driver on a connection of its own in the same zone: prepared,
    // bound and executed. The rows, or the error mapped as the layer maps it.
    static QSqlQuery driverQuery(const QString& sql, const QVariantList& params) {
        QSqlDatabase db = TestConnection(shopDb());
        QSqlQuery tz(db);
        tz.exec(QStringLiteral("SET TimeZone = 'Asia/Seoul'"));
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // When prepare fails nothing is executed: the query comes back inactive with the failure
        // in lastError(), which the error test reads.
        if (q.prepare(sql)) {
            for (const QVariant& p : params)
                q.addBindValue(BoundValue(p));
            q.exec();
        }
        return q;
    }
    // Puts the type name in front, so 42 reads "int 42" and differs from the text "42", and marks
    // nulls. Date-times are shown with milliseconds and their time spec, because QDateTime's ==
    // compares instants and would accept the same moment held in another spec.
    static QString shown(const QVariant& v) {
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().toString(Qt::ISODateWithMs) + QStringLiteral(" spec ") +
                   QString::number(int(v.toDateTime().timeSpec()));
        return QString::fromLatin1(v.typeName() ? v.typeName() : "invalid") + (v.isNull() ? QStringLiteral(" null ")
                                                                                           : QStringLiteral(" ")) +
               v.toString();
    }
};

TEST_F(OneTripTest, ValuesBoundAndReadBackAsTheDriverDid) {
    const QDateTime seoul(QDate(2026, 12, 24), QTime(18, 0, 5, 250), QTimeZone("Asia/Seoul"));
    struct Case {
        const char* sql;
        QVariant value;
    };
    // The values are picked for their edges: integers beyond 32 bits, text with a quote, a comment
    // marker and a backslash, null beside empty text, one instant in two zones, and bytes with a
    // zero among them. In the last two statements a quoted '?' is text and no marker. The first of
    // these has three question marks, one of them quoted, so the value is bound twice; the other
    // has two, one quoted, so it is bound once.
    const QList<Case> cases = {
        {"SELECT ?::int AS v", 42},
        {"SELECT ?::bigint AS v", qlonglong(9000000000)},
        {"SELECT ?::bigint AS v", qlonglong(-9000000000)},
        {"SELECT ?::smallint AS v", 7},
        {"SELECT ?::numeric(12, 2) AS v", 1234.5},
        {"SELECT ?::float8 AS v", 0.1},
        {"SELECT ?::text AS v", QStringLiteral("가'; -- \\ \"?\"")},
        {"SELECT ?::text AS v", QString()},
        {"SELECT ?::text AS v", QStringLiteral("")},
        {"SELECT coalesce(?, 'none') AS v", NullText()},
        {"SELECT coalesce(?::int, -1) AS v", NullInt()},
        {"SELECT (?::text IS NULL) AS v", QString()},
        {"SELECT ?::boolean AS v", true},
        {"SELECT ?::date AS v", QDate(2026, 12, 24)},
        {"SELECT ?::date AS v", QDate()},
        {"SELECT ?::date AS v", seoul},
        {"SELECT ?::time AS v", QTime(9, 30, 15)},
        {"SELECT ?::timestamp AS v", seoul},
        {"SELECT ?::timestamp AS v", seoul.toUTC()},
        {"SELECT ?::timestamp AS v", QDateTime(QDate(2026, 7, 1), QTime(3, 4, 5))},
        {"SELECT ?::timestamptz AS v", seoul},
        {"SELECT ?::timestamptz AS v", QDateTime(QDate(2026, 7, 1), QTime(3, 4, 5), Qt::UTC)},
        {"SELECT ?::bytea AS v", QByteArray("\x00\xff\x27\\", 4)},
        {"SELECT length(?::text) AS v", QString::fromUtf8("a\0b", 3)},
        {"SELECT ?::text || '?' || ? AS v", QStringLiteral("x")},
        {"SELECT '?' || ? AS v", 5},
    };
    ASSERT_TRUE(OpenDB());
    for (const Case& c : cases) {
        const QString sql = QString::fromLatin1(c.sql);
        // A statement with two markers takes the value twice.
        const QVariantList params = sql.count(QLatin1Char('?')) - sql.count(QLatin1String("'?'")) == 2
                                        ? QVariantList{c.value, c.value}
                                        : QVariantList{c.value};
        QSqlQuery theirs = driverQuery(sql, params);
        // The driver's answer is the yardstick, so a statement it cannot run ends the test before
        // the layer is tried.
        ASSERT_TRUE(theirs.isActive()) << c.sql << " " << qPrintable(theirs.lastError().text());
        ASSERT_TRUE(theirs.next()) << c.sql;
        ASSERT_TRUE(OpenRs(sql, params)) << c.sql;
        ASSERT_EQ(gRs.recordCount(), 1) << c.sql;
        gRs.moveFirst();
        // The text form catches a different type, null state or time spec; the comparison of the
        // values below adds QVariant's own equality.
        EXPECT_EQ(shown(gRs.value(0)), shown(theirs.value(0))) << c.sql << " with " << qPrintable(shown(c.value));
        EXPECT_EQ(gRs.value(0), theirs.value(0)) << c.sql;
    }
    CloseDB();
}

TEST_F(OneTripTest, EveryColumnTypeReadsAsTheDriverReadIt) {
    // The single bound value sends the statement down the path for statements with values; the
    // other columns are constants, one for each type to be read. The typed Nulls are there because
    // a Null must also come back with the type the driver gives it.
    const QString sql = QStringLiteral(
        "SELECT ?::int AS i, 12345678901::bigint AS big, -5::bigint AS neg, 7::smallint AS small, 1.25::numeric AS num, "
        "2.5::float8 AS dbl, 'NaN'::float8 AS nan, true AS yes, DATE '2026-12-24' AS day, TIME '18:30:01' AS tm, "
        "TIMESTAMP '2026-12-24 18:00:00.5' AS ts, TIMESTAMPTZ '2026-12-24 18:00:00+09' AS tstz, '\\x00ff'::bytea AS raw, "
        "NULL::int AS nint, NULL::text AS ntext, NULL::date AS nday, NULL::timestamp AS nts, 'ab'::char(3) AS ch, "
        "'x'::varchar AS vc, '{1,2}'::int[] AS arr, 26::oid AS o, '2 days'::interval AS span, 5::money AS cash");
    QSqlQuery theirs = driverQuery(sql, {1});
    ASSERT_TRUE(theirs.next()) << qPrintable(theirs.lastError().text());
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(OpenRs(sql, {1}));
    gRs.moveFirst();
    const QSqlRecord names = theirs.record();
    // Has to hold before the loop, which uses the driver's column count to index both results.
    ASSERT_EQ(gRs.fieldCount(), names.count());
    for (int c = 0; c < names.count(); ++c) {
        EXPECT_EQ(gRs.fieldName(c), names.fieldName(c));
        // Compared as text only: NaN is not equal to itself, so comparing the values directly
        // could not confirm that column.
        EXPECT_EQ(shown(gRs.value(c)), shown(theirs.value(c))) << qPrintable(names.fieldName(c));
    }
    CloseDB();
}

// What the layer reports for a failed statement with values: the same error the driver's path gave.
TEST_F(OneTripTest, AFailedStatementIsTheSameErrorItWas) {
    // Raises its argument as the error message, so a test can choose the words of a refusal.
    shopSql(QStringLiteral("CREATE FUNCTION orv_t_refuse(t text) RETURNS int LANGUAGE plpgsql AS "
                           "$$BEGIN RAISE EXCEPTION '%', t; END$$"));
    shopSql(QStringLiteral("CREATE TABLE orv_t_once (k int PRIMARY KEY)"));
    // With 1 already stored, inserting 1 again breaks the primary key.
    shopSql(QStringLiteral("INSERT INTO orv_t_once VALUES (1)"));
    struct Case {
        const char* sql;
        QVariantList params;
        long number;
    };
    // The cases cover a raised refusal, a duplicate key, a division by zero, a text that is no
    // number and a table that does not exist. The last two give the wrong count of values: two for
    // one marker, then one for two.
    const QList<Case> cases = {
        {"SELECT orv_t_refuse(?)", {QStringLiteral("이미 출차된 차량입니다.")}, DbErr::Raised},
        {"INSERT INTO orv_t_once VALUES (?)", {1}, DbErr::IntegrityViolation},
        {"SELECT 1 / ?::int", {0}, DbErr::CommandFailed},
        {"SELECT ?::int", {QStringLiteral("열")}, DbErr::CommandFailed},
        {"SELECT * FROM orv_t_nowhere WHERE k = ?", {1}, DbErr::CommandFailed},
        {"SELECT ?", {1, 2}, DbErr::CommandFailed},
        {"SELECT ?::int + ?::int", {1}, DbErr::CommandFailed},
    };
    for (const Case& c : cases) {
        QSqlQuery theirs = driverQuery(QString::fromLatin1(c.sql), c.params);
        ASSERT_FALSE(theirs.isActive()) << c.sql;
        // The driver's error goes through the layer's own mapping, so both sides can be compared
        // field by field.
        const DbError expected = dbErrorFromStatement(theirs.lastError(), true);
        ASSERT_TRUE(OpenDB());
        DbError ours;
        EXPECT_FALSE(ExecSQLQuiet(QString::fromLatin1(c.sql), c.params, nullptr, &ours)) << c.sql;
        // Checked against the number in the table as well as the driver's, since a wrong mapping
        // would change both results alike and still let them agree.
        EXPECT_EQ(ours.number, c.number) << c.sql;
        EXPECT_EQ(ours.number, expected.number) << c.sql;
        EXPECT_EQ(ours.sqlState, expected.sqlState) << c.sql;
        // A count of values that does not fit the statement is refused before it goes out, in words
        // of its own (the driver's named its prepared statement).
        if (c.params.size() == QString::fromLatin1(c.sql).count(QLatin1Char('?')))
            EXPECT_EQ(ours.description, expected.description) << c.sql;
        else
            EXPECT_TRUE(ours.description.contains(QStringLiteral("wrong number of parameters"))) << c.sql;
        CloseDB();
    }
    // Through the reporter: the refusal's own text as information.
    MessageCapture msgs;
    ASSERT_TRUE(OpenDB());
    EXPECT_FALSE(OpenRs(QStringLiteral("SELECT orv_t_refuse(?)"), {QStringLiteral("이미 출차된 차량입니다.")}));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("☞ : 이미 출차된 차량입니다."));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
    // After a failure that was reported the connection is already closed, so no CloseDB() follows.
    EXPECT_FALSE(gConn.isOpen());
}

TEST_F(OneTripTest, ASessionEndedUnderAStatementWithValuesClosesSilently) {
    MessageCapture msgs;
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT pg_backend_pid() AS pid")));
    // Sent over another connection, to the postgres database, because it ends the very session
    // that gConn is using. The process id comes from the read just above.
    TestScalar(QStringLiteral("postgres"), QStringLiteral("SELECT pg_terminate_backend(?)"), {gRs.value(u"pid").toInt()});
    // This statement is the first to meet the dead session: it returns false, shows no message and
    // leaves the connection closed.
    EXPECT_FALSE(OpenRs(QStringLiteral("SELECT ?::int AS n"), {1}));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_FALSE(gConn.isOpen());
    // Opening again must give a working session and not hand back the one that was ended.
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT ?::int + 1 AS n"), {1}));
    EXPECT_EQ(gRs.value(u"n").toInt(), 2);
    CloseDB();
}

// Rows handed on one by one: a failure after some rows fails the read, and the session takes the
// next statement; a read left unfinished leaves the session usable too.
TEST_F(OneTripTest, RowsOneByOneStopAtAFailureAndLeaveTheSessionUsable) {
    MessageCapture msgs;
    ASSERT_TRUE(OpenDB());
    QList<int> rows;
    // With 3 bound, g = 1 gives 10 / -2 = -5 and g = 2 gives 10 / -1 = -10, then g = 3 divides by
    // zero. The callback has already had two rows when the read returns false, so a caller must
    // not take rows received as proof of a complete read.
    EXPECT_FALSE(ReadEachRow(QStringLiteral("SELECT 10 / (g - ?) AS n FROM generate_series(1, 5) g"), {3},
                             [&](const QSqlQuery& q) { rows << q.value(0).toInt(); }));
    EXPECT_EQ(rows, (QList<int>{-5, -10}));
    EXPECT_EQ(msgs.count(), 1);
    ASSERT_TRUE(OpenDB());
    // The rows from before the failure stay in the list, so it is emptied for the next read.
    rows.clear();
    EXPECT_TRUE(ReadEachRow(QStringLiteral("SELECT g FROM generate_series(1, ?) g"), {3},
                            [&](const QSqlQuery& q) { rows << q.value(0).toInt(); }));
    EXPECT_EQ(rows, (QList<int>{1, 2, 3}));
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT g FROM generate_series(1, ?) g"), {4}));
    EXPECT_EQ(gRs.recordCount(), 4);
    CloseDB();
}

// A day of actions on one kept session: nothing of the statements stays on the server.
TEST_F(OneTripTest, ThousandsOfStatementsLeaveNothingOnTheSession) {
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT pg_backend_pid() AS pid")));
    // Identifies the server process, to be compared again after the loop.
    const int pid = gRs.value(u"pid").toInt();
    CloseDB();
    qlonglong sum = 0;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(OpenDB());
        ASSERT_TRUE(OpenRs(QStringLiteral("SELECT ?::int * 2 AS n, ?::text AS t"), {i, QStringLiteral("행 %1").arg(i)}));
        // Read without moving first: after OpenRs() the recordset already stands on its first row.
        sum += gRs.value(u"n").toLongLong();
        CloseDB();
    }
    // Twice the sum of 0 to 1999, which is 1999 * 2000 = 3998000; a lost or repeated result would
    // change it.
    EXPECT_EQ(sum, 1999LL * 2000);
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT pg_backend_pid() AS pid, (SELECT count(*) FROM pg_prepared_statements) "
                                      "AS kept")));
    // pg_prepared_statements lists only the current session's statements, so the zero below means
    // something only if this is still the session that ran the loop.
    EXPECT_EQ(gRs.value(u"pid").toInt(), pid);
    EXPECT_EQ(gRs.value(u"kept").toInt(), 0);
    CloseDB();
}

// A list's export reads through a cursor the rows its window showed: a null text is Null in both.
TEST_F(OneTripTest, ACursorBindsAsTheListsReadsDo) {
    const QString sql = QStringLiteral("SELECT g FROM generate_series(1, 3) g WHERE ?::text IS NULL OR ?::date < DATE '2000-01-01'");
    // The null QString has to arrive as Null for the first condition to hold, and the Seoul
    // date-time is cast to its day, 1999-12-31, for the second.
    const QVariantList params{QString(), QDateTime(QDate(1999, 12, 31), QTime(23, 0), QTimeZone("Asia/Seoul"))};
    DbRecordset window;
    DbError error;
    ASSERT_TRUE(ListRead(sql, params, &window, &error)) << qPrintable(error.description);
    // A cursor declared without HOLD lives only as long as its transaction, so BEGIN comes before
    // the declaration and COMMIT after the fetch. The calls depend on sharing one list connection.
    ASSERT_TRUE(ListExec(QStringLiteral("BEGIN"), &error));
    ASSERT_TRUE(ListDeclareCursor(QStringLiteral("orv_t_rows"), sql, params, &error)) << qPrintable(error.description);
    DbRecordset streamed;
    ASSERT_TRUE(ListRead(QStringLiteral("FETCH ALL FROM orv_t_rows"), {}, &streamed, &error));
    ASSERT_TRUE(ListExec(QStringLiteral("COMMIT"), &error));
    EXPECT_EQ(window.recordCount(), 3);
    EXPECT_EQ(streamed.recordCount(), window.recordCount());
}

// Through a link that counts round trips: each statement with values one, on every connection the
// layer keeps; Qt's driver took three for the same statement (prepare, execute, deallocate).
TEST_F(OneTripTest, AStatementWithValuesCrossesTheLinkOnce) {
    const TestServer& server = TestServer::get();
    DelayProxy link(server.host, server.port, 0);
    ASSERT_GT(link.port(), 0);
    // The address must point at the proxy before the first connection is opened; a session made
    // straight to the server would not be counted.
    gDBServer = QStringLiteral("127.0.0.1");
    gDBPort = QString::number(link.port());
    gInstall.shop.host = gDBServer;
    gInstall.shop.port = gDBPort;
    const QString sql = QStringLiteral("SELECT CustCd FROM Customer WHERE CustNm ILIKE ? OR CustCd = ?");
    const QVariantList params{QStringLiteral("%민준%"), 1};
    // Returns how far the proxy's counter moved while the statement ran. The connection has to be
    // open beforehand, or the trips of connecting would be counted too.
    const auto trips = [&](const std::function<bool()>& statement) {
        const long before = link.roundTrips();
        EXPECT_TRUE(statement());
        return link.roundTrips() - before;
    };

    ASSERT_TRUE(OpenDB());
    EXPECT_EQ(trips([&] { return OpenRs(sql, params); }), 1);
    EXPECT_EQ(trips([&] { return ExecSQL(QStringLiteral("UPDATE Customer SET CustNm = ? WHERE CustCd = ?"),
                                         {QStringLiteral("메모"), -1}); }),
              1);
    EXPECT_EQ(trips([&] { return ReadEachRow(sql, params, [](const QSqlQuery&) {}); }), 1);
    // A statement without values is the measure: one trip, the same as those with values.
    EXPECT_EQ(trips([] { return OpenRs(QStringLiteral("SELECT 1")); }), 1);
    CloseDB();
    ASSERT_TRUE(OpenDB2());
    // The second connection is opened outside the count, as the first was.
    EXPECT_EQ(trips([&] { return OpenRs2(sql, params); }), 1);
    CloseDB2();

    DbRecordset rows;
    DbError error;
    ASSERT_TRUE(ListRead(sql, params, &rows, &error)); // opens the list connection
    EXPECT_EQ(trips([&] { return ListRead(sql, params, &rows, &error); }), 1);
    EXPECT_EQ(trips([&] { return ListReadBounded(ListLink{}, sql + QStringLiteral(" LIMIT 50"), params, &rows, &error); }),
              1);

    BackgroundRead read;
    const auto backgroundRead = [&] {
        // Set only by the callback, so a read that fails or never reports comes out as false. The
        // callback holds done by reference, which is why wait() must come before the return.
        bool done = false;
        read.run({}, {sql, params}, [&](const DbRecordset&, const DbError& e) { done = !e.isSet(); });
        read.wait();
        return done;
    };
    ASSERT_TRUE(backgroundRead()); // opens the worker's connection
    EXPECT_EQ(trips(backgroundRead), 1);

    // The reference for the count: the bare driver on a connection of its own, through the same
    // proxy.
    QSqlDatabase direct = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("orv_t_direct"));
    direct.setHostName(gDBServer);
    direct.setPort(link.port());
    direct.setDatabaseName(gDBName);
    direct.setUserName(gDBUser);
    direct.setPassword(gDBPass);
    ASSERT_TRUE(direct.open());
    EXPECT_EQ(trips([&] {
                  // Declared inside the lambda so that the query is destroyed before the counter
                  // is read again; its deallocate is the third trip, after prepare and execute.
                  QSqlQuery q(direct);
                  q.prepare(sql);
                  for (const QVariant& p : params)
                      q.addBindValue(p);
                  return q.exec();
              }),
              3);
    direct.close();
    // removeDatabase() expects that no QSqlDatabase object still refers to the connection, so the
    // handle is emptied first.
    direct = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("orv_t_direct"));
}

} // namespace
