// The day calendar's bands: where a booking lies over the hour columns of three to thirty days,
// its colour, and the bookings the calendar reads from the real server.
#include "CarListTestHelpers.h"

#include "core/db/DBConnect.h"
#include "fleet/status/DayBands.h"
#include "fleet/status/DayCalendar.h"
#include "fleet/status/HourTimetableStore.h"

namespace {

const QDate kFirst(2024, 1, 15);

TEST(DayCalendarBands, TableOfBookings) {
    const struct {
        const char* what;
        int days;
        HourBookingTimes t;
        HourPlacement placed;
        int first, last;
    } cases[] = {
        {"before the first day to after the last", 30, {"2024-01-10", "09", "2024-02-20", "10"}, HourPlacement::Drawn, 5, 724},
        {"before the first day to the day after the last", 30, {"2024-01-10", "09", "2024-02-14", "10"},
         HourPlacement::Drawn, 5, 724},
        {"from 00 of the first day", 3, {"2024-01-15", "00", "2024-01-15", "05"}, HourPlacement::Drawn, 5, 10},
        {"on the day after the window", 3, {"2024-01-18", "00", "2024-01-19", "05"}, HourPlacement::NoMark, 0, 0},
        {"on the last day's hour 23", 3, {"2024-01-17", "23", "2024-01-19", "05"}, HourPlacement::Drawn, 76, 76},
        {"a short one before the window ends, no minimum width", 5, {"2024-01-10", "09", "2024-01-15", "01"},
         HourPlacement::Drawn, 5, 6},
        {"returned before the first day, planned into it", 5, {"2024-01-10", "09", "2024-01-14", "10"},
         HourPlacement::NoMark, 0, 0},
        {"returned before its start", 5, {"2024-01-16", "10", "2024-01-16", "08"}, HourPlacement::Drawn, 39, 39},
        {"inside, hours included", 10, {"2024-01-16", "09", "2024-01-18", "18"}, HourPlacement::Drawn, 38, 95},
        {"an hour 25", 5, {"2024-01-16", "25", "2024-01-18", "18"}, HourPlacement::NoTime, 0, 0},
        {"a month 13", 5, {"2024-13-01", "09", "2024-01-18", "18"}, HourPlacement::NoTime, 0, 0},
        {"no end hour", 5, {"2024-01-16", "09", "2024-01-18", ""}, HourPlacement::NoTime, 0, 0},
    };
    for (const auto& c : cases) {
        HourBlock b;
        const HourPlacement placed = PlaceDayBlock(kFirst, c.days, c.t, &b);
        EXPECT_EQ(placed, c.placed) << c.what;
        if (placed != HourPlacement::Drawn)
            continue;
        EXPECT_EQ(b.first, c.first) << c.what;
        EXPECT_EQ(b.last, c.last) << c.what;
        EXPECT_EQ(b.outlineFirst, c.first) << c.what;
        EXPECT_EQ(b.outlineLast, c.last) << c.what;
        EXPECT_EQ(b.colorFirst, c.first) << c.what;
        EXPECT_EQ(b.colorLast, c.last) << c.what;
    }
}

TEST(DayCalendarBands, ColoursByStateAndKind) {
    const struct {
        const char *status, *kind;
        ColorRef colour;
    } cases[] = {
        {"0", "3", RGB(255, 255, 214)}, // a reservation of a long-term rental
        {"2", "2", RGB(234, 233, 191)}, // a medium-term rental out
        {"3", "3", RGB(234, 233, 191)},
        {"2", "0", RGB(193, 217, 240)},
        {"9", "2", RGB(234, 233, 191)}, // a temporary contract by its kind
        {"9", "0", RGB(193, 217, 240)},
        {"2", "", RGB(193, 217, 240)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DayBookingColor(QLatin1String(c.status), QLatin1String(c.kind)), c.colour) << c.status << c.kind;
}

TEST(DayCalendarBands, UnitsAndHeaders) {
    const QList<HourComboItem> units = DayUnitItems();
    ASSERT_EQ(units.size(), 6);
    EXPECT_EQ(units[0].caption, QStringLiteral("단위"));
    EXPECT_EQ(units[0].data, 30);
    EXPECT_EQ(units[DayUnitDefault].caption, QStringLiteral("30일"));
    EXPECT_EQ(units[4].caption, QStringLiteral("05일"));
    EXPECT_EQ(HourGrid::LastCol(units[0].data), 724);
    EXPECT_EQ(DayWeekdayCaption(QDate(2024, 1, 14)), QStringLiteral("일"));
    EXPECT_EQ(DayWeekdayCaption(kFirst), QStringLiteral("월"));
    EXPECT_EQ(DayOfMonthCaption(QDate(2024, 2, 3)), QStringLiteral("03"));
    // A month forward from 31 January, and back from there.
    EXPECT_EQ(MoveHourFirstDay(QDate(2024, 1, 31), 3), QDate(2024, 2, 29));
    EXPECT_EQ(MoveHourFirstDay(QDate(2024, 2, 29), 2), QDate(2024, 1, 29));
    EXPECT_EQ(MoveHourFirstDay(QDate(2023, 1, 31), 3), QDate(2023, 2, 28));
}

// One row's bands laid in order: which keep their merged cell, and what a cell shows and names.
TEST(DayCalendarBands, LaidBandsTakeTheMergesTheyOverlap) {
    DayBandRows bands;
    bands.reset(2);
    const ColorRef red = RGB(255, 0, 0), blue = RGB(0, 0, 255), green = RGB(0, 255, 0), grey = RGB(9, 9, 9);
    bands.add(1, 39, 49, red, 0);   // overlapped later by 1
    bands.add(1, 41, 55, blue, 1);  // loses its merge to the one column at 55
    bands.add(1, 56, 60, green, 2); // adjacent to 1: keeps its merge
    bands.add(1, 55, 55, grey, 3);  // one column: no merge of its own
    bands.add(1, 39, 40, green, 4); // starts where 0 starts: its key wins there
    bands.add(2, 70, 80, red, 5);
    bands.add(0, 5, 9, red, 6);     // rows out of range are ignored
    bands.add(3, 5, 9, red, 7);
    EXPECT_EQ(bands.count(), 6);
    ASSERT_EQ(bands.bandsOf(1).size(), 5u);
    EXPECT_TRUE(bands.bandsOf(3).empty());
    const bool merged[] = {false, false, true, false, true};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(bands.bandsOf(1)[i].merged, merged[i]) << i;

    const struct {
        int row, col;
        int merge;   // booking of the merged cell over the cell, -1 for none
        int key;     // booking the cell names (tip, double click), -1 for none
        ColorRef colour; // 0: no band's colour
    } cases[] = {
        {1, 38, -1, -1, 0},      // one column before the first band
        {1, 39, 4, 4, green},    // the first cell of the last band merged there
        {1, 40, 4, 4, green},    // inside it: the merged cell's first names it
        {1, 41, -1, 1, blue},    // a band whose merge was taken names its contract at its first cell only
        {1, 42, -1, -1, blue},
        {1, 49, -1, -1, blue},
        {1, 55, -1, 3, grey},    // the one-column band
        {1, 56, 2, 2, green},    // adjacent: the next band from its first column
        {1, 60, 2, 2, green},
        {1, 61, -1, -1, 0},      // one column past the last
        {2, 70, 5, 5, red},
        {2, 80, 5, 5, red},
        {2, 81, -1, -1, 0},
        {3, 5, -1, -1, 0},
    };
    for (const auto& c : cases) {
        const DayBand* m = bands.mergedAt(c.row, c.col);
        EXPECT_EQ(m ? int(m->booking) : -1, c.merge) << c.row << "/" << c.col;
        const DayBand* k = bands.keyAt(c.row, c.col);
        EXPECT_EQ(k ? int(k->booking) : -1, c.key) << c.row << "/" << c.col;
        bool covered = false;
        EXPECT_EQ(bands.colourAt(c.row, c.col, &covered), c.colour) << c.row << "/" << c.col;
        EXPECT_EQ(covered, c.colour != 0) << c.row << "/" << c.col;
    }
    bands.reset(1);
    EXPECT_EQ(bands.count(), 0);
    EXPECT_TRUE(bands.bandsOf(1).empty());
}

class DayBookingsTest : public CarListTest {};

TEST_F(DayBookingsTest, BookingsCarryKindAndCarAndFollowTheCarNumberSearch) {
    const int a = addCar(QStringLiteral("11가1111"), sonata);
    const int b = addCar(QStringLiteral("22나2222"), k5);
    const int mid = addOrder(a, QStringLiteral("2"), QStringLiteral("2024-01-10 09:00"), QStringLiteral("2024-03-10 09:00"),
                             QStringLiteral("2"));
    const int other = addOrder(b, QStringLiteral("0"), QStringLiteral("2024-01-20 09:00"), QStringLiteral("2024-01-21 09:00"));
    // Planned to end before the first day, returned inside the window: not fetched.
    const int early = addOrder(b, QStringLiteral("3"), QStringLiteral("2024-01-10 09:00"), QStringLiteral("2024-01-14 09:00"));
    shopSql(QStringLiteral("UPDATE RentOrder SET OutDt = '2024-01-16 10:00' WHERE OrderID = ?"), {early});
    // A stored hour "25": fetched, and left out when laid.
    addOrder(b, QStringLiteral("0"), QStringLiteral("2024-01-22 09:00"), QStringLiteral("2024-01-23 09:00"));
    shopSql(QStringLiteral("UPDATE RentOrder SET S_Time = '25' WHERE OrderID = (SELECT max(OrderID) FROM RentOrder)"));

    ASSERT_TRUE(OpenDB());
    QList<HourBooking> all;
    ASSERT_TRUE(ReadHourBookings(kFirst, 30, &all));
    QList<int> ids;
    for (const HourBooking& x : all)
        ids << x.orderId;
    EXPECT_TRUE(ids.contains(mid));
    EXPECT_TRUE(ids.contains(other));
    EXPECT_FALSE(ids.contains(early));
    EXPECT_EQ(all.size(), 3);
    for (const HourBooking& x : all) {
        if (x.orderId != mid)
            continue;
        EXPECT_EQ(x.sgCheck, QStringLiteral("2"));
        EXPECT_EQ(x.carNo, QStringLiteral("11가1111"));
        EXPECT_EQ(x.carNm, QStringLiteral("쏘나타"));
        EXPECT_EQ(DayBookingColor(x.status, x.sgCheck), DayGrid::LongTermColor);
    }
    int leftOut = 0;
    for (const HourBooking& x : all) {
        HourBlock blk;
        leftOut += PlaceDayBlock(kFirst, 30, x.times, &blk) == HourPlacement::NoTime;
    }
    EXPECT_EQ(leftOut, 1);

    QList<HourBooking> found;
    ASSERT_TRUE(ReadHourBookings(kFirst, 30, &found, QStringLiteral(" 가11 ")));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].orderId, mid);
    // A quote in the search text is matched as a character, never read as statement text.
    ASSERT_TRUE(ReadHourBookings(kFirst, 30, &found, QStringLiteral("'; DROP TABLE Car; --")));
    EXPECT_TRUE(found.isEmpty());
    CloseDB();
}

} // namespace
