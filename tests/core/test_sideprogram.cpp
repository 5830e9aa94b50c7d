// The side programs' argument lines, built and read by one routine, the password's hand-over in
// the environment, and the running name that tells an open copy.
#include "QStringPrint.h"

#include "core/settings/AppPaths.h"
#include "core/app/SideProgram.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString S = QString(kSideArgSeparator);

// A complete login that the tests alter one field at a time. The blank in adminNm matters: it lets
// a line be split into pieces at that point.
SideLogin login() {
    SideLogin l;
    l.dbName = QStringLiteral("shop");
    l.dbServer = QStringLiteral("10.0.0.5");
    l.dbPort = QStringLiteral("5432");
    l.dbUser = QStringLiteral("orvessa");
    l.dbPass = QStringLiteral("s3cret");
    l.adminCd = 0;
    l.adminNm = QStringLiteral("홍 길동");
    l.ownRegNo = QStringLiteral("1238112345");
    l.agentCd = 0;
    return l;
}

TEST(SideArgs, EachLineKeepsItsFieldsAndLeavesThePasswordOut) {
    SideLogin branch = login();
    branch.adminCd = 17;
    branch.agentCd = 3;
    struct Case {
        SideLine form;
        SideLogin login;
        QString line;
    };
    // The two separators at the end leave the fifth field empty, so the fields after it keep their
    // positions. The password is not in the line at all.
    const QString head = QStringLiteral("shop") + S + QStringLiteral("10.0.0.5") + S + QStringLiteral("5432") + S +
                         QStringLiteral("orvessa") + S + S;
    // A zero adminCd is written as "0", but a zero agentCd is written as an empty field. The
    // CallerId line also puts the registration number before the user and ends with a separator.
    const Case cases[] = {
        {SideLine::Pellum, login(), head + QStringLiteral("0") + S + QStringLiteral("홍 길동") + S + QStringLiteral("1238112345")},
        {SideLine::Nerrow, login(), head + QStringLiteral("0") + S + QStringLiteral("홍 길동")},
        {SideLine::CallerId, login(),
         head + QStringLiteral("1238112345") + S + QStringLiteral("0") + S + QStringLiteral("홍 길동") + S + S},
        {SideLine::CallerId, branch,
         head + QStringLiteral("1238112345") + S + QStringLiteral("17") + S + QStringLiteral("홍 길동") + S +
             QStringLiteral("3") + S},
    };
    for (const Case& c : cases) {
        const std::optional<QString> line = BuildSideArgs(c.form, c.login);
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(*line, c.line);
        EXPECT_FALSE(line->contains(QStringLiteral("s3cret")));
        // The reader gives back what was built, the password from beside the line.
        QString fault;
        const std::optional<SideLogin> read = ReadSideArgs(c.form, {*line}, QStringLiteral("s3cret"), &fault);
        ASSERT_TRUE(read.has_value()) << fault.toStdString();
        EXPECT_EQ(read->dbName, c.login.dbName);
        EXPECT_EQ(read->dbPort, c.login.dbPort);
        EXPECT_EQ(read->dbPass, QStringLiteral("s3cret"));
        EXPECT_EQ(read->adminCd, c.login.adminCd);
        EXPECT_EQ(read->adminNm, c.login.adminNm);
        // Nerrow's line has no registration number and only CallerId's has an agent code, so these
        // are compared just for the forms that carry them.
        if (c.form != SideLine::Nerrow) {
            EXPECT_EQ(read->ownRegNo, c.login.ownRegNo);
        }
        if (c.form == SideLine::CallerId) {
            EXPECT_EQ(read->agentCd, c.login.agentCd);
        }
    }
    // A line that came in pieces (split at its blanks) reads the same.
    const QString line = *SMSArgs(login(), true);
    const std::optional<SideLogin> pieces = ReadSideArgs(SideLine::Pellum, line.split(QLatin1Char(' ')), QString());
    ASSERT_TRUE(pieces.has_value());
    EXPECT_EQ(pieces->adminNm, QStringLiteral("홍 길동"));
}

TEST(SideArgs, AValueThatWouldBreakTheLineIsRefusedByName) {
    struct Case {
        void (*spoil)(SideLogin&);
        const char* field;
    };
    // A separator inside a value would shift the fields after it. Line breaks, tabs and a null
    // character are refused too, and the fault holds the Korean name of the field concerned.
    const Case cases[] = {
        {[](SideLogin& l) { l.adminNm = QStringLiteral("홍■길동"); }, "사용자명"},
        {[](SideLogin& l) { l.adminNm = QStringLiteral("홍\r\n길동"); }, "사용자명"},
        {[](SideLogin& l) { l.dbName = QString(QStringLiteral("shop")) + QChar(0); }, "데이터베이스명"},
        {[](SideLogin& l) { l.ownRegNo = QStringLiteral("123\t45"); }, "사업자번호"},
    };
    for (const Case& c : cases) {
        SideLogin l = login();
        c.spoil(l);
        QString fault;
        EXPECT_FALSE(BuildSideArgs(SideLine::Pellum, l, &fault).has_value());
        EXPECT_EQ(fault, QString::fromUtf8(c.field));
    }
    // Quotes and blanks travel as they are.
    SideLogin quoted = login();
    // The quotes, the blanks and "$(id)" must come back literally, so neither the builder nor the
    // reader may escape or expand them.
    quoted.adminNm = QStringLiteral("'홍' \"길동\" $(id)");
    const std::optional<SideLogin> read =
        ReadSideArgs(SideLine::Pellum, {*SMSArgs(quoted, true)}, QString());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->adminNm, quoted.adminNm);
}

TEST(SideArgs, ALineWithAFieldMissingOrNoNumberIsRefused) {
    const QString full = *SMSArgs(login(), true);
    // The full Pellum line has eight fields; cutting at the last separator drops the registration
    // number and leaves seven.
    const QString seven = full.left(full.lastIndexOf(S));
    struct Case {
        SideLine form;
        QStringList arguments;
        const char* says;
    };
    // Seven fields are too few for Pellum, and Pellum's eight are too few for CallerId. In the
    // last row "■0■" occurs once in the line, around the user code, so the replacement puts a word
    // where a number is required.
    const Case cases[] = {
        {SideLine::Pellum, {}, "없습니다"},
        {SideLine::Pellum, {QStringLiteral("  ")}, "없습니다"},
        {SideLine::Pellum, {seven}, "모자랍니다"},
        {SideLine::CallerId, {full}, "모자랍니다"},
        {SideLine::Nerrow, {QString(seven).replace(QStringLiteral("■0■"), QStringLiteral("■영■"))}, "숫자가 아닙니다"},
    };
    for (const Case& c : cases) {
        QString fault;
        EXPECT_FALSE(ReadSideArgs(c.form, c.arguments, QString(), &fault).has_value()) << c.says;
        EXPECT_TRUE(fault.contains(QString::fromUtf8(c.says))) << fault.toStdString();
    }
    // Nerrow reads Pellum's line too: parts past its seventh are left.
    EXPECT_TRUE(ReadSideArgs(SideLine::Nerrow, {full}, QString()).has_value());
}

TEST(SidePassword, TheReaderTakesItOutOfItsEnvironment) {
    qputenv(kSidePasswordVariable, "pw-of-the-shop");
    EXPECT_EQ(TakeSidePassword(), QStringLiteral("pw-of-the-shop"));
    // Taking the password also removes the variable, so a second call returns an empty string and
    // processes started later do not inherit it.
    EXPECT_FALSE(qEnvironmentVariableIsSet(kSidePasswordVariable));
    EXPECT_EQ(TakeSidePassword(), QString());
}

TEST(SideRunning, ACopyHoldsItsNameUntilItEnds) {
    QTemporaryDir folder;
    // The held name depends on the program folder, so a fresh temporary folder keeps this test
    // apart from copies running on the same machine.
    SetProgramDir(folder.path());
    EXPECT_FALSE(SideProgramRunning(QStringLiteral("Pellum")));
    {
        // The block sets how long the name is held: when first is destroyed at its end, the name
        // must be free again.
        QLocalServer first;
        ASSERT_TRUE(HoldSideProgramName(&first, QStringLiteral("Pellum")));
        EXPECT_TRUE(SideProgramRunning(QStringLiteral("Pellum")));
        EXPECT_TRUE(SideProgramRunning(QStringLiteral("PELLUM"))) << "letter case aside";
        EXPECT_FALSE(SideProgramRunning(QStringLiteral("Nerrow")));
        QLocalServer second;
        EXPECT_FALSE(HoldSideProgramName(&second, QStringLiteral("Pellum")));
    }
    EXPECT_FALSE(SideProgramRunning(QStringLiteral("Pellum")));
    // Another installation's copy is not this one's.
    QTemporaryDir other;
    QLocalServer elsewhere;
    SetProgramDir(other.path());
    ASSERT_TRUE(HoldSideProgramName(&elsewhere, QStringLiteral("Pellum")));
    // The server elsewhere goes on listening while the folder is switched back, so the check below
    // fails if the name does not depend on the folder.
    SetProgramDir(folder.path());
    EXPECT_FALSE(SideProgramRunning(QStringLiteral("Pellum")));
    // A name left behind by a copy that died is taken over: its socket file, bound and never closed.
    const QString path = QDir::tempPath() + QLatin1Char('/') + SideProgramServerName(QStringLiteral("Nerrow"));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    // Strictly less, so that a zero byte from the cleared struct is left to end the path.
    ASSERT_LT(size_t(bytes.size()), sizeof(addr.sun_path));
    std::memcpy(addr.sun_path, bytes.constData(), size_t(bytes.size()));
    // Binding creates the socket file, and closing the descriptor does not delete it. Nothing ever
    // listened on it, so a connection attempt is refused, as after a copy that died.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));
    // The file alone must not count as a running copy; something has to answer on it.
    EXPECT_FALSE(SideProgramRunning(QStringLiteral("Nerrow")));
    QLocalServer revived;
    EXPECT_TRUE(HoldSideProgramName(&revived, QStringLiteral("Nerrow")));
    EXPECT_TRUE(SideProgramRunning(QStringLiteral("Nerrow")));
    // The program folder is shared by the whole process, so it is reset before later tests run.
    SetProgramDir(QString());
}

} // namespace
