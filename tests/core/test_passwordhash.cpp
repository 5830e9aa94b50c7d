/*
 * Covers password hashing and checking, the replacement of a plain stored password by its hash,
 * and the settings that set the cost of a hash. The first two tests work on strings alone,
 * AdminPasswordTest follows a row of the Admin table, and the last test loads a temporary settings
 * file. The cost lives in the global gInstall, so a test that makes hashes calls cheapHashes()
 * first. A PasswordCheck answers two questions: whether the password fits, and whether the stored
 * value should be replaced (restore).
 */
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/PasswordHash.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The cheapest cost libsodium allows, so that the tests stay fast.
void cheapHashes() {
    // Both values end up in the hash text as t=1 and m=8, which the first test compares literally.
    gInstall.pwHashOps = 1;
    gInstall.pwHashMemKb = 8;
}

TEST(PasswordHash, HashesAreSaltedSlowStringsThatVerify) {
    cheapHashes();
    const QString password = QStringLiteral("비밀번호1!");
    // The same password hashed twice gives two texts because each gets its own salt, so a password
    // is checked with CheckPassword and never by comparing hashes.
    const QString h1 = HashPassword(password);
    const QString h2 = HashPassword(password);
    EXPECT_TRUE(h1.startsWith(QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$"))) << h1.toStdString();
    EXPECT_NE(h1, h2);
    EXPECT_TRUE(IsPasswordHash(h1));
    EXPECT_FALSE(h1.contains(password));

    const struct {
        const char* typed;
        bool ok;
    } cases[] = {{"비밀번호1!", true}, {"비밀번호1", false}, {"비밀번호1! ", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const PasswordCheck check = CheckPassword(h1, QString::fromUtf8(c.typed));
        EXPECT_EQ(check.ok, c.ok);
        // The stored value is a hash already, so even a match asks for no replacement.
        EXPECT_FALSE(check.restore);
    }
    // A hash made at another cost carries it and still verifies.
    gInstall.pwHashOps = 2;
    // The settings now say 2 and 16 while h1 still carries t=1 and m=8: the check has to take the
    // cost from the hash, or a changed setting would lock out everyone stored before it.
    gInstall.pwHashMemKb = 16;
    EXPECT_TRUE(CheckPassword(h1, password).ok);
}

// A value without the hash mark is compared as text, exactly in case and spaces. An empty stored
// value admits nobody, not even with an empty password typed.
TEST(PasswordHash, PlainStoredValuesAreAcceptedOnlyWhenEqual) {
    const struct {
        const char* stored;
        const char* typed;
        bool ok;
    } cases[] = {
        {"secret", "secret", true},
        {"secret", "Secret", false},
        {"secret", "secret ", false},
        {"secret", "", false},
        {"", "", false},
        {"한글암호", "한글암호", true},
        {"$argon2id$bad", "$argon2id$bad", false}, // marked: never compared as text
    };
    for (const auto& c : cases) {
        // The std::string starts the join because two char pointers cannot be added.
        SCOPED_TRACE(std::string(c.stored) + " / " + c.typed);
        const PasswordCheck check = CheckPassword(QString::fromUtf8(c.stored), QString::fromUtf8(c.typed));
        EXPECT_EQ(check.ok, c.ok);
        // For a plain value restore goes with ok: a match asks for the hash to be stored, a
        // mismatch must leave the row alone.
        EXPECT_EQ(check.restore, c.ok);
    }
}

class AdminPasswordTest : public DbTest {
protected:
    MessageCapture msgs;
    // Reads the row afresh at each call, so a test sees what CheckAdminPassword has just written.
    QString stored() {
        return shopScalar(QStringLiteral("SELECT Passwd FROM Admin WHERE AdminCd = 4")).toString();
    }
};

TEST_F(AdminPasswordTest, APlainPasswordIsStoredHashedAfterASuccessfulCheck) {
    cheapHashes();
    shopSql(QStringLiteral(
        "INSERT INTO Admin (AdminCd, AdminNm, LoginID, Passwd) VALUES (4, '박영수', 'park', 'old-plain')"));
    ASSERT_TRUE(OpenDB());
    // A failed check must not write: the plain text is still there afterwards.
    EXPECT_FALSE(CheckAdminPassword(4, stored(), QStringLiteral("wrong")));
    EXPECT_EQ(stored(), QStringLiteral("old-plain"));

    EXPECT_TRUE(CheckAdminPassword(4, stored(), QStringLiteral("old-plain")));
    const QString hashed = stored();
    EXPECT_TRUE(IsPasswordHash(hashed));
    EXPECT_TRUE(CheckAdminPassword(4, hashed, QStringLiteral("old-plain")));
    EXPECT_FALSE(CheckAdminPassword(4, hashed, QStringLiteral("old-plain!")));
    EXPECT_EQ(stored(), hashed); // a hashed value is not stored again

    // A password changed at another workstation since it was read is not overwritten.
    shopSql(QStringLiteral("UPDATE Admin SET Passwd = 'changed' WHERE AdminCd = 4"));
    // The caller hands in the value it read earlier, 'old-plain', while the row now holds
    // 'changed'. The check succeeds against the value handed in, but the hash may only replace
    // that same value, so the row keeps 'changed' and no message appears.
    EXPECT_TRUE(CheckAdminPassword(4, QStringLiteral("old-plain"), QStringLiteral("old-plain")));
    EXPECT_EQ(stored(), QStringLiteral("changed"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(AdminPasswordTest, LoginIdsAreUniqueWithoutRegardToCase) {
    shopSql(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES ('김철수', 'Kim')"));
    ASSERT_TRUE(OpenDB());
    // 'kIM' differs from the stored 'Kim' only in case, so the database refuses the row; ExecSQL
    // returns false and one message is shown.
    EXPECT_FALSE(ExecSQL(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES (?, ?)"),
                         {QStringLiteral("김민수"), QStringLiteral("kIM")}));
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT AdminNm FROM Admin WHERE lower(LoginID) = lower(?)"),
                         {QStringLiteral("KIM")})
                  .toString(),
              QStringLiteral("김철수"));
}

TEST(InstallSettingsCost, CostAndKeyComeFromTheSettingsFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Orvessa.conf"));
    const QString base =
        QStringLiteral("[Install]\nDBSERVER=127.0.0.1\nDBPORT=5432\nDBNAME=shop\nDBUSER=u\n");
    // Truncate rewrites the file at each call, so the settings are the base lines plus this call's
    // extra ones, which fall into the [Install] section the base opens. An empty result means the
    // file was accepted.
    auto load = [&](const QString& extra, InstallSettings& s) {
        QFile f(file);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write((base + extra).toUtf8());
        f.close();
        return LoadInstallSettings(file, s);
    };
    InstallSettings s;
    ASSERT_FALSE(load(QString(), s).has_value());
    // Without the cost lines the defaults apply.
    EXPECT_EQ(s.pwHashOps, 2u);
    EXPECT_EQ(s.pwHashMemKb, 65536u);
    const QString key = QStringLiteral("MDEyMzQ1Njc4OWFiY2RlZjAxMjM0NTY3ODlhYmNkZWY=");
    ASSERT_FALSE(load(QStringLiteral("PWHASHOPS=3\nPWHASHMEMKB=8\nSECRETKEY=") + key + '\n', s).has_value());
    EXPECT_EQ(s.pwHashOps, 3u);
    EXPECT_EQ(s.pwHashMemKb, 8u);
    EXPECT_EQ(s.secretKey, key);

    // Each line must be refused with an error that names its key. The 4 fails where 8 was accepted
    // above.
    const struct {
        const char* line;
        const char* key;
    } bad[] = {{"PWHASHOPS=0", "PWHASHOPS"},
               {"PWHASHMEMKB=4", "PWHASHMEMKB"},
               {"PWHASHMEMKB=lots", "PWHASHMEMKB"},
               {"SECRETKEY=c2hvcnQ=", "SECRETKEY"},
               {"SECRETKEY=not base64 at all!!", "SECRETKEY"}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.line);
        const auto error = load(QString::fromUtf8(b.line) + '\n', s);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->key, QString::fromUtf8(b.key));
    }
    // The key's value is never repeated in the message.
    EXPECT_FALSE(
        load(QStringLiteral("SECRETKEY=c2hvcnQ=\n"), s)->message.contains(QStringLiteral("c2hvcnQ")));
}

} // namespace
