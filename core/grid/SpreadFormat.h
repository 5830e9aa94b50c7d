// How the grid shows values: amounts "#,###,##0", numbers with or without separators, dates.
#pragma once

#include <QString>
#include <QVariant>

// Whole won with thousands separators: 1234567 -> "1,234,567", -5 -> "-5", 0 -> "0".
QString FormatGridAmount(qint64 amount);
// A number with a fixed count of decimals; halves go away from zero, as a sheet shows them.
QString FormatGridNumber(double value, int decPlaces, bool showSep);
// A value as a number: numeric types, or text such as "1,234" or " -5 "; false for anything else.
bool GridNumber(const QVariant& value, double* out);
// A value as plain text: Null as "", dates as "yyyy-MM-dd", times as "HH:mm:ss".
QString GridValueText(const QVariant& value);
