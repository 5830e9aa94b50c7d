// The bulk send and bulk cancel without a window, against the service faked on loopback: which
// rows go, the reserved time, the shortage, the result messages, and the prepaid counter settled
// once by a relative statement on every way out of the run.
#include "NerrowTestEnv.h"
#include "SecondDesk.h"
#include "TestClock.h"

#include "Stations.h"
#include "core/files/Desktop.h"
#include "sms/web/SmsBulkRun.h"

#include "core/settings/OfficeClock.h"
#include "comms/SmsData.h"
#include "sms/SmsRunState.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <atomic>
#include <csignal>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {

// The zone is fixed, so the reserved times and the year of the log don't depend on the zone of the
// machine running the tests.
QDateTime seoul(int y, int m, int d, int h, int min, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s), QTimeZone("Asia/Seoul"));
}

class SmsBulkTest : public NerrowTest {
protected:
    QList<QUrl> opened;
    UrlOpener m_oldOpener;
    // The opener is replaced by one that only notes the address and reports success, so a test can
    // check which page was asked for without a browser starting.
    void SetUp() override {
        NerrowTest::SetUp();
        m_oldOpener = SetUrlOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    // The replacement points at this fixture, so the old opener has to be back before the fixture
    // is gone.
    void TearDown() override {
        SetUrlOpener(m_oldOpener);
        NerrowTest::TearDown();
    }
    // Only the last two rows can be sent to: the first is hidden although its number is good, the
    // second has no number and the third is a landline. The blanks around the last name are there
    // to see them trimmed in the message.
    static QList<BulkRecipient> fiveRows() {
        return {{QStringLiteral("숨김"), QStringLiteral("010-9999-9999"), true},
                {QStringLiteral("번호없음"), QString(), false},
                {QStringLiteral("서울"), QStringLiteral("02-555-1234"), false},
                {QStringLiteral("홍길동"), QStringLiteral("010-1111-2222"), false},
                {QStringLiteral(" 김철수 "), QStringLiteral("0101234567"), false}};
    }
    // The receiver is argument 4 of a call; other tests read the sender from 3, the text from 5
    // and the reserved time from 7.
    QStringList receivers() const {
        QStringList out;
        for (const SmsWebFake::Call& c : fake.calls())
            out << c.args.value(4);
        return out;
    }
};

// A pick has no seconds and counts as the start of its minute. At 10:30:15 a pick of 10:30 is
// already 15 seconds past and refused, while 10:31 is fine. An hour of 24 gives no valid time and
// is answered like a past date, even though its date is tomorrow.
TEST(SmsBulkRules, TheReservedTimeIsRefusedOnlyBeforeThePresentSecond) {
    const QDateTime now = seoul(2031, 5, 10, 10, 30, 15);
    const QDate today(2031, 5, 10);
    const struct {
        const char* name;
        ReservedPick pick;
        ReservedCheck check;
    } cases[] = {
        {"yesterday", {today.addDays(-1), QStringLiteral("23시"), QStringLiteral("55분")}, ReservedCheck::PastDate},
        {"an hour past", {today, QStringLiteral("09시"), QStringLiteral("30분")}, ReservedCheck::PastTime},
        {"this minute, its second gone", {today, QStringLiteral("10시"), QStringLiteral("30분")}, ReservedCheck::PastTime},
        {"a minute ahead", {today, QStringLiteral("10시"), QStringLiteral("31분")}, ReservedCheck::Ok},
        {"tomorrow at midnight", {today.addDays(1), QStringLiteral("00시"), QStringLiteral("00분")}, ReservedCheck::Ok},
        {"24 is no hour", {today.addDays(1), QStringLiteral("24시"), QStringLiteral("00분")}, ReservedCheck::PastDate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckReservedTime(c.pick, now), c.check);
    }
    EXPECT_EQ(ReservedSendTime({today, QStringLiteral("09시"), QStringLiteral("05분")}),
              QStringLiteral("2031:05:10:09:05"));
    // Just the receiver's and the sender's marks are filled in; the other bracketed words stay in
    // the text as typed.
    EXPECT_EQ(BulkMessageText(QStringLiteral("[받는사람]님, [보내는사람]입니다. [회신번호] [고객명]"),
                              QStringLiteral("오르베사"), QStringLiteral("홍길동")),
              QStringLiteral("홍길동님, 오르베사입니다. [회신번호] [고객명]"));
    EXPECT_TRUE(IsBulkMobileNumber(QStringLiteral("010-1111-2222")));
    EXPECT_TRUE(IsBulkMobileNumber(QStringLiteral("0101234567")));
    EXPECT_FALSE(IsBulkMobileNumber(QStringLiteral("010123456")));
    EXPECT_FALSE(IsBulkMobileNumber(QStringLiteral("02-555-1234")));
}

// The sixth row has nine digits and isn't sent to, yet it raises the row counter from 4 to 5. That
// counter follows the rows gone through, not the messages, and is therefore larger than the two
// sent.
TEST_F(SmsBulkTest, FiveRowsSendTwoCountFourAndLowerTheCounterByTwo) {
    FixedClock clock(seoul(2031, 5, 10, 10, 0));
    QList<BulkProgress> seen;
    QList<BulkRecipient> rows = fiveRows();
    rows << BulkRecipient{QStringLiteral("짧은번호"), QStringLiteral("010123456"), false};
    const BulkOutcome out = SendBulkSMS(rows, QStringLiteral("[받는사람]님 [보내는사람]입니다"),
                                        QStringLiteral(" 02-555-1234 "), std::nullopt, 2,
                                        [&](const BulkProgress& p) { seen << p; });
    EXPECT_EQ(out.done, 2);
    EXPECT_EQ(out.failed, 0);
    EXPECT_EQ(out.rowCounter, 5);
    EXPECT_FALSE(out.stopped);
    EXPECT_EQ(receivers(), (QStringList{QStringLiteral("010-1111-2222"), QStringLiteral("0101234567")}));
    EXPECT_EQ(fake.calls()[1].args[5], QStringLiteral("김철수님 오르베사렌트카입니다"));
    // The sender-number box goes as it stands; the log keeps it trimmed.
    EXPECT_EQ(fake.calls()[0].args[3], QStringLiteral(" 02-555-1234 "));
    EXPECT_EQ(remainCnt(), 98);
    EXPECT_EQ(logRows(2031), 2);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last().position, 2);
    // The first figure is the total the caller passed in, the second the row counter, so the
    // second can exceed the first.
    EXPECT_EQ(seen.last().status, QStringLiteral("총 발송건수 : 2건 / 현 발송 건수 : 5건"));
    EXPECT_FALSE(gBusy);

    // The five rows alone end the row counter at four.
    EXPECT_EQ(SendBulkSMS(fiveRows(), QStringLiteral("x"), {}, std::nullopt, 2, {}).rowCounter, 4);
    EXPECT_EQ(remainCnt(), 96);
}

// The checks come one after the other: date, time, then what is left on the counter. Each refusal
// returns its own end, so that the window knows which field to focus or that it stays open, and
// none of them reaches the service or calls close.
TEST_F(SmsBulkTest, TheRunButtonChecksTheTimeAndWhatIsLeftBeforeItSends) {
    FixedClock clock(seoul(2031, 5, 10, 10, 30, 15));
    const QDate today(2031, 5, 10);
    int closed = 0;
    const auto close = [&] { ++closed; };
    SendRequest request{fiveRows(), QStringLiteral("안내"), QStringLiteral("02-555-1234"), std::nullopt, 2};

    request.reserved = ReservedPick{today.addDays(-1), QStringLiteral("12시"), QStringLiteral("00분")};
    EXPECT_EQ(RunSendButton(request, {}, close), SendButtonEnd::FocusDate);
    EXPECT_EQ(msgs.last().text, QStringLiteral("잘못된 일시선택입니다. 다시 선택하여 주십시오."));
    request.reserved = ReservedPick{today, QStringLiteral("09시"), QStringLiteral("30분")};
    EXPECT_EQ(RunSendButton(request, {}, close), SendButtonEnd::FocusMinutes);
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메세지 발송시간"));
    EXPECT_EQ(fake.calls().size(), 0);

    // Three wanted, two left: the word, the charge page, the dialog stays, nothing goes.
    shopSql(QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = 2"));
    // The shortage is judged by the total in the request, 3 against 2 left, although only two of
    // the five rows could be sent to.
    request.total = 3;
    request.reserved = ReservedPick{today, QStringLiteral("11시"), QStringLiteral("00분")};
    EXPECT_EQ(RunSendButton(request, {}, close), SendButtonEnd::StayOpen);
    EXPECT_EQ(msgs.last().title, QStringLiteral("경고 - 문자메세지 잔여건수 부족"));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://sms.example.kr/charge"))});
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(fake.calls().size(), 0);

    // Later today: sent at the reserved time, closed, the counter read again.
    int shown = -1;
    // Set only now, so the 0 seen below comes from this last run: two left, two sent, and the
    // counter read again and shown.
    SetRemainCntView([&](int count) { shown = count; });
    request.total = 2;
    EXPECT_EQ(RunSendButton(request, {}, close), SendButtonEnd::Closed);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메세지 전송 완료!!!"));
    ASSERT_EQ(fake.calls().size(), 2);
    EXPECT_EQ(fake.calls()[0].args[7], QStringLiteral("2031:05:10:11:00"));
    EXPECT_EQ(remainCnt(), 0);
    EXPECT_EQ(shown, 0);
}

TEST_F(SmsBulkTest, AllRefusedLeaveTheCounterAndSaySoAndALostLinkStopsTheRunWithWhatWentOutPaid) {
    FixedClock clock(seoul(2031, 5, 10, 10, 0));
    const LoopbackHttp::Route refused =
        SmsWebFake::answer(SmsWebFake::reply(QStringLiteral("false"), {}, QStringLiteral("E1"), QStringLiteral("거부")));
    // Both recipients get the same refusal, so the message box can fold them into one line with a
    // count of two. Refused messages cost nothing and the counter stays at 100.
    fake.queue({refused, refused});
    SendRequest request{fiveRows(), QStringLiteral("안내"), QStringLiteral("02-555-1234"), std::nullopt, 2};
    msgs.clear();
    EXPECT_EQ(RunSendButton(request, {}, {}), SendButtonEnd::Closed);
    // One box for the run, not one per recipient.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메세지 전송 실패!!!"));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("실패 2건 (E1 거부 2건)"))) << msgs.last().text.toStdString();
    EXPECT_EQ(remainCnt(), 100);

    // The third of five answers never comes back whole: the run ends there, the two sent and the
    // one the service may have sent paid for.
    QList<BulkRecipient> five;
    for (int i = 0; i < 5; ++i)
        five << BulkRecipient{QStringLiteral("고객%1").arg(i), QStringLiteral("010-1234-000%1").arg(i), false};
    LoopbackHttp::Route dropped;
    dropped.drop = true;
    // The two refused calls above are still in the fake's list, so the calls of this run are
    // counted from here.
    const int before = int(fake.calls().size());
    fake.queue({SmsWebFake::answer(SmsWebFake::accepted(QStringLiteral("1"))),
                SmsWebFake::answer(SmsWebFake::accepted(QStringLiteral("2"))), dropped});
    // Two accepted, one without a clear answer and two never tried make the five. The unclear one
    // is paid for like the two sent, so 100 goes down to 97, and its log row keeps status 3. Going
    // on after it would mean sending over a link that has just failed.
    const BulkOutcome out = SendBulkSMS(five, QStringLiteral("안내"), {}, std::nullopt, 5, {});
    EXPECT_TRUE(out.stopped);
    EXPECT_EQ(out.done, 2);
    EXPECT_EQ(out.tally.unconfirmed, 1);
    EXPECT_EQ(out.tally.notSent, 2);
    EXPECT_EQ(fake.calls().size() - before, 3);
    EXPECT_EQ(remainCnt(), 97);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM smslog_2031 WHERE SMSStatus = '3'")).toInt(), 1);
    EXPECT_FALSE(gBusy);

    // One message whose answer never comes: the box says its outcome is unknown, neither a
    // success nor a failure.
    fake.queue({dropped});
    msgs.clear();
    const SendRequest one{{five[0]}, QStringLiteral("안내"), QStringLiteral("02-555-1234"), std::nullopt, 1};
    EXPECT_EQ(RunSendButton(one, {}, {}), SendButtonEnd::Closed);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메세지 전송 결과 미확인!!!"));
    EXPECT_EQ(int(msgs.last().icon), int(MsgIcon::Warning));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("결과 미확인 1건"))) << msgs.last().text.toStdString();
}

// The refused numbers are the first, the 500th and the last, so neither end of the list nor its
// middle is treated differently. A refusal doesn't stop the run: all 1000 calls are made and all
// 1000 get a log row, but only 997 are paid for, which leaves 1003 of 2000.
TEST_F(SmsBulkTest, AThousandWithThreeRefusedNumbersSendNineHundredNinetySevenAndMarkTheThree) {
    FixedClock clock(seoul(2031, 5, 10, 10, 0));
    shopSql(QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = 2000"));
    QList<BulkRecipient> rows;
    for (int i = 1; i <= 1000; ++i)
        rows << BulkRecipient{QStringLiteral("고객%1").arg(i), QStringLiteral("010-2000-%1").arg(i, 4, 10, QLatin1Char('0')),
                              false};
    fake.refuseNumbers({rows[0].number, rows[499].number, rows[999].number});
    const BulkOutcome out = SendBulkSMS(rows, QStringLiteral("[받는사람]님 안내"), {}, std::nullopt, 1000, {});
    EXPECT_EQ(out.done, 997);
    EXPECT_EQ(out.failed, 3);
    EXPECT_FALSE(out.stopped);
    EXPECT_EQ(fake.calls().size(), 1000);
    EXPECT_EQ(remainCnt(), 2000 - 997);
    EXPECT_EQ(logRows(2031), 1000);
    // Sorted by the log's key, the refused names come out in list order, so the rows were logged
    // in the order of the list.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT string_agg(SendNm, ',' ORDER BY SMSKey) FROM smslog_2031 "
                                        "WHERE SMSStatus = '2' AND ErrCd = 'E31'"))
                  .toString(),
              QStringLiteral("고객1,고객500,고객1000"));
    EXPECT_EQ(WebSendResultWord(out).text, QStringLiteral("전송 997건\r\n실패 3건 (E31 수신거부 번호 3건)"));
    // The run itself shows no box, even with failures. The words for the result are built from the
    // outcome, and showing them is left to the button.
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(SmsBulkTest, TheServiceDownSaysSoOnceAndNeitherPaysNorBlamesTheNumbers) {
    FixedClock clock(seoul(2031, 5, 10, 10, 0));
    // Points the program at a loopback port where no service is expected to answer, so the
    // connection itself fails. Unlike a lost answer, this means that nothing went out: no log row
    // stays and the counter keeps its 100.
    gInstall.smsWebHost = QStringLiteral("http://127.0.0.1:1");
    msgs.clear();
    SendRequest request{fiveRows(), QStringLiteral("안내"), QStringLiteral("02-555-1234"), std::nullopt, 2};
    EXPECT_EQ(RunSendButton(request, {}, {}), SendButtonEnd::Closed);
    EXPECT_EQ(remainCnt(), 100);
    EXPECT_EQ(logRows(2031), 0);
    ASSERT_FALSE(msgs.shown().isEmpty());
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메세지 전송 실패!!!"));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("서비스에 연결할 수 없어"))) << msgs.last().text.toStdString();
    // The text must not mention mobile numbers, since they have nothing to do with this failure.
    EXPECT_FALSE(msgs.last().text.contains(QStringLiteral("핸드폰번호")));
}

// Eight desks try five times each, 40 attempts on a counter of 10. The statement has to check the
// counter, lower it and write the log row as one step; with a separate read, two desks could both
// see the last message and both take it. An attempt that finds nothing left is no error, it just
// changes nothing.
TEST_F(SmsBulkTest, EightDesksAtOnceOnACounterOfTenLogExactlyTen) {
    shopSql(QStringLiteral("SELECT dbo.orv_sms_log_table('2031')"));
    shopSql(QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = 10"));
    const QString sql = WebSmsReserveSql(QStringLiteral("smslog_2031"));
    const QStringList errors = RunStationsAtOnce(8, shopDb(), [&](int desk, QSqlQuery& q) {
        for (int k = 0; k < 5; ++k) {
            q.prepare(sql);
            // The values are bound by position and must keep the order of the placeholders in the
            // reserve statement. Desk 3 in its third turn uses 010-3000-3002, so no two attempts
            // share a number.
            for (const QVariant& v : QVariantList{QStringLiteral("orvshop"), QStringLiteral("자리%1").arg(desk),
                                                  QStringLiteral("010-3000-%1%2").arg(desk).arg(k, 3, 10, QLatin1Char('0')),
                                                  QStringLiteral("02-555-1234"), QStringLiteral("안내"),
                                                  QStringLiteral("2031-05-10 10-00"), QStringLiteral("7"),
                                                  QStringLiteral("김직원"), kUnconfirmedText})
                q.addBindValue(v);
            if (!q.exec())
                return q.lastError().text();
        }
        return QString();
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(remainCnt(), 0);
    EXPECT_EQ(logRows(2031), 10);
}

// The first run sends 400 of 1000 and the second the other 600, so each number goes out once and
// the counter falls from 2000 to 1000 over both. The state kept in the folder is what links the
// two runs.
TEST_F(SmsBulkTest, AStoppedRunIsResumedByNumberAndAFinishedOneLeavesNothingBehind) {
    FixedClock clock(seoul(2031, 5, 10, 10, 0));
    shopSql(QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = 2000"));
    QTemporaryDir dir;
    SmsRunState& state = HandOffRunState();
    state.setFolder(dir.path());
    QList<BulkRecipient> rows;
    QStringList numbers;
    for (int i = 1; i <= 1000; ++i) {
        rows << BulkRecipient{QStringLiteral("고객%1").arg(i), QStringLiteral("010-4000-%1").arg(i, 4, 10, QLatin1Char('0')),
                              false, i};
        numbers << rows.last().number;
    }
    // The stop is asked while the 400th message is in flight: it still goes, nothing after it.
    const BulkOutcome first = SendBulkSMS(rows, QStringLiteral("안내"), {}, std::nullopt, 1000, {},
                                          [&] { return fake.calls().size() >= 400; });
    EXPECT_EQ(first.done, 400);
    EXPECT_TRUE(first.stopped);
    EXPECT_EQ(first.tally.stop, RunTally::Stop::User);
    EXPECT_EQ(first.tally.notSent, 600);

    // The next start finds the run by the list's numbers; a list that shares none of them sees it
    // as another list's and leaves it be.
    state.release();
    // A second state object on the same folder plays another start of the program. It gets no run
    // for its list but is told that one other run exists, with 400 messages gone.
    SmsRunState other(dir.path());
    const SmsRunState::ListMatch unrelated = other.match({QStringLiteral("010-9999-0001")});
    EXPECT_TRUE(unrelated.run.isEmpty());
    EXPECT_EQ(unrelated.otherRuns, 1);
    EXPECT_EQ(unrelated.otherWent, 400);
    const SmsRunState::ListMatch m = state.match(numbers);
    ASSERT_FALSE(m.run.isEmpty());
    EXPECT_EQ(m.went, 400);
    EXPECT_EQ(m.message, QStringLiteral("안내"));
    // The run found by match has to be adopted before its sent rows are asked for. The flags come
    // back in the order of the numbers and are used to hide the rows that went.
    ASSERT_TRUE(state.adopt(m.run));
    const QList<bool> went = state.wentRows(numbers);
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].hidden = went[i];
    // A row that went, shown again by hand, is said and not sent a second time.
    rows[0].hidden = false;
    // 601 rows are visible: the 600 that remain and the first one, shown again by hand. That one
    // is counted as excluded under its own reason, so 600 are sent.
    const BulkOutcome second = SendBulkSMS(rows, QStringLiteral("안내"), {}, std::nullopt, 601, {});
    EXPECT_EQ(second.done, 600);
    EXPECT_FALSE(second.stopped);
    EXPECT_EQ(second.tally.excluded.value(kAlreadySentText), 1);
    QSet<QString> sent;
    for (const SmsWebFake::Call& c : fake.calls())
        sent.insert(c.args.value(4));
    // As many calls as different numbers: nobody was left out and nobody got the message twice.
    EXPECT_EQ(fake.calls().size(), 1000);
    EXPECT_EQ(sent.size(), 1000);
    EXPECT_EQ(remainCnt(), 1000);

    // Finished, the run leaves nothing to resume: the same list later is a new run.
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.run")}, QDir::Files).isEmpty());
    state.release();
    EXPECT_TRUE(state.match(numbers).run.isEmpty());
    // A number listed twice is two rows: each is sent, and each is kept apart.
    EXPECT_EQ(SmsRunState::RowKeys({QStringLiteral("010-1111-2222"), QStringLiteral(" 01011112222"),
                                    QStringLiteral("010-3333-4444"), QString()}),
              (QStringList{QStringLiteral("01011112222#1"), QStringLiteral("01011112222#2"),
                           QStringLiteral("01033334444#1"), QString()}));
    // The state object is shared by the program, and the folder belongs to this test and goes away
    // with it, so the folder is unset here.
    state.setFolder(QString());
}

TEST(SmsRunStateOlder, TheEarlierVersionsStateOfTheSameHandOffIsTakenUpAndOfAnotherDropped) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("SMSData"));
    const QString old = dir.filePath(QStringLiteral("SMSData.sent"));
    const QStringList numbers = {QStringLiteral("010-1000-0001"), QStringLiteral("010-1000-0002"),
                                 QStringLiteral("010-1000-0003")};
    QByteArray bytes;
    for (int i = 0; i < 3; ++i)
        bytes += SmsDataRecord({QString::number(i + 1), QStringLiteral("고객%1").arg(i + 1), numbers[i]});
    {
        QFile f(data);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // That version's file: the hand-off's digest, then a mark per record (sent, in flight, queued).
    auto writeOld = [&old](const QByteArray& of) {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray digest = "ORVSMSRUN2 " + QCryptographicHash::hash(of, QCryptographicHash::Sha256).toHex();
        // The digest line is padded with blanks to 95 characters and closed by a newline, so the
        // marks begin at byte 96. There is one mark for each of the three records.
        const QByteArray head = digest.leftJustified(95, ' ', true) + '\n';
        f.write(head + "sp.");
    };
    const QList<SmsRunState::ListRow> rows = {{1, numbers[0]}, {2, numbers[1]}, {3, numbers[2]}};
    SmsRunState state(dir.filePath(QStringLiteral("runs")));
    // The digest is that of other bytes than the data file holds, so the old state can't be
    // matched to this list. It isn't taken up, but its file is removed all the same.
    writeOld("another hand-off");
    EXPECT_FALSE(state.TakeUpOlder(old, data, rows));
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(state.match(numbers).run.isEmpty());

    writeOld(bytes);
    EXPECT_TRUE(state.TakeUpOlder(old, data, rows));
    EXPECT_FALSE(QFile::exists(old)) << "taken up once";
    const SmsRunState::ListMatch m = state.match(numbers);
    // The record marked as in flight counts as gone together with the sent one. It may have
    // reached its receiver, and sending it again could deliver it twice.
    EXPECT_EQ(m.went, 2);
    ASSERT_TRUE(state.adopt(m.run));
    EXPECT_EQ(state.wentRows(numbers), (QList<bool>{true, true, false}));
    // Its message unknown, the next run of the list goes on with it whatever its message.
    ASSERT_TRUE(state.begin(QStringLiteral("안내")));
    EXPECT_EQ(state.run(), m.run);
}

// Three rows are ticked, but the one numbered 0 has nothing the service could cancel and is passed
// over without a call. The two confirmed cancels delete their log rows, leaving two of four, and
// raise the counter from 100 to 102. The row counter still ends at 3.
TEST_F(SmsBulkTest, ACancelOfThreeTickedOneNumberedZeroCallsTwiceAndGivesTwoBack) {
    shopSql(QStringLiteral("SELECT dbo.orv_sms_log_table('2031')"));
    QStringList keys;
    for (const QString& no : {QStringLiteral("501"), QStringLiteral("502"), QStringLiteral("0"), QStringLiteral("504")})
        keys << shopScalar(QStringLiteral("INSERT INTO SMSLog_2031 (SMSStatus, SMSNo, SendTime) VALUES ('1', ?, "
                                          "'2031-06-01-09-00') RETURNING SMSKey"),
                           {no})
                    .toString();
    const QList<BulkCancelRow> rows = {{keys[0], true, QStringLiteral("501"), QStringLiteral("2031-06-01 09:00")},
                                       {keys[1], true, QStringLiteral("502"), QStringLiteral("2031-06-01 09:00")},
                                       {keys[2], true, QStringLiteral("0"), QStringLiteral("2031-06-01 09:00")},
                                       {keys[3], false, QStringLiteral("504"), QStringLiteral("2031-06-01 09:00")}};
    int closed = 0;
    const BulkOutcome out = RunCancelButton(rows, 3, {}, [&] { ++closed; });
    EXPECT_EQ(out.done, 2);
    EXPECT_EQ(out.rowCounter, 3);
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(fake.calls().size(), 2);
    EXPECT_EQ(fake.calls()[1].args[3], QStringLiteral("502"));
    EXPECT_EQ(remainCnt(), 102);
    EXPECT_EQ(logRows(2031), 2);
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 취소 완료!!!"));

    // Nothing cancelled: the refusal's word, the counter as it was.
    RunCancelButton({{keys[2], true, QStringLiteral("0"), QStringLiteral("2031")}}, 1, {}, {});
    // A run without a single cancel ends with the failure title, and the empty callbacks are
    // accepted.
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 취소 실패!!!"));
    EXPECT_EQ(remainCnt(), 102);
}

// Giving a message back depends on this desk deleting the log row, not on the service's answer.
// Both calls are confirmed, but the row of 602 is no longer there, so it counts as failed and the
// counter rises by one, to 101.
TEST_F(SmsBulkTest, AMessageAnotherDeskCancelledMeanwhileIsNotGivenBackTwice) {
    shopSql(QStringLiteral("SELECT dbo.orv_sms_log_table('2031')"));
    QStringList keys;
    for (const QString& no : {QStringLiteral("601"), QStringLiteral("602")})
        keys << shopScalar(QStringLiteral("INSERT INTO SMSLog_2031 (SMSStatus, SMSNo, SendTime) VALUES ('1', ?, "
                                          "'2031-06-01-09-00') RETURNING SMSKey"),
                           {no})
                    .toString();
    // The other desk's cancel of 602 went through (its row gone, its message given back there)
    // after this desk ticked it; the service confirms this desk's cancel all the same.
    shopSql(QStringLiteral("DELETE FROM SMSLog_2031 WHERE SMSKey = ?"), {keys[1]});
    const BulkOutcome out =
        RunCancelButton({{keys[0], true, QStringLiteral("601"), QStringLiteral("2031-06-01 09:00")},
                         {keys[1], true, QStringLiteral("602"), QStringLiteral("2031-06-01 09:00")}},
                        2, {}, {});
    EXPECT_EQ(fake.calls().size(), 2);
    EXPECT_EQ(out.done, 1);
    EXPECT_EQ(out.failed, 1);
    EXPECT_EQ(remainCnt(), 101);
    EXPECT_EQ(logRows(2031), 0);
}

TEST_F(SmsBulkTest, ASendSettlingWhileAnotherDeskBooksAChargeKeepsBothChanges) {
    FixedClock clock(seoul(2031, 5, 10, 10, 0));
    // The other desk raises the counter inside an open transaction, which holds the account row
    // until it commits. The send has to wait for that row and must then subtract from the new
    // value: 100 and 500 less 2 is 598. Writing back a count read earlier would lose the 500.
    SecondDesk desk(shopDb(),
                    {{QStringLiteral("INSERT INTO SMSCharge (ChargeDt, ChargeCnt, ChargeAmt, Remark) VALUES "
                                     "('2031-05-10', 500, 10000, '다른 자리')"),
                      {}},
                     {QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = SMSRemainCnt + 500"), {}}},
                    SecondDesk::Then::Commit);
    const BulkOutcome out = SendBulkSMS(fiveRows(), QStringLiteral("안내"), {}, std::nullopt, 2, {});
    desk.finish();
    EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
    // Without a waiter the two changes never met, and the right sum would prove nothing.
    EXPECT_TRUE(desk.sawWaiter());
    EXPECT_EQ(out.done, 2);
    EXPECT_EQ(remainCnt(), 598);
}

// The run is a separate process because a kill by SIGKILL leaves it no chance to tidy up. Whatever
// the next start needs must already be on disk and in the database before each message goes out.
TEST_F(SmsBulkTest, ARunKilledAtRowThreeHundredOfAListChangedMeanwhileSendsEachNumberOnce) {
    shopSql(QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = 3000"));
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("SMSData"));
    const QString runs = dir.filePath(QStringLiteral("runs"));
    // Writes the whole list anew. If a new name is given, the tenth customer gets it; the number
    // stays the same, so the file changes while the recipient doesn't.
    auto handOver = [&data](int count, const QString& renamed) {
        QFile f(data);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (int i = 1; i <= count; ++i)
            f.write(SmsDataRecord({QStringLiteral("C%1").arg(i),
                                   i == 10 && !renamed.isEmpty() ? renamed : QStringLiteral("고객%1").arg(i),
                                   QStringLiteral("010-5000-%1").arg(i, 4, 10, QLatin1Char('0'))}));
    };
    handOver(2000, QString());
    // The 300th message is taken and never answered: the run is killed while it waits.
    std::atomic<int> seen{0};
    // Returning no route leaves the call to the fake's usual answer. Only the 300th is held back,
    // which keeps the process waiting at a known point.
    fake.http().setResponder(SmsWebFake::endpointPath(),
                             [&seen](const LoopbackHttp::Request&) -> std::optional<LoopbackHttp::Route> {
                                 if (++seen != 300)
                                     return std::nullopt;
                                 LoopbackHttp::Route held = SmsWebFake::answer(SmsWebFake::accepted(QStringLiteral("300")));
                                 held.hold = true;
                                 return held;
                             });
    // The process shares nothing with this test but its environment: the database, the key, the
    // fake's address, the data file and the folder of the run's state. The second process gets the
    // same set and so finds what the first left.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORV_RUN_DBHOST"), gDBServer);
    env.insert(QStringLiteral("ORV_RUN_DBPORT"), gDBPort);
    env.insert(QStringLiteral("ORV_RUN_DBNAME"), gDBName);
    env.insert(QStringLiteral("ORV_RUN_DBUSER"), gDBUser);
    env.insert(QStringLiteral("ORV_RUN_DBPASS"), gDBPass);
    env.insert(QStringLiteral("ORV_RUN_KEY"), gInstall.secretKey);
    env.insert(QStringLiteral("ORV_RUN_WEBHOST"), fake.host());
    env.insert(QStringLiteral("ORV_RUN_DATA"), data);
    env.insert(QStringLiteral("ORV_RUN_STATE"), runs);
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(QStringLiteral(ORV_NERROW_BULKRUN));
    ASSERT_TRUE(run.waitForStarted());
    // The wait also ends if the process stops early, so a failure to start sending shows up at
    // once and not after two minutes. The next check tells the two apart and prints what the
    // process wrote.
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.load() >= 300 || run.state() == QProcess::NotRunning; }, 120000));
    ASSERT_EQ(run.state(), QProcess::Running) << run.readAllStandardError().toStdString();
    ::kill(pid_t(run.processId()), SIGKILL);
    ASSERT_TRUE(run.waitForFinished());
    // The holding answer is taken away first, so that the second process gets ordinary answers,
    // and then the held call is let go.
    fake.http().setResponder(SmsWebFake::endpointPath(), {});
    fake.http().releaseHeld();

    // Every message it logged is paid for, the one in flight included; nothing else is.
    EXPECT_EQ(logRows(OfficeToday().year()), 300);
    EXPECT_EQ(remainCnt(), 3000 - 300);

    // Orvessa hands the list over again, one customer renamed at another desk and one added: the
    // 300 that went (the one in flight too) are named and left out, the others go once each.
    handOver(2001, QStringLiteral("고객10 (수정)"));
    QProcess resumed;
    resumed.setProcessEnvironment(env);
    resumed.start(QStringLiteral(ORV_NERROW_BULKRUN));
    ASSERT_TRUE(resumed.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return resumed.state() == QProcess::NotRunning; }, 120000));
    EXPECT_EQ(resumed.exitCode(), 0) << resumed.readAllStandardError().toStdString();
    // The process prints how many were left out and how many it sent: 300 and 1701 make the 2001
    // of the new list.
    EXPECT_EQ(resumed.readAllStandardOutput().trimmed(), QByteArray("300 1701"));
    QSet<QString> numbers;
    for (const SmsWebFake::Call& c : fake.calls())
        numbers.insert(c.args.value(4));
    // 300 calls from the first process and 1701 from the second, all to different numbers. The
    // renamed customer is not written to again, the added one is, and 3000 less 2001 stays on the
    // counter.
    EXPECT_EQ(fake.calls().size(), 2001);
    EXPECT_EQ(numbers.size(), 2001);
    EXPECT_EQ(remainCnt(), 3000 - 2001);
    // The run went through its list: the same list handed over later is a new run.
    EXPECT_TRUE(QDir(runs).entryList({QStringLiteral("*.run")}, QDir::Files).isEmpty());
}

} // namespace
