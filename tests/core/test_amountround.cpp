/*
 * Checks how amounts written as text become exact Decimal values and how these are rounded. Each
 * table sets inputs beside the wanted results, with halves, signs and exact multiples next to each
 * other, because the functions differ there: rounded and RoundMinToHour send a half to the even
 * neighbour, RoundTenth sends it away from zero, and the RoundUp functions go up to the next
 * multiple. The RoundUp functions also depend on the global gInstall.coarseRound, which the test
 * sets for a scope and then gives back.
 */
#include "core/text/AmountRound.h"
#include "core/settings/InstallSettings.h"

#include <QScopedValueRollback>
#include <gtest/gtest.h>

namespace {

// A text that is refused fails the test but still yields a default Decimal, so the rest of the
// table runs.
Decimal dec(const char* text) {
    const std::optional<Decimal> d = Decimal::fromText(QString::fromLatin1(text));
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

// The value is units divided by ten to the power of scale, with closing zeros of the fraction
// dropped: "+12.50" becomes 125 with scale 1. Commas need not stand at thousands, so "1,2345" is
// 12345.
TEST(Decimal, ReadsTheOfficeSpellingExactlyAndRefusesTheRest) {
    const struct {
        const char* text;
        qint64 units;
        int scale;
    } good[] = {
        {"0", 0, 0},
        {"1234", 1234, 0},
        {" -1,234,567 ", -1234567, 0},
        {"1,2345", 12345, 0},
        {"+12.50", 125, 1},
        {".5", 5, 1},
        {"12.", 12, 0},
        {"-0.0", 0, 0},
        {"007", 7, 0},
        {"0.000000000000000001", 1, 18},
        {"999999999999999999", 999999999999999999LL, 0},
    };
    for (const auto& c : good) {
        SCOPED_TRACE(c.text);
        const std::optional<Decimal> d = Decimal::fromText(QString::fromLatin1(c.text));
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->units(), c.units);
        EXPECT_EQ(d->scale(), c.scale);
    }
    // A comma must have a digit on both sides and may not follow the point. The last text has 19
    // digits, one more than the longest number accepted above.
    for (const char* text : {"", " ", "-", ".", "abc", "12a", "1e5", "1.2.3", ",123", "123,", "1,,234",
                             "1.2,3", "(12)", "₩100", "1 234", "--1", "1234567890123456789"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Decimal::fromText(QString::fromUtf8(text)).has_value());
    }
}

// The three rules part at halves and signs: -3.5 gives -4 by rounded (half to even), -3 by cut
// (towards zero) and -3 by ceil (upwards). 2.5000001 is past the half, so rounded gives 3 where
// 2.5 gives 2.
TEST(Decimal, WholeNumbersByEachRule) {
    const struct {
        const char* text;
        qint64 rounded, cut, ceil;
        const char* plain;
    } cases[] = {
        {"2.5", 2, 2, 3, "2.5"},
        {"3.5", 4, 3, 4, "3.5"},
        {"-2.5", -2, -2, -2, "-2.5"},
        {"-3.5", -4, -3, -3, "-3.5"},
        {"2.5000001", 3, 2, 3, "2.5000001"},
        {"-0.3", 0, 0, 0, "-0.3"},
        {"12.50", 12, 12, 13, "12.5"},
        {"1,234", 1234, 1234, 1234, "1234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Decimal d = dec(c.text);
        EXPECT_EQ(d.rounded(), c.rounded);
        EXPECT_EQ(d.cut(), c.cut);
        EXPECT_EQ(d.ceil(), c.ceil);
        EXPECT_EQ(d.toPlainText(), QString::fromLatin1(c.plain));
    }
}

TEST(AmountRound, MinutesToHoursRoundHalvesToEvenAndOverwriteTheArgument) {
    // 390 minutes are 6.5 hours and go down to 6, while 450 are 7.5 and go up to 8; both land on
    // the even hour.
    const qint64 cases[][2] = {{360, 6}, {389, 6}, {390, 6}, {391, 7}, {420, 7},  {450, 8},  {510, 8},
                               {0, 0},   {29, 0},  {30, 0},  {90, 2},  {-90, -2}, {-450, -8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        // The function writes its result into its argument, so it gets a copy and the table keeps
        // the minutes.
        qint64 minutes = c[0];
        EXPECT_EQ(RoundMinToHour(minutes), c[1]);
        EXPECT_EQ(minutes, c[1]);
    }
}

// The order of the two steps shows at 199.5: rounding first gives 200, which stays 200, while
// cutting first would give 100. Negative amounts are cut towards zero, so -150 gives -100.
TEST(AmountRound, CutHundredRoundsToWonThenDropsTheLastTwoDigits) {
    const struct {
        const char* amount;
        qint64 result;
    } cases[] = {
        {"100", 100},   {"12399", 12300}, {"12345", 12300},
        {"99", 0},      {"199.5", 200},   {"299.5", 300},
        {"-150", -100}, {"-199.5", -200}, {"5000000000", 5000000000LL},
        {"0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(CutHundred(dec(c.amount)), c.result);
    }
    EXPECT_EQ(CutHundred(12345), 12300);
}

// 12.25 gives 12.3, where half to even would give 12.2. 12.349 must stay at 12.3: rounding it in
// two steps, by way of 12.35, would wrongly reach 12.4. -0.04 comes out as "0" without a sign.
TEST(AmountRound, RoundTenthSendsASecondDecimalOfFiveAwayFromZero) {
    const struct {
        const char* value;
        const char* result;
    } cases[] = {
        {"0", "0"},          {"33.333", "33.3"},  {"66.666", "66.7"}, {"100", "100"},    {"12.34", "12.3"},
        {"12.36", "12.4"},   {"12.349", "12.3"},  {"12.35", "12.4"},  {"12.25", "12.3"}, {"0.05", "0.1"},
        {"-12.34", "-12.3"}, {"-12.35", "-12.4"}, {"-0.04", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundTenth(dec(c.value)).toPlainText(), QString::fromLatin1(c.result));
    }
}

// The tens column is also what RoundUpAmt100 and RoundUpAmt1000 must give while the switch is off.
struct RoundUpCase {
    const char* amount;
    qint64 tens, hundreds, thousands; // the last two under COARSEROUND
};

// Up means towards the larger number, so -1234 gives -1230, -1200 and -1000. An exact multiple
// stays, but any fraction above it counts: 12340.00 gives 12340 and 12340.01 gives 12350.
TEST(AmountRound, RoundUpGoesToTheNextMultipleAndCoarseRoundPicksTheStep) {
    const RoundUpCase cases[] = {
        {"0", 0, 0, 0},
        {"1", 10, 100, 1000},
        {"5", 10, 100, 1000},
        {"7", 10, 100, 1000},
        {"10", 10, 100, 1000},
        {"50", 50, 100, 1000},
        {"250", 250, 300, 1000},
        {"999", 1000, 1000, 1000},
        {"1000", 1000, 1000, 1000},
        {"1001", 1010, 1100, 2000},
        {"12001", 12010, 12100, 13000},
        {"12301", 12310, 12400, 13000},
        {"12341", 12350, 12400, 13000},
        {"99999", 100000, 100000, 100000},
        {"12345.67", 12350, 12400, 13000},
        {"12340.01", 12350, 12400, 13000},
        {"12340.00", 12340, 12400, 13000},
        {"-1234", -1230, -1200, -1000},
        {"-5", 0, 0, 0},
    };
    for (const RoundUpCase& c : cases) {
        SCOPED_TRACE(c.amount);
        const Decimal amount = dec(c.amount);
        {
            // The inner block ends before the switch is set again, so this guard has already
            // restored the old value when the second one saves it.
            QScopedValueRollback<bool> sw(gInstall.coarseRound, false);
            EXPECT_EQ(RoundUpAmt10(amount), c.tens);
            EXPECT_EQ(RoundUpAmt100(amount), c.tens);
            EXPECT_EQ(RoundUpAmt1000(amount), c.tens);
        }
        QScopedValueRollback<bool> sw(gInstall.coarseRound, true);
        // RoundUpAmt10 keeps its step of ten with the switch on; the other two change theirs to a
        // hundred and a thousand.
        EXPECT_EQ(RoundUpAmt10(amount), c.tens);
        EXPECT_EQ(RoundUpAmt100(amount), c.hundreds);
        EXPECT_EQ(RoundUpAmt1000(amount), c.thousands);
    }
}

} // namespace
