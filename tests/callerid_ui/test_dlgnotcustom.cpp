// The caller-ID client's copy of the non-customer dialog: the number as typed, the user and branch
// of its line, its own connection and reporter, and its popup reloaded before the connection closes.
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "callerid/CidDb.h"
#include "callerid/client/ui/dlgNotCustom.h"
#include "core/db/DBConnect.h"
#include "core/settings/Session.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Checks a save from the client's non-customer dialog when it succeeds and when the database
// cannot be reached. The fixture fills gCidArgs with the test database's connection values, which
// the dialog's save connects by, and resets them and the reporter afterwards. A good save stores
// the entry, calls the reload callback while gConn is open and closes with Accepted; a failed one
// reports and leaves the dialog showing.
class HalvexNotCustomTest : public DbTest {
protected:
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM CIDNotCustom"));
        InstallCidReporter(CidProgram::Halvex);
        gCidArgs = CidArgValues();
        gCidArgs.dbServer = gDBServer;
        gCidArgs.dbPort = gDBPort;
        gCidArgs.dbName = gDBName;
        gCidArgs.dbUser = gDBUser;
        gCidArgs.dbPass = gDBPass;
        gCidArgs.adminCd = QStringLiteral("0");
    }
    void TearDown() override {
        SetShowDBError({});
        gCidArgs = CidArgValues();
        DbTest::TearDown();
    }
};

TEST_F(HalvexNotCustomTest, ASaveKeepsTheNumberAsTypedAndReloadsThePopupWhileOpen) {
    dlgNotCustom dlg;
    bool reloadedOpen = false;
    // Records the connection's state at the moment of the callback; asking after the save would
    // not show whether the popup could still have read through it.
    dlg.setPopupReload([&] { reloadedOpen = gConn.isOpen(); });
    dlg.prepareNew(QStringLiteral("0212345678"), false);
    dlg.show();
    EXPECT_EQ(dlg.objectName(), QStringLiteral("dlgNotCustom"));
    EXPECT_EQ(dlg.box(2)->text(), QStringLiteral("0212345678"));
    dlg.box(3)->setText(QStringLiteral("01012345678"));
    // No hyphens are put in, neither here nor in the prepared number, and the table must hold the
    // same bare digits.
    EXPECT_EQ(dlg.box(3)->text(), QStringLiteral("01012345678"));
    EXPECT_EQ(dlg.findChild<QPushButton*>(QStringLiteral("BtnExit"))->text(), QStringLiteral("닫기(E)"));
    EXPECT_EQ(dlg.findChild<QPushButton*>(QStringLiteral("BtnSerchCustom"))->text(), QStringLiteral("고객검색"));
    dlg.box(0)->setText(QStringLiteral("퀵서비스"));
    QTest::keyClick(dlg.box(0), Qt::Key_F5);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(reloadedOpen);
    QSqlQuery q = shopSql(QStringLiteral("SELECT PhoneNo1, PhoneNo2, AdminCd, AgentCd IS NULL FROM CIDNotCustom"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("0212345678"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("01012345678"));
    EXPECT_FALSE(q.value(2).isNull()); // the built-in login's 0 stays 0
    EXPECT_EQ(q.value(2).toInt(), 0);
    // The fixture sets no branch, so the column must be NULL.
    EXPECT_TRUE(q.value(3).toBool());
    EXPECT_EQ(msgs.count(), 1);
}

TEST_F(HalvexNotCustomTest, AFailedSaveIsTheClientsReportAndTheDialogStays) {
    dlgNotCustom dlg;
    int reloads = 0;
    dlg.setPopupReload([&] { ++reloads; });
    dlg.prepareNew(QString(), false);
    dlg.show();
    dlg.box(0)->setText(QStringLiteral("퀵서비스"));
    // The kept connection has to go before the port is changed; otherwise the save could still go
    // through on it and nothing would fail.
    ReleaseKeptDB();
    gCidArgs.dbPort = QStringLiteral("1");
    dlg.BtnSave_Click();
    // Two attempts, each told with the client's title.
    ASSERT_EQ(msgs.count(), 2);
    for (const MsgRequest& m : msgs.shown())
        EXPECT_EQ(m.title, CidErrorTitle(CidProgram::Halvex));
    EXPECT_TRUE(dlg.isVisible());
    // The popup is reloaded only after a save that went through.
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(dlg.box(0)->text(), QStringLiteral("퀵서비스"));
}

} // namespace
