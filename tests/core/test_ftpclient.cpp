/*
 * Exercises the FTP client against servers started by the tests, along with the plain functions
 * around it: path joining, name checks and the parsers for LIST and MLSD answers. The server tests
 * connect first, then compare what the client reports with the files on the server's disk, so a
 * wrong answer cannot confirm itself. One test also reads the server's command log to see what was
 * really sent. The last test runs several clients at once to show that uploads of one name stay
 * apart.
 */
#include "FtpServer.h"
#include "TestFiles.h"

#include "core/files/FtpClient.h"
#include "core/files/FtpProcedures.h"
#include "core/files/RemoteName.h"
#include "core/settings/InstallSettings.h"

#include <QDir>
#include <algorithm>
#include <barrier>
#include <functional>
#include <thread>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture object per test, so a test starts with an empty local folder and a
// server of its own. The ASSERT in SetUp keeps the body from running without that server.
class FtpClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_server.running()) << "the test FTP server did not start"; }
    FtpServer m_server;
    QTemporaryDir m_local;
};

// Takes one photo up, down again and off the server, with Hangul and a space in both folder and
// file name.
TEST_F(FtpClientTest, HangulFoldersAndFilesRoundTrip) {
    FtpClient ftp(m_server.settings());
    ASSERT_TRUE(ftp.connect()) << ftp.lastError().description.toStdString();
    EXPECT_EQ(ftp.state(), FtpClient::Connected);
    EXPECT_EQ(ftp.currentFolder(), QStringLiteral("/"));

    ASSERT_TRUE(ftp.makeFolder(QStringLiteral("Customer")));
    ASSERT_TRUE(ftp.changeFolder(QStringLiteral("Customer")));
    ASSERT_TRUE(ftp.makeFolder(QStringLiteral("20240105_차량 1")));
    ASSERT_TRUE(ftp.changeFolder(QStringLiteral("20240105_차량 1")));
    // Two relative changes have to add up to one absolute path.
    EXPECT_EQ(ftp.currentFolder(), QStringLiteral("/Customer/20240105_차량 1"));

    // 300003 bytes: the letters and one Hangul syllable of three UTF-8 bytes at the end, so a
    // transfer that cut or converted the data would show.
    const QByteArray photo = QByteArray(300000, 'x') + "끝";
    const QString local = m_local.filePath(QStringLiteral("차량 1.jpg"));
    WriteFileBytes(local, photo);
    // Starting at -1 makes the checks fail too when the callback is not called at all.
    qint64 lastDone = -1, lastTotal = -1;
    ftp.onProgress = [&](qint64 done, qint64 total) { lastDone = done; lastTotal = total; };
    ASSERT_TRUE(ftp.sendFile(local, QStringLiteral("차량 1.jpg"))) << ftp.lastError().description.toStdString();
    EXPECT_EQ(lastDone, photo.size());
    EXPECT_EQ(lastTotal, photo.size());
    // Read from the server's disk, not through the client.
    EXPECT_EQ(ReadFileBytes(m_server.root() + QStringLiteral("/Customer/20240105_차량 1/차량 1.jpg")), photo);

    QList<FtpEntry> entries;
    ASSERT_TRUE(ftp.list(QStringLiteral("/Customer"), &entries));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].name, QStringLiteral("20240105_차량 1"));
    EXPECT_TRUE(entries[0].isFolder);

    const QString back = m_local.filePath(QStringLiteral("받음.jpg"));
    // The last separator is a backslash, which the client has to treat like a slash to find the
    // file.
    ASSERT_TRUE(ftp.receiveFile(QStringLiteral("/Customer/20240105_차량 1\\차량 1.jpg"), back));
    EXPECT_EQ(ReadFileBytes(back), photo);

    // A bare name resolves against the folder entered above, so this also shows that listing and
    // receiving by absolute path did not move the client.
    ASSERT_TRUE(ftp.deleteFile(QStringLiteral("차량 1.jpg")));
    EXPECT_FALSE(QFile::exists(m_server.root() + QStringLiteral("/Customer/20240105_차량 1/차량 1.jpg")));
}

// A failed call returns false and must leave the state, the current folder and the local disk
// unchanged.
TEST_F(FtpClientTest, FailuresKeepEverythingAsItWas) {
    FtpSettings wrong = m_server.settings();
    wrong.password = QStringLiteral("wrong");
    FtpClient refused(wrong);
    EXPECT_FALSE(refused.connect());
    EXPECT_EQ(refused.state(), FtpClient::NotConnected);
    EXPECT_TRUE(refused.lastError().isSet());
    // The error text must not repeat the password that was tried.
    EXPECT_FALSE(refused.lastError().description.contains(QStringLiteral("wrong")));

    // Empty, not a number, and above 65535, the highest TCP port.
    for (const char* port : {"", "abc", "70000"}) {
        FtpSettings bad = m_server.settings();
        bad.port = QString::fromUtf8(port);
        FtpClient ftp(bad);
        EXPECT_FALSE(ftp.connect()) << port;
    }

    FtpClient ftp(m_server.settings());
    ASSERT_TRUE(ftp.connect());
    EXPECT_FALSE(ftp.changeFolder(QStringLiteral("없는폴더")));
    // The folder asked for must not be taken over when the server refuses the change.
    EXPECT_EQ(ftp.currentFolder(), QStringLiteral("/"));
    // A download that fails leaves no file behind.
    const QString target = m_local.filePath(QStringLiteral("none.jpg"));
    EXPECT_FALSE(ftp.receiveFile(QStringLiteral("/none.jpg"), target));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(ftp.deleteFile(QStringLiteral("/none.jpg")));
    ftp.disconnect();
    EXPECT_EQ(ftp.state(), FtpClient::NotConnected);
    QList<FtpEntry> none;
    // After disconnect, a listing fails instead of opening a new connection by itself.
    EXPECT_FALSE(ftp.list(QStringLiteral("/"), &none));
}

// Needs no server: a client that has not connected resolves from "/".
TEST(FtpPaths, ResolveJoinsRelativeAndBackslashPaths) {
    FtpClient ftp;
    EXPECT_EQ(ftp.resolve(QStringLiteral("Customer")), QStringLiteral("/Customer"));
    // At the root, ".." has nothing to climb to and is dropped, and the backslash becomes a slash.
    EXPECT_EQ(ftp.resolve(QStringLiteral("../Customer/20240105_car 1\\car 1.jpg")), QStringLiteral("/Customer/20240105_car 1/car 1.jpg"));
    // The parts are a, a blank, b, ".." and c. The blank one is dropped and ".." takes b away,
    // which leaves /a/c.
    EXPECT_EQ(ftp.resolve(QStringLiteral("/a/ /b/../c")), QStringLiteral("/a/c"));
    EXPECT_EQ(ftp.resolve(QString()), QStringLiteral("/"));
}

// One table for the one check: what a name may be on the server and in a local folder, and what a
// server path may hold.
TEST(RemoteNames, ControlCharactersSeparatorsAndDotNamesAreRefused) {
    // asName is the verdict on a single name, asPath on a whole server path, where separators, dot
    // parts and blanks pass but control characters do not. Dots inside a name, as in "a..b.txt",
    // are no fault. The row with a zero byte gives its length, 7, because the string would
    // otherwise end after the x.
    const struct {
        QString text;
        NameFault asName;
        NameFault asPath;
    } cases[] = {
        {QStringLiteral("사고사진 1.jpg"), NameFault::None, NameFault::None},
        {QStringLiteral("a..b.txt"), NameFault::None, NameFault::None},
        {QStringLiteral("x.txt\r\nDELE victim.txt"), NameFault::ControlChar, NameFault::ControlChar},
        {QStringLiteral("x\ny.txt"), NameFault::ControlChar, NameFault::ControlChar},
        {QString::fromUtf8("x\0y.txt", 7), NameFault::ControlChar, NameFault::ControlChar},
        {QStringLiteral("x\ty.txt"), NameFault::ControlChar, NameFault::ControlChar},
        {QStringLiteral("x\x7Fy.txt"), NameFault::ControlChar, NameFault::ControlChar},
        {QStringLiteral("x\u0085y.txt"), NameFault::ControlChar, NameFault::ControlChar},
        {QStringLiteral("../x"), NameFault::Separator, NameFault::None},
        {QStringLiteral("..\\..\\x"), NameFault::Separator, NameFault::None},
        {QStringLiteral("/etc/passwd"), NameFault::Separator, NameFault::None},
        {QStringLiteral("/Customer/20240105_car 1\\car 1.jpg"), NameFault::Separator, NameFault::None},
        {QStringLiteral(".."), NameFault::DotName, NameFault::None},
        {QStringLiteral("."), NameFault::DotName, NameFault::None},
        {QStringLiteral("  "), NameFault::Empty, NameFault::None},
        {QString(), NameFault::Empty, NameFault::None},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(CheckRemoteName(c.text), c.asName);
        EXPECT_EQ(CheckRemotePath(c.text), c.asPath);
        // Text and fault have to agree: empty for None, not empty for the other faults.
        EXPECT_EQ(NameFaultText(c.text, c.asName).isEmpty(), c.asName == NameFault::None);
        // The name rule applies here, not the path rule: "../x" passes as a path, yet gives an
        // empty string instead of a place above the folder.
        const QString local = FileInFolder(folder.path(), c.text);
        if (c.asName == NameFault::None)
            EXPECT_EQ(local, folder.path() + QLatin1Char('/') + c.text);
        else
            EXPECT_EQ(local, QString());
    }
    // The message names the file with its control characters as visible signs, on one line.
    const QString text = NameFaultText(QStringLiteral("x.txt\r\nDELE victim.txt"), NameFault::ControlChar);
    // CR and LF appear as U+240D and U+240A, the Unicode pictures for these characters.
    EXPECT_TRUE(text.startsWith(QStringLiteral("'x.txt\u240D\u240ADELE victim.txt' : "))) << text.toStdString();
    EXPECT_FALSE(text.contains(u'\n'));
}

TEST(FtpListing, UnixAndDosListFormsWithHangulNames) {
    // Thirteen lines give eight entries: the total, ".", "..", the blank line and the garbage are
    // dropped. The name starts after the time or year and runs to the end of the line, so "12 Jan
    // 05 2020 x.txt" stays whole although it looks like another date. A link counts as a file
    // under its own name, without the arrow and target.
    const QByteArray body =
        "total 12\r\n"
        "drwxr-xr-x    2 0        0            4096 Dec 17 23:19 20240105_차량 사진 1\r\n"
        "-rw-r--r--    1 ftp      ftp         50002 Jan 05 09:30 차량 사진 1.jpg\r\n"
        "-rw-r--r--    1 ftp      ftp             3 Jan  5  2023 12 Jan 05 2020 x.txt\r\n"
        "drwxr-xr-x    3 kim      staff         96 12월  5 09:30 고객\r\n"
        "-rw-r--r--    1 kim        1234 2024-01-05 09:30 no group.txt\r\n"
        "lrwxrwxrwx    1 root     root            7 Jan 05 09:30 latest -> 2024/a.jpg\r\n"
        "drwxr-xr-x    2 root     root         4096 Jan 05 09:30 .\r\n"
        "drwxr-xr-x    2 root     root         4096 Jan 05 09:30 ..\r\n"
        "01-05-24  09:30AM       <DIR>          20240105_car 1\r\n"
        "01-05-2024  11:02PM                50000 견적 서.xlsx\r\n"
        "\r\n"
        "garbage line\n";
    const QList<FtpEntry> got = ParseListListing(body);
    const QList<std::pair<QString, bool>> expected{
        {QStringLiteral("20240105_차량 사진 1"), true}, {QStringLiteral("차량 사진 1.jpg"), false},
        {QStringLiteral("12 Jan 05 2020 x.txt"), false}, {QStringLiteral("고객"), true},
        {QStringLiteral("no group.txt"), false},         {QStringLiteral("latest"), false},
        {QStringLiteral("20240105_car 1"), true},        {QStringLiteral("견적 서.xlsx"), false},
    };
    // The loop uses one index for both lists, so the test must stop here when the sizes differ.
    ASSERT_EQ(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].name, expected[i].first);
        EXPECT_EQ(got[i].isFolder, expected[i].second);
    }
    EXPECT_TRUE(ParseListListing(QByteArray()).isEmpty());
}

TEST(FtpListing, MlsdLeavesOutTheFolderAndItsParent) {
    // In an MLSD line the facts end at the first space and the rest is the name, so "a b.txt"
    // keeps its space. The type fact decides: cdir and pdir are skipped, dir is a folder, file is
    // not.
    const QList<FtpEntry> got = ParseMlsdListing("type=cdir;modify=20240105093000; .\r\n"
                                                 "type=pdir;modify=20240105093000; ..\r\n"
                                                 "type=dir;modify=20240105093000; 고객 폴더\r\n"
                                                 "type=file;size=3;modify=20240105093000; a b.txt\r\n");
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].name, QStringLiteral("고객 폴더"));
    EXPECT_TRUE(got[0].isFolder);
    EXPECT_EQ(got[1].name, QStringLiteral("a b.txt"));
    EXPECT_FALSE(got[1].isFolder);
}

// vsftpd refuses MLSD ("500 Unknown command"): the list comes with LIST instead.
TEST(FtpClientVsftpd, ListsFoldersOfAServerWithoutMlsd) {
    FtpServer server(FtpServer::Kind::Vsftpd);
    ASSERT_TRUE(server.running()) << "vsftpd did not start";
    // Folder and file are put straight on the server's disk, so the test does not depend on the
    // client's own uploads.
    QDir(server.root()).mkpath(QStringLiteral("Customer/20240105_차량 1"));
    WriteFileBytes(server.root() + QStringLiteral("/Customer/차량 사진 1.jpg"), "photo");
    FtpClient ftp(server.settings());
    ASSERT_TRUE(ftp.connect()) << ftp.lastError().description.toStdString();
    EXPECT_EQ(ftp.loginFolder(), server.loginFolder());
    // The second round lists again on the same connection, after the client has already met the
    // refusal, and has to give the same result.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QList<FtpEntry> entries;
        ASSERT_TRUE(ftp.list(QStringLiteral("Customer"), &entries)) << ftp.lastError().description.toStdString();
        ASSERT_EQ(entries.size(), 2);
        // The order the server sends is not relied on. After sorting, the name that starts with a
        // digit comes before the Hangul one.
        std::sort(entries.begin(), entries.end(), [](const FtpEntry& a, const FtpEntry& b) { return a.name < b.name; });
        EXPECT_EQ(entries[0].name, QStringLiteral("20240105_차량 1"));
        EXPECT_TRUE(entries[0].isFolder);
        EXPECT_EQ(entries[1].name, QStringLiteral("차량 사진 1.jpg"));
        EXPECT_FALSE(entries[1].isFolder);
    }
    QList<FtpEntry> none;
    // A missing folder has to be reported as an error, not passed off as an empty one.
    EXPECT_FALSE(ftp.list(QStringLiteral("없는폴더"), &none));
    EXPECT_TRUE(none.isEmpty());
}

// A line break in a name would end the command it stands in and make the rest a command of its
// own, run with the shop's account: every way in refuses it before anything is sent.
TEST(FtpClientVsftpd, ANameWithALineBreakNeverBecomesACommand) {
    FtpServer server(FtpServer::Kind::Vsftpd);
    ASSERT_TRUE(server.running()) << "vsftpd did not start";
    QDir(server.root()).mkpath(QStringLiteral("board"));
    const QString victim = server.root() + QStringLiteral("/victim.txt");
    // This file is the target of the smuggled DELE; its content is compared at the end.
    WriteFileBytes(victim, "keep");
    QTemporaryDir local;
    const QString file = local.filePath(QStringLiteral("a.txt"));
    WriteFileBytes(file, "a");

    // The login goes into commands too; its refusal does not repeat the password.
    for (QString FtpSettings::*field : {&FtpSettings::user, &FtpSettings::password, &FtpSettings::host}) {
        // A new copy per round, so that one field carries the line break while the other two stay
        // valid.
        FtpSettings injected = server.settings();
        injected.*field += QStringLiteral("\r\nDELE victim.txt");
        FtpClient refused(injected);
        EXPECT_FALSE(refused.connect());
        EXPECT_EQ(refused.state(), FtpClient::NotConnected);
        EXPECT_FALSE(refused.lastError().description.contains(server.settings().password));
    }

    FtpClient ftp(server.settings());
    ASSERT_TRUE(ftp.connect()) << ftp.lastError().description.toStdString();
    const QString evil = QStringLiteral("x\r\nDELE victim.txt");
    // Sent as it stands, this would enter board, climb back with CDUP and then delete victim.txt
    // in the login folder.
    const QString cdUp = QStringLiteral("board/x\r\nCWD board\r\nCDUP\r\nDELE victim.txt");
    QList<FtpEntry> entries;
    // Wrapping the six operations as functions lets one loop make the same demands on them. The
    // file to be sent does exist, so sendFile cannot fail for lack of it.
    const std::pair<const char*, std::function<bool()>> calls[] = {
        {"makeFolder", [&] { return ftp.makeFolder(cdUp); }},
        {"deleteFile", [&] { return ftp.deleteFile(evil); }},
        {"changeFolder", [&] { return ftp.changeFolder(evil); }},
        {"list", [&] { return ftp.list(evil, &entries); }},
        {"sendFile", [&] { return ftp.sendFile(file, evil); }},
        {"receiveFile", [&] { return ftp.receiveFile(evil, local.filePath(QStringLiteral("b.txt"))); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(call());
        EXPECT_TRUE(ftp.lastError().isSet());
        // The refusal names the text it rejected, so the user can tell which name was meant.
        EXPECT_TRUE(ftp.lastError().description.contains(QStringLiteral("DELE victim.txt")))
            << ftp.lastError().description.toStdString();
        // A refused name must not cost the connection.
        EXPECT_EQ(ftp.state(), FtpClient::Connected);
    }
    // The connection still works after the refusals, and the log holds what reached the server.
    ASSERT_TRUE(ftp.changeFolder(QStringLiteral("board")));
    ftp.disconnect();
    EXPECT_EQ(ReadFileBytes(victim), QByteArray("keep"));
    EXPECT_FALSE(QFile::exists(local.filePath(QStringLiteral("b.txt"))));
    const QStringList commands = server.commands();
    // Shows that the log was recorded; with an empty one the loop below would pass without
    // checking anything.
    EXPECT_TRUE(commands.contains(QStringLiteral("USER anonymous"))) << commands.join(u'|').toStdString();
    // The accepted calls need none of these four commands, so finding one would mean that a
    // refused name had reached the server. CWD is not among them because entering board uses it
    // rightfully.
    for (const QString& c : commands) {
        EXPECT_FALSE(c.startsWith(QStringLiteral("DELE")) || c.startsWith(QStringLiteral("CDUP")) ||
                     c.startsWith(QStringLiteral("MKD")) || c.startsWith(QStringLiteral("STOR")))
            << c.toStdString();
    }
}

// Desks attaching one name on one day, at the same moment: each upload makes a day folder of its
// own, so none lands on another's file; a record's own earlier folder is entered as it stands.
class OwnFolderTest : public ::testing::TestWithParam<FtpServer::Kind> {};

// Four clients on four threads ask for the same folder name at once. They have to end up in the
// base name and in "_2" to "_4", with their own file in each.
TEST_P(OwnFolderTest, DesksAttachingOneNameAtOnceGetAFolderEach) {
    FtpServer server(GetParam());
    ASSERT_TRUE(server.running()) << FtpServerName(GetParam()) << " did not start";
    QTemporaryDir local;
    const QString base = QStringLiteral("20261228_첨부");
    // The board folder as the server names it: below "/" for one, below the login folder's own path
    // for the other.
    const QString login = server.loginFolder();
    // Adds a slash unless the login folder ends in one already: "/" gives "/board", and
    // "/home/desk" would give "/home/desk/board".
    const QString board = (login.endsWith(u'/') ? login : login + u'/') + QStringLiteral("board");
    constexpr int kDesks = 4;
    // One client per desk, because the current folder belongs to the connection and the desks must
    // stand in different ones.
    std::vector<std::unique_ptr<FtpClient>> desks;
    QStringList files;
    for (int i = 0; i < kDesks; ++i) {
        desks.push_back(std::make_unique<FtpClient>(server.settings()));
        ASSERT_TRUE(desks.back()->connect()) << desks.back()->lastError().description.toStdString();
        desks.back()->makeFolder(QStringLiteral("board")); // all but the first find it made
        // This is the real check that board exists, whichever client made it.
        ASSERT_TRUE(desks.back()->changeFolder(QStringLiteral("board")));
        // The file name is the same for the desks, but local folder and content differ, so a
        // mix-up on the server shows in the bytes.
        files << local.filePath(QStringLiteral("desk%1/첨부.txt").arg(i));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(files.last()).path()));
        WriteFileBytes(files.last(), QByteArray("desk ") + QByteArray::number(i));
    }
    // Holds the threads back until the four have arrived, so that their attempts to make the
    // folder fall close together.
    std::barrier start(kDesks);
    std::vector<QString> entered(kDesks);
    // Uses int because std::vector<bool> packs its elements, and threads writing neighbouring ones
    // would race.
    std::vector<int> sent(kDesks, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kDesks; ++i) {
        // i is captured by value, since the loop goes on changing it. The vectors are shared by
        // reference, but a thread writes to its own index alone, so no lock is needed.
        threads.emplace_back([&, i] {
            // A copy per thread, because FtpEnterOwnFolder writes the name it settled on back into
            // this variable.
            QString folder = base;
            start.arrive_and_wait();
            if (FtpEnterOwnFolder(*desks[i], folder, QString()) &&
                desks[i]->sendFile(files[i], QStringLiteral("첨부.txt")))
                sent[i] = 1;
            // Noted even after a failure, so the folder comparison shows where the desk ended up.
            entered[i] = desks[i]->currentFolder();
        });
    }
    // The results may be read after the joins, when the threads have finished writing.
    for (std::thread& t : threads)
        t.join();
    QStringList folders;
    for (int i = 0; i < kDesks; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sent[i], 1) << desks[i]->lastError().description.toStdString();
        folders << entered[i];
        // Each desk's file as it sent it, in the folder it entered.
        const QString onServer =
            server.root() + QStringLiteral("/board/") + QFileInfo(entered[i]).fileName() + QStringLiteral("/첨부.txt");
        EXPECT_EQ(ReadFileBytes(onServer), QByteArray("desk ") + QByteArray::number(i)) << onServer.toStdString();
    }
    // Which desk gets which suffix depends on timing, so the names are sorted before they are
    // compared.
    folders.sort();
    EXPECT_EQ(folders, (QStringList{board + u'/' + base, board + u'/' + base + QStringLiteral("_2"),
                                    board + u'/' + base + QStringLiteral("_3"),
                                    board + u'/' + base + QStringLiteral("_4")}));

    // A record whose earlier file is in "_3" enters it again (there the replace question comes);
    // the folder named with the server's backslash as an upload wrote it back.
    FtpClient& again = *desks[0];
    // The client still stands in the folder of its upload. Without going back to board, the next
    // folder would be looked for below that one.
    ASSERT_TRUE(again.changeFolder(board));
    QString folder = base;
    // The third argument is the folder of the earlier upload. Its last part, ending in "_3",
    // replaces the base name, and the trailing backslash does not become part of it.
    ASSERT_TRUE(FtpEnterOwnFolder(again, folder, board + u'/' + base + QStringLiteral("_3\\")));
    EXPECT_EQ(folder, base + QStringLiteral("_3"));
    EXPECT_EQ(again.currentFolder(), board + u'/' + base + QStringLiteral("_3"));
    // Without one, a fifth folder; with FTPNOFOLDERS the login folder stays, as for every upload.
    ASSERT_TRUE(again.changeFolder(board));
    // The call above changed folder to the "_3" name, so it is set to the base name again. That
    // name and "_2" to "_4" are taken, which makes "_5" the next one.
    folder = base;
    ASSERT_TRUE(FtpEnterOwnFolder(again, folder, QString()));
    EXPECT_EQ(folder, base + QStringLiteral("_5"));
    // With the switch on, the call succeeds without making or entering a folder: the name comes
    // back empty and the client stays in "_5". The setting is global, so it is switched off again
    // right after the call.
    gInstall.ftpNoFolders = true;
    folder = base;
    EXPECT_TRUE(FtpEnterOwnFolder(again, folder, QString()));
    gInstall.ftpNoFolders = false;
    EXPECT_TRUE(folder.isEmpty());
    EXPECT_EQ(again.currentFolder(), board + u'/' + base + QStringLiteral("_5"));
}

// Runs the test once per server and puts the server's name into the test name, so a failure shows
// which one it was.
INSTANTIATE_TEST_SUITE_P(Servers, OwnFolderTest, ::testing::Values(FtpServer::Kind::Pyftpdlib, FtpServer::Kind::Vsftpd),
                         [](const auto& info) { return std::string(FtpServerName(info.param)); });

} // namespace
