/*
 * Works out the timetable's texts, day steps and block positions from plain values, without
 * touching a grid or a database. A booking's stored texts go through ReadStoredDate and
 * ReadStoredHour into ReadBookingSpan, which gives a complete span or none. PlaceHourBlock turns
 * that span into columns, and the day calendar's PlaceDayBlock starts from the same reader, so a
 * change to what counts as a readable time affects both.
 */
#include "fleet/status/HourTimetable.h"

#include <QLocale>

int HourGrid::DayOfCol(int col) {
    const int offset = col - FirstHourCol;
    // Division cuts toward zero, which would put the car columns in day 0. The negative branch
    // rounds away from zero instead: column 4 has offset -1 and gives -(24 / 24) = -1, and column
    // 1 has offset -4 and gives -(27 / 24) = -1.
    return offset >= 0 ? offset / 24 : -((-offset + 23) / 24);
}

QString HourDayCaption(const QDate& day) {
    static const QString names[] = {QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"),
                                    QStringLiteral("목"), QStringLiteral("금"), QStringLiteral("토"),
                                    QStringLiteral("일")};
    // `day` must be valid: an invalid one has weekday 0 and would index before the table.
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" (") + names[day.dayOfWeek() - 1] +
           QLatin1Char(')');
}

// These are the same two statuses that get a suffix in HourCarNoText; a change to one belongs in
// the other.
bool HourCarMarked(const QString& status) {
    return status == QLatin1String("2") || status == QLatin1String("3");
}

QString HourCarNoText(const QString& carNo, const QString& status) {
    if (status == QLatin1String("2"))
        return carNo + QStringLiteral("(수)");
    if (status == QLatin1String("3"))
        return carNo + QStringLiteral("(검)");
    return carNo;
}

QDate MoveHourFirstDay(const QDate& day, int button) {
    switch (button) {
    case 0:
        return day.addDays(-1);
    case 1:
        return day.addDays(1);
    case 2:
        // Month steps therefore don't always undo each other: 2024-01-31 a month on is 2024-02-29,
        // and a month back from there is 2024-01-29.
        return day.addMonths(-1); // QDate keeps the day within the target month
    case 3:
        return day.addMonths(1);
    default:
        return day;
    }
}

QList<HourComboItem> HourUnitItems() {
    return {{QStringLiteral("단위"), 3}, {QStringLiteral("3일"), 3}, {QStringLiteral("2일"), 2}, {QStringLiteral("1일"), 1}};
}

QList<HourComboItem> HourStartItems() {
    // The heading item carries a usable hour of its own, so choosing it still works. It also
    // shifts the list by one: index 2, the default, is "07시".
    QList<HourComboItem> items{{QStringLiteral("시작"), 6}};
    for (int h = 6; h <= 10; ++h)
        items.append({QStringLiteral("%1시").arg(h, 2, 10, QLatin1Char('0')), h});
    return items;
}

QList<HourComboItem> HourEndItems() {
    QList<HourComboItem> items{{QStringLiteral("마감"), 18}};
    // The last item is 24 although hour columns end at 23; HourHidden compares with `>`, so 23 and
    // 24 both hide nothing at the end of the day.
    for (int h = 18; h <= 24; ++h)
        items.append({QStringLiteral("%1시").arg(h), h});
    return items;
}

// "YYYY-MM-DD" exactly, a day the calendar has.
bool ReadStoredDate(const QString& text, QDate* out) {
    if (text.size() != 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return false;
    int parts[3] = {0, 0, 0};
    const int from[3] = {0, 5, 8}, len[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (int i = from[p]; i < from[p] + len[p]; ++i) {
            // Accepts the ASCII digits alone, so a sign, a blank or another script's digit fails.
            // Whether the day exists, such as 30 February, is left to QDate.
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            parts[p] = parts[p] * 10 + (c - u'0');
        }
    }
    *out = QDate(parts[0], parts[1], parts[2]);
    return out->isValid();
}

// "09시" gives 9, while "9시" fails because its second character is no digit. "24" is refused, yet
// `out` has been written by then, so use it only after true.
bool ReadStoredHour(const QString& text, int* out) {
    const QString two = text.left(2);
    if (two.size() != 2 || !two[0].isDigit() || !two[1].isDigit())
        return false;
    *out = two.toInt();
    return *out < 24;
}

std::optional<HourBookingSpan> ReadBookingSpan(const HourBookingTimes& t) {
    HourBookingSpan b;
    if (!ReadStoredDate(t.sDt, &b.start) || !ReadStoredDate(t.eeDt, &b.end) || !ReadStoredHour(t.sTime, &b.startHour) ||
        !ReadStoredHour(t.eeTime, &b.endHour))
        return std::nullopt;
    return b;
}

// Bookings that begin before the first day and those that begin on or after it follow different
// rules, so the two branches are kept apart. `block` is written only when the result is Drawn.
HourPlacement PlaceHourBlock(const QDate& firstDay, int days, const HourBookingTimes& t, HourBlock* block) {
    using namespace HourGrid;
    const std::optional<HourBookingSpan> span = ReadBookingSpan(t);
    if (!span)
        return HourPlacement::NoTime;
    const auto [s, sh, e, eh] = *span;
    const QDate after = firstDay.addDays(days); // the day after the last shown day
    const int last = LastCol(days);
    const qint64 sd = firstDay.daysTo(s), ed = firstDay.daysTo(e);
    HourBlock b;
    if (s < firstDay) {
        if (e >= after) {
            b.first = FirstHourCol;
            b.last = last;
        } else {
            // An end on the first day at hour 3 gives k = 4: columns 5 to 9 are merged, column 5
            // is outlined, and 5 to 8 are coloured. An end before the first day gives k of 0 or
            // less; the block is still drawn, but colouring ends at column 4, before it starts, so
            // there is none.
            const qint64 k = 24 * ed + eh + 1; // hour columns from the first through the end hour
            if (k < 5) {
                // At least five columns wide, outlined at the first and coloured over its hours.
                *block = {FirstHourCol, FirstHourCol + 4, FirstHourCol, FirstHourCol, FirstHourCol,
                          int(qMax<qint64>(k, 0)) + 4};
                return HourPlacement::Drawn;
            }
            b.first = FirstHourCol;
            b.last = int(k) + 4;
        }
    } else {
        // Stops far-off dates before the day count is narrowed to int. A start on the day right
        // after the last shown one passes here and is caught by the column check below.
        if (sd > days)
            return HourPlacement::NoMark;
        b.first = HourCol(int(sd), sh);
        if (b.first > last)
            return HourPlacement::NoMark;
        // An end on the day `after` takes the second arm, where qMin limits it to the last column.
        b.last = e > after ? last : int(qMin<qint64>(24 * ed + eh + FirstHourCol, last));
        if (b.last < b.first)
            b.last = b.first; // returned before it began: its first column alone
    }
    b.outlineFirst = b.colorFirst = b.first;
    b.outlineLast = b.colorLast = b.last;
    *block = b;
    return HourPlacement::Drawn;
}

QString HourPeriodText(const QString& dt, const QString& hour, const QString& minute, const QString& stpType5) {
    // Only Null counts as missing; an empty text goes through and leaves a gap in the result.
    if (dt.isNull() || hour.isNull() || minute.isNull())
        return QString();
    if (stpType5 == QLatin1String("1"))
        return dt.right(10) + QLatin1Char(' ') + hour + QLatin1Char(':') + minute;
    if (stpType5 == QLatin1String("2"))
        return dt.right(8) + QLatin1Char(' ') + hour + QLatin1Char(':') + minute;
    // For "2024-01-15" this takes "24", "01" and "15" by position, so the date has to be in its
    // ten-character form.
    return dt.left(4).right(2) + QStringLiteral("년 ") + dt.mid(5, 2) + QStringLiteral("월 ") + dt.right(2) +
           QStringLiteral("일 ") + hour + QStringLiteral("시 ") + minute + QStringLiteral("분");
}

QString HourAmountText(qint64 amount) {
    if (amount == 0)
        return QString();
    // The locale is fixed to English so that the grouping is commas whatever the system's setting:
    // 1234567 gives "1,234,567".
    static const QLocale english(QLocale::English);
    return english.toString(amount);
}

QString HourBookingTip(const HourTipFields& f, const QString& stpType2, const QString& stpType5,
                       const QString& model, const QString& carNo) {
    // One text built in place: a month of the day calendar makes one per booking.
    const QLatin1String br("\r\n");
    QString tip;
    tip.reserve(256);
    tip += QStringLiteral("예약상태 : ") + f.statusNm + br;
    tip += QStringLiteral("계약번호 : ") + f.orderNo + br;
    // Setting "0" labels the name as the driver's, any other value as the booker's; the name shown
    // is `orderNm` in both cases.
    tip += (stpType2 == QLatin1String("0") ? QStringLiteral("운전자명") : QStringLiteral("예약자명")) +
           QStringLiteral(" : ") + f.orderNm + br;
    tip += QStringLiteral("연락처 : ") + f.telNo + QLatin1Char(',') + f.hTelNo + br;
    tip += QStringLiteral("대여예정일 : ") + HourPeriodText(f.sDt, f.sTime, f.sMin, stpType5) + br;
    tip += QStringLiteral("반납예정일 : ") + HourPeriodText(f.eDt, f.eTime, f.eMin, stpType5) + br;
    tip += QStringLiteral("차량명칭 : ") + model.trimmed() + br;
    tip += QStringLiteral("차량번호 : ") + carNo.trimmed() + br;
    // The last line takes no line break, so the tip doesn't end in an empty line. A zero total
    // leaves the caption with nothing after it.
    tip += QStringLiteral("총대여요금 : ") + HourAmountText(f.total);
    return tip;
}
