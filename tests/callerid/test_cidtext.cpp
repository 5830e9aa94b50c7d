// The caller-ID programs' own text routines: telephone and number texts, and the device side's box.
#include "MessageCapture.h"

#include "callerid/CidText.h"
#include "core/settings/InstallSettings.h"

#include <gtest/gtest.h>

namespace {

// Table checks of the telephone and number formatters, then of the box that tells a pending error.
// In the telephone rows a closing parenthesis and spaces do not survive, the last four digits form
// the final group, and a leading 02 counts as a two-digit area code, so 0212345678 becomes
// 02-1234-5678. Six digits or an empty text give an empty text, and a number written with dots
// comes back unchanged.
TEST(CidText, FormatTelStrGroupsTheDigitsOnTheText) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"02-123-4567", "02-123-4567"},
        {"031)1234567", "031-123-4567"},
        {"123456", ""},
        {"", ""},
        {"1234567", "123-4567"},
        {"15881234", "1588-1234"},
        {"0212345678", "02-1234-5678"},
        {"05051234567", "050-5123-4567"},
        {" 010 1234 5678 ", "010-1234-5678"},
        {"123456789012", "1234-5678-9012"},
        {"012345678901234567", "0123456789-0123-4567"},
        {"031.123.4567", "031.123.4567"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTelStr(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// A flag of "1" asks for the plain number and an empty flag for thousands separators, so 1234567
// gives 1,234,567 but "1,234" gives 1234. Empty text reads as 0, while text that is no number
// gives nullopt.
TEST(CidText, FormatNumStrReadsZeroPlainAndGrouped) {
    const struct {
        const char* value;
        const char* flag;
        std::optional<QString> out;
    } cases[] = {
        {"", "", QStringLiteral("0")},          {"0", "1", QStringLiteral("0")},
        {"0.0", "", QStringLiteral("0")},       {"3", "1", QStringLiteral("3")},
        {"1234567", "", QStringLiteral("1,234,567")}, {"1,234", "1", QStringLiteral("1234")},
        {"2.50", "1", QStringLiteral("2.5")},   {"셋", "1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumStr(QString::fromUtf8(c.value), QString::fromUtf8(c.flag)), c.out) << c.value;
}

TEST(CidText, ShowErrBoxTellsAPendingErrorWithTheSupportNumber) {
    MessageCapture msgs;
    const InstallSettings saved = gInstall;
    gInstall.supportTel = QStringLiteral("1588-0000");
    // An error that is not set must open no box.
    ShowErrBox(DbError());
    EXPECT_EQ(msgs.count(), 0);
    ShowErrBox({8002, QStringLiteral("포트를 열 수 없습니다."), QString()});
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("Prandel5"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("오류번호 : 8002\r\n오류내용 : 포트를 열 수 없습니다.\r\n\r\n")));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("1588-0000")));
    gInstall = saved;
}

} // namespace
