// The picker's two searches on the open connection: customers and trading partners, each through
// its shop function with the search text and the kind as bound values.
#pragma once

#include <QString>
#include <QVariant>

class DbRecordset;

// The search text as the functions take it: trimmed, Null when empty.
QVariant PickSearchArg(const QString& text);
// The kind filter's item data as the functions take it: Null for the header (9999) or none.
QVariant PickKindArg(const QVariant& itemData);

// The 22 columns of the customer grid, the resident number (column 3) masked, and as a 23rd the
// whole number; false after the database layer's report.
bool SerchCustomers(const QVariant& text, const QVariant& kind, DbRecordset* rows);
// The grid column of the whole resident number.
constexpr int kWholeJuminCol = 23;
// The 20 columns of the partner grid.
bool SerchCompanies(const QVariant& text, const QVariant& kind, DbRecordset* rows);
