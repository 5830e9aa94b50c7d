// Nerrow's send list and message detail without a screen: the year's statement with its filters
// and order, the rule of what can be ticked, the ticks by key and the ticked messages read back,
// one message read, and the single cancel: the service, then the row's delete and its refund in one
// transaction, a row cancelled meanwhile at another desk refunded once.
#include "NerrowTestEnv.h"
#include "SecondDesk.h"
#include "TestClock.h"

#include "core/lists/ListPager.h"
#include "sms/web/WebSendList.h"
#include "sms/web/WebSmsDetail.h"

#include <QTimeZone>

namespace {

// A fixed day handed in as a value, so the rows below stay due, past or still to come whenever the
// tests run.
const QDate kToday(2025, 6, 10);

// Fills the log of 2025 with seven messages, one for each situation the list must tell apart, and
// remembers their keys by name. The tests after it filter, tick, read and cancel these same rows.
class WebSendListTest : public NerrowTest {
protected:
    // Keys by name, in the order written.
    QMap<QString, QString> key;

    void SetUp() override {
        NerrowTest::SetUp();
        // The year's table has to exist before the rows can be inserted; the function makes it
        // along with its indexes.
        shopSql(QStringLiteral("SELECT dbo.orv_sms_log_table('2025')"));
        struct Row {
            const char* name;
            const char* status;
            const char* no;
            const char* time;
            const char* content;
            const char* errCd;
            const char* errMsg;
        };
        // Both time shapes of the log occur, with a dash or a blank between day and hour. 내일예약 and
        // 같은시각 share one time, and the name 100%_x holds both LIKE wildcards.
        const Row rows[] = {
            {"내일예약", "1", "701", "2025-06-11-09-00", "내일 보냅니다", nullptr, nullptr},
            {"오늘나중", "1", "702", "2025-06-10-18-00", "오늘 저녁", nullptr, nullptr},
            {"실패건", "2", nullptr, "2025-06-12-10-00", "실패한 문자", "E01", "번호오류"},
            {"대기건", "0", "704", "2025-06-09 10-00", "대기", nullptr, nullptr},
            {"연말", "1", "705", "2025-12-31 23-59", "한 해 끝", nullptr, nullptr},
            {"100%_x", "1", "706", "2025-03-02 08-00", "it's a quote", nullptr, nullptr},
            {"같은시각", "1", "707", "2025-06-11-09-00", "같은 시각", nullptr, nullptr},
        };
        for (const Row& r : rows) {
            // A null pointer becomes an invalid QVariant and is bound as NULL, which keeps a
            // missing number or error apart from an empty one.
            const auto v = [](const char* t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
            key[QString::fromUtf8(r.name)] =
                shopScalar(
                    QStringLiteral(
                        "INSERT INTO smslog_2025 (SMSStatus, SMSNo, SendNm, SendTelNo, SMSContent, "
                        "SendTime, ErrCd, ErrMsg) VALUES (?, ?, ?, '010-1234-5678', ?, ?, ?, ?) "
                        "RETURNING SMSKey"),
                    {v(r.status), v(r.no), v(r.name), v(r.content), v(r.time), v(r.errCd), v(r.errMsg)})
                    .toString();
        }
    }
    // The whole year with no search text. Tests change single fields of it, so each case shows
    // only what it is about.
    static WebSendFilter year() {
        WebSendFilter f;
        f.year = QStringLiteral("2025");
        f.from = QDate(2025, 1, 1);
        f.to = QDate(2025, 12, 31);
        f.today = kToday;
        return f;
    }
    // The names the list holds, in its order.
    QStringList listed(const WebSendFilter& f) {
        const std::optional<ListQuery> q = WebSendListQuery(f);
        if (!q)
            return {QStringLiteral("<no statement>")};
        ListPager pager(*q);
        DbError error;
        if (!pager.start(&error))
            return {QStringLiteral("<error> ") + error.description};
        QStringList names;
        for (int i = 0; i < pager.rowCount(); ++i)
            names << pager.row(i).text(5);
        return names;
    }
};

TEST_F(WebSendListTest, TheStatesSearchesAndPeriodChooseTheRowsNewestFirst) {
    // State 0 takes all rows, 1 the reserved, 2 the done and 3 the failed; field -1 searches
    // nowhere, 0 the name, 1 the number and 2 the message. Rows of equal time come with the higher
    // key first, so 같은시각, written last, stands before 내일예약. The waiting 대기건 shows under state 0
    // alone.
    const struct {
        const char* what;
        int state, field;
        const char* text;
        QDate to;
        QStringList names;
    } cases[] = {
        {"all, key breaking the tie",
         0,
         0,
         "",
         QDate(2025, 12, 31),
         {"연말", "실패건", "같은시각", "내일예약", "오늘나중", "대기건", "100%_x"}},
        {"reserved: accepted and due tomorrow or later",
         1,
         0,
         "",
         QDate(2025, 12, 31),
         {"연말", "같은시각", "내일예약"}},
        {"done: accepted and due today or earlier", 2, 0, "", QDate(2025, 12, 31), {"오늘나중", "100%_x"}},
        {"failed", 3, 0, "", QDate(2025, 12, 31), {"실패건"}},
        {"no search column filters nothing",
         0,
         -1,
         "zzz",
         QDate(2025, 12, 31),
         {"연말", "실패건", "같은시각", "내일예약", "오늘나중", "대기건", "100%_x"}},
        {"a percent sign is no wildcard", 0, 0, "%", QDate(2025, 12, 31), {"100%_x"}},
        {"nor an underscore", 0, 0, "_", QDate(2025, 12, 31), {"100%_x"}},
        {"a quote in the message", 0, 2, "it's", QDate(2025, 12, 31), {"100%_x"}},
        {"the number, trimmed", 0, 1, "  1234-5678 ", QDate(2025, 6, 9), {"대기건", "100%_x"}},
        {"31 December is a whole day", 0, 0, "연말", QDate(2025, 12, 31), {"연말"}},
        {"the day before leaves it out", 0, 0, "연말", QDate(2025, 12, 30), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WebSendFilter f = year();
        f.state = c.state;
        f.field = c.field;
        f.text = QString::fromUtf8(c.text);
        // The end day counts in full. All seven rows share one number, so with 9 June as the end
        // the number search finds 대기건 at 10:00 that day and drops everything later.
        f.to = c.to;
        EXPECT_EQ(listed(f), c.names);
    }
}

TEST_F(WebSendListTest, ATextFewMessagesHoldIsReadThroughItsIndexesAndADenseOneWalksTheYear) {
    // The backslash makes the underscore literal in LIKE. The three indexes come with the year's
    // table, so a table made without them would fail here.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM pg_indexes WHERE tablename = 'smslog_2025' "
                                        "AND indexname LIKE '%\\_trgm'"))
                  .toInt(),
              3);
    // A hundred rows with one name stem and one time make a dense text. With the seven of the
    // fixture the year then holds 107, the count expected when no column is searched.
    shopSql(QStringLiteral("INSERT INTO smslog_2025 (SMSStatus, SendNm, SendTime) SELECT '1', '김고객' || g, "
                           "'2025-05-01 09-00' FROM generate_series(1, 100) AS g"));
    // The third column from the end of each case names the text, the next says whether the index
    // form is expected. Two letters cannot use it, because a trigram index needs three characters
    // in a row to look up.
    const struct {
        const char* what;
        int field;
        const char* text;
        bool matches;
        int rows;
    } cases[] = {
        {"a name few hold", 0, "내일예약", true, 1},        {"a name found nowhere", 0, "없는이름", true, 0},
        {"a name a hundred hold", 0, "김고객", false, 100}, {"two letters walk", 0, "내일", false, 1},
        {"a text of the message", 2, "quote", true, 1},     {"no column", -1, "내일예약", false, 107},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WebSendFilter f = year();
        f.field = c.field;
        f.text = QString::fromUtf8(c.text);
        const std::optional<ListQuery> q = ChooseWebSendListQuery(f);
        ASSERT_TRUE(q.has_value());
        // The two forms are told apart by how their order begins; the index form starts with a
        // bracket before SendTime.
        EXPECT_EQ(q->order.startsWith(QStringLiteral("(SendTime")), c.matches) << q->order.toStdString();
        ListPager pager(*q);
        DbError error;
        ASSERT_TRUE(pager.start(&error)) << error.description.toStdString();
        ASSERT_TRUE(pager.count(&error));
        EXPECT_EQ(pager.rowCount(), c.rows);
    }
    // Either way the same rows in the same order.
    WebSendFilter f = year();
    f.text = QStringLiteral("고객");
    // The hundred share one time, so the key alone orders them and the last one written comes
    // first.
    EXPECT_EQ(listed(f).mid(0, 3), (QStringList{QStringLiteral("김고객100"), QStringLiteral("김고객99"),
                                                QStringLiteral("김고객98")}));
    // The second argument asks for the index form directly, past the choice made by
    // ChooseWebSendListQuery, so both forms can be compared row by row on the same filter.
    ListPager walked(*WebSendListQuery(f)), matched(*WebSendListQuery(f, true));
    DbError error;
    ASSERT_TRUE(walked.start(&error) && matched.start(&error));
    for (int i = 0; i < walked.rowCount(); ++i)
        EXPECT_EQ(walked.row(i).text(1), matched.row(i).text(1)) << i;
}

TEST_F(WebSendListTest, AYearThatIsNotFourDigitsMakesNoStatement) {
    // The year becomes part of a table name in the statement, so nothing but four digits may pass.
    // "2O25" has the letter O in place of the zero.
    for (const char* y : {"", "202", "20255", "2O25", "20;5", "2025 OR 1=1"}) {
        SCOPED_TRACE(y);
        WebSendFilter f = year();
        f.year = QString::fromUtf8(y);
        EXPECT_FALSE(WebSendListQuery(f).has_value());
    }
    WebSendFilter f = year();
    // Blanks around the year are trimmed before it is judged.
    f.year = QStringLiteral(" 2025 ");
    EXPECT_TRUE(WebSendListQuery(f).has_value());
}

TEST_F(WebSendListTest, WhatCanBeTicked) {
    // Whole days are compared, not hours: a message due at 18:00 today can no longer be ticked at
    // any time of today. A time that is no date makes the row unselectable instead of counting as
    // far off.
    const struct {
        const char* status;
        const char* time;
        bool selectable;
    } cases[] = {
        {"1", "2025-06-11 09:00", true},  // due tomorrow
        {"1", "2025-06-10 18:00", false}, // later today
        {"0", "2025-06-30 09:00", true},  // waiting, later
        {"0", "2025-06-09 10:00", false},
        {"2", "2025-06-30 09:00", false}, // failed, whatever its day
        {"1", "2025-13-40 09:00", false}, // no date
        {"1", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(SendRowSelectable(QString::fromUtf8(c.status), QString::fromUtf8(c.time), kToday),
                  c.selectable);
    }
    // Each year has its own log table and the list reads one of them, so a period must not cross
    // the turn of the year.
    EXPECT_TRUE(SameSendYear(QDate(2025, 1, 1), QDate(2025, 12, 31)));
    EXPECT_FALSE(SameSendYear(QDate(2024, 12, 1), QDate(2025, 1, 31)));
    EXPECT_EQ(WebSendListCountText(0), QStringLiteral("(검색된 전송내역이 없습니다.)"));
    EXPECT_EQ(WebSendListCountText(1234567), QStringLiteral("(총 : 1,234,567건이 검색되었습니다.)"));
}

TEST_F(WebSendListTest, TheTickedMessagesAreReadBackByKeyInTheListsOrder) {
    const ListQuery q = *WebSendListQuery(year());
    // Reads the ticked rows on a connection opened for this one read, then turns each key back
    // into its fixture name. The result shows name, message number and time, the time already in
    // its display form: the stored 2025-06-11-09-00 becomes 2025-06-11 09:00.
    const auto names = [&](const SendTicks& ticks, const QDate& today) {
        QList<BulkCancelRow> rows;
        EXPECT_TRUE(SmsOpenDBTwice());
        EXPECT_TRUE(ReadTickedMessages(q, ticks, today, &rows));
        CloseDB();
        QStringList out;
        for (const BulkCancelRow& r : rows) {
            EXPECT_TRUE(r.ticked);
            out << key.key(r.key) + QLatin1Char(' ') + r.messageNo + QLatin1Char(' ') + r.sendTime;
        }
        return out;
    };
    SendTicks ticks;
    EXPECT_TRUE(ticks.none());
    EXPECT_EQ(names(ticks, kToday), QStringList());
    ticks.toggle(key[QStringLiteral("내일예약")].toLongLong());
    ticks.toggle(key[QStringLiteral("연말")].toLongLong());
    // A second toggle takes the tick off again, so 내일예약 alone is left.
    ticks.toggle(key[QStringLiteral("연말")].toLongLong());
    EXPECT_EQ(names(ticks, kToday), QStringList{QStringLiteral("내일예약 701 2025-06-11 09:00")});
    // A tick on a message that has come due since is no reservation any more.
    EXPECT_EQ(names(ticks, kToday.addDays(1)), QStringList());

    // Every selectable one: the failed, the due and the past are none of them.
    ticks.setAll(true);
    EXPECT_EQ(names(ticks, kToday), (QStringList{QStringLiteral("연말 705 2025-12-31 23:59"),
                                                 QStringLiteral("같은시각 707 2025-06-11 09:00"),
                                                 QStringLiteral("내일예약 701 2025-06-11 09:00")}));
    // After setAll(true) a toggle means the opposite: it takes one message out while the others
    // stay ticked, including rows that were never toggled.
    ticks.toggle(key[QStringLiteral("같은시각")].toLongLong());
    EXPECT_FALSE(ticks.isTicked(key[QStringLiteral("같은시각")].toLongLong()));
    EXPECT_TRUE(ticks.isTicked(key[QStringLiteral("연말")].toLongLong()));
    EXPECT_EQ(names(ticks, kToday), (QStringList{QStringLiteral("연말 705 2025-12-31 23:59"),
                                                 QStringLiteral("내일예약 701 2025-06-11 09:00")}));
    // Clearing must also forget the message taken out just before, or the ticks would not count as
    // none.
    ticks.setAll(false);
    EXPECT_TRUE(ticks.none());
}

// Works on the same seven rows, now one message at a time: reading it and cancelling it.
class WebSmsDetailTest : public WebSendListTest {
protected:
    // Expects the read itself to succeed, and leaves it to the found flag to say whether there was
    // such a row.
    WebSmsDetail read(const QString& name, const QString& y = QStringLiteral("2025")) {
        WebSmsDetail d;
        EXPECT_TRUE(SmsOpenDBTwice());
        EXPECT_TRUE(ReadWebSmsDetail(key[name].toInt(), y, &d));
        CloseDB();
        return d;
    }
    // Looks into the table directly, so a cancel is judged by what is stored and not by what it
    // returned.
    bool logHas(const QString& name) {
        return shopScalar(QStringLiteral("SELECT count(*) FROM smslog_2025 WHERE SMSKey = ?"),
                          {key[name].toInt()})
                   .toInt() == 1;
    }
};

TEST_F(WebSmsDetailTest, AMessageReadsWithItsStatusByTheDateRuleAndItsReason) {
    const WebSmsDetail due = read(QStringLiteral("내일예약"));
    ASSERT_TRUE(due.found);
    EXPECT_EQ(due.status, QStringLiteral("전송성공"));
    EXPECT_EQ(due.messageNo, QStringLiteral("701"));
    EXPECT_EQ(due.sendTime, QStringLiteral("2025-06-11-09-00"));
    EXPECT_EQ(due.failure, QString());
    // The stored status says only that the service accepted the message; the date decides what is
    // shown. Due on 11 June, it is reserved on the 10th and counts as sent from the 11th on.
    EXPECT_EQ(DetailStatusShown(due.status, due.sendTime, kToday), QStringLiteral("예약중"));
    EXPECT_EQ(DetailStatusShown(due.status, due.sendTime, kToday.addDays(1)), QStringLiteral("전송완료"));
    const WebSmsDetail failed = read(QStringLiteral("실패건"));
    EXPECT_EQ(DetailStatusShown(failed.status, failed.sendTime, kToday), QStringLiteral("전송실패"));
    // Reason and code are joined into one text, 번호오류 and E01 giving 번호오류(E01).
    EXPECT_EQ(failed.failure, QStringLiteral("번호오류(E01)"));
    EXPECT_EQ(failed.messageNo, QString());
    const WebSmsDetail waiting = read(QStringLiteral("대기건"));
    // A waiting message is shown as reserved even though its day, 9 June, has passed.
    EXPECT_EQ(DetailStatusShown(waiting.status, waiting.sendTime, kToday), QStringLiteral("예약중"));

    WebSmsDetail none;
    ASSERT_TRUE(SmsOpenDBTwice());
    // An unknown key is no error: the read succeeds, found stays false and no message appears.
    EXPECT_TRUE(ReadWebSmsDetail(999999, QStringLiteral("2025"), &none));
    EXPECT_FALSE(none.found);
    CloseDB();
    EXPECT_EQ(msgs.count(), 0);

    // No statement for a year that is not four digits; a year without a log is the database's word.
    for (const QString& y : {QStringLiteral("25"), QStringLiteral("2025; DROP TABLE smslog_2025")}) {
        SCOPED_TRACE(y.toStdString());
        msgs.clear();
        ASSERT_TRUE(SmsOpenDBTwice());
        EXPECT_FALSE(ReadWebSmsDetail(1, y, &none));
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("발송내역의 연도가 올바르지 않습니다")))
            << msgs.last().text.toStdString();
    }
    // The seven rows are still there, so the text after the semicolon was never run.
    EXPECT_EQ(logRows(2025), 7);
    msgs.clear();
    ASSERT_TRUE(SmsOpenDBTwice());
    // 2019 has the right shape, so the statement is made and fails in the database because the
    // table does not exist. The reporter shows that error and clears the busy state.
    EXPECT_FALSE(ReadWebSmsDetail(1, QStringLiteral("2019"), &none));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral(" - 오류!!!"));
    EXPECT_FALSE(gBusy);
}

TEST_F(WebSmsDetailTest, ACancelDeletesTheRowAndRefundsOneOnlyWhenTheServiceConfirmed) {
    EXPECT_EQ(CancelWebReservation(key[QStringLiteral("내일예약")], QStringLiteral("701"),
                                   QStringLiteral("2025-06-11-09-00")),
              DetailCancel::Done);
    EXPECT_FALSE(logHas(QStringLiteral("내일예약")));
    // One message cancelled gives one back: 100 + 1 = 101. The later steps must leave this number
    // alone.
    EXPECT_EQ(remainCnt(), 101);
    ASSERT_EQ(fake.calls().size(), 1);
    EXPECT_EQ(fake.calls()[0].operation, QStringLiteral("DeleteSMS"));
    EXPECT_EQ(fake.calls()[0].args.value(3), QStringLiteral("701"));

    fake.queue({SmsWebFake::answer(
        SmsWebFake::reply(QStringLiteral("false"), {}, QStringLiteral("E9"), QStringLiteral("이미 발송")))});
    EXPECT_EQ(CancelWebReservation(key[QStringLiteral("같은시각")], QStringLiteral("707"),
                                   QStringLiteral("2025-06-11-09-00")),
              DetailCancel::NotDone);
    // The service refused, so neither the delete nor the refund may happen; either one alone would
    // part the log from the counter.
    EXPECT_TRUE(logHas(QStringLiteral("같은시각")));
    EXPECT_EQ(remainCnt(), 101);

    // Gone before the cancel: the service is not asked.
    shopSql(QStringLiteral("DELETE FROM smslog_2025 WHERE SMSKey = ?"),
            {key[QStringLiteral("연말")].toInt()});
    EXPECT_EQ(CancelWebReservation(key[QStringLiteral("연말")], QStringLiteral("705"),
                                   QStringLiteral("2025-12-31 23-59")),
              DetailCancel::NotDone);
    // The two calls are those of the first two cancels; this one ended at the missing row.
    EXPECT_EQ(fake.calls().size(), 2);
    EXPECT_EQ(remainCnt(), 101);

    // No account to refund into: the row stays too.
    shopSql(QStringLiteral("DELETE FROM SMSSetup"));
    EXPECT_EQ(CancelWebReservation(key[QStringLiteral("대기건")], QStringLiteral("704"),
                                   QStringLiteral("2025-06-09 10-00")),
              DetailCancel::NotDone);
    EXPECT_TRUE(logHas(QStringLiteral("대기건")));
    // A cancel that comes to nothing must still leave the connection closed and the client
    // released.
    EXPECT_FALSE(gConn.isOpen());
    EXPECT_FALSE(WebServiceReady());
}

TEST_F(WebSmsDetailTest, AMessageCancelledMeanwhileAtAnotherDeskIsAFailureRefundedOnce) {
    const int k = key[QStringLiteral("내일예약")].toInt();
    // The other desk deletes the row and refunds it in one transaction that it holds open until
    // this cancel is waiting for it, then commits.
    SecondDesk desk(shopDb(),
                    {{QStringLiteral("DELETE FROM smslog_2025 WHERE SMSKey = ?"), {k}},
                     {QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = SMSRemainCnt + 1"), {}}},
                    SecondDesk::Then::Commit);
    const DetailCancel out =
        CancelWebReservation(QString::number(k), QStringLiteral("701"), QStringLiteral("2025-06-11-09-00"));
    desk.finish();
    EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
    // Proves that the two really met: this desk was blocked on the row and did not simply arrive
    // after the commit. Without that, the test would pass on a plain missing row.
    EXPECT_TRUE(desk.sawWaiter());
    EXPECT_EQ(out, DetailCancel::NotDone);
    // Once the other desk commits, the waiting delete finds no row. The refund must depend on that
    // delete; given regardless, it would bring the counter to 102.
    EXPECT_EQ(remainCnt(), 101);
    EXPECT_FALSE(logHas(QStringLiteral("내일예약")));
}

TEST_F(WebSmsDetailTest, ABadYearOrKeyCancelsNothing) {
    // One pair has a time whose first four characters, "25-0", are no year; the other has a key
    // that is no number. Both are faults of the call and get an answer apart from NotDone, with
    // one message.
    for (const auto& [k, time] : {std::pair{QStringLiteral("1"), QStringLiteral("25-06-11")},
                                  std::pair{QStringLiteral("x"), QStringLiteral("2025-06-11-09-00")}}) {
        SCOPED_TRACE(time.toStdString());
        msgs.clear();
        EXPECT_EQ(CancelWebReservation(k, QStringLiteral("701"), time), DetailCancel::Broken);
        EXPECT_EQ(msgs.count(), 1);
    }
    // The input is checked before the service is asked, so a bad value can cancel nothing there
    // and change nothing here.
    EXPECT_TRUE(fake.calls().isEmpty());
    EXPECT_EQ(logRows(2025), 7);
    EXPECT_EQ(remainCnt(), 100);
}

} // namespace
