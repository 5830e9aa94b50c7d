// 발신자번호 수신내역 offscreen against the test database, with Morrab's own server code listening
// on loopback and a socat pair as its device: the load (today's calls, the staff, the user, the
// server's settings and the connection), a call that brings the minimised window back, the ends of
// the link, the double click that takes a call and opens its record, and the buttons.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "tests/callerid/CidServerEnv.h"
#include "tests/callerid/CidServerKit.h"

#include "callerid/server/CidCallServer.h"
#include "callerid/CidDb.h"
#include "callerid/server/CidDevice.h"
#include "comms/callstats/ui/dlgCIDCallSum.h"
#include "comms/ui/CidListOpeners.h"
#include "comms/ui/dlgCIDList.h"
#include "comms/CidClientLink.h"
#include "core/app/DialogRunner.h"
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/lists/ListPager.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "comms/ui/dlgCIDNotCustom.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimeZone>
#include <memory>
#include <optional>
#include <csignal>

namespace {

// Shown in the status line's third panel when the link cannot be made. The tests compare the whole
// text, so a change of wording in the window has to be repeated here.
const QString kFailed = QStringLiteral("소켓접속에 실패했습니다.  서버 모듈이 실행중인지 확인하세요.");
const QString kClosed = QStringLiteral("발신자번호 표시 서버와의 연결을 끊었습니다.");
// Compared whole with the text of a message box, line breaks included. It belongs to a missing
// address or port, whereas an address that is present but unusable gives kFailed in the status
// line and no box.
const QString kUnset = QStringLiteral("발신자번호 표시 서비스의 서버셋팅이 되지 않았습니다. \r\n\r\n"
                                      "장비가 있는 PC를 서버로 지정 하시길 바랍니다.");
const QString kEmpty = QStringLiteral("수신된 내역이 없습니다. CID장비가 작동하는지 확인하여 주십시오.");
const QString kAsk = QStringLiteral("번호등록 : 해당 전화번호를 고객으로 등록하실 경우 [예], 고객이외 전화번호로 "
                                    "등록하실려면 [아니오]를 선택하여 주십시오.");

// The office's clock stands still in the afternoon: the calls made by hand stand earlier that day, so
// that a call the device rings is the day's newest, and the day cannot turn over during a test.
const QDateTime kNow(QDate(2026, 3, 5), QTime(15, 0), QTimeZone("Asia/Seoul"));

// A frame of the device's layout: the line at position 2, the number from 4, padded to 18.
QByteArray deviceFrame(char line, const QByteArray& number) {
    // Starting from a QByteArray makes each + append bytes. The frame is 22 bytes: the start byte,
    // the line, a space, 18 columns for the number, the end byte. deviceFrame('2', "0212345678")
    // therefore carries ten digits and eight spaces. leftJustified does not cut here, so a number
    // longer than 18 would make the frame longer.
    return QByteArray("\x02") + line + ' ' + number.leftJustified(18, ' ') + '\x03';
}

// The window and the server it talks to live in this one process. What one does reaches the other
// through sockets and the event loop, so a test waits with CidWaitFor or a signal spy before it
// checks a result that crosses the link.
class CidListTest : public DbTest {
protected:
    // Takes the message boxes, so that a test can count them, read their text and give the answer
    // beforehand. A count of 0 at the end of a test says that no box was opened.
    MessageCapture msgs;
    FixedClock clock{kNow};
    // Declared before the server, which writes to it: members are destroyed in reverse order, so
    // the log outlives its writer.
    CidEventLog events;
    std::unique_ptr<CidCallServer> server;
    std::unique_ptr<dlgCIDList> w;
    // What the installed openers were asked for.
    QList<int> customers;
    // Counted by the openers set in SetUp. gtest builds a new fixture for each test, so they start
    // at 0 without being reset.
    int newCustomers = 0, newRentals = 0;

    // The order matters: the base class comes first because the statements below need its
    // database, the Setup row must exist before publish() can update it, and the port is known
    // only once the server listens.
    void SetUp() override {
        DbTest::SetUp();
        gInstall.secretKey = kCidKeyText;
        // The session's globals outlive a test. A test that needs a user sets the code before
        // open(), because the window's status line and its answer to the server's challenge carry
        // it.
        gAdminCd = 0;
        gAdminNm = QStringLiteral("김상담");
        gAgentCd = 0;
        gBusy = false;
        InstallCidReporter(CidProgram::Morrab);
        PointCidAtShop();
        // The tests expect exact row counts, such as listed(2), so no call of an earlier test may
        // be left.
        shopSql(QStringLiteral("DELETE FROM CIDLog"));
        shopSql(QStringLiteral("DELETE FROM CIDNotCustom"));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm) VALUES ('오르베사렌트카')"));
        // The two takers the tests use as users and in the staff box. ON CONFLICT lets the insert
        // pass when they are already there.
        shopSql(QStringLiteral("INSERT INTO Admin (AdminCd, AdminNm, LoginID) VALUES (12, '김상담', 'sangdam'), "
                               "(13, '이접수', 'jeopsu') ON CONFLICT DO NOTHING"));
        server = std::make_unique<CidCallServer>(events.writer(), 2);
        // Port 0 lets the system choose a free port, which is then published from server->port().
        // If this assertion fails, gtest skips the test's body but still runs TearDown.
        ASSERT_TRUE(server->StartListening(0));
        publish(QStringLiteral("127.0.0.1"), server->port());
        // The openers only note what was asked for and open no window. They drop the callback they
        // are given, so nothing is searched again through it. They hold this fixture's pointer,
        // which is why TearDown must take them away.
        SetCidCustomerOpener([this](int custCd, std::function<void()>, QWidget*) { customers << custCd; });
        SetCidNewCustomerOpener([this](std::function<void()>, QWidget*) { ++newCustomers; });
        SetCidNewRentalOpener([this](QWidget*) { ++newRentals; });
        // The real opener, unlike the three above: the statistics dialog is built, and the test of
        // the buttons stops it at the dialog runner.
        SetCidCallSumOpener(RunCidCallSum);
    }
    // The window goes before the server, since a server that ends first is reported to a connected
    // window as a closed link. The base class comes last because it ends what the rest still uses.
    void TearDown() override {
        w.reset();
        server.reset();
        SetCidCustomerOpener({});
        SetCidNewCustomerOpener({});
        SetCidNewRentalOpener({});
        SetCidCallSumOpener({});
        CidCloseDB();
        SetShowDBError({});
        gCidArgs = CidArgValues();
        // Put back before LoadAdminView is called, because one test loads the rights of user 12.
        gAdminCd = 0;
        gAgentCd = 0;
        LoadAdminView();
        DbTest::TearDown();
    }
    // A null argument is turned into a null of the column's type, so that the statement binds a
    // proper SQL NULL; publish(QVariant(), QVariant()) thus takes the server's settings away. The
    // update has no WHERE and changes nothing when Setup has no row.
    static void publish(const QVariant& host, const QVariant& port) {
        shopSql(QStringLiteral("UPDATE Setup SET MorrabIP = ?, MorrabPort = ?"),
                {host.isNull() ? QVariant(QMetaType(QMetaType::QString)) : host,
                 port.isNull() ? QVariant(QMetaType(QMetaType::Int)) : port});
    }
    // In the form the log stores: with the clock at kNow this is 20260305.
    static QString today() { return OfficeToday().toString(QStringLiteral("yyyyMMdd")); }
    // A call in the log as the server stores it.
    static int call(const QString& day, const QString& time, const QString& tel, const QVariant& custCd = {},
                    const QVariant& adminCd = {}, const QVariant& agentCd = {}) {
        return shopScalar(QStringLiteral("SELECT sI_CID('1', ?, ?, ?, '0', '0', ?, ?, NULL, ?)"),
                          {day, time, tel, custCd.isValid() ? custCd : QVariant(QMetaType(QMetaType::QString)),
                           adminCd.isValid() ? adminCd : QVariant(QMetaType(QMetaType::Int)),
                           agentCd.isValid() ? agentCd : QVariant(QMetaType(QMetaType::Int))})
            .toInt();
    }
    // The window opened as the ribbon opens it, activated and its list counted.
    dlgCIDList& open() {
        // The new window is built before the assignment destroys the old one, so two exist for a
        // moment when a test calls open() twice. Call w.reset() first where that matters.
        w = std::make_unique<dlgCIDList>();
        w->show();
        // Activation arrives through the event loop, and countRows() below needs the list's pager,
        // so both are awaited.
        EXPECT_TRUE(CidWaitFor([&] { return w->activateCount() > 0 && w->pager(); }));
        w->countRows();
        return *w;
    }
    bool connected() {
        // Asks both ends, since one end can be ready before the other. It looks at slot 1 only, so
        // it suits the first window connected; a second one has to be checked in slot 2.
        return CidWaitFor([&] { return w->indicatorOn() && server->slotIdentified(1); });
    }
    int rows() const { return w->grid()->sheet()->maxRows(); }
    QString cell(int col, int row) const { return GetCellText(w->grid(), col, row); }
    // Waits until the list shows `n` rows, counted.
    bool listed(int n) {
        // The number of rows alone could match while a search is still being read or counted, so
        // the pager must have finished its count and the window's reads must have settled too.
        return CidWaitFor([&] { return rows() == n && w->pager() && w->pager()->counted() && w->settled(); });
    }
    // Column 1 holds the CidSeq. Rows start at 1, as row 0 is the heading. A call that is not
    // listed gives -1, which the load test uses to show that yesterday's call is left out.
    int rowOf(int cidSeq) const {
        for (int r = 1; r <= rows(); ++r)
            if (cell(1, r) == QString::number(cidSeq))
                return r;
        return -1;
    }
    // Calls the handler directly instead of sending mouse events, so the row is made the active
    // one first, as a real click would do.
    void doubleClick(int row) {
        w->grid()->setActiveCell(2, row);
        w->fpSpread_DblClick(2, row);
    }
    // What the status line's first panel says of a refresh that waits.
    QString tip() const { return w->findChild<QLabel*>(QStringLiteral("PLStatusBar_0"))->toolTip(); }
    QPushButton* button(int index) const { return w->findChild<QPushButton*>(QStringLiteral("BtnFunc_%1").arg(index)); }
};

TEST_F(CidListTest, TheLoadListsTodaysCallsNewestFirstWithTheStaffAndTheUserAndConnects) {
    gAdminCd = 12;
    // 23:59 on the day before is the closest minute outside today's period, so a search that
    // reached one day too far would list three calls.
    const int yesterday = call(OfficeToday().addDays(-1).toString(QStringLiteral("yyyyMMdd")), QStringLiteral("2359"),
                               QStringLiteral("010-1111-2222"));
    const int early = call(today(), QStringLiteral("0905"), QStringLiteral("010-3333-4444"));
    const int late = call(today(), QStringLiteral("1410"), QStringLiteral("010-5555-6666"));
    open();
    ASSERT_TRUE(listed(2));
    EXPECT_EQ(cell(1, 1), QString::number(late));
    EXPECT_EQ(cell(1, 2), QString::number(early));
    EXPECT_EQ(rowOf(yesterday), -1);
    EXPECT_EQ(cell(3, 1), OfficeToday().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(cell(4, 1), QStringLiteral("14:10"));
    EXPECT_EQ(cell(6, 1), QStringLiteral("수신"));
    EXPECT_EQ(GetCellText(w->grid(), 8, 0), QStringLiteral("고객성명"));
    EXPECT_EQ(w->statusText(0), QStringLiteral("검색된 건수 : 2건"));
    EXPECT_EQ(w->statusText(1), QStringLiteral("김상담 (12) 가 접속하였습니다."));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(w->findChild<QDateEdit*>(QStringLiteral("DTPicker_%1").arg(i))->date(), OfficeToday());
    auto* staff = w->findChild<QComboBox*>(QStringLiteral("CbStaff"));
    // The heading entry and the two takers inserted in SetUp make three; other staff may be in the
    // table as well.
    ASSERT_GE(staff->count(), 3);
    EXPECT_EQ(staff->itemText(0), QStringLiteral("   --  접 수 자 --"));
    EXPECT_GE(staff->findText(QStringLiteral("이접수")), 1);
    // The connection: the challenge answered with this user's code.
    ASSERT_TRUE(connected());
    EXPECT_EQ(server->slotText(1), QStringLiteral("12"));
    EXPECT_EQ(w->statusText(2), QStringLiteral("발신자번호 표시 서버에 연결되었습니다."));
    EXPECT_FALSE(w->isMaximized());
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidListTest, TheServersSettingsAsTheShopHoldsThem) {
    // One state of the Setup table and what the window should make of it: how many boxes appear,
    // and what the third status panel says.
    struct Case {
        const char* what;
        bool row;
        QVariant host, port;
        int messages;
        QString status;
    };
    // One box for each missing setting: two when address and port are both null, one when only the
    // port is. Without a row there is neither a box nor a status. An address that cannot be used
    // is reported in the status line only.
    const Case cases[] = {
        {"nothing published", true, QVariant(), QVariant(), 2, QString()},
        {"an address without a port", true, QStringLiteral("127.0.0.1"), QVariant(), 1, QString()},
        {"no settings row", false, QVariant(), QVariant(), 0, QString()},
        {"an address that is no host", true, QStringLiteral("morrab pc"), 7000, 0, kFailed},
        {"an address with a control character", true, QStringLiteral("127.0.0.1\x01"), 7000, 0, kFailed},
    };
    call(today(), QStringLiteral("1000"), QStringLiteral("010-1234-5678"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msgs.clear();
        shopSql(QStringLiteral("DELETE FROM Setup"));
        if (c.row) {
            shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm) VALUES ('오르베사렌트카')"));
            publish(c.host, c.port);
        }
        open();
        // The list works without the server.
        EXPECT_TRUE(listed(1));
        // Checked after the list has settled, so boxes opened during the load are included.
        ASSERT_EQ(msgs.count(), c.messages);
        for (const MsgRequest& m : msgs.shown()) {
            EXPECT_EQ(m.text, kUnset);
            EXPECT_EQ(m.title, QStringLiteral("발신자번호 표시"));
            EXPECT_EQ(m.icon, MsgIcon::Critical);
        }
        EXPECT_EQ(w->statusText(2), c.status);
        EXPECT_FALSE(w->indicatorOn());
        EXPECT_FALSE(w->link()->isConnected());
        // SetUp's server is still listening, so an empty slot shows that the window did not reach
        // it in spite of the bad settings.
        EXPECT_FALSE(server->slotInUse(1));
    }
}

TEST_F(CidListTest, ACallRungWhileMinimisedBringsTheWindowBackWithItAndRChangesNothing) {
    CidServerEnv env;
    PtyPair& com1 = env.pair(1);
    CidDevice device(events.writer());
    // Joins the whole path: a frame sent on the pair is read by the device and handed to the
    // server, which stores the call and tells the window, which searches.
    device.setCallSink(server->callSink());
    ASSERT_TRUE(device.OpenSerialPort(1));
    gAdminCd = 12;
    // The only call taken by 13, so it alone remains when that taker is chosen further down.
    call(today(), QStringLiteral("0800"), QStringLiteral("010-1000-0001"), {}, 13);
    open();
    ASSERT_TRUE(connected());
    ASSERT_TRUE(listed(1));
    // The exit button minimises this window and does not close it.
    w->findChild<QPushButton*>(QStringLiteral("BtnExit"))->click();
    ASSERT_TRUE(w->isMinimized());

    // "R" after a call taken elsewhere: nothing searches, nothing comes back.
    call(today(), QStringLiteral("0801"), QStringLiteral("010-1000-0002"));
    QSignalSpy refreshed(w->link(), &CidClientLink::refreshed);
    server->BroadcastToClients(QStringLiteral("0"), 1, QString(), QString(), QString());
    // Waiting for the signal proves that the message arrived. Without it, the two checks below
    // would also pass if nothing had been received yet.
    ASSERT_TRUE(refreshed.wait(10000));
    EXPECT_TRUE(w->isMinimized());
    // The log holds two calls by now, so a list still at one row shows that no search ran.
    EXPECT_EQ(rows(), 1);

    // A call from the device: restored, searched with the filters as they stand.
    com1.send(deviceFrame('2', "0212345678"));
    // Three rows: the calls of 08:00 and 08:01, the second of which this search is the first to
    // read, and the device's own. That one is newest and stands in row 1.
    ASSERT_TRUE(CidWaitFor([&] { return !w->isMinimized() && rows() == 3; }));
    EXPECT_EQ(cell(5, 1), QStringLiteral("02-1234-5678"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("2"));

    // With a taker chosen, the next call restores the window and the list keeps to that taker.
    auto* staff = w->findChild<QComboBox*>(QStringLiteral("CbStaff"));
    staff->setCurrentIndex(staff->findText(QStringLiteral("이접수")));
    // Setting the index from code does not emit activated(), which Qt keeps for a choice by the
    // user, so the test emits it.
    emit staff->activated(staff->currentIndex());
    ASSERT_TRUE(listed(1));
    w->showMinimized();
    com1.send(deviceFrame('1', "0319998888"));
    // The list cannot show that the fourth call arrived, because the chosen taker hides it. The
    // count in the log does.
    ASSERT_TRUE(CidWaitFor([&] {
        return !w->isMinimized() && shopScalar(QStringLiteral("SELECT count(*) FROM CIDLog")).toInt() == 4;
    }));
    EXPECT_TRUE(listed(1));
    EXPECT_EQ(cell(5, 1), QStringLiteral("010-1000-0001"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidListTest, TheOneSearchANoticeStartsFindsTheCallItAnnounces) {
    gAdminCd = 12;
    call(today(), QStringLiteral("0800"), QStringLiteral("010-1000-0001"));
    open();
    ASSERT_TRUE(connected());
    ASSERT_TRUE(listed(1));
    // Set up before the call, so that the first search is not missed.
    QSignalSpy searched(w.get(), &ListScreen::readsSettled);
    server->HandleIncomingCall(3, QStringLiteral("0317778888"));
    ASSERT_TRUE(searched.wait(10000));
    EXPECT_EQ(searched.count(), 1);
    // No further waiting here: the first search must already find the call, which holds only if
    // the server stores it before it sends the notice.
    ASSERT_EQ(rows(), 2);
    EXPECT_TRUE(cell(2, 1) == QStringLiteral("3") || cell(2, 2) == QStringLiteral("3"));
}

// The database goes away while the list is open: the calls it hears open no box, the status line
// says the list waits, the rows stay; the list catches up once the database answers again.
TEST_F(CidListTest, WithTheDatabaseAwayNoticesOpenNoBoxAndTheRowsStay) {
    gAdminCd = 12;
    call(today(), QStringLiteral("0800"), QStringLiteral("010-1000-0001"));
    open();
    ASSERT_TRUE(connected());
    ASSERT_TRUE(listed(1));
    // In milliseconds: short, so that the list catches up soon after the database is back.
    w->setRetryInterval(50);
    const QString port = gDBPort;
    QTcpServer closed;
    // Listening for a moment yields a port that was free; once it is closed, connections to it are
    // refused. New sessions fail from here on, while the sessions already open have to be ended
    // separately.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    gDBPort = QString::number(closed.serverPort());
    closed.close();
    // Every session of the shop but the test's own ends, as at a restart of the server.
    shopSql(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                           "WHERE datname = current_database() AND pid <> pg_backend_pid()"));
    QSignalSpy heard(w->link(), &CidClientLink::notice);
    for (const char* number : {"0317778888", "0212345678", "?"})
        server->HandleIncomingCall(1, QString::fromLatin1(number));
    // All three notices are heard although no call can be stored yet, so the server does not hold
    // a notice back until the database answers.
    ASSERT_TRUE(CidWaitFor([&] { return heard.size() == 3 && w->searchWaiting(); }));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(w->statusText(0).startsWith(QStringLiteral("데이터베이스 연결 대기중"))) << w->statusText(0).toStdString();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(cell(5, 1), QStringLiteral("010-1000-0001"));

    gDBPort = port;
    // The server first has to store the calls it kept. Only then can the list reach four rows: the
    // one from the start and the three rung meanwhile.
    ASSERT_TRUE(CidWaitFor([&] { return server->callsWaiting() == 0; }));
    ASSERT_TRUE(CidWaitFor([&] { return !w->searchWaiting(); }));
    ASSERT_TRUE(listed(4));
    EXPECT_EQ(w->statusText(0), QStringLiteral("검색된 건수 : 4건"));
    EXPECT_EQ(msgs.count(), 0);
}

// The list's session hangs (its server process stopped, as on a host that hangs): the notice's
// refresh gives up at its deadline without a box, the rows stay, and once the database answers
// again the list reads what came meanwhile.
TEST_F(CidListTest, WithTheListsSessionHungANoticeWaitsOnlyItsDeadline) {
    gAdminCd = 12;
    call(today(), QStringLiteral("0800"), QStringLiteral("010-1000-0001"));
    open();
    ASSERT_TRUE(connected());
    ASSERT_TRUE(listed(1));
    DbRecordset session;
    DbError error;
    // ListRead runs on the list's own session, so the pid it returns is that of the process to
    // stop.
    ASSERT_TRUE(ListRead(QStringLiteral("SELECT pg_backend_pid()"), {}, &session, &error));
    const int pid = session.cell(0, 0).toInt();
    // More than a check of the read: kill() with pid 0 would signal the test's whole process
    // group.
    ASSERT_GT(pid, 0);
    QSignalSpy heard(w->link(), &CidClientLink::notice);
    // A stopped process keeps its connection open and answers nothing, so the read neither fails
    // nor returns, and only the deadline can end it. This needs the database on the same host and
    // the right to signal its processes.
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    server->HandleIncomingCall(3, QStringLiteral("0317778888"));
    // Kept in a variable and asserted after SIGCONT. An assertion here would leave the test on
    // failure with the database process still stopped.
    const bool waited = CidWaitFor([&] { return heard.size() == 1 && w->searchWaiting(); });
    // Signal 0 sends nothing and only asks whether the process exists; a stopped one still does.
    const bool stillStopped = ::kill(pid, 0) == 0;
    ::kill(pid, SIGCONT);
    ASSERT_TRUE(waited);
    EXPECT_TRUE(stillStopped);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(w->statusText(0).startsWith(QStringLiteral("데이터베이스 연결 대기중"))) << w->statusText(0).toStdString();
    EXPECT_EQ(tip(), QStringLiteral("데이터베이스가 %1ms 안에 응답하지 않습니다").arg(dlgCIDList::kNoticeDeadlineMs));
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(cell(5, 1), QStringLiteral("010-1000-0001"));
    // The hung session was let go: the process ends once it runs again.
    ASSERT_TRUE(CidWaitFor([&] {
        return shopScalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt() == 0;
    }));

    // Shortened only now, after the waiting state and its texts have been checked.
    w->setRetryInterval(50);
    ASSERT_TRUE(CidWaitFor([&] { return !w->searchWaiting(); }));
    ASSERT_TRUE(listed(2));
    EXPECT_TRUE(cell(2, 1) == QStringLiteral("3") || cell(2, 2) == QStringLiteral("3"));
    EXPECT_EQ(w->statusText(0), QStringLiteral("검색된 건수 : 2건"));
    EXPECT_EQ(msgs.count(), 0);

    // Its session ended and the host taking connections without a word: the retries give up at
    // the deadline as well, not at a connect timeout.
    ASSERT_TRUE(ListRead(QStringLiteral("SELECT pg_backend_pid()"), {}, &session, &error));
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    // The system still completes connections for a listening socket, so connecting succeeds but no
    // byte ever comes back. This differs from the closed port above, which refuses at once.
    silent.pauseAccepting();
    const QString port = gDBPort;
    gDBPort = QString::number(silent.serverPort());
    shopSql(QStringLiteral("SELECT pg_terminate_backend(?)"), {session.cell(0, 0).toInt()});
    server->HandleIncomingCall(2, QStringLiteral("0212345678"));
    ASSERT_TRUE(CidWaitFor([&] {
        // The tooltip is part of the condition, so another reason shown there for a moment does
        // not fail the test.
        return heard.size() == 2 && w->searchWaiting() && tip() == QStringLiteral("데이터베이스가 %1ms 안에 응답하지 않습니다").arg(dlgCIDList::kNoticeDeadlineMs);
    }));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(rows(), 2);
    gDBPort = port;
    ASSERT_TRUE(CidWaitFor([&] { return !w->searchWaiting(); }));
    ASSERT_TRUE(listed(3));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidListTest, TwoDesksBothListTheCallAndEachTakesOnlyAsItself) {
    CidServerEnv env;
    PtyPair& com1 = env.pair(1);
    CidDevice device(events.writer());
    device.setCallSink(server->callSink());
    ASSERT_TRUE(device.OpenSerialPort(1));
    gAdminCd = 12;
    open();
    ASSERT_TRUE(connected());
    // Moved out of w so that open() does not destroy it. From here on the fixture's helpers speak
    // of the second window only.
    std::unique_ptr<dlgCIDList> first = std::move(w);
    gAdminCd = 13;
    gAdminNm = QStringLiteral("이접수");
    open();
    // connected() would look at slot 1, which the first desk holds.
    ASSERT_TRUE(CidWaitFor([&] { return w->indicatorOn() && server->slotIdentified(2); }));
    EXPECT_EQ(server->slotText(2), QStringLiteral("13"));

    com1.send(deviceFrame('1', "0215550000"));
    ASSERT_TRUE(CidWaitFor([&] {
        return first->grid()->sheet()->maxRows() == 1 && w->grid()->sheet()->maxRows() == 1;
    }));
    // The second desk takes it: the server records its user, not the first desk's.
    doubleClick(1);
    const int seq = cell(1, 1).toInt();
    ASSERT_TRUE(CidWaitFor([&] {
        return shopScalar(QStringLiteral("SELECT AdminCd FROM CIDLog WHERE CidSeq = ?"), {seq}).toInt() == 13;
    }));
    first.reset();
}

// A fake server without the installation's key: its proof does not hold, so the list says so, shows
// nothing it sent, never proves itself to it, and stays unconnected as after a lost connection.
TEST_F(CidListTest, AServerWithoutTheKeyIsRefusedAndToldNothing) {
    QTcpServer fake;
    ASSERT_TRUE(fake.listen(QHostAddress::LocalHost));
    QByteArray heard;
    QTcpSocket* peer = nullptr;
    int connections = 0;
    std::optional<CidServerHandshake> hs;
    QObject::connect(&fake, &QTcpServer::newConnection, [&] {
        ++connections;
        peer = fake.nextPendingConnection();
        // The handshake is the real one with the wrong key, so the window's refusal rests on the
        // proof and not on a malformed message.
        hs.emplace(CidWireKey(kCidWrongKeyText), CidServerEnd(peer->localAddress(), peer->localPort()));
        QObject::connect(peer, &QTcpSocket::readyRead, [&] {
            heard += peer->readAll();
            // Data can arrive in pieces, so the answer waits for the end of the line, which
            // chopped(1) then removes. If the window ever sent its own proof, the fake would stop
            // answering and the check below would find it.
            if (heard.endsWith('\n') && !heard.contains("IDOK")) {
                QByteArray proof;
                hs->feed(QString::fromLatin1(heard.chopped(1)), &proof);
                // The call is sent in one write with the bad proof, so it may already be in the
                // window's buffer when the proof is refused. It must still not be shown.
                peer->write(proof + "1|0101234567|가짜|1\n");
            }
        });
        peer->write(hs->opening());
    });
    publish(QStringLiteral("127.0.0.1"), fake.serverPort());
    gAdminCd = 12;
    call(today(), QStringLiteral("0910"), QStringLiteral("0212345678"));
    open();
    ASSERT_TRUE(CidWaitFor([&] { return w->statusText(2) == QStringLiteral("서버 인증 실패"); }));
    EXPECT_FALSE(w->indicatorOn());
    EXPECT_FALSE(w->link()->isConnected());
    ASSERT_TRUE(CidWaitFor([&] { return peer && peer->state() == QAbstractSocket::UnconnectedState; }));
    heard += peer->readAll();
    // The list answered the challenge with its code and a challenge of its own, and proved nothing.
    EXPECT_TRUE(heard.startsWith("ID12|"));
    EXPECT_FALSE(heard.contains("IDOK"));
    // The row is the call stored in the database, not the one the fake sent.
    EXPECT_EQ(rows(), 1);
    // One connection only: a refused server is not tried again.
    EXPECT_EQ(connections, 1);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidListTest, MorrabDownIsSaidInTheStatusAndMorrabEndingClosesForGood) {
    // A port where nothing listens.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 dead = probe.serverPort();
    probe.close();
    publish(QStringLiteral("127.0.0.1"), dead);
    open();
    ASSERT_TRUE(CidWaitFor([&] { return w->statusText(2) == kFailed; }));
    EXPECT_FALSE(w->indicatorOn());
    EXPECT_EQ(msgs.count(), 0);
    w.reset();

    publish(QStringLiteral("127.0.0.1"), server->port());
    open();
    ASSERT_TRUE(connected());
    QSignalSpy closed(w->link(), &CidClientLink::closedByServer);
    server.reset();
    // The signal may already have come while the server was being destroyed; wait() alone would
    // then time out, so the count is asked first.
    ASSERT_TRUE(closed.count() > 0 || closed.wait(10000));
    EXPECT_EQ(w->statusText(2), kClosed);
    EXPECT_FALSE(w->indicatorOn());
    EXPECT_EQ(w->link()->stateNumber(), 0);
    // The list still works, unconnected.
    call(today(), QStringLiteral("1200"), QStringLiteral("010-2222-3333"));
    w->BtnSerch_Click();
    EXPECT_TRUE(listed(1));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidListTest, ADoubleClickTakesTheCallWhileConnectedAndOpensTheRecord) {
    gAdminCd = 12;
    const int cust = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, HPhoneNo) VALUES ('김민준', '010-7777-8888') "
                                               "RETURNING CustCd"))
                         .toInt();
    const int unknown = call(today(), QStringLiteral("0900"), QStringLiteral("031-555-1212"));
    const int known = call(today(), QStringLiteral("0930"), QStringLiteral("010-7777-8888"), QString::number(cust));
    open();
    ASSERT_TRUE(connected());
    ASSERT_TRUE(listed(2));

    // The record is opened within the double click, so the list of customers is checked at once.
    // The mark in the log is made by the server and has to be awaited.
    doubleClick(rowOf(known));
    EXPECT_EQ(customers, QList<int>{cust});
    ASSERT_TRUE(CidWaitFor([&] {
        return shopScalar(QStringLiteral("SELECT rStatus FROM CIDLog WHERE CidSeq = ?"), {known}).toString() == u"4";
    }));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT AdminCd FROM CIDLog WHERE CidSeq = ?"), {known}).toInt(), 12);

    // A call without a code: the server still takes it (the code's field empty), then the question.
    msgs.answer(MsgAnswer::No);
    DialogScript script([](QDialog&) { return int(QDialog::Rejected); });
    doubleClick(rowOf(unknown));
    ASSERT_TRUE(CidWaitFor([&] {
        return shopScalar(QStringLiteral("SELECT rStatus FROM CIDLog WHERE CidSeq = ?"), {unknown}).toString() == u"4";
    }));
    // Taking the call did not invent a customer: the empty code field is stored as NULL.
    EXPECT_TRUE(shopScalar(QStringLiteral("SELECT CustCd FROM CIDLog WHERE CidSeq = ?"), {unknown}).isNull());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, kAsk);
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("dlgCIDNotCustom")});
}

TEST_F(CidListTest, EachKindOfCodeOpensItsRecordAndUnconnectedNothingIsSent) {
    publish(QVariant(), QVariant());
    const int cust = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm) VALUES ('박서연') RETURNING CustCd")).toInt();
    shopSql(QStringLiteral("INSERT INTO CIDNotCustom (CustNotCd, CustNm, PhoneNo1) VALUES "
                           "('CID0000000007', '한진택배 김기사', '02-333-4444')"));
    const int courier = call(today(), QStringLiteral("0800"), QStringLiteral("02-333-4444"), QStringLiteral("CID0000000007"));
    const int customer = call(today(), QStringLiteral("0810"), QStringLiteral("010-9999-0000"), QString::number(cust));
    const int stranger = call(today(), QStringLiteral("0820"), QStringLiteral("031-777-8888"));
    // The user 12 may read customers but not register them.
    shopSql(QStringLiteral("DELETE FROM AdminView WHERE AdminCd = 12"));
    shopSql(QStringLiteral("INSERT INTO AdminView VALUES (12, 'D0000', '1', '1', '0', '1', '1', '1', '1')"));

    // One double click: which call, as which user and with which answer, and then what it should
    // open. An expected message left empty is counted, but its text is not compared.
    struct Case {
        const char* what;
        int call;
        int adminCd;
        MsgAnswer answer;
        QStringList dialogs;
        QList<int> customers;
        int newCustomers;
        QStringList messages;
    };
    const Case cases[] = {
        {"a registered non-customer", courier, 0, MsgAnswer::Ok, {QStringLiteral("dlgCIDNotCustom")}, {}, 0, {}},
        {"a customer", customer, 0, MsgAnswer::Ok, {}, {cust}, 0, {}},
        {"an unknown number as a customer", stranger, 0, MsgAnswer::Yes, {}, {}, 1, {kAsk}},
        {"an unknown number without the right to register", stranger, 12, MsgAnswer::Yes, {}, {}, 0, {kAsk, QString()}},
        {"an unknown number as a non-customer", stranger, 0, MsgAnswer::No, {QStringLiteral("dlgCIDNotCustom")}, {}, 0,
         {kAsk}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gAdminCd = c.adminCd;
        // The rights are read from the database for the user just set, so they have to be loaded
        // again for each case, before the window opens.
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
        customers.clear();
        newCustomers = 0;
        QString name, phone;
        // Reads the boxes while the dialog exists, then rejects it so that nothing is saved and
        // the next case finds the same data.
        DialogScript script([&](QDialog& d) {
            if (auto* n = qobject_cast<dlgCIDNotCustom*>(&d)) {
                name = n->box(0)->text();
                phone = n->box(2)->text();
            }
            return int(QDialog::Rejected);
        });
        open();
        ASSERT_TRUE(listed(3));
        // With no server published, opening the window has already shown its two boxes. They are
        // cleared so that only those of the double click are counted.
        msgs.clear();
        msgs.answer(c.answer);
        doubleClick(rowOf(c.call));
        EXPECT_EQ(script.opened(), c.dialogs);
        EXPECT_EQ(customers, c.customers);
        EXPECT_EQ(newCustomers, c.newCustomers);
        // An assertion and not an expectation, since the loop below reads shown() by index.
        ASSERT_EQ(msgs.count(), c.messages.size());
        for (int i = 0; i < c.messages.size(); ++i) {
            if (!c.messages[i].isEmpty()) {
                EXPECT_EQ(msgs.shown()[i].text, c.messages[i]);
            }
        }
        if (c.call == courier) {
            EXPECT_EQ(name, QStringLiteral("한진택배 김기사"));
        }
        if (!c.dialogs.isEmpty() && c.call == stranger) {
            EXPECT_EQ(phone, QStringLiteral("031-777-8888"));
        }
        w.reset();
    }
    // Nothing was sent: no call is marked taken.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CIDLog WHERE rStatus = '4'")).toInt(), 0);
}

TEST_F(CidListTest, ASaveInTheNonCustomerDialogSearchesThisListAgain) {
    publish(QVariant(), QVariant());
    call(today(), QStringLiteral("0820"), QStringLiteral("031-777-8888"));
    // Two answers for the two boxes that appear on opening while neither address nor port is
    // published.
    msgs.answer(MsgAnswer::Ok);
    msgs.answer(MsgAnswer::Ok);
    open();
    ASSERT_TRUE(listed(1));
    msgs.clear();
    msgs.answer(MsgAnswer::No);
    DialogScript script([&](QDialog& d) {
        auto& n = static_cast<dlgCIDNotCustom&>(d);
        n.box(0)->setText(QStringLiteral("세탁소"));
        // A call that came in meanwhile shows after the save.
        call(today(), QStringLiteral("0830"), QStringLiteral("031-777-9999"));
        n.BtnSave_Click();
        return d.result();
    });
    w->BtnFunc_Click(1);
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("dlgCIDNotCustom")});
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CustNm FROM CIDNotCustom WHERE PhoneNo1 = '031-777-8888'")).toString(),
              QStringLiteral("세탁소"));
    EXPECT_TRUE(listed(2));
}

TEST_F(CidListTest, TheButtonsTheBranchesAndTheTaker) {
    publish(QVariant(), QVariant());
    // Set before open(): the window belongs to branch 2, which decides below which calls it lists.
    gAgentCd = 2;
    open();
    ASSERT_TRUE(listed(0));
    EXPECT_EQ(w->statusText(0), QStringLiteral("검색된 건수 : 0건"));
    // Buttons 0 to 4 say the list is empty and open nothing.
    for (int i = 0; i <= 4; ++i) {
        SCOPED_TRACE(i);
        msgs.clear();
        button(i)->click();
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, kEmpty);
        EXPECT_EQ(msgs.last().title, QStringLiteral("발신자번호"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    }
    EXPECT_EQ(newRentals, 0);
    // The statistics open modal, the non-customer list as one window of its own.
    QStringList ran;
    // Notes the dialog's name and returns without running it, as a modal dialog would block the
    // test. The runner that was there before is put back right after the click.
    const DialogRunner before = SetDialogRunner([&](QDialog& d) {
        ran << d.objectName();
        return 0;
    });
    button(6)->click();
    SetDialogRunner(before);
    EXPECT_EQ(ran, QStringList{QStringLiteral("dlgCIDCallSum")});
    const auto notCustomLists = [] {
        int n = 0;
        for (QWidget* t : QApplication::topLevelWidgets())
            n += t->objectName() == QStringLiteral("dlgCIDNotCustomlist") && t->isVisible();
        return n;
    };
    // Clicked twice on purpose: the second click must reuse the window that is open, so the count
    // stays at 1.
    button(5)->click();
    button(5)->click();
    EXPECT_EQ(notCustomLists(), 1);
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == QStringLiteral("dlgCIDNotCustomlist"))
            t->close();

    // Branches 1, 2, 2 and takers 12, 13, 12. Branch 2 therefore lists two calls, the head office
    // three, and the taker 13 leaves only that of 09:01.
    call(today(), QStringLiteral("0900"), QStringLiteral("010-0000-0001"), {}, 12, 1);
    call(today(), QStringLiteral("0901"), QStringLiteral("010-0000-0002"), {}, 13, 2);
    call(today(), QStringLiteral("0902"), QStringLiteral("010-0000-0003"), {}, 12, 2);
    w->BtnSerch_Click();
    ASSERT_TRUE(listed(2)); // the branch's own
    w.reset();
    gAgentCd = 0;
    open();
    ASSERT_TRUE(listed(3)); // head office: every branch
    auto* staff = w->findChild<QComboBox*>(QStringLiteral("CbStaff"));
    staff->setCurrentIndex(staff->findText(QStringLiteral("이접수")));
    emit staff->activated(staff->currentIndex());
    ASSERT_TRUE(listed(1));
    EXPECT_EQ(cell(5, 1), QStringLiteral("010-0000-0002"));
    // The same button that said the list was empty now opens a rental, because there is a row to
    // work on.
    button(0)->click();
    EXPECT_EQ(newRentals, 1);
}

TEST_F(CidListTest, BadInputLeavesAWorkingWindow) {
    gAdminCd = 12;
    call(today(), QStringLiteral("0900"), QStringLiteral("010-0000-0001"));
    open();
    ASSERT_TRUE(connected());
    ASSERT_TRUE(listed(1));
    // A period that ends before it begins: said, and nothing listed.
    auto* first = w->findChild<QDateEdit*>(QStringLiteral("DTPicker_0"));
    // The period now runs from 6 March to 5 March. As with the staff box, setting the date from
    // code does not emit editingFinished(), so the test does.
    first->setDate(OfficeToday().addDays(1));
    emit first->editingFinished();
    ASSERT_TRUE(listed(0));
    EXPECT_EQ(w->statusText(0), QStringLiteral("수신기간 확인 : 시작일이 종료일보다 늦습니다."));
    first->setDate(OfficeToday());
    emit first->editingFinished();
    ASSERT_TRUE(listed(1));

    // 500 notices at once: the window searches and works on.
    for (int i = 0; i < 500; ++i)
        server->BroadcastToClients(QStringLiteral("1"), 1, QStringLiteral("010-0000-%1").arg(i), QString(), QString());
    // The notices above store nothing, so the log holds two calls in all. The list has to end at
    // exactly two rows, however many searches the notices set off.
    call(today(), QStringLiteral("0901"), QStringLiteral("010-0000-0002"));
    server->BroadcastToClients(QStringLiteral("1"), 1, QStringLiteral("010-0000-0002"), QString(), QString());
    EXPECT_TRUE(listed(2));
    EXPECT_TRUE(w->link()->isConnected());
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
