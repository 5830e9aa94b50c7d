#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/DBConnect.h"
#include "core/InstallSettings.h"
#include "core/OfficeClock.h"
#include "core/Session.h"

#include <QDateTime>
#include <QTcpServer>

namespace {

const QString kErrTitle = QStringLiteral("Tarvano Ver3 - 오류!!!");
const QString kServerState = QStringLiteral("★ 데이터베이스서버 상태를 확인하여 주십시오.!\r\n\r\n"
                                            "★ 서버가 종료이거나 인터넷 연결이 안된 상태입니다.");

// A loopback port with nobody listening.
QString unusedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QString::number(port);
}

class DbConnectTest : public DbTest {};

TEST_F(DbConnectTest, ResultIsReadWholeAndMovesFreely) {
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT g AS Num, 'n' || g AS NumText FROM generate_series(1, 5) g ORDER BY g")));
    EXPECT_EQ(gRs.recordCount(), 5);
    EXPECT_EQ(gRs.value(u"num").toInt(), 1);
    EXPECT_EQ(gRs.text(u"NUMTEXT"), QStringLiteral("n1"));
    gRs.moveLast();
    EXPECT_EQ(gRs.value(u"Num").toInt(), 5);
    gRs.movePrevious();
    EXPECT_EQ(gRs.value(u"Num").toInt(), 4);
    gRs.moveNext();
    gRs.moveNext();
    EXPECT_TRUE(gRs.atEnd());
    EXPECT_FALSE(gRs.value(u"Num").isValid());
    EXPECT_FALSE(gRs.value(u"NoSuchColumn").isValid());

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
    EXPECT_EQ(gRs.text(u"Zero"), QStringLiteral("0"));
}

TEST_F(DbConnectTest, BoundValuesNeverChangeTheStatement) {
    ASSERT_TRUE(OpenDB());
    const QString hostile = QStringLiteral("x'); DROP TABLE Admin; --");
    ASSERT_TRUE(ExecSQL(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES (?, ?)"), {hostile, QStringLiteral("a1")}));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT AdminNm FROM Admin WHERE LoginID='a1'")).toString(), hostile);
}

TEST_F(DbConnectTest, NewKeyComesBackFromReturning) {
    ASSERT_TRUE(OpenDB());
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

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ShowDBErrorTest : public DbTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ShowDBErrorTest, ReportsByKindAndClosesBothConnections) {
    const ErrorCase& c = GetParam();
    shopSql(QStringLiteral("CREATE OR REPLACE FUNCTION refuse() RETURNS void LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION '이미 출고된 차량입니다.'; END $$"));
    MessageCapture msgs;
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(OpenDB2());
    gBusy = true;
    EXPECT_FALSE(ExecSQL(QString::fromUtf8(c.sql)));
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

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShowDBErrorTest,
    ::testing::Values(
        ErrorCase{"Raised", "SELECT refuse()", MsgIcon::Information, "☞ : 이미 출고된 차량입니다.", "이미 출고된 차량입니다."},
        ErrorCase{"Integrity", "INSERT INTO Admin (AdminCd, AdminNm) VALUES (1, 'a'), (1, 'b')", MsgIcon::Critical,
                  "☞ : ", "\r\n\r\n데이터베이스 저장 프로시저 내부시스템 오류"},
        ErrorCase{"Other", "SELECT * FROM NoSuchTable", MsgIcon::Critical, "☞ : ", "\r\n\r\n☞ 에러번호 : "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DbConnectTest, UnreachableServerIsReportedOnEachAttemptAndTheProgramGoesOn) {
    MessageCapture msgs;
    gDBPort = unusedPort();
    EXPECT_FALSE(OpenDB() || OpenDB());
    ASSERT_EQ(msgs.count(), 2);
    for (const MsgRequest& m : msgs.shown()) {
        EXPECT_EQ(m.text, kServerState);
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        EXPECT_EQ(m.title, kErrTitle);
    }
    // The action's next statement fails quietly on the closed connection.
    EXPECT_FALSE(OpenRs(QStringLiteral("SELECT 1")));
    EXPECT_EQ(msgs.count(), 2);
    EXPECT_EQ(gOpenCount, 0);
}

TEST_F(DbConnectTest, WrongPasswordSaysSoWithoutShowingIt) {
    MessageCapture msgs;
    gDBPass = QStringLiteral("not-the-password-42");
    EXPECT_FALSE(OpenDB());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("로그인 실패"))) << msgs.last().text.toStdString();
    EXPECT_FALSE(msgs.last().text.contains(gDBPass));
    EXPECT_FALSE(msgs.last().text.contains(TestServer::get().password));
}

TEST_F(DbConnectTest, DroppedConnectionClosesSilently) {
    MessageCapture msgs;
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT pg_backend_pid() AS pid")));
    const int pid = gRs.value(u"pid").toInt();
    TestScalar(QStringLiteral("postgres"), QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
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
    EXPECT_EQ(gOpenCount, 1);
}

TEST_F(DbConnectTest, TransactionLeavesNothingHalfWritten) {
    MessageCapture msgs;
    ASSERT_TRUE(OpenDB());
    {
        DbTransaction tx;
        ASSERT_TRUE(tx.started());
        ASSERT_TRUE(ExecSQL(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES ('a', 'tx1')")));
        EXPECT_FALSE(ExecSQL(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES ('b', 'TX1')")));
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Admin")).toInt(), 0);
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
    EXPECT_EQ(changed.count(QStringLiteral(".000'")), 2);
    EXPECT_FALSE(changed.contains(QStringLiteral("getdate()")));
    const QString noClock = QStringLiteral("SELECT GETDATE()");
    EXPECT_EQ(ApplyClientClock(noClock), noClock); // only the exact text is replaced

    const QDateTime before = WorkstationNow().addSecs(-1);
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(ExecSQL(sql));
    QSqlQuery q = shopSql(QStringLiteral("SELECT a, b, extract(microseconds from a)::bigint % 1000000 FROM clk"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0), q.value(1));
    EXPECT_EQ(q.value(2).toLongLong(), 0);
    EXPECT_GE(q.value(0).toDateTime(), before.addMSecs(-before.time().msec()));
    gInstall.clientClock = false;
}

class DupLoginTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        m_previous = SetProgramEndHandler([this] { ++m_ended; });
    }
    void TearDown() override {
        SetProgramEndHandler(m_previous);
        DbTest::TearDown();
    }
    // Opens and closes as fifty actions would; returns how often the program was ended.
    int runActions(int n) {
        for (int i = 0; i < n; ++i) {
            if (OpenDB())
                CloseDB();
        }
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
    gLoginCnt = 4;
    EXPECT_EQ(runActions(49), 0);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(runActions(1), 1);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("동일 아이디 중복접속 : 동일한 아이디로 접속을 시도 했습니다. 프로그램을 종료합니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("프로그램 종료"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_FALSE(gConn.isOpen());
    EXPECT_EQ(gOpenCount, 0);

    // The second session read 5 and wrote 6: the stored count is its own.
    m_ended = 0;
    gLoginCnt = 5;
    EXPECT_EQ(runActions(100), 0);
}

TEST_F(DupLoginTest, LoggedOutUserAndBuiltInLoginAreLeftAlone) {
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
    EXPECT_EQ(runActions(49), 0);
    const QString port = gDBPort;
    gDBPort = unusedPort();
    EXPECT_FALSE(OpenDB());
    EXPECT_EQ(gOpenCount, 49);
    gDBPort = port;
    EXPECT_EQ(runActions(1), 1);
}

} // namespace
