// The caller-ID server's settings against the test server: CIDSetup.ini's role and the settings
// row's columns read, the address published, and the setup panel's save with its refusals.
#include "CidServerEnv.h"
#include "MessageCapture.h"
#include "SecondDesk.h"
#include "TestDatabase.h"

#include "callerid/CidArgs.h"
#include "callerid/CidDb.h"
#include "callerid/server/CidSettings.h"
#include "callerid/server/CidDevice.h"
#include "core/db/DBConnect.h"
#include "core/settings/Session.h"

#include <QTemporaryDir>

namespace {

const QString kMorrabTitle = QStringLiteral("발신자번호 표시 서버용 - 오류!!!");

// Every test of this fixture starts from a single Setup row. The functions under test use the
// caller-ID connection that CidOpenDB opens, while shopSql and shopScalar change and read the row
// over the shop test connection, so a check sees what was really stored and not what the caller-ID
// side believes.
class CidSettingsTest : public DbTest {
protected:
    MessageCapture msgs;
    CidServerEnv env;

    void SetUp() override {
        DbTest::SetUp();
        InstallCidReporter(CidProgram::Morrab);
        // CidOpenDB connects by gCidArgs, so the test database's address is copied there before a
        // test opens anything.
        gCidArgs.dbServer = gDBServer;
        gCidArgs.dbPort = gDBPort;
        gCidArgs.dbName = gDBName;
        gCidArgs.dbUser = gDBUser;
        gCidArgs.dbPass = gDBPass;
        // A settings row that no server has saved yet: its caller-ID columns are Null.
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, RegDt) VALUES ('오르베사렌트카', getdate())"));
    }
    // The reporter and gCidArgs are global and outlive the fixture. They are reset here, after the
    // caller-ID connection is closed and before the base class takes the database down, so that
    // the next test inherits neither.
    void TearDown() override {
        CidCloseDB();
        SetShowDBError({});
        gCidArgs = CidArgValues();
        DbTest::TearDown();
    }
    QString columns() {
        return shopScalar(QStringLiteral("SELECT concat_ws('|', CIDType, CIDLineCnt, CIDCom1, CIDCom2, CIDCom3, CIDCom4, "
                                         "MorrabIP, MorrabPort) FROM Setup"))
            .toString();
    }
};

// The same `s` goes through all three loads on purpose: what one load leaves untouched is still
// there to be checked after the next.
TEST_F(CidSettingsTest, TheLoaderTakesTheRoleAndTheRowAndKeepsWhatIsMissing) {
    CidServerSettings s;
    // No CIDSetup.ini, a row of Nulls: empty settings, line count 0.
    ASSERT_TRUE(CidOpenDB());
    EXPECT_TRUE(LoadCidSettings(s));
    EXPECT_TRUE(s.serverFlag.isEmpty());
    EXPECT_TRUE(s.deviceKind.isEmpty());
    EXPECT_EQ(s.lineCount, 0);
    EXPECT_TRUE(s.port.isEmpty());
    EXPECT_FALSE(gBusy);

    env.role(QStringLiteral(" 1 "));
    // CIDCom2 is 0 and CIDCom3 stays Null: the first must arrive as the text "0", the second as an
    // empty text, so the two remain distinguishable.
    shopSql(QStringLiteral("UPDATE Setup SET CIDType = '3', CIDLineCnt = 4, CIDCom1 = 1, CIDCom2 = 0, MorrabPort = 9100"));
    EXPECT_TRUE(LoadCidSettings(s));
    EXPECT_EQ(s.serverFlag, QStringLiteral("1"));
    EXPECT_EQ(s.deviceKind, QStringLiteral("3"));
    EXPECT_EQ(s.lineCount, 4);
    EXPECT_EQ(s.port, QStringLiteral("9100"));
    EXPECT_EQ(s.com[0], QStringLiteral("1"));
    EXPECT_EQ(s.com[1], QStringLiteral("0"));
    EXPECT_TRUE(s.com[2].isEmpty());

    // An empty CIDCS and no settings row change nothing.
    env.role(QString());
    shopSql(QStringLiteral("DELETE FROM Setup"));
    // A missing row is no failure: the load returns true, and "1" and "3" are left from the load
    // before.
    EXPECT_TRUE(LoadCidSettings(s));
    EXPECT_EQ(s.serverFlag, QStringLiteral("1"));
    EXPECT_EQ(s.deviceKind, QStringLiteral("3"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidSettingsTest, ThePublicationWritesBothValuesOrFailsOnABadPort) {
    ASSERT_TRUE(CidOpenDB());
    // The blanks around the port are trimmed before it is stored: " 5500 " becomes 5500.
    EXPECT_EQ(PublishServerAddress(QStringLiteral("192.168.0.7"), QStringLiteral(" 5500 ")), CidPublish::Published);
    EXPECT_EQ(columns(), QStringLiteral("192.168.0.7|5500"));
    // A port that is no port: nothing written, nothing said.
    for (const char* port : {"5/0", "70000", "0", "-5", ""}) {
        SCOPED_TRACE(port);
        // The address differs from the one published above, so even a half-done write would show
        // in columns() afterwards.
        EXPECT_EQ(PublishServerAddress(QStringLiteral("10.0.0.1"), QString::fromLatin1(port)), CidPublish::BadPort);
    }
    EXPECT_EQ(columns(), QStringLiteral("192.168.0.7|5500"));
    EXPECT_EQ(msgs.count(), 0);
    // An address that tries to end the statement is only a value.
    EXPECT_EQ(PublishServerAddress(QStringLiteral("1'; DROP TABLE Setup; --"), QStringLiteral("5501")),
              CidPublish::Failed) << "longer than the column";
    ASSERT_EQ(msgs.count(), 1);
    ASSERT_TRUE(CidOpenDB());
    // Short enough for the column, the quote and the dashes are stored as they stand, which shows
    // that the text never becomes part of the statement.
    EXPECT_EQ(PublishServerAddress(QStringLiteral("1';--"), QStringLiteral("5501")), CidPublish::Published);
    EXPECT_EQ(columns(), QStringLiteral("1';--|5501"));

    // No settings row: no address reaches the workstations, and the server says so.
    msgs.clear();
    shopSql(QStringLiteral("DELETE FROM Setup"));
    ASSERT_TRUE(CidOpenDB());
    // An update that finds no row counts as Failed and brings a box, unlike BadPort, which is left
    // to the caller without one.
    EXPECT_EQ(PublishServerAddress(QStringLiteral("10.0.0.1"), QStringLiteral("5500")), CidPublish::Failed);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, kMorrabTitle);
}

TEST_F(CidSettingsTest, TheSaveStoresTheEightColumnsAndRefusesWhatNoListHolds) {
    CidSetupChoice c;
    c.kind = 3;
    c.lines = 4;
    c.com[0] = 1;
    c.com[3] = 8;
    ASSERT_TRUE(CidOpenDB());
    ASSERT_TRUE(SaveCidSetup(c, QStringLiteral("10.1.2.3"), QStringLiteral("5600")));
    // The COM entries that were not set are written as 0 and not as Null, so all eight parts
    // appear.
    EXPECT_EQ(columns(), QStringLiteral("3|4|1|0|0|8|10.1.2.3|5600"));
    ASSERT_TRUE(CidOpenDB());
    ASSERT_TRUE(CidOpenRs(QStringLiteral("select * from sGet_CIDSetup()")));
    ASSERT_EQ(gRs.recordCount(), 1);
    gRs.moveFirst();
    for (const char* col : {"CIDType", "CIDLineCnt", "MorrabIP", "MorrabPort", "CIDCom1", "CIDCom2", "CIDCom3", "CIDCom4"})
        EXPECT_GE(gRs.fieldIndex(QString::fromLatin1(col)), 0) << col;
    // With the eight names found above, a count of eight means that the function returns no
    // further column.
    EXPECT_EQ(gRs.fieldCount(), 8);

    struct Case {
        const char* what;
        CidSetupChoice choice;
        QString port;
        MsgIcon icon;
    };
    // Each copy spoils one field of a choice that was just saved successfully, so the refusal can
    // only come from that field. COM 8 was accepted above; 9 is the first number beyond it.
    CidSetupChoice kind7 = c, lines21 = c, com9 = c;
    kind7.kind = 7;
    lines21.lines = 21;
    com9.com[2] = 9;
    const Case cases[] = {
        {"a port text with a slash", c, QStringLiteral("5/0"), MsgIcon::Critical},
        {"a port beyond 65535", c, QStringLiteral("70000"), MsgIcon::Critical},
        {"a device kind 7", kind7, QStringLiteral("5600"), MsgIcon::Information},
        {"21 lines", lines21, QStringLiteral("5600"), MsgIcon::Information},
        {"COM 9", com9, QStringLiteral("5600"), MsgIcon::Information},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        msgs.clear();
        ASSERT_TRUE(CidOpenDB());
        EXPECT_FALSE(SaveCidSetup(k.choice, QStringLiteral("10.9.9.9"), k.port));
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().icon, k.icon);
        EXPECT_EQ(columns(), QStringLiteral("3|4|1|0|0|8|10.1.2.3|5600"));
    }

    // A shop without its settings row stores nothing and is told so.
    shopSql(QStringLiteral("DELETE FROM Setup"));
    msgs.clear();
    ASSERT_TRUE(CidOpenDB());
    // The same choice, address and port were saved above, so only the missing row can cause this
    // refusal.
    EXPECT_FALSE(SaveCidSetup(c, QStringLiteral("10.1.2.3"), QStringLiteral("5600")));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("환경설정 자료가 없어"))) << msgs.last().text.toStdString();
}

TEST_F(CidSettingsTest, ASaveWaitsForADeskSavingTheSettingsAndKeepsItsColumns) {
    CidSetupChoice c;
    c.kind = 1;
    c.lines = 2;
    {
        // The settings dialog of another desk holds the row while it stores the shop's name.
        SecondDesk desk(shopDb(), {{QStringLiteral("UPDATE Setup SET CompanyNm = ?"), {QStringLiteral("다른책상렌트")}}},
                        SecondDesk::Then::Commit);
        ASSERT_TRUE(CidOpenDB());
        EXPECT_TRUE(SaveCidSetup(c, QStringLiteral("10.0.0.4"), QStringLiteral("5500")));
        desk.finish();
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
        // Proves that the save really met the held row. Without this the test would also pass if
        // the two saves had merely run one after the other.
        EXPECT_TRUE(desk.sawWaiter());
    }
    EXPECT_EQ(columns(), QStringLiteral("1|2|0|0|0|0|10.0.0.4|5500"));
    // The save must write its own columns only; writing back a whole row read before the wait
    // would undo the other desk's name.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CompanyNm FROM Setup")).toString(), QStringLiteral("다른책상렌트"));
}

// Kind "7" and COM "12" fall back to 0 and each adds a fault, in the order device, then ports;
// com[0] is named COM1. The valid "3" and the 4 lines pass unchanged.
TEST(CidChoice, StoredValuesOutsideTheListsShowTheFirstItemAndAreNamed) {
    CidServerSettings s;
    s.deviceKind = QStringLiteral("7");
    s.lineCount = 4;
    s.com[0] = QStringLiteral("12");
    s.com[1] = QStringLiteral("3");
    QStringList faults;
    const CidSetupChoice c = CidChoiceOfSettings(s, &faults);
    EXPECT_EQ(c.kind, 0);
    EXPECT_EQ(c.lines, 4);
    EXPECT_EQ(c.com[0], 0);
    EXPECT_EQ(c.com[1], 3);
    ASSERT_EQ(faults.size(), 2);
    EXPECT_TRUE(faults[0].contains(QStringLiteral("장비 선택")));
    EXPECT_TRUE(faults[1].contains(QStringLiteral("COM1")));
    faults.clear();
    // Settings never filled in are no fault: empty texts and line count 0 give the default choice,
    // and nothing is reported.
    EXPECT_EQ(CidChoiceOfSettings(CidServerSettings(), &faults), CidSetupChoice());
    EXPECT_TRUE(faults.isEmpty());
}

TEST(CidInstallSettings, ThePortAndTheDevicesComeFromTheInstallation) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Orvessa.conf"));
    // Writes the file anew on each call, so no line of an earlier case remains, and returns the
    // loader's error, empty on success.
    auto load = [&](const QString& extra, InstallSettings& s) {
        QFile f(file);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write((QStringLiteral("[Install]\nDBSERVER=127.0.0.1\nDBPORT=5432\nDBNAME=shop\nDBUSER=u\n") + extra).toUtf8());
        // Closing flushes QFile's buffer; the loader opens the file by name and could otherwise
        // find it incomplete.
        f.close();
        return LoadInstallSettings(file, s);
    };
    // CidComDevice reads the global gInstall, so it is kept here and put back below. Only EXPECTs
    // stand between the change and the restore, so a failed check cannot skip it.
    const InstallSettings before = gInstall;
    InstallSettings s;
    ASSERT_FALSE(load(QString(), s).has_value());
    EXPECT_EQ(s.cidPort, 5500);
    EXPECT_EQ(s.cidCom[0], QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(s.cidCom[7], QStringLiteral("/dev/ttyS7"));
    ASSERT_FALSE(load(QStringLiteral("CIDPORT=6000\nCIDCOM3=/dev/ttyUSB0\n"), s).has_value());
    EXPECT_EQ(s.cidPort, 6000);
    gInstall = s;
    EXPECT_EQ(CidComDevice(3), QStringLiteral("/dev/ttyUSB0"));
    // COM numbers start at 1 and the array at 0: COM2 is cidCom[1], which the file does not set,
    // so it keeps the default /dev/ttyS1.
    EXPECT_EQ(CidComDevice(2), QStringLiteral("/dev/ttyS1"));
    EXPECT_TRUE(CidComDevice(0).isEmpty());
    EXPECT_TRUE(CidComDevice(9).isEmpty());
    gInstall = before;

    // A port out of range, a port that is no number, a device that is no /dev path, and a path
    // with a control character in it.
    const struct {
        QString line;
        const char* key;
    } bad[] = {{QStringLiteral("CIDPORT=70000"), "CIDPORT"},
               {QStringLiteral("CIDPORT=5/0"), "CIDPORT"},
               {QStringLiteral("CIDCOM1=ttyUSB0"), "CIDCOM1"},
               {QStringLiteral("CIDCOM2=/dev/tty\u0007S1"), "CIDCOM2"}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.line.toStdString());
        const auto error = load(b.line + QLatin1Char('\n'), s);
        ASSERT_TRUE(error.has_value());
        // The error must name the key at fault, not just report that the file is bad.
        EXPECT_EQ(error->key, QString::fromUtf8(b.key));
    }
}

} // namespace
