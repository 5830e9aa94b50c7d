/*
 * Checks GetIniValue and SetIniValue on real files, each test in a temporary folder that is
 * removed when the test ends. Values go in as raw bytes or through SetIniValue and come back
 * through GetIniValue. Where layout matters, the whole file is compared as well, so a change to a
 * neighbouring line fails the test too.
 */
#include "MessageCapture.h"
#include "TestFiles.h"

#include "core/settings/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(IniFile, MissingFileSectionOrKeyReadsEmpty) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ZodUdir.ini"));
    MessageCapture msgs;
    // The file does not exist yet. The same read after the write finds the key with nothing behind
    // it, so a caller cannot tell a missing key from an empty one.
    EXPECT_EQ(GetIniValue(QStringLiteral("Login"), QStringLiteral("OWNREGNO"), file), QString());
    WriteFileBytes(file, "[Login]\nOWNREGNO=\n[DB]\nKEY=1\n");
    EXPECT_EQ(GetIniValue(QStringLiteral("Login"), QStringLiteral("OWNREGNO"), file), QString());
    // KEY stands only under [DB], so a search that ran past the end of [Login] would return 1
    // here.
    EXPECT_EQ(GetIniValue(QStringLiteral("Login"), QStringLiteral("KEY"), file), QString());
    EXPECT_EQ(GetIniValue(QStringLiteral("Nope"), QStringLiteral("KEY"), file), QString());
    EXPECT_EQ(msgs.count(), 0);
}

TEST(IniFile, SectionAndKeyNamesIgnoreCase) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.ini"));
    WriteFileBytes(file, "; comment\r\n[LOGIN]\r\n  ownregno = 123-45-67890  \r\nName=\"quoted value\"\r\n");
    EXPECT_EQ(GetIniValue(QStringLiteral("Login"), QStringLiteral("OWNREGNO"), file), QStringLiteral("123-45-67890"));
    EXPECT_EQ(GetIniValue(QStringLiteral("login"), QStringLiteral("NAME"), file), QStringLiteral("quoted value"));

    // The existing line is found despite its different case, then takes the caller's spelling and
    // loses its padding.
    SetIniValue(QStringLiteral("Login"), QStringLiteral("OwnRegNo"), QStringLiteral("1112233333"), file);
    EXPECT_EQ(GetIniValue(QStringLiteral("LOGIN"), QStringLiteral("ownregno"), file), QStringLiteral("1112233333"));
    // One section, one key: updated in place, the file's line ends kept.
    EXPECT_EQ(QString::fromUtf8(ReadFileBytes(file)), QStringLiteral("; comment\r\n[LOGIN]\r\nOwnRegNo=1112233333\r\nName=\"quoted value\"\r\n"));
}

TEST(IniFile, HangulRoundTripsAndOtherLinesStay) {
    QTemporaryDir dir;
    // Nothing here creates "sub", so the first SetIniValue has to make the folder as well as the
    // file.
    const QString file = dir.filePath(QStringLiteral("sub/CIDSetup.ini"));
    SetIniValue(QStringLiteral("CID"), QStringLiteral("ServerName"), QStringLiteral("본사 계산대 1번"), file);
    SetIniValue(QStringLiteral("CID"), QStringLiteral("Port"), QStringLiteral("8600"), file);
    SetIniValue(QStringLiteral("VIEW"), QStringLiteral("Col1"), QStringLiteral("1"), file);
    // [CID] is no longer the last section, so the new key must go in after Port and before [VIEW],
    // not at the file's end.
    SetIniValue(QStringLiteral("CID"), QStringLiteral("Use"), QStringLiteral("예"), file);
    EXPECT_EQ(GetIniValue(QStringLiteral("CID"), QStringLiteral("ServerName"), file), QStringLiteral("본사 계산대 1번"));
    EXPECT_EQ(GetIniValue(QStringLiteral("cid"), QStringLiteral("use"), file), QStringLiteral("예"));
    EXPECT_EQ(QString::fromUtf8(ReadFileBytes(file)),
              QStringLiteral("[CID]\nServerName=본사 계산대 1번\nPort=8600\nUse=예\n[VIEW]\nCol1=1\n"));
}

TEST(IniFile, LongValuesAreNotCut) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ZodUdir.ini"));
    // 700 characters of three UTF-8 bytes each, 2100 bytes in the file.
    const QString longValue = QString(700, QChar(u'가'));
    SetIniValue(QStringLiteral("VIEW"), QStringLiteral("Cols"), longValue, file);
    EXPECT_EQ(GetIniValue(QStringLiteral("VIEW"), QStringLiteral("Cols"), file), longValue);
}

TEST(IniFile, UnwritableFileIsReportedNotRaised) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ro.ini"));
    WriteFileBytes(file, "[A]\nB=1\n");
    // The folder loses its write permission, not the file.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    MessageCapture msgs;
    SetIniValue(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("2"), file);
    // Given back before the checks, so that QTemporaryDir can delete its contents.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Root writes anyway; anyone else gets one message and the old value stays.
    if (msgs.count() == 1) {
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_EQ(GetIniValue(QStringLiteral("A"), QStringLiteral("B"), file), QStringLiteral("1"));
    } else {
        // Without exactly one message the new value must be stored, so a silent failure does not
        // pass.
        EXPECT_EQ(GetIniValue(QStringLiteral("A"), QStringLiteral("B"), file), QStringLiteral("2"));
    }
}

} // namespace
