// Pellum as a user meets it: the start from Orvessa's line and its refusals, the window's load
// with the account, the template cards and their pages, the send page's message, sender and
// recipients with the send checks, the credit gate, the charge sheet printed, and the closing.
#include "PellumTestEnv.h"
#include "TestClock.h"
#include "TypeText.h"

#include "comms/CentralSms.h"
#include "core/settings/OfficeClock.h"
#include "comms/SmsData.h"
#include "core/app/WidgetTag.h"
#include "sms/central/ui/ChargeSheetPrint.h"
#include "sms/ui/SendPage.h"
#include "sms/ui/SmsCombos.h"
#include "sms/ui/TemplateCards.h"
#include "sms/central/ui/PellumEdition.h"
#include "sms/central/ui/dlgSMSChargeInfor.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimeZone>

namespace {

const QString kFailureTitle = QStringLiteral("문자메시지 실행 실패!!!");

// Looks the widget up by object name and exact type at any depth below w. A miss is recorded as a
// failure that names the widget, but the test goes on and gets the null pointer back, so the name
// and T must match a widget that exists before the result is dereferenced.
template <typename T> T* child(QWidget* w, const QString& name) {
    T* found = w->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Card labels are named base_k with k counted from 1, so LblTmpContent with k = 3 reads
// LblTmpContent_3.
QString cardText(QWidget* w, const char* base, int k) {
    return child<QLabel>(w, QString::fromLatin1(base) + QStringLiteral("_%1").arg(k))->text();
}

using PellumStart = PellumTest;

// Each bad line is made by damaging one thing in a good line, so a refusal can be put down to that
// one change. A refusal must give no window, one critical message and one end of the program. A
// ninth field is tolerated, which shows that the check asks for at least eight fields, not exactly
// eight.
TEST_F(PellumStart, OnlyOrvessasLineStartsTheWindow) {
    account(500);
    const QString good = pellumLine();
    // Keeps fields 0 to 6, one short of the eighth field that the start needs.
    QStringList seven = good.split(kSideArgSeparator).mid(0, 7);
    QStringList letters = good.split(kSideArgSeparator);
    // Index 5 is the sixth field, which must read as a number; Hangul text there makes the start
    // refuse the line.
    letters[5] = QStringLiteral("일곱");
    QStringList blanks = good.split(kSideArgSeparator);
    // The eighth field is present but holds blanks, so the field count is right and the refusal
    // must come from the content.
    blanks[7] = QStringLiteral("   ");
    const struct {
        const char* what;
        QString line;
        bool starts;
    } cases[] = {
        {"empty line", QString(), false},
        {"seven fields", seven.join(kSideArgSeparator), false},
        {"sixth field no number", letters.join(kSideArgSeparator), false},
        {"eighth field blanks", blanks.join(kSideArgSeparator), false},
        {"nine fields", good + kSideArgSeparator + QStringLiteral("여분"), true},
    };
    for (const auto& c : cases) {
        // The message recorder and the end counter belong to the fixture and add up over the loop,
        // so both are reset before each start; otherwise the counts of 1 and 0 below would include
        // earlier cases.
        msgs.clear();
        ends = 0;
        frmSMSMain* w = start(c.line);
        EXPECT_EQ(w != nullptr, c.starts) << c.what;
        if (!c.starts) {
            // A fatal check, because msgs.last() on the next lines needs a recorded message.
            ASSERT_EQ(msgs.count(), 1) << c.what;
            EXPECT_EQ(msgs.last().text, QStringLiteral("올바른 실행이 아닙니다. 메인 프로그램에서 실행하시길 "
                                                       "바랍니다.!!!\r\n\r\n이 프로그램은 단독으로 사용하실수가 "
                                                       "없습니다.!!!"))
                << c.what;
            EXPECT_EQ(msgs.last().title, kFailureTitle) << c.what;
            EXPECT_EQ(msgs.last().icon, MsgIcon::Critical) << c.what;
            EXPECT_EQ(ends, 1) << c.what;
        } else {
            EXPECT_EQ(ends, 0) << c.what;
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Pellum"));
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
            // Equal minimum and maximum sizes mean that the frameless window cannot be resized.
            EXPECT_EQ(w->minimumSize(), w->maximumSize());
            // Orvessa now sees a window of Pellum open.
            EXPECT_TRUE(SideProgramRunning(QStringLiteral("Pellum")));
            // The session's values are the line's: the shop database opens with them.
            EXPECT_EQ(gOwnRegNo, QStringLiteral("214-86-12341"));
            // OpenDB is paired with CloseDB here so that the next case does not start with a
            // connection left open.
            EXPECT_TRUE(OpenDB());
            CloseDB();
        }
    }
}

// Gets a port on which nothing listens, writes it to the settings and starts with a good line. The
// line passes its checks, so the refusal comes from the connection, with its own text and title,
// and the program ends once.
TEST_F(PellumStart, AStoppedCentralServerEndsTheStartWithoutAWindow) {
    QTcpServer closed;
    // Listening without a port number lets the system choose a free one. Closing the server
    // afterwards leaves a number that was valid a moment ago but now refuses connections.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString port = QString::number(closed.serverPort());
    closed.close();
    // The settings must be written before start, since the start is what tries the server.
    writeSettings(port);
    EXPECT_EQ(start(pellumLine()), nullptr);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("★ 데이터베이스서버 상태를 확인하여 주십시오.!\r\n\r\n"
                                               "★ 서버가 종료이거나 인터넷 연결이 안된 상태입니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 - 오류!!!"));
    EXPECT_EQ(ends, 1);
    // The null result alone would not show that a window had been built and left on screen, so the
    // top-level widgets are searched for a visible frmSMSMain as well.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w->objectName() == QStringLiteral("frmSMSMain"));
}

using PellumLoad = PellumTest;

// An account with no messages left does not stop the start. The message comes first and the charge
// sheet is opened once, yet the window is still returned and visible, with its strip reading 0.
TEST_F(PellumLoad, NothingLeftSaysSoAndOpensTheSheetThenTheWindow) {
    account(0);
    frmSMSMain* w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    // At least one message is asked for, not exactly one, and the checks look at the first one
    // shown.
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("문자메시지 충전"));
    EXPECT_TRUE(msgs.shown()[0].text.startsWith(QStringLiteral("문자메시지 발송가능 건수가 없습니다. 충전하여 주십시오.!!!")));
    EXPECT_EQ(dialogs.opened(), QStringList{QStringLiteral("dlgSMSChargeInfor")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lblSMSCnt"))->text(), QStringLiteral("0건 남았습니다."));
}

// Loads the window twice, once with the real office date and once with the date set to 2031, to
// show that the year list ends at the office clock's year and does not stop at a fixed one. The
// first and last entries and the selection are checked, not the entries in between.
TEST_F(PellumLoad, TheAccountStripTheSenderAndTheYears) {
    account(1234);
    const struct {
        const char* what;
        QDate today;
    } cases[] = {{"this year", OfficeToday()}, {"a year past 2020", QDate(2031, 5, 7)}};
    for (const auto& c : cases) {
        // The clock is replaced before start because the year list is filled while the window
        // loads. It goes out of scope at the end of each turn, after the window has been deleted.
        FixedClock clock(QDateTime(c.today, QTime(10, 0), QTimeZone("Asia/Seoul")));
        frmSMSMain* w = start(pellumLine());
        ASSERT_NE(w, nullptr) << c.what;
        EXPECT_EQ(msgs.count(), 0) << c.what;
        QLabel* left = child<QLabel>(w, QStringLiteral("lblSMSCnt"));
        EXPECT_EQ(left->text(), QStringLiteral("1,234건 남았습니다.")) << c.what;
        // The label shows the count for reading, 1,234 with a separator, while its tag keeps the
        // bare digits 1234. Code that needs the number should use the tag, not the text.
        EXPECT_EQ(GetTag(left), QStringLiteral("1234")) << c.what;
        EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("txtSendNo"))->text(), QStringLiteral("02-555-1234")) << c.what;
        QComboBox* years = child<QComboBox>(w, QStringLiteral("CbMonthYear"));
        EXPECT_EQ(years->itemText(0), QStringLiteral("2010년")) << c.what;
        EXPECT_EQ(years->currentText(), QString::number(c.today.year()) + QStringLiteral("년")) << c.what;
        // The current year must be the last entry, so no later year is on offer.
        EXPECT_EQ(years->currentIndex(), years->count() - 1) << c.what;
        EXPECT_TRUE(child<QLabel>(w, QStringLiteral("lblVersion"))->text().startsWith(QStringLiteral("Version : ")));
        delete w;
    }
}

// Works on two bare combo boxes without a window or the Pellum fixture. The fixed clock makes the
// chosen entries independent of the time at which the test runs.
TEST(PellumTimes, TheReservedTimeListsFollowTheOfficeClock) {
    const struct {
        const char* what;
        QTime at;
        const char* hour;
        const char* minute;
    } cases[] = {{"14:52", QTime(14, 52), "14시", "00분"}, {"23:57", QTime(23, 57), "00시", "05분"}};
    for (const auto& c : cases) {
        FixedClock clock(QDateTime(QDate(2026, 3, 2), c.at, QTimeZone("Asia/Seoul")));
        QComboBox hours, minutes;
        // Both lists begin with a zero entry that is put in before the fill, as the fill itself
        // appends 23 hours and 12 minutes. These entries are the 1 in the counts checked below.
        hours.addItem(QStringLiteral("00시"));
        minutes.addItem(QStringLiteral("00분"));
        FillTimeCombos(&hours, &minutes);
        EXPECT_EQ(hours.currentText(), QString::fromUtf8(c.hour)) << c.what;
        EXPECT_EQ(minutes.currentText(), QString::fromUtf8(c.minute)) << c.what;
        // A second call appends a second run; the choice stays in the first.
        const int hourIndex = hours.currentIndex(), minuteIndex = minutes.currentIndex();
        FillTimeCombos(&hours, &minutes);
        // Two fills give 1 + 2 * 23 = 47 hours, and in the same way 1 + 2 * 12 = 25 minutes; the
        // list is not cleared between calls.
        EXPECT_EQ(hours.count(), 1 + 2 * 23) << c.what;
        EXPECT_EQ(minutes.count(), 1 + 2 * 12) << c.what;
        EXPECT_EQ(hours.currentIndex(), hourIndex) << c.what;
        EXPECT_EQ(minutes.currentIndex(), minuteIndex) << c.what;
    }
}

using PellumTemplates = PellumTest;

// The cases run in order on one window and build on each other, so moving or removing one changes
// what the next starts from. The send page shows 8 cards a page and the group page 4, each from
// its own category list and page bar.
TEST_F(PellumTemplates, CardsByPageAndCategory) {
    account(500);
    // Gives category 1 seventeen templates, whose texts read category-number. At 8 a page they
    // fill 8 + 8 + 1, so page 3 has a single card, and pages 4 and 10 must blank the cards that an
    // earlier page filled.
    templates(1, 17);
    templates(2, 5);
    templates(3, 20);
    frmSMSMain* w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    QComboBox* category = child<QComboBox>(w, QStringLiteral("CbTempCd"));
    ASSERT_EQ(category->count(), 4);
    EXPECT_EQ(category->currentText(), QStringLiteral("일반"));
    // Button numbers count from zero, so page(2) opens page 3. The group bar's buttons start at
    // 20, which makes page(21) its second page.
    const auto page = [&](int button) { QTest::mouseClick(child<QPushButton>(w, QStringLiteral("BtnPageCount_%1").arg(button)), Qt::LeftButton); };
    const struct {
        const char* what;
        std::function<void()> act;
        const char* base;
        QStringList texts;
    } cases[] = {
        {"page 1 of 17", [] {}, "LblTmpContent",
         {"문구 1-1", "문구 1-2", "문구 1-3", "문구 1-4", "문구 1-5", "문구 1-6", "문구 1-7", "문구 1-8"}},
        {"page 3 of 17", [&] { page(2); }, "LblTmpContent", {"문구 1-17", "", "", "", "", "", "", ""}},
        {"page 4 of 17", [&] { page(3); }, "LblTmpContent", {"", "", "", "", "", "", "", ""}},
        {"page 10 of 17", [&] { page(9); }, "LblTmpContent", {"", "", "", "", "", "", "", ""}},
        {"page 3, then another category",
         [&] {
             page(2);
             // Index 2 is category 3 with 20 templates. The page stays at 3 when the category
             // changes, so the cards skip 16 and show templates 17 to 20, then four blanks.
             category->setCurrentIndex(2);
         },
         "LblTmpContent", {"문구 3-17", "문구 3-18", "문구 3-19", "문구 3-20", "", "", "", ""}},
        {"the group set's page 2 of 5",
         [&] {
             // Button 5 brings up the group page. Index 1 in its list is category 2, whose 5
             // templates split into 4 + 1, so its second page shows just template 5.
             w->BtnToolbarDis_Click(5);
             child<QComboBox>(w, QStringLiteral("CbGroupCd"))->setCurrentIndex(1);
             page(21);
         },
         "LblGroupContent", {"문구 2-5", "", "", ""}},
    };
    for (const auto& c : cases) {
        c.act();
        QStringList shown;
        // The number of cards read follows from the expected list: 8 for the send page, 4 for the
        // group page.
        for (int k = 1; k <= int(c.texts.size()); ++k)
            shown << cardText(w, c.base, k);
        EXPECT_EQ(shown, c.texts) << c.what;
    }
    // The bar remembers the page, and its button reads bold.
    EXPECT_EQ(GetTag(child<QWidget>(w, QStringLiteral("PLPageCount_2"))), QStringLiteral("1"));
    // Button 21 stands for bar 2, page index 1, which matches the tag of 1 kept on PLPageCount_2.
    // Button 20, the first page, must not read bold at the same time.
    EXPECT_TRUE(child<QPushButton>(w, QStringLiteral("BtnPageCount_21"))->font().bold());
    EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("BtnPageCount_20"))->font().bold());
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("LblGroupSubject_1"))->text(), QStringLiteral("제목2-5"));
}

TEST_F(PellumTemplates, ACardPutsItsTextIntoTheMessageAnEmptyOneNothing) {
    account(500);
    // The text carries quote marks that would end a string literal if it were pasted into SQL, so
    // it must come back from the database unchanged.
    const int first = templateAt(1, 1, QStringLiteral("고객님 'O'Brien' 예약 확인"));
    const int markup = templateAt(4, 1, QStringLiteral("<b>할인</b> <img src=\"file:///etc/passwd\">"));
    templateAt(1, 2, QString(QStringLiteral("   ")));
    frmSMSMain* w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    QPlainTextEdit* message = child<QPlainTextEdit>(w, QStringLiteral("TxtPerSendMsg"));
    QTest::mouseClick(child<QLabel>(w, QStringLiteral("LblTmpContent_1")), Qt::LeftButton);
    EXPECT_EQ(message->toPlainText(), QStringLiteral("고객님 'O'Brien' 예약 확인"));
    // Hangul syllables count two and other characters one: 14 for the seven syllables, 9 for the
    // quoted name and 3 spaces would fall short, so the syllables are counted one by one: 고객님, 예약
    // and 확인 give 7 * 2 = 14, and with 9 and 3 that is 26.
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("LblPerSendMsg"))->text(), QStringLiteral("26 /"));
    // Card 2 holds a template made of blanks and card 5 has no template. Clicking either must
    // leave the message as card 1 set it, not clear it.
    for (int k : {2, 5}) {
        QTest::mouseClick(child<QLabel>(w, QStringLiteral("LblTmpContent_%1").arg(k)), Qt::LeftButton);
        EXPECT_EQ(message->toPlainText(), QStringLiteral("고객님 'O'Brien' 예약 확인")) << k;
    }
    // A template that looks like markup shows as it was typed.
    QLabel* card = child<QLabel>(w, QStringLiteral("LblTmpContent_1"));
    child<QComboBox>(w, QStringLiteral("CbTempCd"))->setCurrentIndex(3);
    EXPECT_EQ(card->text(), QStringLiteral("<b>할인</b> <img src=\"file:///etc/passwd\">"));
    // QLabel's default format guesses rich text from the content and would render the tags and try
    // to load the image. With PlainText the label shows the characters themselves.
    EXPECT_EQ(card->textFormat(), Qt::PlainText);
    EXPECT_GT(markup, first);
    child<QComboBox>(w, QStringLiteral("CbTempCd"))->setCurrentIndex(0);
    // The editor's cards carry the template's key and category for the editor.
    w->BtnToolbarDis_Click(3);
    EXPECT_EQ(GetTag(child<QLabel>(w, QStringLiteral("LblTmpContentEdit_1"))), QString::number(first));
    EXPECT_EQ(GetTag(child<QLabel>(w, QStringLiteral("LblTmpSubjectEdit_1"))), QStringLiteral("1"));
    EXPECT_EQ(child<QComboBox>(w, QStringLiteral("CbSMSGroup_1"))->count(), 4);
}

// Same rule as on the send page, but here a click also sets the title label, and both must survive
// a click on an empty card.
TEST_F(PellumTemplates, AGroupCardPutsItsTextAndTitleOnTheGroupPageAnEmptyOneNothing) {
    account(500);
    templateAt(1, 1, QStringLiteral("[받는사람]님 감사합니다"));
    templateAt(1, 2, QString(QStringLiteral("   ")));
    frmSMSMain* w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    w->BtnToolbarDis_Click(5);
    QPlainTextEdit* group = child<QPlainTextEdit>(w, QStringLiteral("TxtGroupSendMsg"));
    QLabel* chosen = child<QLabel>(w, QStringLiteral("lblGroupInfor_0"));
    // Card 1 fills the page, card 2 holds blanks and card 4 has no template. The expected text is
    // the same each time, so the last two clicks prove that nothing was overwritten.
    for (int k : {1, 2, 4}) {
        QTest::mouseClick(child<QLabel>(w, QStringLiteral("LblGroupContent_%1").arg(k)), Qt::LeftButton);
        EXPECT_EQ(group->toPlainText(), QStringLiteral("[받는사람]님 감사합니다")) << k;
        EXPECT_EQ(chosen->text(), QStringLiteral("제목1-1")) << k;
    }
    // The send page's message is the send page's alone.
    EXPECT_EQ(child<QPlainTextEdit>(w, QStringLiteral("TxtPerSendMsg"))->toPlainText(), QString());
}

// Calls the fill directly, without a window, so the test opens and closes the database itself
// around it.
TEST_F(PellumTemplates, ACategoryListWithAGivenCodeOffersItFirst) {
    QComboBox list;
    ASSERT_TRUE(OpenDB());
    FillTempCombo(&list, QStringLiteral("3"));
    CloseDB();
    // The count stays at four: category 3 is moved to the front and not listed a second time
    // further down.
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.currentText(), QStringLiteral("반납안내"));
    EXPECT_EQ(list.itemData(0).toInt(), 3);
    EXPECT_EQ(list.itemText(1), QStringLiteral("일반"));
    // The fill must leave the global busy flag cleared when it returns.
    EXPECT_FALSE(gBusy);
}

using PellumPages = PellumTest;

// Toolbar button numbers and panel numbers differ: button 5 shows panel 4, while button 4 has no
// panel of its own to show.
TEST_F(PellumPages, TheToolbarShowsOnePageAndTheSetupLeavesItInView) {
    account(500);
    frmSMSMain* w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    // Returns the numbers of the visible panels, so that comparing with a list of one proves both
    // that the right panel is shown and that the other four are hidden.
    const auto shownPanels = [&] {
        QStringList shown;
        for (int i = 0; i < 5; ++i) {
            if (child<QWidget>(w, QStringLiteral("PlToolBg_%1").arg(i))->isVisible())
                shown << QString::number(i);
        }
        return shown;
    };
    EXPECT_EQ(shownPanels(), QStringList{QStringLiteral("0")});
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("BtnToolbarDis_1")), Qt::LeftButton);
    EXPECT_EQ(shownPanels(), QStringList{QStringLiteral("1")});
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("BtnToolbarDis_4")), Qt::LeftButton);
    // Button 4 takes over the pressed look from button 1, but the panel in view stays the one
    // shown before.
    EXPECT_EQ(shownPanels(), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(child<QPushButton>(w, QStringLiteral("BtnToolbarEn_4"))->isVisible());
    EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("BtnToolbarEn_1"))->isVisible());
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("BtnToolbarDis_5")), Qt::LeftButton);
    EXPECT_EQ(shownPanels(), QStringList{QStringLiteral("4")});
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lblGroupInfor_3"))->text(), QStringLiteral("오르베사렌트카"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lblGroupInfor_4"))->text(), QStringLiteral("02-555-1234"));
    // Back on the send page, the sender number is the account's again.
    child<QLineEdit>(w, QStringLiteral("txtSendNo"))->setText(QStringLiteral("010-0000-0000"));
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("BtnToolbarDis_0")), Qt::LeftButton);
    EXPECT_EQ(shownPanels(), QStringList{QStringLiteral("0")});
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("txtSendNo"))->text(), QStringLiteral("02-555-1234"));
    // The window's maximise button refuses.
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("BtnWindows_1")), Qt::LeftButton);
    // A count of exactly one also shows that none of the page changes above raised a message.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("창 최대화를 지원하지 않습니다.!!!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("창 최대화"));
}

using PellumSendPage = PellumTest;

// The cases share one window and run in order, so each starts from the message, sender and rows
// that the previous one left. Sheet calls take column, then row, both from 1: column 1 is the row
// number, 2 the name, 3 the phone number.
TEST_F(PellumSendPage, MessageSenderAndRecipients) {
    account(500);
    frmSMSMain* w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    QPlainTextEdit* message = child<QPlainTextEdit>(w, QStringLiteral("TxtPerSendMsg"));
    QLabel* counter = child<QLabel>(w, QStringLiteral("LblPerSendMsg"));
    QLineEdit* sender = child<QLineEdit>(w, QStringLiteral("txtSendNo"));
    SpreadGrid* grid = w->RecipientGrid();
    SpreadModel* sheet = grid->sheet();
    // Enters the text by key strokes, with Return between lines, so that the box's own limits and
    // counter react as they do for a user. The old text is cleared first, or the new one would be
    // added to it.
    const auto typeMessage = [&](const QString& text) {
        message->clear();
        message->setFocus();
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(message, Qt::Key_Return);
            TypeText(message, lines[i]);
        }
    };
    const auto send = [&] {
        // Messages are cleared before the click so that each check counts what this send raised.
        msgs.clear();
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("BtnSend_0")), Qt::LeftButton);
    };
    const struct {
        const char* what;
        std::function<void()> act;
        std::function<void()> check;
    } cases[] = {
        {"five syllables", [&] { typeMessage(QStringLiteral("가나다라마")); },
         [&] { EXPECT_EQ(counter->text(), QStringLiteral("10 /")); }},
        {"two lines", [&] { typeMessage(QStringLiteral("abc\nde")); },
         [&] { EXPECT_EQ(counter->text(), QStringLiteral("6 /")); }},
        {"a 41st syllable", [&] { typeMessage(QString(41, QChar(0xAC00))); },
         [&] {
             // The message limit is 80 by the counter. Forty syllables at two each reach it
             // exactly, so the 41st is dropped.
             EXPECT_EQ(message->toPlainText(), QString(40, QChar(0xAC00)));
             EXPECT_EQ(counter->text(), QStringLiteral("80 /"));
         }},
        {"blanks refused by check 1",
         [&] {
             typeMessage(QStringLiteral("   "));
             // A valid recipient is in place before sending, so that the blank message is the
             // thing refused.
             sheet->setText(3, 1, QStringLiteral("010-1111-2222"));
             send();
         },
         [&] {
             EXPECT_EQ(counter->text(), QStringLiteral("0 /"));
             ASSERT_EQ(msgs.count(), 1);
             EXPECT_EQ(msgs.last().text, QStringLiteral("발송문구 : 문자메시지 내용을 입력하여 주십시오."));
             EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지"));
         }},
        {"a sender of seven digits refused by check 3",
         [&] {
             // The message is now valid and the recipient from the case before is still in row 1,
             // which leaves the sender as the reason for the refusal.
             typeMessage(QStringLiteral("안녕하세요"));
             sender->clear();
             TypeText(sender, QStringLiteral("5551234"));
             send();
         },
         [&] {
             ASSERT_EQ(msgs.count(), 1);
             EXPECT_EQ(msgs.last().text, QStringLiteral("회신번호 : 올바른 보내는 사람번호를 입력하여 주십시오."));
             // The hyphen is put in while typing, so seven digits already read as a number, and
             // the send check still turns them down.
             EXPECT_EQ(sender->text(), QStringLiteral("555-1234"));
         }},
        {"letters refused in the sender",
         [&] {
             sender->clear();
             TypeText(sender, QStringLiteral("02abc5551234"));
         },
         [&] { EXPECT_EQ(sender->text(), QStringLiteral("02-555-1234")); }},
        {"a 0505 number",
         [&] {
             sender->clear();
             TypeText(sender, QStringLiteral("05051234567"));
         },
         [&] { EXPECT_EQ(sender->text(), QStringLiteral("050-5123-4567")); }},
        {"row 2 of three deleted",
         [&] {
             for (int r = 1; r <= 3; ++r) {
                 sheet->setText(2, r, QStringLiteral("고객%1").arg(r));
                 sheet->setText(3, r, QStringLiteral("010-0000-000%1").arg(r));
             }
             // Emits the grid's signal for column 4, row 2, in place of a real click on that row's
             // button.
             Q_EMIT grid->buttonClicked(4, 2);
         },
         [&] {
             // The view counts rows from 0 and the sheet from 1, so hidden row 1 is sheet row 2.
             // Deleting hides the row and renumbers the visible ones, so row 3 now reads 02, and
             // the recipient count leaves the hidden row out.
             EXPECT_TRUE(grid->isRowHidden(1));
             EXPECT_EQ(sheet->text(1, 1), QStringLiteral("01"));
             EXPECT_EQ(sheet->text(1, 3), QStringLiteral("02"));
             EXPECT_EQ(RecipientCount(grid), 2);
             // The hidden row keeps what it held.
             EXPECT_EQ(sheet->text(2, 2), QStringLiteral("고객2"));
         }},
        {"a pasted name of 50 characters",
         [&] { sheet->setData(sheet->index(3, 1), QString(50, QChar(0xD64D)), Qt::EditRole); },
         [&] { EXPECT_EQ(sheet->text(2, 4), QString(6, QChar(0xD64D))); }},
        {"emptied after 30 rows",
         [&] {
             // The sheet is grown to 30 rows and its last one filled, so that emptying has to
             // shrink the sheet as well as clear it.
             sheet->setMaxRows(30);
             sheet->setText(3, 30, QStringLiteral("010-9999-9999"));
             QTest::mouseClick(child<QPushButton>(w, QStringLiteral("BtnFuncMain_2")), Qt::LeftButton);
         },
         [&] {
             EXPECT_EQ(sheet->maxRows(), 20);
             EXPECT_EQ(RecipientCount(grid), 0);
             // Emptying also brings back the row hidden by the deletion above; otherwise a new
             // list would start with a gap.
             EXPECT_FALSE(grid->isRowHidden(1));
             EXPECT_EQ(sheet->text(1, 20), QStringLiteral("20"));
             EXPECT_TRUE(sheet->text(2, 1).isEmpty());
         }},
    };
    for (const auto& c : cases) {
        // The checks inside the lambdas carry no label, so the trace adds the case name to their
        // failures. An ASSERT in a lambda leaves just that lambda, and the later cases still run.
        SCOPED_TRACE(c.what);
        c.act();
        c.check();
    }
    EXPECT_EQ(sheet->maxCols(), 5);
    EXPECT_TRUE(sheet->colHidden(5));
}

TEST_F(PellumSendPage, EnterWalksTheGridAndTheAddressBookButtonsOpenTheirWindows) {
    account(500);
    frmSMSMain* w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    SpreadGrid* grid = w->RecipientGrid();
    grid->setFocus();
    // Starts in the name column of row 1. Enter goes to the phone number in column 3, then on to
    // the name in column 2 of row 2, passing over the remaining columns.
    grid->setActiveCell(2, 1);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->activeCol(), 3);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->activeCol(), 2);
    EXPECT_EQ(grid->activeRow(), 2);
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("BtnFuncMain_0")), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("BtnFuncMain_1")), Qt::LeftButton);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(dialogs.opened(), (QStringList{QStringLiteral("dlgSMSGroupSelect"), QStringLiteral("MakeSMSExcel")}));

    // Enter in an empty sender number asks for one; the category list is chosen from, not typed into.
    QLineEdit* sender = child<QLineEdit>(w, QStringLiteral("txtSendNo"));
    sender->clear();
    QTest::keyClick(sender, Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("회신 전화번호를 입력하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 전송"));
    QComboBox* category = child<QComboBox>(w, QStringLiteral("CbTempCd"));
    const int chosen = category->currentIndex();
    // On a plain QComboBox, End picks the last entry and a letter jumps to a matching one; here
    // neither may move the selection.
    QTest::keyClick(category, Qt::Key_End);
    QTest::keyClick(category, 'b');
    EXPECT_EQ(category->currentIndex(), chosen);
}

using PellumGate = PellumTest;

// Replaces the opener of the bulk send with one that records its arguments, then presses send with
// different credits. Both refusals show one message and open the charge sheet; enough credit shows
// no message and calls the opener.
TEST_F(PellumGate, TheCreditGateBeforeTheBulkSend) {
    QList<std::pair<int, int>> asked;
    const auto old = PellumEdition::SetBulkSendOpener(
        [&](frmSMSMain*, int sendType, int count) { asked.append({sendType, count}); });
    account(500);
    frmSMSMain* w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    TypeText(child<QPlainTextEdit>(w, QStringLiteral("TxtPerSendMsg")), QStringLiteral("안녕하세요"));
    SpreadModel* sheet = w->RecipientGrid()->sheet();
    sheet->setText(3, 1, QStringLiteral("010-1111-2222"));
    // Rows 1 and 4 are filled with a gap between them, and the count must still be 2.
    sheet->setText(3, 4, QStringLiteral("010-3333-4444"));
    const struct {
        const char* what;
        int left;
        const char* title;
        const char* starts;
        bool sheetOpens;
        bool bulk;
    } cases[] = {
        {"nothing left", 0, "문자메시지", "문자발송 : ", true, false},
        {"one left for two", 1, "경고 - 문자메시지 잔여건수 부족", "문자메시지 발송을 위한 발송 잔여건수가 부족합니다.",
         true, false},
        {"enough", 5, "", "", false, true},
    };
    for (const auto& c : cases) {
        // The credit is changed in the database after the window has loaded with 500, so the gate
        // passes these cases only if it reads the account again at the click.
        smsSql(QStringLiteral("UPDATE SMSAccount SET UseCnt = ?"), {c.left});
        msgs.clear();
        asked.clear();
        // The list of opened dialogs grows over the cases, so the size before the click is kept
        // and the difference compared.
        const int opened = int(dialogs.opened().size());
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("BtnSend_0")), Qt::LeftButton);
        EXPECT_EQ(msgs.count(), c.bulk ? 0 : 1) << c.what;
        if (msgs.count() == 1) {
            EXPECT_EQ(msgs.last().title, QString::fromUtf8(c.title)) << c.what;
            EXPECT_TRUE(msgs.last().text.startsWith(QString::fromUtf8(c.starts))) << c.what;
        }
        EXPECT_EQ(int(dialogs.opened().size()) - opened, c.sheetOpens ? 1 : 0) << c.what;
        // With 5 left for 2 recipients the opener must be called once, with send type 0 and count
        // 2. In the refused cases the list must stay empty.
        const QList<std::pair<int, int>> expected = c.bulk ? QList<std::pair<int, int>>{{0, 2}} : QList<std::pair<int, int>>{};
        EXPECT_EQ(asked, expected) << c.what;
        // The strip shows what the gate read.
        EXPECT_EQ(GetTag(child<QLabel>(w, QStringLiteral("lblSMSCnt"))), QString::number(c.left)) << c.what;
    }
    // The recording opener refers to the local list asked, so the old one goes back before that
    // list is gone.
    PellumEdition::SetBulkSendOpener(old);
}

using PellumSheet = PellumTest;

// Swaps the printer for one that writes a PDF, adds a note to the sheet's text box, prints, and
// reads the PDF back as text. Finding the typed note proves that the print takes the box's present
// content and not the text it was opened with.
TEST_F(PellumSheet, PrintedIntoAPdfAsTheBoxHoldsIt) {
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("sheet.pdf"));
    const auto old = SetChargePrinterSource([pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    });
    dlgSMSChargeInfor dialog;
    auto* box = child<QPlainTextEdit>(&dialog, QStringLiteral("txtChagrePrint"));
    EXPECT_TRUE(box->toPlainText().contains(QStringLiteral("1. 사업자번호 : 214-86-12341")));
    EXPECT_TRUE(box->toPlainText().contains(QStringLiteral("2. 사업자명 : 오르베사렌트카")));
    EXPECT_TRUE(box->toPlainText().contains(QStringLiteral("3. 전화번호 : 02-555-1234")));
    // The cursor goes to the end first, so that the note follows the sheet's text and does not
    // split one of its lines.
    box->moveCursor(QTextCursor::End);
    TypeText(box, QStringLiteral("담당자 메모 확인"));
    QTest::mouseClick(child<QPushButton>(&dialog, QStringLiteral("BtnFunc_0")), Qt::LeftButton);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("성공적으로 인쇄요청을 완료하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 요금 정산"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
    QProcess text;
    // The final "-" sends the text to standard output, where it is read below. The pdftotext tool
    // has to be installed; if it cannot be started, the wait returns false and the test stops
    // there.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("214-86-12341"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("담당자 메모 확인"))) << printed.toStdString();
    SetChargePrinterSource(old);
}

// The source hands back an empty pointer, as when there is no printer. F12 asks for the print, and
// the single message must be the error, with no report of success beside it.
TEST_F(PellumSheet, NoPrinterIsSaidAndNothingIsClaimed) {
    const auto old = SetChargePrinterSource([] { return std::unique_ptr<QPrinter>(); });
    dlgSMSChargeInfor dialog;
    QTest::keyClick(&dialog, Qt::Key_F12);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 - 오류!!!"));
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("☞ : 기본 프린터가 없습니다.")));
    SetChargePrinterSource(old);
}

using PellumClose = PellumTest;

// Closes once by the window button with No and once by Escape with Yes. No must leave the window
// visible and the end count at 0; Yes ends the program once.
TEST_F(PellumClose, NoKeepsTheWindowYesEndsAndLeavesTheHandOff) {
    account(500);
    {
        // The file is written before the start and closed at the end of this block, so its content
        // is on disk before the program runs.
        QFile f(SmsDataPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("handed over");
    }
    frmSMSMain* w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    // The answer is set before the click, since the question is asked and answered while the click
    // is handled.
    msgs.answer(MsgAnswer::No);
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("BtnWindows_2")), Qt::LeftButton);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("프로그램 종료 : 문자메시지을 종료하시겠습니까?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("프로그램 종료"));
    EXPECT_EQ(msgs.last().buttons, MsgButtons::YesNo);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ends, 0);
    msgs.answer(MsgAnswer::Yes);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(ends, 1);
    // The file must still exist with the same bytes, so neither the start nor the closing may
    // delete or rewrite it.
    QFile f(SmsDataPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("handed over"));
}

} // namespace
