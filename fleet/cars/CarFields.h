// The vehicle record's field table: every column of table Car that the record dialog writes, in the
// order of the insert, with the control that feeds it, how its text becomes the stored value and how
// a stored value is shown again. The forming and showing are plain functions, so the store, the
// dialog and the tests share one set of rules.
#pragma once

#include "core/text/Decimal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

enum class CarKind {
    Text,        // trimmed text, Null when nothing is left
    Date,        // "YYYY-MM-DD" text, Null when empty
    Number,      // a whole number shown as stored (seats, dispatch allowance), Null when empty
    Amount,      // a whole number shown as "#,###,###" (empty for 0), Null when empty
    ListPos,     // the selected position of a fixed list
    ListPosText, // the same written as text (CarStatus)
    ListKey,     // the item data of the selected entry; Null on the heading entry
    Code,        // the code held in the box's Tag, as a number; Null when none is held
    LenderCode,  // as Code on insert; on update decided by the box's text (HarBuCorp)
    Flag,        // '1' ticked, '0' not
};

struct CarField {
    const char* column;
    CarKind kind;
    const char* control;     // object name of the control in dlgUpdateCar
    int bytes;               // byte limit of a text (Korean code page); 0 for none
    const char16_t* caption; // how messages name the field
};

// The 89 columns that the insert and the update both write, in the insert's order.
const QList<CarField>& CarFields();
const CarField* FindCarField(QStringView column);
QStringList CarColumns();
// For a code: the column of the load query that holds its name; empty for any other field.
QString CarCodeNameColumn(const CarField& field);

// What one control holds when the save forms the values.
struct FieldInput {
    QString text;      // the shown text
    QString tag;       // the code held behind a code box
    int position = -1; // the selected entry of a list; -1 for none
    QVariant itemData; // the item data of that entry
    bool checked = false;
};

// The column's value as the insert (`add`) or the update stores it; nothing when a number, amount
// or code does not read as a whole number.
std::optional<QVariant> FormCarValue(const CarField& field, const FieldInput& input, bool add);

// The number of a number or amount text: separators and blanks accepted; nothing for other text.
std::optional<Decimal> ReadNumber(const QString& text);

// How the loader shows a stored value in a text box of the field's kind.
QString ShownCarText(const CarField& field, const QVariant& stored);
// The entry that a stored value selects in a fixed list (the first for Null or an unknown value).
int CarListIndex(const CarField& field, const QString& stored);

// The fixed lists of the dialog, in their stored order, and the item data of the insurance ages.
const QStringList& CarStatusEntries();
const QStringList& ChangeTypeEntries();
const QStringList& FuelTypeEntries();
const QStringList& InsuAgeEntries();
const QList<int>& InsuAgeData();
const QStringList& HarBuMonthEntries();
// The months of the instalment term stored at a position of that list (Car.HarBuMonth): 0 to 7 are
// 12 to 54 months; any other position, and none (an invalid or null value), is 60.
int HarBuMonths(const QVariant& position);
const QStringList& InsuCntEntries();
// The blank entry and the days 1 to 31 ("25 일").
const QStringList& PayDayEntries();

// "#,###,###": whole won with separators, the empty text for 0.
QString ShownAmount(qint64 amount);
// The sum of the texts that read as numbers; others count as nothing.
qint64 SumOfAmounts(const QStringList& texts);
