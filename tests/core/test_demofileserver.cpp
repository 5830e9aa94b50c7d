// The demo's file server in the settings row: filled over none or its own, never over the shop's.
#include "TestDatabase.h"

#include "core/files/DemoFileServer.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/SetupSecrets.h"

#include <QRandomGenerator>

namespace {

// Each test starts from a Setup table holding one bare row and from a new random secret key, so
// neither server settings nor a protected password can carry over from the test before.
class DemoFileServerTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The bytes start out uninitialized and fillRange overwrites them all: eight 32-bit
        // numbers are exactly 32 bytes. Size and count have to change together.
        QByteArray key(32, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(key.data()), 8);
        gInstall.secretKey = QString::fromLatin1(key.toBase64());
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, RegDt) VALUES ('상호', getdate())"));
    }
    // A null host is bound as SQL NULL, which keeps "no server" apart from a blank host such as "
    // ". The UPDATE needs no WHERE, since SetUp leaves a single row.
    void server(const QString& host, const QString& port, const QString& user, const QString& pass) {
        shopSql(QStringLiteral("UPDATE Setup SET RFTP_HOST = ?, RFTP_PORT = ?, RFTP_USER = ?, RFTP_PASS = ?"),
                {host.isNull() ? QVariant() : QVariant(host), port, user, pass});
    }
    // The name is spliced into the SQL because a column name cannot be bound, so pass only
    // literals. A NULL column comes back as an empty string; a test that must tell the two apart
    // asks shopScalar itself.
    QString column(const char* name) {
        return shopScalar(QStringLiteral("SELECT %1 FROM Setup").arg(QString::fromLatin1(name))).toString();
    }
    // For outcomes that must come without an error text, which are Filled, Kept and NoRow. The
    // Failed outcome sets one, so its test calls FillDemoFileServer directly.
    DemoServerFill fill(const DemoFileServer& demo) {
        QString error;
        const DemoServerFill result = FillDemoFileServer(TestConnection(shopDb()), demo, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return result;
    }
    // The password holds Hangul, so the trip through protection and back would also show a loss in
    // encoding. The last value, 2121, is the previous port that the first loopback case relies on.
    const DemoFileServer demo{QStringLiteral("127.0.0.1"), QStringLiteral("2122"), QStringLiteral("anonymous"),
                              QStringLiteral("새-비밀번호"), QStringLiteral("2121")};
};

TEST_F(DemoFileServerTest, FillsNoServerOrItsOwnAndKeepsTheShops) {
    const struct {
        const char* name;
        QString host, port, user;
        DemoServerFill expected;
    } cases[] = {
        {"no server", QString(), QString(), QString(), DemoServerFill::Filled},
        {"a blank host", QStringLiteral("  "), QStringLiteral("21"), QStringLiteral("kim"), DemoServerFill::Filled},
        {"the demo's on its previous port", QStringLiteral("127.0.0.1"), QStringLiteral("2121"),
         QStringLiteral("anonymous"), DemoServerFill::Filled},
        {"the demo's on its port", QStringLiteral("127.0.0.1"), QStringLiteral("2122"), QStringLiteral("anonymous"),
         DemoServerFill::Filled},
        {"the shop's own", QStringLiteral("files.shop.kr"), QStringLiteral("21"), QStringLiteral("anonymous"),
         DemoServerFill::Kept},
        {"the shop's own on loopback", QStringLiteral("127.0.0.1"), QStringLiteral("21"), QStringLiteral("anonymous"),
         DemoServerFill::Kept},
        {"another login", QStringLiteral("127.0.0.1"), QStringLiteral("2121"), QStringLiteral("kim"),
         DemoServerFill::Kept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server(c.host, c.port, c.user, QStringLiteral("shop-pass"));
        ASSERT_EQ(fill(demo), c.expected);
        if (c.expected == DemoServerFill::Kept) {
            EXPECT_EQ(column("RFTP_HOST"), c.host);
            EXPECT_EQ(column("RFTP_PORT"), c.port);
            // The row went in with a plain password, so equality here also shows that a kept row
            // is not re-stored in protected form.
            EXPECT_EQ(column("RFTP_PASS"), QStringLiteral("shop-pass"));
            continue;
        }
        EXPECT_EQ(column("RFTP_HOST"), demo.host);
        EXPECT_EQ(column("RFTP_PORT"), demo.port);
        EXPECT_EQ(column("RFTP_USER"), demo.user);
        EXPECT_EQ(column("RFTP_PASSIVE"), QStringLiteral("1"));
        // Stored as the other secrets are: protected, and read back as the password.
        const QString stored = column("RFTP_PASS");
        EXPECT_TRUE(IsProtectedSecret(stored));
        EXPECT_FALSE(stored.contains(demo.password));
        SecretError error;
        EXPECT_EQ(RevealSecret(stored, &error), demo.password);
    }
}

// The count of 0 shows that the fill does not insert a missing row. With a row but no key the
// password cannot be protected, and RFTP_HOST still being NULL shows that the host was not written
// ahead of that failure.
TEST_F(DemoFileServerTest, WithoutARowOrAKeyNothingIsWritten) {
    shopSql(QStringLiteral("DELETE FROM Setup"));
    EXPECT_EQ(fill(demo), DemoServerFill::NoRow);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Setup")).toInt(), 0);

    shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, RegDt) VALUES ('상호', getdate())"));
    gInstall.secretKey.clear();
    QString error;
    EXPECT_EQ(FillDemoFileServer(TestConnection(shopDb()), demo, &error), DemoServerFill::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(shopScalar(QStringLiteral("SELECT RFTP_HOST FROM Setup")).isNull());
}

} // namespace
