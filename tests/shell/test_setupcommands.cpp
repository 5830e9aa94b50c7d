// The settings dialog from the ribbon: each command opens it on its page, its shortcut shows the
// insurance-replacement list in the main window, and a user without the read right sees no dialog.
#include "tests/office/SetupDialogTest.h"
#include "tests/office/SetupTestHelpers.h"
#include "tests/shell/ShellTestHelpers.h"

#include "core/app/DialogRunner.h"

namespace {

TEST_F(SetupDialogTest, TheRibbonOpensItOnItsPageAndItsShortcutShowsTheInsurerList) {
    MDIForm1 w;
    ShowAndActivate(w);
    SimulatedLogin login(w);
    w.CommandBars_Execute(0); // closes what the login left open
    QStringList pages;
    const DialogRunner previous = SetDialogRunner([&pages](QDialog& d) {
        auto* setup = qobject_cast<dlgSetup*>(&d);
        EXPECT_NE(setup, nullptr);
        if (!setup)
            return int(QDialog::Rejected);
        pages << setup->currentPage();
        if (setup->currentPage() == QLatin1String("INSUAMT"))
            setup->CommandButtonX1_Click();
        return d.result();
    });
    for (int id : {7038, 7031, 7044, 7043})
        w.CommandBars_Execute(id);
    SetDialogRunner(previous);
    EXPECT_EQ(pages.join(QLatin1Char(' ')), QStringLiteral("FtpServer COMPANY CCUSTOMER INSUAMT"));
    EXPECT_EQ(OpenFormNames(w), QStringList{QStringLiteral("frmOrder_INSU")});
    EXPECT_EQ(msgs.count(), 0);
}

// From the ribbon, a user without the read right is told so once per command and no settings
// dialog opens, on any page; with the right it opens on its page with the stored values.
TEST_F(SetupDialogTest, ARefusedUserSeesTheRefusalAndNoDialog) {
    shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, RegDt) VALUES ('저장된 상호', now())"));
    MDIForm1 w;
    ShowAndActivate(w);
    SimulatedLogin login(w);
    w.CommandBars_Execute(0);
    actAs(7, "0111111");
    msgs.clear();
    QStringList shown;
    const DialogRunner previous = SetDialogRunner([&shown](QDialog& d) {
        auto* setup = qobject_cast<dlgSetup*>(&d);
        shown << (setup ? setup->currentPage() + QLatin1Char(' ') + UpdateBox(*setup, 1)->text()
                        : d.objectName());
        return int(QDialog::Rejected);
    });
    for (int id : {7031, 7033, 7038}) {
        SCOPED_TRACE(id);
        msgs.clear();
        w.CommandBars_Execute(id);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("[조회권한]")))
            << msgs.last().text.toStdString();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.findChildren<dlgSetup*>().isEmpty());
    }
    EXPECT_TRUE(shown.isEmpty());

    shopSql(QStringLiteral("DELETE FROM AdminView"));
    actAs(7, "1110111");
    msgs.clear();
    w.CommandBars_Execute(7038);
    SetDialogRunner(previous);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(shown, QStringList{QStringLiteral("FtpServer 저장된 상호")});
}

} // namespace
