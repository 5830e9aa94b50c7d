// An incoming call on the caller-ID server: the caller found among the customers and the
// registered numbers, the notice, the row of the call log; and the log's functions as the clients
// and the received-calls screens read them.
#include "CidServerKit.h"
#include "LinkCutProxy.h"
#include "MessageCapture.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "callerid/server/CidCallLog.h"
#include "callerid/CidDb.h"
#include "callerid/server/CidIncomingCall.h"
#include "core/text/Cp949.h"
#include "core/db/DBConnect.h"

#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTimeZone>
#include <csignal>

namespace {

QDateTime seoul(int y, int m, int d, int hh, int mm) {
    return QDateTime(QDate(y, m, d), QTime(hh, mm), QTimeZone("Asia/Seoul"));
}

class CidCallLogTest : public DbTest {
protected:
    MessageCapture msgs;
    CidEventLog events;
    QStringList notices;     // as they went on the wire
    QList<int> rowsAtNotice; // the log's rows when each notice went out

    void SetUp() override {
        DbTest::SetUp();
        InstallCidReporter(CidProgram::Morrab);
        PointCidAtShop();
        shopSql(QStringLiteral("DELETE FROM CIDLog"));
    }
    void TearDown() override {
        CidCloseDB();
        SetShowDBError({});
        gCidArgs = CidArgValues();
        DbTest::TearDown();
    }
    int customer(const QString& name, const QString& tel, const QString& mobile) {
        return shopScalar(
                   QStringLiteral(
                       "INSERT INTO Customer (CustNm, TelNo, HPhoneNo) VALUES (?, ?, ?) RETURNING CustCd"),
                   {name, tel.isEmpty() ? QVariant() : tel, mobile.isEmpty() ? QVariant() : mobile})
            .toInt();
    }
    QString notCustom(const QString& name, const QString& phone) {
        return shopScalar(QStringLiteral("SELECT sI_CIDCheckNotCustom(?, NULL, ?, NULL, NULL, NULL, NULL)"),
                          {name, phone})
            .toString();
    }
    bool sent = true;
    CidCallPipeline pipeline{events.writer(), [this](const CidCallNotice& n) {
                                 notices << FromCp949(FormatCallNotice(n).chopped(1)).value();
                                 rowsAtNotice << shopScalar(QStringLiteral("SELECT count(*) FROM CIDLog")).toInt();
                                 return sent;
                             }};
    CidCallOutcome call(qint16 line, const QString& number) { return pipeline.handle(line, number); }
    QStringList logRows(const QString& columns) {
        QSqlQuery q = shopSql(QStringLiteral("SELECT concat_ws('/', %1) FROM CIDLog ORDER BY CidSeq").arg(columns));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

} // namespace

TEST_F(CidCallLogTest, TheCallerIsFoundByTheDigitsAndTheCallStoredAsItCameIn) {
    const int minjun = customer(QStringLiteral("김민준"), QString(), QStringLiteral("010-1234-5678"));
    // Two customers with one office number: the first by code counts.
    const int first = customer(QStringLiteral("박서연"), QStringLiteral("02-555-7788"), QString());
    customer(QStringLiteral("이도윤"), QStringLiteral("(02)555-7788"), QStringLiteral("010-9999-0000"));
    const QString courier = notCustom(QStringLiteral("한진택배 김기사"), QStringLiteral("010-8841-2276"));
    // A registered number that a customer has too: the customer is the caller.
    notCustom(QStringLiteral("민준 회사"), QStringLiteral("010-1234-5678"));
    FixedClock clock(seoul(2026, 3, 5, 14, 7));

    struct Case {
        qint16 line;
        QString number;
        QString notice, custCd, telNo;
    };
    const Case cases[] = {
        {1, QStringLiteral("01012345678"), QStringLiteral("1|01012345678|김민준|%1").arg(minjun),
         QString::number(minjun), QStringLiteral("010-1234-5678")},
        {1, QStringLiteral("025557788"), QStringLiteral("1|025557788|박서연|%1").arg(first),
         QString::number(first), QStringLiteral("02-555-7788")},
        {2, QStringLiteral("01088412276"), QStringLiteral("2|01088412276|한진택배 김기사|") + courier,
         courier, QStringLiteral("010-8841-2276")},
        {2, QStringLiteral("0101234567"), QStringLiteral("2|0101234567||"), QString(),
         QStringLiteral("010-123-4567")},
        {1, QStringLiteral("?"), QStringLiteral("1|?||"), QString(), QString()},
        {3, QStringLiteral("0317894521"), QStringLiteral("3|0317894521||"), QString(),
         QStringLiteral("031-789-4521")},
        // A short number is kept as it came.
        {2, QStringLiteral("114"), QStringLiteral("2|114||"), QString(), QStringLiteral("114")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice.toStdString());
        notices.clear();
        rowsAtNotice.clear();
        events.lines.clear();
        const int before = shopScalar(QStringLiteral("SELECT count(*) FROM CIDLog")).toInt();
        const CidCallOutcome out = call(c.line, c.number);
        EXPECT_EQ(notices, QStringList{c.notice});
        // Stored first, so that a desk reading its list on the notice finds the call.
        EXPECT_EQ(rowsAtNotice, QList<int>{before + 1});
        EXPECT_TRUE(out.announced && out.stored);
        EXPECT_EQ(out.callerCode, c.custCd);
        QSqlQuery row =
            shopSql(QStringLiteral("SELECT rPort, rDate, rTime, rTelNo, rStatus, rLevel, CustCd, AdminCd, "
                                   "AdminNm, AgentCd FROM CIDLog ORDER BY CidSeq DESC LIMIT 1"));
        ASSERT_TRUE(row.next());
        EXPECT_EQ(row.value(0).toString(), QString::number(c.line));
        EXPECT_EQ(row.value(1).toString(), QStringLiteral("20260305"));
        EXPECT_EQ(row.value(2).toString(), QStringLiteral("1407"));
        EXPECT_EQ(row.value(3).toString(), c.telNo);
        EXPECT_EQ(row.value(4).toString(), QStringLiteral("0"));
        EXPECT_EQ(row.value(5).toString(), QStringLiteral("0"));
        EXPECT_EQ(row.value(6).isNull(), c.custCd.isEmpty());
        EXPECT_EQ(row.value(6).toString(), c.custCd);
        EXPECT_TRUE(row.value(7).isNull() && row.value(8).isNull() && row.value(9).isNull());
        // The event lines in the pipeline's order.
        const int rang = events.indexOf(QStringLiteral("전화가 왔습니다.  ☎ : ") + c.number);
        const int sent = events.indexOf(QStringLiteral("접속된 Client 에게 데이터 전송완료"));
        const int stored = events.indexOf(QStringLiteral("수신된 전화번호 내역 저장 완료"));
        EXPECT_TRUE(rang == 0 && stored > rang && sent > stored);
    }
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_FALSE(gBusy);
}

TEST_F(CidCallLogTest, CallsAroundMidnightCarryTheirOwnDaysAndTheServersBranch) {
    PointCidAtShop(QStringLiteral("2"));
    {
        FixedClock clock(seoul(2026, 3, 5, 23, 59));
        call(1, QStringLiteral("01011112222"));
    }
    {
        FixedClock clock(seoul(2026, 3, 6, 0, 0));
        // A workstation set to another zone still dates the call by the office's.
        WorkstationZone zone(kZoneBehindSeoul);
        call(1, QStringLiteral("01011112222"));
    }
    QSqlQuery rows = shopSql(QStringLiteral("SELECT rDate, rTime, AgentCd FROM CIDLog ORDER BY CidSeq"));
    QStringList got;
    while (rows.next())
        got << rows.value(0).toString() + QLatin1Char(' ') + rows.value(1).toString() + QLatin1Char(' ') +
                   rows.value(2).toString();
    EXPECT_EQ(got, (QStringList{QStringLiteral("20260305 2359 2"), QStringLiteral("20260306 0000 2")}));
}

TEST_F(CidCallLogTest, WithTheDatabaseDownTheNoticeGoesOutAtOnceAndTheCallWaitsToBeStored) {
    const int minjun = customer(QStringLiteral("김민준"), QString(), QStringLiteral("010-1234-5678"));
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    gCidArgs.dbPort = QString::number(closed.serverPort());
    closed.close();

    const CidCallOutcome out = call(1, QStringLiteral("01012345678"));
    EXPECT_EQ(notices, QStringList{QStringLiteral("1|01012345678||")});
    EXPECT_TRUE(out.announced);
    EXPECT_FALSE(out.stored);
    EXPECT_TRUE(events.has(QStringLiteral("수신된 전화번호 내역 저장 실패"), CidEventPicture::Failure));
    EXPECT_EQ(events.countStarting(QStringLiteral("데이터베이스 오류 : "), CidEventPicture::Failure), 1);
    // Known away, the next call is announced before the database is tried again.
    call(2, QStringLiteral("0212345678"));
    EXPECT_EQ(rowsAtNotice, (QList<int>{0, 0}));
    EXPECT_EQ(pipeline.waiting(), 2);
    EXPECT_EQ(msgs.count(), 0); // no box on the way from the device to the desks
    EXPECT_FALSE(gBusy);

    // Back: the waiting calls are stored first, in order, each once, with the caller found then.
    PointCidAtShop();
    const CidCallOutcome third = call(3, QStringLiteral("?"));
    EXPECT_TRUE(third.stored);
    EXPECT_EQ(pipeline.waiting(), 0);
    EXPECT_EQ(logRows(QStringLiteral("rPort, rTelNo, CustCd")),
              (QStringList{QStringLiteral("1/010-1234-5678/%1").arg(minjun), QStringLiteral("2/02-1234-5678"),
                           QStringLiteral("3")}));
    EXPECT_TRUE(pipeline.flush());
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CIDLog")).toInt(), 3);

    // A failed announcement is said and the call is stored all the same.
    sent = false;
    const CidCallOutcome unsent = call(2, QStringLiteral("01012345678"));
    EXPECT_FALSE(unsent.announced);
    EXPECT_TRUE(unsent.stored);
    EXPECT_TRUE(events.has(QStringLiteral("접속된 Client 에게 데이터 전송 실패"), CidEventPicture::Failure));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidCallLogTest, CallsWaitingWhenTheServerEndsAreStoredAfterItsNextStart) {
    const QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("CidWaitingCalls.txt"));
    FixedClock clock(seoul(2026, 3, 5, 11, 20));
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    gCidArgs.dbPort = QString::number(closed.serverPort());
    closed.close();
    {
        pipeline.keepIn(kept);
        call(1, QStringLiteral("01011112222"));
        call(2, QStringLiteral("?"));
        // Tried again and again while away: the failure is said once.
        pipeline.flush();
        pipeline.flush();
        EXPECT_EQ(events.countStarting(QStringLiteral("데이터베이스 오류 : "), CidEventPicture::Failure), 1);
    }
    ASSERT_TRUE(QFile::exists(kept));
    // A line that is no call, written into the file meanwhile, is said and left out.
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("1\t20260305\t1120\t0101'; DROP\n");
    }
    // The server starts again with the database back.
    PointCidAtShop();
    CidEventLog later;
    CidCallPipeline next(later.writer(), [](const CidCallNotice&) { return true; });
    next.keepIn(kept);
    EXPECT_EQ(next.waiting(), 2);
    EXPECT_EQ(later.countStarting(QStringLiteral("기다리던 전화 파일의 줄이 전화가 아니어서 버렸습니다"),
                                  CidEventPicture::Failure),
              1);
    EXPECT_TRUE(next.handle(3, QStringLiteral("0212345678")).stored);
    EXPECT_TRUE(next.flush());
    EXPECT_EQ(logRows(QStringLiteral("rPort, rDate, rTime, rTelNo")),
              (QStringList{QStringLiteral("1/20260305/1120/010-1111-2222"), QStringLiteral("2/20260305/1120"),
                           QStringLiteral("3/20260305/1120/02-1234-5678")}));
    EXPECT_FALSE(QFile::exists(kept)); // nothing left to keep
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidCallLogTest, AStoreHeldPastTheTimeOutStillLetsTheNoticeGoAndIsStoredLater) {
    // Another session holds the log: the insert waits until the server's statement time-out.
    QSqlDatabase holder = TestConnection(shopDb());
    QSqlQuery lock(holder);
    ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN")));
    ASSERT_TRUE(lock.exec(QStringLiteral("LOCK TABLE CIDLog IN ACCESS EXCLUSIVE MODE")));
    const CidCallOutcome out = call(1, QStringLiteral("01055556666"));
    EXPECT_TRUE(out.announced);
    EXPECT_FALSE(out.stored);
    EXPECT_EQ(notices, QStringList{QStringLiteral("1|01055556666||")});
    EXPECT_EQ(pipeline.waiting(), 1);
    EXPECT_EQ(msgs.count(), 0);
    ASSERT_TRUE(lock.exec(QStringLiteral("ROLLBACK")));
    EXPECT_TRUE(pipeline.flush());
    EXPECT_EQ(logRows(QStringLiteral("rPort, rTelNo")), QStringList{QStringLiteral("1/010-5555-6666")});
}

// A database that stops answering without failing: its server process stopped (a host that hangs),
// or a port that takes the connection and never speaks. The notice goes out at the deadline with no
// name, the call waits, and once the database answers each call is in the log once, whether or not
// the stopped statement went through after all.
TEST_F(CidCallLogTest, ASilentDatabaseHoldsNoNoticeAndEachCallIsStoredOnce) {
    const QString noAnswer = QStringLiteral("데이터베이스가 %1ms 안에 응답하지 않습니다").arg(CidCallDb::kDeadlineMs);
    EXPECT_TRUE(call(1, QStringLiteral("0211110000")).stored);
    const int pid = pipeline.db().backendPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    const CidCallOutcome held = call(2, QStringLiteral("0222220000"));
    ASSERT_EQ(::kill(pid, SIGCONT), 0);
    EXPECT_TRUE(held.announced);
    EXPECT_FALSE(held.stored);
    EXPECT_EQ(notices.value(1), QStringLiteral("2|0222220000||"));
    EXPECT_EQ(events.countStarting(noAnswer, CidEventPicture::Failure), 1);
    EXPECT_EQ(pipeline.waiting(), 1);
    // The stopped process goes on with what it was sent, and ends when it finds nobody listening.
    ASSERT_TRUE(CidWaitFor([&] {
        return shopScalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt() == 0;
    }));

    // A host whose port takes the connection and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    silent.pauseAccepting();
    gCidArgs.dbPort = QString::number(silent.serverPort());
    const CidCallOutcome third = call(3, QStringLiteral("0233330000"));
    EXPECT_TRUE(third.announced);
    EXPECT_FALSE(third.stored);
    EXPECT_EQ(notices.value(2), QStringLiteral("3|0233330000||"));
    EXPECT_EQ(pipeline.waiting(), 2);
    EXPECT_FALSE(pipeline.flush());
    // Away all along: said once.
    EXPECT_EQ(events.countStarting(noAnswer, CidEventPicture::Failure), 1);

    PointCidAtShop();
    EXPECT_TRUE(pipeline.flush());
    EXPECT_EQ(logRows(QStringLiteral("rPort, rTelNo")),
              (QStringList{QStringLiteral("1/02-1111-0000"), QStringLiteral("2/02-2222-0000"),
                           QStringLiteral("3/02-3333-0000")}));
    EXPECT_EQ(msgs.count(), 0);
}

// The insert is committed and its answer lost on the way: the call waits as if it had failed, and
// neither the retry nor a server started again from the kept file stores it a second time.
TEST_F(CidCallLogTest, AStoreWhoseAnswerWasLostIsInTheLogOnce) {
    const QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("CidWaitingCalls.txt"));
    pipeline.keepIn(kept);
    LinkCutProxy proxy;
    gCidArgs.dbPort = proxy.port();
    proxy.armCutAt("sI_CID", LinkCutProxy::Cut::AfterCommitAnswered);
    const CidCallOutcome out = call(1, QStringLiteral("0212345678"));
    EXPECT_EQ(proxy.cuts(), 1);
    EXPECT_TRUE(out.announced);
    EXPECT_FALSE(out.stored);
    EXPECT_EQ(pipeline.waiting(), 1);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CIDLog")).toInt(), 1) << "the server did store it";
    ASSERT_TRUE(QFile::exists(kept));
    {
        // A server killed now and started again finds the call in its file, under the same key.
        CidEventLog later;
        CidCallPipeline next(later.writer(), [](const CidCallNotice&) { return true; });
        next.keepIn(kept);
        ASSERT_EQ(next.waiting(), 1);
        PointCidAtShop();
        EXPECT_TRUE(next.flush());
    }
    gCidArgs.dbPort = proxy.port();
    EXPECT_TRUE(pipeline.flush());
    EXPECT_EQ(logRows(QStringLiteral("rPort, rTelNo")), QStringList{QStringLiteral("1/02-1234-5678")});
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(DISTINCT CallKey) FROM CIDLog")).toInt(), 1);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidCallLogTest, ABranchDeskListsItsBranchsCallsAndThoseOfAServerOfNoBranch) {
    FixedClock clock(seoul(2026, 3, 5, 10, 0));
    call(1, QStringLiteral("01011112222")); // the head office's server
    PointCidAtShop(QStringLiteral("2"));
    call(1, QStringLiteral("01033334444"));
    PointCidAtShop(QStringLiteral("3"));
    call(1, QStringLiteral("01055556666"));
    auto numbers = [&](const QString& sql, QVariant agent) {
        QSqlQuery q = shopSql(sql, {"20260305", "20260305", agent});
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    const QString popList = QStringLiteral("SELECT rTelNo FROM sR_CIDPopList(?, ?, 8, ?)");
    const QString received = QStringLiteral("SELECT rTelNo FROM sR_CID(?, ?, NULL, ?)");
    const QStringList branch2{QStringLiteral("010-3333-4444"), QStringLiteral("010-1111-2222")};
    EXPECT_EQ(numbers(popList, 2), branch2);
    EXPECT_EQ(numbers(received, 2), branch2);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT Cnt FROM sR_CID_Count(?, ?, NULL, ?)"), {"20260305", "20260305", 2})
                  .toInt(),
              2);
    // The head office sees every call.
    EXPECT_EQ(numbers(popList, QVariant()).size(), 3);
}

TEST_F(CidCallLogTest, MarkingACallTakenRecordsTheTakerAndRefusesAKeyTheLogLacks) {
    FixedClock clock(seoul(2026, 3, 5, 9, 30));
    const QString code =
        QString::number(customer(QStringLiteral("김민준"), QString(), QStringLiteral("010-1234-5678")));
    call(1, QStringLiteral("01012345678"));
    const int seq = shopScalar(QStringLiteral("SELECT max(CidSeq) FROM CIDLog")).toInt();

    CidCallDb db;
    EXPECT_TRUE(MarkCallTaken(db, seq, QString(), QStringLiteral(" 3 "), QStringLiteral("김상담")));
    QSqlQuery row = shopSql(
        QStringLiteral("SELECT CustCd, AdminCd, AdminNm, rStatus, TakenDt FROM CIDLog WHERE CidSeq = ?"),
        {seq});
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), code); // a take keeps who called
    EXPECT_EQ(row.value(1).toInt(), 3);
    EXPECT_EQ(row.value(2).toString(), QStringLiteral("김상담"));
    EXPECT_EQ(row.value(3).toString(), QStringLiteral("4"));
    EXPECT_FALSE(row.value(4).isNull());

    // Whatever code the desk holds, the caller stored with the call stays.
    EXPECT_TRUE(MarkCallTaken(db, seq, QStringLiteral("CID0000000009"), QString(), QString()));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CustCd FROM CIDLog WHERE CidSeq = ?"), {seq}).toString(),
              code);
    // No such call: nothing changes, and no box (the server's event list says it).
    QString why;
    EXPECT_FALSE(MarkCallTaken(db, seq + 100, code, QStringLiteral("3"), QStringLiteral("김상담"), &why));
    EXPECT_TRUE(why.isEmpty()) << why.toStdString();
    EXPECT_FALSE(MarkCallTaken(db, seq, code, QStringLiteral("x3"), QString(), &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidCallLogTest, TheLogsFunctionsListCountAndSumTheCalls) {
    const int minjun = customer(QStringLiteral("김민준"), QString(), QStringLiteral("010-1234-5678"));
    const QString courier = notCustom(QStringLiteral("한진택배 김기사"), QStringLiteral("010-8841-2276"));
    struct Call {
        const char* port;
        const char* date;
        const char* time;
        QString tel, code;
        int agent; // 0: none
        int taker; // 0: not taken
    };
    const Call log[] = {
        {"1", "20251231", "1800", QStringLiteral("010-1234-5678"), QString::number(minjun), 1, 3},
        {"1", "20260305", "0910", QStringLiteral("010-1234-5678"), QString::number(minjun), 1, 3},
        {"2", "20260305", "1122", QStringLiteral("010-8841-2276"), courier, 2, 0},
        {"1", "20260305", "1500", QString(), QString(), 1, 4},
        {"2", "20260306", "0800", QStringLiteral("010-123-4567"), QString(), 1, 0},
        {"1", "20260412", "1000", QStringLiteral("010-123-4567"), QString(), 1, 0},
    };
    for (const Call& c : log) {
        const int seq =
            shopScalar(QStringLiteral("SELECT sI_CID(?, ?, ?, ?, '0', '0', ?, NULL, NULL, ?)"),
                       {c.port, c.date, c.time, c.tel, c.code.isEmpty() ? QVariant() : c.code, c.agent})
                .toInt();
        if (c.taker)
            shopSql(QStringLiteral("SELECT sU_CID(?, ?, ?, ?)"),
                    {seq, c.code.isEmpty() ? QVariant() : c.code, c.taker,
                     QStringLiteral("상담%1").arg(c.taker)});
    }
    auto column = [](QSqlQuery q, int col) {
        QStringList out;
        while (q.next())
            out << q.value(col).toString();
        return out;
    };

    // The client's list of one day, newest first, of every branch or of one.
    const QString popList = QStringLiteral(
        "SELECT CustNm, rTelNo, rStatus, AdminNM, rTime, CustCd, CidSeq FROM sR_CIDPopList(?, ?, 8, ?)");
    EXPECT_EQ(column(shopSql(popList, {"20260305", "20260305", QVariant()}), 4),
              (QStringList{QStringLiteral("15:00"), QStringLiteral("11:22"), QStringLiteral("09:10")}));
    EXPECT_EQ(column(shopSql(popList, {"20260305", "20260305", QVariant()}), 0),
              (QStringList{QString(), QStringLiteral("한진택배 김기사"), QStringLiteral("김민준")}));
    EXPECT_EQ(column(shopSql(popList, {"20260305", "20260305", QVariant()}), 2),
              (QStringList{QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("4")}));
    EXPECT_EQ(column(shopSql(popList, {"20260305", "20260305", 2}), 5), QStringList{courier});

    // The received-calls list: ten columns by position, for a period, a taker, a branch.
    QSqlQuery all = shopSql(QStringLiteral("SELECT * FROM sR_CID(?, ?, ?, ?)"),
                            {"20260301", "20260331", QVariant(), QVariant()});
    ASSERT_EQ(all.record().count(), 10);
    ASSERT_TRUE(all.next()); // 6 March, 08:00
    EXPECT_EQ(all.value(1).toString(), QStringLiteral("2"));
    EXPECT_EQ(all.value(2).toString(), QStringLiteral("2026-03-06"));
    EXPECT_EQ(all.value(3).toString(), QStringLiteral("08:00"));
    EXPECT_EQ(all.value(4).toString(), QStringLiteral("010-123-4567"));
    EXPECT_EQ(all.value(5).toString(), QStringLiteral("수신"));
    EXPECT_TRUE(all.value(9).isNull());
    EXPECT_EQ(column(shopSql(QStringLiteral("SELECT * FROM sR_CID(?, ?, ?, ?)"),
                             {"20260301", "20260331", "3", QVariant()}),
                     7),
              QStringList{QStringLiteral("김민준")});
    QSqlQuery taken =
        shopSql(QStringLiteral("SELECT * FROM sR_CID(?, ?, ?, ?)"), {"20260301", "20260331", "3", 1});
    ASSERT_TRUE(taken.next());
    EXPECT_EQ(taken.value(5).toString(), QStringLiteral("처리완료"));
    EXPECT_EQ(taken.value(6).toString(), QString::number(minjun));
    EXPECT_EQ(taken.value(8).toString(), QStringLiteral("상담3"));
    EXPECT_EQ(taken.value(9).toString().size(), 19);
    EXPECT_EQ(column(shopSql(QStringLiteral("SELECT * FROM sR_CID(?, ?, ?, ?)"),
                             {"20260301", "20260331", QVariant(), 2}),
                     0)
                  .size(),
              1);

    // The totals: the chart all lines together, the table per line; by month and by day.
    auto sums = [&](const char* kind, const char* period, const char* month) {
        QStringList out;
        QSqlQuery q = shopSql(QStringLiteral("SELECT rDate, rPort, CallCnt FROM sR_CIDSum(?, ?, ?)"),
                              {kind, period, month});
        while (q.next())
            out << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString() + QLatin1Char('/') +
                       q.value(2).toString();
        return out;
    };
    EXPECT_EQ(sums("0", "0", "202603"),
              (QStringList{QStringLiteral("202603//4"), QStringLiteral("202604//1")}));
    EXPECT_EQ(sums("1", "0", "202603"),
              (QStringList{QStringLiteral("202603/1/2"), QStringLiteral("202603/2/2"),
                           QStringLiteral("202604/1/1")}));
    EXPECT_EQ(sums("0", "1", "202603"),
              (QStringList{QStringLiteral("20260305//3"), QStringLiteral("20260306//1")}));
    EXPECT_EQ(sums("1", "1", "202603"),
              (QStringList{QStringLiteral("20260305/1/2"), QStringLiteral("20260305/2/1"),
                           QStringLiteral("20260306/2/1")}));
    EXPECT_EQ(column(shopSql(QStringLiteral("SELECT rDateYear FROM sR_CIDYearMst()")), 0),
              (QStringList{QStringLiteral("2026"), QStringLiteral("2025")}));
}

TEST_F(CidCallLogTest, TheLogRefusesARowNoProgramWrites) {
    const QStringList bad = {
        QStringLiteral("INSERT INTO CIDLog (rPort, rDate, rTime) VALUES ('1', '2026-03-05', '0910')"),
        QStringLiteral("INSERT INTO CIDLog (rPort, rDate, rTime) VALUES ('1', '20260305', '2460')"),
        QStringLiteral(
            "INSERT INTO CIDLog (rPort, rDate, rTime, rStatus) VALUES ('1', '20260305', '0910', '4')"),
        QStringLiteral(
            "INSERT INTO CIDLog (rPort, rDate, rTime, rStatus) VALUES ('1', '20260305', '0910', '7')"),
    };
    for (const QString& sql : bad)
        EXPECT_FALSE(QSqlQuery(TestConnection(shopDb())).exec(sql)) << sql.toStdString();
}
