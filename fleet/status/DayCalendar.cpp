/*
 * Gives the day calendar its captions, band positions and band colours, with no state kept between
 * calls. PlaceDayBlock takes a booking's stored texts through ReadBookingSpan, turns the span into
 * columns with the hourly timetable's constants and clips it to the shown days. It writes `block`
 * only when it returns Drawn.
 */
#include "fleet/status/DayCalendar.h"

QList<HourComboItem> DayUnitItems() {
    return {{QStringLiteral("단위"), 30}, {QStringLiteral("30일"), 30}, {QStringLiteral("20일"), 20},
            {QStringLiteral("10일"), 10}, {QStringLiteral("05일"), 5},  {QStringLiteral("03일"), 3}};
}

QString DayWeekdayCaption(const QDate& day) {
    static const QString names[] = {QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"),
                                    QStringLiteral("목"), QStringLiteral("금"), QStringLiteral("토"),
                                    QStringLiteral("일")};
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, which is why the table starts with Monday;
    // an invalid day would give 0 and index before it.
    return day.isValid() ? names[day.dayOfWeek() - 1] : QString();
}

QString DayOfMonthCaption(const QDate& day) {
    return QStringLiteral("%1").arg(day.day(), 2, 10, QLatin1Char('0'));
}

HourPlacement PlaceDayBlock(const QDate& firstDay, int days, const HourBookingTimes& t, HourBlock* block) {
    using namespace HourGrid;
    const std::optional<HourBookingSpan> span = ReadBookingSpan(t);
    if (!span)
        return HourPlacement::NoTime;
    const auto [s, sh, e, eh] = *span;
    const qint64 last = LastCol(days);
    // A start two days after the first day at 09 gives 24 * 2 + 9 + 5 = 62. The sum stays in 64
    // bits until it has been checked against the last column, as a far-off date could exceed an
    // int.
    const qint64 first = s < firstDay ? FirstHourCol : 24 * firstDay.daysTo(s) + sh + FirstHourCol;
    if (first > last)
        return HourPlacement::NoMark;
    const QDate after = firstDay.addDays(days); // the day after the last shown day
    // An end on the day `after` itself gives a column past the last one, and qMin brings it back.
    qint64 end = e > after ? last : qMin<qint64>(24 * firstDay.daysTo(e) + eh + FirstHourCol, last);
    // Returned before the first shown day: no hour of it is shown.
    if (end < FirstHourCol)
        return HourPlacement::NoMark;
    if (end < first)
        end = first; // returned before it began: its first column alone
    HourBlock b;
    b.first = b.outlineFirst = b.colorFirst = int(first);
    b.last = b.outlineLast = b.colorLast = int(end);
    *block = b;
    return HourPlacement::Drawn;
}

ColorRef DayBookingColor(const QString& orderStatus, const QString& sgCheck) {
    if (orderStatus == QLatin1String("0"))
        return HourGrid::ReservationColor;
    if (sgCheck == QLatin1String("2") || sgCheck == QLatin1String("3"))
        return DayGrid::LongTermColor;
    return HourGrid::RentalColor;
}
