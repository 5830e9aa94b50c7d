// How the printed documents join two texts: an address and its detail, two telephone numbers, and
// the firm name with the shop's name behind it.
#include "core/grid/PrintedText.h"

#include <gtest/gtest.h>

TEST(PrintedText, TwoPartsReadAsWritten) {
    const struct {
        const char* first;
        const char* second;
        const char* address;
        const char* phones;
    } cases[] = {
        {"세종대로 110", "3층", "세종대로 110 3층", "세종대로 110 / 3층"},
        {" 세종대로 110 ", "  3층 ", "세종대로 110 3층", "세종대로 110 / 3층"},
        {"02-560-2058", "010-6041-4401", "02-560-2058 010-6041-4401", "02-560-2058 / 010-6041-4401"},
        {"세종대로 110", "", "세종대로 110", "세종대로 110"},
        {"", " 3층", "3층", "3층"},
        {"  ", "", "", ""},
    };
    for (const auto& c : cases) {
        const QString a = QString::fromUtf8(c.first), b = QString::fromUtf8(c.second);
        EXPECT_EQ(JoinAddress(a, b), QString::fromUtf8(c.address)) << c.first << "|" << c.second;
        EXPECT_EQ(JoinPhones(a, b), QString::fromUtf8(c.phones)) << c.first << "|" << c.second;
    }
}

TEST(PrintedText, TheFirmNameFallsBackToTheShop) {
    EXPECT_EQ(FirmNameOr(QStringLiteral(" 한빛렌터카 "), QStringLiteral("오르베사렌트카")), QStringLiteral("한빛렌터카"));
    EXPECT_EQ(FirmNameOr(QStringLiteral("  "), QStringLiteral(" 오르베사렌트카 ")), QStringLiteral("오르베사렌트카"));
    EXPECT_EQ(FirmNameOr(QString(), QString()), QString());
}
