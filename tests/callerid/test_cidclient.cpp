// The caller-ID client's logic without a screen: its connection to Morrab's server code and to a
// fake peer on loopback (the attempts, the status texts, the challenge, the notices and hostile
// lines, a notice during a refill), and its statements on the shop (the day's list, a customer's
// numbers, the customer search).
#include "CidServerKit.h"
#include "FreePort.h"
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "callerid/server/CidCallServer.h"
#include "callerid/client/CidClientData.h"
#include "callerid/client/CidClientSession.h"
#include "callerid/CidDb.h"
#include "comms/CidClientLink.h"
#include "core/db/DBConnect.h"
#include "core/db/RowVersion.h"
#include "core/text/Cp949.h"
#include "customers/CustomerStore.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

const QString kNotRunning = QStringLiteral("Morrab가 실행되어 있지 않습니다.");
const QString kClosed = QStringLiteral("발신자번호 표시 서버와의 연결을 끊었습니다.");
const QString kConnected = QStringLiteral("발신자번호 표시 서버에 연결되었습니다.");

QByteArray key(const QString& text = kCidKeyText) {
    return CidWireKey(text).value();
}

int identifiedSlots(const CidCallServer& server) {
    int n = 0;
    for (int i = 1; i < server.slotCount(); ++i)
        n += server.slotIdentified(i) ? 1 : 0;
    return n;
}

// A port that nobody listens on, for Morrab's server to take later.
quint16 freePort() { return FreeServerPort(); }

// The session of one desk with every status text it showed.
struct Desk {
    CidClientSession session;
    QStringList statuses;
    int refills = 0;
    QList<QStringList> popups;
    std::function<void()> duringRefill;

    explicit Desk(const QString& code = QStringLiteral("7"), std::optional<QByteArray> k = key())
        : session(code, std::move(k)) {
        QObject::connect(&session, &CidClientSession::statusChanged, [this](const QString& t) { statuses << t; });
        QObject::connect(&session, &CidClientSession::popupWanted, [this](const QStringList& p) { popups << p; });
        session.setRefill([this] {
            ++refills;
            if (duringRefill)
                std::exchange(duringRefill, {})();
        });
    }
};

// A peer that is no Morrab: it takes one connection and writes what the test says.
struct FakePeer {
    QTcpServer server;
    QTcpSocket* socket = nullptr;
    QByteArray got;

    FakePeer() {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this] { got += socket->readAll(); });
        });
    }
    QString port() const { return QString::number(server.serverPort()); }
    bool accepted() { return CidWaitFor([this] { return socket != nullptr; }); }
    void write(const QByteArray& bytes) {
        socket->write(bytes);
        socket->flush();
    }
    // The next line the desk sent, without its end; empty when none came.
    QByteArray nextLine() {
        CidWaitFor([this] {
            return got.indexOf('\n', read) >= 0 || socket->state() != QAbstractSocket::ConnectedState;
        });
        const qsizetype end = got.indexOf('\n', read);
        if (end < 0)
            return {};
        const QByteArray line = got.mid(read, end - read);
        read = end + 1;
        return line;
    }
    // Morrab's side of the proof under `keyText`, the challenge sent as `opening` makes it; the
    // step it ended on.
    CidServerHandshake::Step prove(const QString& keyText = kCidKeyText,
                                   const std::function<QByteArray(const QByteArray&)>& opening = {}) {
        CidServerHandshake hs(key(keyText), CidServerEnd(socket->localAddress(), socket->localPort()));
        write(opening ? opening(hs.opening()) : hs.opening());
        while (hs.step() == CidServerHandshake::Step::Going) {
            const QByteArray line = nextLine();
            if (line.isEmpty())
                break;
            QByteArray reply;
            hs.feed(QString::fromLatin1(line), &reply);
            write(reply);
        }
        userCode = hs.userCode();
        return hs.step();
    }
    qsizetype read = 0;
    QString userCode;
};

// A peer that holds the key and has proved itself, so that it sends notices to a connected desk.
struct Identified {
    FakePeer peer;
    Desk desk;
    QSignalSpy notices{desk.session.link(), &CidClientLink::notice};
    Identified() {
        EXPECT_TRUE(desk.session.start(QStringLiteral("127.0.0.1"), peer.port()));
        EXPECT_TRUE(peer.accepted());
        EXPECT_EQ(peer.prove(), CidServerHandshake::Step::Identified);
        EXPECT_TRUE(CidWaitFor([this] { return desk.session.isConnected(); }));
    }
    bool send(const QByteArray& line) {
        const qsizetype before = notices.size();
        peer.write(line);
        // A marker notice after it shows everything before it has been read.
        peer.write("9|marker|marker|\n");
        return CidWaitFor([&] { return notices.size() > before && notices.last().value(0).toStringList().value(0) == "9"; });
    }
};

} // namespace

TEST(CidClientSession, RetriesEveryTickUntilMorrabListensThenStopsAndStaysDownWhenItEnds) {
    MessageCapture msgs;
    CidEventLog events;
    const quint16 port = freePort();
    Desk desk;
    ASSERT_TRUE(desk.session.start(QStringLiteral("127.0.0.1"), QString::number(port)));
    EXPECT_EQ(desk.statuses.value(0), QStringLiteral("발신자번호 표시 서버와 연결을 시도합니다."));
    EXPECT_EQ(desk.statuses.value(1), QStringLiteral("서버가 실행이 되지 않았습니다."));
    ASSERT_TRUE(CidWaitFor([&] { return desk.session.statusText() == kNotRunning; }));
    EXPECT_TRUE(desk.session.timer()->isActive());
    EXPECT_EQ(desk.session.timer()->interval(), 5000);
    EXPECT_FALSE(desk.session.lampsOn());

    // The timer's tick, still nobody listening: attempt 0, then the error again.
    desk.statuses.clear();
    desk.session.Timer1_Timer();
    EXPECT_EQ(desk.statuses.value(0), kClosed);
    EXPECT_EQ(desk.statuses.value(1), QStringLiteral("0번째 발신자번호 서버와 연결을 시도합니다."));
    EXPECT_EQ(desk.statuses.value(2), QStringLiteral("서버가 실행이 되지 않았습니다."));
    ASSERT_TRUE(CidWaitFor([&] { return desk.session.statusText() == kNotRunning; }));

    gInstall.secretKey = kCidKeyText;
    auto server = std::make_unique<CidCallServer>(events.writer(), 2);
    ASSERT_TRUE(server->StartListening(port));
    desk.statuses.clear();
    desk.session.Timer1_Timer();
    EXPECT_EQ(desk.statuses.value(1), QStringLiteral("1번째 발신자번호 서버와 연결을 시도합니다."));
    ASSERT_TRUE(CidWaitFor([&] { return desk.session.statusText() == kConnected; }));
    EXPECT_TRUE(desk.session.lampsOn());
    EXPECT_FALSE(desk.session.timer()->isActive());
    // The challenge was answered with the desk's code.
    ASSERT_TRUE(CidWaitFor([&] { return server->slotIdentified(1); }));
    EXPECT_EQ(server->slotText(1), QStringLiteral("7"));

    server.reset();
    ASSERT_TRUE(CidWaitFor([&] { return desk.session.statusText() == kClosed; }));
    EXPECT_FALSE(desk.session.lampsOn());
    EXPECT_FALSE(desk.session.timer()->isActive());
    EXPECT_EQ(desk.session.retryCount(), 2);
    EXPECT_EQ(msgs.count(), 0);
}

TEST(CidClientSession, NoHostTriesNothingAndAPortThatIsNoPortIsSaid) {
    MessageCapture msgs;
    Desk desk;
    EXPECT_FALSE(desk.session.start(QStringLiteral("  "), QStringLiteral("8123")));
    EXPECT_FALSE(desk.session.start(QStringLiteral("127.0.0.1"), QString()));
    EXPECT_EQ(msgs.count(), 0); // the empty port had the set-up box already
    for (const char* bad : {"80x", "0", "70000"}) {
        msgs.clear();
        EXPECT_FALSE(desk.session.start(QStringLiteral("127.0.0.1"), QString::fromLatin1(bad))) << bad;
        ASSERT_EQ(msgs.count(), 1) << bad;
        EXPECT_TRUE(msgs.last().text.contains(QString::fromLatin1(bad)));
    }
    EXPECT_TRUE(desk.statuses.isEmpty());
    EXPECT_FALSE(desk.session.timer()->isActive());
    // A tick without an address says so and tries nothing.
    msgs.clear();
    desk.session.Timer1_Timer();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("CID 발신자서버의 IP주소를 가지고 오지 못하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("Morrab IP주소"));
    EXPECT_TRUE(desk.statuses.isEmpty());
}

TEST(CidClientSession, TheChallengeInAnyCaseIsAnsweredAndTheDeskConnectsOnceTheServerHasProvedItself) {
    FakePeer peer;
    Desk desk(QStringLiteral("7"));
    ASSERT_TRUE(desk.session.start(QStringLiteral("127.0.0.1"), peer.port()));
    ASSERT_TRUE(peer.accepted());
    const auto spaced = [](const QByteArray& opening) -> QByteArray {
        return "  id" + opening.mid(2).chopped(1) + "  \n";
    };
    ASSERT_EQ(peer.prove(kCidKeyText, spaced), CidServerHandshake::Step::Identified);
    EXPECT_EQ(peer.userCode, QStringLiteral("7"));
    ASSERT_TRUE(CidWaitFor([&] { return desk.session.statusText() == kConnected; }));
    EXPECT_TRUE(desk.session.isConnected());
    EXPECT_TRUE(desk.session.lampsOn());
    EXPECT_FALSE(desk.session.timer()->isActive());
}

// A fake server without the key, one that hands the desk's challenge back, one that asks without a
// challenge, one that says nothing: each refused within the proof time, said in the status line,
// tried again at the timer's next tick as after a lost connection; no popup, no proof of the desk's.
TEST(CidClientSession, AServerThatDoesNotProveItselfIsRefusedSaidSoAndTriedAgain) {
    struct Case {
        const char* what;
        std::function<void(FakePeer&)> server;
    } cases[] = {
        {"without the key", [](FakePeer& p) { p.prove(kCidWrongKeyText); }},
        {"the desk's challenge handed back",
         [](FakePeer& p) {
             p.write(FormatChallenge(NewCidChallenge()));
             const QByteArray reply = p.nextLine();
             const QByteArray theirs = reply.mid(reply.indexOf('|') + 1);
             p.write("ID|" + theirs + "\nIDOK|" + theirs + theirs + "\n");
             p.write("1|01012345678|가짜손님|1\n");
         }},
        {"a notice without any proof", [](FakePeer& p) { p.write("1|01012345678|x|1\n"); }},
        {"asks without a challenge", [](FakePeer& p) { p.write(" id \n"); }},
        {"silence", [](FakePeer&) {}},
    };
    for (const Case& c : cases) {
        FakePeer peer;
        Desk desk;
        desk.session.link()->setProofTimeout(300);
        ASSERT_TRUE(desk.session.start(QStringLiteral("127.0.0.1"), peer.port()));
        ASSERT_TRUE(peer.accepted());
        c.server(peer);
        ASSERT_TRUE(CidWaitFor([&] { return desk.session.statusText() == QStringLiteral("서버 인증 실패"); })) << c.what;
        EXPECT_FALSE(desk.statuses.contains(kConnected)) << c.what;
        EXPECT_FALSE(desk.session.lampsOn()) << c.what;
        EXPECT_TRUE(desk.session.timer()->isActive()) << c.what;
        EXPECT_TRUE(desk.popups.isEmpty()) << c.what;
        EXPECT_EQ(desk.refills, 0) << c.what;
        ASSERT_TRUE(CidWaitFor([&] { return peer.socket->state() == QAbstractSocket::UnconnectedState; })) << c.what;
        EXPECT_FALSE(peer.got.contains("IDOK")) << c.what;
    }
}

// A relay that passes every byte between a desk and the real server: the desk refuses the server's
// proof, which names the end the relay dialled, and the server never identifies the relay's
// connection, so the call the server announces reaches the honest desk and not the relay.
TEST(CidClientSession, ARelayBetweenADeskAndTheRealServerIsRefusedAndHearsNoNotice) {
    MessageCapture msgs;
    CidEventLog events;
    gInstall.secretKey = kCidKeyText;
    CidCallServer server(events.writer(), 2);
    ASSERT_TRUE(server.StartListening(0));
    server.setIdentifyTimeout(2000);

    QTcpServer relay;
    ASSERT_TRUE(relay.listen(QHostAddress::LocalHost, 0));
    std::unique_ptr<QTcpSocket> near, far;
    QByteArray fromServer;
    bool farClosed = false;
    QObject::connect(&relay, &QTcpServer::newConnection, [&] {
        near.reset(relay.nextPendingConnection());
        far = std::make_unique<QTcpSocket>();
        QObject::connect(near.get(), &QTcpSocket::readyRead, [&] { far->write(near->readAll()); });
        QObject::connect(far.get(), &QTcpSocket::readyRead, [&] {
            const QByteArray bytes = far->readAll();
            fromServer += bytes;
            if (near->state() == QAbstractSocket::ConnectedState)
                near->write(bytes);
        });
        QObject::connect(far.get(), &QTcpSocket::disconnected, [&] { farClosed = true; });
        far->connectToHost(QHostAddress::LocalHost, server.port());
    });

    Desk desk(QStringLiteral("7"));
    ASSERT_TRUE(desk.session.start(QStringLiteral("127.0.0.1"), QString::number(relay.serverPort())));
    ASSERT_TRUE(CidWaitFor([&] { return desk.session.statusText() == QStringLiteral("서버 인증 실패"); }));
    EXPECT_FALSE(desk.statuses.contains(kConnected));
    EXPECT_TRUE(desk.session.timer()->isActive());
    // The relay heard the challenge and the server's proof, which the desk did not take.
    EXPECT_TRUE(fromServer.startsWith("ID|"));
    EXPECT_TRUE(fromServer.contains("\nIDOK|"));
    EXPECT_EQ(identifiedSlots(server), 0);

    // An honest desk at the server's own end is served; the call reaches it and not the relay.
    CidDesk honest(server.port());
    ASSERT_TRUE(honest.waitChallenge());
    honest.answer(QStringLiteral("8"));
    ASSERT_TRUE(CidWaitFor([&] { return identifiedSlots(server) == 1; }));
    server.BroadcastToClients(QStringLiteral("1"), 1, QStringLiteral("01012345678"), QStringLiteral("김민준"),
                              QStringLiteral("12"));
    ASSERT_TRUE(CidWaitFor([&] { return honest.messages().size() == 1; }));
    EXPECT_FALSE(fromServer.contains("01012345678"));
    // The relay's connection, never proved, goes at the identification time.
    ASSERT_TRUE(CidWaitFor([&] { return farClosed; }));
    EXPECT_FALSE(fromServer.contains("01012345678"));
    EXPECT_EQ(desk.refills, 0);
    EXPECT_EQ(msgs.count(), 0);
}

TEST(CidClientSession, NoticesBecomeThePopupsPartsAndHostileLinesCostNothing) {
    Identified id;
    Desk& desk = id.desk;
    ASSERT_TRUE(id.send("1|?||\n"));
    ASSERT_GE(desk.popups.size(), 1);
    EXPECT_EQ(desk.popups.first(),
              (QStringList{"1", QStringLiteral("번호표시 제한"), QStringLiteral("미등록고객"), QString()}));

    struct Case {
        const char* what;
        QByteArray line;
        std::optional<QStringList> popup; // none: ignored
    } cases[] = {
        {"the refresh", "R\n", std::nullopt},
        {"two characters", "ab\n", std::nullopt},
        {"a bar alone", "|\n", std::nullopt},
        {"ten parts", ToCp949(u"2|010-1234-5678|김민준|12|a|b|c|d|e|f\n"),
         QStringList{"2", "010-1234-5678", QStringLiteral("김민준"), "12"}},
        // The number as the lists show it.
        {"two parts", "3|0212345678\n", QStringList{"3", "02-1234-5678", QStringLiteral("미등록고객"), QString()}},
        {"a short number", "4|114\n", QStringList{"4", "114", QStringLiteral("미등록고객"), QString()}},
        {"broken CP949", QByteArray("1|\xb0|\xff\xfe|\n"), std::nullopt},
        {"ten kilobytes without a line end", QByteArray(10240, 'x') + "\n", std::nullopt},
    };
    for (const Case& c : cases) {
        desk.popups.clear();
        desk.refills = 0;
        ASSERT_TRUE(id.send(c.line)) << c.what;
        // The marker's popup comes last; anything before it is this line's.
        ASSERT_FALSE(desk.popups.isEmpty()) << c.what;
        desk.popups.removeLast();
        if (c.popup) {
            ASSERT_EQ(desk.popups.size(), 1) << c.what;
            EXPECT_EQ(desk.popups.first(), *c.popup) << c.what;
        } else {
            EXPECT_TRUE(desk.popups.isEmpty()) << c.what;
        }
        EXPECT_EQ(desk.refills, c.popup ? 2 : 1) << c.what;
        EXPECT_TRUE(desk.session.isConnected()) << c.what;
    }
}

TEST(CidClientSession, ANoticeDuringARefillRefillsOnceMoreAfterItNeverInsideIt) {
    Identified id;
    Desk& desk = id.desk;
    int depth = 0, deepest = 0;
    desk.session.setRefill([&] {
        ++desk.refills;
        ++depth;
        deepest = std::max(deepest, depth);
        if (desk.refills == 1) {
            // The notice arrives while the refill lets the event loop run.
            const qsizetype before = id.notices.size();
            id.peer.write(ToCp949(u"2|0311112222|박서연|31\n"));
            EXPECT_TRUE(CidWaitFor([&] { return id.notices.size() > before; }));
            // Its popup does not wait for the read.
            EXPECT_EQ(desk.popups.size(), 1);
        }
        --depth;
    });
    // The first activation's refill, or a dialog's after its save.
    desk.session.refill();
    EXPECT_EQ(desk.refills, 2);
    EXPECT_EQ(deepest, 1);
    ASSERT_EQ(desk.popups.size(), 1);
    EXPECT_EQ(desk.popups.first().value(2), QStringLiteral("박서연"));
    EXPECT_FALSE(desk.session.refilling());
    // A later notice refills once again, and pops up.
    id.peer.write(ToCp949(u"1|01012345678|김민준|12\n"));
    ASSERT_TRUE(CidWaitFor([&] { return desk.popups.size() == 2; }));
    EXPECT_EQ(desk.refills, 3);
    EXPECT_EQ(desk.popups.last().value(2), QStringLiteral("김민준"));
}

TEST(CidClientRows, TheClickedColumnChoosesWhatADoubleClickDoes) {
    struct Case {
        int col;
        const char* seq;
        const char* code;
        CidRowAction action;
    } cases[] = {
        {2, "15", "12", CidRowAction::OpenCustomer},
        {3, "15", " 12 ", CidRowAction::OpenCustomer},
        {2, "15", "CID2501010001", CidRowAction::EditNotCustom},
        {3, "15", "", CidRowAction::RegisterNumber},
        {4, "15", "", CidRowAction::TakeCall},
        {5, "15", "12", CidRowAction::TakeCall},
        {6, "15", "CID2501010001", CidRowAction::TakeCall},
        {1, "15", "12", CidRowAction::None},
        {7, "15", "12", CidRowAction::None},
        {8, "15", "12", CidRowAction::None},
        {2, "", "", CidRowAction::None},    // an empty numbered line
        {4, "1a", "12", CidRowAction::None}, // a key that is no number
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActionForClick(c.col, QString::fromUtf8(c.seq), QString::fromUtf8(c.code)), c.action)
            << c.col << " " << c.seq << " " << c.code;
    EXPECT_EQ(CallPictureOf(QStringLiteral("0")), CidCallPicture::Calling);
    EXPECT_EQ(CallPictureOf(QStringLiteral("3")), CidCallPicture::Busy);
    EXPECT_EQ(CallPictureOf(QStringLiteral("2")), CidCallPicture::Unanswered);
    EXPECT_EQ(CallPictureOf(QStringLiteral("4")), CidCallPicture::Done);
    for (const char* other : {"", "5", "9", "00"})
        EXPECT_FALSE(CallPictureOf(QString::fromLatin1(other))) << other;
}

class CidClientDbTest : public DbTest {
protected:
    MessageCapture msgs;

    void SetUp() override {
        DbTest::SetUp();
        InstallCidReporter(CidProgram::Halvex);
        PointCidAtShop();
        gCidArgs.adminCd = QStringLiteral("7");
        shopSql(QStringLiteral("DELETE FROM CIDLog"));
        shopSql(QStringLiteral("DELETE FROM Customer"));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, RegDt) VALUES ('오르베사렌트카', getdate())"));
        ASSERT_TRUE(CidOpenDB());
    }
    void TearDown() override {
        CidCloseDB();
        SetShowDBError({});
        gCidArgs = CidArgValues();
        DbTest::TearDown();
    }
    int customer(const QString& name, const QVariant& tel, const QVariant& mobile) {
        return shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, TelNo, HPhoneNo, JuminNo, Address1) "
                                         "VALUES (?, ?, ?, '800101-1234567', '서울시') RETURNING CustCd"),
                          {name, tel, mobile})
            .toInt();
    }
};

TEST_F(CidClientDbTest, TheDaysListHoldsEveryCallOfTheDayAndTheSettingsRowGivesTheAddress) {
    const QDate day(2026, 3, 5);
    CidCallDb db;
    std::optional<QList<CidPopRow>> rows = ReadPopList(db, day);
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->isEmpty());
    const int minjun = customer(QStringLiteral("김민준"), QVariant(), QStringLiteral("010-1234-5678"));
    for (int i = 0; i < 12; ++i)
        shopSql(QStringLiteral("SELECT sI_CID('1', ?, ?, ?, '0', '0', ?, NULL, NULL, NULL)"),
                {i == 11 ? "20260306" : "20260305", QStringLiteral("09%1").arg(i, 2, 10, QLatin1Char('0')),
                 QStringLiteral("010-1234-5678"), i % 2 ? QVariant(QString::number(minjun)) : QVariant()});
    rows = ReadPopList(db, day);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 11); // not capped at eight, only the day's
    // What a notice reads: the calls after the newest held, in the same order and form.
    const std::optional<QList<CidPopRow>> newer = ReadPopListAfter(db, day, rows->at(2).cidSeq.toInt());
    ASSERT_TRUE(newer);
    ASSERT_EQ(newer->size(), 2);
    EXPECT_EQ(newer->first().cidSeq, rows->first().cidSeq);
    EXPECT_EQ(newer->at(1).custNm, rows->at(1).custNm);
    EXPECT_EQ(rows->first().time, QStringLiteral("09:10"));
    EXPECT_EQ(rows->first().custNm, QString()); // Null as empty
    EXPECT_EQ(rows->at(1).custNm, QStringLiteral("김민준"));
    EXPECT_EQ(rows->at(1).custCd, QString::number(minjun));
    EXPECT_EQ(rows->first().status, QStringLiteral("0"));

    shopSql(QStringLiteral("UPDATE Setup SET CIDType = '1', CIDLineCnt = 2, MorrabIP = ' 10.0.0.5 ', MorrabPort = 8123"));
    std::optional<CidClientSetup> setup = ReadClientSetup();
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->host, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(setup->port, QStringLiteral("8123"));
    EXPECT_FALSE(setup->hostMissing || setup->portMissing);
    EXPECT_TRUE(CidLinesNumbered(*setup));
    shopSql(QStringLiteral("UPDATE Setup SET CIDType = NULL, CIDLineCnt = NULL, MorrabIP = NULL, MorrabPort = NULL"));
    setup = ReadClientSetup();
    ASSERT_TRUE(setup);
    EXPECT_TRUE(setup->hostMissing && setup->portMissing);
    EXPECT_EQ(setup->cidType, QStringLiteral("0"));
    EXPECT_FALSE(CidLinesNumbered(*setup));
}

TEST_F(CidClientDbTest, ASaveStoresBothNumbersAnEmptiedOneAsNullAndWhoChangedTheRow) {
    const int c = customer(QStringLiteral("김민준"), QStringLiteral("02-555-7788"), QStringLiteral("010-1234-5678"));
    const QString code = QString::number(c);
    std::optional<CidCustomerCard> card = ReadCidCustomer(code);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->tel, QStringLiteral("02-555-7788"));
    EXPECT_EQ(card->hphone, QStringLiteral("010-1234-5678"));
    EXPECT_FALSE(card->version.isEmpty());

    QString now;
    EXPECT_EQ(SaveCustomPhones(code, QStringLiteral("  "), QStringLiteral(" 010-9999-0000 "), card->version, &now),
              CidPhonesSave::Saved);
    EXPECT_NE(now, card->version);
    QSqlQuery q = shopSql(QStringLiteral("SELECT TelNo, HPhoneNo, UpdateAdminCd, EditDt IS NOT NULL FROM Customer "
                                         "WHERE CustCd = ?"),
                          {c});
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("010-9999-0000"));
    EXPECT_EQ(q.value(2).toInt(), 7);
    EXPECT_TRUE(q.value(3).toBool());

    // Refused before anything is sent.
    EXPECT_EQ(SaveCustomPhones(QString(), QStringLiteral("02-1"), QString(), now), CidPhonesSave::NoCustomer);
    EXPECT_EQ(SaveCustomPhones(code, QStringLiteral("02-ABC"), QString(), now), CidPhonesSave::BadNumber);
    EXPECT_EQ(SaveCustomPhones(code, QString(), QStringLiteral("0101234567890123"), now), CidPhonesSave::BadNumber);
    EXPECT_EQ(msgs.count(), 0);

    // A customer deleted meanwhile: nothing changed is no save.
    shopSql(QStringLiteral("DELETE FROM Customer WHERE CustCd = ?"), {c});
    ASSERT_TRUE(CidOpenDB());
    EXPECT_EQ(SaveCustomPhones(code, QStringLiteral("02-1"), QString(), now), CidPhonesSave::Gone);
    EXPECT_FALSE(ReadCidCustomer(code));
    ASSERT_EQ(msgs.count(), 1); // the failed read, reported
}

TEST_F(CidClientDbTest, TheNumbersAndTheCustomerCardNeverWriteOverEachOther) {
    const int c = customer(QStringLiteral("강소연"), QVariant(), QStringLiteral("010-1111-2222"));
    const QString code = QString::number(c);
    // Two desks have the customer open: Halvex's number dialog and the card.
    const std::optional<CidCustomerCard> dialog = ReadCidCustomer(code);
    ASSERT_TRUE(dialog);
    QString card;
    ASSERT_EQ(ReadRowVersion(CustomerRow(c), &card), WriteResult::Done);
    EXPECT_EQ(card, dialog->version);

    // The card saves first: the dialog's save is refused and writes nothing.
    ASSERT_TRUE(CidOpenDB());
    ASSERT_EQ(UpdateCustomerPhones(c, QStringLiteral("02-333-4444"), QStringLiteral("010-1111-2222"), 3, card, &card),
              WriteResult::Done);
    EXPECT_EQ(SaveCustomPhones(code, QString(), QStringLiteral("010-5555-6666"), dialog->version),
              CidPhonesSave::Changed);
    QSqlQuery q = shopSql(QStringLiteral("SELECT TelNo, HPhoneNo FROM Customer WHERE CustCd = ?"), {c});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("02-333-4444"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("010-1111-2222"));

    // Read again, the dialog saves; the card's save under its old version is refused in turn.
    const std::optional<CidCustomerCard> again = ReadCidCustomer(code);
    ASSERT_TRUE(again);
    EXPECT_EQ(SaveCustomPhones(code, again->tel, QStringLiteral("010-5555-6666"), again->version),
              CidPhonesSave::Saved);
    {
        DbTransaction tx;
        ASSERT_TRUE(tx.started());
        EXPECT_EQ(LockRowVersion(CustomerRow(c), card), WriteResult::Changed);
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidClientDbTest, TheSearchMatchesContainedNamesLiterallyAndDigitsInEitherNumber) {
    const int minjun = customer(QStringLiteral("김민준"), QVariant(), QStringLiteral("010-1234-5678"));
    const int minji = customer(QStringLiteral("김민지"), QStringLiteral("02-1234-9999"), QVariant());
    const int percent = customer(QStringLiteral("100%상사"), QVariant(), QVariant());
    const int quote = customer(QStringLiteral("오'닐"), QVariant(), QVariant());
    const int under = customer(QStringLiteral("a_b"), QVariant(), QVariant());
    customer(QStringLiteral("axb"), QVariant(), QVariant());
    auto codes = [](const std::optional<QList<CidCustomerHit>>& hits) {
        QList<int> out;
        for (const CidCustomerHit& h : hits.value_or(QList<CidCustomerHit>()))
            out << h.code.toInt();
        return out;
    };
    struct Case {
        const char* name;
        const char* number;
        QList<int> found;
    } cases[] = {
        {"민", "", {minjun, minji}}, // by name
        {"", "1234", {minjun, minji}},
        {"", "01012345678", {minjun}},
        {"민", "9999", {minji}},
        {"%", "", {percent}},
        {"_", "", {under}},
        {"'", "", {quote}},
        {"", "", {}},
        {"", "abc", {}}, // letters only: no digits to look for
        {"없는이름", "", {}},
    };
    for (const Case& c : cases) {
        const std::optional<QList<CidCustomerHit>> hits =
            SearchCidCustomers(QString::fromUtf8(c.name), QString::fromUtf8(c.number));
        ASSERT_TRUE(hits) << c.name << "/" << c.number;
        EXPECT_EQ(codes(hits), c.found) << c.name << "/" << c.number;
    }
    const std::optional<QList<CidCustomerHit>> one = SearchCidCustomers(QString(), QStringLiteral("010-1234-5678"));
    ASSERT_TRUE(one && one->size() == 1);
    EXPECT_EQ(one->first().name, QStringLiteral("김민준"));
    EXPECT_EQ(one->first().jumin, QStringLiteral("800101-1******")); // stored whole, listed masked
    EXPECT_EQ(one->first().address1, QStringLiteral("서울시"));
    EXPECT_EQ(msgs.count(), 0);
}
