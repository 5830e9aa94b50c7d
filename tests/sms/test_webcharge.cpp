// The web-service edition's own rows: a booked charge with its raise of the prepaid counter in one
// transaction, and the numbers the charge boxes take.
#include "NerrowTestEnv.h"

#include "sms/web/WebSmsAccountStore.h"

namespace {

// Checks the reading of typed numbers, the separators put in while typing, and the check of a
// whole entry built on them.
TEST(ChargeNumbers, OnlyWholeNumbersWithASignAndSeparators) {
    // A fraction of zeros still makes a whole number, so "7.00" is 7 while "1.5" is none.
    // Separators must stand before groups of three, which rules out "1,00".
    const struct {
        const char* text;
        std::optional<qint64> value;
    } cases[] = {
        {"1,000", 1000}, {"1000", 1000},  {"-20", -20},          {"+5", 5},           {"7.00", 7},
        {"-", std::nullopt}, {".", std::nullopt}, {"1.5", std::nullopt}, {"1,00", std::nullopt},
        {"", std::nullopt},  {"1-2", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadWholeNumber(QString::fromUtf8(c.text)), c.value);
    }
    // The number beside the text is its length in all of these calls. Only the text that comes
    // back is checked.
    EXPECT_EQ(GroupWholeDigits({QStringLiteral("1234567"), 7}).text, QStringLiteral("1,234,567"));
    EXPECT_EQ(GroupWholeDigits({QStringLiteral("-1000"), 5}).text, QStringLiteral("-1,000"));
    // A fraction stays as typed, for the save to refuse; it is never rounded.
    EXPECT_EQ(GroupWholeDigits({QStringLiteral("1.5"), 3}).text, QStringLiteral("1.5"));
    // Separators go into the whole part alone; the digits after the point stay as they are.
    EXPECT_EQ(GroupWholeDigits({QStringLiteral("1000.5"), 6}).text, QStringLiteral("1,000.5"));
    // The amount is sound here, so the answer can only come from the count. Below it is the other
    // way round, with a point that has no digits.
    EXPECT_EQ(CheckChargeEntry({QDate(2031, 5, 10), QStringLiteral("1.5"), QStringLiteral("100"), {}, {}}),
              ChargeCheck::BadCount);
    EXPECT_EQ(ChargeCheckText(ChargeCheck::BadCount), QStringLiteral("올바른 충전건수를 입력하여 주십시오.!!!"));
    EXPECT_EQ(CheckChargeEntry({QDate(2031, 5, 10), QStringLiteral("10"), QStringLiteral("."), {}, {}}),
              ChargeCheck::BadAmount);
}

using WebChargeTest = NerrowTest;

TEST_F(WebChargeTest, ABookedChargeIsStoredPlainAndRaisesTheCounterOrNeitherHappens) {
    ASSERT_TRUE(SmsOpenDB());
    // Separators and outer blanks are typing aids and must not reach the table: "1,000" is stored
    // as 1000. The line break inside the remark stays.
    EXPECT_EQ(BookCharge({QDate(2031, 5, 10), QStringLiteral("1,000"), QStringLiteral("22,000"), QStringLiteral("20"),
                          QStringLiteral("  1차 충전\r\n입금 확인  ")}),
              WriteResult::Done);
    CloseDB();
    QSqlQuery row = shopSql(QStringLiteral("SELECT ChargeDt, ChargeCnt, ChargeAmt, ChargeUnit, Remark FROM SMSCharge"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("2031-05-10"));
    EXPECT_EQ(row.value(1).toInt(), 1000);
    EXPECT_EQ(row.value(2).toLongLong(), 22000);
    EXPECT_EQ(row.value(3).toString(), QStringLiteral("20"));
    EXPECT_EQ(row.value(4).toString(), QStringLiteral("1차 충전\r\n입금 확인"));
    // The counter stood at 100, and 100 + 1000 gives 1100.
    EXPECT_EQ(remainCnt(), 1100);

    // A raise that fails takes the row with it.
    shopSql(QStringLiteral("ALTER TABLE SMSSetup ADD CONSTRAINT test_cap CHECK (SMSRemainCnt < 2000)"));
    ASSERT_TRUE(SmsOpenDB());
    // The raise would bring the counter to 1100 + 1000 = 2100 and break the limit of 2000 just
    // added. A row inserted before that must be rolled back, so one charge remains and the counter
    // keeps 1100.
    EXPECT_EQ(BookCharge({QDate(2031, 5, 11), QStringLiteral("1000"), QStringLiteral("22000"), {}, QStringLiteral("x")}),
              WriteResult::Failed);
    CloseDB();
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM SMSCharge")).toInt(), 1);
    EXPECT_EQ(remainCnt(), 1100);
    EXPECT_EQ(msgs.count(), 1);

    // No account to raise: nothing booked.
    shopSql(QStringLiteral("DELETE FROM SMSSetup"));
    ASSERT_TRUE(SmsOpenDB());
    // Without a row in SMSSetup the raise changes nothing and raises no database error. It needs
    // its own answer, or the charge would be stored with no counter behind it.
    EXPECT_EQ(BookCharge({QDate(2031, 5, 11), QStringLiteral("10"), QStringLiteral("200"), {}, QStringLiteral("x")}),
              WriteResult::Gone);
    CloseDB();
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM SMSCharge")).toInt(), 1);
}

} // namespace
