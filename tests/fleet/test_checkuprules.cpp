// The inspection rules without a screen: the due date of a cycle, the cycle list's order against
// the codes, the kind's cycle, and the automatic periods of a new car on the same due-date rule.
#include "QStringPrint.h"

#include "fleet/cars/CarCheckups.h"

#include <gtest/gtest.h>

namespace {

// Checks the inspection rules as plain functions, with no database or form. Cycles have two
// numberings, the stored code and the position in the displayed list; codeOf() turns a cycle's
// text into its code so the tables can be written in readable names. The due-date rule is first
// pinned by fixed examples and then used as the measure for the automatic periods.
QDate d(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// The text's index is a position, not a code: "3개월 주기" stands at position 11 but has code 7.
int codeOf(const char* text) {
    return InspectionCycleCode(InspectionCycleTexts().indexOf(QString::fromUtf8(text)));
}

TEST(InspectionRules, TheDueDateAddsTheCycleClampsTheDayAndTakesOneDayOff) {
    struct Case {
        const char* day;
        const char* cycle;
        const char* due;
    };
    // The day is clamped before the one day comes off: 2024-01-31 plus a month becomes 2024-02-29,
    // then 2024-02-28. 2024-01-30 ends on the same day.
    const Case cases[] = {
        {"2024-01-31", "1개월 주기", "2024-02-28"}, {"2024-01-30", "1개월 주기", "2024-02-28"},
        {"2024-03-01", "6개월 주기", "2024-08-31"}, {"2024-02-29", "1년 주기", "2025-02-27"},
        {"2023-12-16", "1년 주기", "2024-12-15"},   {"2024-05-31", "3개월 주기", "2024-08-30"},
        {"2024-12-31", "9개월 주기", "2025-09-29"}, {"2020-02-29", "8년 주기", "2028-02-28"},
        {"2024-01-01", "9년 주기", "2032-12-31"},   {"2024-07-31", "5개월 주기", "2024-12-30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InspectionDueDate(d(c.day), codeOf(c.cycle)), d(c.due)) << c.day << " " << c.cycle;
    // An invalid start date, or a code past the last one, 13, gives an invalid date rather than a
    // guess.
    EXPECT_FALSE(InspectionDueDate(QDate(), 1).isValid());
    EXPECT_FALSE(InspectionDueDate(d("2024-01-01"), 14).isValid());
}

TEST(InspectionRules, TheCycleListKeepsCodesZeroToFiveAndSwapsTheRest) {
    // Codes 0-5 keep their place, 6-9 stand at 10-13, 10-13 at 6-9.
    const int positionOfCode[14] = {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 6, 7, 8, 9};
    for (int code = 0; code < 14; ++code) {
        EXPECT_EQ(InspectionCyclePosition(code), positionOfCode[code]) << code;
        EXPECT_EQ(InspectionCycleCode(positionOfCode[code]), code) << code;
    }
    EXPECT_EQ(InspectionCycleTexts().at(InspectionCyclePosition(7)), QStringLiteral("3개월 주기"));
    EXPECT_EQ(InspectionCycleTexts().at(InspectionCyclePosition(12)), QStringLiteral("8년 주기"));
    EXPECT_EQ(InspectionCyclePosition(14), -1);
    EXPECT_EQ(InspectionCyclePosition(-1), -1);
    EXPECT_EQ(InspectionCycleCode(14), -1);
}

TEST(InspectionRules, AKindSelectsItsCycleAndAnExpiryKeepsIt) {
    const char* expected[] = {"2년 주기", "1년 주기", "1년 주기", "2년 주기", "2년 주기", "2년 주기"};
    for (int kind = 0; kind < 6; ++kind) {
        const int code = InspectionCycleForKind(kind);
        ASSERT_GE(code, 0) << kind;
        EXPECT_EQ(InspectionCycleTexts().at(InspectionCyclePosition(code)), QString::fromUtf8(expected[kind]));
    }
    // Kind 6 has a name but no cycle, so callers must expect -1.
    EXPECT_EQ(InspectionCycleForKind(6), -1);
    EXPECT_EQ(InspectionKindTexts().at(6), QStringLiteral("차량만료"));
}

TEST(InspectionRules, TheAutomaticPeriodsEndOnTheDueDateOfTheirCycle) {
    for (const char* first : {"2020-02-29", "2023-12-16", "2024-01-31"}) {
        for (const char* seats : {"5", "9"}) {
            const QList<InspectionPeriod> p = AutomaticInspections(d(first), QString::fromLatin1(seats));
            ASSERT_EQ(p.size(), 10);
            for (int i = 0; i < p.size(); ++i) {
                EXPECT_EQ(p[i].end, InspectionDueDate(p[i].start, p[i].cycle)) << first << " " << i;
                if (i > 0) {
                    // Periods join without gap or overlap: one year from 2023-12-16 ends on
                    // 2024-12-15, and the next starts on 2024-12-16.
                    EXPECT_EQ(p[i].start, p[i - 1].end.addDays(1));
                }
            }
        }
    }
}

} // namespace
