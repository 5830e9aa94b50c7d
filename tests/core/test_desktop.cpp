#include "MessageCapture.h"

#include "core/Desktop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(RunWebPage, OpensTheAddressWithTheDesktop) {
    QList<QUrl> opened;
    const UrlOpener previous = SetUrlOpener([&](const QUrl& u) { opened << u; return true; });
    MessageCapture msgs;
    RunWebPage(QStringLiteral("https://www.example.co.kr/notice?id=3"));
    SetUrlOpener(previous);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("https://www.example.co.kr/notice?id=3"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST(RunWebPage, WhatIsMissingIsSaidOnceInKorean) {
    const struct {
        const char* address;
        const char* setting;
        bool browser;
        QStringList says;
    } cases[] = {
        {"", "MANUALURL", true, {"웹 페이지 주소가 설정되어 있지 않습니다.", "설치 설정의 MANUALURL 항목에"}},
        {"   ", "HOMEURL", false, {"주소가 설정되어 있지 않습니다.", "HOMEURL"}},
        {"", "", true, {"주소가 설정되어 있지 않습니다.", "설치 설정에 주소를"}},
        {"https://www.example.co.kr/help",
         "MANUALURL",
         false,
         {"웹 브라우저가 없습니다.", "웹 브라우저를 설치한 뒤", "주소 : https://www.example.co.kr/help"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        int asked = 0;
        const UrlOpener previous = SetUrlOpener([&](const QUrl&) {
            ++asked;
            return c.browser;
        });
        MessageCapture msgs;
        RunWebPage(QString::fromUtf8(c.address), QString::fromUtf8(c.setting));
        SetUrlOpener(previous);
        EXPECT_EQ(asked, QString::fromUtf8(c.address).trimmed().isEmpty() ? 0 : 1);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, QStringLiteral("웹 페이지 열기"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
        for (const QString& part : c.says)
            EXPECT_TRUE(msgs.last().text.contains(part)) << msgs.last().text.toStdString();
        // Nothing about libraries or error numbers that the user cannot act on.
        for (const char* word : {"DLL", "429", "에러번호", "Error"})
            EXPECT_FALSE(msgs.last().text.contains(QString::fromUtf8(word)) ||
                         msgs.last().title.contains(QString::fromUtf8(word)))
                << word;
    }
}

// The desktop's answer, from a stand-in xdg-mime first in PATH that logs its arguments.
class DesktopProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tools.isValid());
        oldPath = qgetenv("PATH");
        qputenv("PATH", tools.path().toUtf8() + ':' + oldPath);
    }
    void TearDown() override { qputenv("PATH", oldPath); }
    void answer(const QString& script) {
        QFile f(tools.filePath(QStringLiteral("xdg-mime")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho \"$*\" >> \"$(dirname \"$0\")/asked\"\n" + script.toUtf8() + '\n');
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
    QString asked() {
        QFile f(tools.filePath(QStringLiteral("asked")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
    QTemporaryDir tools;
    QByteArray oldPath;
};

TEST_F(DesktopProgramTest, TheDesktopIsAskedForTheProgramOfTheFilesType) {
    const struct {
        const char* script;
        std::optional<QString> program;
    } cases[] = {
        {"echo libreoffice-calc.desktop", QStringLiteral("libreoffice-calc.desktop")},
        {"exit 0", QString()},                // names none
        {"exit 4", QString()},                // found none
        {"exit 3", std::nullopt},             // could not ask the desktop
        {"kill -9 $$", std::nullopt},         // ended without an answer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        QFile::remove(tools.filePath(QStringLiteral("asked")));
        answer(QString::fromLatin1(c.script));
        EXPECT_EQ(DesktopProgramFor(QStringLiteral("/tmp/Temp/20240501093000.xlsx")), c.program);
        EXPECT_EQ(asked(),
                  QStringLiteral("query default application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
    }
    // A name of no known type is not asked about.
    QFile::remove(tools.filePath(QStringLiteral("asked")));
    EXPECT_EQ(DesktopProgramFor(QStringLiteral("/tmp/Temp/20240501093000")), std::nullopt);
    EXPECT_EQ(asked(), QString());
}

TEST_F(DesktopProgramTest, AFileWithoutAProgramIsNotHandedToTheDesktopAndItsPrintSaysSo) {
    answer(QStringLiteral("exit 0"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("20240501093000.xlsx"));
    QFile(file).open(QIODevice::WriteOnly);
    MessageCapture msgs;
    // The program's own opener, not a stand-in.
    EXPECT_FALSE(OpenWrittenFile(file, QStringLiteral("출력 파일 열기")));
    EXPECT_EQ(asked(),
              QStringLiteral("query default application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("출력 파일 열기"));
    EXPECT_TRUE(msgs.last().text.endsWith(QStringLiteral("파일 : ") + QDir::toNativeSeparators(file)));
}

} // namespace
