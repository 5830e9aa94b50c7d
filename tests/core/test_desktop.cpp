#include "MessageCapture.h"

#include "core/Desktop.h"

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

TEST(RunWebPage, FailureShowsItsOwnBoxThenTheErrorReport) {
    const UrlOpener previous = SetUrlOpener([](const QUrl&) { return false; });
    MessageCapture msgs;
    RunWebPage(QStringLiteral("https://www.example.co.kr/"));
    RunWebPage(QString());
    SetUrlOpener(previous);
    ASSERT_EQ(msgs.count(), 4);
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("D2RunWebPage - DLL 오류발생!!!"));
    EXPECT_TRUE(msgs.shown()[0].text.startsWith(QStringLiteral("Error 발생 !!!\r\n\r\n에러번호 : ")));
    EXPECT_TRUE(msgs.shown()[0].text.contains(QStringLiteral("\r\n에러내용 : ")));
    EXPECT_EQ(msgs.shown()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(msgs.shown()[1].title, QStringLiteral("Tarvano Ver3 - 오류!!!"));
    EXPECT_EQ(msgs.shown()[2].title, QStringLiteral("D2RunWebPage - DLL 오류발생!!!"));
}

} // namespace
