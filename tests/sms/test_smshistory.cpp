// The send history, the charges and the sender setup on the central SMS copy, without a screen:
// the list's filters, its windows read by key (the order, a far window, the count, a reservation
// come due), the ticks by key, the one-month period, the ticked messages cancelled while another
// desk sends one of them, one message's detail, the year's monthly counts and the setup's save.
#include "MessageCapture.h"
#include "SecondDesk.h"
#include "SmsMessageRows.h"

#include "core/db/CentralDb.h"
#include "comms/CentralSms.h"
#include "core/db/DBConnect.h"
#include "core/db/Migrations.h"
#include "core/lists/ListPager.h"
#include "sms/central/SmsCharges.h"
#include "sms/central/SmsErrorReport.h"
#include "sms/central/SmsHistory.h"
#include "sms/central/SmsSetupStore.h"

#include <QSet>

namespace {

class SmsHistory : public WithSmsRows<CentralSmsTest> {
protected:
    MessageCapture msgs;

    void SetUp() override {
        WithSmsRows<CentralSmsTest>::SetUp();
        InstallSmsErrorReporter();
        gBusy = false;
    }
    void TearDown() override {
        SetShowDBError({});
        WithSmsRows<CentralSmsTest>::TearDown();
    }
    static SendListFilter month() {
        SendListFilter f;
        const QDate first = rowsMonth();
        f.fromDay = first.toString(QStringLiteral("yyyyMMdd"));
        f.toDay = first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyyMMdd"));
        return f;
    }
    // The list's keys as its windows give them, row after row.
    static QList<int> walked(const SendListFilter& f, int windowRows = ListPager::kWindowRows) {
        ListPager pager(SendListQuery(f), windowRows);
        pager.setLink(SmsListLink());
        DbError error;
        EXPECT_TRUE(pager.start(&error)) << error.description.toStdString();
        EXPECT_TRUE(pager.count(&error)) << error.description.toStdString();
        QList<int> keys;
        for (int r = 0; r < pager.rowCount(); ++r)
            keys << pager.row(r).value(kHistoryKeyCol).toInt();
        return keys;
    }
    QSet<int> listed(const SendListFilter& f) {
        const QList<int> keys = walked(f);
        return QSet<int>(keys.begin(), keys.end());
    }
    // Many messages of the shop in rowsMonth(), straight into the table: three to a minute, apart
    // by less than a millisecond (as a run queues them), one in ten waiting.
    static void many(int n) {
        smsSql(QStringLiteral(
                   "INSERT INTO SMSMsg (tran_id, tran_phone, tran_msg, tran_reserve, tran_date, tran_status, tran_rslt, "
                   "tran_etc1) SELECT ?, '010-2222-' || lpad((i % 10000)::text, 4, '0'), '안내 ' || i, "
                   "CASE WHEN i % 10 = 0 THEN t END, t, CASE WHEN i % 10 = 0 THEN '1' ELSE '0' END, "
                   "CASE WHEN i % 10 = 0 THEN NULL ELSE '0' END, '고객' || i "
                   "FROM generate_series(1, ?) AS i, "
                   "LATERAL (SELECT CAST(? AS timestamp) + (i / 3) * interval '1 minute' + (i % 3) * interval '100 microseconds' "
                   "AS t) AS at"),
               {kShopKey, n, rowsMonth().toString(Qt::ISODate)});
    }
    // The same list in sR_SendList's order, read whole.
    static QList<int> whole(const SendListFilter& f) {
        QSqlQuery q = smsSql(QStringLiteral("SELECT tran_pr FROM sR_SendList(?, NULL, NULL, NULL, NULL, NULL, ?, ?)"),
                             {kShopKey, f.fromDay, f.toDay});
        QList<int> keys;
        while (q.next())
            keys << q.value(0).toInt();
        return keys;
    }
    static QString status(int key) {
        return smsScalar(QStringLiteral("SELECT coalesce(tran_status, '-') FROM SMSMsg WHERE tran_pr = ?"), {key})
            .toString();
    }
};

TEST_F(SmsHistory, ThePeriodLiesInOneMonth) {
    EXPECT_TRUE(IsOneMonthPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    EXPECT_FALSE(IsOneMonthPeriod(QDate(2026, 3, 25), QDate(2026, 4, 3)));
    // The same month of another year is another month.
    EXPECT_FALSE(IsOneMonthPeriod(QDate(2025, 3, 1), QDate(2027, 3, 5)));
    EXPECT_EQ(OneMonthOnlyText(), QStringLiteral("문자메시지 전송내역 : 조회기간은 월별로 검색이 가능합니다."));
}

TEST_F(SmsHistory, TheListFiltersByStateAndByTheChosenFieldOnly) {
    account(100);
    account(100, QStringLiteral("1234567890"));
    const int wait = waiting({QStringLiteral("김민준"), QStringLiteral("010-1111-2222"), QStringLiteral("내일 예약")});
    const int ok = sent({QStringLiteral("이서연"), QStringLiteral("010-3333-4444"), QStringLiteral("반납 안내")});
    const int bad = failed({QStringLiteral("박지훈"), QStringLiteral("010-5555-1111"), QStringLiteral("50% 할인 안내")});
    const int quote = sent({QStringLiteral("O'Neil_최"), QStringLiteral("010-7777-8888"), QStringLiteral("감사합니다")});
    // Another shop's message and one of last month never come.
    sent({QStringLiteral("김민준"), QStringLiteral("010-1111-2222"), QStringLiteral("내일 예약"), 5,
          QStringLiteral("1234567890")});
    monthsBefore(sent({QStringLiteral("김민준")}), 1);

    const struct {
        const char* what;
        SendListField field;
        QString text;
        bool waitingOnly;
        QString result;
        QSet<int> keys;
    } cases[] = {
        {"everything", SendListField::Name, QString(), false, QString(), {wait, ok, bad, quote}},
        {"blanks filter nothing", SendListField::Number, QStringLiteral("   "), false, QString(), {wait, ok, bad, quote}},
        {"waiting", SendListField::Name, QString(), true, QString(), {wait}},
        {"sent", SendListField::Name, QString(), false, QStringLiteral("1"), {ok, quote}},
        {"failed", SendListField::Name, QString(), false, QStringLiteral("0"), {bad}},
        {"number by number", SendListField::Number, QStringLiteral("1111"), false, QString(), {wait, bad}},
        {"number by name", SendListField::Name, QStringLiteral("1111"), false, QString(), {}},
        {"name by name", SendListField::Name, QStringLiteral("지훈"), false, QString(), {bad}},
        {"name by number", SendListField::Number, QStringLiteral("지훈"), false, QString(), {}},
        {"percent is a letter", SendListField::Message, QStringLiteral("%"), false, QString(), {bad}},
        {"underscore is a letter", SendListField::Name, QStringLiteral("_"), false, QString(), {quote}},
        {"quote is a letter", SendListField::Name, QStringLiteral("'"), false, QString(), {quote}},
        {"text and state", SendListField::Number, QStringLiteral("1111"), false, QStringLiteral("0"), {bad}},
    };
    for (const auto& c : cases) {
        SendListFilter f = month();
        f.field = c.field;
        f.text = c.text;
        f.waitingOnly = c.waitingOnly;
        f.result = c.result;
        EXPECT_EQ(listed(f), c.keys) << c.what;
    }
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(SendListCountText(0), QStringLiteral("(검색된 전송내역이 없습니다.)"));
    EXPECT_EQ(SendListCountText(1234), QStringLiteral("(총 : 1,234건이 검색되었습니다.)"));
}

TEST_F(SmsHistory, TheWindowsGiveTheMonthInItsOrderOnceEachAndCountIt) {
    account(100);
    many(3000);
    // Another shop's messages and last month's are never read.
    account(100, QStringLiteral("1234567890"));
    sent({QStringLiteral("남의"), QString(), QString(), 5, QStringLiteral("1234567890")});
    monthsBefore(sent({QStringLiteral("지난달")}), 1);
    const QList<int> expected = whole(month());
    ASSERT_EQ(expected.size(), 3000);
    // Small windows walked forward from the first: sR_SendList's order, every message once.
    EXPECT_EQ(walked(month(), 64), expected);

    ListPager pager(SendListQuery(month()), 64);
    pager.setLink(SmsListLink());
    DbError error;
    ASSERT_TRUE(pager.start(&error)) << error.description.toStdString();
    EXPECT_FALSE(pager.counted());
    EXPECT_EQ(pager.rowCount(), 64);
    EXPECT_EQ(pager.heldRows(), 64);
    // The count as the page reads it, off the screen's thread: the statement alone.
    DbRecordset counted;
    const SqlStatement count = pager.countStatement();
    ASSERT_TRUE(ListRead(SmsListLink(), count.sql, count.params, &counted, &error));
    pager.setCount(counted);
    EXPECT_EQ(pager.rowCount(), 3000);
    EXPECT_EQ(SendListCountText(pager.rowCount()), QStringLiteral("(총 : 3,000건이 검색되었습니다.)"));
    // A far window jumped to from the anchors, then the last, then one before it: the rows there.
    for (const int row : {1700, 2999, 1000, 1})
        EXPECT_EQ(pager.row(row).value(kHistoryKeyCol).toInt(), expected[row]) << row;
    EXPECT_LE(pager.heldWindows(), ListPager::kHeldWindows);
    // The columns of sR_SendList's rows, as the grid shows them.
    const SpreadRow r = pager.row(2999);
    QSqlQuery q = smsSql(QStringLiteral("SELECT * FROM sR_SendList(?, NULL, NULL, NULL, NULL, NULL, ?, ?) "
                                        "WHERE tran_pr = ?"),
                         {kShopKey, month().fromDay, month().toDay, expected[2999]});
    ASSERT_TRUE(q.next());
    for (int c = 0; c < kHistoryCols; ++c)
        EXPECT_EQ(r.value(c + 1).toString(), q.value(c).toString()) << c;
}

TEST_F(SmsHistory, AReservationWhoseTimeHasComeReadsAsSent) {
    account(100);
    const int due = waiting({QStringLiteral("지난예약")});
    // Its time moved to a minute ago, this month; the list's period follows it.
    smsSql(QStringLiteral("UPDATE SMSMsg SET tran_date = localtimestamp - interval '1 minute', "
                          "tran_reserve = localtimestamp - interval '1 minute' WHERE tran_pr = ?"),
           {due});
    const QDate today = smsScalar(QStringLiteral("SELECT (localtimestamp - interval '1 minute')::date")).toDate();
    SendListFilter f;
    f.fromDay = f.toDay = today.toString(QStringLiteral("yyyyMMdd"));
    ListPager pager(SendListQuery(f));
    pager.setLink(SmsListLink());
    DbError error;
    ASSERT_TRUE(pager.start(&error));
    ASSERT_EQ(pager.rowCount(), 1);
    const SpreadRow r = pager.row(0);
    EXPECT_EQ(r.text(kHistoryTickCol), QStringLiteral("2"));
    EXPECT_EQ(r.text(3), QStringLiteral("전송완료"));
    EXPECT_EQ(r.text(9), QStringLiteral("성공"));
    f.waitingOnly = true;
    EXPECT_TRUE(listed(f).isEmpty());
    // Read without a write: the table still holds it as it was.
    EXPECT_EQ(status(due), QStringLiteral("1"));
}

TEST_F(SmsHistory, TheTicksByKeyGiveTheWaitingTickedMessagesInTheListsOrder) {
    account(100);
    many(600);
    const ListQuery q = SendListQuery(month());
    const QList<int> order = whole(month());
    QList<int> waitingKeys;
    for (const int key : order)
        if (status(key) == u"1")
            waitingKeys << key;
    ASSERT_EQ(waitingKeys.size(), 60);
    const int sentKey = order.first() == waitingKeys.first() ? order[1] : order.first();

    HistoryTicks ticks;
    QList<int> keys;
    DbError error;
    ASSERT_TRUE(ticks.readTicked(q, &keys, &error));
    EXPECT_TRUE(keys.isEmpty());
    // A sent message can never be ticked.
    EXPECT_EQ(ticks.tickOf(sentKey, SendTick::Fixed), SendTick::Fixed);
    ticks.toggle(waitingKeys[40]);
    ticks.toggle(waitingKeys[3]);
    ASSERT_TRUE(ticks.readTicked(q, &keys, &error));
    EXPECT_EQ(keys, (QList<int>{waitingKeys[3], waitingKeys[40]}));
    // Every row turned over: all the waiting but those two; twice, as it was.
    ticks.invert();
    EXPECT_EQ(ticks.tickOf(waitingKeys[3], SendTick::Unticked), SendTick::Unticked);
    EXPECT_EQ(ticks.tickOf(waitingKeys[4], SendTick::Unticked), SendTick::Ticked);
    ASSERT_TRUE(ticks.readTicked(q, &keys, &error));
    EXPECT_EQ(keys.size(), 58);
    EXPECT_FALSE(keys.contains(waitingKeys[3]));
    EXPECT_EQ(keys.first(), waitingKeys[0]);
    // One cancelled meanwhile waits no more; one sent meanwhile at the service is no longer read.
    ticks.gone(waitingKeys[0]);
    smsSql(QStringLiteral("UPDATE SMSMsg SET tran_status = '0', tran_rslt = '0' WHERE tran_pr = ?"), {waitingKeys[1]});
    ASSERT_TRUE(ticks.readTicked(q, &keys, &error));
    EXPECT_EQ(keys.size(), 56);
    EXPECT_EQ(keys.first(), waitingKeys[2]);
    EXPECT_EQ(ticks.tickOf(waitingKeys[0], SendTick::Unticked), SendTick::Fixed);
    ticks.invert();
    ASSERT_TRUE(ticks.readTicked(q, &keys, &error));
    EXPECT_EQ(keys, (QList<int>{waitingKeys[3], waitingKeys[40]}));
}

TEST_F(SmsHistory, TheTickedAreCancelledInOrderAndTheirMessagesGoBack) {
    account(10);
    const QList<int> keys{waiting({QStringLiteral("가")}), waiting({QStringLiteral("나")}),
                          waiting({QStringLiteral("다")})};
    int done = -1;
    EXPECT_TRUE(CancelMessages(keys, &done));
    EXPECT_EQ(done, 3);
    EXPECT_EQ(messages(), 0);
    EXPECT_EQ(left(), 13);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_FALSE(gConn.isOpen());
}

TEST_F(SmsHistory, AMessageSentMeanwhileAtAnotherDeskStopsTheCancelThere) {
    account(10);
    const int first = waiting({QStringLiteral("가")});
    const int second = waiting({QStringLiteral("나")});
    const int third = waiting({QStringLiteral("다")});
    int done = -1;
    bool all = true;
    {
        // The service sends the second while this desk cancels: its cancel waits for that row.
        SecondDesk desk(smsDb(),
                        {{QStringLiteral("UPDATE SMSMsg SET tran_status = '0', tran_rslt = '0' WHERE tran_pr = ?"),
                          {second}}},
                        SecondDesk::Then::Commit);
        all = CancelMessages({first, second, third}, &done);
        desk.finish();
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
        EXPECT_TRUE(desk.sawWaiter());
    }
    EXPECT_FALSE(all);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(status(first), QString());
    EXPECT_EQ(status(second), QStringLiteral("0"));
    EXPECT_EQ(status(third), QStringLiteral("1"));
    // Counted once: only the first gave its message back.
    EXPECT_EQ(left(), 11);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("이미 전송되었거나"))) << msgs.last().text.toStdString();
    EXPECT_FALSE(gBusy);
}

TEST_F(SmsHistory, TheDetailReadsOneMessageOfItsMonth) {
    account(10);
    const int bad = failed({QStringLiteral(" 박지훈 "), QStringLiteral("010-5555-1111"), QStringLiteral("반납 안내")},
                           QStringLiteral("결번입니다"));
    const int wait = waiting({QStringLiteral("김민준")});
    const QString month = rowsMonth().toString(QStringLiteral("yyyy-MM"));
    EXPECT_EQ(MonthWithoutDash(month), rowsMonth().toString(QStringLiteral("yyyyMM")));

    SmsDetail d;
    ASSERT_TRUE(ReadSmsDetail(bad, month, &d));
    EXPECT_TRUE(d.found);
    EXPECT_EQ(d.key, QString::number(bad));
    EXPECT_EQ(d.statusNm, QStringLiteral("전송실패"));
    EXPECT_EQ(d.name, QStringLiteral("박지훈"));
    EXPECT_EQ(d.phone, QStringLiteral("010-5555-1111"));
    EXPECT_EQ(d.date, rowsMonth().addDays(4).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:00"));
    EXPECT_EQ(d.reason, QStringLiteral("결번입니다"));
    EXPECT_EQ(d.text, QStringLiteral("반납 안내"));

    ASSERT_TRUE(ReadSmsDetail(wait, month, &d));
    EXPECT_EQ(d.status, QStringLiteral("1"));
    EXPECT_EQ(d.statusNm, QStringLiteral("예약중"));
    EXPECT_TRUE(d.reason.isEmpty());

    // The key of another month, and a key that is no message, find nothing and say nothing.
    ASSERT_TRUE(ReadSmsDetail(bad, rowsMonth().addMonths(-1).toString(QStringLiteral("yyyy-MM")), &d));
    EXPECT_FALSE(d.found);
    EXPECT_TRUE(d.statusNm.isEmpty());
    ASSERT_TRUE(ReadSmsDetail(987654, month, &d));
    EXPECT_FALSE(d.found);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_FALSE(gConn.isOpen());
}

TEST_F(SmsHistory, TheYearCountsEachMonthAndItsRate) {
    account(100);
    const QDate m = rowsMonth();
    for (int i = 0; i < 7; ++i)
        sent({});
    for (int i = 0; i < 3; ++i)
        failed({});
    // A reservation still waiting has gone out neither way: it counts nowhere yet.
    waiting({});
    // The month before holds failures only.
    for (int i = 0; i < 4; ++i)
        monthsBefore(failed({}), 1);
    QList<MonthCounts> months;
    ASSERT_TRUE(ReadYearCounts(QString::number(m.year()), &months));
    ASSERT_EQ(months.size(), 12);
    const MonthCounts& c = months[m.month() - 1];
    EXPECT_EQ(c.total, 10);
    EXPECT_EQ(c.sent, 7);
    EXPECT_EQ(c.failed, 3);
    EXPECT_DOUBLE_EQ(MonthRate(c).value_or(-1), 70.0);
    const QDate before = m.addMonths(-1);
    if (before.year() == m.year()) {
        const MonthCounts& f = months[before.month() - 1];
        EXPECT_EQ(f.total, 4);
        EXPECT_EQ(f.sent, 0);
        EXPECT_FALSE(MonthRate(f).has_value());
    }
    // The totals: each row's sum, and the year's successes over its messages.
    const YearTotals t = TotalsOf({{10, 7, 3}, {4, 0, 4}, {3, 1, 2}});
    EXPECT_EQ(t.sums.total, 17);
    EXPECT_EQ(t.sums.sent, 8);
    EXPECT_EQ(t.sums.failed, 9);
    EXPECT_EQ(t.rate, 47);

    // A year without messages: every month nought, totals nought and no rate.
    ASSERT_TRUE(ReadYearCounts(QString::number(m.year() + 5), &months));
    ASSERT_EQ(months.size(), 12);
    const YearTotals none = TotalsOf(months);
    EXPECT_EQ(none.sums.total, 0);
    EXPECT_FALSE(none.rate.has_value());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(SmsHistory, AFailedMonthEndsTheYearsReadWithTheMonthsBeforeIt) {
    account(100);
    QList<MonthCounts> months;
    EXPECT_FALSE(ReadYearCounts(QStringLiteral("20x6"), &months));
    EXPECT_TRUE(months.isEmpty());
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_FALSE(gBusy);
    EXPECT_FALSE(gConn.isOpen());
}

TEST_F(SmsHistory, TheChargeListHoldsTheShopsPurchasesOnly) {
    account(0);
    account(0, QStringLiteral("1234567890"));
    DbRecordset rows;
    ASSERT_TRUE(ReadChargeList(&rows));
    EXPECT_EQ(rows.recordCount(), 0);
    smsSql(QStringLiteral("INSERT INTO SMSPurchase (OrgCode, ChargeDt, UnitPrice, ChargeCnt, ChargeAmt, PayType, PayDt, "
                          "TaxStatus) VALUES (?, '2026-01-05 10:00', 20, 500, 11000, '무통장입금', '2026-01-05', '발행완료'), "
                          "(?, '2026-03-02 09:30', 18, 1000, 19800, '카드결제', '2026-03-02', '미발행'), "
                          "('1234567890', '2026-02-01 09:00', 20, 100, 2200, '카드결제', NULL, NULL)"),
           {kShopKey, kShopKey});
    ASSERT_TRUE(ReadChargeList(&rows));
    ASSERT_EQ(rows.recordCount(), 2);
    ASSERT_EQ(rows.fieldCount(), 11);
    EXPECT_EQ(rows.cell(0, 0).toString(), QStringLiteral("2026-03-02 09:30"));
    EXPECT_EQ(rows.cell(0, 2).toInt(), 1000);
    EXPECT_EQ(rows.cell(1, 5).toString(), QStringLiteral("무통장입금"));
    EXPECT_EQ(left(), 1500);
}

TEST_F(SmsHistory, TheSetupWritesTheShopsRowOrNothing) {
    SmsSetupRow row;
    // A shop that has not applied: no row is read and none is made.
    EXPECT_EQ(ReadSmsSetup(&row), SetupRead::NoRow);
    EXPECT_EQ(SaveSmsSetup(QStringLiteral("새이름"), QStringLiteral("02-555-9999"), QString()), SetupSave::NoRow);
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT count(*) FROM SMSSetup")).toInt(), 0);

    account(10);
    account(10, QStringLiteral("1234567890"));
    smsSql(QStringLiteral("UPDATE SMSSetup SET RegDt = '2026-01-02', CurChargeDt = '2026-02-03'"));
    ASSERT_EQ(ReadSmsSetup(&row), SetupRead::Found);
    EXPECT_EQ(row.regDt, QStringLiteral("2026-01-02"));
    EXPECT_EQ(row.curChargeDt, QStringLiteral("2026-02-03"));
    EXPECT_EQ(row.faxNo, QStringLiteral("02-555-1235"));

    // A cleared fax number is stored as nothing; the texts go trimmed, quotes as they are.
    EXPECT_EQ(SaveSmsSetup(QStringLiteral(" 오르베사 '강남' "), QStringLiteral("02-555-9999 "), QStringLiteral("  ")),
              SetupSave::Saved);
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT CustNm || '|' || TelNo || '|' || coalesce(FaxNo, '(null)') FROM SMSSetup "
                                       "WHERE OrgCode = ?"),
                        {kShopKey})
                  .toString(),
              QStringLiteral("오르베사 '강남'|02-555-9999|(null)"));
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT CustNm FROM SMSSetup WHERE OrgCode = '1234567890'")).toString(),
              QStringLiteral("오르베사렌트카"));
    // The account read next carries the new name into the messages.
    ASSERT_TRUE(GetSMSStatus());
    EXPECT_EQ(SmsAccountStatus().custNm, QStringLiteral("오르베사 '강남'"));
    EXPECT_TRUE(SmsAccountStatus().faxNo.isEmpty());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(SmsHistory, TheSetupsNumbersAreGroupedAndHeldToFifteenBytes) {
    const struct {
        QString typed, shown;
    } cases[] = {
        {QStringLiteral("0212345678"), QStringLiteral("02-1234-5678")},
        {QStringLiteral("05051234567"), QStringLiteral("050-5123-4567")},
        {QStringLiteral("15881234"), QStringLiteral("1588-1234")},
        {QStringLiteral("0212345678901234"), QStringLiteral("021234567890123")},
    };
    for (const auto& c : cases) {
        const BoxText out = SetupTelNoText({c.typed, int(c.typed.size())});
        EXPECT_EQ(out.text, c.shown) << c.typed.toStdString();
    }
    EXPECT_EQ(NotAppliedText(QStringLiteral("1588-0000")),
              QStringLiteral("※ 문자메시지 서비스를 신청하지 않았습니다. 고객센터 1588-0000"));
}

TEST_F(SmsHistory, TheDemoAccountHoldsEveryKindOfMessageAndThreePurchases) {
    ASSERT_TRUE(OpenSMSDB());
    const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/sms.sql"));
    CloseDB();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const QDate today = smsScalar(QStringLiteral("SELECT current_date")).toDate();
    const QString thisMonth = today.toString(QStringLiteral("yyyy-MM"));
    const QString lastMonth = today.addMonths(-1).toString(QStringLiteral("yyyy-MM"));
    const auto kinds = [&](const QString& month) {
        return smsScalar(QStringLiteral("SELECT string_agg(DISTINCT tran_status || CASE WHEN tran_rsltNm IS NULL THEN '' "
                                        "ELSE '+' END, ',') FROM SMSMsg WHERE to_char(tran_date, 'YYYY-MM') = ?"),
                         {month})
            .toString();
    };
    EXPECT_EQ(kinds(lastMonth), QStringLiteral("0,2+"));
    // Reserved ones wait tonight or tomorrow: this month's list shows the tonight's ones.
    EXPECT_TRUE(kinds(thisMonth).contains(QStringLiteral("0")));
    EXPECT_TRUE(kinds(thisMonth).contains(QStringLiteral("2+")));
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT count(*) FROM SMSMsg WHERE tran_status = '1'")).toInt(), 4);
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT count(*) FROM SMSPurchase")).toInt(), 3);
    // The account paid for every message; the last charge day is the newest purchase's, whatever
    // the order the purchases were booked in.
    EXPECT_EQ(left(), 1000 - 310);
    // The month's group reminder runs past a window of the list.
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT count(*) FROM SMSMsg WHERE to_char(tran_date, 'YYYY-MM') = ? AND tran_date <= localtimestamp"),
                        {thisMonth}).toInt() > ListPager::kWindowRows, true);
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT CurChargeDt = (SELECT max(ChargeDt)::date FROM SMSPurchase) FROM SMSSetup"))
                  .toBool(),
              true);
}

} // namespace
