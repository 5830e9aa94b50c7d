// Beside the shared shop: a register of traffic-violation notices for the violation list's
// benchmark: `rows` notices over eleven years up to today (every state, half tied to a rental, a
// tenth edited, numbered in their year), and one earlier year of `yearRows` notices numbered one
// after the other, then analysed.
#pragma once

#include <QString>

bool GenerateRuleRows(const QString& db, int rows, int yearRows, int numberedYear);
