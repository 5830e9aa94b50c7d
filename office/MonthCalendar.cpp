/*
 * Does the date arithmetic, text ranges, colours and line fitting of a month view of six weeks by
 * seven days. The functions keep no state. Cells are counted row by row from Sunday, and
 * FirstCell() gives the offset from which CellsOfMonth() numbers the days.
 */
#include "office/MonthCalendar.h"

namespace MonthCalendar {

// The length and dash are checked first; a month such as "2024-13" then fails in the parsing and
// gives an invalid date too.
QDate MonthOfTag(const QString& tag) {
    const QString t = tag.trimmed();
    if (t.size() != 7 || t.at(4) != QLatin1Char('-'))
        return {};
    return QDate::fromString(t + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
}

QString MonthTag(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM"));
}

QString MonthCaption(const QDate& day) {
    return day.toString(QStringLiteral("yyyy년 MM월"));
}

QString DayTag(const QString& monthTag, const QString& day) {
    return monthTag.trimmed() + QLatin1Char('-') + day.trimmed().rightJustified(2, QLatin1Char('0'));
}

int FirstCell(const QDate& month) {
    // Qt counts Monday as 1 and Sunday as 7, so the remainder moves Sunday to 0.
    return QDate(month.year(), month.month(), 1).dayOfWeek() % 7;
}

MonthCells CellsOfMonth(const QDate& month) {
    MonthCells cells;
    if (!month.isValid())
        return cells;
    const int first = FirstCell(month);
    // The latest start is cell 6, so day 31 reaches cell 36 at most. March 2024 starts on a Friday
    // and fills cells 5 to 35.
    for (int d = 1; d <= month.daysInMonth(); ++d)
        cells.day[first + d - 1] = d;
    return cells;
}

QDate StepMonth(const QDate& month, int index) {
    static const int steps[] = {-1, 1, -12, 12};
    if (!month.isValid() || index < 0 || index > 3)
        return month;
    const QDate first(month.year(), month.month(), 1);
    const QDate next = first.addMonths(steps[index]);
    if (next.year() < 1 || next.year() > 9999)
        return first;
    return next;
}

PrefixRange RangeOfPrefix(const QString& prefix) {
    if (prefix.isEmpty())
        return {};
    QString upper = prefix;
    // Raising the last character gives the first text past the prefix: "2024-12" becomes
    // "2024-13", which need not be a real month.
    upper[upper.size() - 1] = QChar(upper.at(upper.size() - 1).unicode() + 1);
    return {prefix, upper};
}

ColorRef PaintOf(Paint what) {
    switch (what) {
    case Paint::MonthText:
    case Paint::SaturdayText:
    case Paint::SaturdayHead:
    case Paint::HeaderText:
        return 0xC00000;
    case Paint::SundayText:
    case Paint::HolidayText:
        return 0x00FF00;
    case Paint::SundayHead:
        return 0x0000FF;
    case Paint::Shaded:
    case Paint::WeekBack:
        return 0xC0C0C0;
    case Paint::Plain:
        return 0xFFFFFF;
    case Paint::Border:
        return 0x808080;
    case Paint::BarBack:
        return 0x99A8AC;
    }
    return 0xFFFFFF;
}

QStringList FittingLines(const QStringList& lines, int rows) {
    // An empty list also returns here, so first() below has a line to read.
    if (lines.size() <= qMax(rows, 1))
        return lines;
    if (rows <= 1)
        return {lines.first() + QStringLiteral(" +") + QString::number(lines.size() - 1)};
    // Five lines in three rows show the first two, then "+3".
    QStringList shown = lines.mid(0, rows - 1);
    shown << QStringLiteral("+") + QString::number(lines.size() - (rows - 1));
    return shown;
}

} // namespace MonthCalendar
