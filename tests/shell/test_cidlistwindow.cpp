// A form kept as a window of its own: outside the work area, one instance however it is asked for,
// found by its form name, brought back from the taskbar, left open when the work area closes and
// gone with the main window. The received-calls list is one: the login's timer and "발신자번호"
// give the same.
#include "MessageCapture.h"
#include "ShellTestHelpers.h"
#include "TestDatabase.h"

#include "comms/ui/dlgCIDList.h"
#include "core/app/OpenForms.h"
#include "shell/SessionStart.h"

#include <QComboBox>
#include <QMdiArea>
#include <QTest>
#include <gtest/gtest.h>

class OwnWindowForm : public QWidget {
    Q_OBJECT
public:
    int searches = 0;
public Q_SLOTS:
    void BtnSerch_Click() { ++searches; }
};

namespace {

TEST(OwnWindows, AKeptFormIsOneTopLevelWindowFoundByNameThatOutlivesTheWorkAreasWindows) {
    LoginScreenStandIn standIn;
    ChildWindows::KeepTopLevel(QStringLiteral("frmOwnWindow"));
    QPointer<OwnWindowForm> made;
    int creations = 0;
    const auto create = [&]() -> QWidget* {
        ++creations;
        made = new OwnWindowForm;
        made->setObjectName(QStringLiteral("frmOwnWindow"));
        return made.data();
    };
    {
        MDIForm1 w;
        w.setEndHandler([] {});
        ShowAndActivate(w);
        SimulatedLogin login(w);
        QWidget* first = w.childWindows()->showSingle(QStringLiteral("frmOwnWindow"), true, create);
        ASSERT_EQ(first, made.data());
        EXPECT_TRUE(first->isWindow());
        EXPECT_EQ(first->parentWidget(), nullptr);
        EXPECT_TRUE(OpenForms(w, QStringLiteral("frmOwnWindow")).isEmpty());

        // Asked for again, minimised: the same window, restored.
        first->showMinimized();
        EXPECT_EQ(w.childWindows()->showSingle(QStringLiteral("frmOwnWindow"), true, create), first);
        EXPECT_FALSE(first->isMinimized());
        EXPECT_EQ(creations, 1);

        EXPECT_EQ(FindOpenForm(QStringLiteral("frmOwnWindow")), first);
        EXPECT_EQ(FindOpenForms(QStringLiteral("frmOwnWindow")), QList<QWidget*>{first});
        EXPECT_TRUE(CallOpenForm(QStringLiteral("frmOwnWindow"), "BtnSerch_Click"));
        EXPECT_EQ(made->searches, 1);

        // The work area's windows close without it; closed itself, it is made anew.
        EXPECT_EQ(w.childWindows()->closeAll(), 0);
        EXPECT_EQ(FindOpenForm(QStringLiteral("frmOwnWindow")), first);
        first->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(made.isNull());
        EXPECT_EQ(FindOpenForm(QStringLiteral("frmOwnWindow")), nullptr);
        w.childWindows()->showSingle(QStringLiteral("frmOwnWindow"), true, create);
        EXPECT_EQ(creations, 2);
        ASSERT_FALSE(made.isNull());
    }
    // No parent holds it: it goes with the main window.
    EXPECT_TRUE(made.isNull());
}

class CidListWindowTest : public DbTest {
protected:
    MessageCapture msgs;
    LoginScreenStandIn screens;
    CidOpener previous;

    void SetUp() override {
        DbTest::SetUp();
        // Which program the login starts is another test's; here only the list.
        previous = SetCidOpener([](int) {});
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Admin (AdminCd, AdminNm, LoginID) VALUES (12, '김상담', 'sangdam') "
                               "ON CONFLICT DO NOTHING"));
    }
    void TearDown() override {
        SetCidOpener(previous);
        DbTest::TearDown();
    }
};

TEST_F(CidListWindowTest, TheLoginsTimerAndTheRibbonGiveTheSameWindowOfItsOwn) {
    MDIForm1 w;
    w.setEndHandler([] {});
    ShowAndActivate(w);
    SimulatedLogin login(w);
    RunDelayedCallerId(&w);
    EXPECT_FALSE(gBusy);
    auto* list = qobject_cast<dlgCIDList*>(FindOpenForm(QStringLiteral("dlgCIDList")));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isWindow());
    EXPECT_EQ(list->parentWidget(), nullptr);
    EXPECT_TRUE(OpenForms(w, QStringLiteral("dlgCIDList")).isEmpty());
    // Loaded in full though the timer held the busy flag, and activated once it let go.
    EXPECT_EQ(list->statusText(1), QStringLiteral("홍길동 (0) 가 접속하였습니다."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->activateCount() > 0 && list->pager(); }, 10000));
    EXPECT_GE(list->findChild<QComboBox*>(QStringLiteral("CbStaff"))->count(), 2);

    // Minimised, then the first command after the login, which closes what the login left open.
    const QPointer<QWidget> guard(list);
    list->showMinimized();
    w.CommandBars_Execute(6006);
    ASSERT_FALSE(guard.isNull());
    EXPECT_EQ(FindOpenForm(QStringLiteral("dlgCIDList")), list);
    EXPECT_FALSE(list->isMinimized());
    EXPECT_EQ(int(QApplication::topLevelWidgets().count(list)), 1);
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace

#include "test_cidlistwindow.moc"
