// The rules of the day calendar apart from its window: the number-of-days list, the weekday and day
// headers, where a booking's band lies (on the hourly timetable's geometry: four car columns, then
// 24 hour columns per shown day) and the band's colour.
#pragma once

#include "fleet/status/HourTimetable.h"

namespace DayGrid {
// Medium and long-term rentals that are not reservations.
constexpr ColorRef LongTermColor = RGB(234, 233, 191);
} // namespace DayGrid

// The number-of-days list: "단위" (counted as 30), "30일", "20일", "10일", "05일", "03일".
QList<HourComboItem> DayUnitItems();
constexpr int DayUnitDefault = 1;

// The first header row over a day: the first character of its weekday name ("일" to "토").
QString DayWeekdayCaption(const QDate& day);
// The second header row: the day of the month as two digits.
QString DayOfMonthCaption(const QDate& day);

// The band of a booking for `days` days from `firstDay`: the merged cells first to last, outlined
// and coloured over the same range. A booking that begins before the first day starts in the first
// hour column; one whose end lies past the day after the last shown day runs to the last column.
// NoMark for a booking that starts after the last shown day or that ends (returned early) before
// the first one; NoTime for a stored day or hour that forms no time.
HourPlacement PlaceDayBlock(const QDate& firstDay, int days, const HourBookingTimes& times, HourBlock* block);

// A reservation ("0") in the reservation colour; otherwise rent kinds "2" and "3" in the
// long-term colour, everything else in the rental colour.
ColorRef DayBookingColor(const QString& orderStatus, const QString& sgCheck);
