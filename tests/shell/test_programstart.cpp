/*
 * Checks both ends of a run: which windows close before the program ends, and how it starts from
 * its settings files and its shop and central databases. Settings are written as real files into
 * temporary folders and read back by the functions under test; a bad file has to end in one
 * message naming file and key. The start tests share globals such as gInstall, gConn and
 * gLastAppVer, so some plant an old value first to prove that the call replaces it.
 */
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/settings/AppPaths.h"
#include "core/db/DBConnect.h"
#include "core/settings/IniFile.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "shell/ProgramStart.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// A failed ASSERT leaves only this helper, not the calling test. The QFile closes as it goes out
// of scope, so the text is written out before the caller has it read.
void writeFile(const QString& path, const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

QString settingsText(const DbEndpoint& shop, const DbEndpoint& master) {
    // %1, %4 and %5 occur twice: the master entries take host, user and password from the shop,
    // and only port and name from master. One arg call with all values replaces them in a single
    // pass, so a % inside a value is not taken for a place marker.
    return QStringLiteral("[Install]\nDBSERVER=%1\nDBPORT=%2\nDBNAME=%3\nDBUSER=%4\nDBPASS=%5\n"
                          "MASTERDBHOST=%1\nMASTERDBPORT=%6\nMASTERDBNAME=%7\nMASTERDBUSER=%4\nMASTERDBPASS=%5\n"
                          "SupportTel=1588-1234\nCLIENTCLOCK=1\nNODAYPART=0\n")
        .arg(shop.host, shop.port, shop.name, shop.user, shop.password, master.port, master.name);
}

TEST(ProgramEnd, TheWatchdogsEndClosesEveryWindowButTheMainOneFirst) {
    int ended = 0;
    bool dialogOpenAtEnd = true;
    QWidget main, dialog;
    main.setObjectName(QStringLiteral("MDIForm1"));
    dialog.setObjectName(QStringLiteral("dlgUpdateOrderStep2"));
    // This handler records instead of ending the process. It samples the dialog's visibility at
    // that very moment because the order is the point: the dialog must be closed before the end is
    // reached. The previous handler is put back last, as the setting outlives this test.
    const ProgramEndHandler previous = SetProgramEndHandler([&] {
        ++ended;
        dialogOpenAtEnd = dialog.isVisible();
    });
    InstallProgramEnd();
    InstallProgramEnd(); // once per run: a second call adds no second closing
    main.show();
    dialog.show();
    EndProgram();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(dialogOpenAtEnd);
    EXPECT_TRUE(main.isVisible());
    SetProgramEndHandler(previous);
}

TEST(OwnRegNo, BlanksAndDashesAreRemoved) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("ZodUdir.ini"));
    const struct {
        const char* stored;
        const char* expected;
    } cases[] = {{" 123-45-67890 ", "1234567890"}, {"1234567890  ", "1234567890"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        writeFile(ini, QStringLiteral("[Login]\nOWNREGNO=") + QString::fromUtf8(c.stored) + QStringLiteral("\n"));
        EXPECT_EQ(ReadOwnRegNo(ini), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(ReadOwnRegNo(dir.filePath(QStringLiteral("missing.ini"))), QString());
}

// One way to spoil a valid settings text: drop the line of a key, add a line, or both. An empty
// remove drops nothing.
struct BadSetting {
    const char* name;
    const char* remove; // key line to drop
    const char* add;    // line to add
    const char* key;    // key the message must name
};

// GoogleTest finds this through the type's namespace; without it a failure would print the raw
// bytes of the struct.
void PrintTo(const BadSetting& b, std::ostream* os) { *os << b.name; }

class InstallSettingsTest : public ::testing::TestWithParam<BadSetting> {};

TEST_P(InstallSettingsTest, MissingOrMalformedValueNamesFileAndKey) {
    const BadSetting& b = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Orvessa.conf"));
    QString text = settingsText({QStringLiteral("127.0.0.1"), QStringLiteral("5432"), QStringLiteral("shop"),
                                 QStringLiteral("u"), QStringLiteral("p")},
                                {QStringLiteral("127.0.0.1"), QStringLiteral("5432"), QStringLiteral("QUILCRM")});
    QStringList lines = text.split(QLatin1Char('\n'));
    // The match starts at the line start and includes the equals sign: PortOutOfRange drops
    // MASTERDBPORT=5432 but keeps DBPORT=5432. The 70000 added next lies above 65535, the highest
    // port.
    lines.removeIf([&](const QString& l) { return *b.remove && l.startsWith(QString::fromUtf8(b.remove) + '='); });
    lines << QString::fromUtf8(b.add);
    writeFile(file, lines.join(QLatin1Char('\n')));

    InstallSettings s;
    const auto error = LoadInstallSettings(file, s);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->key, QString::fromUtf8(b.key));
    EXPECT_TRUE(error->message.contains(file));
    EXPECT_TRUE(error->message.contains(QString::fromUtf8(b.key)));
    EXPECT_FALSE(error->message.contains(QStringLiteral("DBPASS=")));

    MessageCapture msgs;
    EXPECT_FALSE(ReadInstallation(file));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_EQ(msgs.last().text, error->message);
}

// Keys that settingsText writes are removed before their bad value is added, so each stands once;
// the other keys are only added. The case names become part of the test names and must be unique,
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Bad, InstallSettingsTest,
                         ::testing::Values(BadSetting{"NoDbName", "DBNAME", "", "DBNAME"},
                                           BadSetting{"PortNotNumber", "DBPORT", "DBPORT=54a2", "DBPORT"},
                                           BadSetting{"PortOutOfRange", "MASTERDBPORT", "MASTERDBPORT=70000", "MASTERDBPORT"},
                                           BadSetting{"SwitchNotFlag", "CLIENTCLOCK", "CLIENTCLOCK=maybe", "CLIENTCLOCK"},
                                           BadSetting{"BadZone", "", "TIMEZONE=Asia/Seoul'; drop", "TIMEZONE"},
                                           BadSetting{"PartnerCodeForm", "", "ETAXPARTNERCODE=q12345", "ETAXPARTNERCODE"},
                                           BadSetting{"ETaxTimeoutZero", "", "ETAXTIMEOUT=0", "ETAXTIMEOUT"},
                                           BadSetting{"FileWebNotWeb", "", "FTPWEBURL=ftp://127.0.0.1:2121", "FTPWEBURL"},
                                           BadSetting{"SmsWebNotWeb", "", "SMSWEBHOST=sms.example.kr", "SMSWEBHOST"},
                                           BadSetting{"SmsWebTimeoutZero", "", "SMSWEBTIMEOUT=0", "SMSWEBTIMEOUT"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InstallSettingsFile, MissingFileIsNamed) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Orvessa.conf"));
    MessageCapture msgs;
    EXPECT_FALSE(ReadInstallation(file));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(file));
}

class ProgramStartTest : public DbTest {};

TEST_F(ProgramStartTest, StartReadsEverythingFromTheSettingsFolder) {
    QTemporaryDir dir;
    // Set before AppFile is called, so that both files land in the temporary folder where
    // StartSession is to find them.
    qputenv("ORVESSA_HOME", dir.path().toUtf8());
    writeFile(AppFile(QStringLiteral("ZodUdir.ini")), QStringLiteral("[Login]\nOWNREGNO= 214-86-12341 \n"));
    writeFile(AppFile(kInstallSettingsFile), settingsText(gInstall.shop, gInstall.master));
    // The row of type '12' holds the higher version, so getting 3.1.7 shows that the row is chosen
    // by its type.
    TestSql(crmDb(), QStringLiteral("INSERT INTO AppVer (ServiceType, AppVersion) VALUES ('11', '3.1.7'), ('12', '9.9.9')"));
    gDBName.clear();
    MessageCapture msgs;

    EXPECT_TRUE(StartSession());
    qunsetenv("ORVESSA_HOME");
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(gOwnRegNo, QStringLiteral("2148612341"));
    EXPECT_EQ(gDBName, shopDb());
    EXPECT_EQ(gLastAppVer, QStringLiteral("3.1.7"));
    EXPECT_TRUE(gInstall.clientClock);
    EXPECT_FALSE(gInstall.noDayPart);
    EXPECT_EQ(gInstall.supportTel, QStringLiteral("1588-1234"));
    EXPECT_FALSE(gConn.isOpen());
    // gInstall outlives the test, so the switch that CLIENTCLOCK=1 turned on is turned off again.
    gInstall.clientClock = false;
}

TEST_F(ProgramStartTest, CentralConnectionEndsWithCloseAndTheShopComesBack) {
    ASSERT_TRUE(OpenMasterDB());
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT current_database() AS Db")));
    EXPECT_EQ(gRs.text(u"Db"), crmDb());
    CloseDB();
    EXPECT_FALSE(gConn.isOpen());
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT current_database() AS Db")));
    EXPECT_EQ(gRs.text(u"Db"), shopDb());
}

TEST_F(ProgramStartTest, UnreachableCentralServerLeavesTheVersionEmpty) {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Listening on port 0 lets the system pick a free port, and closing leaves one where nobody
    // answers. The number is read before the close because a closed server reports 0.
    gInstall.master.port = QString::number(probe.serverPort());
    probe.close();
    gLastAppVer = QStringLiteral("old");
    MessageCapture msgs;
    ReadLastAppVer();
    EXPECT_EQ(gLastAppVer, QString());
    ASSERT_EQ(msgs.count(), 1); // once, not once per attempt
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("★ 데이터베이스서버 상태를 확인하여 주십시오.!")));
    // The shop is not affected.
    EXPECT_TRUE(OpenDB());
}

// Unlike an unreachable server, a missing version is no error: the old value is cleared without a
// message.
TEST_F(ProgramStartTest, NoPublishedVersionLeavesItEmpty) {
    MessageCapture msgs;
    gLastAppVer = QStringLiteral("old");
    ReadLastAppVer();
    EXPECT_EQ(gLastAppVer, QString());
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
