// Lists opened from the ribbon: at a size where they can be read, and brought forward when their
// command is given again.
#include "MessageCapture.h"
#include "TestDatabase.h"
#include "tests/shell/ShellTestHelpers.h"

#include "core/DBConnect.h"
#include "widgets/GridHelpers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "widgets/SpreadGrid.h"
#include "office/frmAdmin.h"
#include "office/frmAgent.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// SetUp leaves one branch and one staff member, so each list opens with a single row and any later
// search would show in the count.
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
        // Loaded after AdminView is emptied and inside an open connection, so the commands run
        // under the rights of the empty table.
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }

    // Takes the list as the plain widget that ActiveForm returns. It must be a frmAdmin or a
    // frmAgent: whatever is not the first is read as the second.
    static int rows(QWidget* list) {
        if (auto* staff = qobject_cast<frmAdmin*>(list))
            return staff->grid()->sheet()->maxRows();
        return qobject_cast<frmAgent*>(list)->grid()->sheet()->maxRows();
    }
    // The short wait lets the event loop handle what the command queued before the windows are
    // looked at.
    static void run(MDIForm1& w, int id) {
        w.CommandBars_Execute(id);
        QTest::qWait(20);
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
            // A subwindow's geometry is in the coordinates of the viewport, so filling the work
            // area means equality with its rect.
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
    // Added while both lists are open: a command that searched again would show two rows, so the
    // counts of 1 at the end prove that the lists were left alone.
    shopSql(QStringLiteral(
        "INSERT INTO Admin (AdminNm, LoginID, Approve, UseType) VALUES ('이사용', 'lee', '1', '0')"));
    shopSql(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus) VALUES ('수원점', '0')"));

    // Each command brings its own list to the front, the same window, its rows as they were.
    for (int round = 0; round < 2; ++round) {
        // Each command is given while the other list lies in front. Comparing pointers rules out a
        // new window that merely looks the same.
        run(w, 7030);
        EXPECT_EQ(w.ActiveForm(), staff);
        // Stacking order runs from the bottom up, so last() is the window on top.
        EXPECT_EQ(w.mdiArea()->subWindowList(QMdiArea::StackingOrder).last()->widget(), staff);
        run(w, 4005);
        EXPECT_EQ(w.ActiveForm(), branches);
        EXPECT_EQ(w.mdiArea()->subWindowList(QMdiArea::StackingOrder).last()->widget(), branches);
    }
    // Each name comes once, so the repeated commands made no second window of either list.
    EXPECT_EQ(OpenFormNames(w), (QStringList{QStringLiteral("frmAdmin"), QStringLiteral("frmAgent")}));
    EXPECT_EQ(rows(staff), 1);
    EXPECT_EQ(rows(branches), 1);
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
