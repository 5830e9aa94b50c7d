/*
 * Runs the database layer against a live PostgreSQL server and checks what is stored, what the
 * user is told and which connections stay open. The layer works on globals: gConn with gRs, a
 * second pair gConn2 with gRs2, the counter gOpenCount, and the settings in gInstall and the gDB
 * variables, which tests change to provoke a failure. An action opens, runs its statements and
 * closes; a failed statement may already have closed the connection, so a test that goes on opens
 * it again. MessageCapture takes the message boxes so that they can be counted and read.
 */
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/db/CentralDb.h"
#include "core/db/DBConnect.h"
#include "core/app/ErrorReport.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTcpServer>
#include <QWindow>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const QString kErrTitle = QStringLiteral("Tarvano Ver3 - 오류!!!");
const QString kServerState = QStringLiteral("★ 데이터베이스서버 상태를 확인하여 주십시오.!\r\n\r\n"
                                            "★ 서버가 종료이거나 인터넷 연결이 안된 상태입니다.");

// A loopback port with nobody listening.
QString unusedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Read before close(), because a QTcpServer that no longer listens gives port 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QString::number(port);
}

// A loopback port whose listener takes connections and never answers, as a server behind a
// network that drops its packets. It lets them go after `holdMs`, so that a client without a
// time limit fails the test instead of hanging it.
class SilentListener {
public:
    // Binds to port 0 so that the system picks a free port, and getsockname() then writes the
    // chosen one into the same structure. If a step fails, no thread starts and port() stays "0".
    explicit SilentListener(int holdMs) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(m_fd, 8) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        m_port = ntohs(a.sin_port);
        // From here on the thread owns the listening socket and closes it when it ends. The
        // destructor closes the socket itself only when no thread was started.
        m_thread = std::thread([this, holdMs] {
            // Accepted connections are kept open without a word. Closing one at once would tell
            // the client that the server is gone, which is not the case under test.
            std::vector<int> held;
            QElapsedTimer t;
            t.start();
            while (!m_stop && t.elapsed() < holdMs) {
                pollfd p{m_fd, POLLIN, 0};
                // Waits at most 50 ms, so the stop flag and the time limit are looked at even when
                // no client comes. A plain accept() would block, and the destructor's join() with
                // it.
                if (::poll(&p, 1, 50) > 0) {
                    const int c = ::accept(m_fd, nullptr, nullptr);
                    if (c >= 0)
                        held.push_back(c);
                }
            }
            for (int c : held)
                ::close(c);
            ::close(m_fd);
        });
    }
    ~SilentListener() {
        // Must be set before join(), or the destructor would wait for the whole holding time.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        else
            ::close(m_fd);
    }
    QString port() const { return QString::number(m_port); }

private:
    int m_fd = -1;
    quint16 m_port = 0;
    // Written by the test's thread and read by the listener's, hence atomic.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The process's own TCP socket whose local port is `port`; -1 when there is none.
int socketOfLocalPort(int port) {
    // Each open descriptor is an entry here with its number as the name. Sockets are links that
    // lead to no regular file, and QDir leaves those out unless System is asked for.
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString& name : fds) {
        const int fd = name.toInt();
        sockaddr_in a{};
        socklen_t len = sizeof a;
        // Descriptors that are no sockets fail in getsockname(), and the family check keeps out
        // IPv6 and Unix sockets before the port field is read.
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0 && a.sin_family == AF_INET &&
            ntohs(a.sin_port) == port)
            return fd;
    }
    return -1;
}

// Gives -1 when the option cannot be read, a value that none of the expected settings has.
int socketOption(int fd, int level, int option) {
    int value = -1;
    socklen_t len = sizeof value;
    return ::getsockopt(fd, level, option, &value, &len) == 0 ? value : -1;
}

// A key pressed in a window: the start of the user's next action.
void userPressesAKey() {
    QWindow w;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // sendEvent() delivers before it returns, so an OpenDB() right after this helper already
    // belongs to the new action.
    QGuiApplication::sendEvent(&w, &press);
}

class DbConnectTest : public DbTest {};

TEST_F(DbConnectTest, ResultIsReadWholeAndMovesFreely) {
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT g AS Num, 'n' || g AS NumText FROM generate_series(1, 5) g ORDER BY g")));
    EXPECT_EQ(gRs.recordCount(), 5);
    // Column names are found whatever their case: "num" and "NUMTEXT" read the columns Num and
    // NumText.
    EXPECT_EQ(gRs.value(u"num").toInt(), 1);
    EXPECT_EQ(gRs.text(u"NUMTEXT"), QStringLiteral("n1"));
    gRs.moveLast();
    EXPECT_EQ(gRs.value(u"Num").toInt(), 5);
    gRs.movePrevious();
    EXPECT_EQ(gRs.value(u"Num").toInt(), 4);
    gRs.moveNext();
    // The first step goes from row 4 to row 5, the second goes past the end. Reading there gives
    // an invalid value, as an unknown column does, and no failure.
    gRs.moveNext();
    EXPECT_TRUE(gRs.atEnd());
    EXPECT_FALSE(gRs.value(u"Num").isValid());
    EXPECT_FALSE(gRs.value(u"NoSuchColumn").isValid());

    // The comma runs moveFirst() before text() is read. The text is copied out of gRs, since the
    // next OpenRs() replaces the whole result.
    const QString kept = (gRs.moveFirst(), gRs.text(u"NumText"));
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT ? AS Other"), {QStringLiteral("한글 값")}));
    EXPECT_EQ(gRs.recordCount(), 1);
    EXPECT_EQ(gRs.fieldIndex(u"Num"), -1);
    EXPECT_EQ(gRs.text(u"other"), QStringLiteral("한글 값"));
    EXPECT_EQ(kept, QStringLiteral("n1"));
    CloseDB();
    EXPECT_FALSE(gConn.isOpen());
}

TEST_F(DbConnectTest, NullReadsAsEmptyTextWhateverTheColumnType) {
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT NULL::integer AS N, NULL::bigint AS B, NULL::varchar AS T, 0 AS Zero")));
    for (const char16_t* column : {u"N", u"B", u"T"}) {
        EXPECT_TRUE(gRs.isNull(column));
        EXPECT_EQ(gRs.text(column), QString());
    }
    // A real zero stays "0"; callers can tell it from NULL, which reads as empty text.
    EXPECT_EQ(gRs.text(u"Zero"), QStringLiteral("0"));
}

TEST_F(DbConnectTest, BoundValuesNeverChangeTheStatement) {
    ASSERT_TRUE(OpenDB());
    // Pasted into the statement, this text would end the VALUES list and start a DROP TABLE.
    // Bound, it has to come back letter for letter as a name.
    const QString hostile = QStringLiteral("x'); DROP TABLE Admin; --");
    ASSERT_TRUE(ExecSQL(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES (?, ?)"), {hostile, QStringLiteral("a1")}));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT AdminNm FROM Admin WHERE LoginID='a1'")).toString(), hostile);
}

// A NUL typed or pasted into any box would end the statement's text early on its way to the server:
// every path that binds values drops it, and bytes are left whole.
TEST_F(DbConnectTest, ANulInABoundTextNeverReachesTheServer) {
    MessageCapture msgs;
    const QChar nul(0);
    const QString name = QStringLiteral("김") + nul + QStringLiteral("철수");
    ASSERT_TRUE(OpenDB());
    // One NUL stands inside the name and one at the end of the login ID. Both are dropped, so the
    // row is found below under plain 'nul'.
    ASSERT_TRUE(ExecSQL(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES (?, ?)"),
                        {name, QString(QStringLiteral("nul") + nul)}));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT AdminNm FROM Admin WHERE LoginID = 'nul'")).toString(),
              QStringLiteral("김철수"));
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT LoginID FROM Admin WHERE AdminNm ILIKE ?"),
                       {QString(QStringLiteral("%철") + nul + QStringLiteral("수%"))}));
    ASSERT_EQ(gRs.recordCount(), 1);
    EXPECT_EQ(gRs.text(u"LoginID"), QStringLiteral("nul"));
    // A byte array is data and not text: its NUL stays, and the server counts all three bytes.
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT octet_length(?::bytea) AS Len"), {QByteArray("a\0b", 3)}));
    EXPECT_EQ(gRs.value(u"Len").toInt(), 3);
    CloseDB();

    DbRecordset rows;
    DbError error;
    ASSERT_TRUE(
        ListRead(QStringLiteral("SELECT LoginID FROM Admin WHERE AdminNm = ?"), {name}, &rows, &error))
        << error.description.toStdString();
    EXPECT_EQ(rows.recordCount(), 1);
    // A cursor declared like this lives only as long as its transaction, so BEGIN has to come
    // before it and COMMIT after the last FETCH.
    ASSERT_TRUE(ListExec(QStringLiteral("BEGIN"), &error));
    ASSERT_TRUE(ListDeclareCursor(QStringLiteral("nul_cur"),
                                  QStringLiteral("SELECT LoginID FROM Admin WHERE AdminNm = ?"), {name},
                                  &error))
        << error.description.toStdString();
    // FETCH binds nothing itself. The name was bound when the cursor was declared, and a row comes
    // back only if the NUL was dropped there.
    ASSERT_TRUE(ListRead(QStringLiteral("FETCH 10 FROM nul_cur"), {}, &rows, &error));
    EXPECT_EQ(rows.recordCount(), 1);
    ASSERT_TRUE(ListExec(QStringLiteral("COMMIT"), &error));
    CloseListConn();
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(DbConnectTest, NewKeyComesBackFromReturning) {
    ASSERT_TRUE(OpenDB());
    // The rows of RETURNING go into this recordset, and the new key is then compared with the one
    // a separate query reads.
    DbRecordset back;
    ASSERT_TRUE(ExecSQL(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES (?, ?) RETURNING AdminCd AS NKey"),
                        {QStringLiteral("김철수"), QStringLiteral("kim")}, &back));
    ASSERT_EQ(back.recordCount(), 1);
    EXPECT_EQ(back.value(u"NKey").toInt(),
              shopScalar(QStringLiteral("SELECT AdminCd FROM Admin WHERE LoginID='kim'")).toInt());
}

struct ErrorCase {
    const char* name;
    const char* sql;
    MsgIcon icon;
    const char* textStart;
    const char* textContains;
};

// GoogleTest finds this overload by its argument type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ShowDBErrorTest : public DbTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ShowDBErrorTest, ReportsByKindAndClosesBothConnections) {
    const ErrorCase& c = GetParam();
    // An exception raised by a database function carries a text meant for the user; the Raised
    // case expects it with an information icon, where the other kinds use the critical one.
    shopSql(QStringLiteral("CREATE OR REPLACE FUNCTION refuse() RETURNS void LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION '이미 출고된 차량입니다.'; END $$"));
    MessageCapture msgs;
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(OpenDB2());
    // Set by hand, like the two open connections, so that the checks at the end can see the report
    // clear it.
    gBusy = true;
    EXPECT_FALSE(ExecSQL(QString::fromUtf8(c.sql)));
    // Stops here when there is no message, since last() below needs one.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, kErrTitle);
    EXPECT_EQ(msgs.last().icon, c.icon);
    EXPECT_EQ(msgs.last().buttons, MsgButtons::Ok);
    EXPECT_TRUE(msgs.last().text.startsWith(QString::fromUtf8(c.textStart))) << msgs.last().text.toStdString();
    EXPECT_TRUE(msgs.last().text.contains(QString::fromUtf8(c.textContains))) << msgs.last().text.toStdString();
    EXPECT_FALSE(gConn.isOpen());
    EXPECT_FALSE(gConn2.isOpen());
    EXPECT_FALSE(gBusy);
}

// Integrity inserts two rows with the same AdminCd, which breaks the key; Other reads a table that
// does not exist. The case names become part of the test names, so they may hold letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShowDBErrorTest,
    ::testing::Values(
        ErrorCase{"Raised", "SELECT refuse()", MsgIcon::Information, "☞ : 이미 출고된 차량입니다.", "이미 출고된 차량입니다."},
        ErrorCase{"Integrity", "INSERT INTO Admin (AdminCd, AdminNm) VALUES (1, 'a'), (1, 'b')", MsgIcon::Critical,
                  "☞ : ", "\r\n\r\n데이터베이스 저장 프로시저 내부시스템 오류"},
        ErrorCase{"Other", "SELECT * FROM NoSuchTable", MsgIcon::Critical, "☞ : ", "\r\n\r\n☞ 에러번호 : "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DbConnectTest, AProgramSetsItsOwnReportAndCanPutTheMainOneBack) {
    QStringList reported;
    // The handler writes into a local list by reference, so it must be replaced before this test
    // returns; SetShowDBError({}) below does that.
    SetShowDBError([&](const DbError& e) { reported << e.description; });
    MessageCapture msgs;
    gErr = {DbErr::CommandFailed, QStringLiteral("gErr"), QString()};
    // Called without an argument, it reports what gErr holds; the next call reports the error
    // handed to it.
    ShowDBError();
    ShowDBError({DbErr::Raised, QStringLiteral("given"), QString()});
    ReportError({DbErr::CommandFailed, QStringLiteral("below the layer"), QString()});
    ASSERT_TRUE(OpenDB());
    EXPECT_FALSE(OpenRs(QStringLiteral("SELECT * FROM NoSuchTable")));
    // Only the first three texts are compared, because the fourth is the server's own wording for
    // the missing table. The size check below shows that it did arrive.
    EXPECT_EQ(reported.mid(0, 3), (QStringList{QStringLiteral("gErr"), QStringLiteral("given"),
                                                QStringLiteral("below the layer")}));
    EXPECT_EQ(reported.size(), 4);
    EXPECT_EQ(msgs.count(), 0);
    SetShowDBError({});
    ReportError({DbErr::CommandFailed, QStringLiteral("again"), QString()});
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, kErrTitle);
    EXPECT_EQ(reported.size(), 4);
    CloseDB();
}

TEST_F(DbConnectTest, UnreachableServerIsReportedOncePerActionAndTheProgramGoesOn) {
    MessageCapture msgs;
    // Kept so that the test can bring the server back later by restoring the port.
    const QString shopPort = gDBPort;
    gDBPort = unusedPort();
    // The second attempt and the rest of the action stay quiet.
    EXPECT_FALSE(OpenDB() || OpenDB());
    // One message for two attempts: `||` runs the second OpenDB() because the first one returned
    // false.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, kServerState);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_EQ(msgs.last().title, kErrTitle);
    // The action's next statement fails quietly on the closed connection.
    EXPECT_FALSE(OpenRs(QStringLiteral("SELECT 1")));
    EXPECT_FALSE(OpenDB());
    EXPECT_EQ(msgs.count(), 1);
    // Only successful opens are counted, so all these failures leave the counter at 0.
    EXPECT_EQ(gOpenCount, 0);

    // The user's next action is told again, once.
    userPressesAKey();
    EXPECT_FALSE(OpenDB() || OpenDB());
    EXPECT_EQ(msgs.count(), 2);

    // A server that came back and went again is told at once.
    gDBPort = shopPort;
    // A successful open ends the silence without a key press: the next failure is reported at once
    // and the count goes from 2 to 3.
    EXPECT_TRUE(OpenDB());
    CloseDB();
    gDBPort = unusedPort();
    EXPECT_FALSE(OpenDB());
    ASSERT_EQ(msgs.count(), 3);
    EXPECT_EQ(msgs.last().text, kServerState);
}

TEST_F(DbConnectTest, ASilentServerIsReportedWithinTheTimeLimit) {
    gInstall.dbTimeoutSec = 2;
    // Holds connections for 20 seconds, well above the 12 allowed below, so a client that ignored
    // its limit would fail the test and not hang it.
    SilentListener silent(20000);
    gDBPort = silent.port();
    MessageCapture msgs;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(OpenDB() || OpenDB());
    // Two attempts of two seconds each; without a limit the first alone waits for the listener.
    EXPECT_LT(t.elapsed(), 12000);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, kServerState);
    EXPECT_FALSE(gConn.isOpen());
}

TEST_F(DbConnectTest, EveryConnectionKeepsAliveAndLimitsUnansweredSends) {
    gInstall.dbTimeoutSec = 20;
    // OpenMasterDB() uses gConn just as OpenDB() does, so each connection has to be closed before
    // the next row opens its own.
    const struct {
        const char* name;
        std::function<bool()> open;
        DbConnection* conn;
        std::function<void()> close;
    } connections[] = {
        {"OpenDB", [] { return OpenDB(); }, &gConn, [] { CloseDB(); }},
        {"OpenDB2", [] { return OpenDB2(); }, &gConn2, [] { CloseDB2(); }},
        {"OpenMasterDB", [] { return OpenMasterDB(); }, &gConn, [] { CloseDB(); }},
    };
    for (const auto& c : connections) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.open());
        QSqlQuery q(c.conn->database());
        // The server tells which client port it sees. On a direct TCP connection that is also the
        // socket's local port, which leads to the descriptor inside this process.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT inet_client_port()")) && q.next());
        const int fd = socketOfLocalPort(q.value(0).toInt());
        ASSERT_GE(fd, 0);
        EXPECT_EQ(socketOption(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
        // With a limit of 20 seconds the first probe goes out after 10 idle seconds and three
        // probes follow 3 seconds apart: 10 + 3 * 3 = 19, just inside the limit. TCP_USER_TIMEOUT
        // below is in milliseconds, hence 20000.
        EXPECT_EQ(socketOption(fd, IPPROTO_TCP, TCP_KEEPIDLE), 10);
        EXPECT_EQ(socketOption(fd, IPPROTO_TCP, TCP_KEEPINTVL), 3);
        EXPECT_EQ(socketOption(fd, IPPROTO_TCP, TCP_KEEPCNT), 3);
        EXPECT_EQ(socketOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT), 20000);
        // Lets go of the query before its connection closes, since a QSqlQuery holds on to the
        // driver it was made with.
        q = QSqlQuery();
        c.close();
    }
    // A shorter limit of the caller's own is kept; none or a longer one gives the installation's.
    EXPECT_TRUE(DbConnectOptions(5).startsWith(QStringLiteral("connect_timeout=5;")));
    EXPECT_TRUE(DbConnectOptions(0).startsWith(QStringLiteral("connect_timeout=20;")));
    EXPECT_TRUE(DbConnectOptions(60).startsWith(QStringLiteral("connect_timeout=20;")));
}

TEST_F(DbConnectTest, WrongPasswordSaysSoWithoutShowingIt) {
    MessageCapture msgs;
    gDBPass = QStringLiteral("not-the-password-42");
    EXPECT_FALSE(OpenDB());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("로그인 실패"))) << msgs.last().text.toStdString();
    // The message must hold neither the password that was tried nor the one the server really has.
    EXPECT_FALSE(msgs.last().text.contains(gDBPass));
    EXPECT_FALSE(msgs.last().text.contains(TestServer::get().password));
}

TEST_F(DbConnectTest, DroppedConnectionClosesSilently) {
    MessageCapture msgs;
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT pg_backend_pid() AS pid")));
    const int pid = gRs.value(u"pid").toInt();
    // Ends the backend from a connection to another database, so gConn is not told and finds out
    // at its next statement.
    TestScalar(QStringLiteral("postgres"), QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
    // The lost connection gives no message box. The statement fails and gConn is closed, so the
    // OpenDB() below can make a new one.
    EXPECT_FALSE(OpenRs(QStringLiteral("SELECT 1")));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_FALSE(gConn.isOpen());
    EXPECT_TRUE(OpenDB());
}

TEST_F(DbConnectTest, SecondPairLeavesTheFirstAlone) {
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT 'first' AS Which")));
    ASSERT_TRUE(OpenDB2());
    ASSERT_TRUE(OpenRs2(QStringLiteral("SELECT 'second' AS Which")));
    EXPECT_TRUE(gConn.isOpen());
    EXPECT_EQ(gRs.text(u"Which"), QStringLiteral("first"));
    EXPECT_EQ(gRs2.text(u"Which"), QStringLiteral("second"));
    CloseDB2();
    EXPECT_TRUE(gConn.isOpen());
    // Opening the second pair does not count: two connections were opened, but gOpenCount stands
    // at 1.
    EXPECT_EQ(gOpenCount, 1);
}

TEST_F(DbConnectTest, TransactionLeavesNothingHalfWritten) {
    MessageCapture msgs;
    ASSERT_TRUE(OpenDB());
    {
        DbTransaction tx;
        ASSERT_TRUE(tx.started());
        ASSERT_TRUE(ExecSQL(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES ('a', 'tx1')")));
        // 'TX1' differs from 'tx1' in case only and is still refused as a duplicate login ID.
        // After that commit() must return false, although the first insert had worked.
        EXPECT_FALSE(ExecSQL(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES ('b', 'TX1')")));
        EXPECT_FALSE(tx.commit());
    }
    // Zero rows, so the first insert was undone together with the failed one.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Admin")).toInt(), 0);
    // Needed again because the failed statement closed the connection.
    ASSERT_TRUE(OpenDB());
    {
        DbTransaction tx;
        ASSERT_TRUE(ExecSQL(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES ('a', 'tx2')")));
        ASSERT_TRUE(ExecSQL(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES ('b', 'tx3')")));
        EXPECT_TRUE(tx.commit());
    }
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Admin")).toInt(), 2);
}

TEST_F(DbConnectTest, ClientClockPutsOneWorkstationTimeInEveryPlace) {
    shopSql(QStringLiteral("CREATE TABLE clk (a timestamp, b timestamp)"));
    const QString sql = QStringLiteral("INSERT INTO clk SELECT getdate(), getdate()");
    gInstall.clientClock = false;
    EXPECT_EQ(ApplyClientClock(sql), sql);

    gInstall.clientClock = true;
    const QString changed = ApplyClientClock(sql);
    // Both calls are replaced by a time written as text with its milliseconds set to .000.
    EXPECT_EQ(changed.count(QStringLiteral(".000'")), 2);
    EXPECT_FALSE(changed.contains(QStringLiteral("getdate()")));
    const QString noClock = QStringLiteral("SELECT GETDATE()");
    EXPECT_EQ(ApplyClientClock(noClock), noClock); // only the exact text is replaced

    // One second earlier than now, and the check below also cuts its milliseconds. The stored time
    // has none and would otherwise look older than a moment taken just before it.
    const QDateTime before = WorkstationNow().addSecs(-1);
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(ExecSQL(sql));
    // PostgreSQL's microseconds field includes the whole seconds, so the remainder by 1000000
    // leaves the fraction, which must be 0.
    QSqlQuery q = shopSql(QStringLiteral("SELECT a, b, extract(microseconds from a)::bigint % 1000000 FROM clk"));
    ASSERT_TRUE(q.next());
    // Two separate clock readings could differ; both columns must hold the same moment.
    EXPECT_EQ(q.value(0), q.value(1));
    EXPECT_EQ(q.value(2).toLongLong(), 0);
    EXPECT_GE(q.value(0).toDateTime(), before.addMSecs(-before.time().msec()));
    gInstall.clientClock = false;
}

class DupLoginTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Counts the endings instead of letting the program end, and keeps the former handler for
        // TearDown().
        m_previous = SetProgramEndHandler([this] { ++m_ended; });
    }
    void TearDown() override {
        // The handler points into this fixture, so the former one must be back before the fixture
        // is destroyed.
        SetProgramEndHandler(m_previous);
        DbTest::TearDown();
    }
    // Opens and closes as fifty actions would; returns how often the program was ended.
    int runActions(int n) {
        for (int i = 0; i < n; ++i) {
            if (OpenDB())
                CloseDB();
        }
        // This is the total since m_ended was last set to 0, not the number for this call alone.
        return m_ended;
    }
    int m_ended = 0;
    ProgramEndHandler m_previous;
};

TEST_F(DupLoginTest, FirstSessionEndsAtItsFiftiethOpenSecondGoesOn) {
    // The first session read LoginCnt 4 at its login (and wrote 5); a second login then wrote 6.
    shopSql(QStringLiteral("INSERT INTO Admin (AdminCd, AdminNm, LoginID, LoginChk, LoginCnt) VALUES (7, '홍길동', 'hong', '0', 6)"));
    MessageCapture msgs;
    gAdminCd = 7;
    // A session that read 4 expects to find 4 + 1 = 5 in the row. The stored 6 shows that somebody
    // logged in later.
    gLoginCnt = 4;
    // The row is already wrong, yet 49 opens pass unnoticed: the check comes with the fiftieth.
    EXPECT_EQ(runActions(49), 0);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(runActions(1), 1);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("동일 아이디 중복접속 : 동일한 아이디로 접속을 시도 했습니다. 프로그램을 종료합니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("프로그램 종료"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_FALSE(gConn.isOpen());
    // The count starts again after the check, so the next one is fifty opens away.
    EXPECT_EQ(gOpenCount, 0);

    // The second session read 5 and wrote 6: the stored count is its own.
    m_ended = 0;
    // Now 5 + 1 = 6 matches the row, so neither of the two checks within 100 opens ends the
    // program.
    gLoginCnt = 5;
    EXPECT_EQ(runActions(100), 0);
}

TEST_F(DupLoginTest, SwitchedOffForAProgramWithoutALogin) {
    shopSql(QStringLiteral("INSERT INTO Admin (AdminCd, AdminNm, LoginID, LoginChk, LoginCnt) VALUES (7, '홍길동', 'hong', '0', 6)"));
    MessageCapture msgs;
    gAdminCd = 7;
    gLoginCnt = 4;
    SetDupLoginWatch(false);
    // With the watch on, 120 opens would include checks at 50 and 100, and the mismatched count
    // would have ended the program.
    EXPECT_EQ(runActions(120), 0);
    EXPECT_EQ(msgs.count(), 0);
    SetDupLoginWatch(true);
    // Fifty more opens hold exactly one check, wherever the counter stood when the watch came
    // back.
    EXPECT_EQ(runActions(50), 1);
}

TEST_F(DupLoginTest, LoggedOutUserAndBuiltInLoginAreLeftAlone) {
    // LoginChk is '1' here and '0' in the tests that end the program. The counts still disagree, 6
    // against 4 + 1, so it is this column that prevents the end.
    shopSql(QStringLiteral("INSERT INTO Admin (AdminCd, AdminNm, LoginID, LoginChk, LoginCnt) VALUES (7, '홍길동', 'hong', '1', 6)"));
    gAdminCd = 7;
    gLoginCnt = 4;
    EXPECT_EQ(runActions(50), 0);
    gAdminCd = 0; // the built-in login has no row
    EXPECT_EQ(runActions(50), 0);
}

TEST_F(DupLoginTest, FailedOpenDoesNotCount) {
    shopSql(QStringLiteral("INSERT INTO Admin (AdminCd, AdminNm, LoginID, LoginChk, LoginCnt) VALUES (7, '홍길동', 'hong', '0', 6)"));
    MessageCapture msgs;
    gAdminCd = 7;
    gLoginCnt = 4;
    // Stops one open short of the check.
    EXPECT_EQ(runActions(49), 0);
    const QString port = gDBPort;
    gDBPort = unusedPort();
    EXPECT_FALSE(OpenDB());
    // The failed open leaves the count at 49, so the next successful one is the fiftieth and makes
    // the check.
    EXPECT_EQ(gOpenCount, 49);
    gDBPort = port;
    EXPECT_EQ(runActions(1), 1);
}

} // namespace
