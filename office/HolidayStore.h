// The shop's public holidays (table Holiday): the dialog's list and writes, and the holidays of one
// month that the month calendars write into their day cells. Every function expects gConn open and
// reports its own database errors.
#pragma once

#include "core/db/WriteResult.h"

#include <QList>
#include <QString>

class DbRecordset;

struct Holiday {
    QString date; // "YYYY-MM-DD"
    QString name;
};

// Every holiday (HolidayDt, HolidayNm, and RowVer: the row's version, which a write of the date
// hands back as `seen`), in date order.
bool ReadHolidays(DbRecordset* out);
// Names the date, in one transaction. `seen` is the version of the date's row as the dialog listed
// it, empty when the date was not listed: a listed date is renamed only while its row is still as
// listed, an unlisted one inserted only while no other desk has stored it meanwhile (Changed, the
// other desk's row kept). Gone when a listed date was deleted elsewhere. `name` is trimmed.
WriteResult SaveHoliday(const QString& date, const QString& name, const QString& seen);
// Removes the date's row while it is still as listed (`seen`): Changed when another desk renamed
// it since, Gone when it is no longer there.
WriteResult DeleteHoliday(const QString& date, const QString& seen);
// The holidays of the month "YYYY-MM", in the order of their dates.
bool ReadMonthHolidays(const QString& month, QList<Holiday>* out);

// The byte limit of a holiday's name in the Korean code page.
constexpr int kHolidayNameBytes = 40;
