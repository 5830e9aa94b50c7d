// Nerrow offscreen: its start from Orvessa's line (the refusal, the counter), the account dialog
// (the password masked and stored protected, the switches, the save into the one row), the charge
// entry (whole counts only, the booking with its raise), and the bulk-send window's send and cancel
// through the web service.
#include "../sms/NerrowTestEnv.h"
#include "DialogScript.h"
#include "TestClock.h"
#include "TypeText.h"

#include "core/settings/AppPaths.h"
#include "core/files/Desktop.h"
#include "core/settings/OfficeClock.h"
#include "core/app/SideProgram.h"
#include "sms/web/WebSmsAccountStore.h"
#include "sms/ui/MakeSMSTransport.h"
#include "sms/web/ui/NerrowMain.h"
#include "sms/ui/SendPage.h"
#include "sms/web/ui/WebTransport.h"
#include "sms/web/ui/dlgWebSMSCharge.h"
#include "sms/web/ui/dlgWebSMSSetup.h"
#include "sms/ui/frmSMSMain.h"
#include "widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QStyle>
#include <QTest>
#include <QTextStream>
#include <QTimeZone>

namespace {

// Each test gets its own home directory with a configuration that points at the test database and
// the fake web service. The process-wide settings changed on the way in are put back on the way
// out, so one test's home, program directory or end handler does not reach the next. The fixtures
// for the two dialogs and for the bulk-send window build on it.
class NerrowWindowTest : public NerrowTest {
protected:
    // Counts the calls of the end handler that SetUp installs. A test that expects an end sets it
    // back to 0 first when an earlier start could have raised it.
    int ends = 0;
    // A QPointer turns null when the window is destroyed, so a test may delete the window itself
    // and TearDown's own delete then does nothing.
    QPointer<frmSMSMain> window;

    // The base runs first because the lines below read the fake's host. The home variable is set
    // before AppFile is asked for the path, so that the configuration lands in the temporary
    // directory.
    void SetUp() override {
        NerrowTest::SetUp();
        m_oldHome = qgetenv("ORVESSA_HOME");
        qputenv("ORVESSA_HOME", m_home.path().toUtf8());
        SetProgramDir(m_programs.path());
        // The handler replaces the real end of the program, so a refused start can be checked and
        // the test goes on. It holds a pointer to this fixture and therefore has to be taken out
        // before the fixture is destroyed.
        m_oldEnd = SetProgramEndHandler([this] { ++ends; });
        QFile f(AppFile(QStringLiteral("Orvessa.conf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The stream is declared after the file and so is destroyed before it: what it still
        // buffers is written while the file is open. The configuration is complete on disk once
        // SetUp returns, which is why a start belongs after it.
        QTextStream out(&f);
        const DbEndpoint& shop = gInstall.shop;
        out << "[Install]\nDBSERVER=" << shop.host << "\nDBPORT=" << shop.port << "\nDBNAME=" << shop.name
            << "\nDBUSER=" << shop.user << "\nDBPASS=" << shop.password << "\nDBTIMEOUT=5\nSECRETKEY="
            << gInstall.secretKey << "\nSMSWEBHOST=" << fake.host() << "\nSMSWEBTIMEOUT=2\n";
    }
    // The window goes first, while the end handler and the home it was started with are still in
    // place, and the events left over from it are worked off before anything is put back. The base
    // comes last, as it was set up first.
    void TearDown() override {
        delete window.data();
        QApplication::processEvents();
        SetProgramEndHandler(m_oldEnd);
        SetDupLoginWatch(true);
        SetProgramDir(QString());
        qputenv("ORVESSA_HOME", m_oldHome);
        NerrowTest::TearDown();
    }
    // Started as Orvessa starts it: the line without the password, which comes in the environment.
    frmSMSMain* start(const QStringList& arguments) {
        // Putting the password into the environment and taking it out again follows the way it
        // travels between the two programs. NerrowMain's answer is kept in `window` too and is
        // null for a refused start. The window of an earlier start is not deleted here, so a test
        // that starts twice deletes the first itself.
        qputenv(kSidePasswordVariable, gDBPass.toUtf8());
        const QString password = TakeSidePassword();
        window = NerrowMain(arguments, password);
        return window.data();
    }
    // BuildSideArgs may yield no line; an empty argument then stands in for it, and the tests that
    // expect a window fail at their first check.
    static QStringList line() { return {BuildSideArgs(SideLine::Nerrow, SessionSideLogin()).value_or(QString())}; }
    QString counterText() const { return window->findChild<QLabel*>(QStringLiteral("lblSMSCnt"))->text(); }
    // A column name cannot be bound as a query value, so it is put into the text of the statement;
    // the callers pass literals. The query has no condition because the table is expected to hold
    // one row.
    static QString column(const QString& name) {
        return shopScalar(QStringLiteral("SELECT %1 FROM SMSSetup").arg(name)).toString();
    }

private:
    QTemporaryDir m_home, m_programs;
    QByteArray m_oldHome;
    ProgramEndHandler m_oldEnd;
};

TEST_F(NerrowWindowTest, AStartWithoutOrvessasLineIsRefusedAndOpensNoWindow) {
    // The valid line is taken apart so that the last case differs from it in one place: the fields
    // at index 0 to 4 are kept, "x" goes in at index 5, and the rest follows from index 6.
    const QStringList fields = line().first().split(kSideArgSeparator);
    const struct {
        const char* name;
        QStringList arguments;
    } cases[] = {
        {"no line", {}},
        {"blanks", {QStringLiteral("   ")}},
        {"sixth field x", {QStringList(fields.mid(0, 5) + QStringList{QStringLiteral("x")} + fields.mid(6))
                               .join(kSideArgSeparator)}},
    };
    // Boxes and ends are reset in each round, so the count of one holds for the single case and
    // not for the sum of them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        ends = 0;
        EXPECT_EQ(start(c.arguments), nullptr);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("올바른 실행이 아닙니다. 메인 프로그램에서 실행하시길 바랍니다.!!!")));
        EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 실행 실패!!!"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        // A refusal has to end the program as well as return no window, and it has to do so once.
        EXPECT_EQ(ends, 1);
    }
}

// Three states of the counter are told apart: a number is shown grouped, a missing row opens the
// window with no number in the sentence, and a row whose counter is NULL stops the start with an
// error.
TEST_F(NerrowWindowTest, TheWindowOpensWithTheCounterAndANullCounterOpensNone) {
    shopSql(QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = 1234"));
    ASSERT_NE(start(line()), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Nerrow"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblLogo"))->text(), QStringLiteral("Nerrow 문자메시지"));
    EXPECT_EQ(counterText(), QStringLiteral("1,234건 남았습니다."));
    EXPECT_EQ(window->sendPage()->sender()->text(), QStringLiteral("02-555-1234"));
    // The password came from the environment, which no longer holds it.
    EXPECT_TRUE(qgetenv(kSidePasswordVariable).isEmpty());
    EXPECT_EQ(gDBPass, gInstall.shop.password);
    // The next start overwrites `window` without deleting what it points at, so the first window
    // has to go here.
    delete window.data();

    shopSql(QStringLiteral("DELETE FROM SMSSetup"));
    // The account is held in a global that outlives the window. Without this reset the values read
    // by the first start could show through although the row is gone.
    gWebSms = WebSmsAccount();
    ASSERT_NE(start(line()), nullptr);
    EXPECT_EQ(counterText(), QStringLiteral("건 남았습니다."));
    delete window.data();

    msgs.clear();
    ends = 0;
    // The row exists again and its counter is NULL, which is not the same as no row: this start is
    // refused, with one box and one end.
    shopSql(QStringLiteral("INSERT INTO SMSSetup (SMSRemainCnt) VALUES (NULL)"));
    EXPECT_EQ(start(line()), nullptr);
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral(" - 오류!!!"));
}

// The account dialog is built directly, without the main window. What it saves is checked in the
// table as well as in the program's copy of the account.
class WebSetupDialogTest : public NerrowWindowTest {
protected:
    std::unique_ptr<dlgWebSMSSetup> dialog;
    void open() {
        // A second call in the same test replaces the earlier dialog with one that has not been
        // activated yet and so reads the row afresh.
        dialog = std::make_unique<dlgWebSMSSetup>();
        dialog->show();
        QApplication::processEvents();
        // The offscreen platform may or may not deliver the activation that loads the row. The
        // dialog's own count decides, so that the load runs here when it is still due and is not
        // run twice.
        if (dialog->activateCount() == 0)
            dialog->Form_Activate();
    }
    QLineEdit* box(int i) const { return dialog->findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i)); }
    QCheckBox* option(int i) const { return dialog->findChild<QCheckBox*>(QStringLiteral("ChkOption_%1").arg(i)); }
};

// The stored row is compared box by box with what the dialog shows, and then a second activation
// is made to prove that the load happens once.
TEST_F(WebSetupDialogTest, TheRowIsReadOnceWithThePasswordInClearButMasked) {
    open();
    EXPECT_EQ(box(0)->text(), QStringLiteral("orvshop"));
    EXPECT_EQ(box(1)->text(), QString::fromLatin1(kPassword));
    EXPECT_EQ(box(1)->echoMode(), QLineEdit::Password);
    // The box holds the password itself, as the check of text() shows, while the display has one
    // asterisk for each of its characters.
    EXPECT_EQ(box(1)->displayText(), QString(int(qstrlen(kPassword)), QLatin1Char('*')));
    EXPECT_EQ(box(2)->text(), QStringLiteral("orvessa.co.kr"));
    EXPECT_EQ(box(3)->text(), QStringLiteral("02-555-1234"));
    EXPECT_EQ(box(4)->text(), QStringLiteral("오르베사렌트카"));
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_FALSE(option(1)->isChecked()); // stored NULL
    // A second activation keeps what was typed.
    box(0)->setText(QStringLiteral("typed"));
    dialog->Form_Activate();
    EXPECT_EQ(box(0)->text(), QStringLiteral("typed"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lblTitle1_1"))->text(), QStringLiteral("문자메시지 환경설정"));
}

// Which characters the number box takes, and how Enter, the arrow keys and Esc move through the
// dialog, checked with real key events since setText would bypass the key handling.
TEST_F(WebSetupDialogTest, TheKeysOfTheBoxes) {
    open();
    box(3)->clear();
    box(3)->setFocus();
    TypeText(box(3), QStringLiteral("a0b2x5"));
    // Letters stay out; the digits are grouped as a number.
    EXPECT_EQ(box(3)->text(), QStringLiteral("025"));
    box(3)->clear();
    // Dot and slash pass the filter along with the digits, so this text arrives unchanged, whereas
    // a, b and x were dropped above.
    TypeText(box(3), QStringLiteral("1.2/3"));
    EXPECT_EQ(box(3)->text(), QStringLiteral("1.2/3"));
    // Enter walks the boxes; from the sender name it goes to the first switch.
    box(0)->setFocus();
    QTest::keyClick(box(0), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box(1));
    box(4)->setFocus();
    QTest::keyClick(box(4), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), option(0));
    // In a QDialog the Return key can press the default button and so close the window. That it is
    // still visible shows that Enter was used as a move.
    EXPECT_TRUE(dialog->isVisible());

    // The box with the focus and its panel turn light orange; the one it left turns white again.
    box(2)->setFocus();
    // The panel is looked up by the index of its box, so both ends of a focus change can be
    // checked with the same helper.
    const auto panel = [&](int i) { return dialog->findChild<QFrame*>(QStringLiteral("PLtxtBack_%1").arg(i)); };
    EXPECT_TRUE(panel(2)->styleSheet().contains(QStringLiteral("255, 224, 192")));
    // The cursor is put at the start before Up, and at the end before Down further on, so that
    // each arrow is pressed at the edge of the text.
    box(2)->setCursorPosition(0);
    QTest::keyClick(box(2), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), box(1));
    EXPECT_TRUE(panel(2)->styleSheet().contains(QStringLiteral("white")));
    box(1)->end(false);
    QTest::keyClick(box(1), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), box(2));
    // Esc closes without a word and writes nothing.
    box(0)->setText(QStringLiteral("not-saved"));
    // The key goes to another box than the one that was changed, so closing depends on the dialog
    // and not on the edited box. The id read back from the table is still the old one.
    QTest::keyClick(box(2), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(column(QStringLiteral("SMSID")), QStringLiteral("orvshop"));
}

// A refused save first, then one that goes through. The second is checked for what it writes, for
// what it must leave alone, and for what the program holds afterwards.
TEST_F(WebSetupDialogTest, ASaveTrimsProtectsAndLeavesTheCounterAndPages) {
    open();
    // Blanks alone count as empty: the text is trimmed before the check for required fields, and
    // the focus goes to the box that failed.
    box(4)->setText(QStringLiteral("   "));
    dialog->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("회신명칭:은(는) 필수항목입니다.")));
    EXPECT_EQ(msgs.last().title, QStringLiteral("회신명칭:"));
    EXPECT_EQ(QApplication::focusWidget(), box(4));

    // The counter changes in the table while the dialog is open. A save that wrote back the
    // counter as it stood when the dialog opened would lose the 77.
    shopSql(QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = 77"));
    box(1)->setText(QStringLiteral("  new-pw  "));
    box(4)->setText(QStringLiteral(" 새 회신명 "));
    box(4)->setFocus();
    // F12 in a box does the same as the save button that the test called directly above.
    QTest::keyClick(box(4), Qt::Key_F12);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 문자메시지 환경설정을 완료하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("환경설정"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The password is read back from the table in its stored form. It has to carry the marker, and
    // revealing it gives "new-pw" without the blanks typed around it, so the trimming came before
    // the protection.
    const QString stored = column(QStringLiteral("SMSPWD"));
    EXPECT_TRUE(stored.startsWith(kSecretMarker));
    SecretError error = SecretError::None;
    EXPECT_EQ(RevealSecret(stored, &error), QStringLiteral("new-pw"));
    EXPECT_EQ(column(QStringLiteral("SMSOrgNm")), QStringLiteral("새 회신명"));
    // This switch was NULL when the row was loaded and showed as off; the save writes an explicit
    // 0.
    EXPECT_EQ(column(QStringLiteral("SMSAuto2")), QStringLiteral("0"));
    EXPECT_EQ(column(QStringLiteral("SMSRemainCnt")), QStringLiteral("77"));
    EXPECT_EQ(column(QStringLiteral("SMSWeb2")), QStringLiteral("https://sms.example.kr/charge"));
    // The program holds the row as read again.
    EXPECT_EQ(gWebSms.remainCnt, 77);
    EXPECT_EQ(gWebSms.senderNm, QStringLiteral("새 회신명"));
    // Every box recorded so far is searched, the refusal as well as the success, since a message
    // is one way the clear password could leave the dialog.
    for (const MsgRequest& m : msgs.shown())
        EXPECT_FALSE(m.text.contains(QStringLiteral("new-pw")));
}

// A value without the marker is taken as it stands, so rows from before the protection stay
// readable, and saving them unchanged is enough to convert them. The second half removes the row
// to see what a save does without one.
TEST_F(WebSetupDialogTest, APlainStoredPasswordIsReadAndProtectedAtTheNextSaveAndNoRowIsSaid) {
    shopSql(QStringLiteral("UPDATE SMSSetup SET SMSPWD = 'plain-old'"));
    open();
    EXPECT_EQ(box(1)->text(), QStringLiteral("plain-old"));
    dialog->BtnFunc_Click(0);
    EXPECT_TRUE(column(QStringLiteral("SMSPWD")).startsWith(kSecretMarker));

    shopSql(QStringLiteral("DELETE FROM SMSSetup"));
    open();
    // All five boxes are filled so that the check for required fields passes and the save gets as
    // far as the missing row.
    for (int i = 0; i < 5; ++i)
        box(i)->setText(QStringLiteral("값%1").arg(i));
    box(3)->setText(QStringLiteral("02-555-1234"));
    msgs.clear();
    dialog->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, NoWebSmsAccountText());
    EXPECT_TRUE(dialog->isVisible());
    // The save updates the one row and does not insert a new one: with the table empty it stays
    // empty, and the dialog remains open with what was typed.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM SMSSetup")).toInt(), 0);
}

// The charge dialog is also opened without the main window. A booking shows in three places, the
// charge table, the counter in the account row and the program's copy of it, and the tests compare
// them.
class WebChargeDialogTest : public NerrowWindowTest {
protected:
    std::unique_ptr<dlgWebSMSCharge> dialog;
    void open() {
        dialog = std::make_unique<dlgWebSMSCharge>();
        dialog->show();
        QApplication::processEvents();
    }
    QLineEdit* box(int i) const { return dialog->findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i)); }
    // Index 4 is a multi-line box under the same naming scheme, so box(4) would find no QLineEdit
    // and return null.
    QPlainTextEdit* memo() const { return dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_4")); }
    static int charges() { return shopScalar(QStringLiteral("SELECT count(*) FROM SMSCharge")).toInt(); }
};

TEST_F(WebChargeDialogTest, ACountOfOneThousandIsBookedAndRaisesTheCounter) {
    open();
    EXPECT_EQ(dialog->findChild<QDateEdit*>(QStringLiteral("DTPChargeDt"))->date(), OfficeToday());
    box(1)->setFocus();
    // The letters drop out and leave 1, 0, 0, 0, which the box groups to 1,000 while it is typed.
    TypeText(box(1), QStringLiteral("1a00b0"));
    // Letters stay out; the count is grouped as typed.
    EXPECT_EQ(box(1)->text(), QStringLiteral("1,000"));
    // Text set by code is grouped as well, so the grouping follows the change of the text and not
    // the key press.
    box(2)->setText(QStringLiteral("22000"));
    EXPECT_EQ(box(2)->text(), QStringLiteral("22,000"));
    box(3)->setText(QStringLiteral("20"));
    dialog->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("메모사항:은(는) 필수항목입니다.")));
    // The missing memo stops the booking before anything is written, although the count and the
    // amounts are already in order.
    EXPECT_EQ(charges(), 0);

    memo()->setFocus();
    QTest::keyClicks(memo(), QStringLiteral("a"));
    // Enter starts a new line in the memo and the focus stays there, so the text holds a line
    // break between a and b.
    QTest::keyClick(memo(), Qt::Key_Return);
    QTest::keyClicks(memo(), QStringLiteral("b"));
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(QApplication::focusWidget(), memo());
    dialog->BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 문자메시지 충전내역을 등록하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 충전!!!"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The count is stored as the number 1000, without the comma of the box. The counter goes from
    // 100 to 1100, in the table and in the program's copy alike.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT ChargeCnt FROM SMSCharge")).toInt(), 1000);
    EXPECT_EQ(remainCnt(), 1100);
    EXPECT_EQ(gWebSms.remainCnt, 1100);
}

// These three consist of characters the box accepts, so the check of the key presses cannot keep
// them out; the save itself has to find that they are not whole counts.
TEST_F(WebChargeDialogTest, ACountThatIsNoWholeNumberIsRefused) {
    for (const QString& count : {QStringLiteral("-"), QStringLiteral("."), QStringLiteral("1.5")}) {
        SCOPED_TRACE(count.toStdString());
        open();
        msgs.clear();
        box(1)->setText(count);
        // The box shows the text just as it was set. This makes sure that the refusal below
        // concerns this very text and not one the box had changed first.
        EXPECT_EQ(box(1)->text(), count);
        box(2)->setText(QStringLiteral("100"));
        box(3)->setText(QStringLiteral("20"));
        memo()->setPlainText(QStringLiteral("메모"));
        dialog->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QStringLiteral("올바른 충전건수를 입력하여 주십시오.!!!"));
        EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 충전"));
        EXPECT_EQ(QApplication::focusWidget(), box(1));
        EXPECT_TRUE(dialog->isVisible());
    }
    // Checked once after the three rounds: none of them left a charge behind or moved the counter
    // from 100.
    EXPECT_EQ(charges(), 0);
    EXPECT_EQ(remainCnt(), 100);
}

// The bulk-send window is run against the fake web service with the main window open behind it.
// Opened pages and message boxes are caught by handlers, and for each box it is noted whether the
// window was still on the screen.
class WebTransportTest : public NerrowWindowTest {
protected:
    QList<QUrl> opened;
    UrlOpener oldOpener;
    // The message handler found at SetUp. The handler of this fixture passes each box on to it, so
    // `msgs` still counts them, and TearDown puts it back.
    MsgHandler recorded;
    // Whether the bulk-send window was still shown at each box.
    QList<bool> shownAtBox;
    // Null as soon as the window is destroyed; a box shown after that is then noted as shown
    // without it, and no dead pointer is followed.
    QPointer<MakeSMSTransport> transport;

    void SetUp() override {
        NerrowWindowTest::SetUp();
        oldOpener = SetUrlOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
        // The new handler reads `recorded` when a box comes up and not when it is made, so it does
        // not matter that the variable is filled by this same statement.
        recorded = SetMsgBoxHandler([this](const MsgRequest& req) {
            shownAtBox << (transport && transport->isVisible());
            return recorded(req);
        });
        // The start comes last, so that any page or box it brings up already goes to the handlers
        // above.
        ASSERT_NE(start(line()), nullptr);
    }
    void TearDown() override {
        // The handlers capture this fixture, so both are taken out before the base goes on with
        // the rest.
        SetMsgBoxHandler(recorded);
        SetUrlOpener(oldOpener);
        NerrowWindowTest::TearDown();
    }
    template <typename T> T* part(const QString& name) const {
        T* found = transport->findChild<T*>(name);
        // EXPECT and not ASSERT, since ASSERT returns without a value and so cannot stand in a
        // function that returns one. The name is printed because the caller could not tell which
        // part was missing.
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QString count(int i) const { return part<QLabel>(QStringLiteral("LblSendSMS_%1").arg(i))->text(); }
    QString status() const { return part<QLabel>(QStringLiteral("lblStatus"))->text(); }
    // The window opened as the main window will open it, worked by `work` once it is shown and
    // activated; its result.
    int open(const QString& mode, int total, const std::function<void()>& work,
             const QList<BulkCancelRow>& rows = {}) {
        // Stays at -1 when no bulk-send window came up, which differs from both Accepted and
        // Rejected, so a window that did not open cannot pass for a cancelled one.
        int result = -1;
        DialogScript script([&](QDialog& d) {
            // The cast tells the bulk-send window from other dialogs. Those are answered with
            // Rejected, and `work` is not run on them.
            transport = qobject_cast<MakeSMSTransport*>(&d);
            if (!transport)
                return int(QDialog::Rejected);
            d.show();
            QApplication::processEvents();
            if (transport->activateCount() == 0)
                transport->Form_Activate();
            work();
            // The result is read as soon as `work` has finished, while the dialog is certain to
            // exist.
            result = d.result();
            return result;
        });
        OpenWebTransport(window, mode, total, rows);
        return result;
    }
    // Five rows of the recipient grid: one removed, one without a number, a Seoul line, two mobiles.
    void fiveRecipients() {
        SpreadGrid* grid = window->RecipientGrid();
        SpreadModel* sheet = grid->sheet();
        const QStringList names = {QStringLiteral("숨김"), QStringLiteral("번호없음"), QStringLiteral("서울"),
                                   QStringLiteral("홍길동"), QStringLiteral("김철수")};
        const QStringList numbers = {QStringLiteral("010-9999-9999"), QString(), QStringLiteral("02-555-1234"),
                                     QStringLiteral("010-1111-2222"), QStringLiteral("0101234567")};
        for (int r = 1; r <= 5; ++r) {
            sheet->setText(2, r, names[r - 1]);
            sheet->setText(3, r, numbers[r - 1]);
        }
        // The button in column 4 takes the recipient out by hiding the row. The signal and the
        // sheet count rows from 1 while isRowHidden counts from 0, so sheet row 1 is hidden row 0.
        Q_EMIT grid->buttonClicked(4, 1);
        ASSERT_TRUE(grid->isRowHidden(0));
        // The two words in brackets are filled in for each recipient. For the fifth row the text
        // becomes 김철수님 오르베사렌트카입니다, with the sender name from the account.
        window->sendPage()->message()->setPlainText(QStringLiteral("[받는사람]님 [보내는사람]입니다"));
    }
    void chooseTime(const QDate& day, const QString& hour, const QString& minute) {
        auto* reserve = part<QCheckBox>(QStringLiteral("ChkTime"));
        // A click toggles the box, so a second choice in the same window must not click it again
        // and switch the reservation off.
        if (!reserve->isChecked())
            reserve->click();
        part<QDateEdit>(QStringLiteral("DTPicker1"))->setDate(day);
        auto* hours = part<QComboBox>(QStringLiteral("CbTime"));
        auto* minutes = part<QComboBox>(QStringLiteral("CbMintue"));
        hours->setCurrentIndex(hours->findText(hour));
        minutes->setCurrentIndex(minutes->findText(minute));
        // findText gives -1 for a text that is not in the list, and the box would then have no
        // choice at all. The two checks catch this before a run is made with the wrong time.
        ASSERT_EQ(hours->currentText(), hour);
        ASSERT_EQ(minutes->currentText(), minute);
    }
    void clickRun() const { part<QPushButton>(QStringLiteral("BtnSendS_0"))->click(); }
    // The receiver is the argument at index 4 of each call, listed in the order in which the
    // service was called.
    QStringList receivers() const {
        QStringList out;
        for (const SmsWebFake::Call& c : fake.calls())
            out << c.args.value(4);
        return out;
    }
};

// Of the five rows two are sent. The removed row and the one without a number are passed over
// without mention, and the land line is counted as left out.
TEST_F(WebTransportTest, ASendOfTwoMobileRowsOfFiveLowersTheCounterByTwoAndClosesWithTheResult) {
    FixedClock clock(QDateTime(QDate(2031, 5, 10), QTime(10, 0), QTimeZone("Asia/Seoul")));
    fiveRecipients();
    msgs.clear();
    const int result = open(kWebSendMode, 2, [&] {
        EXPECT_EQ(transport->windowTitle(), QStringLiteral("문자메시지 발송하기"));
        EXPECT_EQ(count(0), QStringLiteral("2"));
        // The last of the four figures shows what is left in the account before the run, here the
        // 100 of the fixture.
        EXPECT_EQ(count(3), QStringLiteral("100"));
        EXPECT_EQ(status(), QStringLiteral("총 발송건수 : 2건 / 현 발송 건수 : 건"));
        clickRun();
        // What the run reached stays shown: the bar held at its maximum, the rows walked.
        EXPECT_EQ(count(1), QStringLiteral("2"));
        EXPECT_EQ(count(2), QString());
        EXPECT_EQ(part<QProgressBar>(QStringLiteral("PB"))->maximum(), 2);
        EXPECT_EQ(part<QProgressBar>(QStringLiteral("PB"))->value(), 2);
        // The 19 is not a number of messages. The recipient grid starts with 20 rows and one of
        // them is hidden, so 19 rows were walked, the empty ones included.
        EXPECT_EQ(status(), QStringLiteral("총 발송건수 : 2건 / 현 발송 건수 : 19건"));
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(receivers(), (QStringList{QStringLiteral("010-1111-2222"), QStringLiteral("0101234567")}));
    EXPECT_EQ(fake.calls().value(1).args.value(5), QStringLiteral("김철수님 오르베사렌트카입니다"));
    EXPECT_EQ(fake.calls().value(0).args.value(3), QStringLiteral("02-555-1234"));
    // The argument at index 7 carries the reserved time and is empty for a message that is to go
    // at once.
    EXPECT_EQ(fake.calls().value(0).args.value(7), QString());
    // One is taken off for each accepted message: 100 less 2 is 98. The label of the main window
    // shows the same figure without a new start.
    EXPECT_EQ(remainCnt(), 98);
    EXPECT_EQ(counterText(), QStringLiteral("98건 남았습니다."));
    ASSERT_EQ(msgs.count(), 1);
    // The land line was left out, and the one box says so.
    EXPECT_EQ(msgs.last().text, QStringLiteral("전송 2건\r\n제외 1건 (휴대전화 번호 아님 1건)"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메세지 전송 완료!!!"));
    // The window closed before its result was said.
    EXPECT_EQ(shownAtBox, QList<bool>{false});
    EXPECT_FALSE(gBusy);
}

// The stop is pressed while the first answer is held back, once with the key and once with the
// button. The window has to respond during the wait, finish the message already sent and leave out
// the second.
TEST_F(WebTransportTest, EscOrTheCloseButtonWhileTheServiceStallsIsServedAtOnceAndTheRunEndsAfterTheMessageInFlight) {
    FixedClock clock(QDateTime(QDate(2031, 5, 10), QTime(10, 0), QTimeZone("Asia/Seoul")));
    fiveRecipients();
    const struct {
        const char* what;
        bool closeButton;
    } ways[] = {{"Esc", false}, {"the title's close button", true}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        msgs.clear();
        // The fake keeps its calls and the table its counter from one round to the next, so each
        // round compares with what it found at its start.
        const int callsBefore = int(fake.calls().size());
        const int leftBefore = remainCnt();
        // The service holds the first message; the stop comes while the window waits for it, and
        // only then does the answer come.
        QString statusAtStop;
        // What the window shows at the stop is copied here, because it closes before the checks
        // below are reached.
        bool runningAtStop = false;
        fake.http().setResponder(SmsWebFake::endpointPath(),
                                 [&](const LoopbackHttp::Request&) -> std::optional<LoopbackHttp::Route> {
                                     // The stop is queued, so the responder first returns its held
                                     // answer and the key or click is handled afterwards in the
                                     // event loop. Called directly, it would release an answer
                                     // that is not being held yet. This also shows that the window
                                     // handles events while it waits.
                                     QMetaObject::invokeMethod(
                                         transport,
                                         [&] {
                                             if (way.closeButton)
                                                 QTest::mouseClick(part<QPushButton>(QStringLiteral("BtnTopFunc_1")),
                                                                   Qt::LeftButton);
                                             else
                                                 QTest::keyClick(transport, Qt::Key_Escape);
                                             statusAtStop = status();
                                             runningAtStop = transport->running() && transport->isVisible();
                                             // The answer is let go after the status was read.
                                             // Without this the run would have to wait for its
                                             // timeout and the message in flight would not count
                                             // as accepted.
                                             fake.http().releaseHeld();
                                         },
                                         Qt::QueuedConnection);
                                     LoopbackHttp::Route held =
                                         SmsWebFake::answer(SmsWebFake::accepted(QStringLiteral("77")));
                                     held.hold = true;
                                     return held;
                                 });
        const int result = open(kWebSendMode, 2, [&] { clickRun(); });
        // The responder refers to variables of this round, so it is taken out before they go out
        // of scope.
        fake.http().setResponder(SmsWebFake::endpointPath(), {});
        // A stopped run of which something went out closes with Accepted, like a complete one; the
        // box tells the difference.
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_TRUE(runningAtStop);
        EXPECT_EQ(statusAtStop, QStringLiteral("발송을 중지하는 중입니다. 보내고 있는 메시지까지 보냅니다."));
        // The message in flight went and was paid for; the second never left.
        EXPECT_EQ(int(fake.calls().size()) - callsBefore, 1);
        EXPECT_EQ(remainCnt(), leftBefore - 1);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, QStringLiteral("문자메세지 전송 완료!!!"));
        EXPECT_EQ(int(msgs.last().icon), int(MsgIcon::Warning)) << "not all of it went";
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("미전송 1건"))) << msgs.last().text.toStdString();
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("발송을 중지하였습니다."))) << msgs.last().text.toStdString();
        EXPECT_FALSE(gBusy);
    }
}

// Three refusals in one open window, followed by a run that succeeds. The clock stands at
// 10:30:15, so 09:30 of the same day has passed and 11:00 is still ahead.
TEST_F(WebTransportTest, ATimeInThePastOrTooFewLeftKeepTheWindowWithTheFocusWhereTheRunSays) {
    FixedClock clock(QDateTime(QDate(2031, 5, 10), QTime(10, 30, 15), QTimeZone("Asia/Seoul")));
    const QDate today(2031, 5, 10);
    fiveRecipients();
    // One left for two messages. The two cases with a bad time still report the time, so that
    // check comes before the one of the counter.
    shopSql(QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = 1"));
    msgs.clear();
    const int result = open(kWebSendMode, 2, [&] {
        const struct {
            const char* what;
            QDate day;
            const char* hour;
            const char* minute;
            const char* text;
            const char* title;
            const char* focus;
        } cases[] = {
            {"yesterday", today.addDays(-1), "12시", "00분", "잘못된 일시선택입니다. 다시 선택하여 주십시오.",
             "문자메세지 발송시간", "DTPicker1"},
            {"an hour past", today, "09시", "30분", "보낼 시간을 현재시간으로 부터 3분 이후로 설정하여 주십시오. ",
             "문자메세지 발송시간", "CbMintue"},
            {"later today, one left for two", today, "11시", "00분",
             "문자메시지 발송을 위한 발송잔여건수가 부족합니다.", "경고 - 문자메세지 잔여건수 부족", "BtnSendS_0"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            chooseTime(c.day, QString::fromUtf8(c.hour), QString::fromUtf8(c.minute));
            QPushButton* run = part<QPushButton>(QStringLiteral("BtnSendS_0"));
            // The focus starts on the run button in every case. It has to move for the two bad
            // times and stay where it is for the shortage.
            run->setFocus();
            msgs.clear();
            run->click();
            // One check of the time, this edition's: one box.
            ASSERT_EQ(msgs.count(), 1);
            EXPECT_TRUE(msgs.last().text.startsWith(QString::fromUtf8(c.text)));
            EXPECT_EQ(msgs.last().title, QString::fromUtf8(c.title));
            // The window's own focus widget is asked, which is known even when the platform does
            // not treat the window as active.
            const QWidget* focus = transport->focusWidget();
            EXPECT_EQ(focus ? focus->objectName() : QString(), QString::fromUtf8(c.focus));
            EXPECT_TRUE(transport->isVisible());
        }
        // One page for three refusals: the shortage opens the charge page, while a bad time opens
        // none.
        EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://sms.example.kr/charge"))});
        // The counter read again before the shortage is shown.
        EXPECT_EQ(counterText(), QStringLiteral("1건 남았습니다."));

        // With enough left the same choice is sent at the reserved time.
        shopSql(QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = 2"));
        clickRun();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(fake.calls().size(), 2);
    EXPECT_EQ(fake.calls()[0].args.value(7), QStringLiteral("2031:05:10:11:00"));
    EXPECT_EQ(remainCnt(), 0);
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메세지 전송 완료!!!"));
}

// Four reserved messages, three of them ticked, one of those without a usable number. What is
// cancelled is given back to the counter.
TEST_F(WebTransportTest, CancelModeShowsItsCaptionsAndCancelsTheTickedRowsButTheOneNumberedZero) {
    // The log is kept in one table per year, and the one for 2031 has to exist before the rows
    // below are inserted.
    shopSql(QStringLiteral("SELECT dbo.orv_sms_log_table('2031')"));
    QStringList keys;
    // Each insert returns the key the database gave the row, and the list keeps them in the order
    // of the numbers, so keys[2] belongs to the row numbered 0.
    for (const QString& no : {QStringLiteral("501"), QStringLiteral("502"), QStringLiteral("0"), QStringLiteral("504")})
        keys << shopScalar(QStringLiteral("INSERT INTO SMSLog_2031 (SMSStatus, SMSNo, SendTime) VALUES ('1', ?, "
                                          "'2031-06-01-09-00') RETURNING SMSKey"),
                           {no})
                    .toString();
    const QString at = QStringLiteral("2031-06-01 09:00");
    const QList<BulkCancelRow> rows = {{keys[0], true, QStringLiteral("501"), at},
                                       {keys[1], true, QStringLiteral("502"), at},
                                       {keys[2], true, QStringLiteral("0"), at},
                                       {keys[3], false, QStringLiteral("504"), at}};
    msgs.clear();
    // The total of 3 counts the ticked rows, with the one numbered 0 among them. That is why the
    // status ends at 3 of 3 while the figure for the cancelled ones is 2.
    const int result = open(
        kWebCancelMode, 3,
        [&] {
            EXPECT_EQ(transport->windowTitle(), QStringLiteral("문자메시지 예약취소"));
            EXPECT_EQ(part<QLabel>(QStringLiteral("lblTitle"))->text(), QStringLiteral("문자메시지 예약취소"));
            EXPECT_EQ(part<QLabel>(QStringLiteral("Label1_0"))->text(), QStringLiteral("취소 건수"));
            EXPECT_EQ(part<QPushButton>(QStringLiteral("BtnSendS_0"))->text(), QStringLiteral("예약취소"));
            for (const char* name : {"ChkTime", "DTPicker1", "CbTime", "CbMintue"})
                EXPECT_TRUE(part<QWidget>(QString::fromLatin1(name))->isHidden()) << name;
            EXPECT_EQ(status(), QStringLiteral("총 취소건수 : 3건 / 현 취소 건수 : 건"));
            // A later activation leaves the window as the first made it.
            part<QLabel>(QStringLiteral("Label1_0"))->setText(QStringLiteral("x"));
            transport->Form_Activate();
            EXPECT_EQ(part<QLabel>(QStringLiteral("Label1_0"))->text(), QStringLiteral("x"));
            clickRun();
            EXPECT_EQ(count(1), QStringLiteral("2"));
            EXPECT_EQ(status(), QStringLiteral("총 취소건수 : 3건 / 현 취소 건수 : 3건"));
        },
        rows);
    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(fake.calls().size(), 2);
    EXPECT_EQ(fake.calls()[0].operation, QStringLiteral("DeleteSMS"));
    EXPECT_EQ(fake.calls()[0].args.value(3), QStringLiteral("501"));
    EXPECT_EQ(fake.calls()[1].args.value(3), QStringLiteral("502"));
    // Each cancelled message raises the counter by one, so 100 becomes 102; the row numbered 0 and
    // the one not ticked add nothing.
    EXPECT_EQ(remainCnt(), 102);
    EXPECT_EQ(counterText(), QStringLiteral("102건 남았습니다."));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 문자 메시지를 발송 취소 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 취소 완료!!!"));
    EXPECT_EQ(shownAtBox, QList<bool>{false});
}

// In both modes Esc before the run closes the window with Rejected, and neither the service, the
// counter nor a message box is touched.
TEST_F(WebTransportTest, EscClosesWithoutACall) {
    fiveRecipients();
    for (const QString& mode : {kWebSendMode, kWebCancelMode}) {
        SCOPED_TRACE(mode.toStdString());
        msgs.clear();
        const int result = open(
            mode, 1, [&] { QTest::keyClick(transport, Qt::Key_Escape); },
            {{QStringLiteral("1"), true, QStringLiteral("501"), QStringLiteral("2031-06-01 09:00")}});
        EXPECT_EQ(result, QDialog::Rejected);
    }
    EXPECT_TRUE(fake.calls().isEmpty());
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(remainCnt(), 100);
}

} // namespace
