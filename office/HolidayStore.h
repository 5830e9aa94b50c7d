// The shop's public holidays (table Holiday): the dialog's list and writes, and the holidays of one
// month that the month calendars write into their day cells. Every function expects gConn open and
// reports its own database errors.
#pragma once

#include <QList>
#include <QString>

class DbRecordset;

struct Holiday {
    QString date; // "YYYY-MM-DD"
    QString name;
};

// Every holiday (HolidayDt, HolidayNm), in date order.
bool ReadHolidays(DbRecordset* out);
// Names the date: a new date is inserted, a listed one renamed; one statement on the key, so two
// workstations saving one new date at once leave one row and no error. `name` is trimmed.
bool SaveHoliday(const QString& date, const QString& name);
// Removes the date's row; a date not listed changes nothing.
bool DeleteHoliday(const QString& date);
// The holidays of the month "YYYY-MM", in the order of their dates.
bool ReadMonthHolidays(const QString& month, QList<Holiday>* out);

// The byte limit of a holiday's name in the Korean code page.
constexpr int kHolidayNameBytes = 40;
