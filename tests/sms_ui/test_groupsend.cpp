// The group send as a user meets it: the recipients Orvessa handed over on the group-send page,
// ticked, unticked and checked for repeats; the send through the bulk-send window with its
// reserved time, its credit check, its counters and its result; the send page's recipients the
// same way.
#include "PellumTestEnv.h"
#include "TestClock.h"
#include "TypeText.h"

#include "comms/CentralSms.h"
#include "comms/SmsData.h"
#include "core/app/WidgetTag.h"
#include "sms/SmsRunState.h"
#include "sms/central/ui/GroupSendPage.h"
#include "sms/ui/MakeSMSTransport.h"
#include "sms/central/ui/PellumEdition.h"
#include "sms/central/ui/PellumTransport.h"
#include "sms/ui/SendPage.h"
#include "sms/ui/SmsDialogFrame.h"
#include "widgets/grid/SpreadGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>

namespace {

// Looks a widget up by object name. It uses EXPECT because ASSERT cannot be used in a function
// that returns a value, so a wrong name is reported and null still goes back to the caller.
// Callers that use the result at once will crash right after that report.
template <typename T> T* child(QWidget* w, const QString& name) {
    T* found = w->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Records of random bytes, a NUL in each, none of them a recipient.
QByteArray randomRecords(int n) {
    // The array starts uninitialized because the loop below writes each byte of it.
    QByteArray bytes(kSmsDataRecordSize * n, Qt::Uninitialized);
    // The fixed seed gives the same bytes on every run, so a failure with them can be repeated.
    QRandomGenerator gen(11);
    for (char& c : bytes)
        c = char(gen.bounded(256));
    // The NUL goes to offset 30 of each record, counted from that record's own start: for n = 2,
    // bytes 30 and kSmsDataRecordSize + 30.
    for (int i = 0; i < n; ++i)
        bytes[i * kSmsDataRecordSize + 30] = '\0';
    return bytes;
}

// Reads one of the group page's numbered labels. In these tests 1 is the records read, 2 the rows
// ticked, 3 the sender's name and 4 the callback number.
QString infoText(QWidget* w, int i) {
    return child<QLabel>(w, QStringLiteral("lblGroupInfor_%1").arg(i))->text();
}

class GroupSendTest : public PellumTest {
protected:
    // The opener that was set before the test, kept so that TearDown can put it back. The setter
    // hands it over as its return value.
    PellumEdition::BulkSendOpener oldOpener;
    void SetUp() override {
        PellumTest::SetUp();
        oldOpener = PellumEdition::SetBulkSendOpener(OpenPellumTransport);
    }
    // Undoes SetUp in reverse order, so the opener is back in place before the base fixture is
    // taken down.
    void TearDown() override {
        PellumEdition::SetBulkSendOpener(oldOpener);
        PellumTest::TearDown();
    }
    // SMSData as Orvessa's hand-off writes it.
    static void handOver(const QList<SmsDataEntry>& entries) {
        // The calls go begin, add for each entry, finish. A failed ASSERT leaves only this helper:
        // the calling test runs on, with the failure recorded.
        SmsDataWriter w;
        ASSERT_TRUE(w.begin());
        for (const SmsDataEntry& e : entries)
            ASSERT_TRUE(w.add(e));
        ASSERT_TRUE(w.finish());
    }
    // The number runs through code and name, so a row can be traced to its entry: entry(3, ...)
    // gives "C3" and "고객3".
    static SmsDataEntry entry(int n, const QString& phone) {
        return {QStringLiteral("C%1").arg(n), QStringLiteral("고객%1").arg(n), phone};
    }
    // Looked up afresh on each call, because tests delete the window and start another. A page
    // pointer kept across a restart would dangle.
    GroupSendPage* page() const { return PellumEdition::of(*window).groupPage(); }
    SpreadModel* sheet() const { return page()->grid()->sheet(); }
    QString tick(int row) const { return sheet()->text(kGroupTick, row); }
    // Clicks the picture cell, since the tick's own column is hidden. Sheet rows and columns count
    // from 1 and the model's from 0, hence the two subtractions: row 1 is model row 0.
    void clickTick(int row) {
        SpreadGrid* grid = page()->grid();
        const QModelIndex at = grid->model()->index(row - 1, kGroupPicture - 1);
        // Brings the row into view first, so that the rectangle taken for the click lies inside
        // the viewport.
        grid->scrollTo(at);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
    }
    // The window's send, worked by `work` when the bulk-send window opens.
    void send(const std::function<void(MakeSMSTransport&)>& work, QPushButton* button) {
        // The script must stand before the click, because the whole life of the dialog passes
        // inside that click. Any dialog other than the bulk-send window is answered with Rejected,
        // and if no window opens, `work` never runs.
        DialogScript script([&](QDialog& d) {
            auto* t = qobject_cast<MakeSMSTransport*>(&d);
            if (!t)
                return int(QDialog::Rejected);
            // The script shows and activates the window itself, so that `work` meets it visible
            // and activated.
            t->show();
            t->Form_Activate();
            work(*t);
            // Hands back whatever result `work` left on the window, so a send that was refused is
            // not reported as accepted.
            return t->result();
        });
        // When this returns, `work` is over, so tests can read what it captured by reference on
        // the line after send().
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QPushButton* groupSendButton() const { return child<QPushButton>(window, QStringLiteral("BtnGroupSend_0")); }
    // The hour and minute are the combo boxes' own texts, such as "18시" and "05분". A text that is
    // not in the list makes findText return -1, which leaves the box with no selection.
    static void chooseTime(MakeSMSTransport& t, const QDate& day, const QString& hour, const QString& minute) {
        // A click toggles the box, so it is clicked only when unticked; a second click would take
        // the reservation off again.
        auto* reserve = child<QCheckBox>(&t, QStringLiteral("ChkTime"));
        if (!reserve->isChecked())
            reserve->click();
        child<QDateEdit>(&t, QStringLiteral("DTPicker1"))->setDate(day);
        auto* hours = child<QComboBox>(&t, QStringLiteral("CbTime"));
        auto* minutes = child<QComboBox>(&t, QStringLiteral("CbMintue"));
        hours->setCurrentIndex(hours->findText(hour));
        minutes->setCurrentIndex(minutes->findText(minute));
    }
};

// Each case writes its own hand-off file, starts a new main window and compares what the group
// page shows. The checks after the loop read the window of the last case, so the case with four
// records must stay last.
TEST_F(GroupSendTest, TheHandOffOnTheGroupPageAtTheFirstActivation) {
    account(500);
    const struct {
        const char* what;
        QList<SmsDataEntry> file;
        QByteArray raw; // bytes of no writer, in place of the entries
        // True for no file at all, which differs from an empty hand-off that was properly written.
        bool none;
        // The position the main window opens at: 5 is the group page, 0 means there was nothing to
        // show there.
        int shown;
        // One item for each sheet row, so the length is also the expected row count. The random
        // records give two rows with empty tick and name.
        QStringList ticks, names;
        const char* read;   // the records read
        const char* ticked; // the rows ticked
    } cases[] = {
        {"no file", {}, {}, true, 0, {}, {}, "", ""},
        {"the empty hand-off", {SmsDataEntry{}}, {}, false, 0, {}, {}, "", ""},
        {"ten bytes", {}, QByteArray("0101234567"), false, 0, {}, {}, "", ""},
        // Records that cannot be read are no recipients and are not counted as read.
        {"two records of random bytes and NULs", {}, randomRecords(2), false, 5, {QString(), QString()},
         {QString(), QString()}, "0건", "0건"},
        // A land line and a record without a number are shown unticked, with their reasons: the
        // rows add up to the records.
        {"a land line and no number among four",
         {entry(1, QStringLiteral("010-1111-2222  ")), entry(2, QStringLiteral("02-123-4567")),
          entry(3, QStringLiteral("013-3333-4444")), entry(4, QString())},
         {},
         false,
         5,
         {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")},
         {QStringLiteral("고객1"), QStringLiteral("고객2"), QStringLiteral("고객3"), QStringLiteral("고객4")},
         "4건",
         "2건"},
    };
    for (const auto& c : cases) {
        // Clears the file of the case before, without which the "no file" case could find an old
        // one.
        QFile::remove(SmsDataPath());
        // Raw bytes win over entries: when there are any, they are written as they are, past the
        // writer.
        if (!c.raw.isEmpty()) {
            QFile f(SmsDataPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.raw);
        } else if (!c.none) {
            handOver(c.file);
        }
        // The hand-off is read as a window starts, so each case needs a new one. The file has to
        // be in place before start().
        delete window.data();
        frmSMSMain* w = start(pellumLine());
        ASSERT_NE(w, nullptr) << c.what;
        EXPECT_EQ(w->shownPosition(), c.shown) << c.what;
        EXPECT_EQ(child<QWidget>(w, QStringLiteral("PlToolBg_4"))->isVisible(), c.shown == 5) << c.what;
        // ASSERT, because a wrong row count would make the row by row comparison below
        // meaningless.
        ASSERT_EQ(sheet()->maxRows(), c.ticks.size()) << c.what;
        QStringList ticks, names;
        for (int r = 1; r <= sheet()->maxRows(); ++r) {
            ticks << tick(r);
            names << sheet()->text(kGroupName, r);
        }
        EXPECT_EQ(ticks, c.ticks) << c.what;
        EXPECT_EQ(names, c.names) << c.what;
        EXPECT_EQ(infoText(w, 1), QString::fromUtf8(c.read)) << c.what;
        EXPECT_EQ(infoText(w, 2), QString::fromUtf8(c.ticked)) << c.what;
    }
    // The layout: 19 columns, the tick's own hidden, the name and number on their colours.
    EXPECT_EQ(sheet()->maxCols(), 19);
    EXPECT_TRUE(sheet()->colHidden(kGroupTick));
    EXPECT_EQ(sheet()->headerText(1, kGroupPicture), QStringLiteral("선택"));
    EXPECT_EQ(sheet()->headerText(1, kGroupPhone), QStringLiteral("수신번호"));
    EXPECT_EQ(sheet()->prop(kGroupName, 1, Spread::Prop::BackColor).value<QColor>(), QColor(228, 234, 244));
    EXPECT_EQ(sheet()->prop(kGroupPhone, 1, Spread::Prop::BackColor).value<QColor>(), QColor(255, 255, 214));
    // The three records: what stood in the file, trimmed, and the page's lines.
    EXPECT_EQ(sheet()->text(kGroupCustCd, 3), QStringLiteral("C3"));
    // The entry was written with two trailing spaces, which are gone here.
    EXPECT_EQ(sheet()->text(kGroupPhone, 1), QStringLiteral("010-1111-2222"));
    EXPECT_EQ(sheet()->note(kGroupPhone, 2), QStringLiteral("제외 : 휴대전화 번호 아님"));
    EXPECT_EQ(sheet()->note(kGroupPhone, 4), QStringLiteral("제외 : 번호 없음"));
    EXPECT_EQ(child<QLabel>(window, QStringLiteral("LblGroupRead"))->text(),
              QStringLiteral("4건의 그룹 발송대상 (번호 오류로 제외 2건)"));
    EXPECT_EQ(infoText(window, 3), QStringLiteral("오르베사렌트카"));
    EXPECT_EQ(infoText(window, 4), QStringLiteral("02-555-1234"));
    // The label's tag holds the bare number, while its text adds the unit: "2" against "2건".
    EXPECT_EQ(GetTag(child<QLabel>(window, QStringLiteral("lblGroupInfor_2"))), QStringLiteral("2"));
}

// One number stands in rows 1, 3 and 4 and another in row 2. The steps build on each other, each
// starting from the ticks the last one left.
TEST_F(GroupSendTest, TicksByHandForAllAndForRepeatedNumbers) {
    account(500);
    const QString a = QStringLiteral("010-1111-1111"), b = QStringLiteral("010-2222-2222");
    handOver({entry(1, a), entry(2, b), entry(3, a), entry(4, a)});
    frmSMSMain* w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    auto* repeats = child<QCheckBox>(w, QStringLiteral("Check2"));
    auto* all = child<QCheckBox>(w, QStringLiteral("Check1"));
    QLabel* count = child<QLabel>(w, QStringLiteral("lblGroupInfor_2"));
    // Joins the four ticks into one word such as "1100", row 1 first. The return type is spelled
    // out so that the sum becomes a QString inside the lambda, whatever type operator+ yields.
    const auto ticks = [this]() -> QString { return tick(1) + tick(2) + tick(3) + tick(4); };
    EXPECT_EQ(count->text(), QStringLiteral("4건"));

    // Only the first row of each number keeps its tick: rows 3 and 4 repeat row 1, which leaves
    // "1100".
    repeats->click();
    EXPECT_EQ(ticks(), QStringLiteral("1100"));
    EXPECT_EQ(count->text(), QStringLiteral("2건"));
    repeats->click();
    EXPECT_EQ(ticks(), QStringLiteral("1111"));

    // Row 1 unticked by hand: its number's later rows go all the same.
    clickTick(1);
    EXPECT_EQ(ticks(), QStringLiteral("0111"));
    EXPECT_EQ(GetTag(count), QStringLiteral("3"));
    // Repeats are judged against the rows above, ticked or not. Rows 3 and 4 lose their ticks
    // although row 1 has none, so that number is left out altogether and only row 2 remains.
    repeats->click();
    EXPECT_EQ(ticks(), QStringLiteral("0100"));
    EXPECT_EQ(count->text(), QStringLiteral("1건"));
    // Taking the option off ticks all four rows, including row 1, which had been unticked by hand.
    repeats->click();
    EXPECT_EQ(ticks(), QStringLiteral("1111"));
    EXPECT_EQ(count->text(), QStringLiteral("4건"));
    // The picture follows the tick.
    EXPECT_EQ(sheet()->prop(kGroupPicture, 1, Spread::Prop::Picture).value<QPixmap>().cacheKey(),
              GroupTickPicture(true).cacheKey());

    all->click();
    EXPECT_EQ(ticks(), QStringLiteral("0000"));
    EXPECT_EQ(count->text(), QStringLiteral("0건")) << "a count of none still shows its number";
    EXPECT_EQ(sheet()->prop(kGroupPicture, 1, Spread::Prop::Picture).value<QPixmap>().cacheKey(),
              GroupTickPicture(false).cacheKey());

    // A send with nothing ticked, then with a blank message.
    TypeText(page()->message(), QStringLiteral("안내"));
    msgs.clear();
    // The callback fails the test if it is reached: the refusal must come on the page, before the
    // bulk-send window opens.
    send([](MakeSMSTransport&) { ADD_FAILURE() << "no window"; }, groupSendButton());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("수신번호 : 문자메시지를 받는사람 대상이 없습니다. 확인하여 주십시오."));
    // Focus goes to the place to be put right: the grid when no row is ticked, the message box
    // when the text is blank.
    EXPECT_EQ(w->focusWidget(), page()->grid());
    // Ticks the rows again, so that the next refusal can only come from the message.
    all->click();
    child<QPushButton>(w, QStringLiteral("BtnGroupSend_1"))->click();
    EXPECT_TRUE(page()->message()->toPlainText().isEmpty());
    // Spaces alone count as a blank message.
    page()->message()->setPlainText(QStringLiteral("   "));
    msgs.clear();
    send([](MakeSMSTransport&) { ADD_FAILURE() << "no window"; }, groupSendButton());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("발송문구 : 문자메시지 내용을 입력하여 주십시오."));
    EXPECT_EQ(w->focusWidget(), page()->message());
    EXPECT_EQ(messages(), 0);
}

TEST_F(GroupSendTest, TheGroupSendQueuesEachTickedRowWithItsNameAndCountsDown) {
    account(10);
    // Four rows, two of which go: row 4's number is too short and comes unticked, and row 3 is
    // unticked below.
    handOver({entry(1, QStringLiteral("010-1111-1111")), entry(2, QStringLiteral("013-2222-2222")),
              entry(3, QStringLiteral("010-3333-3333")), entry(4, QStringLiteral("010123456"))});
    frmSMSMain* w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    clickTick(3);
    TypeText(page()->message(), QStringLiteral("[받는사람]님, [회신명칭]입니다"));
    // The values start at -1, which no finished run gives, so a callback that never ran shows up
    // in the checks.
    int lastRow = -1, barMax = -1;
    QString status, sent, failed, target, left;
    send(
        [&](MakeSMSTransport& t) {
            // Target and credit are read before the key press, as they stand when the window
            // opens.
            target = child<QLabel>(&t, QStringLiteral("LblSendSMS_0"))->text();
            left = child<QLabel>(&t, QStringLiteral("LblSendSMS_3"))->text();
            EXPECT_EQ(dynamic_cast<PellumTransportRun*>(t.run())->sendType(), 1);
            // F12 starts the send and returns only when the run is over, so the lines after it
            // read the final counters.
            QTest::keyClick(&t, Qt::Key_F12);
            lastRow = child<QProgressBar>(&t, QStringLiteral("PB"))->value();
            barMax = child<QProgressBar>(&t, QStringLiteral("PB"))->maximum();
            status = child<QLabel>(&t, QStringLiteral("lblStatus"))->text();
            sent = child<QLabel>(&t, QStringLiteral("LblSendSMS_1"))->text();
            failed = child<QLabel>(&t, QStringLiteral("LblSendSMS_2"))->text();
            EXPECT_EQ(t.result(), int(QDialog::Accepted));
        },
        groupSendButton());
    // The short number came unticked, the third row was unticked by hand: two go.
    EXPECT_EQ(target, QStringLiteral("2"));
    EXPECT_EQ(left, QStringLiteral("10"));
    EXPECT_EQ(sent, QStringLiteral("2"));
    // With no failures the counter stays empty and does not show "0".
    EXPECT_EQ(failed, QString());
    EXPECT_EQ(status, QStringLiteral("총 발송대상 : 2건 / 현 발송건수 : 2건"));
    EXPECT_EQ(barMax, 2);
    EXPECT_EQ(lastRow, 2) << "held at the maximum";
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("전송완료 : 정상적으로 문자 메시지가 전송 되었습니다."));
    // Joins the queued rows in tran_pr order as phone=message@callback. Each message has its own
    // row's name for [받는사람] and the sender's name for [회신명칭].
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT string_agg(tran_phone || '=' || tran_msg || '@' || tran_callback, ',' "
                                       "ORDER BY tran_pr) FROM SMSMsg")),
              QStringLiteral("010-1111-1111=고객1님, 오르베사렌트카입니다@02-555-1234,"
                             "013-2222-2222=고객2님, 오르베사렌트카입니다@02-555-1234"));
    // The main window's count follows the send: 10 less the 2 that went.
    EXPECT_EQ(GetTag(child<QLabel>(w, QStringLiteral("lblSMSCnt"))), QStringLiteral("8"));
}

TEST_F(GroupSendTest, EscStopsTheRunAfterTheMessageInFlightAndTheNextStartOffersOnlyWhatDidNotGo) {
    account(50);
    QList<SmsDataEntry> five;
    for (int i = 1; i <= 5; ++i)
        five << entry(i, QStringLiteral("010-1111-000%1").arg(i));
    handOver(five);
    frmSMSMain* w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    TypeText(page()->message(), QStringLiteral("[받는사람]님 안내"));
    // Esc as soon as the run goes: the window serves it between two messages.
    std::function<void()> escWhenRunning;
    MakeSMSTransport* shown = nullptr;
    // Posts itself again until the run has begun, then presses Esc once. It captures itself by
    // reference, so the std::function has to be declared first and must outlive the queued calls.
    escWhenRunning = [&] {
        if (shown->running())
            QTest::keyClick(shown, Qt::Key_Escape);
        else
            QMetaObject::invokeMethod(shown, escWhenRunning, Qt::QueuedConnection);
    };
    send(
        [&](MakeSMSTransport& t) {
            shown = &t;
            // Queued before F12, because that key press does not return until the run ends. The
            // call is served when the run lets events through between two messages.
            QMetaObject::invokeMethod(&t, escWhenRunning, Qt::QueuedConnection);
            QTest::keyClick(&t, Qt::Key_F12);
        },
        groupSendButton());
    EXPECT_EQ(messages(), 1);
    ASSERT_GE(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("발송을 중지하였습니다."))) << msgs.last().text.toStdString();
    // Five were ticked and one went, so four are named as not sent.
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("미전송 4건"))) << msgs.last().text.toStdString();
    // The one that went lost its tick: a second send from the page does not send it again.
    EXPECT_EQ(tick(1), QStringLiteral("0"));
    EXPECT_EQ(infoText(w, 2), QStringLiteral("4건"));

    // The next start, Orvessa handing the same list over again: asked, the one that went is left
    // unticked.
    delete window.data();
    handOver(five);
    msgs.clear();
    // The answer is laid ready before start(), since the question comes up while the window is
    // starting.
    msgs.answer(MsgAnswer::Yes);
    w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("이전 발송에서 1건이 이미 전송되었습니다.")))
        << msgs.last().text.toStdString();
    QStringList ticks;
    for (int r = 1; r <= 5; ++r)
        ticks << tick(r);
    EXPECT_EQ(ticks, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                  QStringLiteral("1")}));
    EXPECT_EQ(infoText(w, 2), QStringLiteral("4건"));

    // Answered No, the whole list is offered again and the record of what went starts over.
    delete window.data();
    msgs.clear();
    msgs.answer(MsgAnswer::No);
    // No new hand-off is written before this start: the file from the start before is still there
    // and is read again.
    w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(infoText(w, 2), QStringLiteral("5건"));
    // After No the stored run counts nothing as sent, so a later start has no earlier send to ask
    // about.
    EXPECT_EQ(HandOffRunState().wentOut(), 0);
}

// Four starts share one database and one record of the run: the stopped run, a different list, the
// first list with changes, and the same list once all of it has gone. Each depends on what the one
// before left behind.
TEST_F(GroupSendTest, TheCloseButtonStopsTheRunAndAChangedListIsResumedByNumberUntilTheRunIsFinished) {
    account(50);
    QList<SmsDataEntry> five;
    for (int i = 1; i <= 5; ++i)
        five << entry(i, QStringLiteral("010-2222-000%1").arg(i));
    handOver(five);
    frmSMSMain* w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(msgs.count(), 0) << "a list never sent asks nothing";
    TypeText(page()->message(), QStringLiteral("[받는사람]님 안내"));
    // The title's close while the run goes: served between two messages, like Esc.
    std::function<void()> closeWhenRunning;
    MakeSMSTransport* shown = nullptr;
    bool visibleAtClose = false, closedAfterRun = false;
    closeWhenRunning = [&] {
        if (shown->running()) {
            // Noted before the click, while the run still goes.
            visibleAtClose = shown->isVisible();
            QTest::mouseClick(child<QPushButton>(shown, QStringLiteral("BtnTopFunc_1")), Qt::LeftButton);
        } else {
            QMetaObject::invokeMethod(shown, closeWhenRunning, Qt::QueuedConnection);
        }
    };
    send(
        [&](MakeSMSTransport& t) {
            shown = &t;
            QMetaObject::invokeMethod(&t, closeWhenRunning, Qt::QueuedConnection);
            QTest::keyClick(&t, Qt::Key_F12);
            // Read once F12 has returned. The close pressed during the run takes effect when the
            // run has ended, and the result is still Accepted, because one message went.
            closedAfterRun = !t.isVisible() && t.result() == int(QDialog::Accepted);
        },
        groupSendButton());
    EXPECT_TRUE(visibleAtClose) << "the window stays while the run stops";
    EXPECT_TRUE(closedAfterRun) << "and closes once it has";
    EXPECT_EQ(messages(), 1) << "the message in flight went, nothing after it";
    ASSERT_GE(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("발송을 중지하였습니다."))) << msgs.last().text.toStdString();
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("미전송 4건"))) << msgs.last().text.toStdString();

    // Another list meanwhile: the unfinished run is named, neither applied nor erased.
    delete window.data();
    // None of these numbers is in the stopped run, so both rows stay ticked and the message only
    // tells of the other run. The start after this one shows that its record was kept.
    handOver({entry(7, QStringLiteral("010-7777-0007")), entry(8, QStringLiteral("010-7777-0008"))});
    msgs.clear();
    w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("다른 목록의 끝나지 않은 발송이 있습니다 (전송 1건). 그 기록은 그대로 둡니다."));
    EXPECT_EQ(tick(1) + tick(2), QStringLiteral("11"));

    // Orvessa hands the first list over again, a customer renamed at another desk and one added:
    // the question names the one that went, and only it is left unticked.
    delete window.data();
    QList<SmsDataEntry> changed = five;
    // Index 3 is row 4. Its name changes and its number stays, so the list is still recognized.
    changed[3].custNm = QStringLiteral("고객4 (수정)");
    // A sixth number, which the stopped run never had; it comes up ticked like the others that did
    // not go.
    changed << entry(6, QStringLiteral("010-2222-0006"));
    handOver(changed);
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("이전 발송에서 1건이 이미 전송되었습니다.")))
        << msgs.last().text.toStdString();
    QString ticks;
    for (int r = 1; r <= 6; ++r)
        ticks += tick(r);
    EXPECT_EQ(ticks, QStringLiteral("011111"));
    // The rest goes to the end: each other number once.
    TypeText(page()->message(), QStringLiteral("[받는사람]님 안내"));
    msgs.clear();
    send([](MakeSMSTransport& t) { QTest::keyClick(&t, Qt::Key_F12); }, groupSendButton());
    // The table was not emptied in between: 1 from the stopped run and 5 from this one. Six rows
    // with six distinct numbers show that none went twice.
    EXPECT_EQ(messages(), 6);
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT count(DISTINCT tran_phone) FROM SMSMsg")).toInt(), 6);

    // Finished, the same list handed over later is a new run: no question, every row ticked.
    delete window.data();
    handOver(changed);
    msgs.clear();
    w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(msgs.count(), 0) << (msgs.count() ? msgs.last().text.toStdString() : std::string());
    ticks.clear();
    for (int r = 1; r <= 6; ++r)
        ticks += tick(r);
    EXPECT_EQ(ticks, QStringLiteral("111111"));
    EXPECT_EQ(infoText(w, 2), QStringLiteral("6건"));

    // Every other dialog's close keeps its way: nothing while the program is busy.
    QDialog other;
    MakeSmsDialogFrame(&other, QStringLiteral("lblTitle_1"), QStringLiteral("그룹 등록"));
    other.show();
    auto* close = child<QPushButton>(&other, QStringLiteral("BtnTopFunc_1"));
    // The flag is global. The check that follows is an EXPECT, which does not leave the test, so
    // the flag is put back even when it fails.
    gBusy = true;
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_TRUE(other.isVisible());
    gBusy = false;
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(other.isVisible());
    EXPECT_EQ(other.result(), int(QDialog::Rejected));
}

// Reserved times are judged by the office's clock in Seoul while the workstation is set to another
// zone. The chosen minute counts from its 00th second: a time before the clock is refused, one
// equal to it goes.
TEST_F(GroupSendTest, TheReservedTimeAgainstTheOfficeClock) {
    account(50);
    handOver({entry(1, QStringLiteral("010-1111-1111"))});
    const QDateTime at(QDate(2031, 5, 6), QTime(14, 36, 0), QTimeZone("Asia/Seoul"));
    FixedClock clock(at);
    // Sets the workstation behind Seoul, so code that took the local date or hour would judge or
    // store a different time.
    WorkstationZone elsewhere(kZoneBehindSeoul);
    frmSMSMain* w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    TypeText(page()->message(), QStringLiteral("예약 안내"));
    const QDate today = at.date();
    const struct {
        const char* what;
        // Shifts the office clock from 14:36:00. With -30 it reads 14:35:30, so a choice of 14:35
        // is already 30 seconds past and refused; with -60 it reads 14:35:00 and the same choice
        // goes.
        int secondsOn;
        bool reserved;
        QDate day;
        const char* hour;
        const char* minute;
        // Null when the send is to go through. The loop branches on this, and `focus` is read only
        // for a refusal, `stored` only for a send.
        const char* refusal;
        const char* focus;
        const char* stored; // tran_reserve, "-" for none
    } cases[] = {
        {"yesterday", 0, true, today.addDays(-1), "18시", "05분", "잘못된 일시선택입니다. 다시 선택하여 주십시오.",
         "DTPicker1", nullptr},
        {"a minute ago", 0, true, today, "14시", "35분", "보낼 시간을 현재시간으로 부터 3분 이후로 설정하여 주십시오. ",
         "CbMintue", nullptr},
        {"the present minute 30 seconds on", -1 * 60 + 30, true, today, "14시", "35분",
         "보낼 시간을 현재시간으로 부터 3분 이후로 설정하여 주십시오. ", "CbMintue", nullptr},
        {"the present minute at its 00th second", -60, true, today, "14시", "35분", nullptr, nullptr,
         "2031-05-06 14:35:00"},
        {"18:05 of the office's day", 0, true, today, "18시", "05분", nullptr, nullptr, "2031-05-06 18:05:00"},
        {"unticked", 0, false, today, "", "", nullptr, nullptr, "-"},
    };
    for (const auto& c : cases) {
        // Empties the queue, so that the query below finds only this case's message.
        smsSql(QStringLiteral("TRUNCATE SMSMsg"));
        // A send unticks the row that went; the clerk ticks it again to send it once more.
        if (tick(1) == QStringLiteral("0"))
            clickTick(1);
        // A second clock inside the first, alive for this one case.
        FixedClock now(at.addSecs(c.secondsOn));
        msgs.clear();
        QString focused;
        // Starts as true, so that a refused case fails unless the callback ran and found the
        // window not accepted.
        bool closed = true;
        send(
            [&](MakeSMSTransport& t) {
                if (c.reserved)
                    chooseTime(t, c.day, QString::fromUtf8(c.hour), QString::fromUtf8(c.minute));
                child<QPushButton>(&t, QStringLiteral("BtnSendS_0"))->click();
                // The focus has to be read here, while the refused window is still open.
                if (QWidget* f = t.focusWidget())
                    focused = f->objectName();
                closed = t.result() == QDialog::Accepted;
            },
            groupSendButton());
        if (c.refusal) {
            ASSERT_EQ(msgs.count(), 1) << c.what;
            EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.refusal)) << c.what;
            EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 발송시간")) << c.what;
            EXPECT_EQ(focused, QString::fromUtf8(c.focus)) << c.what;
            EXPECT_FALSE(closed) << c.what;
            EXPECT_EQ(messages(), 0) << c.what;
        } else {
            EXPECT_TRUE(closed) << c.what;
            // A send without a reservation stores NULL, which coalesce turns into "-" to match the
            // table.
            EXPECT_EQ(smsScalar(QStringLiteral("SELECT coalesce(to_char(tran_reserve, 'YYYY-MM-DD HH24:MI:SS'), '-') "
                                               "FROM SMSMsg")),
                      QString::fromUtf8(c.stored))
                << c.what;
        }
    }
}

// The credit is enough when the window opens (10 for 2 messages) and too small when the send
// button is pressed (1 for 2). The send reads it anew, and stops before the first message although
// one could still be paid for.
TEST_F(GroupSendTest, TooFewLeftAtTheReReadStopsBeforeAnythingIsQueued) {
    account(10);
    handOver({entry(1, QStringLiteral("010-1111-1111")), entry(2, QStringLiteral("010-2222-2222"))});
    frmSMSMain* w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    TypeText(page()->message(), QStringLiteral("안내"));
    bool closed = true;
    QStringList opened;
    send(
        [&](MakeSMSTransport& t) {
            // Another desk spends the account while the window is open.
            smsSql(QStringLiteral("UPDATE SMSAccount SET UseCnt = 1"));
            child<QPushButton>(&t, QStringLiteral("BtnSendS_0"))->click();
            // Taken before Esc, so it tells what the send button did and not what the key did.
            closed = t.result() == QDialog::Accepted;
            // Still open: Esc closes it without a send.
            EXPECT_TRUE(t.isVisible());
            QTest::keyClick(&t, Qt::Key_Escape);
            EXPECT_FALSE(t.isVisible());
            EXPECT_EQ(t.result(), int(QDialog::Rejected));
        },
        groupSendButton());
    EXPECT_FALSE(closed);
    // Exactly one message: closing with Esc adds none of its own.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("문자메시지 잔여건수 부족 !!!")));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지"));
    EXPECT_EQ(messages(), 0);
    // The credit is as the other desk left it; the refused send took nothing.
    EXPECT_EQ(left(), 1);
}

// The send page has rules of its own: a repeated number goes twice, and a 013 number, which the
// group page ticks, is left out as not mobile.
TEST_F(GroupSendTest, TheSendPageSendsItsShownMobileRowsAndNoMore) {
    account(10);
    frmSMSMain* w = start(pellumLine());
    ASSERT_NE(w, nullptr);
    // [고객명] is filled from the row's name, while [주민번호] is no placeholder here and goes out as
    // typed.
    TypeText(w->sendPage()->message(), QStringLiteral("[고객명]님 [주민번호]"));
    SpreadModel* s = w->RecipientGrid()->sheet();
    const QStringList numbers = {QStringLiteral("010-1111-1111"), QStringLiteral("013-2222-2222"),
                                 QStringLiteral("010123456"), QStringLiteral("010-4444-4444"),
                                 QStringLiteral("010-1111-1111")};
    // Column 2 takes the name and column 3 the number, with rows counted from 1.
    for (int r = 1; r <= numbers.size(); ++r) {
        s->setText(2, r, QStringLiteral("가%1").arg(r));
        s->setText(3, r, numbers[r - 1]);
    }
    // The grid's own rows count from 0, so 3 hides sheet row 4. A hidden row is neither sent nor
    // counted as left out: of five rows, two go, two are left out and this one is not mentioned.
    w->RecipientGrid()->setRowHidden(3, true); // row 4 removed by its "x"
    send([](MakeSMSTransport& t) { child<QPushButton>(&t, QStringLiteral("BtnSendS_0"))->click(); },
         child<QPushButton>(w, QStringLiteral("BtnSend_0")));
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT string_agg(tran_phone || '=' || tran_msg, ',' ORDER BY tran_pr) FROM SMSMsg")),
              QStringLiteral("010-1111-1111=가1님 [주민번호],010-1111-1111=가5님 [주민번호]"));
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("전송완료 : 문자메시지 2건이 전송되었습니다.\r\n\r\n전송 2건\r\n"
                                               "제외 2건 (번호가 짧음 1건, 휴대전화 번호 아님 1건)"));

    // Only unusable numbers: nothing goes, and the word says why.
    smsSql(QStringLiteral("TRUNCATE SMSMsg"));
    // Sets the grid up afresh, so the five rows from before do not take part in the second send.
    SetSpreadMain(w->RecipientGrid());
    s->setText(3, 1, QStringLiteral("013-2222-2222"));
    s->setText(3, 2, QStringLiteral("010123456"));
    msgs.clear();
    send([](MakeSMSTransport& t) { child<QPushButton>(&t, QStringLiteral("BtnSendS_0"))->click(); },
         child<QPushButton>(w, QStringLiteral("BtnSend_0")));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("전송실패 : 전송된 문자메시지가 없습니다. 핸드폰번호가 없거나 잘못된 형식입니다.\r\n\r\n"
                             "전송 0건\r\n제외 2건 (번호가 짧음 1건, 휴대전화 번호 아님 1건)"));
    // The queue was emptied above, so none here means that this send added nothing.
    EXPECT_EQ(messages(), 0);
}

} // namespace
