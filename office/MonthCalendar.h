// The rules of the month calendars (the car events calendar and the office schedule): where a day
// of a month lies among the 42 day cells, the month step, the tags the screens keep ("YYYY-MM",
// "YYYY-MM-DD") and the colours they paint. Plain functions, no widgets.
#pragma once

#include "core/grid/SpreadTypes.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace MonthCalendar {

constexpr int kWeeks = 6;
constexpr int kCells = 42;

// The first day of the month named by a "YYYY-MM" tag; invalid for any other text.
QDate MonthOfTag(const QString& tag);
QString MonthTag(const QDate& day);     // "YYYY-MM"
QString MonthCaption(const QDate& day); // "YYYY년 MM월"
// "YYYY-MM" and a day number ("5") as "YYYY-MM-05".
QString DayTag(const QString& monthTag, const QString& day);

// The cell (0 to 41) of the month's first day: Sunday is 0, Saturday 6.
int FirstCell(const QDate& month);
// The day number shown in each cell, 0 for a cell outside the month.
struct MonthCells {
    int day[kCells] = {};
};
MonthCells CellsOfMonth(const QDate& month);

// The month a step button shows from `month` (the first of a month): 0 one month back, 1 one
// forward, 2 one year back, 3 one year forward. A step past year 1 or 9999 stays where it is, so the
// tags keep their four-digit year.
QDate StepMonth(const QDate& month, int index);

// The bounds of the texts that begin with `prefix` in byte order: every text t with
// lower <= t < upper, and no other, begins with it. A month "YYYY-MM" or a day read as a range, so
// that an index on the date column serves it.
struct PrefixRange {
    QString lower, upper;
};
PrefixRange RangeOfPrefix(const QString& prefix);

// The lines a day cell shows when `rows` lines fit in it: all of them when they fit, otherwise those
// before the last row and, on it, "+N" for the N items left out. The day number (the first line)
// always stays.
QStringList FittingLines(const QStringList& lines, int rows);

// The colours of the grid, as 0x00BBGGRR values.
enum class Paint {
    MonthText,   // the month shown on the navigation bar: dark blue
    SundayText,  // the day cells of the Sunday column (and a holiday): green
    SaturdayText,// the day cells of the Saturday column: dark blue
    HolidayText, // a holiday's cell
    SundayHead,  // the caption over the Sunday column: red
    SaturdayHead,// the caption over the Saturday column
    Shaded,      // today's day number and the clicked day
    Plain,       // the other day cells
    WeekBack,    // the weekday captions' background
    Border,      // the cells' and captions' border
    BarBack,     // the month caption bar and the day header
    HeaderText,  // the day header's text
};
ColorRef PaintOf(Paint what);

} // namespace MonthCalendar
