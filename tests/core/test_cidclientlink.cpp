// A client's end of the caller-ID dialogue against a fake Morrab on loopback: the proofs exchanged,
// a server that does not prove itself refused before the client proves anything, notices cut into
// their four parts, what is no message dropped without losing the link, and the ways a link ends.
#include "comms/CidClientLink.h"
#include "core/text/Cp949.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

const QString kKeyText = QStringLiteral("MDEyMzQ1Njc4OWFiY2RlZjAxMjM0NTY3ODlhYmNkZWY=");
const QString kOtherKeyText = QStringLiteral("ZmVkY2JhOTg3NjU0MzIxMGZlZGNiYTk4NzY1NDMyMTA=");

// One fake server with the one client it accepted.
class FakeMorrab {
public:
    FakeMorrab() { EXPECT_TRUE(server.listen(QHostAddress::LocalHost)); }
    quint16 port() const { return server.serverPort(); }
    QTcpSocket* accept() {
        if (!server.hasPendingConnections() && !server.waitForNewConnection(5000))
            return nullptr;
        peer.reset(server.nextPendingConnection());
        return peer.get();
    }
    // The next line the client sent, without its line end.
    QByteArray readLine() {
        // The client answers on this thread's event loop, so wait in it; what came is read below.
        (void)QTest::qWaitFor([this] { return peer->canReadLine() || peer->state() != QAbstractSocket::ConnectedState; },
                        5000);
        if (!peer->canReadLine())
            return {};
        return peer->readLine().chopped(1);
    }
    void send(const QByteArray& bytes) {
        peer->write(bytes);
        peer->flush();
    }
    // The server's side of the proof under `keyText`, as Morrab takes it; the step it ended on.
    CidServerHandshake::Step prove(const QString& keyText = kKeyText) {
        CidServerHandshake hs(CidWireKey(keyText).value(), CidServerEnd(peer->localAddress(), peer->localPort()));
        send(hs.opening());
        QByteArray reply;
        while (hs.step() == CidServerHandshake::Step::Going) {
            const QByteArray line = readLine();
            if (line.isEmpty())
                break;
            hs.feed(QString::fromLatin1(line), &reply);
            send(reply);
        }
        userCode = hs.userCode();
        return hs.step();
    }

    QTcpServer server;
    QString userCode;
    std::unique_ptr<QTcpSocket> peer;
};

class CidClientLinkTest : public ::testing::Test {
protected:
    CidClientLink& link(const QString& keyText = kKeyText) {
        m_link = std::make_unique<CidClientLink>(QStringLiteral("12"), CidWireKey(keyText).value());
        return *m_link;
    }
    // A link up with the fake server, both proofs exchanged.
    CidClientLink& identified(FakeMorrab& morrab) {
        CidClientLink& l = link();
        QSignalSpy up(&l, &CidClientLink::connected);
        EXPECT_TRUE(l.connectTo(QStringLiteral("127.0.0.1"), morrab.port()));
        EXPECT_NE(morrab.accept(), nullptr);
        EXPECT_EQ(morrab.prove(), CidServerHandshake::Step::Identified);
        EXPECT_EQ(morrab.userCode, QStringLiteral("12"));
        EXPECT_TRUE(up.count() > 0 || up.wait());
        EXPECT_TRUE(l.isConnected());
        return l;
    }

    std::unique_ptr<CidClientLink> m_link;
};

TEST(CidClientLinkTexts, StateNumbersTextsNoticePartsAndPorts) {
    EXPECT_EQ(CidSocketStateText(0), QStringLiteral("서버가 실행이 되지 않았습니다."));
    EXPECT_EQ(CidSocketStateText(9), QStringLiteral("서버에 에러가 발생였습니다."));
    EXPECT_TRUE(CidSocketStateText(10).isEmpty());
    EXPECT_EQ(CidSocketStateNumber(QAbstractSocket::UnconnectedState, false), 0);
    EXPECT_EQ(CidSocketStateNumber(QAbstractSocket::UnconnectedState, true), 9);
    EXPECT_EQ(CidSocketStateNumber(QAbstractSocket::HostLookupState, false), 4);
    EXPECT_EQ(CidSocketStateNumber(QAbstractSocket::ConnectingState, false), 6);
    EXPECT_EQ(CidSocketStateNumber(QAbstractSocket::ConnectedState, false), 7);
    EXPECT_EQ(CidSocketStateNumber(QAbstractSocket::ClosingState, false), 8);

    struct Case {
        const char* text;
        QStringList parts;
    } cases[] = {
        {"1|0101234567|김지은|1001", {"1", "0101234567", "김지은", "1001"}},
        {"1|?||", {"1", "?", "", ""}},
        {"2|0101234567", {"2", "0101234567", "", ""}},
        {"|", {"", "", "", ""}},
        {"1|2|3|4|5|6|7|8|9|10", {"1", "2", "3", "4"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CidNoticeParts(QString::fromUtf8(c.text)), c.parts) << c.text;

    EXPECT_EQ(CidServerPort(QStringLiteral(" 5500 ")), quint16(5500));
    for (const char* bad : {"", "abc", "0", "65536", "55a0", "-1", "123456"})
        EXPECT_FALSE(CidServerPort(QString::fromLatin1(bad))) << bad;
}

TEST_F(CidClientLinkTest, TheProofsAreExchangedAndNoticesAndRefreshesArrive) {
    FakeMorrab morrab;
    CidClientLink& l = identified(morrab);
    QSignalSpy notices(&l, &CidClientLink::notice);
    QSignalSpy refreshes(&l, &CidClientLink::refreshed);

    // Two messages in one write, one split over two: each line is one message.
    morrab.send(FormatCallNotice({1, QStringLiteral("0101234567"), QStringLiteral("김지은"), QStringLiteral("1001")}) +
                QByteArrayLiteral("R\n1|?|"));
    ASSERT_TRUE(refreshes.wait());
    morrab.send(QByteArrayLiteral("|\n"));
    ASSERT_TRUE(notices.count() == 2 || notices.wait());
    ASSERT_EQ(notices.count(), 2);
    EXPECT_EQ(notices[0][0].toStringList(),
              (QStringList{"1", "0101234567", QStringLiteral("김지은"), "1001"}));
    EXPECT_EQ(notices[1][0].toStringList(), (QStringList{"1", "?", "", ""}));
    EXPECT_EQ(refreshes.count(), 1);

    ASSERT_TRUE(l.sendCallHandled({42, QString(), QStringLiteral("12"), QStringLiteral("관리자")}));
    EXPECT_EQ(FromCp949(morrab.readLine()).value_or(QString()), QStringLiteral("42||12|관리자"));
}

TEST_F(CidClientLinkTest, WhatIsNoMessageIsDroppedAndTheLinkStays) {
    FakeMorrab morrab;
    CidClientLink& l = identified(morrab);
    QSignalSpy notices(&l, &CidClientLink::notice);
    QSignalSpy refreshes(&l, &CidClientLink::refreshed);
    QSignalSpy closed(&l, &CidClientLink::closedByServer);

    // 10 KB without a line end, broken CP949, a control character, short texts, then a notice.
    morrab.send(QByteArray(10 * 1024, 'x') + '\n' + QByteArrayLiteral("1|\xff\xff|x|\n") +
                QByteArrayLiteral("1|01\x01|x|\n") + QByteArrayLiteral("ab\nR \n\n") +
                QByteArrayLiteral("3|0311234567||\n"));
    ASSERT_TRUE(notices.wait());
    EXPECT_EQ(notices.count(), 1);
    EXPECT_EQ(notices[0][0].toStringList(), (QStringList{"3", "0311234567", "", ""}));
    EXPECT_EQ(refreshes.count(), 0);
    EXPECT_TRUE(l.isConnected());
    EXPECT_EQ(closed.count(), 0);
}

// Whatever the server does short of proving the installation's key over this connection, the link
// refuses it, says nothing connected, sends no proof of its own and shows nothing it sent.
TEST_F(CidClientLinkTest, AServerThatDoesNotProveItselfIsRefused) {
    struct Case {
        const char* what;
        std::function<void(FakeMorrab&)> server;
        const char* keyText = nullptr; // the client's, when not the installation's
    } cases[] = {
        {"asks for the code without a challenge", [](FakeMorrab& m) { m.send(" id \n"); }},
        {"a bare ID", [](FakeMorrab& m) { m.send("ID\n"); }},
        {"a challenge that is none", [](FakeMorrab& m) { m.send("ID|not-a-challenge\n"); }},
        {"a notice first", [](FakeMorrab& m) { m.send("1|01012345678|x|1\n"); }},
        {"another installation's key", [](FakeMorrab& m) { m.prove(kOtherKeyText); }},
        {"the client's own challenge handed back as the proof",
         [](FakeMorrab& m) {
             m.send(FormatChallenge(NewCidChallenge()));
             const QByteArray reply = m.readLine();
             const QByteArray theirs = reply.mid(reply.indexOf('|') + 1);
             m.send("IDOK|" + theirs + theirs + "\n");
             m.send("1|01012345678|x|1\n");
         }},
        {"the client's challenge handed back as a second challenge",
         [](FakeMorrab& m) {
             m.send(FormatChallenge(NewCidChallenge()));
             const QByteArray reply = m.readLine();
             m.send("ID|" + reply.mid(reply.indexOf('|') + 1) + "\n");
         }},
        {"a line too long to be one", [](FakeMorrab& m) { m.send(QByteArray(2000, 'I') + "\n"); }},
        {"silence", [](FakeMorrab&) {}},
        {"hangs up after the answer, as another installation's server does",
         [](FakeMorrab& m) {
             m.send(FormatChallenge(NewCidChallenge()));
             m.readLine();
             m.peer->disconnectFromHost();
         }},
        {"a client of another installation", [](FakeMorrab& m) { m.prove(); }, "ZmVkY2JhOTg3NjU0MzIxMGZlZGNiYTk4NzY1NDMyMTA="},
    };
    for (const Case& c : cases) {
        FakeMorrab morrab;
        CidClientLink& l = link(c.keyText ? QString::fromLatin1(c.keyText) : kKeyText);
        l.setProofTimeout(300);
        QSignalSpy up(&l, &CidClientLink::connected);
        QSignalSpy refused(&l, &CidClientLink::refused);
        QSignalSpy notices(&l, &CidClientLink::notice);
        QSignalSpy closed(&l, &CidClientLink::closedByServer);
        ASSERT_TRUE(l.connectTo(QStringLiteral("127.0.0.1"), morrab.port()));
        ASSERT_NE(morrab.accept(), nullptr);
        c.server(morrab);
        ASSERT_TRUE(refused.count() > 0 || refused.wait()) << c.what;
        EXPECT_FALSE(l.isConnected()) << c.what;
        EXPECT_EQ(up.count(), 0) << c.what;
        EXPECT_EQ(notices.count(), 0) << c.what;
        EXPECT_EQ(closed.count(), 0) << c.what;
        EXPECT_FALSE(l.sendCallHandled({1, {}, QStringLiteral("12"), {}})) << c.what;
        // The peer sees the link end with no proof of the client's.
        QSignalSpy gone(morrab.peer.get(), &QTcpSocket::disconnected);
        ASSERT_TRUE(morrab.peer->state() != QAbstractSocket::ConnectedState || gone.wait()) << c.what;
        EXPECT_FALSE(morrab.peer->readAll().contains("IDOK")) << c.what;
    }
}

TEST_F(CidClientLinkTest, RefusedClosedByTheServerAndClosedHere) {
    // Nobody listening: an error, state 9, and a next attempt may start.
    quint16 freePort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        freePort = probe.serverPort();
    }
    CidClientLink& l = link();
    QSignalSpy failed(&l, &CidClientLink::failed);
    ASSERT_TRUE(l.connectTo(QStringLiteral("127.0.0.1"), freePort));
    EXPECT_FALSE(l.connectTo(QStringLiteral("127.0.0.1"), freePort)) << "one attempt at a time";
    ASSERT_TRUE(failed.wait());
    EXPECT_EQ(l.stateNumber(), 9);
    EXPECT_FALSE(l.sendCallHandled({1, {}, {}, {}}));

    // The server ends the link: closedByServer, no error.
    FakeMorrab morrab;
    CidClientLink& up = identified(morrab);
    QSignalSpy closed(&up, &CidClientLink::closedByServer);
    QSignalSpy failedUp(&up, &CidClientLink::failed);
    morrab.peer->disconnectFromHost();
    ASSERT_TRUE(closed.wait());
    EXPECT_EQ(failedUp.count(), 0);
    EXPECT_EQ(up.stateNumber(), 0);

    // Closed here: nothing reported as the server's doing.
    FakeMorrab again;
    CidClientLink& mine = identified(again);
    QSignalSpy closedMine(&mine, &CidClientLink::closedByServer);
    mine.close();
    QSignalSpy peerGone(again.peer.get(), &QTcpSocket::disconnected);
    ASSERT_TRUE(peerGone.count() > 0 || peerGone.wait());
    EXPECT_EQ(closedMine.count(), 0);
    EXPECT_FALSE(mine.isConnected());
}

} // namespace
