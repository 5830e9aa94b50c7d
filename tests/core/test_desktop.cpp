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

} // namespace
