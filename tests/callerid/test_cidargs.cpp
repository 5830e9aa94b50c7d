// The caller-ID programs' start: the argument line as each program reads it, and their database
// layer with its one reporter, against the test server.
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "callerid/CidArgs.h"
#include "callerid/CidDb.h"
#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/app/SideProgram.h"

namespace {

const QString kSep = QString(kSideArgSeparator);
const QString kHalvexTitle = QStringLiteral("발신자번호 클라이언트용 - 오류 발생 !!!!");
const QString kMorrabTitle = QStringLiteral("발신자번호 표시 서버용 - 오류!!!");

// The last value gets its separator too: two values a and b give a, separator, b, separator.
QString line(const QStringList& values) {
    QString text;
    for (const QString& v : values)
        text += v + kSep;
    return text;
}

// The fields in the line's order: database name, server, port, user, password (left empty),
// registration number, staff code, staff name, branch. The cases below change them by index, 7
// being the name and 8 the branch.
const QStringList kNine = {QStringLiteral("shop"), QStringLiteral("db.local"), QStringLiteral("5432"),
                           QStringLiteral("orv"),  QString(),                  QStringLiteral("1238112345"),
                           QStringLiteral("7"),    QStringLiteral("김상담"),   QStringLiteral("3")};

class CidArgsTest : public DbTest {
protected:
    MessageCapture msgs;
    // The reporter and gCidArgs are global, so what one test sets would reach the next if it were
    // not reset here.
    void TearDown() override {
        SetShowDBError({});
        gCidArgs = CidArgValues();
        DbTest::TearDown();
    }
    // The test database as the line would name it.
    void pointAtShop() {
        gCidArgs.dbServer = gDBServer;
        gCidArgs.dbPort = gDBPort;
        gCidArgs.dbName = gDBName;
        gCidArgs.dbUser = gDBUser;
        gCidArgs.dbPass = gDBPass;
    }
};

// Runs one table through both programs. They part on a blank line, where Halvex goes on after its
// box and Morrab stops, and on a branch of 0 between blanks, which Halvex reads as no branch and
// Morrab keeps as it stands.
TEST_F(CidArgsTest, EachProgramReadsTheLineAsItsOwn) {
    struct Case {
        const char* what;
        CidProgram program;
        QString arguments;
        bool goesOn;
        QString adminNm, agentCd;
        QStringList titles; // the boxes shown, in order
    };
    // Seven values end at the staff code, so the name is missing and a box is due; eight lack only
    // the branch, which passes without one.
    QStringList seven = kNine.mid(0, 7);
    QStringList branchZero = kNine;
    branchZero[8] = QStringLiteral("0");
    QStringList branchBlankZero = kNine;
    branchBlankZero[8] = QStringLiteral(" 0 ");
    QStringList hundred = kNine;
    // 9 values and 91 more make 100; the extra ones must not disturb the first nine.
    for (int i = 0; i < 91; ++i)
        hundred << QStringLiteral("x%1").arg(i);
    QStringList splitName = kNine;
    // The separator inside the name shifts what follows: field 7 becomes 김, field 8 (the branch)
    // becomes 상담, and the real branch 3 lands in field 9, where it is not read as the branch.
    splitName[7] = QStringLiteral("김") + kSep + QStringLiteral("상담");
    const Case cases[] = {
        {"blanks only", CidProgram::Halvex, QStringLiteral("   "), true, QString(), QString(),
         {QStringLiteral("데이터베이스 연결실패")}},
        {"blanks only", CidProgram::Morrab, QStringLiteral("   "), false, QString(), QString(),
         {QStringLiteral("연결실패")}},
        {"branch 0", CidProgram::Halvex, line(branchZero), true, QStringLiteral("김상담"), QString(), {}},
        {"branch 0", CidProgram::Morrab, line(branchZero), true, QStringLiteral("김상담"), QString(), {}},
        {"branch 0 between blanks", CidProgram::Halvex, line(branchBlankZero), true, QStringLiteral("김상담"),
         QString(), {}},
        {"branch 0 between blanks", CidProgram::Morrab, line(branchBlankZero), true, QStringLiteral("김상담"),
         QStringLiteral(" 0 "), {}},
        {"eight values", CidProgram::Halvex, line(kNine.mid(0, 8)), true, QStringLiteral("김상담"), QString(), {}},
        {"eight values", CidProgram::Morrab, line(kNine.mid(0, 8)), true, QStringLiteral("김상담"), QString(), {}},
        {"seven values", CidProgram::Halvex, line(seven), true, QString(), QString(),
         {QStringLiteral("파라미터 오류"), kHalvexTitle}},
        {"seven values", CidProgram::Morrab, line(seven), true, QString(), QString(), {kMorrabTitle}},
        {"a hundred fields", CidProgram::Halvex, line(hundred), true, QStringLiteral("김상담"), QStringLiteral("3"),
         {}},
        {"a value holding the separator", CidProgram::Halvex, line(splitName), true, QStringLiteral("김"),
         QStringLiteral("상담"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the boxes are cleared between cases, not gCidArgs. The seven-value case follows one
        // that read 김상담, so its empty name also shows that nothing is left over from the line
        // before.
        msgs.clear();
        InstallCidReporter(c.program);
        EXPECT_EQ(ReadCidArgs(c.program, {c.arguments}, QStringLiteral("pw")), c.goesOn);
        EXPECT_EQ(CidAdminNm(), c.adminNm);
        EXPECT_EQ(gCidArgs.agentCd, c.agentCd);
        QStringList titles;
        for (const MsgRequest& m : msgs.shown())
            titles << m.title;
        // Comparing whole lists checks the number and order of the boxes as well: seven values
        // give Halvex the parameter box first, then its reporter's.
        EXPECT_EQ(titles, c.titles);
    }
    // The password is the environment's, never the line's field.
    ReadCidArgs(CidProgram::Halvex, {line(kNine)}, QStringLiteral("secret"));
    EXPECT_EQ(CidDBPass(), QStringLiteral("secret"));
    EXPECT_EQ(CidDBName(), QStringLiteral("shop"));
    EXPECT_EQ(CidDBServer(), QStringLiteral("db.local"));
    EXPECT_EQ(CidDBPort(), QStringLiteral("5432"));
    EXPECT_EQ(CidDBUser(), QStringLiteral("orv"));
    EXPECT_EQ(CidAdminCd(), QStringLiteral("7"));
}

TEST_F(CidArgsTest, TheLineThatOrvessaBuildsReadsBackWhole) {
    // The two zeros come back differently: the staff code is read as "0", while branch 0 means no
    // branch and is written as an empty value. The name holds a blank to show that it stays one
    // field.
    SideLogin login{QStringLiteral("shop"), QStringLiteral("10.0.0.2"), QStringLiteral("5433"), QStringLiteral("orv"),
                    QStringLiteral("pw"),   0, QStringLiteral("본사 관리자"), QStringLiteral("1238112345"), 0};
    const std::optional<QString> built = CIDArgs(login);
    ASSERT_TRUE(built);
    // The first separator closes the name, the second the empty branch after it.
    EXPECT_TRUE(built->endsWith(QStringLiteral("본사 관리자") + kSep + kSep));
    InstallCidReporter(CidProgram::Halvex);
    EXPECT_TRUE(ReadCidArgs(CidProgram::Halvex, {*built}, login.dbPass));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(CidDBServer(), QStringLiteral("10.0.0.2"));
    EXPECT_EQ(CidDBPort(), QStringLiteral("5433"));
    EXPECT_EQ(CidAdminCd(), QStringLiteral("0"));
    EXPECT_EQ(gCidArgs.ownRegNo, QStringLiteral("1238112345"));
    EXPECT_TRUE(gCidArgs.agentCd.isEmpty());
}

// Title and program go together, while icon and text depend on the error number alone, so one
// table serves both reporters.
TEST_F(CidArgsTest, EachReporterTitlesAndWordsTheErrorItsWay) {
    struct Case {
        long number;
        bool shown;
        MsgIcon icon;
        QString tail;
    };
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    const Case cases[] = {
        {DbErr::None, false, MsgIcon::None, QString()},
        {DbErr::Raised, true, MsgIcon::Information, QString()},
        {DbErr::ServerUnreachable, true, MsgIcon::Critical,
         crlf2 + QStringLiteral("데이터베이스를 오픈 할수가 없습니다. 종료하여 주십시오.")},
        {DbErr::IntegrityViolation, true, MsgIcon::Critical, crlf2 + QStringLiteral("데이터베이스 저장 프로시저 내부시스템 오류")},
        {DbErr::CommandFailed, true, MsgIcon::Critical, QString()},
    };
    for (CidProgram program : {CidProgram::Halvex, CidProgram::Morrab}) {
        InstallCidReporter(program);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.number);
            msgs.clear();
            // Set before each call because the reporter has to clear it even for DbErr::None,
            // where no box appears.
            gBusy = true;
            CidShowDBError({c.number, QStringLiteral("설명"), QString()});
            EXPECT_FALSE(gBusy);
            // An ASSERT, since msgs.last() below needs a box to look at.
            ASSERT_EQ(msgs.count(), c.shown ? 1 : 0);
            if (!c.shown)
                continue;
            EXPECT_EQ(msgs.last().title, program == CidProgram::Halvex ? kHalvexTitle : kMorrabTitle);
            EXPECT_EQ(msgs.last().icon, c.icon);
            EXPECT_EQ(msgs.last().text, QStringLiteral("☞ : 설명") + c.tail);
        }
    }
}

TEST_F(CidArgsTest, TheLayerReportsThroughTheProgramsReporterAndClosesTheConnection) {
    InstallCidReporter(CidProgram::Morrab);
    pointAtShop();
    ASSERT_TRUE(CidOpenDB());
    EXPECT_TRUE(CidOpenRs(QStringLiteral("SELECT 1 AS One")));
    // The failed statement must do two things at once: show one box through the installed reporter
    // and close the connection.
    EXPECT_FALSE(CidOpenRs(QStringLiteral("SELECT * FROM NoSuchTable")));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, kMorrabTitle);
    EXPECT_FALSE(gConn.isOpen());
    // The next action opens it afresh; the statement's values are parameters.
    ASSERT_TRUE(CidOpenDB());
    EXPECT_TRUE(CidExecSQL(QStringLiteral("SELECT ?::text"), {QStringLiteral("10.0.0.9")}));
    CidCloseDB();
    // A second close on a closed connection must pass quietly; the count below is still the one
    // box from the failed SELECT.
    CidCloseDB();
    EXPECT_FALSE(gConn.isOpen());
    EXPECT_EQ(msgs.count(), 1);

    // A server that does not answer: the box names the database that cannot be opened.
    msgs.clear();
    // The connection was closed above, so CidOpenDB has to connect anew and meets this port, where
    // no database server is expected to listen.
    gCidArgs.dbPort = QStringLiteral("1");
    EXPECT_FALSE(CidOpenDB());
    // At least one box, not exactly one: only the last one's ending is fixed here.
    ASSERT_GE(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.endsWith(QStringLiteral("데이터베이스를 오픈 할수가 없습니다. 종료하여 주십시오.")))
        << msgs.last().text.toStdString();
}

// The reporter alone is called with ObjectNotSet, the error of the test's name. Halvex answers by
// opening the connection again, Morrab leaves it closed, and neither shows a box.
TEST_F(CidArgsTest, OnlyTheClientOpensTheConnectionAgainOnNinetyOne) {
    pointAtShop();
    for (CidProgram program : {CidProgram::Halvex, CidProgram::Morrab}) {
        InstallCidReporter(program);
        // Closed before each report, so that an open connection afterwards can only be the
        // reporter's doing; it also ends the one Halvex opened before Morrab's turn.
        CidCloseDB();
        CidShowDBError({DbErr::ObjectNotSet, QString(), QString()});
        EXPECT_EQ(gConn.isOpen(), program == CidProgram::Halvex);
        EXPECT_EQ(msgs.count(), 0);
    }
    CidCloseDB();
}

} // namespace
