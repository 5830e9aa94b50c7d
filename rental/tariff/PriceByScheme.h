// The pricing rules of the tariff schemes: which cells of a model's tariff price a period of whole
// hours H, split into whole days d and leftover hours h. Pure: no database, no settings, no globals.
#pragma once

#include "rental/tariff/TariffTypes.h"

#include <optional>

struct SchemeInput {
    QString kind;    // "0" general (scheme1), "1" insurance replacement (scheme6)
    QString scheme1; // general scheme "0" to "9"
    QString scheme6; // insurance scheme "0" to "5"
    ModelTariff tariff;
    InsurerRates rates;
    bool insurerGiven = false;
    qint64 H = 0, d = 0, h = 0; // after the rollover of leftover hours into a day
    TariffSwitches switches;
};

struct SchemePrice {
    qint64 base = 0, nav = 0, in10 = 0, in30 = 0;
    // General schemes "4" and "6": the standard family's hour part from its ladder.
    std::optional<qint64> hourPart;
    // An amount beyond the 32-bit range: every amount above is then 0.
    bool overflow = false;
};

SchemePrice PriceByScheme(const SchemeInput& in);

// num / den (den > 0) to a whole number, halves to the even neighbour.
qint64 DivideHalfEven(qint64 num, qint64 den);
