/*
 * Checks how a web address or a written file is handed to the desktop, and what the user is told
 * when that fails. The first tests swap in a lambda through SetUrlOpener, so no browser starts,
 * and collect the messages with MessageCapture. The fixture after them leaves the opener as it is
 * and puts a temporary folder at the front of PATH, where a script written by the test answers as
 * xdg-mime. Opener and environment belong to the whole process, so they are put back for the tests
 * that follow.
 */
#include "MessageCapture.h"

#include "core/files/Desktop.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// With an opener that reports success, the address arrives unchanged, query part included, and no
// message is shown.
TEST(RunWebPage, OpensTheAddressWithTheDesktop) {
    QList<QUrl> opened;
    // SetUrlOpener returns the opener it replaces. That one goes back in before the first ASSERT,
    // which would leave the test at once while the lambda still refers to a local list.
    const UrlOpener previous = SetUrlOpener([&](const QUrl& u) { opened << u; return true; });
    MessageCapture msgs;
    RunWebPage(QStringLiteral("https://www.example.co.kr/notice?id=3"));
    SetUrlOpener(previous);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("https://www.example.co.kr/notice?id=3"));
    EXPECT_EQ(msgs.count(), 0);
}

// Covers two failures under one title: a blank address, and an address for which the opener
// returns false.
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
        // The return value plays the part of a browser being found or not; the counter shows
        // whether the opener was reached at all.
        const UrlOpener previous = SetUrlOpener([&](const QUrl&) {
            ++asked;
            return c.browser;
        });
        MessageCapture msgs;
        RunWebPage(QString::fromUtf8(c.address), QString::fromUtf8(c.setting));
        SetUrlOpener(previous);
        // A blank address is stopped before the opener: three spaces trim to nothing, so asked
        // stays 0, while the help address is tried once and fails.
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
    // The script folder goes in front of the old PATH, so xdg-mime is found there first, while the
    // tools the script itself needs are still found behind it.
    void SetUp() override {
        ASSERT_TRUE(tools.isValid());
        oldPath = qgetenv("PATH");
        qputenv("PATH", tools.path().toUtf8() + ':' + oldPath);
    }
    void TearDown() override { qputenv("PATH", oldPath); }
    // Opening for writing truncates the file, so a second call replaces the earlier answer. The
    // script logs its arguments before it runs the given text, so even one that kills itself
    // leaves its line.
    void answer(const QString& script) {
        QFile f(tools.filePath(QStringLiteral("xdg-mime")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho \"$*\" >> \"$(dirname \"$0\")/asked\"\n" + script.toUtf8() + '\n');
        // Closed before anything runs it: the buffered text must be on disk, and Linux refuses to
        // execute a file still open for writing.
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
    // Returns an empty string when there is no log, which means the script has not run since the
    // log was last removed.
    QString asked() {
        QFile f(tools.filePath(QStringLiteral("asked")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
    QTemporaryDir tools;
    QByteArray oldPath;
};

// Keeps "no program" apart from "no answer": an empty string for exit 0 without output and for
// exit 4, nullopt for exit 3 and for an end by signal.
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
        // The script appends to its log, so without this the previous row's line would still be
        // there and the comparison would see two.
        QFile::remove(tools.filePath(QStringLiteral("asked")));
        answer(QString::fromLatin1(c.script));
        // The test creates no such file: the ending .xlsx is enough to give the type in the logged
        // query.
        EXPECT_EQ(DesktopProgramFor(QStringLiteral("/tmp/Temp/20240501093000.xlsx")), c.program);
        EXPECT_EQ(asked(),
                  QStringLiteral("query default application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
    }
    // A name of no known type is not asked about.
    QFile::remove(tools.filePath(QStringLiteral("asked")));
    // The last row's script is still in place and would lead to nullopt too, so it is the empty
    // log that shows no question was put.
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

// A desk without a browser: the desktop's launcher would start, find nothing and say nothing, so an
// address goes to it only when the desktop has a browser for its scheme.
TEST_F(DesktopProgramTest, AnAddressGoesToTheDesktopOnlyWhenItHasABrowser) {
    // This machine's own browsers out of reach; the stand-in's one helper kept.
    qputenv("PATH", tools.path().toUtf8());
    // The script calls dirname to find its log. With PATH cut down to the script folder that call
    // would fail, so dirname is linked in from the system folders.
    ASSERT_TRUE(QFile::link(QStandardPaths::findExecutable(QStringLiteral("dirname"), {QStringLiteral("/usr/bin"), QStringLiteral("/bin")}),
                            tools.filePath(QStringLiteral("dirname"))));
    const QByteArray oldBrowser = qgetenv("BROWSER");
    // An unset variable and an empty one both read as an empty array, so presence is kept
    // separately.
    const bool hadBrowser = qEnvironmentVariableIsSet("BROWSER");
    qunsetenv("BROWSER");
    const struct {
        const char* what;
        const char* script;
        const char* fallback; // a program of that name on the PATH
        const char* browserVar;
        std::optional<bool> has;
    } cases[] = {
        {"named for the scheme", "echo firefox-esr.desktop", "", "", true},
        {"names none", "exit 0", "", "", false},
        {"found none", "exit 4", "", "", false},
        {"the launcher's own fallback", "exit 0", "x-www-browser", "", true},
        {"the BROWSER variable", "exit 0", "", "links2", true},
        {"could not ask the desktop", "exit 3", "", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(tools.filePath(QStringLiteral("asked")));
        answer(QString::fromLatin1(c.script));
        // Rows without a fallback name no file here, and both uses below are guarded by the same
        // test.
        const QString fallback = tools.filePath(QString::fromLatin1(c.fallback));
        if (*c.fallback) {
            QFile f(fallback);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\nexit 0\n");
            f.close();
            f.setPermissions(f.permissions() | QFile::ExeOwner);
        }
        if (*c.browserVar)
            qputenv("BROWSER", c.browserVar);
        // The scheme goes in as HTTPS and has to reach the query in lower case.
        EXPECT_EQ(DesktopHasBrowserFor(QStringLiteral("HTTPS")), c.has);
        EXPECT_EQ(asked(), QStringLiteral("query default x-scheme-handler/https"));
        // Undone within the round, since a leftover variable or fallback program would answer for
        // the next row.
        qunsetenv("BROWSER");
        if (*c.fallback)
            QFile::remove(fallback);
    }
    // The program's own opener, not a stand-in: nothing is launched and the message names the address.
    answer(QStringLiteral("exit 0"));
    MessageCapture msgs;
    // No handler, no fallback program and no BROWSER are left, so the call returns false. The
    // Korean path stands in the message as it was given, not percent-encoded.
    EXPECT_FALSE(RunWebPage(QStringLiteral("http://127.0.0.1:8021/board/20261227_견적/견적.pdf")));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("웹 페이지 열기"));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("웹 브라우저가 없습니다.")));
    EXPECT_TRUE(msgs.last().text.endsWith(QStringLiteral("주소 : http://127.0.0.1:8021/board/20261227_견적/견적.pdf")));
    if (hadBrowser)
        qputenv("BROWSER", oldBrowser);
}

} // namespace
