// Nerrow's reading of the hand-off file SMSData into the recipient grid: the name and number of
// each whole record, a number that can be sent to (CheckRecipientNumber: no 013 here), a number that
// no row shown holds yet, in file order from the first row on, and 20 empty rows after them.
#pragma once

#include "comms/SmsData.h"

#include <QList>
#include <QString>
#include <optional>

// A row of the recipient grid as the reader weighs it: column 3, and whether it was removed.
struct HandOffGridRow {
    QString number;
    bool hidden = false;
};

// A recipient to write: into row `row` (from 1, also its running number), the name and the number
// as the file holds them, trimmed.
struct HandOffPlace {
    int row = 0;
    QString name;
    QString number;
    qint64 record = 0; // its record in the file, from 1
};
struct HandOffFill {
    int rowCount = 0; // the grid's rows: the whole records and 20 more
    qint64 records = 0; // the file's whole records
    QList<HandOffPlace> places;
    int excluded = 0;           // records whose number cannot be sent to (CheckRecipientNumber)
    QList<qint64> unreadable;   // records the code page cannot read, by their place in the file
};

// Reads the file at `path` against the grid's rows as they stand: nothing when there is no file
// (the grid stays as it is). A record that cannot be read, holds no number or one that cannot be
// sent to (counted as excluded), or
// whose number key (RecipientNumberKey) a row shown holds already, written before or now, uses no
// row; a file that fails midway keeps the recipients read before.
std::optional<HandOffFill> ReadHandOffRecipients(const QList<HandOffGridRow>& grid, const QString& path = SmsDataPath());
