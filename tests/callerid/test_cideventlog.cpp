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

TEST_F(CidEventLogTest, TheExitWritesTheListIntoLogOfTheSettingsFolder) {
    FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 10), kSeoul));
    const QStringList lines = {QStringLiteral("[24-03-05 09:01] CID장비에 연결되었습니다."),
                               QStringLiteral("[24-03-05 09:04] 발신자번호 수신 : 1회선 0212345678")};
    ASSERT_TRUE(WriteEventLog(lines));
    const QString file = env.home() + QStringLiteral("/Log/Log20240305_09_05");
    const QByteArray bytes = ReadFileBytes(file);
    EXPECT_EQ(bytes, ToCp949(lines[0]) + "\r\n" + ToCp949(lines[1]) + "\r\n");
    EXPECT_EQ(bytes.count("\r\n"), 2);

    // A second exit in that minute replaces the file; an empty list gives an empty file.
    ASSERT_TRUE(WriteEventLog({lines[1]}));
    EXPECT_EQ(ReadFileBytes(file), ToCp949(lines[1]) + "\r\n");
    ASSERT_TRUE(WriteEventLog({}));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(ReadFileBytes(file), QByteArray());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CidEventLogTest, AFolderThatCannotBeWrittenIsSaidAndTheExitGoesOn) {
    // A file where the folder should be: no folder can be made there.
    WriteFileBytes(env.home() + QStringLiteral("/Log"), "not a folder");
    EXPECT_FALSE(WriteEventLog({QStringLiteral("line")}));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("발신자번호 표시 서버용 - 오류!!!"));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("Log"))) << msgs.last().text.toStdString();
}

} // namespace
