// Nerrow's own window offscreen: its load (four pages, the lists, the account check), the send
// button against the shop's account and counter, the hand-off read into the recipient grid, the
// charges page with its deletion and the year's statistics, and the provider's two pages.
#include "DialogScript.h"
#include "NerrowWindowEnv.h"
#include "TestClock.h"

#include "comms/SmsData.h"
#include "sms/SmsRunState.h"
#include "core/app/WidgetTag.h"
#include "sms/ui/MakeSMSTransport.h"
#include "sms/ui/SendPage.h"
#include "sms/ui/SmsEdition.h"
#include "sms/web/ui/WebChargePage.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeZone>

namespace {

// The two addresses as the fixture's account row holds them. The tests compare them with the pages
// the program asked to open, so they have to change together with that row.
const QUrl kJoin(QStringLiteral("https://sms.example.kr/join"));
const QUrl kCharge(QStringLiteral("https://sms.example.kr/charge"));

// The time zone is given explicitly, so the day does not depend on where the tests run. Ten in the
// morning keeps clear of the change of date.
QDateTime seoul(const QDate& day, const QTime& time = QTime(10, 0)) {
    return QDateTime(day, time, QTimeZone("Asia/Seoul"));
}

class NerrowLoadTest : public NerrowWindowEnv {};

// What the window looks like after a start without any trouble. The clock is fixed before the
// start because the load takes the dates and the last year of the list from it.
TEST_F(NerrowLoadTest, FourPagesTheListsFromTodayAndTheYearsToThisOne) {
    FixedClock clock(seoul(QDate(2031, 5, 10)));
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(msgs.count(), 0);
    // This edition has no page for sending to groups: the page is not built at all, its buttons
    // are hidden, and a call of the click for position 5 leaves the first page shown.
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("PlToolBg_4")), nullptr);
    EXPECT_FALSE(window->edition().groupSend());
    for (const char* name : {"BtnToolbarDis_5", "BtnToolbarEn_5"})
        EXPECT_TRUE(part<QPushButton>(QString::fromLatin1(name))->isHidden()) << name;
    window->BtnToolbarDis_Click(5);
    EXPECT_EQ(window->shownPosition(), 0);
    // The positions left close up: no gap where the group page's was.
    EXPECT_EQ(part<QPushButton>(QStringLiteral("BtnToolbarDis_1"))->x() -
                  part<QPushButton>(QStringLiteral("BtnToolbarEn_0"))->x(),
              104);

    auto* years = part<QComboBox>(QStringLiteral("CbMonthYear"));
    // From 2010 up to and including the fixed year 2031 makes 22 entries, with the current year
    // chosen.
    EXPECT_EQ(years->count(), 22);
    EXPECT_EQ(years->itemText(0), QStringLiteral("2010년"));
    EXPECT_EQ(years->currentText(), QStringLiteral("2031년"));
    EXPECT_EQ(part<QDateEdit>(QStringLiteral("DTPSendDt_0"))->date(), QDate(2031, 5, 10));
    EXPECT_EQ(part<QDateEdit>(QStringLiteral("DTPSendDt_1"))->date(), QDate(2031, 5, 10));
    auto* field = part<QComboBox>(QStringLiteral("CbSerch"));
    EXPECT_EQ(field->count(), 3);
    EXPECT_EQ(field->currentText(), QStringLiteral("받는사람"));
    EXPECT_EQ(window->HiddenGrid()->sheet()->maxCols(), 4);
    EXPECT_EQ(window->HiddenGrid()->sheet()->headerText(1, 4), QStringLiteral("내용"));
    auto* counter = part<QLabel>(QStringLiteral("lblSMSCnt"));
    EXPECT_EQ(counter->text(), QStringLiteral("100건 남았습니다."));
    // The label's tag keeps the bare number beside the sentence shown, so the count can be had
    // without taking the text apart.
    EXPECT_EQ(GetTag(counter), QStringLiteral("100"));
    EXPECT_EQ(window->sendPage()->sender()->text(), QStringLiteral("02-555-1234"));
    EXPECT_EQ(window->RecipientGrid()->sheet()->maxRows(), 20);
    // The template editor's words: the sender name this edition fills in, the two it sends as
    // written by what they stand for.
    EXPECT_EQ(part<QLabel>(QStringLiteral("Panel3_1"))->text(), QStringLiteral("오르베사렌트카으로 자동변환"));
    EXPECT_EQ(part<QLabel>(QStringLiteral("Panel3_2"))->text(),
              QStringLiteral("회신 전화번호 (변환되지 않고 그대로 보냅니다)"));
    // An account that is in order opens no page, and the load has given back the busy flag.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(gBusy);
}

// The check at the load is milder than the one at the send button: it reports a missing id or an
// empty counter and leaves the window open, and a missing domain passes without a word.
TEST_F(NerrowLoadTest, AMissingIdOrNothingLeftIsSaidOnceWithItsPageAndTheWindowStaysUsable) {
    const struct {
        const char* what;
        const char* change;
        // A null title stands for a case without any box; the loop then expects a count of 0.
        const char* title;
        QList<QUrl> pages;
    } cases[] = {
        {"no id", "UPDATE SMSSetup SET SMSID = '  '", "문자메시지!!!", {kJoin}},
        {"nothing left", "UPDATE SMSSetup SET SMSRemainCnt = 0", "문자메시지 충전", {kCharge}},
        {"no domain: the load weighs the id alone", "UPDATE SMSSetup SET SMSDNS = NULL", nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The qualified call runs just that one layer of the setup again, which puts the account
        // row back, so the change of one round does not carry over into the next.
        NerrowTest::SetUp(); // the account as the fixture makes it
        shopSql(QString::fromUtf8(c.change));
        msgs.clear();
        opened.clear();
        ASSERT_NE(start(), nullptr);
        if (c.title) {
            ASSERT_EQ(msgs.count(), 1);
            EXPECT_EQ(msgs.last().title, QString::fromUtf8(c.title));
            EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        } else {
            EXPECT_EQ(msgs.count(), 0);
        }
        EXPECT_EQ(opened, c.pages);
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(gBusy);
        // Another page is opened to show that the window can still be worked after the message.
        window->BtnToolbarDis_Click(2);
        EXPECT_EQ(window->shownPosition(), 2);
        EXPECT_TRUE(part<QWidget>(QStringLiteral("PlToolBg_2"))->isVisible());
        // The next round starts a new window, so this one has to be gone before that.
        delete window.data();
    }
}

// The send button is pressed with the bulk-send window cut short: it is rejected as soon as it
// appears, so a test sees whether it opened and with which count, and no message goes out.
class NerrowSendTest : public NerrowWindowEnv {
protected:
    // The bulk window's count when it opened, and the number of times it did.
    QStringList transports;

    void SetUp() override {
        NerrowWindowEnv::SetUp();
        ASSERT_NE(start(), nullptr);
        // What the start itself reported is dropped, so the tests count from the button on.
        msgs.clear();
        opened.clear();
    }
    // `numbers` into rows 1 on; the rows of `removed` (from 1) taken out with their button.
    void recipients(const QStringList& numbers, const QList<int>& removed = {}) {
        // The rows are written from the first one on and nothing is cleared, so a shorter list
        // leaves the rest of a longer one standing. A test that needs an empty grid empties it
        // first.
        SpreadGrid* grid = window->RecipientGrid();
        for (int r = 1; r <= numbers.size(); ++r) {
            grid->sheet()->setText(2, r, QStringLiteral("고객%1").arg(r));
            grid->sheet()->setText(3, r, numbers[r - 1]);
        }
        for (const int r : removed) {
            Q_EMIT grid->buttonClicked(4, r);
            // The sheet and the signal count rows from 1, the hidden rows from 0, hence the r - 1.
            ASSERT_TRUE(grid->isRowHidden(r - 1));
        }
    }
    void send() {
        // The figure is read from the first label of the bulk-send window, the total to be sent.
        // Any other dialog is rejected too but adds nothing to the list.
        DialogScript script([this](QDialog& d) {
            if (auto* t = qobject_cast<MakeSMSTransport*>(&d))
                transports << t->findChild<QLabel*>(QStringLiteral("LblSendSMS_0"))->text();
            return int(QDialog::Rejected);
        });
        part<QPushButton>(QStringLiteral("BtnSend_0"))->click();
    }
};

// Each round changes the row in the database while the window stays open. The refusals can come
// about only if the button reads the account again and does not go by what the load found.
TEST_F(NerrowSendTest, TheAccountAndTheCounterAreReadAgainBeforeTheChecks) {
    const QStringList three = {QStringLiteral("010-1111-2222"), QStringLiteral("010-3333-4444"),
                               QStringLiteral("011-555-6666")};
    recipients(three);
    window->sendPage()->message()->setPlainText(QStringLiteral("안내 문자입니다"));
    const struct {
        const char* what;
        const char* change;
        const char* title;
        QList<QUrl> pages;
        QStringList opens;
    } cases[] = {
        {"nothing left", "UPDATE SMSSetup SET SMSRemainCnt = 0", "문자메시지 충전", {kCharge}, {}},
        {"no domain", "UPDATE SMSSetup SET SMSDNS = ' '", "문자메시지!!!", {kJoin}, {}},
        {"no password", "UPDATE SMSSetup SET SMSPWD = NULL", "문자메시지!!!", {kJoin}, {}},
        {"two left for three", "UPDATE SMSSetup SET SMSRemainCnt = 2", "경고 - 문자메세지 잔여건수 부족", {kCharge}, {}},
        {"three left for three", "UPDATE SMSSetup SET SMSRemainCnt = 3", nullptr, {}, {QStringLiteral("3")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter, the domain and the password are all set back before the change of the
        // round, so each case has just one thing wrong.
        shopSql(QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = 100, SMSDNS = 'orvessa.co.kr', SMSPWD = 'pw'"));
        shopSql(QString::fromUtf8(c.change));
        msgs.clear();
        opened.clear();
        transports.clear();
        send();
        if (c.title) {
            ASSERT_EQ(msgs.count(), 1);
            EXPECT_EQ(msgs.last().title, QString::fromUtf8(c.title));
        } else {
            EXPECT_EQ(msgs.count(), 0);
        }
        EXPECT_EQ(opened, c.pages);
        // The bulk-send window may open in the last case alone, where three are left for three
        // recipients; an equal count is enough, and two for three is a shortage.
        EXPECT_EQ(transports, c.opens);
    }
    // The counter shown is the one read at the button.
    EXPECT_EQ(part<QLabel>(QStringLiteral("lblSMSCnt"))->text(), QStringLiteral("3건 남았습니다."));
}

// The cases are arranged so that the order shows. The first also lacks a sender and the second
// does too, yet they report the message and the recipient, so the sender is looked at after both.
TEST_F(NerrowSendTest, ThePageChecksInTheirOrderWithTheFocusOnTheBoxInError) {
    const struct {
        const char* what;
        const char* message;
        QStringList numbers;
        const char* sender;
        const char* text;
        const char* focus;
    } cases[] = {
        {"no message", "  ", {QStringLiteral("010-1111-2222")}, "", "문자메시지 내용을 입력하여 주십시오.", "TxtPerSendMsg"},
        {"no recipient", "안녕", {}, "", "문자메시지를 받는사람 번호를 입력하여 주십시오.", "fpSpread"},
        {"no sender", "안녕", {QStringLiteral("010-1111-2222")}, " ", "문자메시지를 보내는 사람번호를 입력하여 주십시오.",
         "txtSendNo"},
        {"eight characters", "안녕", {QStringLiteral("010-1111-2222")}, "555-1234", "올바른 보내는 사람번호를 입력하여 주십시오.",
         "txtSendNo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The grid is emptied and set up again in each round, since writing an empty list of
        // numbers would leave the recipients of the round before.
        SetSpreadMain(window->RecipientGrid());
        recipients(c.numbers);
        window->sendPage()->message()->setPlainText(QString::fromUtf8(c.message));
        window->sendPage()->sender()->setText(QString::fromUtf8(c.sender));
        window->activateWindow();
        msgs.clear();
        send();
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지"));
        // The focus may be nowhere at all, so the pointer is tested before its name is read; an
        // empty name then fails the comparison.
        const QWidget* focus = window->focusWidget();
        EXPECT_EQ(focus ? focus->objectName() : QString(), QString::fromUtf8(c.focus));
        // Nothing typed is cleared.
        EXPECT_EQ(window->sendPage()->message()->toPlainText(), QString::fromUtf8(c.message));
        EXPECT_EQ(window->sendPage()->sender()->text(), QString::fromUtf8(c.sender));
    }
    EXPECT_TRUE(transports.isEmpty());

    // Nine characters go; a removed recipient counts towards the checks but is not sent.
    window->sendPage()->sender()->setText(QStringLiteral("1588-1234"));
    ASSERT_EQ(window->sendPage()->sender()->text(), QStringLiteral("1588-1234"));
    recipients({QStringLiteral("010-1111-2222"), QStringLiteral("010-3333-4444")}, {2});
    msgs.clear();
    send();
    EXPECT_EQ(msgs.count(), 0) << (msgs.count() ? msgs.last().text.toStdString() : std::string());
    // Two numbers were entered and the second taken out, so the bulk-send window is given a total
    // of 1.
    EXPECT_EQ(transports, QStringList{QStringLiteral("1")});
}

// The hand-off file is written before the start, as the window reads it at its first activation.
class NerrowHandOffTest : public NerrowWindowEnv {};

// Of three records one recipient is left: the second has the number of the first without hyphens,
// and the third begins with 013 and is refused.
TEST_F(NerrowHandOffTest, TheFileFillsTheRecipientGridAtTheFirstActivation) {
    QFile file(SmsDataPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(SmsDataRecord({QStringLiteral("1"), QStringLiteral("홍길동"), QStringLiteral("010-1234-5678")}) +
               SmsDataRecord({QStringLiteral("2"), QStringLiteral("홍길동"), QStringLiteral("01012345678")}) +
               SmsDataRecord({QStringLiteral("3"), QStringLiteral("삼번"), QStringLiteral("013-1234-5678")}));
    file.close();
    ASSERT_NE(start(), nullptr);
    const SpreadModel* s = window->RecipientGrid()->sheet();
    // The grid has its usual 20 rows and one more for each of the three records, also for the two
    // that are not taken over; those rows stay empty.
    ASSERT_EQ(s->maxRows(), 23);
    EXPECT_EQ(s->text(1, 1), QStringLiteral("01"));
    EXPECT_EQ(s->text(2, 1), QStringLiteral("홍길동"));
    EXPECT_EQ(s->text(3, 1), QStringLiteral("010-1234-5678"));
    for (int r = 2; r <= 23; ++r)
        EXPECT_TRUE(s->text(3, r).isEmpty()) << r;
    EXPECT_EQ(window->shownPosition(), 0);
    // The 013 number is not dropped without a word; the repeated number is the same recipient.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("번호 오류로 제외 1건"))) << msgs.last().text.toStdString();
    EXPECT_FALSE(gBusy);
    // The file stays for the next start; a second activation reads nothing again.
    EXPECT_TRUE(QFile::exists(SmsDataPath()));
    // The number is cleared by hand as a mark. Had the second activation read the file again, it
    // would be back in its cell.
    window->RecipientGrid()->sheet()->setText(3, 1, QString());
    window->Form_Activate();
    EXPECT_TRUE(s->text(3, 1).isEmpty());
}

// The marks of an unfinished run are kept outside the window. They are matched by the number, so
// the list may come back with more recipients and still hide the one already served.
TEST_F(NerrowHandOffTest, AListHandedOverAgainAfterAStopHidesWhatWentAndAFinishedOneAsksNothing) {
    // A run of this list stopped after its first number; the list comes back with one more.
    {
        // The block ends the life of this object before the window starts, so the window has to
        // find the run in what was stored. The false says that the run was not finished.
        SmsRunState run;
        ASSERT_TRUE(run.begin(QStringLiteral("안내")));
        run.setMark(SmsRunState::RowKeys({QStringLiteral("010-1234-5678")}).value(0), SmsRunState::Sent);
        run.end(false);
    }
    QFile file(SmsDataPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(SmsDataRecord({QStringLiteral("1"), QStringLiteral("홍길동"), QStringLiteral("010-1234-5678")}) +
               SmsDataRecord({QStringLiteral("2"), QStringLiteral("김철수"), QStringLiteral("010-2222-3333")}));
    file.close();
    // The question comes up during the start, so its answer has to be ready beforehand.
    msgs.answer(MsgAnswer::Yes);
    ASSERT_NE(start(), nullptr);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("이전 발송에서 1건이 이미 전송되었습니다.")))
        << msgs.last().text.toStdString();
    // The recipient who already got the message is hidden, just like one removed by hand, and the
    // new one stays in the list.
    EXPECT_TRUE(window->RecipientGrid()->isRowHidden(0));
    EXPECT_FALSE(window->RecipientGrid()->isRowHidden(1));
    EXPECT_EQ(HandOffRunState().wentOut(), 1);

    // The run taken up and finished: nothing is left to resume, and the next start asks nothing.
    HandOffRunState().end(true);
    delete window.data();
    msgs.clear();
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_FALSE(window->RecipientGrid()->isRowHidden(0));
}

// The clock stands in May 2031 for the whole of each test, because the charges page takes the year
// of its statistics from today.
class NerrowChargesTest : public NerrowWindowEnv {
protected:
    WebChargePage* page = nullptr;
    void SetUp() override {
        NerrowWindowEnv::SetUp();
        // The clock is set after the base is ready and before the window starts, since the load
        // already asks for the date.
        clock = std::make_unique<FixedClock>(seoul(QDate(2031, 5, 10)));
        ASSERT_NE(start(), nullptr);
        page = window->findChild<WebChargePage*>();
        ASSERT_NE(page, nullptr);
        msgs.clear();
    }
    void TearDown() override {
        // The fixed time ends before the base takes down the rest, in the reverse order of SetUp.
        clock.reset();
        NerrowWindowEnv::TearDown();
    }
    // Writes the charge straight into the table and leaves the counter alone, so a test that
    // deletes it sets the counter to match. The amount is worked out in 64 bits from 20 for each
    // message.
    static void charge(const char* date, int count) {
        shopSql(QStringLiteral("INSERT INTO SMSCharge (ChargeDt, ChargeCnt, ChargeAmt, ChargeUnit, Remark) "
                               "VALUES (?, ?, ?, '20', '충전')"),
                {QString::fromLatin1(date), count, qint64(count) * 20});
    }
    static int charges() { return shopScalar(QStringLiteral("SELECT count(*) FROM SMSCharge")).toInt(); }
    const SpreadModel* book() const { return page->charges()->sheet(); }
    const SpreadModel* months() const { return page->months()->sheet(); }
    std::unique_ptr<FixedClock> clock;
};

// The counter of 1100 matches the two charges below, 100 and 1000. Deleting the second has to take
// off exactly its 1000.
TEST_F(NerrowChargesTest, ADeletionLowersTheCounterByItsCountAndRefreshesTheBookAndTheLabel) {
    shopSql(QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = 1100"));
    charge("2031-04-01", 100);
    charge("2031-05-01", 1000);
    window->BtnToolbarDis_Click(2);
    // This year has no log yet: its statistics are empty, without a word of the database.
    EXPECT_EQ(msgs.count(), 0);
    ASSERT_EQ(book()->maxRows(), 2);
    // The newest charge is in the first row, although it was inserted last. The first column is
    // hidden, so the columns seen begin with the date.
    EXPECT_EQ(book()->text(2, 1), QStringLiteral("2031-05-01"));
    EXPECT_TRUE(book()->colHidden(1));
    EXPECT_EQ(book()->headerText(1, 3), QStringLiteral("건수"));

    // A question answered No changes nothing.
    page->charges()->setActiveCell(2, 1);
    // With No there is one box, the question, and the charge stays. The confirmed deletion further
    // down brings two, the question and the result.
    msgs.answer(MsgAnswer::No);
    page->BtnChargeFunc_Click(1);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 : 2031-05-01에 등록된 충전내역을 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("충전현황 삭제"));
    EXPECT_EQ(charges(), 2);

    msgs.clear();
    page->BtnChargeFunc_Click(1);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 문자메시지 충전내역을 삭제 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("삭제완료"));
    // 1100 less the 1000 of the deleted charge leaves 100. The table, the book and the label of
    // the main window are each checked, as each is updated on its own.
    EXPECT_EQ(remainCnt(), 100);
    EXPECT_EQ(charges(), 1);
    ASSERT_EQ(book()->maxRows(), 1);
    EXPECT_EQ(book()->text(2, 1), QStringLiteral("2031-04-01"));
    EXPECT_EQ(part<QLabel>(QStringLiteral("lblSMSCnt"))->text(), QStringLiteral("100건 남았습니다."));
    EXPECT_FALSE(gBusy);
}

// Three ways for a deletion to come to nothing: no charge in the chosen row, an error in the
// middle of the work, and a charge that is already gone.
TEST_F(NerrowChargesTest, AnEmptyRowIsRefusedAndAFailedDeletionLeavesTheCounterAndTheRow) {
    charge("2031-05-01", 40);
    window->BtnToolbarDis_Click(2);
    msgs.clear();
    // A second row is added to the grid without a charge behind it. Choosing it brings the refusal
    // at once, with no question asked before.
    page->charges()->sheet()->setMaxRows(2);
    page->charges()->setActiveCell(2, 2);
    page->BtnChargeFunc_Click(1);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("충전내역 삭제 : 삭제하실 대상을 선택하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("충전현황 삭제"));

    shopSql(QStringLiteral("CREATE FUNCTION dbo.test_refuse() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
    // The trigger makes every change of the account row fail, so the deletion breaks off at the
    // counter. That the charge is still there afterwards shows that both belong together: either
    // both take effect or neither does.
    shopSql(QStringLiteral("CREATE TRIGGER refuse_counter BEFORE UPDATE ON SMSSetup FOR EACH ROW "
                           "EXECUTE FUNCTION dbo.test_refuse()"));
    page->charges()->setActiveCell(2, 1);
    msgs.clear();
    page->BtnChargeFunc_Click(1);
    ASSERT_EQ(msgs.count(), 2); // the question, then the error
    EXPECT_EQ(msgs.last().title, QStringLiteral(" - 오류!!!"));
    EXPECT_EQ(remainCnt(), 100);
    EXPECT_EQ(charges(), 1);
    // After an error the book is not read again, so the row added by hand is still in the grid.
    EXPECT_EQ(book()->maxRows(), 2);
    EXPECT_FALSE(gBusy);

    // Deleted meanwhile at another desk: said to be gone, the book read again, the counter kept.
    shopSql(QStringLiteral("DROP TRIGGER refuse_counter ON SMSSetup"));
    shopSql(QStringLiteral("DELETE FROM SMSCharge"));
    msgs.clear();
    page->BtnChargeFunc_Click(1);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("확인 : 해당 자료를 찾을 수 없습니다.")));
    EXPECT_EQ(msgs.last().title, QStringLiteral("충전현황 삭제"));
    // Here the book is read again, which clears the stale row, and the counter does not move
    // because no charge was deleted.
    EXPECT_EQ(book()->maxRows(), 0);
    EXPECT_EQ(remainCnt(), 100);
}

// The log of 2030 has entries in two months and 2029 has no log at all. Months without entries
// stay blank instead of showing zeros.
TEST_F(NerrowChargesTest, TheYearsStatisticsFillOnlyTheirMonthsWithTotalsAndAYearWithoutALogOnlyHeaders) {
    shopSql(QStringLiteral("SELECT dbo.orv_sms_log_table('2030')"));
    // Of the 40 entries for March the last one, i equal to 39, gets status 2 and the others 1.
    // That makes 39 against 1.
    for (int i = 0; i < 40; ++i)
        shopSql(QStringLiteral("INSERT INTO smslog_2030 (SMSStatus, SendTime) VALUES (?, '2030-03-05 10-00')"),
                {i == 39 ? QStringLiteral("2") : QStringLiteral("1")});
    // These times are written with hyphens throughout, those of March with a blank before the
    // hour. Both have to be counted in their month.
    for (int i = 0; i < 3; ++i)
        shopSql(QStringLiteral("INSERT INTO smslog_2030 (SMSStatus, SendTime) VALUES ('2', '2030-10-01-09-00')"));
    window->BtnToolbarDis_Click(2);
    auto* years = part<QComboBox>(QStringLiteral("CbMonthYear"));
    // Choosing the year is enough to read the statistics; no button follows.
    years->setCurrentIndex(years->findText(QStringLiteral("2030년")));
    EXPECT_EQ(msgs.count(), 0);
    for (int m = 1; m <= 12; ++m) {
        if (m == 3 || m == 10)
            continue;
        for (int r = 1; r <= 4; ++r)
            EXPECT_TRUE(months()->text(m, r).isEmpty()) << m << "/" << r;
    }
    // The rows are the total, those with status 1, those with status 2, and the share of the first
    // kind. For March 39 of 40 is 97.5 and is rounded up to 98%.
    const QStringList march = {QStringLiteral("40"), QStringLiteral("39"), QStringLiteral("1"), QStringLiteral("98%")};
    // With none of three the share is a bare percent sign without a 0.
    const QStringList october = {QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("%")};
    // The share of the year is worked out from the sums and not from the shares of the months: 39
    // of 43 is 90.7, rounded to 91%.
    const QStringList total = {QStringLiteral("43"), QStringLiteral("39"), QStringLiteral("4"), QStringLiteral("91%")};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(months()->text(3, r), march[r - 1]) << r;
        EXPECT_EQ(months()->text(10, r), october[r - 1]) << r;
        EXPECT_EQ(months()->text(13, r), total[r - 1]) << r;
    }

    // The change from a filled year to one without a log has to clear the old figures, the totals
    // in column 13 included, and must not report the missing table as an error.
    years->setCurrentIndex(years->findText(QStringLiteral("2029년")));
    EXPECT_EQ(msgs.count(), 0);
    for (int m = 1; m <= 13; ++m) {
        for (int r = 1; r <= 4; ++r)
            EXPECT_TRUE(months()->text(m, r).isEmpty()) << m << "/" << r;
    }
    EXPECT_EQ(months()->headerText(1, 13), QStringLiteral("전체합계"));
    EXPECT_EQ(months()->rowHeaderText(1), QStringLiteral("발송건수"));
    EXPECT_FALSE(gBusy);
}

// The whole way of a booking from the page: the button opens the dialog, the script fills it in
// and saves, and the page then lists the charge without being opened again.
TEST_F(NerrowChargesTest, ABookedChargeIsListedAtOnce) {
    shopSql(QStringLiteral("SELECT dbo.orv_sms_log_table('2031')"));
    window->BtnToolbarDis_Click(2);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(book()->maxRows(), 0);
    DialogScript script([](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_1"))->setText(QStringLiteral("500"));
        d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_2"))->setText(QStringLiteral("10000"));
        d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_3"))->setText(QStringLiteral("20"));
        d.findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_4"))->setPlainText(QStringLiteral("계좌이체"));
        // The save is called by its name through the meta-object, so the test needs no more than a
        // QDialog here. It runs directly, and the result is set by the time it is read.
        QMetaObject::invokeMethod(&d, "BtnFunc_Click", Q_ARG(int, 0));
        return d.result();
    });
    page->BtnChargeFunc_Click(0);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 문자메시지 충전내역을 등록하였습니다."));
    ASSERT_EQ(book()->maxRows(), 1);
    EXPECT_EQ(book()->text(6, 1), QStringLiteral("계좌이체"));
    // The counter of 100 and the 500 just booked give 600, shown in the main window as soon as the
    // dialog is closed.
    EXPECT_EQ(part<QLabel>(QStringLiteral("lblSMSCnt"))->text(), QStringLiteral("600건 남았습니다."));
}

class NerrowWebPageTest : public NerrowWindowEnv {};

// The first button leads to the address for joining and the second to the one for charging. Both
// come from the account row, so they are checked before use.
TEST_F(NerrowWebPageTest, TheButtonsOpenTheRowsPagesAndAnUnusableAddressNothing) {
    ASSERT_NE(start(), nullptr);
    part<QPushButton>(QStringLiteral("BtnWebPage_0"))->click();
    part<QPushButton>(QStringLiteral("BtnWebPage_1"))->click();
    EXPECT_EQ(opened, (QList<QUrl>{kJoin, kCharge}));
    EXPECT_EQ(msgs.count(), 0);
    // An empty address and one that is not a web address are treated alike: a box says so and
    // nothing is handed to the system to open.
    for (const char* address : {"", "file:///etc/passwd"}) {
        SCOPED_TRACE(address);
        shopSql(QStringLiteral("UPDATE SMSSetup SET SMSWeb2 = ?"), {QString::fromLatin1(address)});
        // The row was changed in the database alone, so the program's copy is loaded again before
        // the button is pressed.
        LoadSMSSetup();
        opened.clear();
        msgs.clear();
        part<QPushButton>(QStringLiteral("BtnWebPage_1"))->click();
        EXPECT_TRUE(opened.isEmpty());
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("문자메시지 서비스의 충전 페이지 주소가")));
    }
}

} // namespace
