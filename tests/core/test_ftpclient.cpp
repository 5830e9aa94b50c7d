#include "FtpServer.h"
#include "TestFiles.h"

#include "core/FtpClient.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FtpClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_server.running()) << "the test FTP server did not start"; }
    FtpServer m_server;
    QTemporaryDir m_local;
};

TEST_F(FtpClientTest, HangulFoldersAndFilesRoundTrip) {
    FtpClient ftp(m_server.settings());
    ASSERT_TRUE(ftp.connect()) << ftp.lastError().description.toStdString();
    EXPECT_EQ(ftp.state(), FtpClient::Connected);
    EXPECT_EQ(ftp.currentFolder(), QStringLiteral("/"));

    ASSERT_TRUE(ftp.makeFolder(QStringLiteral("Customer")));
    ASSERT_TRUE(ftp.changeFolder(QStringLiteral("Customer")));
    ASSERT_TRUE(ftp.makeFolder(QStringLiteral("20240105_차량 1")));
    ASSERT_TRUE(ftp.changeFolder(QStringLiteral("20240105_차량 1")));
    EXPECT_EQ(ftp.currentFolder(), QStringLiteral("/Customer/20240105_차량 1"));

    const QByteArray photo = QByteArray(300000, 'x') + "끝";
    const QString local = m_local.filePath(QStringLiteral("차량 1.jpg"));
    WriteFileBytes(local, photo);
    qint64 lastDone = -1, lastTotal = -1;
    ftp.onProgress = [&](qint64 done, qint64 total) { lastDone = done; lastTotal = total; };
    ASSERT_TRUE(ftp.sendFile(local, QStringLiteral("차량 1.jpg"))) << ftp.lastError().description.toStdString();
    EXPECT_EQ(lastDone, photo.size());
    EXPECT_EQ(lastTotal, photo.size());
    EXPECT_EQ(ReadFileBytes(m_server.root() + QStringLiteral("/Customer/20240105_차량 1/차량 1.jpg")), photo);

    QList<FtpEntry> entries;
    ASSERT_TRUE(ftp.list(QStringLiteral("/Customer"), &entries));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].name, QStringLiteral("20240105_차량 1"));
    EXPECT_TRUE(entries[0].isFolder);

    const QString back = m_local.filePath(QStringLiteral("받음.jpg"));
    ASSERT_TRUE(ftp.receiveFile(QStringLiteral("/Customer/20240105_차량 1\\차량 1.jpg"), back));
    EXPECT_EQ(ReadFileBytes(back), photo);

    ASSERT_TRUE(ftp.deleteFile(QStringLiteral("차량 1.jpg")));
    EXPECT_FALSE(QFile::exists(m_server.root() + QStringLiteral("/Customer/20240105_차량 1/차량 1.jpg")));
}

TEST_F(FtpClientTest, FailuresKeepEverythingAsItWas) {
    FtpSettings wrong = m_server.settings();
    wrong.password = QStringLiteral("wrong");
    FtpClient refused(wrong);
    EXPECT_FALSE(refused.connect());
    EXPECT_EQ(refused.state(), FtpClient::NotConnected);
    EXPECT_TRUE(refused.lastError().isSet());
    EXPECT_FALSE(refused.lastError().description.contains(QStringLiteral("wrong")));

    for (const char* port : {"", "abc", "70000"}) {
        FtpSettings bad = m_server.settings();
        bad.port = QString::fromUtf8(port);
        FtpClient ftp(bad);
        EXPECT_FALSE(ftp.connect()) << port;
    }

    FtpClient ftp(m_server.settings());
    ASSERT_TRUE(ftp.connect());
    EXPECT_FALSE(ftp.changeFolder(QStringLiteral("없는폴더")));
    EXPECT_EQ(ftp.currentFolder(), QStringLiteral("/"));
    // A download that fails leaves no file behind.
    const QString target = m_local.filePath(QStringLiteral("none.jpg"));
    EXPECT_FALSE(ftp.receiveFile(QStringLiteral("/none.jpg"), target));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(ftp.deleteFile(QStringLiteral("/none.jpg")));
    ftp.disconnect();
    EXPECT_EQ(ftp.state(), FtpClient::NotConnected);
    QList<FtpEntry> none;
    EXPECT_FALSE(ftp.list(QStringLiteral("/"), &none));
}

TEST(FtpPaths, ResolveJoinsRelativeAndBackslashPaths) {
    FtpClient ftp;
    EXPECT_EQ(ftp.resolve(QStringLiteral("Customer")), QStringLiteral("/Customer"));
    EXPECT_EQ(ftp.resolve(QStringLiteral("../Customer/20240105_car 1\\car 1.jpg")), QStringLiteral("/Customer/20240105_car 1/car 1.jpg"));
    EXPECT_EQ(ftp.resolve(QStringLiteral("/a/ /b/../c")), QStringLiteral("/a/c"));
    EXPECT_EQ(ftp.resolve(QString()), QStringLiteral("/"));
}

} // namespace
