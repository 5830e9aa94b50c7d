/*
 * Checks the rules around signing in by plain calls, with no main window involved: version
 * comparison, the start form, the reminder text, the remembered id and the installation's own
 * login. Where a rule has many inputs, a table of cases is walked in a loop and SCOPED_TRACE names
 * the failing row. The remembered id lives in an ini file inside a temporary directory, while the
 * built-in login is read from the global gInstall, which the last test must set up and put back
 * itself.
 */
#include "TestFiles.h"

#include "core/settings/IniFile.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/PasswordHash.h"
#include "shell/LoginService.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(LoginRules, PublishedVersionAgainstTheRunningOne) {
    const struct {
        const char* published;
        int major, minor, revision;
        bool newer;
    } cases[] = {
        {"3.0.0.125", 3, 0, 124, true},
        {"3.0.0.125", 3, 0, 125, false},
        {"3.0.0.007", 3, 0, 7, false},
        {"3.0.0.7", 3, 0, 0, false},
        {"3.0.0.7", 3, 0, 124, false},
        {"3.1.0.000", 3, 0, 999, true},
        {" 4.0.0.001 ", 3, 9, 999, true},
        {"3.0.0", 3, 0, 0, false},
        {"3.0.0.1a", 3, 0, 0, false},
        {"", 3, 0, 0, false},
        {"99999999999999999999999", 3, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.published);
        EXPECT_EQ(IsNewerVersion(QString::fromLatin1(c.published), c.major, c.minor, c.revision), c.newer);
    }
}

// 5 and 7 lie inside the range of settings but have no form, so they give the same empty name as
// text that is no valid setting.
TEST(LoginRules, StartScreenBySetting) {
    const struct {
        const char* setting;
        const char* form;
    } cases[] = {{"0", "frmMaininformation"},
                 {"1", "frmOrder"},
                 {"2", "frmRenter"},
                 {"3", "frmCar"},
                 {"4", "frmMonthDays"},
                 {"5", ""},
                 {"6", "frmCarCurStatus"},
                 {"7", ""},
                 {"", ""},
                 {"-1", ""},
                 {"x", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(StartScreenForm(QString::fromLatin1(c.setting)), QString::fromLatin1(c.form));
    }
}

TEST(LoginRules, ReminderMessage) {
    const QList<ReminderEntry> entries{
        {"2024-03-01", "09:00", "차량 점검", "0"},
        {"2024-03-02", "14:30", "보험사 통화", "1"},
        {"2024-03-02", "15:00", "월간 정산", "2"},
    };
    // The total is the length of the list and numbering starts at 1 in list order. Kind "0" gets
    // the first label; "1" and "2" share the other.
    EXPECT_EQ(ReminderText(entries),
              QStringLiteral("총 3개의 확인되지 않은 일정이 있습니다.!!\r\n\r\n"
                             "1. (전체일정) → 일시 : [2024-03-01]  시간 : [09:00]  제목 : [차량 점검]\r\n"
                             "2. (개인일정) → 일시 : [2024-03-02]  시간 : [14:30]  제목 : [보험사 통화]\r\n"
                             "3. (개인일정) → 일시 : [2024-03-02]  시간 : [15:00]  제목 : [월간 정산]\r\n"
                             "\r\n※ 상단 [보조.부가서비스]-[업무일정]에서 해당 일정을 확인하시길 바랍니다.!"));
}

TEST(LoginRules, RememberedLoginIdOnlyInAnExistingFile) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("ZodUdir.ini"));

    // No file: nothing read, nothing written, the file is not made.
    RememberLoginId(ini, QStringLiteral(" hong "), true);
    EXPECT_FALSE(QFile::exists(ini));
    EXPECT_EQ(RememberedLoginId(ini), QString());

    // OWNREGNO is there to show, at the end, that writing the login keys leaves other entries of
    // the section alone.
    WriteFileBytes(ini, "[Login]\nOWNREGNO=214-86-12341\n");
    RememberLoginId(ini, QStringLiteral(" hong "), true);
    EXPECT_EQ(RememberedLoginId(ini), QStringLiteral("hong"));
    EXPECT_EQ(GetIniValue(QStringLiteral("Login"), QStringLiteral("SID"), ini), QStringLiteral("1"));

    // Unticked: SID "0", the stored id stays and is still offered at the next start.
    RememberLoginId(ini, QStringLiteral("kim"), false);
    EXPECT_EQ(GetIniValue(QStringLiteral("Login"), QStringLiteral("SID"), ini), QStringLiteral("0"));
    EXPECT_EQ(RememberedLoginId(ini), QStringLiteral("hong"));
    EXPECT_EQ(GetIniValue(QStringLiteral("Login"), QStringLiteral("OWNREGNO"), ini),
              QStringLiteral("214-86-12341"));
}

TEST(LoginRules, BuiltInLoginComesFromTheInstallationSettings) {
    gInstall = InstallSettings::defaults();
    gInstall.pwHashOps = 1;
    gInstall.pwHashMemKb = 8;
    const QString secret = QStringLiteral("관리자-비밀 1");

    // Off while no name or no hash is set, and for a password kept in the clear.
    EXPECT_FALSE(IsBuiltInLogin(QString(), secret));
    gInstall.masterLogin = QStringLiteral("Master");
    EXPECT_FALSE(IsBuiltInLogin(QStringLiteral("Master"), secret));
    // The stored value now equals the typed password exactly, so a plain text comparison would
    // wrongly let it in.
    gInstall.masterPassHash = secret;
    EXPECT_FALSE(IsBuiltInLogin(QStringLiteral("Master"), secret));

    gInstall.masterPassHash = HashPassword(secret);
    const struct {
        const char* id;
        QString password;
        bool builtIn;
    } cases[] = {
        {"Master", secret, true},
        {"  Master ", QStringLiteral(" ") + secret + QStringLiteral(" "), true}, // both are trimmed
        {"master", secret, false},                                               // case counts
        {"MASTER", secret, false},
        {"Master", QStringLiteral("관리자-비밀"), false},
        {"Master", QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(IsBuiltInLogin(QString::fromLatin1(c.id), c.password), c.builtIn);
    }
    // gInstall outlives the test. The checks above are all EXPECTs, which do not return early, so
    // this reset is reached even after a failed one.
    gInstall = InstallSettings::defaults();
}

} // namespace
