// The bulk send without a window: the hand-off file read back, the placeholders, the numbers that
// are sent, the reserved time against the office's clock, and the run on the central SMS service
// (a server gone mid-run, other desks spending the same account, what the service stores).
#include "CentralSmsDb.h"
#include "Stations.h"
#include "TestClock.h"
#include "TestFiles.h"

#include "core/settings/AppPaths.h"
#include "comms/CentralSms.h"
#include "core/text/Cp949.h"
#include "core/db/DBConnect.h"
#include "comms/SmsData.h"
#include "sms/central/BulkSend.h"
#include "sms/SmsSendRules.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {

// A record with every field of SMSDataRec filled, as the writer encodes a field.
QByteArray fullRecord(const QStringList& values) {
    // Entry 0 of the layout is skipped, so values[i] goes to rec[i + 1]. The buffer starts as
    // blanks, which leaves a field without a value blank when the list is short.
    const auto& rec = SMSDataRec();
    QByteArray out(kSmsDataRecordSize, ' ');
    out[0] = 'S';
    for (int i = 0; i < kSmsDataFieldCount && i < values.size(); ++i) {
        const SmsDataField& f = rec[size_t(i) + 1];
        out.replace(f.offset, f.width, SmsDataFieldBytes(values[i], f.chars, f.width));
    }
    out[kSmsDataRecordSize - 1] = '\r';
    return out;
}

class HandOffFile : public ::testing::Test {
protected:
    QTemporaryDir home;
    // Read while the fixture is constructed, before SetUp overwrites the variable, so that
    // TearDown has the earlier value to put back.
    QByteArray oldHome = qgetenv("ORVESSA_HOME");
    void SetUp() override { qputenv("ORVESSA_HOME", home.path().toUtf8()); }
    void TearDown() override { qputenv("ORVESSA_HOME", oldHome); }

    // The writer is begun, fed and finished in that order; a step that fails ends the helper, so
    // the later ones are not tried on a writer in an unknown state.
    static void write(const QList<SmsDataEntry>& entries) {
        SmsDataWriter w;
        ASSERT_TRUE(w.begin());
        for (const SmsDataEntry& e : entries)
            ASSERT_TRUE(w.add(e));
        ASSERT_TRUE(w.finish());
    }
    // Gives an empty list when the file cannot be opened. The count is asked for after the loop,
    // when the reader has gone through the whole file.
    static QList<SmsDataFields> readAll(qint64* count = nullptr) {
        SmsDataReader r;
        QList<SmsDataFields> out;
        if (r.open()) {
            SmsDataFields f;
            while (r.next(&f))
                out << f;
        }
        if (count)
            *count = r.count();
        return out;
    }
};

// Takes the file through four states: absent, written with one blank entry, holding three
// recipients, and holding two whole records with a piece of a third.
TEST_F(HandOffFile, ReadsBackWhatTheWriterWrote) {
    EXPECT_EQ(CountSMSDataRecords(), 0) << "no file";
    EXPECT_TRUE(readAll().isEmpty());

    // A single default entry stands for a hand-off without recipients: the writer succeeds, yet
    // nothing is counted.
    write({SmsDataEntry{}});
    EXPECT_EQ(CountSMSDataRecords(), 0) << "the empty hand-off";

    write({{QStringLiteral("C1"), QStringLiteral("홍길동"), QStringLiteral("010-1111-2222")},
           {QStringLiteral("C2"), QStringLiteral("김유선"), QStringLiteral("02-123-4567")},
           {QStringLiteral("C3"), QStringLiteral("이삼일"), QStringLiteral("013-3333-4444")}});
    EXPECT_EQ(CountSMSDataRecords(), 3);
    const QList<SmsDataFields> three = readAll();
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three[0].custNm(), QStringLiteral("홍길동"));
    EXPECT_EQ(three[1].hPhoneNo(), QStringLiteral("02-123-4567"));
    EXPECT_EQ(three[2].hPhoneNo(), QStringLiteral("013-3333-4444"));
    // 013 is a mobile prefix for the group page only, so the page given here matters; BulkNumbers
    // holds the other side.
    EXPECT_TRUE(IsSmsMobile(three[2].hPhoneNo(), SmsPage::Group));

    // Every field, trailing blanks and all, comes back trimmed in its place.
    QStringList values;
    // Field widths are in bytes and a Hangul character takes two in CP949, so a text of at most
    // half the width in characters still fits. The two blanks added at the end are what the reader
    // has to trim.
    for (int i = 0; i < kSmsDataFieldCount; ++i)
        values << QStringLiteral("%1값").arg(i).left(SMSDataRec()[size_t(i) + 1].width / 2) + QStringLiteral("  ");
    // Index 2 is the phone number, replaced by one that looks real, again with trailing blanks.
    values[2] = QStringLiteral("010-5555-6666  ");
    // 120 bytes of a third record follow two whole ones; the count must stay 2 and not be rounded
    // up.
    WriteFileBytes(SmsDataPath(), fullRecord(values) + fullRecord(values) + fullRecord(values).left(120));
    qint64 count = 0;
    const QList<SmsDataFields> full = readAll(&count);
    EXPECT_EQ(count, 2) << "a trailing half record is not read";
    ASSERT_EQ(full.size(), 2);
    // The second record is compared, not the first, because a wrong record length or a missed end
    // byte would shift its fields while the first still read correctly.
    for (int i = 0; i < kSmsDataFieldCount; ++i)
        EXPECT_EQ(full[1].values[size_t(i)], values[i].trimmed()) << SMSDataRec()[size_t(i) + 1].name;
    EXPECT_TRUE(full[1].decoded);
}

// A damaged record still counts as a record but comes back with decoded false, so callers must
// look at that flag before they use its fields.
TEST_F(HandOffFile, BrokenBytesAreNoRecipient) {
    const QByteArray good = SmsDataRecord({QStringLiteral("C1"), QStringLiteral("홍길동"), QStringLiteral("010-1111-2222")});
    QByteArray nul = good;
    nul[25] = '\0';
    QByteArray brokenHangul = good;
    brokenHangul[21] = char(0xB0); // a lead byte followed by a blank: no character of CP949
    brokenHangul[22] = ' ';
    QByteArray random(kSmsDataRecordSize * 4, Qt::Uninitialized);
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator gen(7);
    for (char& c : random)
        c = char(gen.bounded(256));
    const struct {
        const char* what;
        QByteArray bytes;
        qint64 count;
        int decoded;
    } cases[] = {
        {"ten bytes", QByteArray("0101234567"), 0, 0},
        {"a NUL in the name", nul + good, 2, 1},
        {"a broken Hangul sequence", brokenHangul + good, 2, 1},
    };
    // In the two damaged cases a good record follows the bad one: a count of 2 with 1 decoded
    // shows that the reader goes on at the next record. Ten bytes are less than one record, so
    // they give 0.
    for (const auto& c : cases) {
        WriteFileBytes(SmsDataPath(), c.bytes);
        qint64 count = -1;
        const QList<SmsDataFields> read = readAll(&count);
        EXPECT_EQ(count, c.count) << c.what;
        EXPECT_EQ(CountSMSDataRecords(), c.count) << c.what;
        EXPECT_EQ(std::count_if(read.begin(), read.end(), [](const SmsDataFields& f) { return f.decoded; }), c.decoded)
            << c.what;
    }
    // Random bytes: four records read, none of them with a usable mobile number taken as such.
    WriteFileBytes(SmsDataPath(), random);
    const QList<SmsDataFields> read = readAll();
    // The bytes make up exactly four record lengths, and nothing sets their first or last byte, so
    // records are cut by size and not by looking for a marker.
    EXPECT_EQ(read.size(), 4);
    for (const SmsDataFields& f : read)
        EXPECT_FALSE(f.decoded && IsSmsMobile(f.hPhoneNo(), SmsPage::Group));
}

// The same typed text is filled for both pages. Words about the account and the recipient's name
// work on both, while the words backed by BulkRow::values are filled on the group page only and
// stay as typed on the send page. Unknown words, and a known one with a blank inside its brackets,
// stay on both.
TEST(BulkPlaceholders, BothPagesFillTheirs) {
    SmsAccount account;
    account.custNm = QStringLiteral("오르베사렌트카");
    account.telNo = QStringLiteral("02-555-1234");
    account.faxNo = QStringLiteral("02-555-1235");
    BulkRow row;
    row.name = QStringLiteral(" 홍길동 ");
    row.number = QStringLiteral("010-1111-2222");
    // The blank after each value, like those around the name, must be gone from the expected
    // texts: four words that all take value 0 give "v0v0v0v0".
    for (int i = 0; i < kGroupValueCount; ++i)
        row.values[size_t(i)] = QStringLiteral("v%1 ").arg(i);
    const struct {
        const char* typed;
        const char* send;
        const char* group;
    } cases[] = {
        {"[보내는사람]/[회신명칭]", "오르베사렌트카/오르베사렌트카", "오르베사렌트카/오르베사렌트카"},
        {"[회신번호] [회신팩스]", "02-555-1234 02-555-1235", "02-555-1234 02-555-1235"},
        {"[받는사람][고객성명][회원성명][예약자][대여자][고객명][회원명]", "홍길동홍길동홍길동홍길동홍길동홍길동홍길동",
         "홍길동홍길동홍길동홍길동홍길동홍길동홍길동"},
        {"[주민번호][주민등록번호][사업자번호][사업자등록번호]", "[주민번호][주민등록번호][사업자번호][사업자등록번호]",
         "v0v0v0v0"},
        {"[월출금일][출금금액][계좌번호][은행명][계약시작일][계약종료일]",
         "[월출금일][출금금액][계좌번호][은행명][계약시작일][계약종료일]", "v1v2v3v4v5v6"},
        {"[연체건수][연체금액][아이디][비밀번호]", "[연체건수][연체금액][아이디][비밀번호]", "v7v8v9v10"},
        {"[모르는말] [받는사람 ] 100% '따옴표'", "[모르는말] [받는사람 ] 100% '따옴표'",
         "[모르는말] [받는사람 ] 100% '따옴표'"},
    };
    for (const auto& c : cases) {
        // The account's words are filled first, once for the whole text; the recipient's are then
        // filled into that result for each page.
        const QString typed = FillAccountPlaceholders(QString::fromUtf8(c.typed), account);
        EXPECT_EQ(FillRecipientPlaceholders(typed, row, SmsPage::Send), QString::fromUtf8(c.send)) << c.typed;
        EXPECT_EQ(FillRecipientPlaceholders(typed, row, SmsPage::Group), QString::fromUtf8(c.group)) << c.typed;
    }
}

// Digits alone do not decide: 019-123-456 and 010123456 have nine each, but only the first, eleven
// characters long with its hyphens, is sent. Blanks around a number do no harm, the prefix must
// stand at the very start (1010 fails), and 013 passes on the group page only.
TEST(BulkNumbers, WhichNumbersAreSent) {
    const struct {
        const char* number;
        bool send, group;
    } cases[] = {
        {"010-1234-5678", true, true}, {" 0111234567 ", true, true}, {"013-1234-5678", false, true},
        {"019-123-456", true, true},   {"010123456", false, false},  {"02-123-4567", false, false},
        {"", false, false},            {"1010-1234-5678", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSmsSendable(QString::fromUtf8(c.number), SmsPage::Send), c.send) << c.number;
        EXPECT_EQ(IsSmsSendable(QString::fromUtf8(c.number), SmsPage::Group), c.group) << c.number;
    }
}

// The day is judged before the time: yesterday at 23:55 is PastDate although the hour is later
// than 14:35, and tomorrow at 00:00 passes although it is earlier. On the same day the chosen
// minute counts from its 00th second, so 14:35 passes at 14:35:00 and is past at 14:35:30.
TEST(BulkReserve, TheChosenTimeAgainstTheOfficeClock) {
    const QDateTime now(QDate(2026, 3, 10), QTime(14, 35, 0), QTimeZone("Asia/Seoul"));
    const struct {
        const char* what;
        QDate day;
        const char* hour;
        const char* minute;
        QDateTime at;
        ReserveCheck expected;
    } cases[] = {
        {"yesterday", now.date().addDays(-1), "23시", "55분", now, ReserveCheck::PastDate},
        {"a minute ago", now.date(), "14시", "34분", now, ReserveCheck::PastTime},
        {"the present minute at its 00th second", now.date(), "14시", "35분", now, ReserveCheck::Passed},
        {"the present minute 30 seconds on", now.date(), "14시", "35분", now.addSecs(30), ReserveCheck::PastTime},
        {"the next step", now.date(), "14시", "40분", now.addSecs(30), ReserveCheck::Passed},
        {"tomorrow before the hour", now.date().addDays(1), "00시", "00분", now, ReserveCheck::Passed},
        {"far on", QDate(2999, 12, 31), "23시", "55분", now, ReserveCheck::Passed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckReserveTime(c.day, QString::fromUtf8(c.hour), QString::fromUtf8(c.minute), c.at), c.expected)
            << c.what;
    EXPECT_EQ(ReserveCheckText(ReserveCheck::PastDate), QStringLiteral("잘못된 일시선택입니다. 다시 선택하여 주십시오."));
    EXPECT_EQ(ReserveCheckText(ReserveCheck::PastTime),
              QStringLiteral("보낼 시간을 현재시간으로 부터 3분 이후로 설정하여 주십시오. "));
    // The hour and minute arrive with their unit characters, as the check above takes them too;
    // here they are dropped, and "18시" and "05분" become 18:05.
    EXPECT_EQ(ReserveSendTime(QDate(2026, 3, 10), QStringLiteral("18시"), QStringLiteral("05분")),
              QStringLiteral("2026-03-10 18:05"));
}

// The braces give sent, then failed. With nothing sent the word is a failure, with nothing failed
// it is plain success, and with both it names the two numbers and warns.
TEST(BulkResult, TheWordNamesWhatWentAndWhatDidNot) {
    EXPECT_EQ(BulkResultText({0, 0}).icon, MsgIcon::Critical);
    EXPECT_EQ(BulkResultText({0, 3}).text,
              QStringLiteral("전송실패 : 전송된 문자메시지가 없습니다. 핸드폰번호가 없거나 잘못된 형식입니다."));
    EXPECT_EQ(BulkResultText({4, 0}).text, QStringLiteral("전송완료 : 정상적으로 문자 메시지가 전송 되었습니다."));
    const BulkResultWord some = BulkResultText({1200, 3});
    EXPECT_EQ(some.text, QStringLiteral("전송완료 : 문자메시지 1,200건이 전송되었고, 3건은 전송되지 않았습니다."));
    EXPECT_EQ(some.icon, MsgIcon::Warning);
    // Zero gives an empty text, not "0"; larger counts are grouped in threes.
    EXPECT_EQ(SmsCountText(0), QString());
    EXPECT_EQ(SmsCountText(1234567), QStringLiteral("1,234,567"));
}

// What a run told its window.
struct RecordingView : BulkSendView {
    QList<std::pair<int, int>> counts;
    int processedRows = 0;
    int lastRow = 0;
    std::function<void(int sent)> onSent;
    // Keeps each pair reported, and calls onSent when the sent count differs from the pair before
    // it, or on the very first report even if nothing was sent. A report that only raises the
    // failures does not call it, so a hook that waits for one number runs once for it.
    void counted(int sent, int failed) override {
        // Worked out before the append, since afterwards last() would be the new pair and never
        // differ.
        const bool more = counts.isEmpty() || counts.last().first != sent;
        counts.append({sent, failed});
        if (more && onSent)
            onSent(sent);
    }
    void processed(int count) override { processedRows = count; }
    void atRow(int row) override { lastRow = row; }
};

class BulkRun : public CentralSmsTest {
protected:
    QList<DbError> reports;
    DbErrorShower oldShower;
    void SetUp() override {
        CentralSmsTest::SetUp();
        // Database errors are collected here instead of being shown, so a test can count them. The
        // connection is closed as part of the report.
        oldShower = SetShowDBError([this](const DbError& e) {
            reports << e;
            CloseDB();
        });
    }
    void TearDown() override {
        // The shower set in SetUp captures this fixture, so the earlier one is put back before
        // anything else is taken down.
        SetShowDBError(oldShower);
        CloseDB();
        ReleaseKeptDB();
        CentralSmsTest::TearDown();
    }
    static BulkRow row(const QString& name, const QString& number, bool takes = true) {
        BulkRow r;
        r.takes = takes;
        r.name = name;
        r.number = number;
        return r;
    }
    // Numbers start at 1 and are padded to four digits: row 7 is 고객7 with 010-1000-0007. Each row
    // thus has its own name and number, and index i in the list holds name i + 1.
    static QList<BulkRow> rows(int n) {
        QList<BulkRow> out;
        for (int i = 1; i <= n; ++i)
            out << row(QStringLiteral("고객%1").arg(i), QStringLiteral("010-1000-%1").arg(i, 4, 10, QLatin1Char('0')));
        return out;
    }
    // The account's state is fetched and then copied into the job, so a test must call account()
    // before it calls this, or the job carries the state from before.
    static BulkSendJob job(SmsPage page = SmsPage::Group, const QString& message = QStringLiteral("[받는사람]님 안녕하세요")) {
        BulkSendJob j;
        j.page = page;
        j.message = message;
        j.callBackNo = QStringLiteral("02-555-1234");
        GetSMSStatus();
        j.account = SmsAccountStatus();
        return j;
    }
};

// Of six rows the last does not take part, one number is too short and one is a landline. Rows
// passed over this way are neither sent nor failed, and a repeated recipient gets a message for
// each row. The send page also drops the 013 number, which makes 2 sent instead of 3.
TEST_F(BulkRun, PassesOverWhatCannotBeSentAndQueuesEveryRecipientRow) {
    account(50);
    const QList<BulkRow> page = {
        row(QStringLiteral("가"), QStringLiteral("010-1111-2222")),
        row(QStringLiteral("나"), QStringLiteral("013-2222-3333")),
        row(QStringLiteral("다"), QStringLiteral("010123456")), // nine characters
        row(QStringLiteral("라"), QStringLiteral("02-123-4567")),
        row(QStringLiteral("마"), QStringLiteral("010-1111-2222")), // the same recipient again
        row(QStringLiteral("바"), QStringLiteral("010-9999-8888"), false), // removed or unticked
    };
    const struct {
        const char* what;
        SmsPage page;
        int sent;
        QStringList names;
    } cases[] = {
        {"group page", SmsPage::Group, 3, {QStringLiteral("가"), QStringLiteral("나"), QStringLiteral("마")}},
        {"send page", SmsPage::Send, 2, {QStringLiteral("가"), QStringLiteral("마")}},
    };
    for (const auto& c : cases) {
        // Only the messages are emptied between the cases. The balance runs on, which is why the
        // end expects 50 less 3 and 2.
        smsSql(QStringLiteral("TRUNCATE SMSMsg"));
        RecordingView view;
        // The percent sign and the quotes must reach the table unchanged; they would not if the
        // text were pasted into the SQL or used as a pattern.
        const BulkSendResult r = RunBulkSend(page, job(c.page, QStringLiteral("100% '확인' [받는사람]")), &view);
        EXPECT_EQ(r.sent, c.sent) << c.what;
        EXPECT_EQ(r.failed, 0) << c.what;
        // Five rows take part and are processed, but the position goes on to 6, past the row that
        // does not.
        EXPECT_EQ(view.processedRows, 5) << c.what;
        EXPECT_EQ(view.lastRow, 6) << c.what;
        QStringList stored;
        QSqlQuery q = smsSql(QStringLiteral("SELECT tran_etc1, tran_msg, tran_reserve IS NULL, tran_etc3 FROM SMSMsg "
                                            "ORDER BY tran_pr"));
        while (q.next()) {
            stored << q.value(0).toString();
            EXPECT_EQ(q.value(1).toString(), QStringLiteral("100% '확인' ") + q.value(0).toString()) << c.what;
            EXPECT_TRUE(q.value(2).toBool()) << c.what;
            EXPECT_EQ(q.value(3).toString(), QStringLiteral("20")) << c.what;
        }
        EXPECT_EQ(stored, c.names) << c.what;
    }
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(left(), 50 - 5);
    EXPECT_FALSE(gBusy);
}

// The workstation's clock is set to a zone behind Seoul, and the hour chosen must still be stored
// as it was typed. A conversion through local time would move it, and possibly its day.
TEST_F(BulkRun, AReservedTimeIsTheOfficesDay) {
    account(5);
    WorkstationZone elsewhere(kZoneBehindSeoul);
    const QDate day = QDate(2031, 5, 6);
    BulkSendJob j = job();
    j.sendTime = ReserveSendTime(day, QStringLiteral("18시"), QStringLiteral("05분"));
    RecordingView view;
    EXPECT_EQ(RunBulkSend(rows(1), j, &view).sent, 1);
    // The status is joined straight onto the time, so the final 1 is tran_status and the seconds
    // are 00.
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT to_char(tran_reserve, 'YYYY-MM-DD HH24:MI:SS') || tran_status FROM SMSMsg")),
              QStringLiteral("2031-05-06 18:05:001"));
}

TEST_F(BulkRun, AServerGoneMidRunIsReportedOnceAndStopsTheRun) {
    account(10);
    RecordingView view;
    // After the second message the central server ends the run's session.
    view.onSent = [](int sent) {
        // Ends the other sessions on this database and spares the one that runs the statement, so
        // the test can still query the tables afterwards.
        if (sent == 2)
            smsSql(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                  "WHERE datname = current_database() AND pid <> pg_backend_pid()"));
    };
    // Two of five messages are in when the session ends. The third send fails and stops the run,
    // and rows 3, 4 and 5 all count as failed although only one error is reported.
    const BulkSendResult r = RunBulkSend(rows(5), job(), &view);
    EXPECT_EQ(reports.size(), 1);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.sent, 2);
    EXPECT_EQ(r.failed, 3);
    // The last pair given to the window must agree with the result, including the rows never
    // tried.
    EXPECT_EQ(view.counts.last(), std::make_pair(2, 3));
    EXPECT_EQ(BulkResultText(r).text, QStringLiteral("전송완료 : 문자메시지 2건이 전송되었고, 3건은 전송되지 않았습니다."));
    EXPECT_EQ(messages(), 2);
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT string_agg(tran_etc1, ',' ORDER BY tran_pr) FROM SMSMsg")),
              QStringLiteral("고객1,고객2"));
    // Ten less the two stored messages: the failed rows cost nothing.
    EXPECT_EQ(left(), 8);
    EXPECT_FALSE(gBusy);
}

TEST_F(BulkRun, OtherDesksSpendingTheSameAccountStopTheRunAtItsFirstRefusal) {
    // Five are to be had: the run's first message takes one, the three stations take three, and
    // the run's second takes the last. Its third is refused, so 2 are sent, rows 3 and 4 count as
    // failed, and the table holds 2 + 3 = 5.
    account(5);
    RecordingView view;
    QStringList stationErrors;
    // Once the run has queued its first message, three other stations queue one each at once.
    view.onSent = [&](int sent) {
        // Without this the run's second message would send the stations off again and upset the
        // numbers.
        if (sent != 1)
            return;
        stationErrors = RunStationsAtOnce(3, smsDb(), [](int i, QSqlQuery& q) {
            q.prepare(QStringLiteral("SELECT sI_SMS(?, ?, '02-555-1234', '다른 자리', NULL, ?, NULL, NULL)"));
            q.addBindValue(kShopKey);
            q.addBindValue(QStringLiteral("010-2000-000%1").arg(i));
            q.addBindValue(QStringLiteral("자리%1").arg(i));
            // An empty text means the message was queued; otherwise the database's own words come
            // back and are printed by the check below.
            return q.exec() ? QString() : q.lastError().text();
        });
    };
    const BulkSendResult r = RunBulkSend(rows(4), job(), &view);
    EXPECT_TRUE(stationErrors.isEmpty()) << stationErrors.join(u'\n').toStdString();
    EXPECT_EQ(messages(), 5);
    EXPECT_EQ(left(), 0);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.sent, 2);
    EXPECT_EQ(r.failed, 2);
    // The empty account is said once, in the result, not as an error of the database.
    EXPECT_TRUE(reports.isEmpty());
    // The reason for the stop is kept apart from a lost connection, so the result can speak of the
    // balance while nothing goes to the error shower.
    EXPECT_EQ(r.tally.stop, RunTally::Stop::Exhausted);
    const QString text = BulkResultText(r).text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("전송완료 : 문자메시지 2건이 전송되었고, 2건은 전송되지 않았습니다.")));
    EXPECT_TRUE(text.contains(QStringLiteral("잔여건수 부족"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("잔여건수가 없습니다"))) << text.toStdString();
}

TEST_F(BulkRun, AMessageTheServiceRefusesIsCountedWithItsReasonAndTheRunGoesOn) {
    // The balance is well above the 1,000 rows, so it cannot be what keeps a message back.
    account(2000);
    // The service refuses a text over 160 characters: rows 1, 500 and 1,000 carry one.
    QList<BulkRow> page = rows(1000);
    // The first, a middle and the last row are spoiled, so a refusal is met at both ends of the
    // run as well as inside it. Value 9 fills [아이디] in the message, and its 170 characters are
    // over the limit even before the name is added.
    for (int i : {0, 499, 999})
        page[i].values[9] = QString(170, QLatin1Char('x'));
    RecordingView quiet;
    const BulkSendResult r = RunBulkSend(page, job(SmsPage::Group, QStringLiteral("[받는사람]님 [아이디]")), &quiet);
    EXPECT_EQ(r.sent, 997);
    EXPECT_EQ(r.failed, 3);
    // A refusal concerns one message only, unlike an empty account or a lost server, so the run
    // goes on: 1000 - 3 = 997.
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(r.tally.refusedCount(), 3);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(messages(), 997);
    EXPECT_EQ(left(), 2000 - 997);
    // Looks for the refused rows by name; the total alone would not show that the right three were
    // left out.
    EXPECT_EQ(smsScalar(QStringLiteral("SELECT count(*) FROM SMSMsg WHERE tran_etc1 IN ('고객1', '고객500', '고객1000')")).toInt(), 0);
    const QString text = BulkResultText(r).text;
    // The three refusals share one reason, so it is given once with its count.
    EXPECT_TRUE(text.contains(QStringLiteral("실패 3건 (문자메시지 : 메시지는 160자까지 보낼 수 있습니다."))) << text.toStdString();
    EXPECT_FALSE(gBusy);
}

} // namespace
