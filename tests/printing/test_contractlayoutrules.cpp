// The values the firms' contract layouts compute: the period in days and hours, the tariff
// charges, grouped amounts and readings, split names, written-out dates and the extra-charge cells.
#include "core/grid/PrintedText.h"
#include "printing/ContractLayoutRules.h"

#include <gtest/gtest.h>

// Minutes are rounded to the hour with halves to the even one: 390 (6.5 h) gives 6, 450 (7.5 h)
// gives 8. The six-hour minimum then lifts short, zero and negative periods, and a rest of 12
// hours becomes a day, so 690 minutes (11.5 h, rounded to 12) already give {1, 0}.
TEST(ContractLayoutRules, MinutesGiveDaysAndHours) {
    const struct {
        qint64 minutes;
        DaysHours expected;
    } cases[] = {
        {-90, {0, 6}},           {0, {0, 6}},
        {359, {0, 6}},           {390, {0, 6}},
        {450, {0, 8}},           {690, {1, 0}},
        {35 * 60, {1, 11}},      {36 * 60, {2, 0}},
        {10 * 24 * 60, {10, 0}}, {24 * 60 + 30, {1, 0}},
        {11 * 60 + 29, {0, 11}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DaysHoursFromMinutes(c.minutes), c.expected) << c.minutes;
}

TEST(ContractLayoutRules, StoredStartAndEndGiveThePeriod) {
    EXPECT_EQ(ContractDaysHours("2024-05-01", "09", "30", "2024-05-02", "20", "30"), (DaysHours{1, 11}));
    // A missing end is a period of zero, without the six-hour minimum that zero minutes would get
    // from DaysHoursFromMinutes.
    EXPECT_EQ(ContractDaysHours("2024-05-01", "09", "30", "", "", ""), (DaysHours{0, 0}));
    // A one-digit hour and an unpadded date are still a time; the zone's rules never shift the count.
    EXPECT_EQ(ContractDaysHours("2024-2-3", "7", "0", "2024-02-03", "13", "00"), (DaysHours{0, 6}));
    EXPECT_EQ(ContractDaysHours("2024-03-09", "10", "00", "2024-03-10", "10", "00"), (DaysHours{1, 0}));
    // A start that is missing or can't be read gives no value at all, which callers must keep
    // apart from the {0, 0} of an open end.
    EXPECT_FALSE(ContractDaysHours("2024-02-30", "09", "00", "2024-03-01", "09", "00"));
    EXPECT_FALSE(ContractDaysHours("2024-05-01", "9시", "00", "2024-05-02", "09", "00"));
    EXPECT_FALSE(ContractDaysHours("", "09", "00", "2024-05-02", "09", "00"));
}

// A car out before its planned start prints the moment it went out; a late or missing dispatch, or
// a text that spells no moment, leaves the planned start.
TEST(ContractLayoutRules, TheStartPrintedIsTheEarlierOfPlanAndDispatch) {
    // Date and time are compared together: 23:55 on the day before is earlier than 09:30, and the
    // printed date changes with it. The dispatch text must have its full padded form, so "2024-5-1
    // 8:10" is passed over although it is earlier, while ContractDaysHours accepts such one-digit
    // parts.
    const struct {
        const char* inDt;
        PrintedStart printed;
    } cases[] = {
        {"2024-05-01 08:10", {"2024-05-01", "08", "10"}},
        {"2024-04-30 23:55", {"2024-04-30", "23", "55"}},
        {"2024-05-01 09:30", {"2024-05-01", "09", "30"}},
        {"2024-05-01 13:19", {"2024-05-01", "09", "30"}},
        {"", {"2024-05-01", "09", "30"}},
        {"2024-5-1 8:10", {"2024-05-01", "09", "30"}},
        {"2024-05-01 08:10x", {"2024-05-01", "09", "30"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContractPrintedStart("2024-05-01", "09", "30", QString::fromLatin1(c.inDt)), c.printed) << c.inDt;
    // No planned start to compare with: as stored.
    EXPECT_EQ(ContractPrintedStart("", "", "", "2024-05-01 08:10"), (PrintedStart{"", "", ""}));
}

// The day count picks one rate, and that rate applies to all days, not just those beyond the
// band's edge. Under scheme 2, 6 days cost 6 * 20,000 = 120,000 and 7 days 7 * 30,000 = 210,000.
// Scheme 0 changes rate every two days, scheme 1 every day up to the seventh. An unknown scheme
// gives no value rather than a charge of 0.
TEST(ContractLayoutRules, DayChargeFollowsTheBandScheme) {
    TariffRow t;
    t.day = {10000, 20000, 30000, 40000, 50000, 60000, 70000};
    const struct {
        const char* scheme;
        qint64 days;
        std::optional<qint64> charge;
    } cases[] = {
        {"0", 1, 10000},  {"0", 2, 20000},        {"0", 4, 80000},       {"0", 6, 180000}, {"0", 7, 280000},
        {"1", 1, 10000},  {"1", 2, 40000},        {"1", 3, 90000},       {"1", 4, 160000}, {"1", 5, 250000},
        {"1", 6, 360000}, {"1", 10, 700000},      {"2", 2, 20000},       {"2", 3, 60000},  {"2", 6, 120000},
        {"2", 7, 210000}, {"3", 4, std::nullopt}, {"", 4, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DayCharge(QString::fromLatin1(c.scheme), c.days, t), c.charge) << c.scheme << " " << c.days;
}

// The fee is that of the band the rest falls in, never multiplied by the hours: 1 and 6 hours both
// cost 15,000.
TEST(ContractLayoutRules, HourChargeIsFlatByRest) {
    TariffRow t;
    t.t6 = 15000;
    t.t10 = 25000;
    t.t12 = 30000;
    EXPECT_EQ(HourCharge(0, t), 0);
    EXPECT_EQ(HourCharge(1, t), 15000);
    EXPECT_EQ(HourCharge(6, t), 15000);
    EXPECT_EQ(HourCharge(7, t), 25000);
    EXPECT_EQ(HourCharge(10, t), 25000);
    EXPECT_EQ(HourCharge(11, t), 30000);
    // A 10-hour fee of 0 means there is none, so 8 hours take the 12-hour fee instead of going
    // free. The change comes last because the checks above need the 25,000.
    t.t10 = 0;
    EXPECT_EQ(HourCharge(8, t), 30000);
}

TEST(ContractLayoutRules, TextsOfTheLayouts) {
    EXPECT_EQ(GroupedAmount("1234567"), "1,234,567");
    // Zero prints as nothing, just like an empty text, while a word in place of a number passes
    // through unchanged.
    EXPECT_EQ(GroupedAmount("0"), "");
    EXPECT_EQ(GroupedAmount(""), "");
    EXPECT_EQ(GroupedAmount("미정"), "미정");
    EXPECT_EQ(KmText("12345"), "12,345 Km");
    EXPECT_EQ(KmText("0"), " Km");

    // The blank stays with the second part, so the two parts put together give the stored name
    // again.
    EXPECT_EQ(SplitAtFirstBlank("A B C"), std::make_pair(QStringLiteral("A"), QStringLiteral(" B C")));
    EXPECT_EQ(SplitAtFirstBlank("쏘나타"), std::make_pair(QStringLiteral("쏘나타"), QString()));

    // Codes share labels, so a label can't be turned back into its code. An unknown or empty code
    // gives no value instead of a default label.
    const struct {
        const char* code;
        std::optional<QString> label;
    } types[] = {{"4", QStringLiteral("단기대여")},
                 {"0", QStringLiteral("단기대여")},
                 {"2", QStringLiteral("장기대여")},
                 {"3", QStringLiteral("장기대여")},
                 {"1", QStringLiteral("보험대차")},
                 {"9", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& t : types)
        EXPECT_EQ(RentTypeLabel(QString::fromLatin1(t.code)), t.label) << t.code;

    EXPECT_EQ(WrittenDateTime("2024-05-01", "09", "30"), "2024 년  05 월  01 일  09 시:30 분");
    EXPECT_EQ(DatePartUnit("2012-05-21", 0), "2012 년");
    EXPECT_EQ(DatePartUnit("2012-05-21", 1), "05 월");
    EXPECT_EQ(DatePartUnit("2012-05-21", 2), "21 일");
    // The unit is kept when the date is empty, so the form still shows where the day belongs.
    EXPECT_EQ(DatePartUnit("", 2), " 일");
    EXPECT_EQ(PrintedDay(QDate(2024, 5, 1)), "2024년 05월 01일");

    // A party's two numbers stay two numbers.
    EXPECT_EQ(JoinPhones(QStringLiteral("  02-123-4567 "), QStringLiteral(" 010-1111-2222 ")),
              "02-123-4567 / 010-1111-2222");
    EXPECT_EQ(JoinPhones(QString(), QStringLiteral("010-1111-2222")), "010-1111-2222");
}

TEST(ContractLayoutRules, ExtraChargeCellsBySlotAndChoice) {
    // Joining address and amount into one text lets a single comparison check the cells, their
    // amounts and their order, and shows a cell written with an empty amount as "W40=".
    const auto cells = [](std::array<QString, 8> chk, std::array<QString, 8> amt) {
        QStringList out;
        for (const ExtraChargeCell& c : ExtraChargeCells(chk, amt))
            out << c.cell + u'=' + c.amount;
        return out;
    };
    const std::array<QString, 8> none = {"0", "0", "0", "0", "0", "0", "0", "0"};
    const std::array<QString, 8> amt = {"11000", "22000", "0", "33000", "0", "5000", "6000", "70000"};
    // For slots 0 and 7 the choice selects the cell, and "3" writes none; slot 1 uses W32 for both
    // choices. Slot 2 yields nothing because it has no cell, not because its amount is 0: slot 4
    // also holds 0 and still writes W40.
    const struct {
        int slot;
        const char* choice;
        QStringList expected;
    } cases[] = {
        {0, "1", {"W30=11,000"}},
        {0, "2", {"W28=11,000"}},
        {0, "3", {}},
        {1, "1", {"W32=22,000"}},
        {1, "2", {"W32=22,000"}},
        {3, "1", {"W26=33,000"}},
        {7, "1", {"W34=70,000"}},
        {7, "2", {"W36=70,000"}},
        {7, "3", {}},
        {4, "1", {"W40="}},       // chosen with 0: the cell is written empty
        {5, "", {"W42=5,000"}},   // anything but "0" counts as chosen
        {6, "0 ", {"W45=6,000"}}, // the stored text is compared untrimmed
        {2, "1", {}},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy with a single slot chosen. The other slots keep their
        // amounts, so a cell written for an unchosen slot would appear in the list and fail the
        // case.
        std::array<QString, 8> chk = none;
        chk[c.slot] = QString::fromLatin1(c.choice);
        EXPECT_EQ(cells(chk, amt), c.expected) << c.slot << " " << c.choice;
    }
}
