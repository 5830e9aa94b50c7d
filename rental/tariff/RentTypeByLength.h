// The rent type that a contract's length gives it: the one rule of the new-rental wizard's hand-off
// and of the contract window's re-check of a changed period.
#pragma once

#include <QtGlobal>

// Rent-type positions of the contract window (OptRentType).
enum RentTypeIndex {
    RentGeneral = 0,
    RentInsurance = 1,
    RentMediumTerm = 2,
    RentLongTerm = 3,
    RentTemporary = 4
};

// Under 43,200 minutes (30 days) general, from 43,200 to 524,159 medium term, above 524,160 (364
// days) long term; at exactly 524,160 minutes the type stays `current`.
int RentTypeByLength(qint64 minutes, int current);
