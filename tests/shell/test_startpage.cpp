// The start page in the main window: its default and kept arrangement, the refresh of the first
// activation only, the layout reset, "더보기", the refresh that an editor's save finds by the pane's
// name, and the start screen of the login.
#include "ShellTestHelpers.h"
#include "TestClock.h"
#include "tests/fleet/CarListTestHelpers.h"

#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "office/SetupPages.h"
#include "shell/DocPane.h"
#include "shell/DockingLayout.h"
#include "shell/LoginService.h"
#include "shell/SessionStart.h"
#include "shell/frmBoard.h"
#include "shell/frmMaininformation.h"

#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTest>
#include <algorithm>

namespace {

// Drives the start page inside a real main window and checks what it shows, keeps and closes. The
// fixture points the settings to a temporary folder, loads one Setup row, builds the window and
// passes a simulated login; the tests then open the page with command 2001 and read its docks,
// panes and grids. Seeded cars and orders give the panes known row counts. The test below needs no
// window: the start screen is stored as a position in the settings list, so the list and
// StartScreenForm must agree at each index.
TEST(StartScreen, SettingsListAndScreensAgreePositionByPosition) {
    const struct {
        const char* entry;
        const char* form;
    } screens[] = {{"메인화면", "frmMaininformation"}, {"예약관리", "frmOrder"},   {"대여관리", "frmRenter"},
                   {"차량관리", "frmCar"},             {"업무스케줄", "frmMonthDays"}, {"빈 화면", ""},
                   {"차량현황", "frmCarCurStatus"}};
    const SetupList* list = FindSetupList(QStringLiteral("CbRentType_0"));
    ASSERT_NE(list, nullptr);
    // Has to stop the test on a mismatch, because the loop indexes the list by the positions of
    // the table above.
    ASSERT_EQ(list->items.size(), qsizetype(std::size(screens)));
    for (int i = 0; i < int(std::size(screens)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list->items[i], QString::fromUtf8(screens[i].entry));
        EXPECT_EQ(StartScreenForm(QString::number(i)), QString::fromLatin1(screens[i].form));
    }
}

class StartPageTest : public CarListTest {
protected:
    // The seeded reservation of 16 December 2026 counts as today's through this clock; pane 4
    // would otherwise depend on the day of the run.
    FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    QTemporaryDir settingsDir;
    LoginScreenStandIn standIn;
    std::unique_ptr<MDIForm1> w;
    std::unique_ptr<SimulatedLogin> login;

    void SetUp() override {
        CarListTest::SetUp();
        // Must run before the page makes its QSettings, since setPath does not change objects that
        // already exist.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        RegisterForm(QStringLiteral("frmMaininformation"), [](QWidget* p) { return new frmMaininformation(p); });
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpTypeToDay, StpType0) VALUES ('오르베사렌트카', '0', '0')"));
        // Loads the row just inserted. It has to come before the window and the login, which are
        // built on these settings.
        ReadSetupData();
        w = std::make_unique<MDIForm1>();
        ShowAndActivate(*w);
        login = std::make_unique<SimulatedLogin>(*w);
        w->CommandBars_Execute(0); // the first command after the login closes the login screen
    }
    void TearDown() override {
        // The simulated login was built on the window, so it goes first; the base class tears down
        // only after both are gone.
        login.reset();
        w.reset();
        // Puts the real board back after the test that registers a factory capturing its own local
        // variable by reference. Left registered, that factory would write to a variable that has
        // ended.
        RegisterForm(QStringLiteral("frmBoard"), [](QWidget* p) { return new frmBoard(p); });
        CarListTest::TearDown();
    }
    // Command 2001 opens the page, or brings it to the front if it is open already. The result is
    // null when no such window is found, so the tests assert it before use.
    frmMaininformation* openPage() {
        w->CommandBars_Execute(2001);
        QCoreApplication::processEvents();
        return qobject_cast<frmMaininformation*>(w->childWindows()->find(QStringLiteral("frmMaininformation")));
    }
    void closePage(frmMaininformation* page) {
        // The window to close is the page's parent, which hosts it in the main window. Callers
        // must take a new pointer from openPage() afterwards.
        page->parentWidget()->close();
        QCoreApplication::processEvents();
    }
    static int rows(frmMaininformation* page, int id) { return page->pane(id)->grid()->sheet()->maxRows(); }
    // Column by column, top to bottom: the pane ids of each docking side.
    static QList<int> column(frmMaininformation* page, Qt::DockWidgetArea area) {
        QList<int> ids;
        for (int id = 1; id <= 8; ++id) {
            QDockWidget* d = page->dock(id);
            // A closed dock is hidden but still belongs to an area, so without the first condition
            // it would be listed as if it were on show.
            if (!d->isHidden() && page->dockingManager()->dockWidgetArea(d) == area)
                ids << id;
        }
        // The ids were gathered in number order; sorting by the y position gives the order seen on
        // screen, so a dock that moved within its column changes the result.
        std::sort(ids.begin(), ids.end(), [page](int a, int b) { return page->dock(a)->y() < page->dock(b)->y(); });
        return ids;
    }
    // Two cars and one reservation for 14:00 today: pane 4 then lists one row, and pane 6 two, as
    // the reserved car still counts as free.
    void seed() {
        const int car = addCar(QStringLiteral("12하3456"), sonata);
        addCar(QStringLiteral("34허1201"), k5);
        addOrder(car, QStringLiteral("0"), QStringLiteral("2026-12-16 14:00"), QStringLiteral("2026-12-17 14:00"));
    }
};

// Follows one arrangement through its life: the default, a change, closing and reopening, then the
// reset. The kept settings are also read directly, between the closing and the reopening.
TEST_F(StartPageTest, DefaultArrangementIsKeptAndResetToDefault) {
    seed();
    frmMaininformation* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), QStringLiteral("메인화면"));
    EXPECT_EQ(column(page, Qt::LeftDockWidgetArea), (QList<int>{1, 2, 3, 7}));
    EXPECT_EQ(column(page, Qt::RightDockWidgetArea), (QList<int>{4, 5, 6, 8}));
    const char* titles[] = {"공지사항",      "일반게시판",    "당월 차량점검", "금일 배차예정",
                            "금일 반납예정", "예약가능 차량", "소모품 교환",   "당월 보험갱신"};
    for (int id = 1; id <= 8; ++id) {
        EXPECT_EQ(page->dock(id)->windowTitle(), QString::fromUtf8(titles[id - 1]));
        EXPECT_EQ(page->pane(id)->objectName(), QStringLiteral("DocPane%1").arg(id));
    }
    EXPECT_EQ(rows(page, 4), 1);
    EXPECT_EQ(rows(page, 6), 2);

    // Pane 6 closed and pane 4 moved to the left: both come back that way.
    page->dock(6)->close();
    page->dockingManager()->addDockWidget(Qt::LeftDockWidgetArea, page->dock(4), Qt::Vertical);
    QCoreApplication::processEvents();
    // Where the moved dock lands within the left column is not fixed here; the order found now is
    // what the reopened page must show again.
    const QList<int> left = column(page, Qt::LeftDockWidgetArea);
    ASSERT_EQ(left.size(), 5);
    EXPECT_EQ(column(page, Qt::RightDockWidgetArea), (QList<int>{5, 8}));
    closePage(page);
    {
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, kLayoutOrganization, kLayoutApplication);
        s.beginGroup(kMainInforLayoutGroup);
        EXPECT_TRUE(s.childGroups().contains(QStringLiteral("Summary")));
        EXPECT_TRUE(s.value(QStringLiteral("Pane-6/Closed")).toBool());
        EXPECT_TRUE(s.childGroups().contains(QStringLiteral("Pane-8")));
    }
    page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->dock(6)->isHidden());
    EXPECT_EQ(column(page, Qt::LeftDockWidgetArea), left);
    EXPECT_EQ(column(page, Qt::RightDockWidgetArea), (QList<int>{5, 8}));
    EXPECT_EQ(rows(page, 4), 1);
    EXPECT_EQ(rows(page, 6), 0); // closed: not refreshed
    EXPECT_EQ(page->pane(6)->countLabel()->text(), QString());

    // The reset forgets the arrangement: the next start page has the default one.
    closePage(page);
    // The page is closed before the reset, so the next openPage() builds a new one that has no
    // stored arrangement to follow.
    w->CommandBars_Execute(9816);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("메인화면 배치 초기화가 완료되었습니다.!!!"));
    page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(column(page, Qt::LeftDockWidgetArea), (QList<int>{1, 2, 3, 7}));
    EXPECT_EQ(column(page, Qt::RightDockWidgetArea), (QList<int>{4, 5, 6, 8}));
    // Pane 6 is open again and therefore filled again, unlike after the reopening above.
    EXPECT_EQ(rows(page, 6), 2);
}

TEST_F(StartPageTest, BroughtToTheFrontThePageReadsAgainAndASaveRefreshesThePane) {
    seed();
    frmMaininformation* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->firstActivationDone());
    EXPECT_EQ(rows(page, 4), 1);
    EXPECT_EQ(rows(page, 6), 2);
    EXPECT_FALSE(gBusy);

    // Another reservation made while a window stood in front: back on the start page it is listed.
    addOrder(addCar(QStringLiteral("56하2301"), bmw), QStringLiteral("0"), QStringLiteral("2026-12-16 17:00"),
             QStringLiteral("2026-12-18 17:00"));
    w->ShowForm(QStringLiteral("frmRenterPayment"));
    QCoreApplication::processEvents();
    // Makes sure that the page really lost the front; if it hadn't, command 2001 would not
    // activate it again and the count below would prove nothing.
    ASSERT_NE(w->ActiveForm(), page);
    // A new order does not reach the pane by itself; it takes an activation or a call of CallData.
    EXPECT_EQ(rows(page, 4), 1);
    w->CommandBars_Execute(2001);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->ActiveForm(), page);
    // The reservations of 14:00 and 17:00.
    EXPECT_EQ(rows(page, 4), 2);
    EXPECT_EQ(page->pane(4)->countLabel()->text(), QStringLiteral("(2건)"));
    EXPECT_FALSE(gBusy);

    // The contract window's save finds the pane of its tag and calls its refresh by name.
    addOrder(addCar(QStringLiteral("78하1102"), bmw), QStringLiteral("0"), QStringLiteral("2026-12-16 18:00"),
             QStringLiteral("2026-12-18 18:00"));
    QWidget* pane = w->childWindows()->find(QStringLiteral("DocPane4"));
    ASSERT_EQ(pane, page->pane(4));
    // The call goes by name, so it returns false if CallData is renamed or can no longer be
    // invoked through the meta-object.
    ASSERT_TRUE(QMetaObject::invokeMethod(pane, "CallData"));
    EXPECT_EQ(rows(page, 4), 3);
    EXPECT_EQ(page->pane(4)->countLabel()->text(), QStringLiteral("(3건)"));
}

TEST_F(StartPageTest, ReopenedThePageKeepsItsPanesSizes) {
    frmMaininformation* page = openPage();
    ASSERT_NE(page, nullptr);
    QCoreApplication::processEvents();
    // The left column made narrow and its first pane tall.
    page->dockingManager()->resizeDocks({page->dock(1), page->dock(4)}, {250, page->width() - 250}, Qt::Horizontal);
    page->dockingManager()->resizeDocks({page->dock(1), page->dock(2), page->dock(3), page->dock(7)},
                                        {400, 80, 80, 80}, Qt::Vertical);
    QCoreApplication::processEvents();
    const QSize first = page->dock(1)->size(), fourth = page->dock(4)->size();
    // Proves that the resizing took effect. With the default sizes still in place, the comparison
    // after reopening could pass without anything having been kept.
    ASSERT_GT(first.height(), 2 * page->dock(2)->height());
    closePage(page);
    page = openPage();
    ASSERT_NE(page, nullptr);
    QCoreApplication::processEvents();
    const struct {
        int id;
        QSize was;
    } panes[] = {{1, first}, {4, fourth}};
    for (const auto& p : panes) {
        SCOPED_TRACE(p.id);
        // A few pixels of tolerance leave room for the layout's rounding when it spreads the space
        // again.
        EXPECT_NEAR(page->dock(p.id)->width(), p.was.width(), 4);
        EXPECT_NEAR(page->dock(p.id)->height(), p.was.height(), 4);
    }
}

TEST_F(StartPageTest, MoreClosesEveryWindowOnceAndOpensThePaneList) {
    RefusingForm* board = nullptr;
    // Stands in for the board with a form that refuses to close and counts how often it was asked;
    // the pointer is kept to read that count.
    RegisterForm(QStringLiteral("frmBoard"), [&](QWidget*) { return board = new RefusingForm; });
    frmMaininformation* page = openPage();
    ASSERT_NE(page, nullptr);
    w->ShowForm(QStringLiteral("frmRenterPayment"));
    w->ShowForm(QStringLiteral("frmRenterDelay"));
    w->ShowForm(QStringLiteral("frmBoard"));
    ASSERT_EQ(OpenFormNames(*w).size(), 4);
    auto* more = page->pane(4)->findChild<QPushButton*>(QStringLiteral("BtnMore"));
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->text(), QStringLiteral("더보기"));

    gBusy = true; // nothing while an operation runs
    more->click();
    EXPECT_EQ(OpenFormNames(*w).size(), 4);
    gBusy = false;

    more->click();
    QCoreApplication::processEvents();
    // The payment, delay and start pages are gone, the refusing board stays, and its refusal does
    // not stop the list from opening.
    EXPECT_EQ(OpenFormNames(*w), (QStringList{QStringLiteral("frmBoard"), QStringLiteral("frmOrder")}));
    EXPECT_EQ(board->asked, 1);
    EXPECT_EQ(w->ActiveForm()->objectName(), QStringLiteral("frmOrder"));
    EXPECT_EQ(w->ActiveForm()->windowTitle(), QStringLiteral("예약관리"));

    // The returns and the inspections panes open their own lists.
    const struct {
        int pane;
        const char* list;
    } lists[] = {{5, "frmRenter"}, {3, "frmCar"}, {6, "frmOrder"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.pane);
        // The board still refuses here, so the checks below look for single forms and not for the
        // whole list of open windows.
        w->childWindows()->closeAll();
        page = openPage();
        ASSERT_NE(page, nullptr);
        // The click closes the page that holds the button, so the page pointer is not used after
        // it.
        page->pane(l.pane)->findChild<QPushButton*>(QStringLiteral("BtnMore"))->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(OpenForms(*w, QString::fromLatin1(l.list)).size(), 1);
        EXPECT_TRUE(OpenForms(*w, QStringLiteral("frmMaininformation")).isEmpty());
    }
}

TEST_F(StartPageTest, StartScreenOfTheLogin) {
    // Position 0 is the start page, 5 the blank screen, which opens no form, and 6 the car status.
    const struct {
        const char* setting;
        QStringList forms;
    } cases[] = {{"0", {QStringLiteral("frmMaininformation")}}, {"5", {}}, {"6", {QStringLiteral("frmCarCurStatus")}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        w->childWindows()->closeAll();
        shopSql(QStringLiteral("UPDATE Setup SET StpType0 = ?"), {QString::fromLatin1(c.setting)});
        // The changed row takes effect through this reload; OpenStartScreen would otherwise go by
        // the values of the previous case.
        ReadSetupData();
        OpenStartScreen(w.get());
        QCoreApplication::processEvents();
        EXPECT_EQ(OpenFormNames(*w), c.forms);
    }
}

} // namespace
