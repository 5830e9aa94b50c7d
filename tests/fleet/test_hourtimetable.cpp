// The hourly timetable's rules without a screen: where a booking's block lies, the grid's columns,
// the header and car texts, the day and month steps and the booking tip.
#include "QStringPrint.h"

#include "fleet/status/HourTimetable.h"

#include <gtest/gtest.h>

namespace {

// Columns 1 to 4 come before the hours, and each day takes 24 columns from 5 on. Three days
// therefore end at 4 + 3 * 24 = 76.
const QDate kMonday(2024, 1, 15); // first shown day of the cases; three days shown, L = 76

// One booking with the block expected for it. Dates and hours are texts, as PlaceHourBlock takes
// them, so that broken ones can be tried too. Minutes are not part of the input.
struct BlockCase {
    const char* what;
    const char* sDt;
    const char* sTime;
    const char* eeDt;
    const char* eeTime;
    HourPlacement placed;
    // Compared only when the booking is drawn; the other cases leave it empty.
    HourBlock block; // first, last, outline first/last, colour first/last
    // Stands last with a default, so that only a case with another window length has to name it.
    int days = 3;
};

// An hour's column is 5 + 24 * day + hour: hour 9 of the second day is 5 + 24 + 9 = 38. Parts
// outside the window are cut to 5 and 76. A booking from before the window that ends early on the
// first day is widened to column 9: with an end at hour 2 the colour stops at 7 and the outline
// stays in 5. If it was returned before the window, the colour runs from 5 to 4, which is empty.
// An end before the start leaves the start's column alone.
const BlockCase kBlocks[] = {
    {"before the first day to after the last", "2024-01-10", "09", "2024-01-20", "10", HourPlacement::Drawn,
     {5, 76, 5, 76, 5, 76}},
    {"before the first day to the day after the window", "2024-01-10", "09", "2024-01-18", "05",
     HourPlacement::Drawn, {5, 76, 5, 76, 5, 76}},
    {"09:50 to 10:10 on a shown day", "2024-01-16", "09", "2024-01-16", "10", HourPlacement::Drawn,
     {38, 39, 38, 39, 38, 39}},
    {"before the window to hour 2 of the first day", "2024-01-14", "20", "2024-01-15", "02",
     HourPlacement::Drawn, {5, 9, 5, 5, 5, 7}},
    {"returned before the window", "2024-01-13", "10", "2024-01-14", "18", HourPlacement::Drawn,
     {5, 9, 5, 5, 5, 4}},
    {"before the window to hour 6 of the first day", "2024-01-13", "10", "2024-01-15", "06",
     HourPlacement::Drawn, {5, 11, 5, 11, 5, 11}},
    {"starting on the day after the window", "2024-01-18", "10", "2024-01-19", "10", HourPlacement::NoMark, {}},
    {"from hour 0 of the first day past the window", "2024-01-15", "00", "2024-01-25", "09",
     HourPlacement::Drawn, {5, 76, 5, 76, 5, 76}},
    {"inside the window to the day after it", "2024-01-17", "22", "2024-01-18", "03", HourPlacement::Drawn,
     {75, 76, 75, 76, 75, 76}},
    {"hour 23 of one shown day", "2024-01-15", "23", "2024-01-15", "23", HourPlacement::Drawn,
     {28, 28, 28, 28, 28, 28}, 1},
    {"returned before it began", "2024-01-16", "10", "2024-01-15", "08", HourPlacement::Drawn,
     {39, 39, 39, 39, 39, 39}},
    {"an hour 25", "2024-01-16", "25", "2024-01-16", "10", HourPlacement::NoTime, {}},
    {"a 30th of February", "2024-01-16", "10", "2024-02-30", "10", HourPlacement::NoTime, {}},
    {"an empty end", "2024-01-16", "10", "", "", HourPlacement::NoTime, {}},
    {"an hour with text", "2024-01-16", "1a", "2024-01-16", "10", HourPlacement::NoTime, {}},
};

TEST(HourBlocks, TableOfCases) {
    for (const BlockCase& c : kBlocks) {
        SCOPED_TRACE(c.what);
        // A fresh block for each case, so no columns are carried over from the one before.
        HourBlock b;
        const HourPlacement placed =
            PlaceHourBlock(kMonday, c.days,
                           {QString::fromUtf8(c.sDt), QString::fromUtf8(c.sTime), QString::fromUtf8(c.eeDt),
                            QString::fromUtf8(c.eeTime)},
                           &b);
        // Compared as int so that a failure prints the number of the placement.
        EXPECT_EQ(int(placed), int(c.placed));
        // The columns have a meaning only for a drawn booking. If the placements differ, the check
        // above has already failed and six more failures would only hide the reason.
        if (placed == HourPlacement::Drawn && c.placed == HourPlacement::Drawn) {
            EXPECT_EQ(b.first, c.block.first);
            EXPECT_EQ(b.last, c.block.last);
            EXPECT_EQ(b.outlineFirst, c.block.outlineFirst);
            EXPECT_EQ(b.outlineLast, c.block.outlineLast);
            EXPECT_EQ(b.colorFirst, c.block.colorFirst);
            EXPECT_EQ(b.colorLast, c.block.colorLast);
        }
    }
}

// The last column is 4 + 24 * days. DayOfCol goes the other way: 28 is still day 0 and 29 is day
// 1, while the columns before the hours give -1.
TEST(HourGridRules, ColumnsAndDays) {
    EXPECT_EQ(HourGrid::LastCol(1), 28);
    EXPECT_EQ(HourGrid::LastCol(2), 52);
    EXPECT_EQ(HourGrid::LastCol(3), 76);
    const struct {
        int col, day;
    } days[] = {{5, 0}, {28, 0}, {29, 1}, {52, 1}, {53, 2}, {76, 2}, {4, -1}, {3, -1}};
    for (const auto& d : days)
        EXPECT_EQ(HourGrid::DayOfCol(d.col), d.day) << d.col;
    // Both limits stay visible: from 7 to 19, hours 6 and 20 are hidden, 7 and 19 are not. An end
    // of 24 lies beyond the last hour, so 23 is still shown.
    EXPECT_TRUE(HourGrid::HourHidden(6, 7, 19));
    EXPECT_FALSE(HourGrid::HourHidden(7, 7, 19));
    EXPECT_FALSE(HourGrid::HourHidden(19, 7, 19));
    EXPECT_TRUE(HourGrid::HourHidden(20, 7, 19));
    EXPECT_FALSE(HourGrid::HourHidden(23, 6, 24));
}

TEST(HourGridRules, CombosAndTheirData) {
    // Turns a combo's items into one line of caption=data, so that order, captions and values are
    // checked in one comparison.
    auto flat = [](const QList<HourComboItem>& items) {
        QStringList out;
        for (const HourComboItem& i : items)
            out << i.caption + QLatin1Char('=') + QString::number(i.data);
        return out.join(QLatin1Char(' '));
    };
    // The first entry is a heading but carries a usable value, so choosing it still gives a valid
    // setting: 3 days, from 6, to 18.
    EXPECT_EQ(flat(HourUnitItems()), QStringLiteral("단위=3 3일=3 2일=2 1일=1"));
    EXPECT_EQ(flat(HourStartItems()), QStringLiteral("시작=6 06시=6 07시=7 08시=8 09시=9 10시=10"));
    EXPECT_EQ(flat(HourEndItems()), QStringLiteral("마감=18 18시=18 19시=19 20시=20 21시=21 22시=22 23시=23 24시=24"));
    // The defaults are positions in the lists, so an entry added before them shifts what they
    // select. They are not the headings: the start defaults to 7 and the end to 19, where the
    // headings carry 6 and 18.
    EXPECT_EQ(HourUnitItems()[HourUnitDefault].caption, QStringLiteral("3일"));
    EXPECT_EQ(HourStartItems()[HourStartDefault].caption, QStringLiteral("07시"));
    EXPECT_EQ(HourEndItems()[HourEndDefault].caption, QStringLiteral("19시"));
}

// Status 2 adds (수) and status 3 adds (검) to the car number; status 1 leaves it bare. The mark is
// checked for status 3, which has it, and status 1, which has not.
TEST(HourGridRules, TextsOfHeadersAndCars) {
    EXPECT_EQ(HourDayCaption(kMonday), QStringLiteral("2024-01-15 (월)"));
    EXPECT_EQ(HourDayCaption(QDate(2024, 1, 21)), QStringLiteral("2024-01-21 (일)"));
    EXPECT_EQ(HourCarNoText(QStringLiteral("12가3456"), QStringLiteral("2")), QStringLiteral("12가3456(수)"));
    EXPECT_EQ(HourCarNoText(QStringLiteral("12가3456"), QStringLiteral("3")), QStringLiteral("12가3456(검)"));
    EXPECT_EQ(HourCarNoText(QStringLiteral("12가3456"), QStringLiteral("1")), QStringLiteral("12가3456"));
    EXPECT_TRUE(HourCarMarked(QStringLiteral("3")));
    EXPECT_FALSE(HourCarMarked(QStringLiteral("1")));
}

// Buttons 0 and 1 go a day back and forward, 2 and 3 a month. A month step keeps the day of the
// month where it exists and otherwise takes the last day: 31 January becomes 29 February in 2024
// and 28 February in 2023.
TEST(HourGridRules, DayAndMonthSteps) {
    const struct {
        QDate from;
        int button;
        QDate to;
    } steps[] = {
        {QDate(2024, 1, 31), 3, QDate(2024, 2, 29)}, {QDate(2023, 1, 31), 3, QDate(2023, 2, 28)},
        {QDate(2024, 3, 31), 2, QDate(2024, 2, 29)}, {QDate(2024, 1, 1), 0, QDate(2023, 12, 31)},
        {QDate(2024, 2, 29), 1, QDate(2024, 3, 1)},  {QDate(2024, 12, 15), 3, QDate(2025, 1, 15)},
    };
    for (const auto& s : steps)
        EXPECT_EQ(MoveHourFirstDay(s.from, s.button), s.to) << s.from.toString(Qt::ISODate).toStdString();
}

// The booking shared by the tip tests; only the total varies. The first telephone number is left
// empty on purpose, to fix how the tip joins it with the second.
HourTipFields tipFields(qint64 total) {
    HourTipFields f;
    f.statusNm = QStringLiteral("예약");
    f.orderNo = QStringLiteral("20240115-001");
    f.orderNm = QStringLiteral("김민준");
    f.telNo = QString();
    f.hTelNo = QStringLiteral("010-1234-5678");
    f.sDt = QStringLiteral("2024-01-15");
    f.sTime = QStringLiteral("09");
    f.sMin = QStringLiteral("50");
    f.eDt = QStringLiteral("2024-01-16");
    f.eTime = QStringLiteral("10");
    f.eMin = QStringLiteral("10");
    f.total = total;
    return f;
}

// Checks the whole text, including the line breaks and the absence of one at the end. The comma
// before the mobile number stays although the first number is empty, and the spaces around the
// model and the car number are trimmed.
TEST(HourBookingTips, NineLines) {
    const QString tip = HourBookingTip(tipFields(1234567), QStringLiteral("0"), QStringLiteral("1"),
                                       QStringLiteral(" 쏘나타 "), QStringLiteral("12가3456(수) "));
    EXPECT_EQ(tip, QStringLiteral("예약상태 : 예약\r\n계약번호 : 20240115-001\r\n운전자명 : 김민준\r\n"
                                  "연락처 : ,010-1234-5678\r\n대여예정일 : 2024-01-15 09:50\r\n"
                                  "반납예정일 : 2024-01-16 10:10\r\n차량명칭 : 쏘나타\r\n"
                                  "차량번호 : 12가3456(수)\r\n총대여요금 : 1,234,567"));
}

// The first setting chooses the label of the third line: 운전자명 for 0, 예약자명 for 1 and 2. The second
// chooses the date form: 0 spells it out with a short year, 1 gives the full year and 2 the short
// year with dashes. A total of 0 leaves the amount blank after its label.
TEST(HourBookingTips, SettingsNameAndTotal) {
    const struct {
        const char* stpType2;
        const char* stpType5;
        qint64 total;
        const char* third;
        const char* fifth;
        const char* ninth;
    } cases[] = {
        {"0", "0", 0, "운전자명 : 김민준", "대여예정일 : 24년 01월 15일 09시 50분", "총대여요금 : "},
        {"1", "2", 50000, "예약자명 : 김민준", "대여예정일 : 24-01-15 09:50", "총대여요금 : 50,000"},
        {"2", "1", 990, "예약자명 : 김민준", "대여예정일 : 2024-01-15 09:50", "총대여요금 : 990"},
        // A setting the dialog never offers reads as the first form.
        {"0", "7", 0, "운전자명 : 김민준", "대여예정일 : 24년 01월 15일 09시 50분", "총대여요금 : "},
    };
    for (const auto& c : cases) {
        // The model and the car number are empty here, yet their lines must remain, or the fixed
        // positions read below would shift.
        const QStringList lines = HourBookingTip(tipFields(c.total), QString::fromUtf8(c.stpType2),
                                                 QString::fromUtf8(c.stpType5), QString(), QString())
                                      .split(QStringLiteral("\r\n"));
        // Stops the test before lines are read by index from a list that is too short.
        ASSERT_EQ(lines.size(), 9);
        EXPECT_EQ(lines[2], QString::fromUtf8(c.third));
        EXPECT_EQ(lines[4], QString::fromUtf8(c.fifth));
        EXPECT_EQ(lines[8], QString::fromUtf8(c.ninth));
    }
    // Without a date the whole text is empty, so the hour and minute do not appear alone.
    EXPECT_EQ(HourPeriodText(QString(), QStringLiteral("09"), QStringLiteral("00"), QStringLiteral("1")), QString());
}

} // namespace
