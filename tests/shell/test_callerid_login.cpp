// What a login starts of the caller-ID programs with the screens' own opener, against the stand-in
// copied as Morrab and Halvex: the server at once, the client when the main window's Timer1 fires,
// and the message when the server's program is not there.
#include "EventWaits.h"
#include "MessageCapture.h"
#include "ShellTestHelpers.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "tests/comms/SmsTestEnv.h"

#include "core/settings/AppPaths.h"
#include "shell/SessionStart.h"

#include <QTest>
#include <QTimer>

namespace {

class CallerIdLoginTest : public DbTest {
protected:
    MessageCapture msgs;
    SmsTestEnv env;
    LoginScreenStandIn screens;
    std::unique_ptr<MDIForm1> w;

    void SetUp() override {
        DbTest::SetUp();
        w = std::make_unique<MDIForm1>();
        w->setEndHandler([] {});
        ShowAndActivate(*w);
        gAdminNm = QStringLiteral("상담");
    }
    void TearDown() override {
        w.reset();
        env.endStandIns();
        DbTest::TearDown();
    }
    void setup(const QByteArray& ini) { WriteFileBytes(AppFile(QStringLiteral("CIDSetup.ini")), ini); }
    QTimer* timer() const { return w->findChild<QTimer*>(QStringLiteral("Timer1")); }
};

TEST_F(CallerIdLoginTest, TheServerAtOnceAndTheClientWhenTheTimerFires) {
    env.putStandIn(QStringLiteral(ORV_SMS_STANDIN), QStringLiteral("Morrab"));
    env.putStandIn(QStringLiteral(ORV_SMS_STANDIN), QStringLiteral("Halvex"));
    setup("[CID]\nCIDCS=1\nCIDOPEN=1\n");
    OpenSessionScreens(w.get(), false);
    StandInRecord r;
    ASSERT_TRUE(env.nextReport(&r));
    EXPECT_EQ(r.program, QStringLiteral("Morrab"));
    ASSERT_NE(timer(), nullptr);
    ASSERT_TRUE(timer()->isActive());
    timer()->start(0);
    ASSERT_TRUE(env.nextReport(&r));
    EXPECT_EQ(r.program, QStringLiteral("Halvex"));
    EXPECT_FALSE(gBusy);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CallerIdLoginTest, WithoutTheListOnlyTheServerStarts) {
    env.putStandIn(QStringLiteral(ORV_SMS_STANDIN), QStringLiteral("Morrab"));
    env.putStandIn(QStringLiteral(ORV_SMS_STANDIN), QStringLiteral("Halvex"));
    setup("[CID]\nCIDCS=1\nCIDOPEN=0\n");
    OpenSessionScreens(w.get(), false);
    StandInRecord r;
    ASSERT_TRUE(env.nextReport(&r));
    EXPECT_EQ(r.program, QStringLiteral("Morrab"));
    EXPECT_TRUE(timer() == nullptr || !timer()->isActive());
    ASSERT_TRUE(QueuePassed()); // a start the login queued would have run by now
    EXPECT_FALSE(SideProgramRunning(QStringLiteral("Halvex")));
}

TEST_F(CallerIdLoginTest, AnEmptyRoleStartsNothingAndAMissingServerIsSaid) {
    setup("[CID]\nCIDCS=\nCIDOPEN=\n");
    OpenSessionScreens(w.get(), false);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(timer() == nullptr || !timer()->isActive());

    setup("[CID]\nCIDCS=1\n");
    OpenSessionScreens(w.get(), false);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("CID발신자 Server 프로그램이 없습니다. 업데이트를 진행하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("발신자 표시"));
}

} // namespace
