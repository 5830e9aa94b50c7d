// Beside the shared shop: the accidents of a large fleet, for the accident list's benchmark: `rows`
// accidents over twelve years up to today, in the three states (a few in an unknown one), a quarter
// without a rental, the branches spread as the contracts spread them, a tenth edited, then analysed.
#pragma once

#include <QString>

bool GenerateAccidentRows(const QString& db, int rows);
