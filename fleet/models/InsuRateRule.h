// What an insurer's reduction rate for insurance replacements may be, for the dialog that stores
// the rates and the tariff engine that applies them.
#pragma once

#include <QtGlobal>

// A rate is a whole percentage: 0 no discount, 100 no rent. A stored rate outside that range
// (typed before the dialog refused it) reduces nothing.
constexpr qint64 kInsuRateMax = 100;
constexpr bool InsuRateIsPercent(qint64 rate) {
    return rate >= 0 && rate <= kInsuRateMax;
}
