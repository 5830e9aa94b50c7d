// The order of a grid's rows by one column: numbers by value, texts by character, empty cells first.
// Text cells holding digits (car numbers, phone numbers) sort as text; equal cells keep their order.
#pragma once

#include "core/grid/SpreadTypes.h"

#include <QVariant>
#include <QtCore/qnamespace.h>
#include <vector>

// One cell of the sorted column: its value and the type the sheet gives it.
struct SpreadSortCell {
    QVariant value;
    Spread::CellType type;
};

// For each new position (0-based) the row (0-based, the cells' index) that moves there.
std::vector<int> SpreadSortOrder(const std::vector<SpreadSortCell>& column, Qt::SortOrder order);
