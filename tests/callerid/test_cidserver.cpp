// Morrab's TCP side with desks on real loopback sockets: the slot table, the challenge and the
// proof, the notices and "R", CallHandled, the line framing, and what hostile input gets.
#include "CidServerKit.h"
#include "LoopbackConnect.h"
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "callerid/server/CidCallServer.h"
#include "callerid/CidDb.h"
#include "core/text/Cp949.h"
#include "core/db/DBConnect.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <memory>
#include <arpa/inet.h>
#include <atomic>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const QByteArray kRefresh = QByteArrayLiteral("R");

// A thousand peers and the server's ends of them need more descriptors than some shells give.
void RaiseOpenFileLimit(rlim_t wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= wanted)
        return;
    limit.rlim_cur = std::min(wanted, limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
}

// The process's resident memory in KiB.
long ResidentKib() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

class CidServerTest : public DbTest {
protected:
    MessageCapture msgs;
    CidEventLog events;
    std::unique_ptr<CidCallServer> server;
    std::vector<std::unique_ptr<CidDesk>> desks;

    void SetUp() override {
        DbTest::SetUp();
        InstallCidReporter(CidProgram::Morrab);
        PointCidAtShop();
        gInstall.secretKey = kCidKeyText;
        shopSql(QStringLiteral("DELETE FROM CIDLog"));
        start(2);
    }
    void TearDown() override {
        desks.clear();
        server.reset();
        CidCloseDB();
        SetShowDBError({});
        gCidArgs = CidArgValues();
        DbTest::TearDown();
    }
    void start(int lineCnt) {
        desks.clear();
        server = std::make_unique<CidCallServer>(events.writer(), lineCnt);
        ASSERT_TRUE(server->StartListening(0));
    }
    // A desk that connected and got its challenge.
    CidDesk& connectDesk() {
        desks.push_back(std::make_unique<CidDesk>(server->port()));
        EXPECT_TRUE(desks.back()->waitChallenge());
        return *desks.back();
    }
    // A desk identified with `code` in slot `slot`.
    CidDesk& identifiedDesk(const QString& code, int slot) {
        CidDesk& d = connectDesk();
        d.answer(code);
        EXPECT_TRUE(CidWaitFor([&] { return server->slotIdentified(slot); })) << "slot " << slot;
        EXPECT_EQ(server->slotText(slot), code);
        return d;
    }
    int callRow(const QString& tel) {
        return shopScalar(QStringLiteral(
                              "SELECT sI_CID('1', '20260305', '0910', ?, '0', '0', NULL, NULL, NULL, NULL)"),
                          {tel})
            .toInt();
    }
    static QByteArray cp949(const QString& text) { return ToCp949(text); }
};

} // namespace

TEST_F(CidServerTest, DesksTakeTheLowestFreeSlotAndTheTableGrowsByTen) {
    EXPECT_EQ(server->slotCount(), 3);
    EXPECT_EQ(server->slotText(0), QStringLiteral("대기상태용"));
    EXPECT_TRUE(events.has(QStringLiteral("대기중입니다."), CidEventPicture::Info));

    CidDesk& first = connectDesk();
    EXPECT_EQ(server->slotText(1), QStringLiteral("할당됨"));
    EXPECT_TRUE(events.has(QStringLiteral("Socket1(0)에서 서버로 접속중입니다."), CidEventPicture::Info));
    EXPECT_TRUE(first.received.value(0).startsWith("ID|"));
    first.answer(QStringLiteral("12"));
    ASSERT_TRUE(CidWaitFor([&] { return server->slotIdentified(1); }));
    EXPECT_EQ(server->slotText(1), QStringLiteral("12"));
    EXPECT_TRUE(first.messages().isEmpty()); // nothing answers an IDReply

    identifiedDesk(QStringLiteral("7"), 2);
    // Every slot in use: ten more, and the new desk takes the first of them.
    identifiedDesk(QStringLiteral("8"), 3);
    EXPECT_EQ(server->slotCount(), 13);
    EXPECT_EQ(server->slotText(1), QStringLiteral("12"));
    EXPECT_EQ(server->slotText(2), QStringLiteral("7"));

    // A desk that leaves frees its slot; the next one takes the lowest free slot.
    desks[1]->socket().disconnectFromHost();
    ASSERT_TRUE(CidWaitFor([&] { return !server->slotInUse(2); }));
    EXPECT_TRUE(server->slotText(2).isEmpty());
    identifiedDesk(QString(), 2); // a desk whose user has no code is identified all the same
    EXPECT_EQ(server->slotCount(), 13);
}

TEST_F(CidServerTest, ACallReachesEveryIdentifiedDeskOnceAndIsStoredWithoutAny) {
    // No desk at all: the announcement has nobody to fail and the call is stored.
    CidCallOutcome alone = server->HandleIncomingCall(1, QStringLiteral("01012345678"));
    EXPECT_TRUE(alone.announced && alone.stored);
    EXPECT_TRUE(events.has(QStringLiteral("1명의 접속자에게 데이터 시도 "), CidEventPicture::Info));

    for (int i = 1; i <= 3; ++i)
        identifiedDesk(QString::number(10 + i), i);
    events.lines.clear();
    const CidCallSink sink = server->callSink();
    sink(2, QStringLiteral("0101234567"));
    EXPECT_TRUE(events.has(QStringLiteral("4명의 접속자에게 데이터 시도 "), CidEventPicture::Info));
    for (auto& d : desks) {
        ASSERT_TRUE(CidWaitFor([&] { return d->messages().size() == 1; }));
        EXPECT_EQ(d->messages(), QList<QByteArray>{"2|0101234567||"});
    }
    // One line per completed send.
    ASSERT_TRUE(CidWaitFor([&] {
        return events.count(QStringLiteral("모든 접속자에게 데이터 전송완료 "), CidEventPicture::Info) == 3;
    }));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CIDLog")).toInt(), 2);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidServerTest, ADeskThatCannotProveTheKeyIsDroppedAndHearsNothing) {
    server->setIdentifyTimeout(300);
    CidDesk& honest = identifiedDesk(QStringLiteral("3"), 1);
    CidDesk& wrongKey = connectDesk();
    CidDesk& silent = connectDesk();
    CidDesk& reflect = connectDesk();
    // Each answers the challenge with a code and a challenge of its own and hears the server's proof.
    const QByteArray mine = NewCidChallenge();
    for (CidDesk* d : {&wrongKey, &reflect}) {
        d->write("ID4|" + mine.toHex() + "\n");
        ASSERT_TRUE(CidWaitFor([&] { return d->received.size() == 2; }));
        ASSERT_TRUE(d->received[1].startsWith("IDOK|"));
    }
    // A proof under another installation's key; the server's own proof sent back as the desk's.
    const CidProofFacts facts{wrongKey.challenge(), mine, QStringLiteral("4"),
                              CidServerEnd(wrongKey.socket().peerAddress(), wrongKey.socket().peerPort())};
    wrongKey.write("IDOK|" + CidProof(CidProver::Desk, facts, CidWireKey(kCidWrongKeyText).value()).toHex() + "\n");
    reflect.write(reflect.received[1] + "\n");

    ASSERT_TRUE(CidWaitFor([&] { return wrongKey.closedByServer && reflect.closedByServer; }));
    // Whoever never answers is dropped once the identification time is up.
    ASSERT_TRUE(CidWaitFor([&] { return silent.closedByServer; }));
    // Strangers have their one line each; the rest of what they did is counted for the address and
    // said once a minute.
    EXPECT_EQ(events.countStarting(QStringLiteral("Socket1(2)"), CidEventPicture::Failure), 0);
    EXPECT_EQ(events.countStarting(QStringLiteral("Socket1(3)"), CidEventPicture::Failure), 0);
    EXPECT_GE(server->quietLines(), 5);
    server->setQuietInterval(10);
    ASSERT_TRUE(CidWaitFor([&] { return server->quietLines() == 0; }));
    EXPECT_EQ(events.countStarting(QStringLiteral("127.0.0.1의 확인되지 않은 접속 … 외 "), CidEventPicture::Failure), 1);

    // A desk still waiting for its proof hears nothing either.
    CidDesk& pending = connectDesk();
    server->HandleIncomingCall(1, QStringLiteral("01012345678"));
    ASSERT_TRUE(CidWaitFor([&] { return honest.messages().size() == 1; }));
    for (CidDesk* d : {&wrongKey, &silent, &reflect, &pending})
        EXPECT_TRUE(d->messages().size() <= 1 && !d->received.join().contains("|01012345678|"));
    // An identified desk is never dropped by the identification time.
    EXPECT_TRUE(server->slotIdentified(1));
    EXPECT_FALSE(honest.closedByServer);
}

TEST_F(CidServerTest, ACallTakenCountsOnlyFromTheDeskOfItsUser) {
    const int seq = callRow(QStringLiteral("010-1234-5678"));
    CidDesk& three = identifiedDesk(QStringLiteral("3"), 1);
    CidDesk& four = identifiedDesk(QStringLiteral("4"), 2);
    auto taker = [&]() -> QString {
        QSqlQuery q = shopSql(
            QStringLiteral("SELECT AdminCd, AdminNm, CustCd, rStatus FROM CIDLog WHERE CidSeq = ?"), {seq});
        q.next();
        return (q.value(0).isNull() ? QString() : q.value(0).toString()) + QLatin1Char('/') +
               q.value(1).toString() + QLatin1Char('/') +
               (q.value(2).isNull() ? QStringLiteral("null") : q.value(2).toString()) + QLatin1Char('/') +
               q.value(3).toString();
    };

    // Another user's code from desk 4: ignored, no write, no "R".
    four.takeCall(seq, QString(), QStringLiteral("3"), QStringLiteral("김"));
    ASSERT_TRUE(CidWaitFor([&] {
        return events.has(
            QStringLiteral("Socket1(2)의 처리정보는 확인된 사용자의 것이 아니어서 받지 않습니다."),
            CidEventPicture::Failure);
    }));
    // Malformed: an event line, no box, no write, no "R".
    four.write("15|x\n");
    ASSERT_TRUE(CidWaitFor([&] {
        return events.countStarting(QStringLiteral("Client 로 부터 넘어온 처리정보 형식 오류"),
                                    CidEventPicture::Failure) == 1;
    }));
    four.write(cp949(QStringLiteral("%1||4|이\n").arg(quint64(1) << 32)));
    ASSERT_TRUE(CidWaitFor([&] {
        return events.countStarting(QStringLiteral("Client 로 부터 넘어온 처리정보 형식 오류"),
                                    CidEventPicture::Failure) == 2;
    }));
    EXPECT_EQ(taker(), QStringLiteral("//null/0"));

    // From its own desk: stored, then "R" to every desk.
    three.takeCall(seq, QString(), QStringLiteral("3"), QStringLiteral("김"));
    ASSERT_TRUE(CidWaitFor([&] { return three.countOf(kRefresh) == 1 && four.countOf(kRefresh) == 1; }));
    EXPECT_EQ(taker(), QStringLiteral("3/김/null/4"));
    EXPECT_TRUE(events.has(QStringLiteral("Client 로 부터 넘어온 처리정보 접수완료"), CidEventPicture::Done));
    EXPECT_TRUE(events.has(QStringLiteral("접속된 Client 에게 재갱신 요청 완료"), CidEventPicture::Done));
    EXPECT_TRUE(events.has(QStringLiteral("받은 자료    : %1||3|김").arg(seq), CidEventPicture::Info));
    EXPECT_TRUE(events.has(QStringLiteral("받은자료길이 : %1").arg(QByteArray::number(seq).size() + 6),
                           CidEventPicture::Info));

    // A key the log does not hold: the failure line, nothing changed, "R" all the same.
    three.takeCall(seq + 1000, QStringLiteral("77"), QStringLiteral("3"), QStringLiteral("박"));
    ASSERT_TRUE(CidWaitFor([&] { return three.countOf(kRefresh) == 2 && four.countOf(kRefresh) == 2; }));
    EXPECT_TRUE(
        events.has(QStringLiteral("Client 부터 넘어온 처리정보 접수처리 불량"), CidEventPicture::Failure));
    EXPECT_EQ(taker(), QStringLiteral("3/김/null/4"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidServerTest, EachCompleteLineIsOneMessageAndAVanishedDeskCostsOnlyItsSlot) {
    const int seq = callRow(QStringLiteral("010-1234-5678"));
    CidDesk& a = identifiedDesk(QStringLiteral("3"), 1);
    CidDesk& b = identifiedDesk(QStringLiteral("5"), 2);

    // A CallHandled split over two writes is handled once.
    const QByteArray handled =
        FormatCallHandled({seq, QString(), QStringLiteral("3"), QStringLiteral("김상담")});
    a.write(handled.left(5));
    // The server has read the first part on its own before the rest goes out.
    ASSERT_TRUE(CidWaitFor([&] { return server->slotPendingBytes(1) == 5; }));
    a.write(handled.mid(5));
    ASSERT_TRUE(CidWaitFor([&] { return b.countOf(kRefresh) == 1; }));
    // Two in one segment are two.
    a.write(handled + handled);
    ASSERT_TRUE(CidWaitFor([&] { return b.countOf(kRefresh) == 3; }));
    EXPECT_EQ(events.count(QStringLiteral("Client 로 부터 넘어온 처리정보 접수완료"), CidEventPicture::Done),
              3);

    // Two notices sent back to back reach a desk as two lines.
    server->HandleIncomingCall(1, QStringLiteral("01012345678"));
    server->HandleIncomingCall(2, QStringLiteral("?"));
    ASSERT_TRUE(CidWaitFor([&] { return b.messages().size() == 5; }));
    EXPECT_EQ(b.messages().mid(3), (QList<QByteArray>{"1|01012345678||", "2|?||"}));

    // A desk killed without closing, in the first slot: the next broadcast frees its slot and the
    // slots after it still get the notice.
    CidDesk& c = identifiedDesk(QStringLiteral("9"), 3);
    a.vanish();
    server->HandleIncomingCall(1, QStringLiteral("0212345678"));
    EXPECT_TRUE(events.has(QStringLiteral("접속된 Client 에게 데이터 전송 실패"), CidEventPicture::Failure));
    ASSERT_TRUE(CidWaitFor([&] { return b.messages().size() == 6 && c.messages().size() == 1; }));
    EXPECT_EQ(b.messages().last(), QByteArray("1|0212345678||"));
    EXPECT_EQ(c.messages().last(), QByteArray("1|0212345678||"));
    ASSERT_TRUE(CidWaitFor([&] { return !server->slotInUse(1); }));
    EXPECT_TRUE(server->slotIdentified(2) && server->slotIdentified(3));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidServerTest, WithTheDatabaseStoppedNoticesGoOutAtOnceAndTheCallsAreStoredWhenItIsBack) {
    const int minjun = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, HPhoneNo) VALUES "
                                                 "('강소연', '010-1234-5678') RETURNING CustCd"))
                           .toInt();
    CidDesk& a = identifiedDesk(QStringLiteral("3"), 1);
    CidDesk& b = identifiedDesk(QStringLiteral("5"), 2);
    server->setRetryInterval(50);
    // The database stops: its port refuses.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    gCidArgs.dbPort = QString::number(closed.serverPort());
    closed.close();
    server->HandleIncomingCall(1, QStringLiteral("01012345678"));
    server->HandleIncomingCall(2, QStringLiteral("0212345678"));
    server->HandleIncomingCall(3, QStringLiteral("?"));
    const QList<QByteArray> three{"1|01012345678||", "2|0212345678||", "3|?||"};
    ASSERT_TRUE(CidWaitFor([&] { return a.messages().size() == 3 && b.messages().size() == 3; }));
    EXPECT_EQ(a.messages(), three);
    EXPECT_EQ(b.messages(), three);
    EXPECT_EQ(server->callsWaiting(), 3);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CIDLog")).toInt(), 0);

    // Back: the retry stores the three in order, each once.
    PointCidAtShop();
    ASSERT_TRUE(CidWaitFor([&] { return server->callsWaiting() == 0; }));
    QSqlQuery rows = shopSql(QStringLiteral("SELECT concat_ws('/', rPort, rTelNo, CustCd) FROM CIDLog ORDER BY CidSeq"));
    QStringList got;
    while (rows.next())
        got << rows.value(0).toString();
    EXPECT_EQ(got, (QStringList{QStringLiteral("1/010-1234-5678/%1").arg(minjun), QStringLiteral("2/02-1234-5678"),
                                QStringLiteral("3")}));
    EXPECT_EQ(events.countStarting(QStringLiteral("기다리던 전화 ("), CidEventPicture::Done), 3);
    EXPECT_EQ(msgs.count(), 0);

    // The next call goes as before: stored, then announced with the caller.
    EXPECT_TRUE(server->HandleIncomingCall(1, QStringLiteral("01012345678")).stored);
    ASSERT_TRUE(CidWaitFor([&] { return a.messages().size() == 4; }));
    EXPECT_EQ(a.messages().last(), cp949(QStringLiteral("1|01012345678|강소연|%1").arg(minjun)));
}

TEST_F(CidServerTest, TwoDesksTakingOneCallAtOnceLeaveOneTakerAndEveryRefresh) {
    const int seq = callRow(QStringLiteral("010-1234-5678"));
    CidDesk& a = identifiedDesk(QStringLiteral("3"), 1);
    CidDesk& b = identifiedDesk(QStringLiteral("5"), 2);
    // Both reports leave before the server reads either.
    a.takeCall(seq, QString(), QStringLiteral("3"), QStringLiteral("김상담"));
    b.takeCall(seq, QStringLiteral("CID0000000001"), QStringLiteral("5"), QStringLiteral("박상담"));
    ASSERT_TRUE(CidWaitFor([&] { return a.countOf(kRefresh) == 2 && b.countOf(kRefresh) == 2; }));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CIDLog")).toInt(), 1);
    QSqlQuery row =
        shopSql(QStringLiteral("SELECT AdminCd, AdminNm, CustCd FROM CIDLog WHERE CidSeq = ?"), {seq});
    ASSERT_TRUE(row.next());
    // One desk's report whole, never a mix of the two.
    const QString got = row.value(0).toString() + QLatin1Char('/') + row.value(1).toString() +
                        QLatin1Char('/') + row.value(2).toString();
    EXPECT_TRUE(got == QStringLiteral("3/김상담/") || got == QStringLiteral("5/박상담/"))
        << got.toStdString();
    EXPECT_EQ(events.count(QStringLiteral("Client 로 부터 넘어온 처리정보 접수완료"), CidEventPicture::Done),
              2);
}

TEST_F(CidServerTest, HostileInputCostsAtMostItsOwnConnection) {
    CidDesk& honest = identifiedDesk(QStringLiteral("3"), 1);

    // 10 KB without a line end: dropped with its line.
    CidDesk& flood = identifiedDesk(QStringLiteral("4"), 2);
    flood.write(QByteArray(10 * 1024, 'x'));
    ASSERT_TRUE(CidWaitFor([&] { return flood.closedByServer; }));
    EXPECT_TRUE(
        events.has(QStringLiteral("Socket1(2)에서 줄 끝 없이 1024바이트를 넘는 자료가 와서 연결을 끊습니다."),
                   CidEventPicture::Failure));

    // Broken CP949 and control characters: a line each, the connection kept.
    CidDesk& garbled = identifiedDesk(QStringLiteral("5"), 2);
    garbled.write(QByteArray("15||5|\xb1\n", 8));
    garbled.write(QByteArray("15||5|\x1b[2J\n", 11));
    ASSERT_TRUE(CidWaitFor([&] {
        return events.countStarting(QStringLiteral("Socket1(2)에서 읽을 수 없는 자료가 왔습니다"),
                                    CidEventPicture::Failure) == 2;
    }));
    EXPECT_TRUE(server->slotIdentified(2));

    // "ID" and 1,000 characters: no proof, dropped.
    CidDesk& longId = connectDesk();
    longId.write("ID" + QByteArray(1000, '7') + '\n');
    ASSERT_TRUE(CidWaitFor([&] { return longId.closedByServer; }));

    // 200 connections at once from one address, none answering: the newest of them wait for their
    // answer, the older ones are dropped, oldest first; the table holds what waits and no more.
    std::vector<std::unique_ptr<CidDesk>> crowd;
    for (int i = 0; i < 200; ++i)
        crowd.push_back(std::make_unique<CidDesk>(server->port()));
    constexpr int kKept = CidCallServer::kMaxWaitingPerAddress;
    ASSERT_TRUE(CidWaitFor([&] {
        int closed = 0;
        for (auto& d : crowd)
            closed += d->closedByServer ? 1 : 0;
        return closed == 200 - kKept && server->waitingCount() == kKept;
    }));
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(crowd[size_t(i)]->closedByServer, i < 200 - kKept) << i;
    EXPECT_LE(server->slotCount(), 3 + kKept + CidCallServer::kGrowBy);

    // The server still serves the desks it knows, and nobody else hears the call.
    server->HandleIncomingCall(1, QStringLiteral("01012345678"));
    ASSERT_TRUE(CidWaitFor([&] { return honest.messages().size() == 1 && garbled.messages().size() == 1; }));
    for (auto& d : crowd)
        EXPECT_TRUE(d->messages().isEmpty());
    EXPECT_EQ(msgs.count(), 0);
}

// A thousand idle connections from twenty workstations, then a thousand that answer wrongly: the
// oldest unproved are dropped beyond the cap, rejected ones' slots are taken again, the table stays
// bounded, and a desk that comes meanwhile is served at once, as is the desk that was there before.
TEST_F(CidServerTest, AFloodOfIdleAndRejectedPeersLeavesHonestDesksServed) {
    RaiseOpenFileLimit(4096);
    CidDesk& before = identifiedDesk(QStringLiteral("3"), 1);
    // In waves of a hundred, each accepted before the next comes, so that the server's order of
    // arrival is the waves' order.
    std::vector<std::unique_ptr<CidDesk>> idle;
    for (int wave = 0; wave < 10; ++wave) {
        for (int i = 0; i < 100; ++i)
            idle.push_back(
                std::make_unique<CidDesk>(server->port(), QHostAddress(QStringLiteral("127.0.0.%1").arg(2 + i % 20))));
        ASSERT_TRUE(CidWaitFor([&] {
            for (auto& d : idle)
                if (d->received.isEmpty() && !d->closedByServer)
                    return false;
            return true;
        })) << "wave " << wave;
    }
    constexpr int kKept = CidCallServer::kMaxWaiting;
    const auto closedIn = [&](int from, int to) {
        int n = 0;
        for (int i = from; i < to; ++i)
            n += idle[size_t(i)]->closedByServer ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(CidWaitFor([&] { return closedIn(0, 1000) == 1000 - kKept && server->waitingCount() == kKept; }))
        << closedIn(0, 1000) << " closed, " << server->waitingCount() << " waiting";
    // The oldest went: every one of the first seven waves, none of the last two.
    EXPECT_EQ(closedIn(0, 700), 700);
    EXPECT_EQ(closedIn(700, 800), 100 - (kKept - 200));
    EXPECT_EQ(closedIn(800, 1000), 0);
    const int bound = 3 + kKept + CidCallServer::kGrowBy;
    EXPECT_LE(server->slotCount(), bound);

    // A desk that comes during the flood is identified and hears the call, as the one before does;
    // the idle ones hear nothing.
    // It has its challenge and has not answered yet when three hundred more idle ones come: those
    // push out the flood's own, not it.
    CidDesk& during = connectDesk();
    for (int i = 0; i < 300; ++i)
        idle.push_back(
            std::make_unique<CidDesk>(server->port(), QHostAddress(QStringLiteral("127.0.0.%1").arg(2 + i % 20))));
    ASSERT_TRUE(CidWaitFor([&] { return closedIn(0, 1300) == 1300 - (kKept - 1); }))
        << closedIn(0, 1300) << " closed, " << server->waitingCount() << " waiting";
    EXPECT_FALSE(during.closedByServer);
    during.answer(QStringLiteral("4"));
    ASSERT_TRUE(CidWaitFor([&] { return server->identifiedCount() == 2; }));
    EXPECT_TRUE(during.trusts());
    EXPECT_FALSE(during.closedByServer);
    server->BroadcastToClients(QStringLiteral("1"), 1, QStringLiteral("01012345678"), QString(), QString());
    ASSERT_TRUE(CidWaitFor([&] { return before.messages().size() == 1 && during.messages().size() == 1; }));
    for (auto& d : idle)
        EXPECT_TRUE(d->messages().isEmpty());
    idle.clear();
    ASSERT_TRUE(CidWaitFor([&] { return server->waitingCount() == 0; }));

    // A thousand that answer with a proof under another key, fifty at a time: each dropped, its
    // slot taken again by the next.
    for (int round = 0; round < 20; ++round) {
        std::vector<std::unique_ptr<CidDesk>> wrong;
        for (int i = 0; i < 50; ++i)
            wrong.push_back(std::make_unique<CidDesk>(server->port()));
        for (auto& d : wrong) {
            ASSERT_TRUE(d->waitChallenge());
            d->write("ID9|" + NewCidChallenge().toHex() + "\n");
        }
        for (auto& d : wrong) {
            ASSERT_TRUE(CidWaitFor([&] { return d->received.size() == 2; }));
            d->write("IDOK|" + QByteArray(64, 'a') + "\n");
        }
        ASSERT_TRUE(CidWaitFor([&] {
            for (auto& d : wrong)
                if (!d->closedByServer)
                    return false;
            return true;
        }));
    }
    EXPECT_EQ(server->waitingCount(), 0);
    EXPECT_EQ(server->identifiedCount(), 2);
    EXPECT_LE(server->slotCount(), bound);
    // Their lines in the list keep nothing of theirs: one line each, the rest counted.
    EXPECT_EQ(events.countStarting(QStringLiteral("받은 자료"), CidEventPicture::Info), 0);
    EXPECT_GE(server->quietLines(), 2000);
    server->BroadcastToClients(QStringLiteral("1"), 2, QStringLiteral("0311112222"), QString(), QString());
    ASSERT_TRUE(CidWaitFor([&] { return before.messages().size() == 2 && during.messages().size() == 2; }));
    EXPECT_FALSE(before.closedByServer || during.closedByServer);
}

// Sixteen strangers that never prove themselves send 100 MB of unreadable lines, connecting again
// each time they are dropped: the server keeps a line per connection and no more, its memory does
// not grow with what they send, and a desk is served afterwards as before.
TEST_F(CidServerTest, UnreadableLinesFromStrangersCostNothingThatLasts) {
    RaiseOpenFileLimit(1024);
    CidDesk& before = identifiedDesk(QStringLiteral("3"), 1);
    const size_t linesBefore = size_t(events.lines.size());
    const long kibBefore = ResidentKib();
    constexpr qint64 kTotal = 100LL * 1024 * 1024;
    std::atomic<qint64> sent{0};
    std::atomic<int> connections{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> peers;
    const quint16 port = server->port();
    for (int p = 0; p < 16; ++p)
        peers.emplace_back([&, p] {
            // Lines of bytes that are no CP949, each ended.
            QByteArray line(1000, '\xff');
            line.back() = '\n';
            QByteArray chunk;
            while (chunk.size() < 64 * 1024)
                chunk += line;
            const QByteArray from = "127.0.0." + QByteArray::number(2 + p);
            while (sent < kTotal) {
                const int fd = ConnectFromAddress(port, from.constData());
                if (fd < 0)
                    continue;
                ++connections;
                // Blocking from here: each send waits for the server as a stranger's would, a
                // second at most.
                fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
                const timeval second{1, 0};
                setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &second, sizeof second);
                for (;;) {
                    const ssize_t n = ::send(fd, chunk.constData(), size_t(chunk.size()), MSG_NOSIGNAL);
                    if (n <= 0)
                        break;
                    sent += n;
                    if (sent >= kTotal)
                        break;
                }
                ::close(fd);
            }
            ++finished;
        });
    // The server's loop runs until every stranger has stopped.
    const bool done = CidWaitFor([&] { return finished == 16; }, 240000);
    const qint64 mb = sent / (1024 * 1024);
    sent = kTotal;
    for (std::thread& t : peers)
        t.join();
    ASSERT_TRUE(done) << mb << " MB sent";
    ASSERT_TRUE(CidWaitFor([&] { return server->waitingCount() == 0; }));
    // One line for each connection, whatever it sent; the rest is a count.
    EXPECT_LE(events.lines.size() - linesBefore, size_t(connections) + 10) << connections << " connections";
    EXPECT_EQ(events.countStarting(QStringLiteral("Socket1"), CidEventPicture::Failure), 0);
    EXPECT_LE(server->slotCount(), 3 + CidCallServer::kMaxWaiting + CidCallServer::kGrowBy);
    // The freed memory goes back once the server is quiet.
    EXPECT_TRUE(CidWaitFor([&] { return ResidentKib() - kibBefore <= 20 * 1024; }))
        << (ResidentKib() - kibBefore) / 1024 << " MiB more";

    CidDesk& after = connectDesk();
    after.answer(QStringLiteral("4"));
    ASSERT_TRUE(CidWaitFor([&] { return server->identifiedCount() == 2; }));
    server->HandleIncomingCall(1, QStringLiteral("01012345678"));
    ASSERT_TRUE(CidWaitFor([&] { return before.messages().size() == 1 && after.messages().size() == 1; }));
}

// New connections that never answer, from 300 addresses, two thousand a second: desks that
// connect meanwhile are each identified within two seconds and hear the calls; after the flood the
// unproved are gone once their time is up and the table is as small as before.
TEST_F(CidServerTest, DesksConnectingDuringAFloodFromManyAddressesAreIdentifiedAtOnce) {
    RaiseOpenFileLimit(4096);
    server->setIdentifyTimeout(1000);
    CidDesk& before = identifiedDesk(QStringLiteral("3"), 1);
    std::atomic<bool> stop{false};
    std::atomic<int> made{0};
    const quint16 port = server->port();
    std::thread flood([&] {
        // Each address holds its connections open; the oldest are let go beyond a thousand.
        std::vector<int> open;
        for (int i = 0; !stop; ++i) {
            const int n = i % 300;
            const QByteArray from = n < 254 ? "127.0.1." + QByteArray::number(1 + n)
                                            : "127.0.2." + QByteArray::number(1 + n - 254);
            const int fd = ConnectFromAddress(port, from.constData());
            if (fd < 0)
                continue;
            ++made;
            open.push_back(fd);
            // Two thousand a second: a flood that outruns no accept queue of a busy test machine.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            if (open.size() > 1000) {
                ::close(open.front());
                open.erase(open.begin());
            }
        }
        for (int fd : open)
            ::close(fd);
    });
    ASSERT_TRUE(CidWaitFor([&] { return made > 2000; }, 60000));
    EXPECT_GE(server->waitingCount(), CidCallServer::kMaxWaiting / 2) << "the flood fills the table";
    const int atStart = made;
    for (int d = 0; d < 4; ++d) {
        const int identified = server->identifiedCount();
        desks.push_back(std::make_unique<CidDesk>(server->port(), QHostAddress(QStringLiteral("127.0.3.%1").arg(1 + d))));
        CidDesk& desk = *desks.back();
        bool answered = false;
        EXPECT_TRUE(CidWaitFor(
            [&] {
                if (!answered && !desk.received.isEmpty()) {
                    desk.answer(QStringLiteral("%1").arg(10 + d));
                    answered = true;
                }
                return server->identifiedCount() == identified + 1;
            },
            2000))
            << "desk " << d << " during the flood, " << made << " connections made";
    }
    // The flood went on while the desks came.
    EXPECT_GT(made, atStart);
    server->BroadcastToClients(QStringLiteral("1"), 1, QStringLiteral("01012345678"), QString(), QString());
    EXPECT_TRUE(CidWaitFor([&] {
        for (auto& d : desks)
            if (d->messages().size() != 1)
                return false;
        return before.messages().size() == 1;
    }, 2000));
    stop = true;
    flood.join();
    EXPECT_LE(server->waitingCount(), CidCallServer::kMaxWaiting);
    ASSERT_TRUE(CidWaitFor([&] { return server->waitingCount() == 0; }));
    EXPECT_EQ(server->identifiedCount(), 5);
    EXPECT_LE(server->slotCount(), 3 + 5 + CidCallServer::kMaxWaiting + CidCallServer::kGrowBy);
    server->HandleIncomingCall(2, QStringLiteral("0311112222"));
    ASSERT_TRUE(CidWaitFor([&] { return before.messages().size() == 2 && desks.back()->messages().size() == 2; }));
}

TEST_F(CidServerTest, WithoutTheInstallationsKeyNobodyIsIdentified) {
    gInstall.secretKey.clear();
    start(2);
    EXPECT_EQ(
        events.countStarting(QStringLiteral("설치 설정의 SECRETKEY가 없거나"), CidEventPicture::Failure), 1);
    CidDesk& d = connectDesk();
    d.answer(QStringLiteral("3"));
    ASSERT_TRUE(CidWaitFor([&] { return d.closedByServer; }));
    EXPECT_FALSE(server->slotInUse(1));
}

TEST_F(CidServerTest, APortInUseIsReported) {
    CidCallServer second(events.writer(), 2);
    EXPECT_FALSE(second.StartListening(server->port()));
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_TRUE(events.has(QStringLiteral("서버가 닫혀있습니다."), CidEventPicture::Info));
}
