// Morrab as its own process, started as the login starts it, its device a socat pair: what a kill
// leaves behind.
#include "FreePort.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "tests/callerid/CidServerEnv.h"
#include "tests/callerid/CidServerKit.h"

#include "callerid/server/CidEventLog.h"
#include "core/app/SideProgram.h"
#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/text/Cp949.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>
#include <gtest/gtest.h>

namespace {

QByteArray frame(char line, const QByteArray& number) {
    return QByteArray("\x02") + line + ' ' + number.leftJustified(18, ' ') + '\x03';
}

class MorrabRunTest : public DbTest {
protected:
    CidServerEnv env;
    QProcess morrab;

    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM CIDLog"));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, RegDt) VALUES ('오르베사렌트카', getdate())"));
    }
    void TearDown() override {
        if (morrab.state() != QProcess::NotRunning) {
            morrab.kill();
            morrab.waitForFinished(10000);
        }
        DbTest::TearDown();
    }
    // The installation's file in the settings folder the child shares with the test.
    void installFile(const QString& com1) {
        QFile f(QDir(env.home()).filePath(kInstallSettingsFile));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[Install]\nDBSERVER=%1\nDBPORT=%2\nDBNAME=%3\nDBUSER=%4\nTIMEZONE=Asia/Seoul\n"
                               "SECRETKEY=%5\nCIDCOM1=%6\n")
                    .arg(gDBServer, gDBPort, gDBName, gDBUser, kCidKeyText, com1)
                    .toUtf8());
    }
    void start() {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("ORVESSA_HOME"), env.home());
        e.insert(QString::fromLatin1(kSidePasswordVariable), gDBPass);
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        morrab.setProcessEnvironment(e);
        morrab.setProcessChannelMode(QProcess::MergedChannels);
        const std::optional<QString> line = CIDArgs(SessionSideLogin());
        ASSERT_TRUE(line);
        morrab.start(QStringLiteral(ORV_MORRAB), {*line});
        ASSERT_TRUE(morrab.waitForStarted(10000));
    }
    int calls() { return shopScalar(QStringLiteral("SELECT count(*) FROM CIDLog")).toInt(); }
};

// Killed after the day's calls, the server leaves the day's log file with each of them, in order,
// in whole lines.
TEST_F(MorrabRunTest, AKillKeepsEveryCallOfTheDayInTheLogFile) {
    PtyPair& com1 = env.pair(1);
    env.role(QStringLiteral("1"));
    installFile(com1.nearEnd());
    shopSql(QStringLiteral("UPDATE Setup SET CIDType = '3', CIDLineCnt = 4, CIDCom1 = 1, MorrabPort = ?"),
            {int(FreeServerPort())});
    start();
    // Running: it has asked the device for its state.
    QByteArray heard;
    ASSERT_TRUE(CidWaitFor([&] {
        heard += com1.drain();
        return heard.contains(QByteArray("\x02 P "));
    }, 60000)) << morrab.readAll().toStdString();

    constexpr int kCalls = 20;
    QStringList numbers;
    for (int i = 1; i <= kCalls; ++i) {
        numbers << QStringLiteral("02100000%1").arg(i, 2, 10, QLatin1Char('0'));
        com1.send(frame('1', numbers.last().toLatin1()));
        // Each call stored before the next comes, as calls come at a desk.
        ASSERT_TRUE(CidWaitFor([&] { return calls() == i; })) << i << morrab.readAll().toStdString();
    }
    ASSERT_EQ(::kill(pid_t(morrab.processId()), SIGKILL), 0);
    ASSERT_TRUE(morrab.waitForFinished(10000));
    EXPECT_EQ(morrab.exitStatus(), QProcess::CrashExit);

    // The settings folder is the child's too.
    const QDir folder(CidEventLogFolder());
    const QStringList files = folder.entryList({QStringLiteral("Log*")}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << files.join(QLatin1Char(' ')).toStdString();
    const QByteArray bytes = ReadFileBytes(folder.filePath(files.first()));
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    QStringList received;
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast(); // after the last line's end
    for (const QByteArray& raw : lines) {
        ASSERT_TRUE(raw.endsWith('\r'));
        const std::optional<QString> text = FromCp949(raw.left(raw.size() - 1));
        ASSERT_TRUE(text);
        const QString said = QStringLiteral("전화가 왔습니다.  ☎ : ");
        const qsizetype at = text->indexOf(said);
        if (at >= 0)
            received << text->mid(at + said.size());
    }
    EXPECT_EQ(received.join(QLatin1Char(' ')).toStdString(), numbers.join(QLatin1Char(' ')).toStdString())
        << FromCp949(bytes).value_or(QString()).toStdString();
}

} // namespace
