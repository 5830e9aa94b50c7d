// The rules of the hourly timetable, apart from its window: the grid's geometry (four car columns,
// then 24 hour columns per shown day), the texts of its headers and car cells, the day and month
// steps, and where a booking's block lies on its car's row.
#pragma once

#include "core/grid/SpreadTypes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace HourGrid {

constexpr int CarIdCol = 1;
constexpr int CarStatusCol = 2;
constexpr int ModelCol = 3;
constexpr int CarNoCol = 4;
constexpr int FirstHourCol = 5;

constexpr ColorRef ReservationColor = RGB(255, 255, 214);
constexpr ColorRef RentalColor = RGB(193, 217, 240);

// Column of hour h (0 to 23) of shown day d (0 for the first shown day).
constexpr int HourCol(int day, int hour) { return FirstHourCol + 24 * day + hour; }
// The last column, and the column count, for `days` shown days.
constexpr int LastCol(int days) { return 4 + 24 * days; }
// The shown day of a column: the day before the first shown day for the car columns.
int DayOfCol(int col);
// Whether hour h lies outside the chosen hours first to last (its column is hidden).
constexpr bool HourHidden(int hour, int first, int last) { return hour < first || hour > last; }

} // namespace HourGrid

// The caption of a day over its hour columns: "2024-01-15 (월)".
QString HourDayCaption(const QDate& day);
// The car number as shown: "(수)" under repair (status "2"), "(검)" at inspection ("3").
QString HourCarNoText(const QString& carNo, const QString& status);
bool HourCarMarked(const QString& status);
// The first shown day moved by a navigation button: 0 a day back, 1 a day on, 2 a month back,
// 3 a month on (a day the month lacks becomes its last day).
QDate MoveHourFirstDay(const QDate& day, int button);

// One item of the timetable's combos: caption and item data.
struct HourComboItem {
    QString caption;
    int data;
};
QList<HourComboItem> HourUnitItems();
QList<HourComboItem> HourStartItems();
QList<HourComboItem> HourEndItems();
// The items selected at load: "3일", "07시", "19시".
constexpr int HourUnitDefault = 1;
constexpr int HourStartDefault = 2;
constexpr int HourEndDefault = 2;

// A booking's times as stored: start date and hour, and the end (the return when recorded, else the
// planned end). Only the first two characters of an hour count.
struct HourBookingTimes {
    QString sDt, sTime, eeDt, eeTime;
};

// Where a booking lies on its row: the name, the tip and the merge begin at `first`; the cells
// `first` to `last` are merged; the outline and the colour cover their own ranges (no colour when
// colorLast < colorFirst).
struct HourBlock {
    int first = 0, last = 0;
    int outlineFirst = 0, outlineLast = 0;
    int colorFirst = 0, colorLast = -1;
    friend bool operator==(const HourBlock&, const HourBlock&) = default;
};

// A stored day: "YYYY-MM-DD" exactly, a day the calendar has.
bool ReadStoredDate(const QString& text, QDate* out);
// A stored hour: its first two characters, digits, 00 to 23.
bool ReadStoredHour(const QString& text, int* out);
// A booking's start and end days and hours; none when one of them forms no time.
struct HourBookingSpan {
    QDate start;
    int startHour = 0;
    QDate end;
    int endHour = 0;
};
std::optional<HourBookingSpan> ReadBookingSpan(const HourBookingTimes& t);

enum class HourPlacement {
    Drawn,   // the block is set
    NoMark,  // the booking lies past the shown days
    NoTime,  // a date or hour that forms no time: the booking is left out
};

// The block of a booking for the shown days from `firstDay` (`days` of them). A booking that
// begins before the first day and ends before the day after the last shown day is at least five
// columns wide. An end before the start gives a block of its first column alone.
HourPlacement PlaceHourBlock(const QDate& firstDay, int days, const HourBookingTimes& times, HourBlock* block);

// The fields of a booking's tip.
struct HourTipFields {
    QString statusNm, orderNo, orderNm, telNo, hTelNo;
    QString sDt, sTime, sMin, eDt, eTime, eMin; // the planned period
    qint64 total = 0;
};
// A planned time as the display setting shows it: "0" "24년 01월 15일 09시 50분", "1"
// "2024-01-15 09:50", "2" "24-01-15 09:50"; any other setting reads as "0". Empty when a part is
// missing.
QString HourPeriodText(const QString& dt, const QString& hour, const QString& minute, const QString& stpType5);
// A total as "#,###,###"; zero gives the empty text.
QString HourAmountText(qint64 amount);
// The nine lines of a booking's tip, joined by CR LF.
QString HourBookingTip(const HourTipFields& f, const QString& stpType2, const QString& stpType5,
                       const QString& model, const QString& carNo);
