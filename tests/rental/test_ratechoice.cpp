// Where the discount rate comes from: the level rate against the period discounts of the start
// date, by table; and the two reads against the shop database.
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "rental/contract/OrderCharges.h"
#include "rental/tariff/RateChoice.h"

namespace {

// A null pointer stands for "no such rate stored", which ChooseRate must tell apart from a rate
// that is there.
std::optional<QString> opt(const char* t) {
    return t ? std::optional<QString>(QString::fromLatin1(t)) : std::nullopt;
}

TEST(RateChoice, TheLargerOfLevelAndPeriodRateWins) {
    // Each row gives the typed rate, whether a renter and dates are known, the two rates read and
    // the expected choice. Typed 10 without a renter stays against period 7 but gives way to 12.
    // Only with renter and dates known and neither rate found is the typed 10 cleared and no
    // recalculation asked for.
    const struct {
        const char* name;
        const char* current;
        bool renter, dates;
        const char* level;
        const char* period;
        const char* rate;
        bool recompute;
    } cases[] = {
        {"level 5, period 7", "", true, true, "5", "7", "7", true},
        {"level 5, period 5", "", true, true, "5", "5", "5", true},
        {"level 5, period 3", "", true, true, "5", "3", "5", true},
        {"level 5, period 7.5", "", true, true, "5", "7.5", "7.5", true},
        {"a renter and dates, neither rate", "10", true, true, nullptr, nullptr, "", false},
        {"no renter: a typed rate stays", "10", false, true, nullptr, "7", "10", true},
        {"no renter: a larger period rate replaces it", "10", false, true, nullptr, "12", "12", true},
        {"a renter without dates: the level rate", "10", true, false, "5", nullptr, "5", true},
        {"a renter without dates or level: the rate stays", "10", true, false, nullptr, nullptr, "10", true},
        {"a negative level rate is a surcharge", "", true, true, "-5", "3", "3", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RateChoice r = ChooseRate({QString::fromLatin1(c.current), c.renter, c.dates, opt(c.level), opt(c.period)});
        EXPECT_EQ(r.rate, QString::fromLatin1(c.rate));
        EXPECT_EQ(r.recompute, c.recompute);
        EXPECT_FALSE(r.badRate);
    }
    // The typed "1/2" is no number: the choice is flagged bad and nothing is recomputed, although
    // a period rate of 7 is at hand.
    const RateChoice bad = ChooseRate({QStringLiteral("1/2"), false, true, std::nullopt, opt("7")});
    EXPECT_TRUE(bad.badRate);
    EXPECT_FALSE(bad.recompute);
}

TEST(RateChoice, AnEventDiscountAsksOnlyOverARate) {
    // With no rate typed there is nothing to overwrite, so 5 is taken without a question.
    EventRateStep s = EventRate(2, 5, QString());
    EXPECT_FALSE(s.ask);
    EXPECT_EQ(s.rate, QStringLiteral("5"));
    // The blanks around 3 do not hide it: a rate is present, so the question is due, and 5 is
    // still what is offered.
    s = EventRate(2, 5, QStringLiteral(" 3 "));
    EXPECT_TRUE(s.ask);
    EXPECT_EQ(s.rate, QStringLiteral("5"));
    // A first argument of 0 yields no rate and no question, and the 9999 beside it is ignored.
    s = EventRate(0, 9999, QStringLiteral("3"));
    EXPECT_FALSE(s.ask);
    EXPECT_TRUE(s.rate.isEmpty());
    EXPECT_EQ(kEventRateQuestion, QStringLiteral("요금 할인 : 할인율이 변경 됩니다. 계속 진행 하시겠습니까?"));
    EXPECT_EQ(kEventRateTitle, QStringLiteral("이벤트 할인"));
}

class RateReadTest : public DbTest {
protected:
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        // Both tables are emptied first, so the rows below are the only rates a read can find.
        shopSql(QStringLiteral("DELETE FROM RentCharge_Discount"));
        shopSql(QStringLiteral("DELETE FROM RentCharge_CustLevel"));
        shopSql(QStringLiteral("INSERT INTO RentCharge_CustLevel (CustLevel, LevelRate) VALUES (3, 5)"));
        // Status, first day, last day and rate. The periods overlap on purpose: the status "0"
        // rows give 7 and 5.50 on January 15, and 30 joins them on the 16th.
        const char* rows[][4] = {
            {"0", "2024-01-01", "2024-01-31", "7"},   {"0", "2024-01-10", "2024-01-20", "5.50"},
            {"1", "2024-01-01", "2024-12-31", "20"},  {"0", "2024-01-16", "2024-02-10", "30"},
        };
        for (const auto& r : rows)
            shopSql(QStringLiteral("INSERT INTO RentCharge_Discount (RDStatus, DisSDt, DisEDt, DiscountRate) "
                                   "VALUES (?, ?, ?, ?)"),
                    {QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), QString::fromLatin1(r[2]),
                     QString::fromLatin1(r[3])});
        // The rows go in through shopSql; the reads then find the program's own connection open,
        // and TearDown closes it.
        ASSERT_TRUE(OpenDB());
    }
    void TearDown() override {
        CloseDB();
        DbTest::TearDown();
    }
};

TEST_F(RateReadTest, ReadsTheLevelRateAndTheLargestActivePeriodOfTheStartDate) {
    std::optional<QString> rate;
    ASSERT_TRUE(ReadLevelRate(3, &rate));
    EXPECT_EQ(rate, QStringLiteral("5"));
    // Level 4 has no row: the read still succeeds and must empty the variable, which holds the 5
    // of the read before.
    ASSERT_TRUE(ReadLevelRate(4, &rate));
    EXPECT_FALSE(rate.has_value());

    // The released 20 % and the 30 % that begins the day after are not counted.
    ASSERT_TRUE(ReadPeriodRate(QStringLiteral("2024-01-15"), &rate));
    EXPECT_EQ(rate, QStringLiteral("7"));
    // The first day belongs to the period: 7, 5.50 and 30 all apply on the 16th and the largest
    // wins.
    ASSERT_TRUE(ReadPeriodRate(QStringLiteral("2024-01-16"), &rate));
    EXPECT_EQ(rate, QStringLiteral("30"));
    // By March the status "0" periods are over. The status "1" row still spans the date but does
    // not count.
    ASSERT_TRUE(ReadPeriodRate(QStringLiteral("2024-03-01"), &rate));
    EXPECT_FALSE(rate.has_value());
    // The whole text is compared as one date value and matches no period, so the read succeeds
    // with no rate and no message.
    ASSERT_TRUE(ReadPeriodRate(QStringLiteral("2024-01-15' OR '1'='1"), &rate));
    EXPECT_FALSE(rate.has_value());
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(RateReadTest, TheChosenRateDiscountsTheContract) {
    std::optional<QString> level, period;
    ASSERT_TRUE(ReadLevelRate(3, &level));
    ASSERT_TRUE(ReadPeriodRate(QStringLiteral("2024-01-15"), &period));
    // Typed 2, level 5 and period 7 give 7, and 7 % of 100,000 is the 7,000 taken off below,
    // leaving 93,000.
    const RateChoice choice = ChooseRate({QStringLiteral("2"), true, true, level, period});
    ASSERT_TRUE(choice.recompute);
    OrderCharges c;
    c.standardRent = QStringLiteral("100000");
    c.rate = choice.rate;
    EXPECT_EQ(RecalcAmtRate(c).outcome, ChargeOutcome::Done);
    EXPECT_EQ(c.rent, QStringLiteral("93,000"));
    EXPECT_EQ(c.discountAmt, QStringLiteral("7,000"));
}

} // namespace
