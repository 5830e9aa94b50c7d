/*
 * Rounds with integers only, on whole numbers or the units of a Decimal. The three roundings up
 * share roundUpTo, and gInstall.coarseRound decides whether the two larger steps apply or fall
 * back to 10.
 */
#include "core/text/AmountRound.h"

#include "core/settings/InstallSettings.h"

#include <cstdlib>

namespace {

// Adds a step only when the truncated quotient lies below the amount: 12341 gives 1234 and then
// 12350, while -15 gives -1 and stays at -10.
qint64 roundUpTo(const Decimal& amount, qint64 step) {
    const qint64 whole = amount.ceil();
    const qint64 q = whole / step; // toward zero, which is upward for negatives
    return whole > q * step ? (q + 1) * step : q * step;
}

// num / den (den > 0) to a whole number, halves to the even neighbour.
qint64 divideHalfEven(qint64 num, qint64 den) {
    qint64 q = num / den;
    // Twice the remainder is compared with the divisor to avoid fractions: 390 / 60 is 6 with 30
    // left, a tie, and 6 is even and stays; 450 / 60 is 7, odd, and goes to 8.
    const qint64 twice = 2 * std::llabs(num % den);
    if (twice > den || (twice == den && q % 2 != 0))
        q += num < 0 ? -1 : 1;
    return q;
}

} // namespace

qint64 RoundMinToHour(qint64& minutes) {
    minutes = divideHalfEven(minutes, 60);
    return minutes;
}

qint64 CutHundred(const Decimal& amount) {
    // Rounding comes before the cut: 12399.5 becomes 12400 and stays there, where a direct cut
    // would give 12300.
    return amount.rounded() / 100 * 100;
}

Decimal RoundTenth(const Decimal& value) {
    if (value.scale() <= 1)
        return value;
    // 12.35 is 1235 units at scale 2, so the step is 10: 123 tenths with 5 left, and 2 * 5 reaches
    // the step, giving 124. The sign is taken from `value` because `tenths` can be 0, as for
    // -0.05.
    const qint64 step = PowerOfTen(value.scale() - 1);
    qint64 tenths = value.units() / step;
    if (2 * std::llabs(value.units() % step) >= step)
        tenths += value.isNegative() ? -1 : 1;
    return Decimal::fromUnits(tenths, 1);
}

qint64 RoundUpAmt10(const Decimal& amount) {
    return roundUpTo(amount, 10);
}

qint64 RoundUpAmt100(const Decimal& amount) {
    return gInstall.coarseRound ? roundUpTo(amount, 100) : RoundUpAmt10(amount);
}

qint64 RoundUpAmt1000(const Decimal& amount) {
    return gInstall.coarseRound ? roundUpTo(amount, 1000) : RoundUpAmt10(amount);
}
