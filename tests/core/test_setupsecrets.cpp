/*
 * Checks that settings secrets are encrypted under the installation key, read back, and kept out
 * of messages and log lines. Two tests call ProtectSecret and RevealSecret directly; the
 * SetupSecretsDb tests reach them through SaveSetupRow, LoadSetupRow and ReadSetupData on the
 * Setup table. All of them share the global gInstall.secretKey, so a test sets or clears it before
 * it protects or reveals a value and must not count on what an earlier test left. The store
 * functions are called after OpenDB, while ReadSetupData is called without it.
 */
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/SetupData.h"
#include "core/settings/SetupSecrets.h"
#include "core/settings/SetupStore.h"

#include <QRandomGenerator>

namespace {

QString newKey() {
    QByteArray key(32, Qt::Uninitialized);
    // Eight 32-bit draws fill exactly the 32 bytes reserved above, so the two sizes must change
    // together or the fill runs past the buffer. In Base64 the key becomes 44 characters.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(key.data()), 8);
    return QString::fromLatin1(key.toBase64());
}

// Everything the program logs while it lives.
class LogCapture {
public:
    // A Qt message handler is a plain function without an object, which is why the lines are
    // static. A second capture started inside the first would empty the first one's list.
    LogCapture() { s_lines.clear(), m_previous = qInstallMessageHandler(&LogCapture::record); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    static const QStringList& lines() { return s_lines; }

private:
    // The text is not passed on to the previous handler, so captured messages do not reach the
    // usual log output.
    static void record(QtMsgType, const QMessageLogContext&, const QString& text) { s_lines << text; }
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

TEST(SetupSecrets, ProtectedValuesReadBackAndPlainOnesPassThrough) {
    gInstall.secretKey = newKey();
    SecretError error;
    const QString clear = QStringLiteral("ftp-비밀!");
    const QString stored = ProtectSecret(clear, &error);
    EXPECT_EQ(error, SecretError::None);
    EXPECT_TRUE(stored.startsWith(kSecretMarker));
    EXPECT_FALSE(stored.contains(clear));
    EXPECT_NE(ProtectSecret(clear, &error), stored); // a fresh nonce every time
    EXPECT_EQ(RevealSecret(stored, &error), clear);
    EXPECT_EQ(error, SecretError::None);

    // Text without the marker comes back unchanged and without an error, so rows that still hold
    // plain values stay readable.
    EXPECT_EQ(RevealSecret(QStringLiteral("old-plain"), &error), QStringLiteral("old-plain"));
    EXPECT_EQ(error, SecretError::None);
    EXPECT_EQ(ProtectSecret(QString(), &error), QString());
    EXPECT_EQ(error, SecretError::None);
}

TEST(SetupSecrets, AnUnreadableValueNeverComesBackAsText) {
    const QString key = newKey();
    gInstall.secretKey = key;
    SecretError error;
    const QString stored = ProtectSecret(QStringLiteral("pw"), &error);
    QString tampered = stored;
    // The replacement always differs from the character it replaces, whatever the nonce produced.
    // Both letters belong to the Base64 alphabet, so the value still looks well formed and must
    // fail on its content.
    tampered[tampered.size() - 3] =
        tampered[tampered.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    // The first two rows fail on the key itself: an empty one gives NoKey, one of 8 characters
    // gives BadKey. Damage to the stored value gives WrongKey, the same as a foreign key, so a
    // caller cannot tell those two apart.
    const struct {
        const char* name;
        QString key;
        QString stored;
        SecretError expected;
    } cases[] = {
        {"no key", QString(), stored, SecretError::NoKey},
        {"malformed key", QStringLiteral("c2hvcnQ="), stored, SecretError::BadKey},
        {"other key", newKey(), stored, SecretError::WrongKey},
        {"tampered", key, tampered, SecretError::WrongKey},
        {"not base64", key, kSecretMarker + QStringLiteral("%%%"), SecretError::WrongKey},
        {"too short", key, kSecretMarker + QStringLiteral("AAAA"), SecretError::WrongKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gInstall.secretKey = c.key;
        EXPECT_EQ(RevealSecret(c.stored, &error), QString());
        EXPECT_EQ(error, c.expected);
    }
    gInstall.secretKey.clear();
    // An empty result here means failure, yet protecting an empty string also gives an empty
    // result, with SecretError::None. Callers must look at the error, not the text.
    EXPECT_EQ(ProtectSecret(QStringLiteral("pw"), &error), QString());
    EXPECT_EQ(error, SecretError::NoKey);
}

class SetupSecretsDb : public DbTest {
protected:
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        ClearSetupData();
        gInstall.secretKey = newKey();
    }
    // Reads the column as it lies in the table, without revealing it. The name is pasted into the
    // SQL, and no WHERE is needed because Setup holds at most one row.
    QString stored(const char* column) {
        return shopScalar(QStringLiteral("SELECT ") + QLatin1String(column) + QStringLiteral(" FROM Setup"))
            .toString();
    }
};

TEST_F(SetupSecretsDb, PlainSecretsAreReadAndProtectedAtTheNextSave) {
    shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, RFTP_PASS, T_PWD, T_KEY, RegDt) "
                           "VALUES ('상호', 'ftp-plain', 'tax-plain', 'key-plain', now())"));
    ReadSetupData();
    EXPECT_EQ(GetRFTP_PASS(), QStringLiteral("ftp-plain"));
    EXPECT_EQ(GetT_KEY(), QStringLiteral("key-plain"));

    ASSERT_TRUE(OpenDB());
    QHash<QString, QString> row;
    ASSERT_TRUE(LoadSetupRow(&row));
    EXPECT_EQ(row.value(QStringLiteral("T_PWD")), QStringLiteral("tax-plain"));
    SetupValues values;
    // The loaded values go back unaltered, so any difference in the table comes from the save
    // itself.
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        values.insert(it.key(), it.value());
    bool inserted = true;
    ASSERT_TRUE(SaveSetupRow(values, &inserted));
    EXPECT_FALSE(inserted);
    CloseDB();

    for (const char* column : {"RFTP_PASS", "T_PWD", "T_KEY"}) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(stored(column).startsWith(kSecretMarker));
        EXPECT_FALSE(stored(column).contains(QStringLiteral("plain")));
    }
    EXPECT_EQ(stored("CompanyNm"), QStringLiteral("상호"));
    // Cleared before the second read, so the getters cannot pass on values left from the first
    // one.
    ClearSetupData();
    ReadSetupData();
    EXPECT_EQ(GetRFTP_PASS(), QStringLiteral("ftp-plain"));
    EXPECT_EQ(GetT_KEY(), QStringLiteral("key-plain"));
    ASSERT_TRUE(OpenDB());
    row.clear();
    ASSERT_TRUE(LoadSetupRow(&row));
    EXPECT_EQ(row.value(QStringLiteral("T_PWD")), QStringLiteral("tax-plain"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(SetupSecretsDb, WrongKeyGivesOneClearErrorAndNoSecretAnywhere) {
    ASSERT_TRUE(OpenDB());
    bool inserted = false;
    ASSERT_TRUE(SaveSetupRow({{QStringLiteral("RFTP_PASS"), QStringLiteral("ftp-secret-1")},
                              {QStringLiteral("T_PWD"), QStringLiteral("tax-secret-2")},
                              {QStringLiteral("T_Email"), QStringLiteral("tax@rent.example")}},
                             &inserted));
    CloseDB();
    // The encrypted form is kept as well, because it too must not appear in a message or log line.
    const QString protectedPass = stored("RFTP_PASS");

    // The row was protected under the key from SetUp. From here on its secrets cannot be revealed,
    // while T_Email, stored plain, still can be read.
    gInstall.secretKey = newKey();
    LogCapture logs;
    ReadSetupData();
    EXPECT_EQ(GetRFTP_PASS(), QString());
    EXPECT_EQ(GetT_Email(), QStringLiteral("tax@rent.example")); // the load went on
    // Two secrets fail in this load but give one message that names both columns.
    ASSERT_EQ(msgs.count(), 1);
    const MsgRequest shown = msgs.last();
    EXPECT_EQ(shown.icon, MsgIcon::Critical);
    EXPECT_TRUE(shown.text.contains(QStringLiteral("RFTP_PASS, T_PWD"))) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QStringLiteral("SECRETKEY")));

    ASSERT_TRUE(OpenDB());
    QHash<QString, QString> row;
    ASSERT_TRUE(LoadSetupRow(&row));
    EXPECT_EQ(row.value(QStringLiteral("RFTP_PASS")), QString());
    EXPECT_EQ(row.value(QStringLiteral("T_Email")), QStringLiteral("tax@rent.example"));
    // The second load adds its own single message, and it still succeeds with the unreadable
    // secret left empty.
    EXPECT_EQ(msgs.count(), 2);

    QStringList everything = logs.lines();
    for (const MsgRequest& m : msgs.shown())
        everything << m.text << m.title;
    for (const QString& line : everything) {
        for (const QString& secret :
             {QStringLiteral("ftp-secret-1"), QStringLiteral("tax-secret-2"), protectedPass})
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }
}

TEST_F(SetupSecretsDb, WithoutAKeyASecretIsNeverStoredInTheClear) {
    gInstall.secretKey.clear();
    ASSERT_TRUE(OpenDB());
    bool inserted = false;
    EXPECT_FALSE(SaveSetupRow({{QStringLiteral("CompanyNm"), QStringLiteral("상호")},
                               {QStringLiteral("T_KEY"), QStringLiteral("link-key")}},
                              &inserted));
    // The refusal covers the whole row: CompanyNm needs no key, yet it is not stored either.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Setup")).toInt(), 0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("T_KEY")));
    EXPECT_FALSE(msgs.last().text.contains(QStringLiteral("link-key")));

    // An empty secret needs no key.
    EXPECT_TRUE(SaveSetupRow({{QStringLiteral("CompanyNm"), QStringLiteral("상호")}}, &inserted));
    EXPECT_TRUE(inserted);
}

} // namespace
