/*
 * Drives the main window MDIForm1 from first activation through login and commands to closing.
 * ShowAndActivate brings up the login form, SimulatedLogin puts the window in the logged-in state,
 * and CommandBars_Execute then runs commands by id. Results are read from the names of the open
 * forms, the messages caught by MessageCapture and the ended counter fed by the end handler.
 * MainWindowTest covers the window itself, while ClosingTest builds on DbTest because a logout
 * leaves a row in LoginHistory.
 */
#include "MessageCapture.h"
#include "ShellTestHelpers.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/files/Desktop.h"
#include "core/settings/InstallSettings.h"
#include "widgets/screens/StatusLine.h"
#include "shell/CommandTable.h"
#include "core/app/FormRegistry.h"
#include "shell/RibbonBar.h"
#include "shell/StatusPanes.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

namespace {

const QString kLoginText = QStringLiteral("프로그램 사용을 위해서 로그인을 하여 주십시오.!");
const QString kCloseText = QStringLiteral("프로그램 종료 : Tarvano Ver3를 종료하시겠습니까?");

// loginStandIn is declared before w, so it is constructed first and destroyed last, and covers the
// whole life of the window. The end handler just counts, which lets a test tell a completed close
// from a refused one.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.setEndHandler([this] { ++ended; });
    }
    // A test's frmBoard factory captures a local variable by reference. Replacing it with an empty
    // one keeps a later test from calling it after that variable is gone.
    void TearDown() override { RegisterForm(QStringLiteral("frmBoard"), {}); }

    LoginScreenStandIn loginStandIn;
    MDIForm1 w;
    int ended = 0;
};

TEST_F(MainWindowTest, BeforeLoginEveryCommandButExitAsksForTheLogin) {
    ShowAndActivate(w);
    QWidget* login = w.ActiveForm();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->objectName(), QStringLiteral("FrmLogin"));
    EXPECT_EQ(login->windowTitle(), QStringLiteral("프로그램 로그인"));
    EXPECT_TRUE(w.ribbon()->shownTabIds().isEmpty());

    MessageCapture msgs;
    // These two ids are tried whether or not the command table lists them, so the login demand
    // does not hang on an id being known.
    QList<int> ids{2022, 424242};
    for (const CommandEntry& e : CommandTable())
        ids << e.id;
    for (int id : ids) {
        // Exit is left out because it asks the closing question instead, which is checked at the
        // end of this test.
        if (id == kCmdExit)
            continue;
        SCOPED_TRACE(id);
        msgs.clear();
        w.CommandBars_Execute(id);
        // An ASSERT, since last() below needs a message to exist; the clear() before the command
        // makes the count belong to this id alone.
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, kLoginText);
        EXPECT_EQ(msgs.last().title, QStringLiteral("프로그램 로그인"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_EQ(msgs.last().buttons, MsgButtons::Ok);
    }
    EXPECT_EQ(OpenFormNames(w), QStringList{QStringLiteral("FrmLogin")});

    // The application menu's exit asks the closing question; No keeps the login up.
    msgs.clear();
    msgs.answer(MsgAnswer::No);
    w.ribbon()->findChild<QAction*>(QStringLiteral("menu9814"))->trigger();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, kCloseText);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(OpenFormNames(w), QStringList{QStringLiteral("FrmLogin")});
}

TEST_F(MainWindowTest, LoginShowsTheSixTabsInOrder) {
    EXPECT_TRUE(w.ribbon()->shownTabIds().isEmpty());
    SimulatedLogin login(w);
    EXPECT_EQ(w.ribbon()->shownTabIds(), (QList<int>{130, 131, 132, 133, 134, 135}));
    QStringList captions;
    for (int i = 0; i < w.ribbon()->tabs()->count(); ++i)
        captions << w.ribbon()->tabs()->tabText(i);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("대여관리"), QStringLiteral("차량관리"),
                                     QStringLiteral("고객.업체관리"), QStringLiteral("매출현황"),
                                     QStringLiteral("보조.부가서비스"), QStringLiteral("환경설정")}));
    EXPECT_EQ(w.ribbon()->tabId(w.ribbon()->tabs()->currentIndex()), 130);
    // The window is never shown in this test, so isVisible() would be false in any case.
    // isVisibleTo tells whether the tabs would appear along with the window.
    EXPECT_TRUE(w.ribbon()->tabs()->isVisibleTo(&w));
}

TEST_F(MainWindowTest, LoginScreenOnTheFirstActivationOnly) {
    ShowAndActivate(w);
    EXPECT_EQ(w.activateCount(), 1);
    QWidget* login = w.ActiveForm();
    ASSERT_NE(login, nullptr);

    // A message box handing the activation back is no activation of the window...
    QMessageBox box;
    box.show();
    box.activateWindow();
    QCoreApplication::processEvents();
    w.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.activateCount(), 1);
    box.hide();

    // ...another window of the program is.
    login->parentWidget()->close();
    // The login was closed just before, so a login screen opened by the second activation would
    // show up in the list of forms checked last.
    QWidget other;
    other.show();
    other.activateWindow();
    QCoreApplication::processEvents();
    w.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isActiveWindow());
    EXPECT_EQ(w.activateCount(), 2);
    EXPECT_TRUE(w.childWindows()->forms().isEmpty()); // no second login screen
}

TEST_F(MainWindowTest, FirstCommandAfterLoginClosesWhatTheLoginLeftOpen) {
    ShowAndActivate(w);
    SimulatedLogin login(w);
    RefusingForm* board = nullptr;
    // The factory keeps a pointer to the form it makes, so the test can later read how often that
    // form was asked to close.
    RegisterForm(QStringLiteral("frmBoard"), [&](QWidget*) { return board = new RefusingForm; });
    w.ShowForm(QStringLiteral("frmMaininformation")); // the start screen the login opens
    w.ShowForm(QStringLiteral("frmBoard"));
    // The login form is still open beside the start screen and frmBoard, which makes three.
    ASSERT_EQ(OpenFormNames(w).size(), 3);

    MessageCapture msgs;
    w.CommandBars_Execute(6004); // even a message-only command clears them first
    EXPECT_EQ(msgs.count(), 1);
    // The login and the start screen are gone; frmBoard was asked once, refused, and does not hold
    // up the command.
    EXPECT_EQ(OpenFormNames(w), QStringList{QStringLiteral("frmBoard")});
    EXPECT_EQ(board->asked, 1);
    EXPECT_EQ(w.activateCount(), 2);

    // frmOrder from 2002 is still open after 2003 adds frmRenter, so the clearing happens on the
    // first command and is not repeated.
    w.CommandBars_Execute(2002);
    w.CommandBars_Execute(2003);
    EXPECT_EQ(OpenFormNames(w), (QStringList{QStringLiteral("frmBoard"), QStringLiteral("frmOrder"),
                                             QStringLiteral("frmRenter")}));
}

TEST_F(MainWindowTest, StatusBarPanes) {
    gInstall.supportTel = QStringLiteral("1588-1234");
    gInstall.homeUrl = QStringLiteral("https://support.example.com/");
    MDIForm1 win;
    // The settings go back to their defaults as soon as win is built. The phone number still
    // appears in pane 9901 below, so it was taken over during construction.
    gInstall = InstallSettings::defaults();
    win.show();
    const QStatusBar* bar = win.statusBar();
    QList<StatusPane*> panes = bar->findChildren<StatusPane*>();
    // findChildren gives no promise of screen order, so the panes are sorted by their x position,
    // which needs the window shown first.
    std::sort(panes.begin(), panes.end(), [](StatusPane* a, StatusPane* b) { return a->x() < b->x(); });
    QList<int> order;
    for (StatusPane* p : panes)
        order << p->id();
    EXPECT_EQ(order, (QList<int>{9902, 9903, 9901, 59137, 59138, 59139}));
    EXPECT_EQ(win.statusPaneText(9902), QString());
    EXPECT_EQ(win.statusPaneText(9903), QStringLiteral("→ 검색된 데이터는 0 건 입니다. "));
    EXPECT_EQ(win.statusPaneText(9901), QStringLiteral("(주)Quillon (☎ 1588-1234) "));
    EXPECT_EQ(FindStatusPane(bar, 9901)->toolTip(), QStringLiteral("고객센터 바로가기"));
    EXPECT_GT(FindStatusPane(bar, 9903)->width(), FindStatusPane(bar, 9901)->width()); // takes the room left

    gAdminNm = QStringLiteral("김철수");
    gApprove = QStringLiteral("1");
    // The call names no window. Its text has to arrive in win, the newer of the two main windows
    // alive here, the fixture's w being the other.
    SetStatusBarInfo(QStringLiteral("차량관리"), 42);
    EXPECT_EQ(win.statusPaneText(9903), StatusBarText(QStringLiteral("차량관리"), 42));
    EXPECT_EQ(win.statusPaneText(9902), QString());
    gAdminNm.clear();
    gApprove.clear();

    QList<QUrl> opened;
    // The opener records addresses instead of starting a browser. It refers to the local list, so
    // the previous one must be put back before the test ends.
    const UrlOpener previous = SetUrlOpener([&](const QUrl& u) {
        opened << u;
        return true;
    });
    gInstall.homeUrl = QStringLiteral("https://support.example.com/");
    for (int id : {9902, 9903, 9901})
        QTest::mouseClick(FindStatusPane(bar, id), Qt::LeftButton);
    SetUrlOpener(previous);
    // Three panes were clicked, yet exactly one address may have been opened.
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://support.example.com/"))});
    gInstall = InstallSettings::defaults();
}

// Caps Lock is bit 0x02 and Num Lock bit 0x10. The last case adds 0x01 and 0x04, giving 0x17, to
// show that other modifier bits change neither result.
TEST(KeyLocks, FromTheX11ModifierState) {
    const struct {
        quint32 state;
        bool caps, num;
    } cases[] = {
        {0x00, false, false}, {0x02, true, false}, {0x10, false, true}, {0x12 | 0x01 | 0x04, true, true}};
    for (const auto& c : cases) {
        const KeyLocks k = KeyLocksFromX11State(c.state);
        EXPECT_EQ(k.caps, c.caps) << c.state;
        EXPECT_EQ(k.num, c.num) << c.state;
    }
}

TEST_F(MainWindowTest, WindowFrame) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tarvano Ver3"));
    w.show();
    // Asks for less than the smallest size allowed; the window must stay at 1024 by 768 or more.
    w.resize(800, 600);
    QCoreApplication::processEvents();
    EXPECT_GE(w.width(), 1024);
    EXPECT_GE(w.height(), 768);
    EXPECT_EQ(MDIForm1::instance(), &w);
}

// Closing against a real shop database.
class ClosingTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        w.setEndHandler([this] { ++ended; });
    }
    // The override replaces the base version, so DbTest::TearDown has to be called by hand. w is a
    // member and still exists while it runs.
    void TearDown() override {
        RegisterForm(QStringLiteral("frmBoard"), {});
        DbTest::TearDown();
    }
    int outRows() {
        return shopScalar(QStringLiteral("SELECT count(*) FROM LoginHistory WHERE LType = 'OUT'")).toInt();
    }

    LoginScreenStandIn loginStandIn;
    MDIForm1 w;
    int ended = 0;
};

TEST_F(ClosingTest, YesAfterLoginWritesOneLogoutRowAndEnds) {
    // LoginChk starts as '0', so the '1' found at the end must have been written during the test.
    // The code 7 is the one handed to SimulatedLogin and expected in the logout row.
    shopSql(QStringLiteral("INSERT INTO Admin (AdminCd, AdminNm, LoginID, LoginChk, LoginCnt) VALUES (7, "
                           "'홍길동', 'hong', '0', 3)"));
    ShowAndActivate(w);
    SimulatedLogin login(w, 7);
    RefusingForm* board = nullptr;
    RegisterForm(QStringLiteral("frmBoard"), [&](QWidget*) { return board = new RefusingForm; });
    w.CommandBars_Execute(2002);
    w.CommandBars_Execute(9817);

    MessageCapture msgs;
    w.CommandBars_Execute(kCmdExit);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, kCloseText);
    EXPECT_EQ(msgs.last().title, QStringLiteral("프로그램 종료"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Question);
    EXPECT_EQ(msgs.last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(OpenFormNames(w), QStringList{QStringLiteral("frmBoard")}); // asked, not waited for
    // At least once rather than exactly once: the first command after login already asks open
    // forms to close, and so does the exit.
    EXPECT_GE(board->asked, 1);
    EXPECT_EQ(outRows(), 1);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT AdminCd FROM LoginHistory WHERE LType = 'OUT'")).toInt(), 7);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT LoginChk FROM Admin WHERE AdminCd = 7")).toString(),
              QStringLiteral("1"));
    EXPECT_FALSE(gConn.isOpen());
}

TEST_F(ClosingTest, YesBeforeLoginWritesNoRow) {
    ShowAndActivate(w);
    MessageCapture msgs;
    // No answer was set, and the capture then lets the closing question pass as a Yes. close()
    // returns true when the window accepted the close.
    EXPECT_TRUE(w.close());
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(outRows(), 0);
}

TEST_F(ClosingTest, NoKeepsTheWindowAndBringsBackTheLogin) {
    ShowAndActivate(w);
    MessageCapture msgs;
    msgs.answer(MsgAnswer::No);
    // The close box closes the child windows before the question, as the window system does.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(OpenFormNames(w), QStringList{QStringLiteral("FrmLogin")});

    // After a login No only keeps the window.
    SimulatedLogin login(w);
    w.CommandBars_Execute(2002);
    msgs.answer(MsgAnswer::No);
    int cancel = 0;
    // Called directly, the unload handler runs without the child windows being closed first, so
    // frmOrder is still there afterwards. It reports No by setting cancel to 1.
    w.MDIForm_Unload(cancel);
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(OpenFormNames(w), QStringList{QStringLiteral("frmOrder")});
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(outRows(), 0);
}

} // namespace
