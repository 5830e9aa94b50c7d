#include "core/app/DialogRunner.h"
#include "MessageCapture.h"
#include "ShellTestHelpers.h"

#include "core/files/Desktop.h"
#include "core/settings/InstallSettings.h"
#include "core/app/OpenForms.h"
#include "core/app/OpenRefusal.h"
#include "shell/CommandDispatcher.h"
#include "shell/DockingLayout.h"
#include "core/app/FormRegistry.h"
#include "shell/PlaceholderWindow.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A report form that records what was set on it and when.
class FakeStatusForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int gType MEMBER gType)
public:
    // The tabs are added before the signal is connected, because adding the first tab already
    // moves the index from -1 to 0 and would be logged as a switch.
    FakeStatusForm() {
        setObjectName(QStringLiteral("frmCarCurStatus"));
        auto* tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("TabControl"));
        for (int i = 0; i < 3; ++i)
            tabs->addTab(new QWidget, QString::number(i));
        // gType and the visibility are read at the moment of the switch, so one log line shows
        // whether the property came before the tab and the tab before the show. Choosing tab 0
        // logs nothing, since the index does not change.
        connect(tabs, &QTabWidget::currentChanged, this, [this](int i) {
            log << QStringLiteral("tab %1 gType %2 shown %3").arg(i).arg(gType).arg(isVisible());
        });
    }
    // Starts at -1 so that an unset property differs from the 0 and 1 the commands assign.
    int gType = -1;
    QStringList log;
};

// A dialog with a loader, as the code-list editor and the settings dialog have.
class FakeDialog : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString nFrmNm MEMBER nFrmNm)
public:
    // The name is passed in so that one class can stand for both dlgBasicCode and dlgSetup.
    explicit FakeDialog(const QString& name) { setObjectName(name); }
    // Q_INVOKABLE makes the method callable by name through the meta-object. The entry includes
    // nFrmNm as it is during the call, which reveals whether the property was set earlier or
    // later.
    Q_INVOKABLE void SetBasicType(const QString& group) {
        log << QStringLiteral("SetBasicType %1 nFrmNm '%2'").arg(group, nFrmNm);
    }
    Q_INVOKABLE void TreeView1_NodeClick(const QString& key) { log << QStringLiteral("page ") + key; }
    QString nFrmNm;
    QStringList log;
};

namespace {

// Holds a logged-in main window with no forms open, and the record of every dialog handed to the
// runner.
class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        ShowAndActivate(w);
        ASSERT_EQ(w.activateCount(), 1);
        // The login is made here and not as a plain member because the window has to be shown and
        // activated first.
        login = std::make_unique<SimulatedLogin>(w);
        w.CommandBars_Execute(0); // the first command after the login closes the login screen
        ASSERT_TRUE(w.childWindows()->forms().isEmpty());
        // Everything is copied out during the call, since the dialog may be destroyed as soon as
        // the runner returns.
        previousRunner = SetDialogRunner([this](QDialog& dialog) {
            QDialog* d = &dialog;
            // Joined as name|title, so a dialog without a title leaves nothing after the bar, as
            // in "dlgSetup|".
            modalSeen << d->objectName() + '|' + d->windowTitle();
            lastModal = d;
            modalParent = d->parentWidget();
            modality = d->windowModality();
            if (auto* fake = qobject_cast<FakeDialog*>(d))
                modalLog << fake->log << QStringLiteral("nFrmNm ") + fake->nFrmNm;
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override {
        // The runner set in SetUp captures this fixture, so it must be replaced before the fixture
        // is destroyed.
        SetDialogRunner(previousRunner);
        for (const char* form : {"frmCarCurStatus", "dlgBasicCode", "dlgSetup", "frmBoard", "frmRentDayCodeSum"})
            RegisterForm(QString::fromLatin1(form), {});
        gBusy = false;
    }

    LoginScreenStandIn loginStandIn;
    MDIForm1 w;
    std::unique_ptr<SimulatedLogin> login;
    DialogRunner previousRunner;
    QStringList modalSeen, modalLog;
    // A QPointer, so a test can tell that the dialog was destroyed after it ran.
    QPointer<QDialog> lastModal;
    QWidget* modalParent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
};

TEST_F(DispatcherTest, OneWindowCommandsReuseTheirWindow) {
    // The contract list is a real list now: without a shop database its first activation reports
    // the failed connection, which is recorded here instead of waiting for a click.
    MessageCapture msgs;
    gBusy = true; // the dispatcher does not wait for the busy flag
    // A one-window command: the list of the cars paid in full.
    w.CommandBars_Execute(3018);
    QWidget* order = w.ActiveForm();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->objectName(), QStringLiteral("frmCarBuy"));
    EXPECT_EQ(order->windowTitle(), QStringLiteral("완납차량현황"));

    w.CommandBars_Execute(2003);
    EXPECT_EQ(w.ActiveForm()->objectName(), QStringLiteral("frmRenter"));
    // Another window is in front by now, so this has to bring the first list forward again and not
    // just leave it active.
    w.CommandBars_Execute(3018);
    EXPECT_EQ(OpenForms(w, QStringLiteral("frmCarBuy")), QList<QWidget*>{order});
    EXPECT_EQ(w.ActiveForm(), order); // brought to the front, not made again

    // The received-calls list is one window of its own, outside the work area.
    w.CommandBars_Execute(6006);
    // Looked up with FindOpenForm because OpenForms covers the main window's work area, where this
    // list must not appear.
    QWidget* calls = FindOpenForm(QStringLiteral("dlgCIDList"));
    w.CommandBars_Execute(6006);
    ASSERT_NE(calls, nullptr);
    EXPECT_EQ(FindOpenForm(QStringLiteral("dlgCIDList")), calls);
    EXPECT_TRUE(calls->isWindow());
    EXPECT_TRUE(OpenForms(w, QStringLiteral("dlgCIDList")).isEmpty());

    // Once its window is closed the command makes a new one.
    order->parentWidget()->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(OpenForms(w, QStringLiteral("frmCarBuy")).isEmpty());
    w.CommandBars_Execute(3018);
    EXPECT_EQ(OpenForms(w, QStringLiteral("frmCarBuy")).size(), 1);
}

TEST_F(DispatcherTest, NewWindowCommandsOpenAnotherEachTime) {
    // The sales by code read the shop database; a stand-in keeps this to the window handling.
    RegisterForm(QStringLiteral("frmRentDayCodeSum"), [](QWidget*) {
        auto* f = new FakeStatusForm;
        // FakeStatusForm names itself frmCarCurStatus, so the name is replaced with the one this
        // command's form is looked up by.
        f->setObjectName(QStringLiteral("frmRentDayCodeSum"));
        return f;
    });
    w.CommandBars_Execute(5008);
    w.CommandBars_Execute(5008);
    const QList<QWidget*> reports = OpenForms(w, QStringLiteral("frmRentDayCodeSum"));
    ASSERT_EQ(reports.size(), 2);
    EXPECT_NE(reports[0], reports[1]);

    // The status sheet reads the shop database; a stand-in keeps this to the window handling.
    RegisterForm(QStringLiteral("frmCarCurStatus"), [](QWidget*) { return new FakeStatusForm; });
    // Two commands share one form and differ in gType, 0 for 2018 and 1 for 2019, so both windows
    // must stay open side by side.
    w.CommandBars_Execute(2018);
    w.CommandBars_Execute(2019);
    const QList<QWidget*> status = OpenForms(w, QStringLiteral("frmCarCurStatus"));
    ASSERT_EQ(status.size(), 2);
    EXPECT_EQ(qobject_cast<FakeStatusForm*>(status[0])->gType, 0);
    EXPECT_EQ(qobject_cast<FakeStatusForm*>(status[1])->gType, 1);
    EXPECT_EQ(w.ActiveForm(), status[1]);
}

TEST_F(DispatcherTest, PropertiesAndTabAreSetBeforeTheFormShows) {
    // Filled by the factory, in the order the forms are made, so made[0] belongs to 2019 and
    // made[1] to 2018.
    QList<QPointer<FakeStatusForm>> made;
    RegisterForm(QStringLiteral("frmCarCurStatus"), [&](QWidget*) {
        auto* f = new FakeStatusForm;
        made << f;
        return f;
    });
    w.CommandBars_Execute(2019);
    w.CommandBars_Execute(2018);
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made[0]->gType, 1);
    // The single entry proves the whole order: gType was already 1 when the tab moved from 0 to 1,
    // and the form was still hidden.
    EXPECT_EQ(made[0]->log, QStringList{QStringLiteral("tab 1 gType 1 shown 0")});
    EXPECT_TRUE(made[0]->isVisible());
    EXPECT_EQ(made[1]->gType, 0);
    // Tab 0 is current from the start and its choice leaves no log entry, so the index is read
    // directly.
    EXPECT_EQ(made[1]->findChild<QTabWidget*>(QStringLiteral("TabControl"))->currentIndex(), 0);
}

TEST_F(DispatcherTest, ModalCommandsRunTheirDialogOverTheMainWindow) {
    RegisterForm(QStringLiteral("dlgBasicCode"),
                 [](QWidget*) { return new FakeDialog(QStringLiteral("dlgBasicCode")); });
    RegisterForm(QStringLiteral("dlgSetup"),
                 [](QWidget*) { return new FakeDialog(QStringLiteral("dlgSetup")); });

    // The log must read SetBasicType with an empty nFrmNm and then MDI when the dialog runs.
    // Setting the property before the call would change the first entry.
    w.CommandBars_Execute(7007);
    // The group is set first; the dialog then works as an editor that writes nothing back.
    EXPECT_EQ(modalLog,
              (QStringList{QStringLiteral("SetBasicType 20 nFrmNm ''"), QStringLiteral("nFrmNm MDI")}));
    EXPECT_EQ(modalParent, &w);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_TRUE(lastModal.isNull()); // gone once it has closed

    // The expected page calls per command. 7031 has none, so it opens the settings dialog without
    // choosing a page.
    const struct {
        int id;
        QStringList log;
    } pages[] = {{7039, {QStringLiteral("page COMPANY")}},
                 {7042, {QStringLiteral("page COMPANY")}},
                 {7038, {QStringLiteral("page FtpServer")}},
                 {7044, {QStringLiteral("page CCUSTOMER")}},
                 {7031, {}}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.id);
        // modalLog grows with every dialog, so it is emptied to compare one command at a time.
        modalLog.clear();
        w.CommandBars_Execute(p.id);
        // The runner adds the nFrmNm entry after the page calls. It is empty here, unlike the MDI
        // of the code editor: 7038 gives "page FtpServer" and then "nFrmNm ".
        EXPECT_EQ(modalLog, p.log + QStringList{QStringLiteral("nFrmNm ")});
    }

    modalSeen.clear();
    w.CommandBars_Execute(6013); // the holiday dialog, modal like the placeholders
    EXPECT_EQ(modalSeen, QStringList{QStringLiteral("dlgHoliday|공휴일 설정")});
    EXPECT_TRUE(w.childWindows()->forms().isEmpty());
}

// A form that refuses while it is built (a right refused) is never shown, whichever way its command
// opens it: a modal dialog, a window per command, one window.
TEST_F(DispatcherTest, AFormThatRefusedToOpenShowsNothing) {
    // Captured by reference, so clearing it later lets the same registered factories succeed.
    bool refuse = true;
    QList<QPointer<QWidget>> made;
    // Notes the widget and marks it as refused before the factory returns it, so the dispatcher
    // receives a form that has already refused.
    auto refusing = [&](QWidget* w) {
        made << w;
        if (refuse)
            RefuseOpen(w);
        return w;
    };
    RegisterForm(QStringLiteral("dlgSetup"),
                 [&](QWidget*) { return refusing(new FakeDialog(QStringLiteral("dlgSetup"))); });
    RegisterForm(QStringLiteral("frmCarCurStatus"), [&](QWidget*) { return refusing(new FakeStatusForm); });
    RegisterForm(QStringLiteral("frmBoard"), [&](QWidget*) {
        auto* board = new QWidget;
        board->setObjectName(QStringLiteral("frmBoard"));
        return refusing(board);
    });
    for (int id : {7031, 7033, 2018, int(kCmdRequestBoard)}) {
        SCOPED_TRACE(id);
        made.clear();
        w.CommandBars_Execute(id);
        // Exactly one form is built per command: a refusal must not lead to a second attempt.
        ASSERT_EQ(made.size(), 1);
        // Gives a deletion that was put off until the event loop a chance to happen before the
        // pointer is checked.
        QCoreApplication::processEvents();
        EXPECT_TRUE(made[0].isNull()); // dropped, not left hidden
    }
    EXPECT_TRUE(modalSeen.isEmpty());
    EXPECT_TRUE(w.childWindows()->forms().isEmpty());

    // The same forms open once they no longer refuse.
    refuse = false;
    for (int id : {7033, 2018, int(kCmdRequestBoard)})
        w.CommandBars_Execute(id);
    // One entry, from 7033, shows that the refused dialogs of the first round never reached the
    // runner.
    EXPECT_EQ(modalSeen, QStringList{QStringLiteral("dlgSetup|")});
    QStringList open = OpenFormNames(w);
    // Sorted so that the comparison does not depend on the order in which the windows are listed.
    open.sort();
    EXPECT_EQ(open, (QStringList{QStringLiteral("frmBoard"), QStringLiteral("frmCarCurStatus")}));
}

TEST_F(DispatcherTest, MessageOnlyCommandsOpenNothing) {
    MessageCapture msgs;
    for (int id : {3019, 3020, 3021, 3022, 3024, 4002, 6004, 6007, 6008}) {
        SCOPED_TRACE(id);
        // Emptied for each id, so the count of 1 below means this command showed one message.
        msgs.clear();
        w.CommandBars_Execute(id);
        ASSERT_EQ(msgs.count(), 1);
        // The expected text, title and icon come from the command table itself, so the test
        // follows a change of wording there.
        EXPECT_EQ(msgs.last().text, FindCommand(id)->text);
        EXPECT_EQ(msgs.last().title, FindCommand(id)->title);
        EXPECT_EQ(msgs.last().icon, FindCommand(id)->icon);
        EXPECT_EQ(msgs.last().buttons, MsgButtons::Ok);
    }
    EXPECT_TRUE(w.childWindows()->forms().isEmpty());
    EXPECT_TRUE(modalSeen.isEmpty());
}

TEST_F(DispatcherTest, WebCommandsOpenTheInstallationsAddresses) {
    QList<QUrl> opened;
    // The opener captures a local list by reference, so the previous one is put back before the
    // test ends. Returning true reports the address as opened.
    const UrlOpener previous = SetUrlOpener([&](const QUrl& u) {
        opened << u;
        return true;
    });
    gInstall.homeUrl = QStringLiteral("https://support.example.com/");
    gInstall.manualUrl = QStringLiteral("https://support.example.com/manual.pdf");
    MessageCapture msgs;
    w.CommandBars_Execute(9813);
    w.CommandBars_Execute(9819);
    SetUrlOpener(previous);
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(gInstall.homeUrl), QUrl(gInstall.manualUrl)}));
    EXPECT_EQ(msgs.count(), 0);
    gInstall = InstallSettings::defaults();
}

// Goes through three failures in turn: no manual address, no home page address, and an address
// with no browser to open it. The running count of 1, 2 and 3 shows that each gives a single
// message.
TEST_F(DispatcherTest, HelpWithoutAnAddressOrABrowserSaysWhichIsMissingOnce) {
    bool browser = true;
    const UrlOpener previous = SetUrlOpener([&](const QUrl&) { return browser; });
    MessageCapture msgs;
    gInstall.manualUrl.clear();
    w.CommandBars_Execute(kCmdManual);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("MANUALURL")));
    gInstall.homeUrl.clear();
    w.CommandBars_Execute(kCmdHomePage);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("HOMEURL")));
    // The opener holds this variable by reference, so from here on it reports failure without
    // being installed again.
    browser = false;
    gInstall.manualUrl = QStringLiteral("file:///usr/share/doc/orvessa/help.html");
    w.CommandBars_Execute(kCmdManual);
    // Restored before the assertion that can end the test early, so the replaced opener is not
    // left behind.
    SetUrlOpener(previous);
    ASSERT_EQ(msgs.count(), 3);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("웹 페이지를 열 웹 브라우저가 없습니다.")));
    for (const MsgRequest& m : msgs.shown())
        EXPECT_FALSE(m.title.contains(QStringLiteral("DLL")));
    gInstall = InstallSettings::defaults();
}

TEST_F(DispatcherTest, LaterOperationsOpenThePlaceholderUntilTheyExist) {
    // The SMS hand-off's service, taken away, stands for a service not registered yet.
    RegisterService(QStringLiteral("MakeSMSFileFromGrid"), {});
    w.CommandBars_Execute(6005);
    QWidget* sms = w.ActiveForm();
    ASSERT_NE(sms, nullptr);
    EXPECT_EQ(sms->objectName(), QStringLiteral("MakeSMSFileFromGrid"));
    EXPECT_EQ(sms->windowTitle(), QStringLiteral("문자메시지"));
    sms->parentWidget()->close();

    // With a service registered the same command runs it once and opens no placeholder.
    int ran = 0;
    RegisterService(QStringLiteral("MakeSMSFileFromGrid"), [&] { ++ran; });
    w.CommandBars_Execute(6005);
    // The service captures ran by reference, so it is taken away again as soon as the command has
    // run.
    RegisterService(QStringLiteral("MakeSMSFileFromGrid"), {});
    EXPECT_EQ(ran, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.childWindows()->forms().isEmpty());

    // Drop-downs and unknown ids do nothing.
    MessageCapture msgs;
    for (int id : {2022, 5007, 1077, 424242})
        w.CommandBars_Execute(id);
    EXPECT_TRUE(w.childWindows()->forms().isEmpty());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(DispatcherTest, RemoteSupportOpensItsPageInTheBrowser) {
    gInstall.remoteUrl = QStringLiteral("https://remote.example.com/support");
    QList<QUrl> opened;
    const UrlOpener previous = SetUrlOpener([&](const QUrl& u) {
        opened << u;
        return true;
    });
    w.CommandBars_Execute(9812);
    SetUrlOpener(previous);
    // The settings are reset before the check, which is why the address is written out there and
    // not read from gInstall.
    gInstall = InstallSettings::defaults();
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://remote.example.com/support"))});
    EXPECT_TRUE(w.childWindows()->forms().isEmpty());
}

TEST_F(DispatcherTest, CloseAllAsksEachWindowOnceAndGoesOn) {
    MessageCapture msgs; // the reservation list finds no database here and says so
    RefusingForm* board = nullptr;
    // The assignment both stores the form for the checks below and returns it to the dispatcher.
    RegisterForm(QStringLiteral("frmBoard"), [&](QWidget*) { return board = new RefusingForm; });
    // The refusing board is opened between two other windows, so closing must carry on past a
    // refusal whichever end it starts from.
    w.CommandBars_Execute(2002);
    w.CommandBars_Execute(9817);
    w.CommandBars_Execute(5008);
    ASSERT_NE(board, nullptr);

    w.CommandBars_Execute(9815);
    EXPECT_EQ(OpenFormNames(w), QStringList{QStringLiteral("frmBoard")});
    // One question shows that a window that refuses is not asked again in the same pass.
    EXPECT_EQ(board->asked, 1);
}

TEST_F(DispatcherTest, ResetStartPageForgetsTheLayoutAndKeepsTheOpenPage) {
    QTemporaryDir dir;
    // Sends the user's settings to a temporary directory. It has to come before the QSettings
    // objects below are made.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    {
        // The braces end this object's life, which writes the values out before the command looks
        // at them.
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, kLayoutOrganization, kLayoutApplication);
        s.setValue(kMainInforLayoutGroup + QStringLiteral("/Pane-1/Width"), 200);
        s.setValue(kMainInforLayoutGroup + QStringLiteral("/Pane-20/Width"), 100);
        s.setValue(kMainInforLayoutGroup + QStringLiteral("/Summary/Count"), 8);
        s.setValue(kMainInforLayoutGroup + QStringLiteral("/State"), 1);
        // Lies outside the layout group, to show that the reset removes the layout and leaves
        // other settings alone.
        s.setValue(QStringLiteral("Other/Keep"), 1);
    }
    w.CommandBars_Execute(2001);
    QWidget* first = w.ActiveForm();
    // Created after the start page has opened, so the count below covers the reset command alone.
    MessageCapture msgs;
    w.CommandBars_Execute(9816);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("메인화면 배치 초기화가 완료되었습니다.!!!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("메인화면 초기화"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
    {
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, kLayoutOrganization, kLayoutApplication);
        EXPECT_FALSE(s.contains(kMainInforLayoutGroup + QStringLiteral("/Pane-1/Width")));
        EXPECT_FALSE(s.contains(kMainInforLayoutGroup + QStringLiteral("/State")));
        // The group has to be gone as a whole, not just the two keys checked above.
        EXPECT_FALSE(s.childGroups().contains(QStringLiteral("DockingPaneLayouts")));
        EXPECT_EQ(s.value(QStringLiteral("Other/Keep")).toInt(), 1);
    }
    // The old start page stays; the next command opens a second one.
    EXPECT_EQ(OpenForms(w, QStringLiteral("frmMaininformation")), QList<QWidget*>{first});
    w.CommandBars_Execute(2001);
    EXPECT_EQ(OpenForms(w, QStringLiteral("frmMaininformation")).size(), 2);
}

} // namespace

#include "test_dispatcher.moc"
