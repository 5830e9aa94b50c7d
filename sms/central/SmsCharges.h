// The charges page's reads on the central SMS service: the shop's credit purchases, and a year's
// messages month by month with their successes, failures and the success rate.
#pragma once

#include "core/db/DbRecordset.h"

#include <QList>
#include <QString>
#include <optional>

// Opens the central SMS database (a second attempt when the first fails), reads the shop's
// purchases (sR_SMSChargeList, eleven columns) and closes it; false after the layer's report.
bool ReadChargeList(DbRecordset* rows);

struct MonthCounts {
    int total = 0;
    int sent = 0;
    int failed = 0;
};
// The success rate of a month in percent, a decimal; none while nothing succeeded.
std::optional<double> MonthRate(const MonthCounts& month);

// Opens the central SMS database and reads the months of `year` (four digits) from January on,
// one sR_SendSum each, into `months`. A failed call has been reported (the layer closed the
// connection) and ends the read with the months before it: false.
bool ReadYearCounts(const QString& year, QList<MonthCounts>* months);

// The totals column: each row's sum, and the year's successes over its messages as a whole
// percent (none for a year without messages).
struct YearTotals {
    MonthCounts sums;
    std::optional<int> rate;
};
YearTotals TotalsOf(const QList<MonthCounts>& months);
