// The caller-ID client's window offscreen against the test server and Morrab's server code on
// loopback: the load (placement, the settings' boxes, the numbered lines), the list and its refill,
// a call popping up, the double click that takes it or opens the caller's dialog, and the popup.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "tests/callerid/CidServerKit.h"

#include "callerid/server/CidCallServer.h"
#include "callerid/client/CidClientSession.h"
#include "callerid/CidDb.h"
#include "callerid/client/ui/CidCallPopup.h"
#include "callerid/client/ui/FrmCIDTopShow.h"
#include "callerid/ui/FrmTray.h"
#include "callerid/client/ui/dlgCustom.h"
#include "callerid/client/ui/dlgNotCustom.h"
#include "core/text/Cp949.h"
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "core/app/SideProgram.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "widgets/grid/SpreadGrid.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTcpServer>
#include <csignal>
#include <QTcpSocket>
#include <QTimeZone>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <optional>

namespace {

// The load test compares this text exactly, so the space before the \r\n\r\n and the blank line
// between the two sentences belong to the expected value.
const QString kSetupMissing = QStringLiteral("발신자번호 표시 서비스의 서버셋팅이 되지 않았습니다. \r\n\r\n"
                                             "장비가 있는 PC를 서버로 지정 하시길 바랍니다.");
// call() writes its rows under the same day, '20260305', so that they belong to the day the window
// lists. Change the two together.
const QDateTime kNow(QDate(2026, 3, 5), QTime(10, 30), QTimeZone("Asia/Seoul"));

// Fixture for the client window. server stays null until startMorrab() and w until load(), so
// connected() needs both, and sheet(), column() and lampsOn() need a loaded window. The usual
// order is startMorrab(), load(), showActivated(), connected(): the load reads the address and
// port that startMorrab() stores, and the desk connects once the window has been activated.
class HalvexTest : public DbTest {
protected:
    MessageCapture msgs;
    FixedClock clock{kNow};
    // The server writes through a writer taken from this log, so events is declared before server
    // and outlives it.
    CidEventLog events;
    std::unique_ptr<CidCallServer> server;
    std::unique_ptr<FrmCIDTopShow> w;

    // Brings the tables and globals to a known state before each test. The tables are emptied
    // because the tests count rows exactly, for example twelve inserted calls against twelve rows
    // of the sheet. The user set here, 7 with a name, comes back in the expectations: in the user
    // panel, in CIDLog after a take, and in the bytes sent to the server.
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM CIDLog"));
        shopSql(QStringLiteral("DELETE FROM CIDNotCustom"));
        shopSql(QStringLiteral("DELETE FROM Customer"));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        // The tests change the settings with UPDATE statements that have no WHERE clause. They
        // rely on this one row; on an empty table they would change nothing and raise no error.
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, RegDt) VALUES ('오르베사렌트카', getdate())"));
        InstallCidReporter(CidProgram::Halvex);
        // SetTrayPresence hands back the check that was in force. It is kept so that TearDown can
        // restore it for whatever runs next in the same process.
        m_oldTray = SetTrayPresence([] { return true; });
        gExiting = false;
        // The peer in the two-bars test builds its wire key from the same text; with different
        // keys the proofs of the two ends would not match.
        gInstall.secretKey = kCidKeyText;
        gAdminCd = 7;
        gAdminNm = QStringLiteral("김상담");
    }
    // The window goes first, then the server it may be connected to, and only then the database
    // connection, so neither object outlives what it works with. The globals follow, and the base
    // class is torn down last.
    void TearDown() override {
        w.reset();
        server.reset();
        CidCloseDB();
        SetTrayPresence(m_oldTray);
        gExiting = false;
        SetShowDBError({});
        // The stopped-database test points gCidArgs.dbPort at a closed port. An ASSERT that fails
        // there leaves the test before the port is put back, and this reset keeps the wrong port
        // from the next test.
        gCidArgs = CidArgValues();
        DbTest::TearDown();
    }
    // Morrab's server code on a port of its own, published in the settings row.
    void startMorrab() {
        // Port 0 lets the system pick a free port, so parallel runs do not collide. The number is
        // known only after listening, hence the update of the settings row comes second.
        server = std::make_unique<CidCallServer>(events.writer(), 2);
        ASSERT_TRUE(server->StartListening(0));
        shopSql(QStringLiteral("UPDATE Setup SET CIDType = '1', CIDLineCnt = 2, MorrabIP = '127.0.0.1', MorrabPort = ?"),
                {int(server->port())});
    }
    // Starts the window from the argument line that CIDArgs builds out of the session. A second
    // call replaces the window: the new one is constructed, the old one is destroyed by the
    // assignment, and only then does Form_Load run.
    void load() {
        w = std::make_unique<FrmCIDTopShow>();
        w->Form_Load({*CIDArgs(SessionSideLogin())}, gDBPass);
    }
    // Activation arrives through the event loop, so the wait is on the window's own count. The
    // first activation matters to the tests because it fills the list: after load() alone the
    // sheet still has its eight waiting lines.
    void showActivated() {
        w->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->activateCount() > 0; }, 5000));
    }
    // Waits for both ends, since the client can count itself connected at another moment than the
    // server identifies it. A call raised in between could miss the desk. Slot 1 presumes that
    // this window connected first, so other desks must be created after this.
    void connected() {
        ASSERT_TRUE(CidWaitFor([&] { return w->session()->isConnected() && server->slotIdentified(1); }));
    }
    // Returns the new row's CustCd, which call() takes as the caller's code and which the sheet
    // shows in column 7.
    int customer(const QString& name, const QString& mobile) {
        return shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, HPhoneNo) VALUES (?, ?) RETURNING CustCd"),
                          {name, mobile})
            .toInt();
    }
    // Stores a call through sI_CID on line '1' and returns its number, which a desk sends back
    // when it takes the call. The time is four digits: "0911" shows as "09:11". A null QVariant as
    // code becomes SQL NULL, a caller nobody knows. No desk is notified, so the tests refill the
    // list themselves or insert before the window is activated.
    int call(const QString& time, const QString& number, const QVariant& code, const QString& status = "0") {
        return shopScalar(QStringLiteral("SELECT sI_CID('1', '20260305', ?, ?, ?, '0', ?, NULL, NULL, NULL)"),
                          {time, number, status, code})
            .toInt();
    }
    SpreadModel& sheet() const { return *w->grid()->sheet(); }
    // Reads one column from top to bottom. Rows and columns count from 1, and a sheet without rows
    // gives an empty list.
    QStringList column(int col) const {
        QStringList out;
        for (int row = 1; row <= sheet().maxRows(); ++row)
            out << sheet().text(col, row);
        return out;
    }
    // True only when both lamps show their "on" picture and hide their "off" picture; a
    // half-switched pair counts as off. isHidden() looks at the label's own state, so the answer
    // does not depend on the window being on screen.
    bool lampsOn() const {
        for (int i = 0; i < 2; ++i)
            if (w->findChild<QLabel*>(QStringLiteral("ImgTestOn_%1").arg(i))->isHidden() ||
                !w->findChild<QLabel*>(QStringLiteral("ImgTestOff_%1").arg(i))->isHidden())
                return false;
        return true;
    }

private:
    TrayPresenceCheck m_oldTray;
};

} // namespace

TEST_F(HalvexTest, TheLoadStandsTopRightAndTheSettingsDecideTheBoxesAndTheNumberedLines) {
    struct Case {
        const char* what;
        QString row;
        // One box for each of MorrabIP and MorrabPort that is NULL: the first case lacks both and
        // gives 2, "no device kind" lacks only the address and gives 1. The device kind and the
        // line count add none.
        int boxes;
        // True for the cases in which both CIDType and CIDLineCnt are set and not zero. The
        // numbers then run over all eight rows, although CIDLineCnt is 2.
        bool numbered;
    } cases[] = {
        {"no address, no port", "CIDType = '1', CIDLineCnt = 2, MorrabIP = NULL, MorrabPort = NULL", 2, true},
        {"no port", "CIDType = '1', CIDLineCnt = 2, MorrabIP = '127.0.0.1', MorrabPort = NULL", 1, true},
        {"no device kind", "CIDType = '0', CIDLineCnt = 2, MorrabIP = NULL, MorrabPort = 8123", 1, false},
        {"no lines", "CIDType = '2', CIDLineCnt = 0, MorrabIP = NULL, MorrabPort = 8123", 1, false},
        {"nothing set", "CIDType = NULL, CIDLineCnt = NULL, MorrabIP = NULL, MorrabPort = NULL", 2, false},
    };
    for (const Case& c : cases) {
        msgs.clear();
        // Each case assigns all four columns, so nothing is left over from the case before it.
        shopSql(QStringLiteral("UPDATE Setup SET ") + c.row);
        load();
        EXPECT_EQ(msgs.count(), c.boxes) << c.what;
        for (const MsgRequest& m : msgs.shown()) {
            EXPECT_EQ(m.text, kSetupMissing) << c.what;
            EXPECT_EQ(m.title, QStringLiteral("발신자번호 표시")) << c.what;
        }
        // No attempt without both.
        EXPECT_EQ(w->status()->text(), QString()) << c.what;
        EXPECT_FALSE(w->session()->timer()->isActive()) << c.what;
        ASSERT_EQ(sheet().maxRows(), 8) << c.what;
        const QStringList lines = column(1);
        const QStringList numbered{"1", "2", "3", "4", "5", "6", "7", "8"};
        EXPECT_EQ(lines, c.numbered ? numbered : QStringList(8, QString())) << c.what;
        EXPECT_TRUE(column(8).join(QString()).isEmpty());
    }
    EXPECT_EQ(w->windowTitle(), QStringLiteral("발신자번호 대기 리스트"));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    // The mask strips the hint bits. Without it the frameless flag checked above would make the
    // comparison with Qt::Tool fail.
    EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool); // never in the taskbar
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // QRect::right() is left plus width minus 1 on both sides of the comparison, so equality means
    // that the window ends flush with the screen.
    EXPECT_EQ(w->frameGeometry().right(), screen.right());
    EXPECT_EQ(w->y(), screen.top() + 19);
    EXPECT_EQ(sheet().headerText(1, 2), QStringLiteral("고객성명"));
    EXPECT_EQ(sheet().headerText(1, 6), QStringLiteral("수신시간"));
    EXPECT_EQ(w->userPanel()->text(), QStringLiteral("(접속 : 김상담)"));
    EXPECT_EQ(GetTag(w->userPanel()), QStringLiteral("7"));
    // A double click on an empty numbered line does nothing.
    DialogScript dialogs({});
    // The arguments are column, then row. Column 2 would open the caller's dialog and column 4
    // would take the call, so both kinds of double click are tried on a line that holds no call.
    w->fpSpread_DblClick(2, 1);
    w->fpSpread_DblClick(4, 1);
    EXPECT_TRUE(dialogs.opened().isEmpty());
    // These two are the boxes of the loop's last case, "nothing set", whose window is still open
    // here; the double clicks have added none.
    EXPECT_EQ(msgs.count(), 2);
}

TEST_F(HalvexTest, TheFirstActivationListsTheDaysCallsAndAFailedRefillKeepsThem) {
    load();
    showActivated();
    EXPECT_EQ(sheet().maxRows(), 0); // a day without calls
    const int minjun = customer(QStringLiteral("김민준"), QStringLiteral("010-1234-5678"));
    // Calls at 0900 to 0911, of which only the last carries the customer's code. The newest call
    // stands in row 1, so that row must show the name, "09:11" and the code. The status i % 4 runs
    // through 0 to 3, which makes the picture check below cover those four values.
    for (int i = 0; i < 12; ++i)
        call(QStringLiteral("09%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("010-1234-5678"),
             i == 11 ? QVariant(QString::number(minjun)) : QVariant(), QString::number(i % 4));
    w->CIDPopDataShow();
    ASSERT_EQ(sheet().maxRows(), 12);
    EXPECT_EQ(column(1).first(), QStringLiteral("1"));
    EXPECT_EQ(column(1).last(), QStringLiteral("12"));
    EXPECT_EQ(sheet().text(2, 1), QStringLiteral("김민준"));
    EXPECT_EQ(sheet().text(6, 1), QStringLiteral("09:11"));
    EXPECT_EQ(sheet().text(7, 1), QString::number(minjun));
    for (int row = 1; row <= 12; ++row)
        EXPECT_FALSE(sheet().prop(4, row, Spread::Prop::Picture).value<QPixmap>().isNull()) << row;

    // A read that fails: said in the status line, no box, the rows kept; read again until it answers.
    w->setListRetryInterval(50);
    // Renaming the function makes just this read fail while the database goes on answering, so the
    // test can still insert a call and rename the function back.
    shopSql(QStringLiteral("ALTER FUNCTION sR_CIDPopList(varchar, varchar, integer, integer) RENAME TO sR_CIDPopList_away"));
    // The settings row names no server here, so the load has already shown its boxes; they must
    // not count against the failed read.
    msgs.clear();
    w->CIDPopDataShow();
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(w->listWaiting());
    EXPECT_TRUE(w->status()->text().startsWith(QStringLiteral("데이터베이스 연결 대기중"))) << w->status()->text().toStdString();
    EXPECT_EQ(sheet().maxRows(), 12);
    EXPECT_EQ(sheet().text(2, 1), QStringLiteral("김민준"));
    call(QStringLiteral("0930"), QStringLiteral("010-1234-5678"), QString::number(minjun));
    shopSql(QStringLiteral("ALTER FUNCTION sR_CIDPopList_away(varchar, varchar, integer, integer) RENAME TO sR_CIDPopList"));
    // The test does not ask for a refill: the retry every 50 ms has to find the function again by
    // itself. The call inserted meanwhile proves a fresh read, 12 rows plus 1 giving 13.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->listWaiting(); }, 5000));
    EXPECT_EQ(sheet().maxRows(), 13);
    EXPECT_EQ(sheet().text(6, 1), QStringLiteral("09:30"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(HalvexTest, ACallPopsUpWithItsCallerAndADoubleClickTakesItForEveryDesk) {
    const int minjun = customer(QStringLiteral("김민준"), QStringLiteral("010-1234-5678"));
    startMorrab();
    load();
    showActivated();
    connected();
    EXPECT_EQ(w->status()->text(), QStringLiteral("발신자번호 표시 서버에 연결되었습니다."));
    EXPECT_TRUE(lampsOn());
    // A second desk in slot 2. It has to answer the server's challenge before it is identified,
    // and the test waits for that so that it hears what the server sends to every desk.
    CidDesk other(server->port());
    ASSERT_TRUE(other.waitChallenge());
    other.answer(QStringLiteral("8"));
    ASSERT_TRUE(CidWaitFor([&] { return server->slotIdentified(2); }));

    QSignalSpy popped(w->popup(), &CidCallPopup::popped);
    // The device gives bare digits while the customer is stored with hyphens. The popup must still
    // find the name and show the number in its hyphenated form.
    server->HandleIncomingCall(1, QStringLiteral("01012345678"));
    ASSERT_TRUE(CidWaitFor([&] { return popped.size() == 1; }));
    EXPECT_EQ(w->popup()->nameItem()->text(), QStringLiteral("김민준"));
    EXPECT_EQ(w->popup()->numberItem()->text(), QStringLiteral("수신번호: 010-1234-5678"));
    EXPECT_EQ(w->popup()->lineItem()->text(), QStringLiteral("회선번호: 1번"));
    EXPECT_TRUE(w->popup()->isVisible());
    EXPECT_FALSE(w->popup()->isActiveWindow());
    // The log held the call by the refill that came before the popup.
    ASSERT_EQ(sheet().maxRows(), 1);
    EXPECT_EQ(sheet().text(7, 1), QString::number(minjun));

    // Taken on the time column: the log names this desk's user, every desk hears "R".
    w->fpSpread_DblClick(6, 1);
    // The notice at the other desk shows that the server has handled the take, so CIDLog can be
    // read next without a wait of its own.
    ASSERT_TRUE(CidWaitFor([&] { return other.countOf("R") == 1; }));
    QSqlQuery q = shopSql(QStringLiteral("SELECT rStatus, AdminCd, AdminNm FROM CIDLog"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("4"));
    EXPECT_EQ(q.value(1).toInt(), 7);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("김상담"));
    // The taker's desk shows the call taken as soon as the server has marked it.
    ASSERT_TRUE(CidWaitFor([&] { return sheet().text(5, 1) == QStringLiteral("김상담"); }));
    // Another desk's take refills nothing here: the next notice is the next refill.
    const int refills = w->refillCount();
    other.takeCall(shopScalar(QStringLiteral("SELECT max(CidSeq) FROM CIDLog")).toInt(), QString(),
                   QStringLiteral("8"), QStringLiteral("이상담"));
    // The other desk hears its own take as well, which makes two notices in all.
    ASSERT_TRUE(CidWaitFor([&] { return other.countOf("R") == 2; }));

    // An unknown number: "미등록고객"; its CallHandled has an empty code.
    server->HandleIncomingCall(2, QStringLiteral("0311112222"));
    ASSERT_TRUE(CidWaitFor([&] { return popped.size() == 2; }));
    EXPECT_EQ(w->refillCount(), refills + 1);
    EXPECT_EQ(w->popup()->nameItem()->text(), QStringLiteral("미등록고객"));
    EXPECT_EQ(w->popup()->lineItem()->text(), QStringLiteral("회선번호: 2번"));
    ASSERT_EQ(sheet().maxRows(), 2);
    EXPECT_EQ(sheet().text(7, 1), QString());
    EXPECT_EQ(msgs.count(), 0);

    // Morrab gone: the status says so, no attempt follows, a take says the server is down.
    server.reset();
    ASSERT_TRUE(CidWaitFor([&] { return !w->session()->isConnected(); }));
    EXPECT_EQ(w->status()->text(), QStringLiteral("발신자번호 표시 서버와의 연결을 끊었습니다."));
    EXPECT_FALSE(lampsOn());
    EXPECT_FALSE(w->session()->timer()->isActive());
    w->fpSpread_DblClick(4, 1);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("발신자번호 서버가 실행이 되지 않았습니다. 서버를 실행시켜 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("서버 연결실패"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
}

// The database stops while the desk waits for calls: each notice still pops up with what it carries,
// no box opens, the status line says the list waits, the rows stay; the list catches up once the
// database is back.
TEST_F(HalvexTest, WithTheDatabaseStoppedEveryCallPopsUpAndNoBoxOpens) {
    const int minjun = customer(QStringLiteral("김민준"), QStringLiteral("010-1234-5678"));
    // The one call the list holds before the trouble starts. This row must still be there after
    // the hang and after the stop.
    call(QStringLiteral("0800"), QStringLiteral("010-1234-5678"), QString::number(minjun));
    startMorrab();
    server->setRetryInterval(50);
    load();
    w->setListRetryInterval(50);
    showActivated();
    connected();
    ASSERT_EQ(sheet().maxRows(), 1);
    QSignalSpy popped(w->popup(), &CidCallPopup::popped);

    // First the list's server process stops (a host that hangs): the popup comes, the read gives up
    // at its deadline.
    const int listPid =
        shopScalar(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE application_name = 'Halvex' AND datname = current_database() LIMIT 1")).toInt();
    // A query without a result would turn into 0, and kill() with pid 0 signals the whole process
    // group of the caller, the test itself included.
    ASSERT_GT(listPid, 0);
    // SIGSTOP freezes the backend but leaves its connection open, so the client gets no error,
    // only silence. This needs the database server on the same machine and the right to signal its
    // processes.
    ASSERT_EQ(::kill(listPid, SIGSTOP), 0);
    server->HandleIncomingCall(2, QStringLiteral("0299990000"));
    // The outcome is kept in a variable because an ASSERT here could leave the test with the
    // backend still frozen. SIGCONT has to run in either case.
    const bool heldPopped = CidWaitFor([&] { return popped.size() == 1 && w->listWaiting(); });
    ::kill(listPid, SIGCONT);
    ASSERT_TRUE(heldPopped);
    EXPECT_EQ(sheet().maxRows(), 1);

    // Then the database stops: every session ends and its port refuses.
    const QString port = gCidArgs.dbPort;
    // Listening and closing at once yields a port number that was just free, so connections to it
    // are refused without delay.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    gCidArgs.dbPort = QString::number(closed.serverPort());
    closed.close();
    // The port is changed before the sessions are ended; otherwise one could reconnect to the
    // running database. The session that runs this statement is spared, because the test still
    // needs it.
    shopSql(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                           "WHERE datname = current_database() AND pid <> pg_backend_pid()"));
    popped.clear();
    // A known customer, an unknown number and a withheld one, "?". With no database to ask, each
    // must still give a popup.
    const QStringList numbers{QStringLiteral("01012345678"), QStringLiteral("0311112222"), QStringLiteral("?")};
    for (int i = 0; i < numbers.size(); ++i) {
        server->HandleIncomingCall(1, numbers[i]);
        ASSERT_TRUE(CidWaitFor([&] { return popped.size() == i + 1; })) << i;
    }
    EXPECT_EQ(w->popup()->numberItem()->text(), QStringLiteral("수신번호: 번호표시 제한"));
    EXPECT_EQ(w->popup()->nameItem()->text(), QStringLiteral("미등록고객"));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(w->listWaiting());
    EXPECT_TRUE(w->status()->text().startsWith(QStringLiteral("데이터베이스 연결 대기중")));
    EXPECT_EQ(sheet().maxRows(), 1);
    EXPECT_EQ(sheet().text(7, 1), QString::number(minjun));

    // Back: the server stores what waited, the list reads again; the next call brings every call
    // the list lacks, those stored late among them.
    gCidArgs.dbPort = port;
    // Two separate recoveries: the server writes the calls it has held back, and the window's list
    // gets an answer again. The waiting text then gives way to the connection message.
    ASSERT_TRUE(CidWaitFor([&] { return server->callsWaiting() == 0 && !w->listWaiting(); }));
    EXPECT_EQ(w->status()->text(), QStringLiteral("발신자번호 표시 서버에 연결되었습니다."));
    server->HandleIncomingCall(2, QStringLiteral("01012345678"));
    ASSERT_TRUE(CidWaitFor([&] { return popped.size() == 4; }));
    EXPECT_EQ(w->popup()->nameItem()->text(), QStringLiteral("김민준"));
    // One call from before, one during the hang, three during the stop and one after the return: 1
    // + 1 + 3 + 1 = 6. The newest is on top, and the withheld number shows as an empty cell.
    ASSERT_EQ(sheet().maxRows(), 6);
    EXPECT_EQ(column(3), (QStringList{QStringLiteral("010-1234-5678"), QString(), QStringLiteral("031-111-2222"),
                                      QStringLiteral("010-1234-5678"), QStringLiteral("02-9999-0000"),
                                      QStringLiteral("010-1234-5678")}));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(HalvexTest, ACallTakenWithoutACodeSendsTwoBarsAfterItsKey) {
    // A peer standing for Morrab, with the key, that records what the desk sends after the proofs.
    QTcpServer peer;
    ASSERT_TRUE(peer.listen(QHostAddress::LocalHost, 0));
    QTcpSocket* s = nullptr;
    QByteArray got;
    // Empty until the desk connects, because the server's half of the handshake is built from the
    // address and port of the accepted socket.
    std::optional<CidServerHandshake> hs;
    QObject::connect(&peer, &QTcpServer::newConnection, [&] {
        s = peer.nextPendingConnection();
        hs.emplace(CidWireKey(kCidKeyText), CidServerEnd(s->localAddress(), s->localPort()));
        QObject::connect(s, &QTcpSocket::readyRead, [&] {
            got += s->readAll();
            // One read may bring part of a line or several lines. Complete lines are fed to the
            // handshake only while it is going on; whatever follows its end stays in got
            // untouched, which is what the test compares.
            while (hs->step() == CidServerHandshake::Step::Going && got.contains('\n')) {
                const qsizetype end = got.indexOf('\n');
                QByteArray reply;
                hs->feed(QString::fromLatin1(got.left(end)), &reply);
                got.remove(0, end + 1);
                s->write(reply);
            }
        });
        // The server's end speaks first; the desk's proofs answer this opening.
        s->write(hs->opening());
    });
    shopSql(QStringLiteral("UPDATE Setup SET MorrabIP = '127.0.0.1', MorrabPort = ?"), {int(peer.serverPort())});
    const int seq = call(QStringLiteral("0900"), QStringLiteral("0311112222"), QVariant());
    load();
    showActivated();
    ASSERT_TRUE(CidWaitFor([&] { return s != nullptr && w->session()->isConnected(); }));
    w->fpSpread_DblClick(5, 1);
    ASSERT_TRUE(CidWaitFor([&] { return got.endsWith('\n'); }));
    // The fields are call, code, user and name. With call number 15 the message would begin
    // "15||7|": the missing code leaves nothing between the first two bars. The text travels in
    // CP949, not UTF-8.
    EXPECT_EQ(got, QString::number(seq).toLatin1() + ToCp949(u"||7|김상담\n"));
}

TEST_F(HalvexTest, ADoubleClickOnTheNameOrNumberOpensTheCallersDialog) {
    const int minjun = customer(QStringLiteral("김민준"), QStringLiteral("010-1234-5678"));
    const QString courier = shopScalar(QStringLiteral("SELECT sI_CIDCheckNotCustom('한진택배 김기사', NULL, "
                                                      "'010-8841-2276', NULL, NULL, NULL, NULL)"))
                                .toString();
    call(QStringLiteral("0900"), QStringLiteral("010-1234-5678"), QString::number(minjun));
    call(QStringLiteral("0910"), QStringLiteral("010-8841-2276"), courier);
    call(QStringLiteral("0920"), QStringLiteral("031-111-2222"), QVariant());
    load();
    showActivated();
    // Newest on top, so row 3 is the customer, row 2 the courier and row 1 the unknown number. The
    // double clicks below rely on this order.
    ASSERT_EQ(column(3), (QStringList{"031-111-2222", "010-8841-2276", "010-1234-5678"}));
    msgs.clear(); // the settings row names no server here
    QStringList seen;
    // Runs for each dialog while it is open, notes what its boxes hold and ends it with Rejected,
    // so that nothing is accepted.
    DialogScript dialogs([&](QDialog& d) {
        if (auto* c = qobject_cast<dlgCustom*>(&d))
            seen << c->callingNumber()->text() + QLatin1Char('/') + c->panel(0)->text() + QLatin1Char('/') +
                        c->box(1)->text();
        else if (auto* n = qobject_cast<dlgNotCustom*>(&d))
            seen << n->box(0)->text() + QLatin1Char('/') + n->box(2)->text();
        return int(QDialog::Rejected);
    });
    w->fpSpread_DblClick(2, 3);
    w->fpSpread_DblClick(3, 2);
    w->fpSpread_DblClick(3, 1);
    // Columns 1 and 7 open nothing, so the five double clicks give three dialogs. The last of
    // those is for the unknown number: its name is empty, hence the text that begins with a slash.
    w->fpSpread_DblClick(1, 1);
    w->fpSpread_DblClick(7, 1);
    EXPECT_EQ(dialogs.opened(), (QStringList{"dlgCustom", "dlgNotCustom", "dlgNotCustom"}));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("010-1234-5678/김민준/010-1234-5678"),
                                 QStringLiteral("한진택배 김기사/010-8841-2276"), QStringLiteral("/031-111-2222")}));
    for (const MsgRequest& m : msgs.shown())
        ADD_FAILURE() << m.text.toStdString();
}

TEST_F(HalvexTest, ThePopupRestsAtTheBottomRightAndClosesOnlyFromAnItemWithAnIdentifier) {
    CidCallPopup popup;
    QSignalSpy popped(&popup, &CidCallPopup::popped);
    // The parts are line, number, name and code. An empty name shows as an unregistered customer
    // and "?" as a withheld number.
    popup.ShowCallPopup(CidPopupParts({"1", "?", "", ""}));
    EXPECT_EQ(popped.size(), 1);
    EXPECT_EQ(popup.nameItem()->text(), QStringLiteral("미등록고객"));
    EXPECT_EQ(popup.numberItem()->text(), QStringLiteral("수신번호: 번호표시 제한"));
    EXPECT_EQ(popup.lineItem()->text(), QStringLiteral("회선번호: 1번"));
    EXPECT_EQ(popup.size(), QSize(270, 100));
    EXPECT_EQ(popup.slide()->duration(), 500);
    EXPECT_EQ(popup.stayTimer()->interval(), 2000);
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(free.contains(QRect(popup.restingPlace(), popup.size())));
    // The check above keeps the popup inside the free area; this one and the next limit the gap to
    // the right and bottom edges to 8 pixels, so together they pin the corner.
    EXPECT_LE(free.right() - (popup.restingPlace().x() + popup.width()), 8);
    EXPECT_LE(free.bottom() - (popup.restingPlace().y() + popup.height()), 8);
    // The slide ends at rest, then the stay runs; the stay's end hides it.
    popup.slide()->setCurrentTime(500);
    EXPECT_EQ(popup.pos(), popup.restingPlace());
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup.stayTimer()->isActive(); }, 2000));
    // Raises the timer's signal directly instead of waiting out its two seconds.
    QMetaObject::invokeMethod(popup.stayTimer(), "timeout", Qt::DirectConnection);
    EXPECT_FALSE(popup.isVisible());

    // The popup is shown again for each item, since a click may have closed it. Only a click on
    // the name leaves it open; number, line and close item each hide it.
    for (QWidget* item : {static_cast<QWidget*>(popup.nameItem()), static_cast<QWidget*>(popup.numberItem()),
                          static_cast<QWidget*>(popup.lineItem()), static_cast<QWidget*>(popup.closeItem())}) {
        popup.ShowCallPopup({"2", "0212345678", QStringLiteral("김민준"), "12"});
        QTest::mouseClick(item, Qt::LeftButton);
        EXPECT_EQ(popup.isVisible(), item == popup.nameItem()) << item->objectName().toStdString();
    }
}

TEST_F(HalvexTest, HidingOrClosingKeepsTheProgramInTheTrayAndOnlyTheTraysExitEndsIt) {
    // Address and port are both set, so the load opens no box for a missing setting.
    shopSql(QStringLiteral("UPDATE Setup SET MorrabIP = '127.0.0.1', MorrabPort = 1"));
    load();
    showActivated();
    QSignalSpy ended(w.get(), &FrmCIDTopShow::ended);
    w->BtnHelp_Click();
    EXPECT_TRUE(w->helpPanel()->isVisible());
    w->findChild<QPushButton*>(QStringLiteral("BtnHelpHide"))->click();
    EXPECT_FALSE(w->helpPanel()->isVisible());

    const int refills = w->refillCount();
    w->BtnHide_Click();
    EXPECT_FALSE(w->isVisible());
    w->show();
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(ended.size(), 0);
    // Brought back from the tray: the list as the log holds it now.
    call(QStringLiteral("0900"), QStringLiteral("0311112222"), QVariant());
    w->tray()->mRestore();
    EXPECT_TRUE(w->isVisible());
    // Coming back may refill more than once, so only an increase is asked for; the row count then
    // shows that the new call was read.
    EXPECT_GT(w->refillCount(), refills);
    EXPECT_EQ(sheet().maxRows(), 1);
    // Hiding and closing above gave no ended signal. The tray's exit gives exactly one and takes
    // the window off the screen.
    w->tray()->mExit();
    EXPECT_EQ(ended.size(), 1);
    EXPECT_FALSE(w->isVisible());
}
