// The checks of a rental period typed into the new-rental wizard: the period check on Enter (its
// message goes into the window's status line) and the confirm's checks (message boxes), each the
// first fault of a fixed order. Plain functions over the six texts.
#pragma once

#include "rental/tariff/OrderPeriod.h"

#include <QDate>
#include <QString>

// The six period parts in window order.
enum PeriodPart { StartDatePart = 0, StartHourPart, StartMinPart, EndDatePart, EndHourPart, EndMinPart };

struct PeriodFault {
    bool ok = true;
    QString message;
    QString title;    // the confirm's box title
    int emptied = -1; // the part to empty, -1 for none
    int focus = -1;   // the part that takes the focus
};

// The period check on Enter. With `anyMinute` the minutes are not held to the ten-minute steps.
// A period whose end is not after its start fails last, with the end hour emptied.
PeriodFault CheckPeriodParts(const PeriodFields& f, bool anyMinute);

// The confirm's fifteen checks, then a minute that forms no time, an end not after the start (the
// end hour emptied) and a period too long for the length caption.
PeriodFault CheckConfirmParts(const PeriodFields& f, bool anyMinute);

// The longest period the length caption can carry (its seconds in 32 bits).
constexpr qint64 kLongestPeriodMinutes = 35791394;

// A "YYYY-MM-DD" text before `today` (compared as "YYYYMMDD" texts).
bool IsPastDay(const QString& date, const QDate& today);
