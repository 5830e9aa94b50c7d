// The hand-off file as the SMS programs read it: the records of a list's rows, byte by byte, the
// rows that hand nothing, the ribbon's blank record, and a file that cannot be written.
#include "MessageCapture.h"
#include "SmsTestEnv.h"
#include "TestDatabase.h"

#include "comms/SmsFileHandOff.h"
#include "core/text/Cp949.h"
#include "core/settings/Session.h"

#include <csignal>
#include <sys/resource.h>
#include <vector>

namespace {

const QString kNoRecipients = QStringLiteral("문자메시지 발송 확인 : 휴대번호가 없거나 발송대상이 없습니다.!!!");
const QString kUpdateTitle = QStringLiteral("프로그램 UPDATE");

// A list's rows in grid columns 1 (key), 2 (name), 3 (mobile), 4 (check).
using Rows = std::vector<std::vector<QVariant>>;
// Turns a table into the row stream the hand-off takes. The rows are captured by value, so the
// returned function stays usable after its argument is gone.
SmsRows rowsOf(const Rows& rows) {
    return [rows](const SpreadRowSink& each) {
        for (size_t i = 0; i < rows.size(); ++i) {
            // The sink gets the row, its index from 0 and the total. The pointer leads into the
            // captured rows. When the sink returns false the stream stops and passes the false on.
            if (!each(SpreadRow{rows[i].data(), int(rows[i].size())}, qint64(i), qint64(rows.size())))
                return false;
        }
        return true;
    };
}
// Key, name, mobile and check column, counted from 1. The 0 means there is no check column, so no
// row is left out for lack of a tick.
const SmsGridColumns kColumns{1, 2, 3, 0};

// The record the SMS programs read for a code, a name and a number, as bytes.
QByteArray record(const QByteArray& code, const QByteArray& name, const QByteArray& phone) {
    // Takes bytes that are already converted and cut, since leftJustified only pads: 57 bytes of
    // fields, then blanks to 246 and a carriage return.
    QByteArray r = "S" + code.leftJustified(20, ' ') + name.leftJustified(20, ' ') + phone.leftJustified(16, ' ');
    return r.leftJustified(246, ' ') + "\r";
}
QByteArray cp(const QString& text) {
    return ToCp949(text);
}

class SmsRecordsTest : public DbTest {
protected:
    MessageCapture msgs;
    SmsTestEnv env;

    void SetUp() override {
        DbTest::SetUp();
        gBusy = false;
    }
    // Hands the rows over: the program folder is empty, so a written file ends in the missing
    // program's message.
    void handOver(const Rows& rows, const SmsGridColumns& columns = kColumns) {
        // Cleared first, so that a count of one always refers to this hand-over, even inside a
        // loop.
        msgs.clear();
        // False is expected even when the file was written, because no program can be started. The
        // tests tell the outcomes apart by the message and the file.
        EXPECT_FALSE(MakeSMSFileFromRows(rowsOf(rows), columns));
        EXPECT_FALSE(gBusy);
    }
    // A single message with the update title means the file was finished and the start was tried;
    // a failed write or an empty selection shows another title.
    bool startAttempted() const { return msgs.count() == 1 && msgs.last().title == kUpdateTitle; }
};

TEST_F(SmsRecordsTest, EachMobileRowIsOneRecordCutToItsField) {
    // Twelve syllables are 24 bytes in CP949, four more than the name field holds.
    const QString twelve = QStringLiteral("가나다라마바사아자차카타");
    // One letter and ten syllables are 21 bytes, so byte 20 would be the first half of the last
    // syllable. The cut drops that syllable whole, keeping 19 bytes and a blank.
    const QString aTen = QStringLiteral("A가나다라마바사아자차");
    struct Case {
        const char* what;
        Rows rows;
        QByteArray file;
    };
    // Numbers are trimmed but not given hyphens, and they keep at most 15 characters although the
    // field is 16 wide. "018-9-9" passes, so the prefix makes a mobile number, not its length.
    // Blanks inside a name stay. Each control character becomes one blank, so the line break and
    // the NUL leave two and the record keeps its layout.
    const Case cases[] = {
        {"a land line between two mobiles",
         {{1, QStringLiteral("김민준"), QStringLiteral("010-1111-2222")},
          {2, QStringLiteral("이서연"), QStringLiteral("02-123-4567")},
          {3, QStringLiteral("박지호"), QStringLiteral(" 01922223333 ")}},
         record("1", cp(QStringLiteral("김민준")), "010-1111-2222") + record("3", cp(QStringLiteral("박지호")), "01922223333")},
        {"a number of 16 characters keeps 15",
         {{4, QStringLiteral("Kim"), QStringLiteral("010-1234-5678-99")}},
         record("4", "Kim", "010-1234-5678-9")},
        {"12 syllables keep 10",
         {{5, twelve, QStringLiteral("016-111-2222")}},
         record("5", cp(twelve.left(10)), "016-111-2222")},
        {"a cut inside a syllable leaves a blank",
         {{6, aTen, QStringLiteral("017-111-2222")}},
         record("6", cp(aTen.left(10)) + " ", "017-111-2222")},
        {"codes and names trimmed, a code of 21 characters keeps 20",
         {{QStringLiteral("  ABCDEFGHIJKLMNOPQRSTU"), QStringLiteral("  정 하 늘  "), QStringLiteral("018-9-9")}},
         record("ABCDEFGHIJKLMNOPQRST", cp(QStringLiteral("정 하 늘")), "018-9-9")},
        {"a tab, a line break or a NUL becomes a blank; quotes and the separator stay",
         {{QStringLiteral("7\t■"), QString(QString(QStringLiteral("\"Lee\"\n")) + QChar(0) + QStringLiteral("'x'")),
           QStringLiteral("011-333-4444")}},
         record("7 " + cp(QStringLiteral("■")), "\"Lee\"  'x'", "011-333-4444")},
    };
    for (const Case& c : cases) {
        handOver(c.rows);
        // The whole file is compared, so it also proves that each hand-over replaces the records
        // of the one before.
        EXPECT_EQ(env.smsData(), c.file) << c.what;
        EXPECT_TRUE(startAttempted()) << c.what;
    }
}

TEST_F(SmsRecordsTest, RowsWithoutAMobileNumberHandNothingAndTheOldFileIsGone) {
    // No rows at all, land lines only, an international +82 form, which does not count as a mobile
    // here, and blank or null numbers.
    const Rows cases[] = {
        {},
        {{1, QStringLiteral("가"), QStringLiteral("02-123-4567")}, {2, QStringLiteral("나"), QStringLiteral("031-222-3333")}},
        {{1, QStringLiteral("가"), QStringLiteral("+82 10-1234-5678")}},
        {{1, QStringLiteral("가"), QStringLiteral("   ")}, {2, QStringLiteral("나"), QVariant()}},
    };
    for (const Rows& rows : cases) {
        // An old file is laid out for each case: if it were left behind, the SMS program could
        // pick up recipients of an earlier hand-off.
        env.writeOldSmsData();
        handOver(rows);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, kNoRecipients);
        EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_FALSE(env.smsDataExists());
        EXPECT_EQ(env.homeFiles(), QStringList()) << "no temporary file left";
    }
}

TEST_F(SmsRecordsTest, TheCheckColumnChoosesTheRows) {
    // The three rows have mobile numbers, so only the check column decides. " 1 " counts as ticked
    // after trimming, "0" does not.
    const Rows rows{{1, QStringLiteral("가"), QStringLiteral("010-1"), QStringLiteral("1")},
                    {2, QStringLiteral("나"), QStringLiteral("010-2"), QStringLiteral("0")},
                    {3, QStringLiteral("다"), QStringLiteral("010-3"), QStringLiteral(" 1 ")}};
    handOver(rows, {1, 2, 3, 4});
    EXPECT_EQ(env.smsData(), record("1", cp(QStringLiteral("가")), "010-1") + record("3", cp(QStringLiteral("다")), "010-3"));
    // An unticked row alone ends like an empty list, and the file of the hand-over above must be
    // gone too.
    handOver({rows[1]}, {1, 2, 3, 4});
    EXPECT_EQ(msgs.last().text, kNoRecipients);
    EXPECT_FALSE(env.smsDataExists());
}

TEST_F(SmsRecordsTest, TheRibbonsHandOffIsOneBlankRecord) {
    // The old contents must be replaced by the blank record, not added to.
    env.writeOldSmsData();
    EXPECT_FALSE(MakeEmptySMSFile());
    EXPECT_TRUE(startAttempted());
    EXPECT_EQ(env.smsData(), "S" + QByteArray(245, ' ') + "\r");
}

TEST_F(SmsRecordsTest, AFileThatCannotBeWrittenIsReportedAndNothingStarts) {
    const Rows one{{1, QStringLiteral("가"), QStringLiteral("010-1111-2222")}};
    // SMSData held by a folder of that name: it cannot be deleted.
    ASSERT_TRUE(QDir(env.home()).mkpath(QStringLiteral("SMSData/inside")));
    handOver(one);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().title.endsWith(QStringLiteral("오류!!!")));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("지울 수 없습니다"))) << msgs.last().text.toStdString();
    // Cleared away so that the second half fails for its own reason and not for this one.
    ASSERT_TRUE(QDir(SmsDataPath()).removeRecursively());

    // A settings folder that cannot be made (its parent is a file).
    QFile blocker(env.home() + QStringLiteral("/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray home = qgetenv("ORVESSA_HOME");
    // The new home lies below a plain file, so creating the folder fails whatever rights the user
    // has.
    qputenv("ORVESSA_HOME", blocker.fileName().toUtf8() + "/home");
    handOver(one);
    // Restored before the assertions, because ASSERT leaves the test at once and the variable
    // applies to the whole process.
    qputenv("ORVESSA_HOME", home);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("만들 수 없습니다"))) << msgs.last().text.toStdString();
}

TEST_F(SmsRecordsTest, AWriteThatFailsHalfWayLeavesNoFile) {
    Rows many;
    // 400 records are 98,800 bytes, while the limit below allows 40 of them, 9,880 bytes, so the
    // write starts well and then fails.
    for (int i = 1; i <= 400; ++i)
        many.push_back({i, QStringLiteral("고객%1").arg(i), QStringLiteral("010-1000-%1").arg(i, 4, 10, QLatin1Char('0'))});
    env.writeOldSmsData();
    // Files of this process may not grow past 40 records: the write fails part-way.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process when the limit is passed. Ignored, it lets the write
    // return an error that the hand-off can report.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered; with the hard limit untouched, an ordinary process may raise
    // it again.
    small.rlim_cur = 40 * kSmsDataRecordSize;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    handOver(many);
    // The limit covers every file this process writes, so it is lifted before the checks, and the
    // signal's old handling comes back after it.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldSignal);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("쓸 수 없습니다"))) << msgs.last().text.toStdString();
    // Neither the old file nor the partial one may remain, and the check below covers a temporary
    // file as well.
    EXPECT_FALSE(env.smsDataExists());
    EXPECT_EQ(env.homeFiles(), QStringList());
}

} // namespace
