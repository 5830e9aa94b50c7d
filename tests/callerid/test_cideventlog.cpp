// The caller-ID server's event list and its log file: the lines' keys and time prefix from the
// office's clock, and the file of the exit command in the Log folder, CR LF lines in CP949.
#include "CidServerEnv.h"
#include "MessageCapture.h"
#include "TestClock.h"
#include "TestFiles.h"

#include "callerid/CidDb.h"
#include "callerid/server/CidEventList.h"
#include "callerid/server/CidEventLog.h"
#include "core/text/Cp949.h"
#include "core/db/DBConnect.h"

#include <QFile>
#include <QTimeZone>

namespace {

const QTimeZone kSeoul("Asia/Seoul");

TEST(CidEventList, LinesAreKeyedInOrderAndCarryTheOfficesMinute) {
    FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 42), kSeoul));
    CidEventList list;
    list.append(QStringLiteral("서버 시작"), CidEventPicture::Info);
    list.append(QStringLiteral("CID장비에 연결되지 않았습니다."), CidEventPicture::Failure);
    list.append(QStringLiteral("저장"), CidEventPicture::Done);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.line(0).text, QStringLiteral("[24-03-05 09:07] 서버 시작"));
    EXPECT_EQ(list.line(0).key, QStringLiteral("S1"));
    EXPECT_EQ(list.line(1).key, QStringLiteral("S2"));
    EXPECT_EQ(list.line(2).key, QStringLiteral("S3"));
    EXPECT_EQ(list.line(1).picture, CidEventPicture::Failure);
    {
        // The office's clock, not the workstation's zone.
        WorkstationZone behind(kZoneBehindSeoul);
        list.append(QStringLiteral("x"), CidEventPicture::Info);
        EXPECT_EQ(list.last().text, QStringLiteral("[24-03-05 09:07] x"));
    }
    // Texts kept once are still each line's own: a repeated message under the next minute.
    {
        FixedClock next(QDateTime(QDate(2024, 3, 5), QTime(9, 8, 1), kSeoul));
        list.append(QStringLiteral("서버 시작"), CidEventPicture::Done);
    }
    EXPECT_EQ(list.texts(), (QStringList{QStringLiteral("[24-03-05 09:07] 서버 시작"),
                                         QStringLiteral("[24-03-05 09:07] CID장비에 연결되지 않았습니다."),
                                         QStringLiteral("[24-03-05 09:07] 저장"), QStringLiteral("[24-03-05 09:07] x"),
                                         QStringLiteral("[24-03-05 09:08] 서버 시작")}));
    EXPECT_EQ(list.last().picture, CidEventPicture::Done);
    EXPECT_EQ(list.last().key, QStringLiteral("S5"));
}

class CidEventLogTest : public ::testing::Test {
protected:
    CidServerEnv env;
    MessageCapture msgs;
    void SetUp() override { InstallCidReporter(CidProgram::Morrab); }
    void TearDown() override { SetShowDBError({}); }
};

TEST(CidEventList, OnlyTheLastLinesStayInMemoryAndKeepTheirKeys) {
    CidEventList list;
    for (int i = 0; i < CidEventList::kKept + 10; ++i)
        list.append(QStringLiteral("줄 %1").arg(i), CidEventPicture::Info);
    EXPECT_EQ(list.size(), CidEventList::kKept + 10);
    EXPECT_EQ(list.first(), 10);
    EXPECT_EQ(list.texts().size(), CidEventList::kKept);
    EXPECT_EQ(list.line(10).key, QStringLiteral("S11"));
    EXPECT_TRUE(list.line(10).text.endsWith(QStringLiteral("줄 10")));
    EXPECT_TRUE(list.last().text.endsWith(QStringLiteral("줄 %1").arg(CidEventList::kKept + 9)));
}

// The file as the lines come: named by the run's first line, renamed to the exit's minute, one
// file per office day.
TEST_F(CidEventLogTest, LinesReachTheFileAsTheyComeAndTheExitNamesIt) {
    const QString folder = env.home() + QStringLiteral("/Log/");
    const QString lines[] = {QStringLiteral("[24-03-05 09:01] CID장비에 연결되었습니다."),
                             QStringLiteral("[24-03-05 09:04] 발신자번호 수신 : 1회선 0212345678")};
    {
        CidEventFile file;
        {
            FixedClock at(QDateTime(QDate(2024, 3, 5), QTime(9, 1, 10), kSeoul));
            file.append(lines[0]);
        }
        FixedClock at(QDateTime(QDate(2024, 3, 5), QTime(9, 4, 0), kSeoul));
        file.append(lines[1]);
        // Before any exit, as a kill would leave it.
        EXPECT_EQ(file.path(), folder + QStringLiteral("Log20240305_09_01"));
        EXPECT_EQ(ReadFileBytes(file.path()), ToCp949(lines[0]) + "\r\n" + ToCp949(lines[1]) + "\r\n");
        FixedClock exit(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 10), kSeoul));
        ASSERT_TRUE(file.finish());
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("Log20240305_09_01")));
        EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("Log20240305_09_05")),
                  ToCp949(lines[0]) + "\r\n" + ToCp949(lines[1]) + "\r\n");
        // Nothing after the exit, nothing twice.
        file.append(lines[0]);
        EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("Log20240305_09_05")).count("\r\n"), 2);
    }
    {
        // A run of that minute that ends without a line replaces the file with an empty one.
        FixedClock exit(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 50), kSeoul));
        CidEventFile file;
        ASSERT_TRUE(file.finish());
        EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("Log20240305_09_05")), QByteArray());
    }
    {
        // A run over midnight of the office's day: the next day's lines go to a file of its own.
        CidEventFile file;
        {
            FixedClock at(QDateTime(QDate(2024, 2, 28), QTime(23, 59, 30), kSeoul));
            file.append(QStringLiteral("a"));
        }
        FixedClock at(QDateTime(QDate(2024, 2, 29), QTime(0, 0, 5), kSeoul));
        file.append(QStringLiteral("b"));
        EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("Log20240228_23_59")), QByteArray("a\r\n"));
        EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("Log20240229_00_00")), QByteArray("b\r\n"));
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidEventLogTest, AFolderThatCannotBeWrittenIsSaidOnceAndTheRunGoesOn) {
    // A file where the folder should be: no folder can be made there.
    WriteFileBytes(env.home() + QStringLiteral("/Log"), "not a folder");
    CidEventFile file;
    file.append(QStringLiteral("line"));
    file.append(QStringLiteral("line"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("발신자번호 표시 서버용 - 오류!!!"));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("Log"))) << msgs.last().text.toStdString();
    EXPECT_FALSE(file.finish());
    EXPECT_EQ(msgs.count(), 2);
}

} // namespace
