// The start of the caller-ID programs from Orvessa, against the stand-in copied as Morrab and
// Halvex, and the reading of CIDSetup.ini, whatever an installation left in it.
#include "MessageCapture.h"
#include "TestFiles.h"
#include "tests/comms/SmsTestEnv.h"

#include "comms/CidSetup.h"
#include "core/settings/IniFile.h"
#include "core/settings/Session.h"

#include <QFileInfo>
#include <QLocalServer>

namespace {

const QString kTitle = QStringLiteral("발신자 표시");

class CidStartTest : public ::testing::Test {
protected:
    MessageCapture msgs;
    SmsTestEnv env;

    // The old login is saved before the first global is overwritten. The password mixes Korean
    // letters, a hyphen, a blank and a digit, so trouble with encoding or splitting would show in
    // the report.
    void SetUp() override {
        m_saved = SessionSideLogin();
        gDBName = QStringLiteral("shop");
        gDBServer = QStringLiteral("127.0.0.1");
        gDBPort = QStringLiteral("5432");
        gDBUser = QStringLiteral("orv");
        gDBPass = QStringLiteral("비밀-pass 1");
        gOwnRegNo = QStringLiteral("1238112345");
        gAdminCd = 12;
        gAdminNm = QStringLiteral("본사 상담");
        gAgentCd = 0;
    }
    void TearDown() override {
        env.endStandIns();
        gDBName = m_saved.dbName;
        gDBServer = m_saved.dbServer;
        gDBPort = m_saved.dbPort;
        gDBUser = m_saved.dbUser;
        gDBPass = m_saved.dbPass;
        gOwnRegNo = m_saved.ownRegNo;
        gAdminCd = m_saved.adminCd;
        gAdminNm = m_saved.adminNm;
        gAgentCd = m_saved.agentCd;
    }
    // The arguments are joined with blanks before they are cut at the separator, because a value
    // such as "본사 상담" holds a blank itself and must remain one field.
    static QStringList fields(const StandInRecord& r) { return r.arguments.join(QLatin1Char(' ')).split(kSideArgSeparator); }

private:
    SideLogin m_saved;
};

TEST_F(CidStartTest, TheServerGetsItsLineAndThePasswordOnlyInItsEnvironment) {
    env.putStandIn(QStringLiteral(ORV_SMS_STANDIN), QStringLiteral("Morrab"));
    ASSERT_TRUE(SetCIDOpen(0));
    StandInRecord r;
    ASSERT_TRUE(env.nextReport(&r));
    EXPECT_EQ(r.program, QStringLiteral("Morrab"));
    ASSERT_EQ(r.arguments.size(), 1);
    EXPECT_TRUE(r.arguments[0].endsWith(QStringLiteral("본사 상담■■")));
    // Ten fields by position. The fifth, after the user, is empty: the password is not in the line
    // but in the environment. The ninth is the agent's code, empty here because gAgentCd is 0.
    EXPECT_EQ(fields(r),
              (QStringList{QStringLiteral("shop"), QStringLiteral("127.0.0.1"), QStringLiteral("5432"),
                           QStringLiteral("orv"), QString(), QStringLiteral("1238112345"), QStringLiteral("12"),
                           QStringLiteral("본사 상담"), QString(), QString()}));
    EXPECT_EQ(r.password, gDBPass);
    // The variable must be gone from the started program once it has read it.
    EXPECT_FALSE(r.passwordVariableLeft);
    // The command line is taken from the running process, not from the report, so it is what the
    // system itself shows.
    EXPECT_FALSE(ProcessCommandLine(r.pid).contains(gDBPass.toUtf8()));
    EXPECT_EQ(msgs.count(), 0);
    // While its running name answers, nothing more starts.
    EXPECT_FALSE(SetCIDOpen(0));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidStartTest, TheClientStartsUnlessItsListWindowAnswers) {
    env.putStandIn(QStringLiteral(ORV_SMS_STANDIN), QStringLiteral("Halvex"));
    gAgentCd = 4;
    {
        QLocalServer list;
        // Only the name is held, with no program behind it. The block's end frees it, and the same
        // call then starts the client.
        ASSERT_TRUE(HoldSideProgramName(&list, QStringLiteral("발신자번호 대기 리스트")));
        EXPECT_FALSE(SetCIDOpen(1));
    }
    ASSERT_TRUE(SetCIDOpen(1));
    StandInRecord r;
    ASSERT_TRUE(env.nextReport(&r));
    EXPECT_EQ(r.program, QStringLiteral("Halvex"));
    // With gAgentCd at 4 the ninth field carries the code, where the server's test above found it
    // empty.
    EXPECT_EQ(fields(r).value(8), QStringLiteral("4"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidStartTest, AMissingProgramOrALineThatCannotTravelIsSaid) {
    const struct {
        int type;
        const char* text;
    } missing[] = {
        {0, "CID발신자 Server 프로그램이 없습니다. 업데이트를 진행하여 주십시오."},
        {1, "CID발신자 Client 프로그램이 없습니다. 업데이트를 진행하여 주십시오."},
        {7, "CID발신자 Client 프로그램이 없습니다. 업데이트를 진행하여 주십시오."},
    };
    for (const auto& c : missing) {
        msgs.clear();
        EXPECT_FALSE(SetCIDOpen(c.type));
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(msgs.last().title, kTitle);
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    }

    env.putStandIn(QStringLiteral(ORV_SMS_STANDIN), QStringLiteral("Morrab"));
    msgs.clear();
    // This sign separates the fields, so inside a name it would shift every later field by one.
    // The start is refused and the message names the field at fault.
    gAdminNm = QStringLiteral("김■상담");
    EXPECT_FALSE(SetCIDOpen(0));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("사용자명")));

    // A file that the system will not start names the program.
    gAdminNm = QStringLiteral("상담");
    // The file stays but loses its right to run. It passes as present and fails only when the
    // system is asked to start it, which is a different message from the missing program.
    QFile::setPermissions(SideProgramPath(QStringLiteral("Morrab")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    msgs.clear();
    EXPECT_FALSE(SetCIDOpen(0));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(SideProgramPath(QStringLiteral("Morrab"))));
    EXPECT_EQ(msgs.last().title, kTitle);
}

TEST_F(CidStartTest, TheSetupReadsWhatEachKeyCanMean) {
    const QString file = QDir(env.home()).filePath(QStringLiteral("CIDSetup.ini"));
    EXPECT_EQ(CidSetupPath(), file);
    struct Case {
        const char* what;
        QByteArray ini;
        std::optional<int> role;
        bool open;
        bool smsType;
        int smsNo;
    };
    // The role is 1 for the server, 0 for the client, and has no value for anything else, so "not
    // set" is never read as client. The switches are on only for "1"; "yes" and "2" are off. A
    // number that is missing, not numeric or out of range becomes -1. The broken text is given
    // with its length because a zero byte inside would otherwise end it early.
    const Case cases[] = {
        {"empty role", "[CID]\nCIDCS=\nCIDOPEN=1\n", std::nullopt, true, false, -1},
        {"server, trimmed", "[CID]\nCIDCS= 1 \nCIDSMSTYPE=1\nCIDSMSNO=2\n", 1, false, true, 2},
        {"client", "[CID]\nCIDCS=0\n", 0, false, false, -1},
        {"letters", "[CID]\nCIDCS=abc\nCIDOPEN=yes\nCIDSMSNO=x\n", std::nullopt, false, false, -1},
        {"out of the lists", "[CID]\nCIDCS=2\nCIDOPEN=2\nCIDSMSNO=9\n", std::nullopt, false, false, -1},
        {"broken text", QByteArray("\xff\xfe[CID\x00]\n==\nCIDCS\n\x01\x02\n", 22), std::nullopt, false, false, -1},
        {"no section", "CIDCS=1\n", std::nullopt, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is written whole for each case, so no key of one case is seen by the next.
        WriteFileBytes(file, c.ini);
        const CidSetupValues v = ReadCidSetup(file);
        EXPECT_EQ(v.role, c.role);
        EXPECT_EQ(v.open, c.open);
        EXPECT_EQ(v.smsType, c.smsType);
        EXPECT_EQ(v.smsNo, c.smsNo);
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidStartTest, AWriteKeepsTheKeysInTheirOrderAndOneLineEach) {
    const QString file = QDir(env.home()).filePath(QStringLiteral("CIDSetup.ini"));
    // The file has to exist before the write, as the end of this test shows: WriteCidSetup fills
    // an installation's file and does not create one.
    WriteFileBytes(file, "[CID]\nCIDCS=\n");
    CidSetupValues v;
    v.role = 0;
    v.open = true;
    v.smsNo = -1;
    // A line break would split the value over two lines of the file and lose its rest on reading,
    // so it is written as a blank.
    v.smsMsg = QStringLiteral("[고객성명]님\n전화 바랍니다");
    ASSERT_TRUE(WriteCidSetup(file, v));
    // The bytes are compared whole, which fixes the order of the keys and the UTF-8 text. Values
    // never set here are still written, as 0 or as nothing after the sign.
    EXPECT_EQ(ReadFileBytes(file), QStringLiteral("[CID]\nCIDCS=0\nCIDOPEN=1\nCIDEnOPEN=0\nCIDDisEnOPEN=0\nCIDSMSTYPE=0\n"
                                                  "CIDSMSNO=-1\nCIDSMSTELNO=\nCIDSMSMSG=[고객성명]님 전화 바랍니다\n")
                                       .toUtf8());
    // The installation's file gone: said, and none made.
    QFile::remove(file);
    EXPECT_FALSE(WriteCidSetup(file, v));
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_FALSE(QFileInfo::exists(file));
}

} // namespace
