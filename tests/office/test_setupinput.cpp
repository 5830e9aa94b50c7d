// The settings dialog as it is typed into: pages, limits and formats, Enter, focus colours, keys.
#include "EventWaits.h"
#include "MessageCapture.h"
#include "SetupTestHelpers.h"
#include "TestDatabase.h"

#include "core/files/Desktop.h"
#include "core/app/DialogRunner.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "office/SetupActions.h"
#include "widgets/inputs/FileChooser.h"
#include "office/ui/SetupPageBuilder.h"

#include <QFrame>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Puts recorders in place of the hooks for web pages, file choosers and child dialogs. Each adds a
// prefixed line to seen, so a test can compare what a key press set off with a plain list of
// strings and nothing waits for a user.
class SetupInputTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The tests start from an empty Setup table. The F2 test counts its rows, and the message
        // switch test reads the one saved row without a WHERE clause.
        shopSql(QStringLiteral("DELETE FROM Setup"));
        gInstall.etaxUrl = QStringLiteral("https://etax.example/join");
        // Each setter hands back the hook it replaces, which is kept for TearDown. The lambdas
        // capture this, so they must not stay installed longer than the fixture lives.
        m_opener = SetUrlOpener([this](const QUrl& url) {
            seen << QStringLiteral("url:") + url.toString();
            return true;
        });
        m_chooser = SetFileChooser([this](QWidget*, const QString& title, const QString&) {
            seen << QStringLiteral("choose:") + title;
            return QString();
        });
        m_runner = SetDialogRunner([this](QDialog& d) {
            seen << QStringLiteral("dialog:") + d.objectName();
            // The dialog is named but not run, and its caller gets Rejected as the answer.
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override {
        SetUrlOpener(m_opener);
        SetFileChooser(m_chooser);
        SetDialogRunner(m_runner);
        // gBusy is a global, so it is cleared here as well, for a test that ends early while it is
        // set.
        gBusy = false;
        DbTest::TearDown();
    }
    // What the dialog did, as messages, dialogs, pickers and web pages.
    QStringList observed() {
        // Entries from the hooks come first and messages after them, whatever their real order.
        // Both records are emptied, so each call returns just what happened since the last one.
        QStringList all = seen;
        for (const MsgRequest& m : msgs.shown())
            all << QStringLiteral("msg:") + m.title;
        seen.clear();
        msgs.clear();
        return all;
    }

    MessageCapture msgs;
    QStringList seen;
    UrlOpener m_opener;
    FileChooser m_chooser;
    DialogRunner m_runner;
};

// Decodes UTF-8 before repeating, so one Korean syllable is one character of the result.
QString repeat(const char* text, int times) {
    return QString::fromUtf8(text).repeated(times);
}

TEST_F(SetupInputTest, TheTreeChoosesOnePage) {
    dlgSetup dlg;
    auto* tree = Child<QTreeWidget>(dlg, QStringLiteral("TreeView1"));
    QStringList nodes;
    // The order counts as much as the texts: the mouse click further down picks its node by index.
    // The leading blank belongs to each text.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        nodes << tree->topLevelItem(i)->text(0);
    EXPECT_EQ(nodes.join(QLatin1Char('|')),
              QStringLiteral(" 사업자설정| 프로그램 설정| 맞춤형 설정| 기타요금 설정| "
                             "보험사별 할인| 입금계좌 설정| 출력물 설정| FTP서버 설정| "
                             "SMS (문자)| 전자세금계산서"));
    // isVisibleTo() tells whether a panel would show if the dialog did, so this also works before
    // ShowActive. A list with one name proves that the other nine panels are hidden.
    auto shownPanels = [&dlg] {
        QStringList shown;
        for (const char* panel : {"PLSetup", "PLRent", "PLCCUSTOMER", "PLETCAMT", "PLInsuAMT", "PLACCOUNT",
                                  "PLREPORTIMG", "PLFtpServer", "PLSMSAUTO", "PLETAX"}) {
            if (Child<QFrame>(dlg, QString::fromLatin1(panel))->isVisibleTo(&dlg))
                shown << QString::fromLatin1(panel);
        }
        return shown;
    };
    EXPECT_EQ(shownPanels(), QStringList{QStringLiteral("PLSetup")});

    // The ribbon's call comes before the dialog is shown.
    dlg.TreeView1_NodeClick(QStringLiteral("FtpServer"));
    EXPECT_EQ(shownPanels(), QStringList{QStringLiteral("PLFtpServer")});
    ShowActive(dlg);
    EXPECT_EQ(dlg.currentPage(), QStringLiteral("FtpServer"));
    // Blanks around a key are ignored, but its case counts: "ftpserver" in the loop below leaves
    // the page as it is, as do an unknown and an empty key.
    dlg.TreeView1_NodeClick(QStringLiteral(" ETAX "));
    EXPECT_EQ(dlg.currentPage(), QStringLiteral("ETAX"));
    dlg.TreeView1_NodeClick(QStringLiteral("FtpServer"));
    // Changing the page also moves the focus, here to the first FTP box.
    EXPECT_EQ(FocusName(), QStringLiteral("txtUpdate_22"));
    for (const char* key : {"ftpserver", "NOPE", ""}) {
        dlg.TreeView1_NodeClick(QString::fromLatin1(key));
        EXPECT_EQ(dlg.currentPage(), QStringLiteral("FtpServer")) << key;
    }
    // While gBusy is set, a node click must leave the current page alone.
    gBusy = true;
    dlg.TreeView1_NodeClick(QStringLiteral("ETAX"));
    EXPECT_EQ(dlg.currentPage(), QStringLiteral("FtpServer"));
    gBusy = false;

    QTreeWidgetItem* sms = tree->topLevelItem(8);
    // An item view takes mouse events on its viewport, and visualItemRect() is in viewport
    // coordinates. Index 8 is the SMS node.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(sms).center());
    EXPECT_EQ(dlg.currentPage(), QStringLiteral("SMSAUTO"));
    EXPECT_EQ(FocusName(), QStringLiteral("txtUpdateSMSTitle_0"));
    EXPECT_EQ(shownPanels(), QStringList{QStringLiteral("PLSMSAUTO")});
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(SetupInputTest, TypingKeepsToEachBoxsLimitsAndFormats) {
    // With two for a syllable and one for a letter, 19 * 2 + 1 makes 39. One more syllable would
    // make 41, and the first case expects it to be refused.
    const QString at39 = repeat("가", 19) + QLatin1Char('a');
    // Each row gives the starting text, what is entered, whether it comes as a paste, and the
    // result. In txtUpdate_7 the 39 syllables count 78, the typed letter makes 79 and is kept, and
    // the next syllable would make 81 and is dropped.
    const struct {
        const char* box;
        QString before;
        QString typed;
        bool paste;
        QString after;
    } cases[] = {
        {"txtUpdate_1", at39, QStringLiteral("나"), false, at39},
        {"txtUpdate_2", {}, repeat("한", 25), true, repeat("한", 15)},
        {"txtUpdate_7", repeat("가", 39), QStringLiteral("a가"), false, repeat("가", 39) + QLatin1Char('a')},
        {"txtUpdate_25", {}, QStringLiteral("21210"), false, QStringLiteral("2121")},
        {"txtUpdate_14", {}, QStringLiteral("12a-./가"), false, QStringLiteral("12-./")},
        {"txtUpdate_0", {}, QStringLiteral("2148612341"), false, QStringLiteral("214-86-12341")},
        {"txtUpdate_10", {}, QStringLiteral("025551234"), false, QStringLiteral("02-555-1234")},
        {"txtUpdateTax_5", {}, QStringLiteral("01012345678"), false, QStringLiteral("010-1234-5678")},
        {"txtUpdateRentAmt_1", {}, QStringLiteral("1234567"), false, QStringLiteral("1,234,567")},
        {"txtUpdateEtcAmt_2", {}, QStringLiteral("25000"), false, QStringLiteral("25,000")},
        {"txtUpdateTax_0", {}, repeat("a", 120), true, repeat("a", 100)},
        {"txtUpdateTax_3", {}, repeat("가", 130), true, repeat("가", 100)},
        {"Text1_0", {}, repeat("가", 25), true, repeat("가", 20)},
        {"txtReportFilePath", {}, repeat("b", 310), true, repeat("b", 300)},
    };
    dlgSetup dlg;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit* box = Box(dlg, QString::fromLatin1(c.box));
        box->setText(c.before);
        // insert() delivers the whole text in one edit, so the box has to shorten it instead of
        // refusing single keys: 25 syllables become 15 in txtUpdate_2.
        if (c.paste)
            box->insert(c.typed);
        else
            TypeText(box, c.typed);
        EXPECT_EQ(box->text(), c.after);
    }
    auto* sms = Child<QPlainTextEdit>(dlg, QStringLiteral("txtUpdateSMSTitle_0"));
    // Removes whatever text the template box started with, so the 80 left over come from the 85
    // inserted.
    sms->clear();
    sms->insertPlainText(repeat("문", 85));
    EXPECT_EQ(sms->toPlainText(), repeat("문", 80));
}

TEST_F(SetupInputTest, EnterMovesOnInItsOwnOrder) {
    // The CbRentType boxes do not follow their numbers: 1 leads to 6 and 6 back to 2, 12 goes to
    // 8, and both 9 and 15 end at the first amount.
    const struct {
        const char *page, *from, *to;
    } cases[] = {
        {"COMPANY", "txtUpdate_4", "txtUpdate_5"},
        {"COMPANY", "txtUpdate_13", "txtUpdate_14"},
        {"ACCOUNT", "txtUpdate_17", "txtUpdate_18"},
        {"FtpServer", "txtUpdate_22", "txtUpdate_23"},
        {"SETUP", "txtUpdateRentAmt_2", "txtUpdateRentAmt_3"},
        {"ETCAMT", "txtUpdateEtcTitle_3", "txtUpdateEtcAmt_3"},
        {"ETCAMT", "txtUpdateEtcAmt_3", "txtUpdateEtcTitle_4"},
        {"SMSAUTO", "txtUpdateSMSTitle_6", "txtUpdateSMSTitle_7"},
        {"ETAX", "txtUpdateTax_2", "txtUpdateTax_3"},
        {"SETUP", "CbRentType_0", "CbRentType_1"},
        {"SETUP", "CbRentType_1", "CbRentType_6"},
        {"SETUP", "CbRentType_6", "CbRentType_2"},
        {"SETUP", "CbRentType_5", "CbRentType_7"},
        {"SETUP", "CbRentType_9", "txtUpdateRentAmt_0"},
        {"SETUP", "CbRentType_12", "CbRentType_8"},
        {"SETUP", "CbRentType_15", "txtUpdateRentAmt_0"},
    };
    dlgSetup dlg;
    ShowActive(dlg);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        dlg.TreeView1_NodeClick(QString::fromLatin1(c.page));
        auto* from = Child<QWidget>(dlg, QString::fromLatin1(c.from));
        auto* to = Child<QWidget>(dlg, QString::fromLatin1(c.to));
        // The trailing blank shows whether the selection made on arrival stops at the text: "12 "
        // must give "12".
        if (auto* line = qobject_cast<QLineEdit*>(to))
            line->setText(QStringLiteral("12 "));
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        // Runs pending events before the focus is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(FocusName(), QString::fromLatin1(c.to));
        // The selection is checked only between two line edits. For a step from a CbRentType box
        // to an amount, the focus alone is compared.
        if (auto* line = qobject_cast<QLineEdit*>(to); line && qobject_cast<QLineEdit*>(from)) {
            EXPECT_EQ(line->selectedText(), QStringLiteral("12"));
        }
        if (auto* text = qobject_cast<QPlainTextEdit*>(to)) {
            // selectedText() returns line breaks as U+2029, so this comparison suits templates of
            // a single line.
            EXPECT_EQ(text->textCursor().selectedText(), text->toPlainText().trimmed());
        }
    }
    // None of the steps above may have raised a message, dialog, chooser or web page.
    EXPECT_EQ(observed(), QStringList());
}

TEST_F(SetupInputTest, EnterInTheLastFieldsRunsTheirActions) {
    // The rows with 필수항목 expect the message that F2 also gives on an empty form: Enter in the last
    // box starts the save, which stops at the missing company fields. The other rows start an
    // action of their own page.
    const struct {
        const char *page, *box, *action;
    } cases[] = {
        {"COMPANY", "txtUpdate_14", "msg:필수항목"},
        {"ACCOUNT", "txtUpdate_20", "msg:필수항목"},
        {"SETUP", "txtUpdateRentAmt_3", "msg:필수항목"},
        {"ETCAMT", "txtUpdateEtcAmt_10", "msg:필수항목"},
        {"SMSAUTO", "txtUpdateSMSTitle_7", "msg:필수항목"},
        {"COMPANY", "txtUpdate_5", "dialog:dlgAddressSerch"},
        {"FtpServer", "txtUpdate_25", "msg:FTP주소"},
        {"ETAX", "txtUpdateTax_6", "url:https://etax.example/join"},
        {"REPORTIMG", "txtReportFilePath", "choose:출력물(엑셀)파일 선택"},
    };
    dlgSetup dlg;
    ShowActive(dlg);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        dlg.TreeView1_NodeClick(QString::fromLatin1(c.page));
        auto* box = Child<QWidget>(dlg, QString::fromLatin1(c.box));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(observed(), QStringList{QString::fromUtf8(c.action)});
    }
    // Enter in this box must do nothing. QDialog can pass an unhandled Enter to a default button,
    // so the test also checks that the dialog is still open.
    auto* caption = Box(dlg, QStringLiteral("Text1_0"));
    dlg.TreeView1_NodeClick(QStringLiteral("CCUSTOMER"));
    caption->setFocus();
    QTest::keyClick(caption, Qt::Key_Return);
    EXPECT_EQ(observed(), QStringList());
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(SetupInputTest, FocusColoursFollowTheFocus) {
    dlgSetup dlg;
    ShowActive(dlg);
    // Taken from the application palette, so the expected resting colour follows the platform's
    // theme.
    const QColor window = QApplication::palette().color(QPalette::Base);
    dlg.TreeView1_NodeClick(QStringLiteral("ETAX"));
    auto* tax1 = Box(dlg, QStringLiteral("txtUpdateTax_1"));
    auto* frame1 = Child<QFrame>(dlg, QStringLiteral("PLtxTax_1"));
    // On this page both the box and the frame around it change colour, and both must return to
    // white when the focus moves on.
    EXPECT_EQ(SetupBoxColour(tax1), QColor(Qt::white));
    tax1->setFocus();
    EXPECT_EQ(SetupBoxColour(tax1), kFocusColour);
    EXPECT_EQ(frame1->palette().color(QPalette::Window), kFocusColour);
    Box(dlg, QStringLiteral("txtUpdateTax_2"))->setFocus();
    EXPECT_EQ(SetupBoxColour(tax1), QColor(Qt::white));
    EXPECT_EQ(frame1->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(SetupBoxColour(Box(dlg, QStringLiteral("txtUpdateTax_2"))), kFocusColour);

    dlg.TreeView1_NodeClick(QStringLiteral("COMPANY"));
    UpdateBox(dlg, 3)->setFocus();
    EXPECT_EQ(SetupBoxColour(UpdateBox(dlg, 3)), kFocusColour);
    UpdateBox(dlg, 4)->setFocus();
    EXPECT_EQ(SetupBoxColour(UpdateBox(dlg, 3)), window);

    dlg.TreeView1_NodeClick(QStringLiteral("SETUP"));
    auto* amount = Box(dlg, QStringLiteral("txtUpdateRentAmt_0"));
    amount->setFocus();
    // The amount boxes stay grey even with the focus.
    EXPECT_EQ(SetupBoxColour(amount), kGreyBox);
}

TEST_F(SetupInputTest, F2SavesEscClosesAndBusyStopsBoth) {
    dlgSetup dlg;
    ShowActive(dlg);
    UpdateBox(dlg, 3)->setFocus();
    // Both keys are swallowed while busy: F2 gives no message and Escape leaves the dialog open.
    gBusy = true;
    QTest::keyClick(UpdateBox(dlg, 3), Qt::Key_F2);
    QTest::keyClick(UpdateBox(dlg, 3), Qt::Key_Escape);
    EXPECT_EQ(observed(), QStringList());
    EXPECT_TRUE(dlg.isVisible());
    gBusy = false;
    QTest::keyClick(UpdateBox(dlg, 3), Qt::Key_F2);
    EXPECT_EQ(observed(), QStringList{QStringLiteral("msg:필수항목")});
    QTest::keyClick(UpdateBox(dlg, 0), Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // The F2 that was let through stopped at the required fields, so no row may have been written.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Setup")).toInt(), 0);
}

// A real message box takes the activation away; F2 still saves once it has closed.
TEST_F(SetupInputTest, F2StillSavesAfterAMessageBoxHasClosed) {
    int shown = 0;
    // SetMsgBoxHandler returns the handler it replaces. Passing null takes the capture out, and
    // the next call returns what null left in place, which shows real boxes. The lambda holds real
    // by reference, which works because it first runs after the assignment.
    MsgHandler capture = SetMsgBoxHandler(nullptr);
    const MsgHandler real = SetMsgBoxHandler([&](const MsgRequest& r) {
        ++shown;
        seen << QStringLiteral("box:") + r.title;
        // A real box blocks in its own event loop. The timer is started first and fires inside
        // that loop, where Return closes the box.
        QTimer::singleShot(50, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Return);
        });
        return real(r);
    });
    dlgSetup dlg;
    ShowActive(dlg);
    UpdateBox(dlg, 3)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2); // the required company fields are missing
    ASSERT_EQ(shown, 1);
    ASSERT_TRUE(QueuePassed());
    // The key reaches the box that had the focus, whether or not the window system has given the
    // dialog its activation back yet.
    QTest::keyClick(UpdateBox(dlg, 0), Qt::Key_F2);
    EXPECT_EQ(shown, 2);
    // seen is compared directly because the lambda wrote the titles there, while the capture was
    // out of use.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("box:필수항목"), QStringLiteral("box:필수항목")}));
    // The lambda refers to locals of this test, so it has to be taken out before they go.
    SetMsgBoxHandler(capture);
}

TEST_F(SetupInputTest, AMessageSwitchLocksItsTemplateAndTheTextIsStillSaved) {
    dlgSetup dlg;
    ShowActive(dlg);
    dlg.TreeView1_NodeClick(QStringLiteral("SMSAUTO"));
    auto* check = Child<QCheckBox>(dlg, QStringLiteral("ChkSMS_2"));
    auto* text = Child<QPlainTextEdit>(dlg, QStringLiteral("txtUpdateSMSTitle_2"));
    auto* frame = Child<QFrame>(dlg, QStringLiteral("PLSMSTitle_2"));
    // With nothing stored the switch starts off. The template is grey then but can still be
    // edited; the lock comes with switching off by a click.
    EXPECT_EQ(SetupBoxColour(text), kGreyBox);
    EXPECT_FALSE(text->isReadOnly());

    // The first click switches on: the box and its frame turn white and the focus goes into the
    // text.
    check->click();
    EXPECT_EQ(SetupBoxColour(text), QColor(Qt::white));
    EXPECT_EQ(frame->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_FALSE(text->isReadOnly());
    EXPECT_EQ(FocusName(), QStringLiteral("txtUpdateSMSTitle_2"));
    text->setPlainText(QStringLiteral("[받는사람]님 예약 확인"));

    // The second click switches off and locks the box, but its text stays and must still reach the
    // table.
    check->click();
    EXPECT_EQ(SetupBoxColour(text), kGreyBox);
    EXPECT_TRUE(text->isReadOnly());

    FillRequired(dlg);
    dlg.BtnFunc_Click(0);
    // Control index 2 belongs to the columns numbered 3. Joining them checks the switch "0" and
    // the text at once, and in SQL the result is Null if either one is.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT SMS_Auto3 || SMS_Msg3 FROM Setup")).toString(),
              QStringLiteral("0[받는사람]님 예약 확인"));
}

} // namespace
