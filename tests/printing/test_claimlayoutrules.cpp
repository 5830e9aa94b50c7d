// The arithmetic of the claim layouts of single installations without a workbook: InsuA's period,
// bands, hour fee and share; InsuC's whole days, band column and lower rate; the parts of a stored
// date and time. The boundaries and the inputs a clerk's data holds that are no number.
#include "ClaimEquation.h"
#include "QStringPrint.h"

#include "printing/ClaimLayoutRules.h"

#include <gtest/gtest.h>

namespace {

// InsuADaysHours drops a rest of up to 14 minutes and counts 15 or more as a full hour, and only
// then turns 13 or more hours into a day. The order matters: 23 h 50 min first becomes 24 hours
// and so gives {1, 0}, and 2 days 12 h 15 min reaches 13 hours and gives {3, 0}, where one minute
// less stays {2, 12}.
TEST(ClaimLayoutRules, InsuAPeriodCountsFifteenMinutesAsAnHourAndTwelveHoursAsHours) {
    const struct {
        qint64 minutes;
        DaysHours expected;
    } cases[] = {
        {0, {0, 0}},
        {14, {0, 0}},
        {15, {0, 1}},                     // no minimum
        {3 * 1440, {3, 0}},               // exactly 3 days
        {2 * 1440 + 12 * 60 + 14, {2, 12}},
        {2 * 1440 + 12 * 60 + 15, {3, 0}}, // 13 hours make a day
        {23 * 60 + 50, {1, 0}},           // 24 hours after rounding up
        {-90, {0, -1}},                   // an end before the start charges nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsuADaysHours(c.minutes), c.expected) << c.minutes;
    // One-digit and padded parts mix as stored rows hold them: 9:7 to 10:07 is 60 minutes.
    EXPECT_EQ(PlannedMinutes(QStringLiteral("2024-03-05"), QStringLiteral("9"), QStringLiteral("7"),
                             QStringLiteral("2024-03-05"), QStringLiteral("10"), QStringLiteral("07")),
              60);
    // A missing start hour yields 0 even though the end is complete and a day later; it is not
    // read as midnight.
    EXPECT_EQ(PlannedMinutes(QStringLiteral("2024-03-05"), QString(), QStringLiteral("7"),
                             QStringLiteral("2024-03-06"), QStringLiteral("10"), QStringLiteral("07")),
              0);
}

TEST(ClaimLayoutRules, InsuABandsHourFeeShareAndTexts) {
    TariffRow t;
    // Only the first four day columns may be read for InsuA. The 99s make a read past them show up
    // at once as a wrong rate.
    t.day = {10000, 20000, 30000, 40000, 99, 99, 99};
    t.t6 = 6000;
    t.t10 = 10005;
    t.t12 = 12000;
    // Two days share a band: 1-2, 3-4, 5-6, then 7 and up. Zero days cost nothing, while a
    // negative count falls through to the top band, so a caller can't rely on the rate being 0 for
    // it.
    const qint64 rates[][2] = {{0, 0}, {1, 10000}, {2, 10000}, {3, 20000}, {4, 20000}, {5, 30000},
                               {6, 30000}, {7, 40000}, {30, 40000}, {-1, 40000}};
    for (const auto& r : rates)
        EXPECT_EQ(InsuADayRate(r[0], t), r[1]) << r[0];
    // A tenth of the 10-hour fee per hour, to the won with halves away from zero.
    const qint64 fees[][2] = {{0, 0}, {6, 6000}, {10, 10005}, {12, 12000}, {1, 1001}, {3, 3002}, {5, 5003}, {11, 11006}};
    // The 6, 10 and 12 hour fees are taken as they stand, the other hours from the 10-hour fee. A
    // tenth per hour would make 6 hours 6,003 and 12 hours 12,006, not the 6,000 and 12,000
    // expected. For 11 hours, 10,005 * 11 / 10 = 11,005.5 gives 11,006.
    for (const auto& f : fees)
        EXPECT_EQ(InsuAHourFee(f[0], t), f[1]) << f[0];

    // The share is 100 less the discount rate, written without trailing zeros. An empty rate gives
    // an empty text, unlike a stored 0, which gives the full 100.
    EXPECT_EQ(InsuAShare(QStringLiteral("10.00")), QStringLiteral("90"));
    EXPECT_EQ(InsuAShare(QStringLiteral(" 0 ")), QStringLiteral("100"));
    EXPECT_EQ(InsuAShare(QStringLiteral("12.5")), QStringLiteral("87.5"));
    EXPECT_EQ(InsuAShare(QString()), QString());
    EXPECT_EQ(InsuAShare(QStringLiteral("십")), QString()) << "a rate that is no number pays no share";

    // The blanks are part of the printed text: without hours two of them stay before the bracket,
    // and without days the hours stand alone.
    EXPECT_EQ(InsuALengthText(QStringLiteral("24/03/05~24/03/08"), {3, 0}), QStringLiteral("24/03/05~24/03/08( 3일  )"));
    EXPECT_EQ(InsuALengthText(QString(), {0, 5}), QStringLiteral("( 5시간 )"));
}

// I39 ends at the total whatever priced the contract: the tariff's days and hours where they give
// its standard rent, else its own rent, then the steps; read as an insurer would, it adds up.
TEST(ClaimLayoutRules, InsuABreakdownIsAnEquationThatEndsAtTheTotal) {
    const auto money = [](qint64 standard, qint64 rent, const char* rate, qint64 extras, qint64 total) {
        ClaimMoney m;
        m.standardRent = standard;
        m.rent = rent;
        m.rate = QString::fromLatin1(rate);
        m.extras = extras;
        m.total = total;
        return m;
    };
    // The bracketed form needs the share to hit the total exactly: 23,000 * 90% = 20,700. With
    // 23,002 it would be 20,701.8 against a stored 20,800, so the gap of 2,202 is printed as the
    // discount. In the third case 630,000 less 15% is the stored 535,500, so the tariff still
    // explains the rent; 520,000 in the fourth does not match it, and the line starts from the
    // contract's own rent.
    const struct {
        const char* what;
        DaysHours period;
        qint64 dayRate, hourFee;
        const char* share;
        ClaimMoney money;
        const char* insurer;
        const char16_t* line;
    } cases[] = {
        {"by the tariff, the share exact", {2, 3}, 10000, 3000, "90", money(23000, 20700, "10", 0, 20700), "",
         u"[2일 * (10,000) + 3시간(3,000)] * 90%   = 20,700"},
        {"by the tariff, the share not to the won", {2, 3}, 10000, 3002, "90", money(23002, 20800, "10", 0, 20800), "",
         u"2일 * (10,000) + 3시간(3,002) - 2,202(할인 10%) = 20,800"},
        {"by the tariff less the insurer's rate, the discount a step", {4, 6}, 135000, 90000, "90",
         money(535500, 482000, "10", 0, 482000), "15",
         u"4일 * (135,000) + 6시간(90,000) - 94,500(보험사 15%) - 53,500(할인 10%) = 482,000"},
        {"priced by hand", {4, 6}, 135000, 90000, "90", money(520000, 468000, "10", 0, 468000), "15",
         u"대여요금(4일 6시간) 520,000 * 90%   = 468,000"},
        {"by hand, with an extra charge and the round-up", {5, 0}, 0, 0, "", money(350000, 350000, "", 30050, 380100),
         "", u"대여요금(5일) 350,000 + 30,050(추가요금) + 50(끝전 올림) = 380,100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Two zero rates stand for a contract without a tariff, which ClaimChargeOf must get as no
        // value. The hour fee is added once because it already covers all the rest hours.
        const std::optional<qint64> tariff =
            c.dayRate || c.hourFee ? std::optional<qint64>(c.period.days * c.dayRate + c.hourFee) : std::nullopt;
        const ClaimCharge charge = ClaimChargeOf(tariff, QString::fromLatin1(c.insurer), c.money);
        const QString line = InsuABreakdown(c.period, c.dayRate, c.hourFee, QString::fromLatin1(c.share), charge);
        EXPECT_EQ(line, QString::fromUtf16(c.line));
        // Reading the line back checks its arithmetic apart from the expected text, which could
        // itself hold a sum that doesn't add up.
        const ClaimEquation e = EvaluateClaimEquation(line);
        EXPECT_TRUE(e.ok) << e.why.toStdString();
        EXPECT_EQ(e.result, c.money.total);
    }
    EXPECT_EQ(InsuABreakdown({0, 0}, 0, 0, QString(), ClaimChargeOf(std::nullopt, QString(), {})),
              QStringLiteral("대여요금 = "));
}

// InsuC rounds to the hour at 30 minutes where InsuA does at 15, and returns whole days only: a
// rest of 13 hours adds a day, a smaller one is dropped.
TEST(ClaimLayoutRules, InsuCDaysBandAndTheLowerRate) {
    const qint64 days[][2] = {{0, 0},
                              {2 * 1440 + 12 * 60 + 29, 2},
                              {2 * 1440 + 12 * 60 + 30, 3}, // 30 minutes make the 13th hour
                              {2 * 1440 + 13 * 60, 3},
                              {2 * 1440 + 12 * 60, 2},
                              {16 * 1440, 16},
                              {29, 0}};
    for (const auto& d : days)
        EXPECT_EQ(InsuCDays(d[0]), d[1]) << d[0];
    EXPECT_EQ(InsuCBandColumn(0), QString());
    EXPECT_EQ(InsuCBandColumn(2), QStringLiteral("W"));
    EXPECT_EQ(InsuCBandColumn(4), QStringLiteral("Y"));
    EXPECT_EQ(InsuCBandColumn(5), QStringLiteral("AA"));
    EXPECT_EQ(InsuCBandColumn(7), QStringLiteral("AC"));
    // A negative count lands in the last band's column, as it does in InsuADayRate; only 0 is
    // shown to give no column.
    EXPECT_EQ(InsuCBandColumn(-2), QStringLiteral("AC"));

    EXPECT_EQ(SheetRate(QStringLiteral("60000")), 60000);
    EXPECT_EQ(SheetRate(QStringLiteral(" 50,000 ")), 50000);
    EXPECT_EQ(SheetRate(QString()), std::nullopt);
    EXPECT_EQ(SheetRate(QStringLiteral("협의")), std::nullopt);
    // A missing rate leaves the other one standing. Were it taken as 0, it would win as the lower
    // rate.
    EXPECT_EQ(LowerRate(60000, 50000), 50000);
    EXPECT_EQ(LowerRate(50000, 60000), 50000);
    EXPECT_EQ(LowerRate(std::nullopt, 50000), 50000);
    EXPECT_EQ(LowerRate(60000, std::nullopt), 60000);
    EXPECT_EQ(LowerRate(std::nullopt, std::nullopt), std::nullopt);
}

TEST(ClaimLayoutRules, DateTimePartsPadWhatTheyReadAndDropWhatTheyCannot) {
    const StampParts p = DateTimeParts(QStringLiteral(" 2024-5-1 9:3 "));
    EXPECT_EQ(QStringList({p.year, p.month, p.day, p.hour, p.minute}),
              QStringList({"2024", "05", "01", "09", "03"}));
    // One bad part empties the whole stamp, so a valid date without a time gives no year either,
    // and a day the month doesn't have is refused rather than moved into the next month.
    for (const char* bad : {"", "2024-05-01", "2024-13-01 09:00", "2024-02-30 09:00", "2024-05-01 25:00", "어제"}) {
        const StampParts q = DateTimeParts(QString::fromUtf8(bad));
        EXPECT_TRUE(q.year.isEmpty() && q.month.isEmpty() && q.minute.isEmpty()) << bad;
    }
}

} // namespace
