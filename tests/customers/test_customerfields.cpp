// The customer record's rules that need no screen: points, the branch saved, the photo's address
// and cache path, the resident-number characters and the automatic message's number test.
#include "QStringPrint.h"

#include "core/app/SmsHandOff.h"
#include "customers/CustomerFields.h"

#include <QDir>
#include <gtest/gtest.h>

// Calls the customer rules directly with literal values and compares what they return, so the
// cases share no fixture or state and can run in any order. Points pass through as display text:
// ShownPoints formats the stored decimal, StepPoints moves that text up or down, and PointsChange
// compares two such texts. An empty string, a null QVariant or an empty optional stands for
// "nothing to show, save or change".
TEST(CustomerFields, PointsShownStepped) {
    EXPECT_EQ(ShownPoints(QString()), QString());
    EXPECT_EQ(ShownPoints(QStringLiteral("0.00")), QString());
    EXPECT_EQ(ShownPoints(QStringLiteral("1234567.00")), QStringLiteral("1,234,567"));
    EXPECT_EQ(ShownPoints(QStringLiteral("370.35")), QStringLiteral("370"));
    const struct {
        const char* text;
        int direction;
        const char* out;
    } steps[] = {{"", 1, ""}, {"  ", -1, "  "}, {"0", -1, "-10,000"}, {"0", 1, "10,000"},
                 {"1,234", 1, "11,234"}, {"abc", 1, "abc"}, {"-10,000", -1, "-20,000"}};
    // The step is 10,000 times the direction, so "1,234" becomes "11,234". Blank or non-numeric
    // text comes back unchanged, spaces included, and zero is no lower limit.
    for (const auto& s : steps)
        EXPECT_EQ(StepPoints(QString::fromUtf8(s.text), 10000, s.direction), QString::fromUtf8(s.out)) << s.text;
}

TEST(CustomerFields, PointsChangeIsWhatTheUserChanged) {
    EXPECT_FALSE(PointsChange(QString(), QString()));
    EXPECT_FALSE(PointsChange(QStringLiteral("5,000"), QStringLiteral("5000")));
    // Empty text counts as zero, so clearing 5,000 below gives 0 - 5000 = -5000.
    EXPECT_FALSE(PointsChange(QString(), QStringLiteral("0")));
    EXPECT_EQ(PointsChange(QStringLiteral("5,000"), QStringLiteral("15,000"))->toPlainText(), QStringLiteral("10000"));
    EXPECT_EQ(PointsChange(QStringLiteral("5,000"), QString())->toPlainText(), QStringLiteral("-5000"));
    EXPECT_EQ(PointsChange(QString(), QStringLiteral("-10,000"))->toPlainText(), QStringLiteral("-10000"));
    // Text that is not a number gives no change; read as zero it would take away all 5,000 points.
    EXPECT_FALSE(PointsChange(QStringLiteral("5,000"), QStringLiteral("5천")));
}

TEST(CustomerFields, BranchSavedForTheFirstItem) {
    // At index 0 or -1 the item's own value, here 9999, is ignored and the third argument is used,
    // with 0 giving null. From index 2 the item's value 12 wins.
    EXPECT_TRUE(CustomerAgent(0, 9999, 0).isNull());
    EXPECT_EQ(CustomerAgent(0, 9999, 7).toInt(), 7);
    EXPECT_EQ(CustomerAgent(-1, QVariant(), 7).toInt(), 7);
    EXPECT_EQ(CustomerAgent(2, 12, 7).toInt(), 12);
    EXPECT_TRUE(TextOrNull(QStringLiteral("   ")).isNull());
    EXPECT_EQ(TextOrNull(QStringLiteral(" 홍길동 ")).toString(), QStringLiteral("홍길동"));
    EXPECT_TRUE(LevelOrNull(QString()).isNull());
    EXPECT_EQ(LevelOrNull(QStringLiteral("1003")).toInt(), 1003);
}

TEST(CustomerFields, PhotoAddressAndCachePath) {
    EXPECT_EQ(PhotoAddress(QStringLiteral("files.example.kr"), QStringLiteral("\\www\\Customer\\20240105_a\\a.jpg")),
              QStringLiteral("http://files.example.kr/Customer/20240105_a/a.jpg"));
    EXPECT_EQ(PhotoAddress(QStringLiteral("127.0.0.1:8080"), QStringLiteral("/Customer/20240105_a\\a.jpg")),
              QStringLiteral("http://127.0.0.1:8080/Customer/20240105_a/a.jpg"));
    const QString folder = QDir::tempPath() + QStringLiteral("/orv-photos");
    EXPECT_EQ(PhotoCachePath(folder, QStringLiteral("/Customer/d\\사진.jpg")), folder + QStringLiteral("/사진.jpg"));
    // Only the part after the last slash or backslash names the cached file, so ".." earlier in
    // the path cannot move it out of the folder.
    EXPECT_EQ(PhotoCachePath(folder, QStringLiteral("/Customer/d/..\\x.jpg")), folder + QStringLiteral("/x.jpg"));
    for (const char* bad : {"", "/Customer/", "\\Customer\\..", "../..", ".", "/Customer/d\\a\r\n.jpg"})
        EXPECT_EQ(PhotoCachePath(folder, QString::fromUtf8(bad)), QString()) << bad;
}

TEST(CustomerFields, RegNoCharactersAndMobileNumbers) {
    EXPECT_TRUE(RegNoCharsOk(QStringLiteral("850101-1234567")));
    EXPECT_TRUE(RegNoCharsOk(QString()));
    EXPECT_FALSE(RegNoCharsOk(QStringLiteral("abcdef-ghijklm")));
    // The first digit is the full-width 8, which QChar::isDigit would accept; only ASCII digits
    // pass.
    EXPECT_FALSE(RegNoCharsOk(QStringLiteral("８50101-1234567")));
    const struct {
        const char* number;
        bool mobile;
    } numbers[] = {{"010-1234-5678", true}, {" 01112345678 ", true}, {"019-123-4567", true},
                   {"02-1234-5678", false}, {"010-123", false},      {"015-1234-5678", false}, {"", false}};
    for (const auto& n : numbers)
        EXPECT_EQ(IsMobileNumber(QString::fromUtf8(n.number)), n.mobile) << n.number;
}
