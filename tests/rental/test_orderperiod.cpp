// The period-length caption of the contract window.
#include "QStringPrint.h"

#include "core/settings/InstallSettings.h"
#include "rental/tariff/OrderPeriod.h"

#include <QScopedValueRollback>
#include <gtest/gtest.h>

namespace {

// PeriodFields is filled by position, so the order here must follow its members: start date, hour,
// minute, then the same three for the end.
PeriodFields fields(const char* sd, const char* sh, const char* sm, const char* ed, const char* eh, const char* em) {
    return {QString::fromLatin1(sd), QString::fromLatin1(sh), QString::fromLatin1(sm),
            QString::fromLatin1(ed), QString::fromLatin1(eh), QString::fromLatin1(em)};
}

// An empty text and no value are different results. Six filled boxes that form no time, or no time
// after the start, give an empty caption; a blank date or an hour or minute without two digits
// gives nullopt, and the caption shown stays.
TEST(OrderPeriod, CaptionsTheSpanOrLeavesTheCaption) {
    // The first span is 1,590 minutes: 1,440 make the day, the other 150 are 2 hours 30 minutes,
    // and parts that are zero are left out. The 2070 row is 70 times 365 days plus 18 leap days,
    // 25,568 in all; in seconds that is 2,209,075,200, beyond a signed 32-bit integer.
    const struct {
        PeriodFields f;
        std::optional<QString> caption;
    } cases[] = {
        {fields("2024-01-15", "09", "00", "2024-01-16", "11", "30"), QStringLiteral("1일 2시 30분 ")},
        {fields("2024-01-15", "09", "00", "2024-01-17", "09", "00"), QStringLiteral("2일 ")},
        {fields("2024-01-15", "09", "00", "2024-01-15", "09", "45"), QStringLiteral("45분 ")},
        {fields("2024-01-15", "09", "00", "2024-01-15", "12", "00"), QStringLiteral("3시 ")},
        {fields("2024-03-09", "22", "00", "2024-03-10", "02", "00"), QStringLiteral("4시 ")},
        {fields("2024-01-16", "09", "00", "2024-01-15", "09", "00"), QStringLiteral("")},
        {fields("2024-01-15", "09", "00", "2024-01-15", "09", "00"), QStringLiteral("")},
        {fields("2024-01-15", "25", "00", "2024-01-16", "09", "00"), QStringLiteral("")},
        {fields("2024-01-15", "09", "3.", "2024-01-16", "09", "00"), QStringLiteral("")},
        {fields("2024-02-30", "09", "00", "2024-03-01", "09", "00"), QStringLiteral("")},
        {fields("2000-01-01", "00", "00", "2070-01-01", "00", "00"), QStringLiteral("25568일 ")},
        {fields("2024-01-15", "9", "00", "2024-01-16", "11", "30"), std::nullopt},
        {fields("2024-01-15", " 9 ", "00", "2024-01-16", "11", "30"), std::nullopt},
        {fields("2024-01-15", "09", "00", "2024-01-16", "11", "3"), std::nullopt},
        {fields("", "09", "00", "2024-01-16", "11", "30"), std::nullopt},
        {fields("2024-01-15", "09", "00", "  ", "11", "30"), std::nullopt},
    };
    for (const auto& c : cases) {
        const QString span = c.f.startDate + u' ' + c.f.startHour + u':' + c.f.startMin + QStringLiteral(" ~ ") +
                             c.f.endDate + u' ' + c.f.endHour + u':' + c.f.endMin;
        SCOPED_TRACE(span.toStdString());
        EXPECT_EQ(OrderPeriodCaption(c.f), c.caption);
    }
}

TEST(OrderPeriod, CountsHoursInFullWithoutTheDayPart) {
    // The switch is a global, so it is put back when the scope ends, even after a failure.
    QScopedValueRollback<bool> sw(gInstall.noDayPart, true);
    // Without days, 1,590 minutes divide into 26 hours and 30 minutes.
    EXPECT_EQ(OrderPeriodCaption(fields("2024-01-15", "09", "00", "2024-01-16", "11", "30")),
              QStringLiteral("26시 30분 "));
    EXPECT_EQ(PeriodMinutes(fields("2024-01-15", "09", "00", "2024-01-16", "11", "30")), 1590);
}

} // namespace
