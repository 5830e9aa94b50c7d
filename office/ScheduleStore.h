// Table DaysMonth, the office schedule: one entry's read and writes for the entry dialog, the
// entries of a month or a day for the calendar and the month sheet, and the delete. The functions
// expect gConn open and report their own database errors.
#pragma once

#include "core/db/WriteResult.h"

#include <QDate>
#include <QList>
#include <QString>

// An entry as the dialog writes it; texts as the boxes hold them (StoredText makes them stored).
struct ScheduleValues {
    QString monthDt;   // "YYYY-MM-DD"
    QString monthTime; // "hh:mm"
    QString monthType; // "0" shared, "1" personal, "2" monthly
    QString subject, content, result;
    QString knewType;  // "0" not acknowledged, "1" acknowledged
};

// One row as the calendar lists it; texts trimmed, Null as "".
struct ScheduleRow {
    int monthId = 0;
    QString typeName; // "전체", "개인", "월간"
    QString monthDt, monthTime, subject, content, result;
};

// The row's values as stored (Null as ""), or Gone.
WriteResult ReadScheduleEntry(int monthId, ScheduleValues* out);
// A new entry on each of `dates` (one row for a single date), written by `adminCd`, in one
// transaction: all of them or none.
WriteResult InsertScheduleEntries(const ScheduleValues& v, const QList<QDate>& dates, int adminCd);
// Changes the row's values; its author stays. Gone when the row is no longer there.
WriteResult UpdateScheduleEntry(int monthId, const ScheduleValues& v);
WriteResult DeleteScheduleEntry(int monthId);

// The entries of the month "YYYY-MM" (`month` true) or of the day "YYYY-MM-DD" that `adminCd` may
// see: every entry but the personal ones of other users. Ordered by day, time and key.
bool ReadScheduleRows(const QString& period, bool month, int adminCd, QList<ScheduleRow>* out);
