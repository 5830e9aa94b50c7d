/*
 * Drives the request board window inside the real main window while a loopback web server holds
 * back the page. A test opens the board with its ribbon command, waits until the request has
 * reached the server, checks the loading state, and then calls releaseHeld to let the load finish.
 * The address and the held route must be in place before the board opens. The tests cover when the
 * window may close, how it lays itself out, how the program ends during a load, and what happens
 * with no address.
 */
#include "LoopbackHttp.h"
#include "MessageCapture.h"
#include "ShellTestHelpers.h"
#include "TestDatabase.h"

#include "core/settings/InstallSettings.h"
#include "shell/CommandTable.h"
#include "shell/frmBoard.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QTest>
#include "widgets/web/PageView.h"

namespace {

const QString kBoardPath = QStringLiteral("/board/list.asp");
// An upper limit and not a delay: qWaitFor returns as soon as its condition holds.
const int kPageWaitMs = 30000;

class FrmBoardTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        gInstall.requestBoardUrl = http.url(kBoardPath);
        LoopbackHttp::Route page{
            QByteArray("<html><head><title>요청사항 게시판</title></head><body>목록</body></html>")};
        // The reply waits for releaseHeld, so the loading state lasts as long as a test needs it.
        page.hold = true;
        http.setRoute(kBoardPath, page);
        // Counts the program's end in place of carrying it out, which would stop the test run.
        w.setEndHandler([this] { ++ended; });
        ShowAndActivate(w);
        login = std::make_unique<SimulatedLogin>(w);
        w.CommandBars_Execute(0); // the first command after the login closes the login screen
    }
    void TearDown() override {
        login.reset();
        gInstall = InstallSettings::defaults();
        DbTest::TearDown();
    }

    // Returns null unless exactly one board is open, so a second window made by mistake fails the
    // caller's check.
    frmBoard* openBoard() {
        w.CommandBars_Execute(kCmdRequestBoard);
        const QList<QWidget*> boards = OpenForms(w, QStringLiteral("frmBoard"));
        return boards.size() == 1 ? qobject_cast<frmBoard*>(boards.first()) : nullptr;
    }
    // The count runs over the whole test, so a second board has to wait for 2.
    bool waitForRequests(int n) {
        return QTest::qWaitFor([&] { return http.requests(kBoardPath) >= n; }, kPageWaitMs);
    }
    static QWidget* panel(frmBoard* b) { return b->findChild<QWidget*>(QStringLiteral("PNDataProcess")); }

    // Members are destroyed in reverse order, so the server declared first outlives the main
    // window and its browser.
    LoopbackHttp http;
    MessageCapture msgs;
    LoginScreenStandIn loginStandIn;
    MDIForm1 w;
    std::unique_ptr<SimulatedLogin> login;
    int ended = 0;
};

TEST_F(FrmBoardTest, LoadsItsPageOnceAndClosesOnlyWhenLoaded) {
    frmBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->windowTitle(), QStringLiteral("Tarva 요청사항"));
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_TRUE(panel(board)->isVisible());
    EXPECT_EQ(board->findChild<QLabel*>(QStringLiteral("Label4"))->text(),
              QStringLiteral("요청사항 로딩중......"));
    EXPECT_TRUE(board->isLoading());

    // Closing during the load is refused; the window stays.
    EXPECT_FALSE(board->parentWidget()->close());
    QCoreApplication::processEvents();
    EXPECT_EQ(OpenForms(w, QStringLiteral("frmBoard")), QList<QWidget*>{board});

    // Another window and back: the same window, no second request.
    w.CommandBars_Execute(2002);
    EXPECT_EQ(openBoard(), board);
    EXPECT_GE(board->activateCount(), 1);

    http.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !board->isLoading(); }, kPageWaitMs));
    EXPECT_FALSE(panel(board)->isVisible());
    auto* web = board->findChild<PageView*>(QStringLiteral("Web"));
    EXPECT_EQ(web->url(), QUrl(gInstall.requestBoardUrl));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return web->title() == QStringLiteral("요청사항 게시판"); }, kPageWaitMs));
    auto* bar = board->findChild<QProgressBar*>(QStringLiteral("PB"));
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(http.requests(kBoardPath), 1);

    // The pointer turns null once the window is really deleted, which may come after close() has
    // returned.
    QPointer<QWidget> closed = board;
    EXPECT_TRUE(board->parentWidget()->close());
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed.isNull(); }, 5000));

    // The command makes a new window that loads the page anew.
    LoopbackHttp::Route page{QByteArray("<html><head><title>다시</title></head></html>")};
    page.hold = true;
    http.setRoute(kBoardPath, page);
    frmBoard* again = openBoard();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_TRUE(panel(again)->isVisible());
    http.releaseHeld();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !again->isLoading(); }, kPageWaitMs));
    EXPECT_FALSE(panel(again)->isVisible());
}

TEST_F(FrmBoardTest, ResizingKeepsThePanelCentredAndTheBrowserFilling) {
    frmBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(waitForRequests(1));
    // The page stays held throughout, so the panel remains visible. One pixel of tolerance covers
    // integer halving: QRect puts the centre of a width of 500 starting at 0 at 249.
    for (const QSize size : {QSize(900, 600), QSize(500, 420), QSize(1100, 760)}) {
        board->parentWidget()->resize(size);
        QCoreApplication::processEvents();
        SCOPED_TRACE(size.width());
        const QRect p = panel(board)->geometry();
        EXPECT_LE(qAbs(p.center().x() - board->rect().center().x()), 1);
        EXPECT_LE(qAbs(p.center().y() - board->rect().center().y()), 1);
        EXPECT_EQ(board->findChild<PageView*>(QStringLiteral("Web"))->geometry(), board->rect());
        EXPECT_TRUE(panel(board)->isVisible());
    }
    http.releaseHeld();
}

TEST_F(FrmBoardTest, ALoadingBoardDoesNotHoldUpTheProgramsEnd) {
    frmBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(waitForRequests(1));
    ASSERT_TRUE(board->isLoading());
    // Emptied so that the first message seen afterwards is the closing question.
    msgs.clear();
    w.CommandBars_Execute(kCmdExit); // Yes to the closing question
    EXPECT_EQ(ended, 1);
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(msgs.shown().first().title, QStringLiteral("프로그램 종료"));
    http.releaseHeld();
}

TEST_F(FrmBoardTest, WithoutAnAddressTheWindowStaysClosable) {
    // Cleared before the board opens; with nothing to load, neither the panel nor the refusal to
    // close comes into play.
    gInstall.requestBoardUrl.clear();
    frmBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(board->isLoading());
    EXPECT_FALSE(panel(board)->isVisible());
    EXPECT_TRUE(board->parentWidget()->close());
}

} // namespace
