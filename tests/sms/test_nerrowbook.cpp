// Nerrow's book without a screen: the account and send checks of its window, the provider's page
// addresses, the charge book's list and deletion (also against another desk), the year's
// statistics from the send log, and the hand-off file read into the recipient rows.
#include "DemoMoment.h"
#include "NerrowTestEnv.h"
#include "SecondDesk.h"

#include "comms/SmsProgram.h"
#include "core/db/Migrations.h"
#include "comms/SmsData.h"
#include "sms/web/HandOffRecipients.h"
#include "sms/web/NerrowRules.h"
#include "sms/RecipientRules.h"
#include "sms/web/WebChargeBook.h"
#include "sms/web/WebSmsStats.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The cases show how the two calls differ. With false the check looks at the id and at a count of
// exactly zero. With true a blank domain or password also gives NoAccount. The last case breaks
// two rules at once and pins that the missing id is reported before the empty counter, and a count
// of -3 passes both times.
TEST(NerrowRules, TheAccountCheckWeighsTheIdAtLoadAndTheWholeAccountAtTheSendButton) {
    WebSmsAccount full;
    full.svcId = QStringLiteral("shop");
    full.svcPwd = QStringLiteral("pw");
    full.svcDns = QStringLiteral("shop.kr");
    full.remainCnt = 5;
    // Takes a fresh copy of the complete account for each case, so a case differs from it by what
    // its lambda changes and no change leaks into the next one.
    const auto with = [&](auto change) {
        WebSmsAccount a = full;
        change(a);
        return a;
    };
    const struct {
        const char* what;
        WebSmsAccount account;
        WebAccountCheck atLoad, atSend;
    } cases[] = {
        {"complete", full, WebAccountCheck::Ok, WebAccountCheck::Ok},
        {"blank id", with([](WebSmsAccount& a) { a.svcId = QStringLiteral("  "); }), WebAccountCheck::NoAccount,
         WebAccountCheck::NoAccount},
        {"no domain", with([](WebSmsAccount& a) { a.svcDns.clear(); }), WebAccountCheck::Ok, WebAccountCheck::NoAccount},
        {"no password", with([](WebSmsAccount& a) { a.svcPwd = QStringLiteral(" "); }), WebAccountCheck::Ok,
         WebAccountCheck::NoAccount},
        {"none left", with([](WebSmsAccount& a) { a.remainCnt = 0; }), WebAccountCheck::NoneLeft,
         WebAccountCheck::NoneLeft},
        {"below zero is left to the shortage", with([](WebSmsAccount& a) { a.remainCnt = -3; }), WebAccountCheck::Ok,
         WebAccountCheck::Ok},
        {"no id and none left", with([](WebSmsAccount& a) { a.svcId.clear(), a.remainCnt = 0; }),
         WebAccountCheck::NoAccount, WebAccountCheck::NoAccount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CheckWebAccount(c.account, false), c.atLoad);
        EXPECT_EQ(CheckWebAccount(c.account, true), c.atSend);
    }
    EXPECT_EQ(WebAccountCheckTitle(WebAccountCheck::NoAccount), QStringLiteral("문자메시지!!!"));
    EXPECT_EQ(WebAccountCheckTitle(WebAccountCheck::NoneLeft), QStringLiteral("문자메시지 충전"));
    // Only the opening of the text is compared, up to the blank line; what follows it can change
    // without failing here.
    EXPECT_TRUE(WebAccountCheckText(WebAccountCheck::NoneLeft)
                    .startsWith(QStringLiteral("문자메시지 발송가능 건수가 없습니다. 충전하여 주십시오.!!!\r\n\r\n")));
}

// The first row breaks every rule and must still give NoMessage; each later row mends one thing
// and meets the next check, which pins the order message, recipients, sender, length. The length
// is taken after trimming and with the dashes: " 02-555-1 " comes down to 8 characters and is
// short, while "02-555-12" has 9 and passes.
TEST(NerrowRules, TheSendChecksRunInTheirOrderAndTakeNineCharactersOfSender) {
    const struct {
        const char* message;
        int numbered;
        const char* sender;
        WebSendCheck expected;
    } cases[] = {
        {" ", 0, "", WebSendCheck::NoMessage},
        {"안녕", 0, "", WebSendCheck::NoRecipients},
        {"안녕", 1, "  ", WebSendCheck::NoSender},
        {"안녕", 1, " 02-555-1 ", WebSendCheck::ShortSender},
        {"안녕", 1, "02-555-12", WebSendCheck::Passed},
        {"안녕", 3, "0255512345", WebSendCheck::Passed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sender);
        EXPECT_EQ(CheckWebSend(QString::fromUtf8(c.message), c.numbered, QString::fromUtf8(c.sender)), c.expected);
    }
    EXPECT_EQ(WebSendCheckText(WebSendCheck::ShortSender), QStringLiteral("올바른 보내는 사람번호를 입력하여 주십시오."));
}

// The accepted rows are an http and an https address, one of them with blanks around it. The
// refused ones each lack or add one thing: no text, another scheme, no scheme at all, a user and
// password before the host, a control character in the path, an empty host.
TEST(NerrowRules, OnlyAWebAddressWithAHostIsAPage) {
    const struct {
        const char* address;
        bool page;
    } cases[] = {
        {"https://sms.example.kr/join", true},
        {" http://sms.example.kr/charge?x=1 ", true},
        {"", false},
        {"   ", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"sms.example.kr/join", false},
        {"https://user:pw@sms.example.kr/", false},
        {"https://sms.example.kr/\x01join", false},
        {"https:///nohost", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // Only whether an address comes back is compared, not how it is written after trimming.
        EXPECT_EQ(WebPageAddress(QString::fromUtf8(c.address)).has_value(), c.page);
    }
}

TEST(NerrowStats, TheRateIsRoundedToOneDecimalThenShownWholeWithoutAZero) {
    const struct {
        qint64 sent, total;
        const char* text;
    } cases[] = {
        {39, 40, "98%"}, {40, 40, "100%"}, {0, 7, "%"}, {1, 300, "%"}, {1, 200, "1%"}, {0, 0, "%"}, {1949, 2000, "98%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WebRateText(c.sent, c.total), QString::fromUtf8(c.text));
    }
    // The fields of a month are its number, total, sent and failed. The year's rate comes from the
    // sums, not from the months' own rates: 39 of 42 is 92.86, then 92.9, shown as 93%.
    const WebYearTotals t = WebYearTotalsOf({{3, 40, 39, 1}, {10, 2, 0, 2}});
    EXPECT_EQ(t.total, 42);
    EXPECT_EQ(t.sent, 39);
    EXPECT_EQ(t.failed, 3);
    EXPECT_EQ(t.rate, QStringLiteral("93%"));
}

class NerrowBookTest : public NerrowTest {
protected:
    // The tests leave the program's own connection open after SmsOpenDB, so it is closed here
    // before the base class clears up.
    void TearDown() override {
        CloseDB();
        NerrowTest::TearDown();
    }
    // A table name cannot be a bound parameter, so the year is written into the statement, while
    // the status and the time are bound. The log of that year has to exist already.
    static void logRow(int year, const QString& status, const QString& sendTime) {
        shopSql(QStringLiteral("INSERT INTO smslog_%1 (SMSStatus, SendTime) VALUES (?, ?)").arg(year),
                {status, sendTime});
    }
    // Books a purchase and returns the key the database gave it. The amount follows the unit price
    // of 20, so 1000 messages cost 20000; the product is made in 64 bits.
    static int chargeKey(const QString& date, int count) {
        return shopScalar(QStringLiteral("INSERT INTO SMSCharge (ChargeDt, ChargeCnt, ChargeAmt, ChargeUnit, Remark) "
                                         "VALUES (?, ?, ?, '20', '충전') RETURNING SMSChargeKey"),
                          {date, count, qint64(count) * 20})
            .toInt();
    }
    static int charges() { return shopScalar(QStringLiteral("SELECT count(*) FROM SMSCharge")).toInt(); }
};

// March gets 39 rows in the loop, one with status 0 and 38 with status 1, and then one failure, 40
// in all; October gets a single failure. The send times use both a blank and a dash between date
// and time, and either form must land in its month.
TEST_F(NerrowBookTest, TheYearIsCountedMonthByMonthInOneStatement) {
    shopSql(QStringLiteral("SELECT dbo.orv_sms_log_table('2030')"));
    for (int i = 0; i < 39; ++i)
        logRow(2030, i == 0 ? QStringLiteral("0") : QStringLiteral("1"), QStringLiteral("2030-03-05 10-00"));
    logRow(2030, QStringLiteral("2"), QStringLiteral("2030-03-31-23-55"));
    logRow(2030, QStringLiteral("2"), QStringLiteral("2030-10-01 09-00"));
    ASSERT_TRUE(SmsOpenDB());
    QList<WebMonthStat> months;
    ASSERT_EQ(ReadWebSmsYearStats(QStringLiteral("2030"), &months), YearStatsRead::Read);
    // The months are sorted here so that the checks below don't depend on the order in which the
    // reader returns them.
    std::sort(months.begin(), months.end(), [](const auto& a, const auto& b) { return a.month < b.month; });
    ASSERT_EQ(months.size(), 2);
    EXPECT_EQ(months[0].month, 3);
    EXPECT_EQ(months[0].total, 40);
    EXPECT_EQ(months[0].sent, 39); // '0' counts as a success
    EXPECT_EQ(months[0].failed, 1);
    EXPECT_EQ(months[1].month, 10);
    EXPECT_EQ(months[1].sent, 0);
    EXPECT_EQ(months[1].failed, 1);
    EXPECT_EQ(msgs.count(), 0);

    // A year nothing was sent in has no log: no month and no word; a year that is not four digits
    // goes nowhere.
    ASSERT_EQ(ReadWebSmsYearStats(QStringLiteral("2029"), &months), YearStatsRead::Read);
    // The list still held the two months of 2030 before this read, so its being empty shows that
    // the reader clears what it is given.
    EXPECT_TRUE(months.isEmpty());
    EXPECT_EQ(msgs.count(), 0);
    // None of these is trimmed or cut to fit: even "2030 " with its one trailing blank is refused.
    // No statement is built for them, and each read shows one message.
    for (const char* bad : {"20a0", "2030 ", "203", "20300", "2030; DROP TABLE smslog_2030", ""}) {
        SCOPED_TRACE(bad);
        // Cleared on every pass, so the count of one below belongs to this year alone.
        msgs.clear();
        EXPECT_FALSE(WebSmsYearStatsSql(QString::fromUtf8(bad)).has_value());
        EXPECT_EQ(ReadWebSmsYearStats(QString::fromUtf8(bad), &months), YearStatsRead::BadYear);
        EXPECT_EQ(msgs.count(), 1);
    }
    // 39 rows from the loop and the two failures: the log is whole after the year text that
    // carried a DROP TABLE.
    EXPECT_EQ(logRows(2030), 41);
}

// The first and third purchases share a date and the second has a later one. The date puts b
// first, and between the other two the higher key wins, so c comes before a although it was booked
// after it.
TEST_F(NerrowBookTest, TheChargeBookListsTheNewestDateFirstThenTheNewestKey) {
    const int a = chargeKey(QStringLiteral("2030-01-05"), 100);
    const int b = chargeKey(QStringLiteral("2030-02-01"), 200);
    const int c = chargeKey(QStringLiteral("2030-01-05"), 300);
    ASSERT_TRUE(SmsOpenDB());
    DbRecordset rows;
    ASSERT_TRUE(ReadWebChargeList(&rows));
    ASSERT_EQ(rows.recordCount(), 3);
    // The number of columns is pinned as well, and the loop below relies on the key being the
    // first of them.
    ASSERT_EQ(rows.fieldCount(), 7);
    QList<int> keys;
    for (rows.moveFirst(); !rows.atEnd(); rows.moveNext())
        keys << rows.value(0).toInt();
    EXPECT_EQ(keys, (QList<int>{b, c, a}));
}

TEST_F(NerrowBookTest, ADeletionTakesTheRowAndItsCountTogether) {
    const int key = chargeKey(QStringLiteral("2030-01-05"), 1000);
    // 1100 less the 1000 of this purchase leaves the 100 checked below.
    shopSql(QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = 1100"));
    ASSERT_TRUE(SmsOpenDB());
    EXPECT_EQ(DeleteWebCharge(key), ChargeDelete::Done);
    EXPECT_EQ(remainCnt(), 100);
    EXPECT_EQ(charges(), 0);
    // Once gone, a second deletion changes nothing.
    EXPECT_EQ(DeleteWebCharge(key), ChargeDelete::Gone);
    // Had the counter been lowered without a row to delete, it would stand at -900 here.
    EXPECT_EQ(remainCnt(), 100);

    // The counter refused: the row stays booked.
    const int kept = chargeKey(QStringLiteral("2030-01-06"), 50);
    // The trigger makes every update of SMSSetup fail, so the counter step breaks while the
    // deletion itself could go through. Both must then be undone together, which the row count and
    // the counter show further down.
    shopSql(QStringLiteral("CREATE FUNCTION dbo.test_refuse() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
    shopSql(QStringLiteral("CREATE TRIGGER refuse_counter BEFORE UPDATE ON SMSSetup FOR EACH ROW "
                           "EXECUTE FUNCTION dbo.test_refuse()"));
    // Earlier messages are dropped so that exactly one is expected from the refused deletion.
    msgs.clear();
    EXPECT_EQ(DeleteWebCharge(kept), ChargeDelete::Failed);
    EXPECT_EQ(msgs.count(), 1);
    shopSql(QStringLiteral("DROP TRIGGER refuse_counter ON SMSSetup"));
    EXPECT_EQ(charges(), 1);
    EXPECT_EQ(remainCnt(), 100);

    // No account row to lower: nothing is deleted.
    shopSql(QStringLiteral("DELETE FROM SMSSetup"));
    ASSERT_TRUE(SmsOpenDB());
    // Here the counter update raises no error but finds no row to change. That too must keep the
    // purchase, or messages would vanish from the book without being taken off any account.
    EXPECT_EQ(DeleteWebCharge(kept), ChargeDelete::NoAccount);
    EXPECT_EQ(charges(), 1);
}

// Both desks delete the same purchase of 1000. If the other one commits, its work stands: the row
// is gone, the counter is 0 and not -1000, and this desk hears Gone. If the waiting session is
// ended, neither deletion stays, so the counter is still 1000 and the row is there.
TEST_F(NerrowBookTest, APurchaseDeletedAtAnotherDeskMeanwhileLowersTheCounterOnce) {
    const struct {
        const char* what;
        SecondDesk::Then then;
        ChargeDelete expected;
        int counter;
        int left;
    } cases[] = {
        {"the other desk commits", SecondDesk::Then::Commit, ChargeDelete::Gone, 0, 0},
        {"the link breaks while waiting", SecondDesk::Then::EndWaitingSession, ChargeDelete::Failed, 1000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts again from one purchase and a counter of 1000, since the case before
        // may have changed both.
        shopSql(QStringLiteral("DELETE FROM SMSCharge"));
        shopSql(QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = 1000"));
        const int key = chargeKey(QStringLiteral("2030-01-05"), 1000);
        ASSERT_TRUE(SmsOpenDB());
        {
            // The other desk deletes the row and lowers the counter in the same transaction, so
            // this desk's deletion meets a row that is already held. The block ends the second
            // desk before the results are read.
            SecondDesk desk(shopDb(),
                            {{QStringLiteral("DELETE FROM SMSCharge WHERE SMSChargeKey = ?"), {key}},
                             {QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = SMSRemainCnt - 1000"), {}}},
                            c.then);
            EXPECT_EQ(DeleteWebCharge(key), c.expected);
            desk.finish();
            // Proves that the two deletions really overlapped. Without a waiter the final numbers
            // could come out right with the desks simply running one after the other.
            EXPECT_TRUE(desk.sawWaiter());
        }
        CloseDB();
        EXPECT_EQ(remainCnt(), c.counter);
        EXPECT_EQ(charges(), c.left);
    }
}

class NerrowDemoTest : public NerrowTest {
protected:
    // The account row the base class put in is removed first, so that the counter read later is
    // the one the demo script books.
    void SetUp() override {
        NerrowTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM SMSSetup"));
        ASSERT_TRUE(OpenDB());
        const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        // Closed before the result is checked, because a failed ASSERT returns at once and would
        // leave the connection open.
        CloseDB();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
};

// The demo's account: its messages around the moment the demo was made, each in the log of its send
// time's year (near a year's end or start, part of them in the next or the last year's), and two
// purchases, which leave five.
TEST_F(NerrowDemoTest, TheSendYearsLogsAndTwoPurchasesLeaveFiveSoThatPellumStaysTheProgram) {
    const QDateTime made = DemoMadeAt(shopDb());
    const int year = made.date().year();
    ASSERT_GT(logRows(year), 0);
    QList<int> years;
    QStringList logs;
    for (int y = year - 1; y <= year + 1; ++y) {
        // A negative count is taken as a year without a log. Such a year must stay out of the
        // union, which would otherwise name a table that isn't there.
        if (logRows(y) < 0)
            continue;
        years << y;
        // The year is added as a column because after the union a row no longer tells which log it
        // came from; the check of the send times compares the two.
        logs << QStringLiteral("SELECT %1 AS LogYear, SMSStatus, SendTime, ErrCd FROM smslog_%1").arg(y);
    }
    const QString minute = made.toString(QStringLiteral("yyyy-MM-dd HH-mm"));
    // Counts over all logs found above, joined as one derived table. The condition is plain SQL
    // text, and its question marks are filled from params in their order.
    const auto count = [&](const QString& where, const QVariantList& params = {}) {
        return shopScalar(QStringLiteral("SELECT count(*) FROM (") + logs.join(QStringLiteral(" UNION ALL ")) +
                              QStringLiteral(") AS L WHERE ") + where,
                          params)
            .toInt();
    };
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM SMSCharge")).toInt(), 2);
    EXPECT_EQ(remainCnt(), 5);
    // The counter is what the purchases raised and the accepted messages spent.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT sum(ChargeCnt) FROM SMSCharge")).toInt() -
                  count(QStringLiteral("SMSStatus = '1'")),
              5);
    EXPECT_GE(count(QStringLiteral("SMSStatus = '2' AND ErrCd IS NOT NULL")), 2);
    // The log writes a blank or a dash between date and time, and the two sort differently, so
    // both sides are brought to dashes first. With every part at a fixed width, comparing the
    // texts then compares the times. A message of the very minute counts neither here nor in the
    // next check.
    EXPECT_GE(count(QStringLiteral("SMSStatus = '1' AND replace(SendTime, ' ', '-') < replace(?::text, ' ', '-')"), {minute}), 1);
    EXPECT_GE(count(QStringLiteral("SMSStatus = '1' AND replace(SendTime, ' ', '-') > replace(?::text, ' ', '-')"), {minute}), 1);
    // Every send time as the log writes one, in its log's year.
    EXPECT_EQ(count(QStringLiteral("NOT (SendTime ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}[ -][0-9]{2}-[0-9]{2}$' "
                                   "AND left(SendTime, 4) = LogYear::text)")),
              0);
    ASSERT_TRUE(OpenDB());
    EXPECT_EQ(ChooseSmsProgram(), SmsProgram::Pellum);
    ASSERT_TRUE(SmsOpenDB());
    for (int y : years) {
        QList<WebMonthStat> months;
        EXPECT_EQ(ReadWebSmsYearStats(QString::number(y), &months), YearStatsRead::Read) << y;
        // The monthly totals must add up to the plain row count, so a row whose month could not be
        // read would show up as a difference.
        EXPECT_EQ(WebYearTotalsOf(months).total, logRows(y)) << y;
    }
    CloseDB();
    EXPECT_EQ(msgs.count(), 0);
}

// Each test gets its own folder, and so starts without a hand-off file until it writes one.
class HandOffReadTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("SMSData")); }
    // Replaces the whole file, so a test can write a second hand-off over its first. A failed
    // ASSERT leaves only this function and not the test that called it.
    void write(const QByteArray& bytes) const {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Makes one record from a customer code, a name and a number. The code is the same everywhere,
    // so records in these tests differ by name and number alone.
    static QByteArray record(const char* name, const char* number) {
        return SmsDataRecord({QStringLiteral("C1"), QString::fromUtf8(name), QString::fromUtf8(number)});
    }
    static QList<HandOffGridRow> emptyGrid() { return QList<HandOffGridRow>(20); }
};

// A missing file gives no result at all, which differs from a file with nothing usable in it. 246
// bytes are one short of a record of 247, so that file counts as holding none and the grid keeps
// its 20 rows.
TEST_F(HandOffReadTest, NoFileLeavesTheGridAndShortFilesGiveTwentyEmptyRows) {
    EXPECT_FALSE(ReadHandOffRecipients(emptyGrid(), path()).has_value());
    for (const QByteArray& bytes : QList<QByteArray>{QByteArray(), QByteArray(246, ' ')}) {
        SCOPED_TRACE(bytes.size());
        write(bytes);
        const std::optional<HandOffFill> fill = ReadHandOffRecipients(emptyGrid(), path());
        ASSERT_TRUE(fill.has_value());
        EXPECT_EQ(fill->rowCount, 20);
        EXPECT_TRUE(fill->places.isEmpty());
    }
}

// Of the seven whole records, 1 and 7 are taken, 2 repeats the number of 1 without dashes, 4 has
// no number, and 3, 5 and 6 are excluded. The eighth is cut to 123 bytes.
TEST_F(HandOffReadTest, RecordsAreTakenInOrderWithoutDuplicatesBlanksOrNumbersThatCannotBeSentTo) {
    write(record("  홍길동 ", "010-1234-5678") + record("홍길동2", "01012345678") + record("삼번", "013-1111-2222") +
          record("빈번호", "") + record("김철수", "011.222.3333") + record("짧은", "010-12-34") +
          record("박민수", "016-2222-3333") + record("이영희", "019/444/5555").left(123));
    const std::optional<HandOffFill> fill = ReadHandOffRecipients(emptyGrid(), path());
    ASSERT_TRUE(fill.has_value());
    EXPECT_EQ(fill->rowCount, 27); // seven whole records, the half one not read
    ASSERT_EQ(fill->places.size(), 2);
    // Rows and records both count from one. The row is the next place in the grid and the record
    // is the position in the file, so record 7 lands in row 2.
    EXPECT_EQ(fill->places[0].row, 1);
    EXPECT_EQ(fill->places[0].name, QStringLiteral("홍길동"));
    EXPECT_EQ(fill->places[0].number, QStringLiteral("010-1234-5678"));
    EXPECT_EQ(fill->places[0].record, 1);
    EXPECT_EQ(fill->places[1].row, 2);
    EXPECT_EQ(fill->places[1].number, QStringLiteral("016-2222-3333"));
    EXPECT_EQ(fill->places[1].record, 7);
    // 013, the dotted number and the short one are left out and counted; the blank one is no recipient at all.
    EXPECT_EQ(fill->excluded, 3);
    EXPECT_TRUE(fill->unreadable.isEmpty());
}

// The number shown in the grid is written without dashes and with blanks around it, yet it still
// drops the first record. The second record's number stands in a row flagged as removed and is
// therefore free. Both records add to the row count, 20 and 2, though only one is placed.
TEST_F(HandOffReadTest, AShownRowHoldingTheNumberDropsItAndARemovedOneDoesNot) {
    write(record("가", "010-7777-8888") + record("나", "016-1111-2222"));
    QList<HandOffGridRow> grid = emptyGrid();
    grid[5] = {QStringLiteral(" 01077778888 "), false};
    grid[6] = {QStringLiteral("016-1111-2222"), true};
    const std::optional<HandOffFill> fill = ReadHandOffRecipients(grid, path());
    ASSERT_TRUE(fill.has_value());
    EXPECT_EQ(fill->rowCount, 22);
    ASSERT_EQ(fill->places.size(), 1);
    EXPECT_EQ(fill->places[0].row, 1);
    EXPECT_EQ(fill->places[0].name, QStringLiteral("나"));

    // Rows are weighed as they stand when each record comes: a number written over is free again.
    write(record("가", "010-1111-1111") + record("나", "010-5555-6666") + record("다", "010-7777-8888"));
    // The first record goes to row 1 and overwrites 010-5555-6666, so the second record, with that
    // very number, is no longer a duplicate and takes row 2. The third finds its number still
    // standing in the third row and is dropped. Checking all records against the starting grid
    // would wrongly lose the second.
    grid = emptyGrid();
    grid[0].number = QStringLiteral("010-5555-6666");
    grid[2].number = QStringLiteral("010-7777-8888");
    const std::optional<HandOffFill> again = ReadHandOffRecipients(grid, path());
    ASSERT_TRUE(again.has_value());
    ASSERT_EQ(again->places.size(), 2);
    EXPECT_EQ(again->places[1].row, 2);
    EXPECT_EQ(again->places[1].name, QStringLiteral("나"));
}

TEST_F(HandOffReadTest, RandomBytesReadWithoutACrashAndKeepOnlyRecordsThatDecode) {
    // 40 whole records of noise and 17 bytes more. The good record added behind them therefore
    // starts 17 bytes late and is split across a record boundary. The file makes 41 whole records
    // with 17 bytes left over, hence the 41 new rows expected below.
    QByteArray noise(247 * 40 + 17, Qt::Uninitialized);
    quint32 x = 2463534242u;
    for (char& b : noise) {
        // A generator with a fixed start gives the same bytes on every run, so a failure can be
        // repeated. The shifts work on an unsigned 32-bit value and simply lose what runs over.
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        b = char(x & 0xff);
    }
    write(noise + record("정상", "010-3333-4444"));
    const std::optional<HandOffFill> fill = ReadHandOffRecipients(emptyGrid(), path());
    ASSERT_TRUE(fill.has_value());
    EXPECT_EQ(fill->rowCount, 41 + 20);
    // Nothing says how many rows must be taken, possibly none. What does get through must have a
    // number that can be sent to and no control characters in name or number.
    for (const HandOffPlace& p : fill->places) {
        EXPECT_TRUE(IsSendableNumber(p.number));
        for (const QChar ch : QString(p.name + p.number))
            EXPECT_NE(ch.category(), QChar::Other_Control);
    }
}

} // namespace
