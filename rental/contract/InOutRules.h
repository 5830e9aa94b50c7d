// The rules of the dispatch and return moments and of the one-month extension, without widgets:
// the check of a moment typed into the time panel, the money of a return (the overtime charge or
// the refund, priced by a given pricer) and the period moved on by a month.
#pragma once

#include "rental/contract/OrderFields.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <optional>

// ---- The moment typed into the panel ----

enum class MomentBox { Date, Time };

struct MomentCheck {
    bool ok = true;
    QString message, title;
    MomentBox box = MomentBox::Date; // the box at fault, which gets the focus
    bool clear = false;              // the box is emptied
};

// The checks of a date "YYYY-MM-DD" and a time "hh:mm" on their trimmed texts, in order.
MomentCheck CheckInOutMoment(const QString& date, const QString& time);
// A time that passed the check as "hh:mm": its first and last two characters around ":" (a
// pasted "12.30" becomes "12:30").
QString MomentTimeText(const QString& time);

// A moment from a date text and hour and minute texts ("시" and "분" dropped); none when the
// parts are no valid date and time.
std::optional<QDateTime> MomentOf(const QString& date, const QString& hour, const QString& minute);
// A moment "YYYY-MM-DD hh:mm" as the panels write it.
std::optional<QDateTime> MomentOf(const QString& dateTime);
// Whole minutes from one moment to another (negative when `to` lies before `from`).
qint64 MinutesBetween(const QDateTime& from, const QDateTime& to);

// ---- The order of the dispatch and the return ----

enum class MomentSide { Dispatch, Return };

// A car never comes back before it went out: the moment being applied (`applying`) is refused when
// the return would lie before the dispatch, with a message naming the other moment. Both moments
// "YYYY-MM-DD hh:mm"; a blank or unreadable one refuses nothing. The box at fault is the date box,
// and nothing is emptied.
MomentCheck CheckMomentOrder(const QString& dispatch, const QString& ret, MomentSide applying);

struct MomentTexts {
    QString date, time; // "YYYY-MM-DD", "hh:mm"
};
// What the return panel proposes when no return is recorded: the present moment, unless the car
// goes out after it (a dispatch recorded ahead); then the planned end, or the dispatch moment
// itself when the planned end is no moment after the dispatch.
MomentTexts ProposedReturnMoment(const QDateTime& now, const QString& dispatch, const QString& endDate,
                                 const QString& endHour, const QString& endMin);

// ---- The money of a return ----

struct ReturnMoneyInput {
    QString startDate, startHour, startMin; // the planned start S
    QString endDate, endHour, endMin;       // the planned end E
    QString returnDate, returnTime;         // the actual return A: "YYYY-MM-DD", "hh:mm"
    QString dispatchTime;                   // the recorded dispatch, "YYYY-MM-DD hh:mm" or empty
    bool hasCar = false;
    QString rent, rate;
    std::array<int, 7> slotItem{};  // extra-charge slots 0 to 6: the chosen item, 0 none
    std::array<QString, 7> slotAmt; // and their amounts
};

// The engine's price of a period of minutes, and the hour part of that price (empty: none).
struct PricedPeriod {
    QString price;
    QString hourPart;
};
using PeriodPricer = std::function<PricedPeriod(int minutes)>;

enum class ReturnPath {
    NoPeriod, // no planned start or end: the previous overtime or refund is emptied
    Overtime, // returned at or after the planned end
    Refund,   // returned before it
    Unusable, // a moment, rent or rate that cannot be computed with: no amount changes
};

struct ReturnMoney {
    ReturnPath path = ReturnPath::Unusable;
    bool priced = false;    // false without a car: only the labels change
    QString timeCaption;    // "초과시간" / "환불시간"
    QString moneyCaption;   // "초과요금" / "환불요금"
    QString kind;           // "1" overtime, "2" refund (the item of slot 7)
    QString overTime;       // the time difference as text
    QString amount;         // the overtime charge (positive) or the refund (negative), "#,###,###"
    std::optional<QString> rent; // the rent rounded by the overtime step
};

// The overtime or refund of a return. The extra charges of the slots take no part: the overtime
// is the discounted price of the period used less the rent, the refund the rent less that price,
// negated; the total adds the extras once on its own.
ReturnMoney ComputeReturnMoney(const ReturnMoneyInput& in, const PeriodPricer& price);

// ---- The one-month extension ----

struct PeriodTexts {
    QString startDate, startHour, startMin, endDate, endHour, endMin;
};

struct ExtendResult {
    bool ok = false;
    QString message, title;
    OrderKey focus = OrderKey::startDate;
    bool clear = false; // the focused field is emptied
    PeriodTexts period; // the new period when ok
};

// The date plus one calendar month (the last day of a shorter month), less one day.
QDate MonthLater(const QDate& date);
// The ten checks, then the next month's period (or, keeping the start, the end moved on).
ExtendResult ExtendOneMonth(const PeriodTexts& in, bool keepStart);
