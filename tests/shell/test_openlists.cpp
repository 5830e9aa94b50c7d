// Lists and report windows opened from the ribbon: at a size where they can be read, each headed by
// what it shows, and brought forward when their command is given again.
#include "EventWaits.h"
#include "MessageCapture.h"
#include "TestDatabase.h"
#include "tests/shell/ShellTestHelpers.h"

#include "core/db/DBConnect.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "office/ui/frmAdmin.h"
#include "office/ui/frmAgent.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

class OpenListsTest : public DbTest {
protected:
    MessageCapture msgs;

    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM AdminView"));
        shopSql(QStringLiteral("DELETE FROM Admin"));
        shopSql(QStringLiteral("DELETE FROM Agent"));
        shopSql(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus) VALUES ('강남점', '0')"));
        shopSql(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, Approve, UseType) "
                               "VALUES ('김관리', 'kim', '0', '0')"));
        gAgentCd = 0;
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }

    static int rows(QWidget* list) {
        if (auto* staff = qobject_cast<frmAdmin*>(list))
            return staff->grid()->sheet()->maxRows();
        return qobject_cast<frmAgent*>(list)->grid()->sheet()->maxRows();
    }
    static void run(MDIForm1& w, int id) {
        w.CommandBars_Execute(id);
        // The window's first activation and the layout of its frame are queued behind the command.
        ASSERT_TRUE(QueuePassed());
    }
};

TEST_F(OpenListsTest, AListFillsTheWorkAreaOfTheMainWindow) {
    for (const QSize size : {QSize(1024, 768), QSize(1280, 900), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        MDIForm1 w;
        w.resize(size);
        ShowAndActivate(w);
        SimulatedLogin login(w);
        run(w, 0); // the first command after the login closes what the login left
        for (int id : {4005, 7030}) {
            run(w, id);
            QWidget* list = w.ActiveForm();
            ASSERT_NE(list, nullptr);
            auto* frame = qobject_cast<QMdiSubWindow*>(list->parentWidget());
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->geometry(), w.mdiArea()->viewport()->rect()) << list->objectName().toStdString();
        }
    }
}

TEST_F(OpenListsTest, TheCommandOfAListBehindAnotherBringsItForwardWithoutSearchingAgain) {
    MDIForm1 w;
    ShowAndActivate(w);
    SimulatedLogin login(w);
    run(w, 0);
    run(w, 7030);
    QWidget* staff = w.ActiveForm();
    ASSERT_NE(qobject_cast<frmAdmin*>(staff), nullptr);
    EXPECT_EQ(rows(staff), 1);
    run(w, 4005);
    QWidget* branches = w.ActiveForm();
    ASSERT_NE(qobject_cast<frmAgent*>(branches), nullptr);
    EXPECT_EQ(rows(branches), 1);
    shopSql(QStringLiteral(
        "INSERT INTO Admin (AdminNm, LoginID, Approve, UseType) VALUES ('이사용', 'lee', '1', '0')"));
    shopSql(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus) VALUES ('수원점', '0')"));

    // Each command brings its own list to the front, the same window, its rows as they were.
    for (int round = 0; round < 2; ++round) {
        run(w, 7030);
        EXPECT_EQ(w.ActiveForm(), staff);
        EXPECT_EQ(w.mdiArea()->subWindowList(QMdiArea::StackingOrder).last()->widget(), staff);
        run(w, 4005);
        EXPECT_EQ(w.ActiveForm(), branches);
        EXPECT_EQ(w.mdiArea()->subWindowList(QMdiArea::StackingOrder).last()->widget(), branches);
    }
    EXPECT_EQ(OpenFormNames(w), (QStringList{QStringLiteral("frmAdmin"), QStringLiteral("frmAgent")}));
    EXPECT_EQ(rows(staff), 1);
    EXPECT_EQ(rows(branches), 1);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(OpenListsTest, TheRibbonShowsOneListAndARepeatedCommandOnlyBringsItToTheFront) {
    MDIForm1 w;
    ShowAndActivate(w);
    SimulatedLogin login(w);
    w.CommandBars_Execute(0); // the first command after the login closes what the login left
    w.CommandBars_Execute(4005);
    QList<QWidget*> open = OpenForms(w, QStringLiteral("frmAgent"));
    ASSERT_EQ(open.size(), 1);
    auto* list = qobject_cast<frmAgent*>(open[0]);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Activated(*list));
    list->countRows();
    EXPECT_EQ(rows(list), 1);
    shopSql(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus) VALUES ('새지점', '0')"));
    w.CommandBars_Execute(4005);
    // A search the command queued would have run and settled by now.
    ASSERT_TRUE(QueuePassed());
    list->countRows();
    EXPECT_EQ(OpenForms(w, QStringLiteral("frmAgent")), open);
    EXPECT_EQ(rows(list), 1); // no new search
    QTest::keyClick(list->grid(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return OpenForms(w, QStringLiteral("frmAgent")).isEmpty(); }));
}

TEST_F(OpenListsTest, AReportWindowFillsTheWorkAreaAsTheListsDo) {
    for (const QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        MDIForm1 w;
        w.resize(size);
        ShowAndActivate(w);
        SimulatedLogin login(w);
        run(w, 0);
        const QRect area = w.mdiArea()->viewport()->rect();
        auto check = [&](const char* form) {
            QWidget* report = w.ActiveForm();
            ASSERT_NE(report, nullptr) << form;
            EXPECT_EQ(report->objectName(), QLatin1String(form));
            auto* frame = qobject_cast<QMdiSubWindow*>(report->parentWidget());
            ASSERT_NE(frame, nullptr) << form;
            EXPECT_EQ(frame->geometry(), area) << form;
            // The grid (the day calendar's chart) gets the room below the bars.
            auto* grid = report->findChild<SpreadGrid*>();
            ASSERT_NE(grid, nullptr) << form;
            EXPECT_GT(grid->viewport()->height(), area.height() / 3) << form;
            EXPECT_GT(grid->viewport()->width(), area.width() * 3 / 4) << form;
        };
        run(w, 2025); // 일별 대여현황
        check("frmCarCurOrder");
        run(w, 2018); // 영업소별 차량현황
        check("frmCarCurStatus");
        run(w, 2019); // 차량별 차량현황
        check("frmCarCurStatus");
        run(w, 6001); // the cash book, whose "집계현황" opens the summary report
        QWidget* cash = w.ActiveForm();
        ASSERT_NE(cash, nullptr);
        cash->findChild<QPushButton*>(QStringLiteral("BtnFunc_6"))->click();
        ASSERT_TRUE(QueuePassed());
        check("frmCashPaymentReport");
        EXPECT_EQ(msgs.count(), 0);
    }
}

TEST_F(OpenListsTest, EachDayListWindowIsHeadedByItsOwnTab) {
    MDIForm1 w;
    ShowAndActivate(w);
    SimulatedLogin login(w);
    run(w, 0);
    const struct {
        int id;
        const char* heading;
    } cases[] = {{2004, "금일배차"}, {2005, "금일반납"}, {2006, "배차지연"}, {2007, "반납지연"}};
    QList<QWidget*> windows;
    for (const auto& c : cases) {
        run(w, c.id);
        QWidget* list = w.ActiveForm();
        ASSERT_NE(list, nullptr) << c.id;
        EXPECT_FALSE(windows.contains(list)) << c.id << " opens a window of its own";
        windows << list;
    }
    // All four open at once, each still under its own heading: caption, frame and title panel.
    for (int i = 0; i < 4; ++i) {
        const QString heading = QString::fromUtf8(cases[i].heading);
        EXPECT_EQ(windows[i]->windowTitle(), heading) << cases[i].id;
        EXPECT_EQ(windows[i]->parentWidget()->windowTitle(), heading) << cases[i].id;
        EXPECT_EQ(windows[i]->findChild<QLabel*>(QStringLiteral("Panel1"))->text(), heading) << cases[i].id;
    }
}

} // namespace

TEST_F(OpenListsTest, TheMainWindowOpensWithinAScreenSmallerThanItsDefaultSize) {
    MDIForm1 w;
    const QRect avail = w.screen()->availableGeometry();
    ASSERT_LT(avail.height(), w.height() + kUnframedAllowance) << "the test screen is expected to be smaller than the window";
    w.showOnScreen();
    QTRY_VERIFY(w.isVisible());
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    QTRY_VERIFY(w.height() <= avail.height());
}
