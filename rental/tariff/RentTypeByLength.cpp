/*
 * Compares a contract's length with two limits; only a length equal to the upper one falls through
 * and returns `current`.
 */
#include "rental/tariff/RentTypeByLength.h"

namespace {
constexpr qint64 kMediumFrom = 43200; // 30 days
constexpr qint64 kYearEdge = 524160;  // 364 days
} // namespace

int RentTypeByLength(qint64 minutes, int current) {
    if (minutes < kMediumFrom)
        return RentGeneral;
    if (minutes < kYearEdge)
        return RentMediumTerm;
    if (minutes > kYearEdge)
        return RentLongTerm;
    return current;
}
