// The order of a grid's rows by one column: numbers by value, texts by character, empty cells first.
// Text cells holding digits (car numbers, phone numbers) sort as text; equal cells keep their order.
#pragma once

#include <QtCore/qnamespace.h>
#include <vector>

class SpreadModel;

// For each new position (0-based) the row (0-based) that moves there.
std::vector<int> SpreadSortOrder(const SpreadModel& sheet, int col, Qt::SortOrder order);
