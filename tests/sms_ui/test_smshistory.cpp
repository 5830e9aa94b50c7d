// Pellum's history, charges and setup as a user meets them: the month's list searched by state
// and text, ticks, the cancel of ticked reservations (one sent meanwhile at another desk), one
// message's detail and its cancel, the purchases and the year's counts, the three exports, and
// the sender setup with a shop that has not applied.
#include "PellumTestEnv.h"
#include "SecondDesk.h"
#include "SmsMessageRows.h"
#include "TestClock.h"
#include "TypeText.h"
#include "WorkbookFixture.h"

#include "comms/CentralSms.h"
#include "core/lists/ListPager.h"
#include "core/files/Desktop.h"
#include "core/settings/OfficeClock.h"
#include "core/app/WidgetTag.h"
#include "sms/central/ui/ChargesPage.h"
#include "sms/central/ui/HistoryPage.h"
#include "sms/central/ui/dlgSMSSetup.h"
#include "sms/central/ui/dlgSMSShowDetail.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/SpreadGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <memory>

namespace {

// Drives the message window through its real widgets and checks grids, labels, captured messages
// and database rows against each other. A test first sets the account and opens the window with
// open(), adds rows to the message table, and only then calls history(), since the list shows what
// its last search read. Modal dialogs are answered by a DialogScript put in place before the click
// that opens them, and a SecondDesk holds a row from another session while a cancel runs. The
// helpers use the pages' 1-based rows and columns; child() finds a widget by its object name and
// fails the test when there is none.
template <typename T> T* child(QWidget* w, const QString& name) {
    T* found = w->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Ticks read as 0 for a row not ticked, 1 for a ticked one and 2 for a row that cannot be ticked.
class SmsHistoryWindow : public WithSmsRows<PellumTest> {
protected:
    std::unique_ptr<FixedClock> clock;
    frmSMSMain* w = nullptr;

    void TearDown() override {
        // The fixed clock goes first, so that it does not outlast the fixture's own tear-down.
        clock.reset();
        WithSmsRows<PellumTest>::TearDown();
    }
    // The window opened on the 20th of the rows' month, with `left` messages on the account.
    frmSMSMain* open(int left = 500) {
        // The account is set before the window starts, so the strip's first count is already
        // `left`.
        account(left);
        // Nineteen days after the first of the month is the 20th. Noon in Seoul keeps that date
        // the same whatever zone the machine runs in.
        clock = std::make_unique<FixedClock>(
            QDateTime(rowsMonth().addDays(19), QTime(12, 0), QTimeZone("Asia/Seoul")));
        w = start(pellumLine());
        EXPECT_NE(w, nullptr);
        // Messages shown while the window starts are dropped, so each test counts its own from
        // nought.
        msgs.clear();
        return w;
    }
    // Pressing the toolbar button also runs the search; rows added after this call are not in the
    // list until it is searched again.
    HistoryPage* history() {
        w->BtnToolbarDis_Click(1);
        return PellumEdition::of(*w).historyPage();
    }
    SpreadGrid* list() { return PellumEdition::of(*w).historyPage()->list(); }
    int rows() { return list()->sheet()->maxRows(); }
    QString cell(int col, int row) { return list()->sheet()->text(col, row); }
    int tick(int row) { return PellumEdition::of(*w).historyPage()->tickAt(row); }
    // The click goes to the middle of the cell as it lies in the viewport, so a row out of view
    // must be scrolled to first. Row 1, column 1 is index (0, 0) in the model.
    void click(int col, int row) {
        SpreadGrid* g = list();
        const QRect at = g->visualRect(g->model()->index(row - 1, col - 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at.center());
    }
    QString count() { return child<QLabel>(w, QStringLiteral("LblSendListCnt"))->text(); }
    QCheckBox* all() { return child<QCheckBox>(w, QStringLiteral("chkAll")); }
    QString strip() { return child<QLabel>(w, QStringLiteral("lblSMSCnt"))->text(); }
    // As used here, 0 opens the detail of the active row, 1 cancels the ticked reservations and 2
    // exports the list.
    void pressFun(int i) { child<QPushButton>(w, QStringLiteral("BtnSendListFun_%1").arg(i))->click(); }
};

TEST_F(SmsHistoryWindow, TheMonthsListIsSearchedByStateAndTextAndOnlyWithinOneMonth) {
    open();
    const int wait = waiting({QStringLiteral("김민준"), QStringLiteral("010-1111-2222")});
    const int bad = failed({QStringLiteral("박지훈"), QStringLiteral("010-5555-1111"), QStringLiteral("반납 안내")},
                           QStringLiteral("결번입니다"));
    sent({QStringLiteral("이서연"), QStringLiteral("010-3333-4444")});
    // This one is moved out of the month, so four messages are stored and three are listed.
    monthsBefore(sent({QStringLiteral("지난달")}), 1);

    HistoryPage* page = history();
    EXPECT_EQ(child<QDateEdit>(w, QStringLiteral("DTPSendDt_0"))->date(), rowsMonth());
    // The range ends on the fixed clock's day, not at the month's end.
    EXPECT_EQ(child<QDateEdit>(w, QStringLiteral("DTPSendDt_1"))->date(), rowsMonth().addDays(19));
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(count(), QStringLiteral("(총 : 3건이 검색되었습니다.)"));
    EXPECT_TRUE(all()->isEnabled());
    // Newest first within the day: the waiting one is read first of the three, all of day 5.
    const QList<int> keys{cell(1, 1).toInt(), cell(1, 2).toInt(), cell(1, 3).toInt()};
    EXPECT_TRUE(keys.contains(wait) && keys.contains(bad));
    const int badRow = int(keys.indexOf(bad)) + 1;
    EXPECT_EQ(cell(3, badRow), QStringLiteral("전송실패"));
    EXPECT_EQ(cell(6, badRow), QStringLiteral("박지훈"));
    EXPECT_EQ(cell(9, badRow), QStringLiteral("실패"));
    EXPECT_EQ(cell(14, badRow), QStringLiteral("결번입니다"));
    EXPECT_TRUE(list()->isColumnHidden(0));

    // " 예약" lists the waiting one; a state choice searches at once.
    child<QRadioButton>(w, QStringLiteral("OptSendStatus_1"))->click();
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(1, 1).toInt(), wait);
    child<QRadioButton>(w, QStringLiteral("OptSendStatus_3"))->click();
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(1, 1).toInt(), bad);
    child<QRadioButton>(w, QStringLiteral("OptSendStatus_0"))->click();

    // "%" as the text is a letter to look for: none is found, and the box to tick all is off.
    auto* field = child<QComboBox>(w, QStringLiteral("CbSerch"));
    field->setCurrentIndex(2);
    QLineEdit* text = page->searchText();
    text->setText(QStringLiteral("%"));
    // Return in the text box searches as the button does. Taken as a pattern, the sign would match
    // all three messages.
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(count(), QStringLiteral("(검색된 전송내역이 없습니다.)"));
    EXPECT_FALSE(all()->isEnabled());
    // A number looked for by name finds nothing; by number it finds its messages.
    text->setText(QStringLiteral("1111"));
    field->setCurrentIndex(0);
    page->BtnSendListSerch_Click();
    EXPECT_EQ(rows(), 0);
    field->setCurrentIndex(1);
    page->BtnSendListSerch_Click();
    // "1111" is in 010-1111-2222 and in 010-5555-1111, but not in 010-3333-4444.
    EXPECT_EQ(rows(), 2);

    // Sixty characters typed stay at fifty.
    text->clear();
    text->setFocus();
    TypeText(text, QString(60, QLatin1Char('a')));
    EXPECT_EQ(text->text().size(), 50);

    // The 25th to the 3rd of the next month: refused, and nothing is read.
    text->clear();
    // With the text emptied the list is back to three rows, which the refused searches below must
    // leave as they are.
    page->BtnSendListSerch_Click();
    ASSERT_EQ(rows(), 3);
    // 24 days after the first is the 25th, and two days after the next first is the 3rd. The span
    // is far shorter than a month; crossing the month's end is what refuses it.
    child<QDateEdit>(w, QStringLiteral("DTPSendDt_0"))->setDate(rowsMonth().addDays(24));
    child<QDateEdit>(w, QStringLiteral("DTPSendDt_1"))->setDate(rowsMonth().addMonths(1).addDays(2));
    msgs.clear();
    page->BtnSendListSerch_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("문자메시지 전송내역 : 조회기간은 월별로 검색이 가능합니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_EQ(rows(), 3);
    // Two years apart in the same month is no month either.
    child<QDateEdit>(w, QStringLiteral("DTPSendDt_0"))->setDate(rowsMonth().addYears(-2));
    child<QDateEdit>(w, QStringLiteral("DTPSendDt_1"))->setDate(rowsMonth());
    page->BtnSendListSerch_Click();
    EXPECT_EQ(msgs.count(), 2);
    EXPECT_FALSE(gBusy);
}

TEST_F(SmsHistoryWindow, AMonthOfManyMessagesIsReadInWindowsAndItsTicksOutliveThem) {
    open();
    // 1,000 messages of the month, three to a minute, one in four waiting.
    smsSql(QStringLiteral("INSERT INTO SMSMsg (tran_id, tran_phone, tran_msg, tran_reserve, tran_date, tran_status, "
                          "tran_rslt, tran_etc1) SELECT ?, '010-2222-' || lpad(i::text, 4, '0'), '안내 ' || i, "
                          "CASE WHEN i % 4 = 0 THEN t END, t, CASE WHEN i % 4 = 0 THEN '1' ELSE '0' END, "
                          "CASE WHEN i % 4 = 0 THEN NULL ELSE '0' END, '고객' || i FROM generate_series(1, 1000) AS i, "
                          "LATERAL (SELECT CAST(? AS timestamp) + (i / 3) * interval '1 minute' AS t) AS at"),
           {kShopKey, rowsMonth().toString(Qt::ISODate)});
    QList<int> order;
    // The expected order comes from the table itself. Three messages share each minute, so the key
    // must settle ties, or windows read one by one could repeat or skip a row.
    QSqlQuery q = smsSql(QStringLiteral("SELECT tran_pr FROM SMSMsg ORDER BY tran_date DESC, tran_pr DESC"));
    while (q.next())
        order << q.value(0).toInt();

    HistoryPage* page = history();
    // The first window at once, the count when it comes.
    ListPager* pager = page->pager();
    ASSERT_NE(pager, nullptr);
    // Runs the count now instead of waiting for it, so the total below is certain to be there.
    page->countRows();
    ASSERT_EQ(rows(), 1000);
    EXPECT_EQ(count(), QStringLiteral("(총 : 1,000건이 검색되었습니다.)"));
    // Far down the month, the rows of the month's order; never more than a few windows held.
    for (const int row : {900, 1000, 1, 513})
        EXPECT_EQ(cell(1, row).toInt(), order[row - 1]) << row;
    // The jumps to rows 900, 1000, 1 and 513 each need rows from another part of the list; what is
    // held must stay within the pager's limit all the same.
    EXPECT_LE(pager->heldRows(), ListPager::kHeldWindows * pager->windowRows());

    // A waiting row far down ticked by a click; the windows between let go and read again.
    int far = 900;
    // One message in four waits, so the search ends within a few rows of 900.
    while (cell(3, far) != QStringLiteral("예약중"))
        ++far;
    SpreadGrid* g = list();
    // click() aims at a place in the viewport, so the row is brought into view and the scroll
    // carried out before it. Index 1 is column 2, one of the columns that tick.
    g->scrollTo(g->model()->index(far - 1, 1));
    QApplication::processEvents();
    click(2, far);
    EXPECT_EQ(tick(far), 1);
    // Reading a cell fetches its window. Five reads spread over the list push out the one that
    // holds the ticked row, so the tick has to be kept apart from the rows.
    for (int row = 1; row <= 1000; row += 200)
        cell(1, row);
    EXPECT_EQ(tick(far), 1);
    // The answer is set before the press, because the question is asked and answered inside the
    // click.
    msgs.answer(MsgAnswer::No);
    pressFun(1);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("예약취소 : 총1건에 대한 문자메시지를 예약취소 하시겠습니까.?"));
    // Every row turned over: all the waiting but that one.
    all()->click();
    // The box turns each tick over instead of setting it: the one ticked row is cleared and the
    // other waiting rows are ticked. Waiting rows lie four apart in this order, so far + 4 is the
    // next one.
    EXPECT_EQ(tick(far), 0);
    EXPECT_EQ(tick(far + 4), 1);
    msgs.answer(MsgAnswer::No);
    pressFun(1);
    ASSERT_EQ(msgs.count(), 2);
    // 250 of the 1,000 wait and one of them is now clear, which leaves 249, although only a few
    // windows of rows are held.
    EXPECT_EQ(msgs.last().text, QStringLiteral("예약취소 : 총249건에 대한 문자메시지를 예약취소 하시겠습니까.?"));
    EXPECT_EQ(messages(), 1000);
    EXPECT_FALSE(gBusy);
}

TEST_F(SmsHistoryWindow, OnlyWaitingRowsTickAndTheQuestionCountsThem) {
    open();
    for (int i = 0; i < 3; ++i)
        waiting({QStringLiteral("대기%1").arg(i)});
    sent({QStringLiteral("보냄")});
    history();
    ASSERT_EQ(rows(), 4);
    int sentRow = 0;
    // The sent row's place depends on the order of the list, so it is looked up by its state.
    for (int r = 1; r <= 4; ++r)
        if (cell(3, r) == QStringLiteral("전송완료"))
            sentRow = r;
    ASSERT_GT(sentRow, 0);
    EXPECT_EQ(tick(sentRow), 2);

    // Nothing ticked: the word of it.
    pressFun(1);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("문자메시지 예약취소 : 예약취소 대상을 선택하지 않았습니다. 취소할 대상을 "
                                               "체크하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 예약취소"));

    // Clicks in the columns that tick, and one in a column that does not.
    const int cols[] = {2, 3, 6, 7};
    // Each row is clicked in a different one of the four columns. The sent row gets its click as
    // well and must stay at 2.
    int k = 0;
    for (int r = 1; r <= 4; ++r)
        click(cols[k++ % 4], r);
    // If this column ticked too, a waiting row 1 would go back to 0 and the check below would show
    // it.
    click(11, 1);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(tick(r), r == sentRow ? 2 : 1) << r;
    // Twice over the box to tick all: every row as it was.
    all()->click();
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(tick(r), r == sentRow ? 2 : 0) << r;
    // The second press brings the three ticks back, ready for the question, which must count 3 and
    // leave the sent row out.
    all()->click();
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(tick(r), r == sentRow ? 2 : 1) << r;

    msgs.answer(MsgAnswer::No);
    pressFun(1);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("예약취소 : 총3건에 대한 문자메시지를 예약취소 하시겠습니까.?"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Question);
    EXPECT_EQ(messages(), 4);
}

TEST_F(SmsHistoryWindow, TheTickedReservationsAreCancelledAndTheStripCountsThemBack) {
    open(100);
    for (int i = 0; i < 3; ++i)
        waiting({QStringLiteral("대기%1").arg(i)});
    sent({QStringLiteral("보냄")});
    history();
    all()->click();
    pressFun(1);
    // Two messages: the question, which is not refused here, and the success.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("취소성공 : 정상적으로 3건에 대한 문자메시지를 예약 취소 하였습니다.!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지"));
    // Each cancelled reservation gives its message back: 100 + 3.
    EXPECT_EQ(left(), 103);
    EXPECT_EQ(strip(), QStringLiteral("103건 남았습니다."));
    // The label's tag carries the bare number beside the text, and both have to follow the cancel.
    EXPECT_EQ(GetTag(child<QLabel>(w, QStringLiteral("lblSMSCnt"))), QStringLiteral("103"));
    // The list is read again: the sent one alone is left.
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(3, 1), QStringLiteral("전송완료"));
}

TEST_F(SmsHistoryWindow, AReservationSentMeanwhileAtAnotherDeskStopsTheCancelAndIsCountedOnce) {
    open(100);
    for (int i = 0; i < 3; ++i)
        waiting({QStringLiteral("대기%1").arg(i), QString(), QString(), 5 + i});
    history();
    ASSERT_EQ(rows(), 3);
    // Newest first: the list's second row is the message of day 6.
    const int first = cell(1, 1).toInt(), second = cell(1, 2).toInt(), third = cell(1, 3).toInt();
    all()->click();
    {
        // The other session has changed the second row but not committed, so the cancel has to
        // wait at it. The commit then lets it go on, and it finds the message sent.
        SecondDesk desk(smsDb(),
                        {{QStringLiteral("UPDATE SMSMsg SET tran_status = '0', tran_rslt = '0' WHERE tran_pr = ?"),
                          {second}}},
                        SecondDesk::Then::Commit);
        pressFun(1);
        desk.finish();
        // Without a waiter the two would merely have run one after the other, and the test would
        // have shown nothing about the clash.
        EXPECT_TRUE(desk.sawWaiter());
    }
    // The question, then the service's refusal; no success.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("이미 전송되었거나"))) << msgs.last().text.toStdString();
    // The first was deleted before the stop and stays deleted, the second keeps the other desk's
    // state, and the third was not reached and still waits.
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT count(*) FROM SMSMsg WHERE tran_pr = ?"), {first}).toInt(), 0);
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT tran_status FROM SMSMsg WHERE tran_pr = ?"), {second}).toString(),
              QStringLiteral("0"));
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT tran_status FROM SMSMsg WHERE tran_pr = ?"), {third}).toString(),
              QStringLiteral("1"));
    // Only the first gives its message back: 100 + 1. A count taken from the three ticks would
    // give 103.
    EXPECT_EQ(left(), 101);
    // The list stays; the cancelled row can no longer be ticked, and the strip shows its message back.
    ASSERT_EQ(rows(), 3);
    // The list is not read again after a refusal, so the row of the deleted message is still on
    // view and is closed to ticking instead. The other two keep their ticks.
    EXPECT_EQ(tick(1), 2);
    EXPECT_EQ(tick(2), 1);
    EXPECT_EQ(tick(3), 1);
    EXPECT_EQ(strip(), QStringLiteral("101건 남았습니다."));
    EXPECT_FALSE(gBusy);
}

TEST_F(SmsHistoryWindow, ACancelWhoseLinkIsLostSaysThatItsResultIsUnknown) {
    open(100);
    waiting({QStringLiteral("가"), QString(), QString(), 6});
    waiting({QStringLiteral("나"), QString(), QString(), 5});
    history();
    ASSERT_EQ(rows(), 2);
    // Day 6 comes before day 5, so the message named 가 is the first to be cancelled and 나 is the
    // one held.
    const int first = cell(1, 1).toInt(), second = cell(1, 2).toInt();
    all()->click();
    {
        // The second's row is held, and the session that waits for it ends with its answer.
        SecondDesk desk(smsDb(), {{QStringLiteral("SELECT 1 FROM SMSMsg WHERE tran_pr = ? FOR UPDATE"), {second}}},
                        SecondDesk::Then::EndWaitingSession);
        // The first cancel is finished by the time the link goes at the second.
        pressFun(1);
        desk.finish();
        EXPECT_TRUE(desk.sawWaiter());
    }
    ASSERT_EQ(msgs.count(), 2);
    // The answer to the second delete never came, so the user is told neither that it worked nor
    // that it failed, but to search again.
    EXPECT_EQ(msgs.last().text, QStringLiteral("예약취소 : 서버와의 연결이 끊어져 예약취소 결과를 확인하지 못했습니다. "
                                               "전송내역을 다시 조회하여 확인하여 주십시오."));
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT count(*) FROM SMSMsg WHERE tran_pr = ?"), {first}).toInt(), 0);
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT count(*) FROM SMSMsg WHERE tran_pr = ?"), {second}).toInt(), 1);
    EXPECT_EQ(tick(1), 2);
    // The second keeps its tick because its outcome is not known to the page; only the first,
    // whose cancel was confirmed, is closed and counted back.
    EXPECT_EQ(tick(2), 1);
    EXPECT_EQ(left(), 101);
    EXPECT_FALSE(gBusy);

    // The detail's cancel alike.
    msgs.clear();
    dlgSMSShowDetail d(w);
    // The detail is looked up by the message key together with its month, written as in 2026-03.
    d.Sp_SMSDeTail(second, rowsMonth().toString(QStringLiteral("yyyy-MM")));
    {
        SecondDesk desk(smsDb(), {{QStringLiteral("SELECT 1 FROM SMSMsg WHERE tran_pr = ? FOR UPDATE"), {second}}},
                        SecondDesk::Then::EndWaitingSession);
        d.CancelReserved();
        desk.finish();
    }
    ASSERT_GE(msgs.count(), 1);
    // The first message is the one looked at; others may follow it.
    EXPECT_EQ(msgs.shown().first().text, QStringLiteral("예약취소 : 서버와의 연결이 끊어져 예약취소 결과를 확인하지 못했습니다. "
                                                        "전송내역을 다시 조회하여 확인하여 주십시오."));
    EXPECT_EQ(msgs.shown().first().title, QStringLiteral("문자메시지 취소 실패!!!"));
}

TEST_F(SmsHistoryWindow, TheDetailShowsOneMessageAndCancelsOnlyAWaitingOne) {
    open(100);
    const int bad = failed({QStringLiteral("박지훈"), QStringLiteral("010-5555-1111"), QStringLiteral("반납 안내")},
                           QStringLiteral("결번입니다"));
    history();
    ASSERT_EQ(rows(), 1);

    // A finished message: no cancel button, and F12 gives the refusal rather than a call.
    bool hidden = false;
    QString reason, reasonStyle, state;
    {
        DialogScript script([&](QDialog& d) {
            // isHidden() tells whether the button itself was hidden. isVisible() would also be
            // false for a button whose dialog is not on screen.
            hidden = child<QPushButton>(&d, QStringLiteral("BtnSendS_0"))->isHidden();
            reason = child<QLabel>(&d, QStringLiteral("LblSendSMS_4"))->text();
            reasonStyle = child<QLabel>(&d, QStringLiteral("LblSendSMS_4"))->styleSheet();
            state = child<QLabel>(&d, QStringLiteral("LblSendSMS_0"))->text();
            // F12 stands for the cancel button and works even while that button is hidden, so the
            // refusal has to come from the cancel itself.
            QTest::keyClick(&d, Qt::Key_F12);
            return int(QDialog::Rejected);
        });
        // The double click opens what the detail button opens.
        SpreadGrid* g = list();
        const QPoint at = g->visualRect(g->model()->index(0, 5)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        // Exactly one dialog: the single click must open nothing, and the double click must not
        // open a second.
        ASSERT_EQ(script.opened(), QStringList{QStringLiteral("dlgSMSShowDetail")});
    }
    EXPECT_TRUE(hidden);
    EXPECT_EQ(state, QStringLiteral("전송실패"));
    EXPECT_EQ(reason, QStringLiteral("결번입니다"));
    EXPECT_TRUE(reasonStyle.contains(QStringLiteral("red")));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("예약취소 : '전송완료','전송실패' 문자메시지는 취소를 하실수가 없습니다.!"));
    EXPECT_EQ(messages(), 1);
    Q_UNUSED(bad);

    // A waiting one cancelled at another desk since it was opened.
    const QString month = rowsMonth().toString(QStringLiteral("yyyy-MM"));
    const int gone = waiting({QStringLiteral("김민준")});
    msgs.clear();
    {
        dlgSMSShowDetail d(w);
        d.Sp_SMSDeTail(gone, month);
        EXPECT_FALSE(child<QPushButton>(&d, QStringLiteral("BtnSendS_0"))->isHidden());
        EXPECT_EQ(child<QLabel>(&d, QStringLiteral("LblSendSMS_0"))->text(), QStringLiteral("예약중"));
        // Deleted after the dialog has loaded it, so the labels and the button still show a
        // reservation that is gone.
        smsSql(QStringLiteral("DELETE FROM SMSMsg WHERE tran_pr = ?"), {gone});
        int refreshed = 0;
        QObject::connect(&d, &dlgSMSShowDetail::cancelled, [&] { ++refreshed; });
        d.CancelReserved();
        // The signal comes although the cancel failed, since the list behind the dialog is out of
        // date either way.
        EXPECT_EQ(refreshed, 1);
    }
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("이미 전송이 되었거나 발송된 내역이 없는 문자메시지입니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 취소 실패!!!"));
    // Nothing was cancelled from here, so no message is given back.
    EXPECT_EQ(left(), 100);

    // A waiting one cancelled here: its message, and the history no longer lists it as waiting.
    const int keep = waiting({QStringLiteral("이서연")});
    // The new reservation came after the last search, so the list is read again before its row can
    // be chosen.
    PellumEdition::of(*w).historyPage()->BtnSendListSerch_Click();
    ASSERT_EQ(rows(), 2);
    msgs.clear();
    {
        DialogScript script([&](QDialog& d) {
            // The cast holds because button 0 opens this dialog and no other. Returning its own
            // result passes on how the cancel closed it.
            static_cast<dlgSMSShowDetail&>(d).CancelReserved();
            return d.result();
        });
        SpreadGrid* g = list();
        // The detail opens for the active cell's row. The two rows may come in either order, so
        // the row is picked by its key.
        g->setActiveCell(6, cell(1, 1).toInt() == keep ? 1 : 2);
        pressFun(0);
    }
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 문자메시지 예약취소를 완료하였습니다.!!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 예약취소"));
    EXPECT_EQ(left(), 101);
    // The test runs no search here: the list was read again through the dialog's cancel, and only
    // the failed message is left.
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(3, 1), QStringLiteral("전송실패"));
    EXPECT_EQ(strip(), QStringLiteral("101건 남았습니다."));

    // A key that finds nothing opens with empty labels.
    dlgSMSShowDetail none(w);
    // No message has this key. The labels must be empty and no message may appear; the count of 1
    // below is still the one from the cancel before.
    none.Sp_SMSDeTail(987654, month);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(child<QLabel>(&none, QStringLiteral("LblSendSMS_%1").arg(i))->text().isEmpty()) << i;
    EXPECT_TRUE(child<QPlainTextEdit>(&none, QStringLiteral("LblTmpContent"))->toPlainText().isEmpty());
    EXPECT_EQ(msgs.count(), 1);
}

TEST_F(SmsHistoryWindow, AServerStoppedAfterTheSearchIsReportedAndNothingShowsAsDone) {
    open(100);
    waiting({QStringLiteral("김민준")});
    waiting({QStringLiteral("이서연")});
    history();
    ASSERT_EQ(rows(), 2);
    all()->click();
    // The central server goes away: a port where nothing listens.
    QTcpServer probe;
    // The system hands out a free port, which is given up again at once, so a connection to it is
    // refused quickly instead of running into a time-out.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString dead = QString::number(probe.serverPort());
    probe.close();
    const QString live = gInstall.sms.port;
    // The switch comes after the search, so the list and its ticks are full while each later call
    // fails.
    gInstall.sms.port = dead;
    QStringList labels;
    {
        DialogScript script([&](QDialog& d) {
            for (int i = 0; i < 4; ++i)
                labels << child<QLabel>(&d, QStringLiteral("LblSendSMS_%1").arg(i))->text();
            return int(QDialog::Rejected);
        });
        pressFun(0);
    }
    // Four empty texts: a detail that could not be read shows no remains of another message.
    EXPECT_EQ(labels, QStringList(4));
    const int afterDetail = msgs.count();
    EXPECT_GE(afterDetail, 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("서버"))) << msgs.last().text.toStdString();
    pressFun(1);
    // The question, the server's word, and no success.
    for (const MsgRequest& m : msgs.shown())
        EXPECT_FALSE(m.text.startsWith(QStringLiteral("취소성공"))) << m.text.toStdString();
    EXPECT_EQ(rows(), 2);
    // The ticks stay, so the user can try again once the server is back.
    EXPECT_EQ(tick(1), 1);
    // gInstall is global, so the working port is put back for the checks below and for the tests
    // that follow.
    gInstall.sms.port = live;
    EXPECT_EQ(messages(), 2);
    EXPECT_EQ(left(), 100);
    EXPECT_FALSE(gBusy);
}

TEST_F(SmsHistoryWindow, TheChargesPageShowsThePurchasesAndTheYearsCounts) {
    open();
    const QDate m = rowsMonth();
    for (int i = 0; i < 7; ++i)
        sent({});
    for (int i = 0; i < 3; ++i)
        failed({});
    // Another month of the same year holds failures only.
    const int otherMonth = m.month() == 1 ? 2 : m.month() - 1;
    for (int i = 0; i < 2; ++i) {
        const int key = failed({});
        if (otherMonth < m.month())
            monthsBefore(key, 1);
        else
            smsSql(QStringLiteral("UPDATE SMSMsg SET tran_date = tran_date + interval '1 month' WHERE tran_pr = ?"), {key});
    }
    auto* years = child<QComboBox>(w, QStringLiteral("CbMonthYear"));
    ASSERT_EQ(years->currentText(), QString::number(m.year()) + QStringLiteral("년"));

    // A shop without purchases has an empty charge grid.
    w->BtnToolbarDis_Click(2);
    ChargesPage* page = PellumEdition::of(*w).chargesPage();
    EXPECT_EQ(page->charges()->sheet()->maxRows(), 0);
    SpreadModel* months = page->months()->sheet();
    // The rows are all, sent, failed and the rate of receipt; the columns are the twelve months
    // and their total.
    ASSERT_EQ(months->maxRows(), 4);
    ASSERT_EQ(months->maxCols(), 13);
    EXPECT_EQ(months->headerText(1, 1), QStringLiteral("1월"));
    EXPECT_EQ(months->headerText(1, 13), QStringLiteral("전체합계"));
    EXPECT_EQ(months->rowHeaderText(4), QStringLiteral("수신율"));
    const int c = m.month();
    const QStringList column{months->text(c, 1), months->text(c, 2), months->text(c, 3), months->text(c, 4)};
    // 7 + 3 = 10 messages, and 7 of 10 is 70 percent.
    EXPECT_EQ(column, (QStringList{QStringLiteral("10"), QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("70")}));
    const QStringList failures{months->text(otherMonth, 1), months->text(otherMonth, 2), months->text(otherMonth, 3),
                               months->text(otherMonth, 4)};
    // With nothing received, the count and the rate are left empty instead of showing 0.
    EXPECT_EQ(failures, (QStringList{QStringLiteral("2"), QString(), QStringLiteral("2"), QString()}));
    const QStringList totals{months->text(13, 1), months->text(13, 2), months->text(13, 3), months->text(13, 4)};
    // 10 + 2 = 12 messages and 0 + 7 = 7 received; 7 of 12 is 58.3 percent, shown as 58. The rate
    // is worked out from the totals: the months' own rates would not add up to it.
    EXPECT_EQ(totals, (QStringList{QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("58")}));
    for (int month = 1; month <= 12; ++month) {
        if (month != c && month != otherMonth) {
            EXPECT_TRUE(months->text(month, 1).isEmpty()) << month;
        }
    }

    // The purchases, newest first.
    smsSql(QStringLiteral("INSERT INTO SMSPurchase (OrgCode, ChargeDt, UnitPrice, ChargeCnt, ChargeAmt, PayType, PayDt, "
                          "TaxStatus) VALUES (?, '2026-01-05 10:00', 20, 500, 11000, '무통장입금', '2026-01-05', '발행완료'), "
                          "(?, '2026-03-02 09:30', 18, 1000, 19800, '카드결제', '2026-03-02', '미발행')"),
           {kShopKey, kShopKey});
    // Pressing the button again reads the purchases anew; the page object stays the same, so the
    // pointers taken above still hold.
    w->BtnToolbarDis_Click(2);
    SpreadModel* charges = page->charges()->sheet();
    ASSERT_EQ(charges->maxRows(), 2);
    EXPECT_EQ(charges->text(1, 1), QStringLiteral("2026-03-02 09:30"));
    EXPECT_EQ(charges->text(3, 1), QStringLiteral("1,000"));
    EXPECT_EQ(charges->text(4, 1), QStringLiteral("19,800"));
    EXPECT_EQ(charges->text(6, 2), QStringLiteral("무통장입금"));
    EXPECT_EQ(charges->text(11, 2), QStringLiteral("발행완료"));

    // A year without messages: every month empty, the totals nought.
    years->setCurrentIndex(0);
    for (int month = 1; month <= 12; ++month)
        EXPECT_TRUE(months->text(month, 1).isEmpty()) << month;
    // The totals show 0 where the months are empty, so a year without messages differs from a grid
    // that was not filled.
    EXPECT_EQ(months->text(13, 1), QStringLiteral("0"));
    EXPECT_EQ(months->text(13, 2), QStringLiteral("0"));
    EXPECT_EQ(months->text(13, 3), QStringLiteral("0"));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_FALSE(gBusy);
}

TEST_F(SmsHistoryWindow, TheThreeGridsGoToExcelWithTheirTexts) {
    open();
    failed({QStringLiteral("박지훈"), QStringLiteral("010-5555-1111"), QStringLiteral("반납 안내")},
           QStringLiteral("결번입니다"));
    smsSql(QStringLiteral("INSERT INTO SMSPurchase (OrgCode, ChargeDt, UnitPrice, ChargeCnt, ChargeAmt, PayType) "
                          "VALUES (?, '2026-03-02 09:30', 18, 1000, 19800, '카드결제')"),
           {kShopKey});
    QTemporaryDir dir;
    const FolderChooser oldChooser = SetFolderChooser([&](QWidget*, const QString&, const QString&) { return dir.path(); });
    int opened = 0;
    // Answers true as if the file had been opened, so no program starts, and counts the calls: one
    // for each export.
    const UrlOpener oldOpener = SetUrlOpener([&](const QUrl&) {
        ++opened;
        return true;
    });
    // The sheet and the shared strings are joined because a cell's text may be stored in either,
    // while numbers stand in the sheet itself.
    const auto sheetOf = [&](const QString& title) {
        // The file name holds the office's day. The fixed clock gives the export and this check
        // the same one.
        const QString file = dir.filePath(ExportFileName(title, OfficeToday()));
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        SavedWorkbook book(file);
        return QString::fromUtf8(book.part(QStringLiteral("xl/worksheets/sheet1.xml")) +
                                 book.part(QStringLiteral("xl/sharedStrings.xml")));
    };
    history();
    pressFun(2);
    const QString listed = sheetOf(QStringLiteral("문자메시지 발송내역"));
    for (const QString& t : {QStringLiteral("받는사람"), QStringLiteral("박지훈"), QStringLiteral("010-5555-1111"),
                             QStringLiteral("결번입니다"), QStringLiteral("반납 안내")})
        EXPECT_TRUE(listed.contains(t)) << t.toStdString();

    w->BtnToolbarDis_Click(2);
    child<QPushButton>(w, QStringLiteral("BtnChargeFunc_2"))->click();
    // The amount is looked for as 19800, without the comma that the grid shows, so it must reach
    // the workbook as a plain number.
    const QString charged = sheetOf(QStringLiteral("충전현황"));
    for (const QString& t : {QStringLiteral("충전일시"), QStringLiteral("2026-03-02 09:30"), QStringLiteral("카드결제"),
                             QStringLiteral("19800")})
        EXPECT_TRUE(charged.contains(t)) << t.toStdString();
    child<QPushButton>(w, QStringLiteral("BtnChargeFunc_3"))->click();
    const QString counted = sheetOf(QStringLiteral("발송현황"));
    for (const QString& t : {QStringLiteral("전체합계"), QStringLiteral("수신율"), QStringLiteral("실패")})
        EXPECT_TRUE(counted.contains(t)) << t.toStdString();
    // The row names lead their rows, the months follow.
    SavedWorkbook months(dir.filePath(ExportFileName(QStringLiteral("발송현황"), OfficeToday())));
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    // Row 1 holds the headings, so the grid's four rows are rows 2 to 5 and the rate is in row 5.
    // The row names take column A, which puts January in B and the total, the thirteenth, in N.
    EXPECT_EQ(months.value(sheet, QStringLiteral("A5")), QStringLiteral("수신율"));
    EXPECT_EQ(months.value(sheet, QStringLiteral("B1")), QStringLiteral("1월"));
    EXPECT_EQ(months.value(sheet, QStringLiteral("N1")), QStringLiteral("전체합계"));
    // A plus the month's number gives its column, so March is D. Row 4 is the third grid row, the
    // failures, and one message failed.
    const QString failedAt = QString(QChar(u'A' + rowsMonth().month())) + QStringLiteral("4");
    EXPECT_EQ(months.value(sheet, failedAt), QStringLiteral("1"));
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(msgs.count(), 0);
    SetFolderChooser(oldChooser);
    SetUrlOpener(oldOpener);
}

TEST_F(SmsHistoryWindow, TheSetupOfAShopThatHasNotAppliedSavesNothing) {
    open();
    smsSql(QStringLiteral("DELETE FROM SMSSetup"));
    bool shownOpen = false;
    QStringList boxes;
    int result = -1;
    {
        DialogScript script([&](QDialog& d) {
            // The script has the dialog in hand before it is on screen, so it is shown here;
            // otherwise isVisible() below could not tell whether the save closed it.
            d.show();
            QApplication::processEvents();
            shownOpen = child<QLabel>(&d, QStringLiteral("LblOpen"))->isVisibleTo(&d);
            auto& setup = static_cast<dlgSMSSetup&>(d);
            for (int i = 0; i < 5; ++i)
                boxes << setup.box(i)->text();
            setup.box(1)->setText(QStringLiteral("새이름"));
            setup.box(2)->setText(QStringLiteral("0255599999"));
            QTest::keyClick(&d, Qt::Key_F12);
            // Noted before hide(): 1 means that F12 left the dialog open.
            result = d.isVisible() ? 1 : 0;
            d.hide();
            return int(QDialog::Rejected);
        });
        w->BtnToolbarDis_Click(4);
        ASSERT_EQ(script.opened(), QStringList{QStringLiteral("dlgSMSSetup")});
    }
    EXPECT_TRUE(shownOpen);
    // Five empty boxes: without a setup row there is nothing to fill in.
    EXPECT_EQ(boxes, QStringList(5));
    // The save changed nothing and the dialog stayed open, with the word of the missing service.
    EXPECT_EQ(result, 1);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("※ 문자메시지 서비스를 신청하지 않았습니다. 고객센터 1588-0000"));
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT count(*) FROM SMSSetup")).toInt(), 0);
}

TEST_F(SmsHistoryWindow, TheSetupStoresTheSenderThatTheNextMessageCarries) {
    open();
    smsSql(QStringLiteral("UPDATE SMSSetup SET RegDt = '2026-01-02'"));
    // The history page is opened first, so the end of the test can see whether the setup left it
    // in view.
    w->BtnToolbarDis_Click(1);
    QString regDt, telAfterLetters, name;
    {
        DialogScript script([&](QDialog& d) {
            d.show();
            QApplication::processEvents();
            auto& setup = static_cast<dlgSMSSetup&>(d);
            regDt = setup.box(0)->text();
            EXPECT_TRUE(setup.box(0)->isReadOnly());
            // Letters typed into the call-back number change nothing.
            QLineEdit* tel = setup.box(2);
            tel->setFocus();
            // The cursor goes to the end with nothing selected, so letters that got through would
            // be added to the number and show up in the comparison.
            tel->end(false);
            QTest::keyClicks(tel, QStringLiteral("abc"));
            telAfterLetters = tel->text();
            // 26 syllables are cut at 50 bytes.
            QLineEdit* box = setup.box(1);
            box->clear();
            box->setFocus();
            // U+AC00 is the syllable 가, counted as two bytes here: 26 of them make 52, one too
            // many, and 25 make exactly 50.
            TypeText(box, QString(26, QChar(0xAC00)));
            name = box->text();
            EXPECT_TRUE(box->styleSheet().contains(QStringLiteral("255, 224, 192")));
            // A name that no message could carry is refused before anything is written.
            box->setText(QStringLiteral("강남\t오르베사"));
            QTest::keyClick(&d, Qt::Key_F12);
            // The refusal is the one message so far. It is cleared so that the success can be
            // counted alone below.
            EXPECT_EQ(msgs.count(), 1);
            msgs.clear();
            box->setText(QStringLiteral("강남오르베사"));
            // An emptied fax number has to be stored as null; the query below turns null into a
            // visible word, which an empty text would not give.
            setup.box(3)->clear();
            QTest::keyClick(&d, Qt::Key_F12);
            return d.result();
        });
        w->BtnToolbarDis_Click(4);
    }
    EXPECT_EQ(regDt, QStringLiteral("2026-01-02"));
    EXPECT_EQ(telAfterLetters, QStringLiteral("02-555-1234"));
    EXPECT_EQ(name, QString(25, QChar(0xAC00)));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("환경설정 : 정상적으로 문자메시지 환경설정을 완료하였습니다."));
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT CustNm || '|' || coalesce(FaxNo, '(null)') FROM SMSSetup")).toString(),
              QStringLiteral("강남오르베사|(null)"));
    // The account is read again: the next message's sender, and the placeholder descriptions.
    EXPECT_EQ(SmsAccountStatus().custNm, QStringLiteral("강남오르베사"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Panel3_1"))->text(), QStringLiteral("강남오르베사으로 자동변환"));
    // The history page shown before stays in view.
    EXPECT_TRUE(PellumEdition::of(*w).historyPage()->isVisible());
    // The toolbar stands at the setup's place, 4, although the setup is a dialog and the page
    // under it is still the history.
    EXPECT_EQ(w->shownPosition(), 4);
}

} // namespace
