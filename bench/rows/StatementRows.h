// Beside the shared shop: the transaction statements of a long-term rental office, for the statement
// list's benchmark: `customers` customers, `statements` statements over ten years ending today
// (three branches and head office, a tenth edited, a fifth with a remark) with `linesEach` lines each
// on a fleet of 5,000 car numbers ("70허0000" to "70허4999"), then analysed.
#pragma once

#include <QString>

bool GenerateStatementRows(const QString& db, int customers, int statements, int linesEach);
