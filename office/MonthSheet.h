// The month sheet of the office schedule: the month shown on the calendar written into the
// template Month.xlsx (sheet "Quillon"): the month's caption in A1 and, in the 42 day boxes of six
// weeks, each day's number and the entries the user may see, every weekday alike. Opened for the
// user to print.
#pragma once

#include "printing/DocumentPrint.h"

#include <QString>
#include <QStringList>

struct MonthSheetInput {
    QString monthTag;     // "YYYY-MM"
    QString monthCaption; // "YYYY년 MM월"
    QStringList dayTags;  // the 42 day buttons' tags: the day number, or empty
    int adminCd = 0;      // whose personal entries it carries
};

// The document: one read of the month's entries, the caption and the 42 day boxes.
DocumentJob MonthSheetJob(const MonthSheetInput& in);
// The read right of the schedule first (its refusal ends it), then the print.
void PrintMonthSheet(const MonthSheetInput& in);
