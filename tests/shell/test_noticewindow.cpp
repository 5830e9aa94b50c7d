// The maker's notice opens in a web view at the first login of a day. Run as root, Chromium ends
// the whole process at that first page unless its sandbox is off, which the program's own start
// must do: the program is started here as a process of its own, without the test run's switch.
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <unistd.h>

namespace {

class NoticeWindowTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM PopUpNotice"));
        TestSql(crmDb(), QStringLiteral("DELETE FROM MakerNotice"));
        TestSql(crmDb(), QStringLiteral("INSERT INTO MakerNotice (NoticeKind, ProductCd, ServiceType, StarDt, "
                                        "FolderNm) VALUES ('1', '11', '11', CURRENT_DATE, 'notice.html')"));
        ASSERT_TRUE(home.isValid() && pages.isValid());
        write(pages.filePath(QStringLiteral("notice.html")),
              QStringLiteral("<html><head><title>새 공지</title></head><body>공지사항</body></html>"));
        const TestServer& s = TestServer::get();
        write(home.filePath(QStringLiteral("Orvessa.conf")),
              QStringLiteral("[Install]\nDBSERVER=%1\nDBPORT=%2\nDBNAME=%3\nDBUSER=%4\nDBPASS=%5\n"
                             "MASTERDBHOST=%1\nMASTERDBPORT=%2\nMASTERDBNAME=%6\nMASTERDBUSER=%4\n"
                             "MASTERDBPASS=%5\nNOTICEURL=file://%7/\n")
                  .arg(s.host, s.port, shopDb(), s.user, s.password, crmDb(), pages.path()));
    }
    static void write(const QString& path, const QString& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }

    QTemporaryDir home, pages;
};

TEST_F(NoticeWindowTest, TheFirstNoticeOfTheDayOpensAndTheProgramLives) {
    const bool root = ::geteuid() == 0;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVESSA_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The test run turns the sandbox off for every test program; the program has to do it itself.
    // An ordinary user keeps whatever the run set, which the program leaves alone.
    if (root) {
        env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
        env.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    }
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ORV_NOTICE_PROBE), {});
    ASSERT_TRUE(program.waitForStarted(30000));
    if (!program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished();
        FAIL() << "the program did not finish";
    }
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    SCOPED_TRACE(out.toStdString() + err.right(3000).toStdString());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(out.startsWith(QStringLiteral("loaded 새 공지")));
    EXPECT_FALSE(err.contains(QStringLiteral("Running as root without --no-sandbox")));
    // The log names the change when there was one, and only then.
    EXPECT_EQ(err.contains(QStringLiteral("running as root: the web views' sandbox is turned off")), root);
    // The notice was recorded as shown, as after any login.
    EXPECT_EQ(TestScalar(shopDb(), QStringLiteral("SELECT count(*) FROM PopUpNotice")).toInt(), 1);
}

} // namespace
