/*
 * Lays out sales by day, week, hour or weekday and places records in those lines. DaySumLines
 * makes the lines of a period, DaySumRowOf computes a record's line number from its stored day and
 * hour, and DaySumRows joins the two. The line order and the row arithmetic must therefore change
 * together. Line numbers start at 1, and 0 means that the record belongs to no line. The hourly
 * kind covers one day, the other three a whole month.
 */
#include "reports/DaySum.h"

#include "core/text/Decimal.h"

#include <QRegularExpression>

namespace {

// Starts with Sunday because SundayIndex is used as the index.
const QString kWeekdays[7] = {QStringLiteral("일"), QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"),
                              QStringLiteral("목"), QStringLiteral("금"), QStringLiteral("토")};

// Sunday 0 ... Saturday 6.
int SundayIndex(const QDate& d) { return d.dayOfWeek() % 7; }

bool Monthly(DaySumKind kind) { return kind != DaySumKind::Hourly; }

int WeekRows(const QDate& first) {
    // Adding 6 before the division rounds up. August 2026 starts on a Saturday: (6 + 31 + 6) / 7 =
    // 6 rows. February 2026 starts on a Sunday: (0 + 28 + 6) / 7 = 4, raised to 5.
    const int weeks = (SundayIndex(first) + first.daysInMonth() + 6) / 7;
    return weeks < 5 ? 5 : weeks;
}

std::optional<QDate> StoredDay(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QString t = text.trimmed();
    // The pattern checks the shape and the date check below the calendar: "2026-02-30" passes here
    // and is refused there.
    if (!form.match(t).hasMatch())
        return std::nullopt;
    const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

QString DaySumTitle(DaySumKind kind) {
    switch (kind) {
    case DaySumKind::Weekly: return QStringLiteral("주간 매출현황");
    case DaySumKind::Hourly: return QStringLiteral("시간별 매출현황");
    case DaySumKind::Weekday: return QStringLiteral("요일별 매출현황");
    case DaySumKind::Daily: break;
    }
    return QStringLiteral("일일 매출현황");
}

QString PeriodKey(DaySumKind kind, const QDate& date) {
    return date.toString(Monthly(kind) ? QStringLiteral("yyyy-MM") : QStringLiteral("yyyy-MM-dd"));
}

QString PeriodCaption(DaySumKind kind, const QDate& date) {
    return date.toString(Monthly(kind) ? QStringLiteral("yyyy년 MM월") : QStringLiteral("yyyy년 MM월 dd일"));
}

QDate PeriodFirst(DaySumKind kind, const QDate& date) {
    return Monthly(kind) ? QDate(date.year(), date.month(), 1) : date;
}

QDate PeriodLast(DaySumKind kind, const QDate& date) {
    // Takes the month's real length, so February ends on the 28th or 29th.
    return Monthly(kind) ? QDate(date.year(), date.month(), date.daysInMonth()) : date;
}

std::optional<QDate> MovePeriod(DaySumKind kind, const QDate& date, int button) {
    static const int monthly[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}}; // years, months
    if (button < 0 || button > 3)
        return std::nullopt;
    QDate moved;
    // Buttons 0 and 1 step back and forward by the smaller unit, 2 and 3 by the larger: day and
    // month here, month and year for the other kinds. Qt moves to the last day of a shorter month,
    // so 31 January plus one month is 28 or 29 February.
    if (kind == DaySumKind::Hourly)
        moved = button < 2 ? date.addDays(button == 0 ? -1 : 1) : date.addMonths(button == 2 ? -1 : 1);
    else
        moved = date.addYears(monthly[button][0]).addMonths(monthly[button][1]);
    // Keeps the year within four digits, the width that StoredDay accepts.
    if (!moved.isValid() || moved.year() < 1 || moved.year() > 9999)
        return std::nullopt;
    return moved;
}

QList<DaySumLine> DaySumLines(DaySumKind kind, const QDate& period) {
    QList<DaySumLine> lines;
    const QDate first(period.year(), period.month(), 1);
    switch (kind) {
    case DaySumKind::Daily:
        for (int d = 1; d <= first.daysInMonth(); ++d) {
            const QDate day(first.year(), first.month(), d);
            const int w = SundayIndex(day);
            lines.append({QString::number(d) + QStringLiteral("일(") + kWeekdays[w] + QLatin1Char(')'),
                          day.toString(QStringLiteral("yyyy-MM-dd")),
                          w == 6 ? QColor(0, 0, 255) : w == 0 ? QColor(255, 0, 0) : QColor()});
        }
        break;
    case DaySumKind::Weekly: {
        // Week 1 starts on the Sunday on or before the 1st; a week that starts after the month
        // holds no days.
        QDate start = first.addDays(-SundayIndex(first));
        const int rows = WeekRows(first);
        for (int i = 1; i <= rows; ++i, start = start.addDays(7)) {
            QStringList days, keys;
            // A row that starts after the month keeps its number but has empty brackets and an
            // empty key, as row 5 does in February 2026.
            if (i == 1 || (start.year() == first.year() && start.month() == first.month())) {
                for (int j = 0; j < 7; ++j) {
                    const QDate day = start.addDays(j);
                    days << day.toString(QStringLiteral("dd"));
                    // The first and last weeks may also name days of a neighbouring month here,
                    // yet DaySumRowOf gives records of those days row 0.
                    keys << QLatin1Char('\'') + day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
                }
            }
            lines.append({QString::number(i) + QStringLiteral("주차 (") + days.join(QLatin1Char(',')) + QLatin1Char(')'),
                          keys.join(QLatin1Char(',')), QColor()});
        }
        break;
    }
    case DaySumKind::Hourly:
        for (int h = 0; h < 24; ++h)
            lines.append({QStringLiteral("%1시").arg(h, 2, 10, QLatin1Char('0')), QString::number(h), QColor()});
        break;
    case DaySumKind::Weekday:
        // Keys run from 1 for Sunday to 7 for Saturday, one above SundayIndex.
        for (int w = 0; w < 7; ++w)
            lines.append({kWeekdays[w] + QStringLiteral("요일"), QString::number(w + 1), QColor()});
        break;
    }
    return lines;
}

int DaySumRowOf(DaySumKind kind, const QDate& period, const DaySumRecord& record) {
    const std::optional<QDate> day = StoredDay(record.day);
    // Text that is not a valid day is left out of the rows and so out of the totals as well.
    if (!day)
        return 0;
    if (kind == DaySumKind::Hourly) {
        static const QRegularExpression hh(QStringLiteral("^\\d{2}$"));
        const QString h = record.hour.trimmed();
        // Needs the exact day and two digits: "07" gives row 8, while "7" and "24" give 0.
        if (*day != period || !hh.match(h).hasMatch() || h.toInt() > 23)
            return 0;
        return h.toInt() + 1;
    }
    if (day->year() != period.year() || day->month() != period.month())
        return 0;
    switch (kind) {
    case DaySumKind::Weekly:
        // For 2026-12-19 the 1st is a Tuesday (2), so (2 + 19 - 1) / 7 + 1 = 3. The highest value
        // is 6, for a month that starts on a Saturday, and WeekRows provides six rows for it.
        return (SundayIndex(QDate(day->year(), day->month(), 1)) + day->day() - 1) / 7 + 1;
    case DaySumKind::Weekday:
        return SundayIndex(*day) + 1;
    default:
        return day->day();
    }
}

QList<DaySumRow> DaySumRows(DaySumKind kind, const QDate& period, const QList<DaySumRecord>& records) {
    QList<DaySumRow> rows(DaySumLines(kind, period).size());
    // A week or weekday row collects several days, so its records add up. In a day or hour row the
    // last record replaces an earlier one.
    const bool adds = kind == DaySumKind::Weekly || kind == DaySumKind::Weekday;
    for (const DaySumRecord& rec : records) {
        const int r = DaySumRowOf(kind, period, rec);
        // Drops row 0 and protects the index below.
        if (r < 1 || r > rows.size())
            continue;
        DaySumRow& row = rows[r - 1];
        if (adds) {
            row.figures.addShown(rec.figures);
            row.cars += rec.cars;
        } else {
            row.figures = rec.figures;
            row.cars = rec.cars;
        }
        // Marks the row even when its figures are zero, which sets it apart from a row that
        // received no record.
        row.filled = true;
    }
    return rows;
}

SalesFigures DaySumTotals(const QList<DaySumRow>& rows) {
    return FilledRowsTotal(rows);
}

QString DaySumSummary(const QString& periodCaption, qint64 totalAmount) {
    return QStringLiteral("검색조건 : ") + periodCaption + QStringLiteral("의 총 매출합계 : ") + GroupThousands(totalAmount) +
           QStringLiteral("원");
}
