// The start of the SMS program after a hand-off, against the stand-in copied as Pellum and Nerrow:
// which program the shop's tables choose, the line and the password it gets, and the messages for a
// missing program, a running one and a login that cannot travel on the line.
#include "MessageCapture.h"
#include "SmsTestEnv.h"
#include "TestDatabase.h"

#include "comms/SmsFileHandOff.h"
#include "comms/SmsProgram.h"
#include "core/settings/Session.h"

namespace {

const QString kUpdateTitle = QStringLiteral("프로그램 UPDATE");

class SmsStartTest : public DbTest {
protected:
    MessageCapture msgs;
    SmsTestEnv env;

    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM SMSCharge"));
        shopSql(QStringLiteral("DELETE FROM SMSSetup"));
        env.putStandIn(QStringLiteral(ORV_SMS_STANDIN), QStringLiteral("Pellum"));
        env.putStandIn(QStringLiteral(ORV_SMS_STANDIN), QStringLiteral("Nerrow"));
        // The login lives in globals that outlast the test, so the old values are kept here before
        // they are overwritten and TearDown puts them back.
        m_saved = {gAdminCd, gAdminNm, gOwnRegNo};
        gAdminCd = 0;
        gAdminNm = QStringLiteral("관리자");
        gOwnRegNo = QStringLiteral("1238112345");
        gBusy = false;
    }
    void TearDown() override {
        env.endStandIns();
        gAdminCd = m_saved.adminCd;
        gAdminNm = m_saved.adminNm;
        gOwnRegNo = m_saved.ownRegNo;
        DbTest::TearDown();
    }
    // Adds to what the tables already hold, so a caller that wants an exact state empties them
    // first. A null remain with setupRow set gives a row whose count is NULL, which is a different
    // case from having no row.
    void charges(int rows, const QVariant& remain, bool setupRow = true) {
        for (int i = 0; i < rows; ++i)
            shopSql(QStringLiteral("INSERT INTO SMSCharge (ChargeDt, ChargeCnt, ChargeAmt, ChargeUnit, Remark) "
                                   "VALUES ('2024-05-01', 1000, 20000, '20', '충전')"));
        if (setupRow)
            shopSql(QStringLiteral("INSERT INTO SMSSetup (SMSRemainCnt) VALUES (?)"), {remain});
    }
    // One recipient handed over; the stand-in's report of its start.
    StandInRecord handOverAndStart() {
        // The EXPECT checks let the helper go on after a failure, so the caller may get a record
        // that was not filled. That is why the tests assert the program name before they look at
        // the rest.
        StandInRecord r;
        EXPECT_TRUE(MakeSMSFileForOne({QStringLiteral("77"), QStringLiteral("홍길동"), QStringLiteral("010-1234-5678")}));
        EXPECT_TRUE(env.nextReport(&r));
        return r;
    }
    // Joining with blanks first gives the same fields whether the line arrived whole or split at
    // its blanks, so the number of arguments has to be checked apart from the fields.
    static QStringList fields(const StandInRecord& r) {
        return r.arguments.join(QLatin1Char(' ')).split(kSideArgSeparator);
    }

private:
    struct {
        int adminCd;
        QString adminNm, ownRegNo;
    } m_saved;
};

TEST_F(SmsStartTest, TheChargeBookAndTheMessagesLeftChooseTheProgram) {
    struct Case {
        int chargeRows;
        QVariant remain;
        bool setupRow;
        const char* program;
    };
    // Nerrow needs both a charge row and more than 10 messages left: 1 row with 10 stays with
    // Pellum, 3 rows with 11 go to Nerrow. 500 left without a charge row, a NULL count and a
    // missing setup row all give Pellum.
    const Case cases[] = {
        {0, QVariant(), false, "Pellum"}, {0, 500, true, "Pellum"},        {1, 10, true, "Pellum"},
        {1, QVariant(), true, "Pellum"},  {3, 11, true, "Nerrow"},         {1, 0, false, "Pellum"},
    };
    for (const Case& c : cases) {
        shopSql(QStringLiteral("DELETE FROM SMSCharge"));
        shopSql(QStringLiteral("DELETE FROM SMSSetup"));
        charges(c.chargeRows, c.remain, c.setupRow);
        // The choice is checked twice: as the function's answer here, and below as the program
        // that really started.
        EXPECT_EQ(SmsProgramName(ChooseSmsProgram()), QLatin1String(c.program));
        const StandInRecord r = handOverAndStart();
        EXPECT_EQ(r.program, QLatin1String(c.program)) << c.chargeRows << " " << c.remain.toString().toStdString();
        EXPECT_TRUE(r.held);
        // The second and third cases both start Pellum. A copy left open from the one would make
        // the next hand-off stop with the already-running message.
        env.endStandIns();
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(SmsStartTest, PellumGetsEightFieldsNerrowSevenAndThePasswordOnlyInItsEnvironment) {
    // Blanks and quotation marks are what a command line splits or strips, so this name arrives
    // unchanged only if the line was passed without such treatment.
    gAdminNm = QStringLiteral("김 영 희 \"대리\"");
    StandInRecord r = handOverAndStart();
    ASSERT_EQ(r.program, QStringLiteral("Pellum"));
    ASSERT_EQ(r.arguments.size(), 1) << "the line goes as one argument";
    // The fifth field, after the user, is empty; the password is reported separately. The eighth
    // field, gOwnRegNo, is in Pellum's line and missing from Nerrow's below.
    EXPECT_EQ(fields(r), (QStringList{gDBName, gDBServer, gDBPort, gDBUser, QString(), QStringLiteral("0"),
                                      gAdminNm, gOwnRegNo}));
    // With an empty password the checks below would mean nothing, because any byte array contains
    // the empty one.
    ASSERT_FALSE(gDBPass.isEmpty());
    EXPECT_EQ(r.password, gDBPass);
    EXPECT_FALSE(r.passwordVariableLeft);
    EXPECT_FALSE(r.passwordInEnviron);
    const QByteArray cmdline = ProcessCommandLine(r.pid);
    // An empty result would pass the check for the missing password without anything having been
    // read. Finding the admin name two lines down shows that the right line was searched, in the
    // right encoding.
    ASSERT_FALSE(cmdline.isEmpty());
    EXPECT_FALSE(cmdline.contains(gDBPass.toUtf8()));
    EXPECT_TRUE(cmdline.contains(gAdminNm.toUtf8()));
    // The file was in place, its owner's alone, when the program started.
    EXPECT_TRUE(r.smsDataFound);
    EXPECT_EQ(r.smsData.size(), kSmsDataRecordSize);
    // In Qt's permission flags the low two hex digits hold the group and other bits, so the mask
    // leaves out the owner's bits above them.
    EXPECT_EQ(r.smsDataPermissions & 0x0077, 0) << "group and others get nothing";
    env.endStandIns();

    // One charge row with 11 left is just past the limit, so the same hand-off now starts Nerrow.
    // The changed admin code shows that the sixth field follows the login.
    charges(1, 11);
    gAdminCd = 42;
    r = handOverAndStart();
    ASSERT_EQ(r.program, QStringLiteral("Nerrow"));
    EXPECT_EQ(fields(r), (QStringList{gDBName, gDBServer, gDBPort, gDBUser, QString(), QStringLiteral("42"), gAdminNm}));
    EXPECT_EQ(r.password, gDBPass);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(SmsStartTest, AMissingOrRunningProgramIsReportedAndTheFileStays) {
    // The tables are empty, so Pellum is the chosen program and removing its file alone is enough
    // to make the start fail.
    QFile::remove(QDir(env.programs()).filePath(QStringLiteral("Pellum")));
    EXPECT_FALSE(MakeEmptySMSFile());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, kUpdateTitle);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("문자메시지 발송 프로그램이 없습니다.!!! 프로그램을 종료하신후 수동업데이트를 하시길 바랍니다.!"));
    // The record is written before the program is looked for, so a failed start still leaves a
    // complete one behind.
    EXPECT_EQ(env.smsData().size(), kSmsDataRecordSize);

    env.putStandIn(QStringLiteral(ORV_SMS_STANDIN), QStringLiteral("Pellum"));
    StandInRecord first = handOverAndStart();
    ASSERT_EQ(first.program, QStringLiteral("Pellum"));
    msgs.clear();
    // A second hand-off rewrites the file, then finds the program open and starts no second copy.
    EXPECT_FALSE(MakeSMSFileForOne({QStringLiteral("8"), QStringLiteral("이순신"), QStringLiteral("011-222-3333")}));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("중복실행!!!"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("이미 문자메시지 프로그램이 실행중입니다.!!!\r\n\r\n"
                                               "문자메시지 프로그램을 종료후 다시 클릭하여 주십시오..!"));
    // The second recipient's name is in the file although no second program started, so the
    // refusal came after the rewrite.
    EXPECT_TRUE(env.smsData().mid(21, 6) == QByteArray::fromHex("C0CCBCF8BDC5"));
    env.endStandIns();
    EXPECT_FALSE(SideProgramRunning(QStringLiteral("Pellum")));
}

TEST_F(SmsStartTest, ALoginThatCannotTravelOnTheLineStartsNothing) {
    // Three names that would break the line: one with a black square, one with a line break, one
    // with a null character. Each must be refused with a message that says which field is the
    // cause.
    for (const QString& name : {QStringLiteral("김■철수"), QStringLiteral("김\n철수"), QString(QString(QStringLiteral("김")) + QChar(0) + QStringLiteral("철수"))}) {
        msgs.clear();
        gAdminNm = name;
        EXPECT_FALSE(MakeEmptySMSFile());
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지"));
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("사용자명"))) << msgs.last().text.toStdString();
        EXPECT_FALSE(SideProgramRunning(QStringLiteral("Pellum")));
    }
    EXPECT_FALSE(QFile::exists(QDir(env.programs()).filePath(QStringLiteral("Pellum.record.json"))));
}

} // namespace
