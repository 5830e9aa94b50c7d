// How the system rounds rental hours, won amounts and percentage shares. Exact arithmetic only:
// amounts are whole won or Decimal, never binary floating point.
#pragma once

#include "core/text/Decimal.h"

// Minutes to whole hours, halves to even (390 minutes give 6, 450 give 8); `minutes` is
// overwritten with the same number of hours.
qint64 RoundMinToHour(qint64& minutes);

// Rounded to whole won (halves to even), then the last two digits dropped toward zero.
qint64 CutHundred(const Decimal& amount);

// To one decimal, a second decimal of 5 going away from zero (12.35 gives 12.4).
Decimal RoundTenth(const Decimal& value);

// The smallest multiple of 10 not below the amount (fractions included: 12,340.1 gives 12,350).
qint64 RoundUpAmt10(const Decimal& amount);
// Under COARSEROUND the smallest multiple of 100 (of 1000) not below the amount; otherwise as RoundUpAmt10.
qint64 RoundUpAmt100(const Decimal& amount);
qint64 RoundUpAmt1000(const Decimal& amount);
