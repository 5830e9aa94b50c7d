// The charge procedures of the contract window over its model: the total, the rent and discount,
// the period caption, the rate of the level and period discounts, the event discount and the
// extra-charge slots. Each returns at once while gBusy is set and holds it while it writes, so
// that the fields it writes start no further rule.
#pragma once

#include "rental/contract/OrderCharges.h"
#include "rental/contract/OrderModel.h"

// The money fields of the model as the recalculations read them, and back.
OrderCharges ChargesOf(const OrderModel& m);
void WriteCharges(OrderModel& m, const OrderCharges& c);

// Total, total panel and outstanding amount from the rent and the chosen extra charges. False
// when a field held no usable number: the user was told and nothing was written.
bool SetOrderTotal(OrderModel& m);
// Rent and discount amount from the standard rent and the rate (or discount amount), then the total.
bool BtnAmtRate_Click(OrderModel& m);
// The period-length caption from the six period fields.
void SetOrderPeriod(OrderModel& m);

// The larger of the renter's level rate and the period discount of the start date, then the
// charges. Reads on the main connection.
void BtnRateApply_Click(OrderModel& m);
// The event discount chosen in the list: asks before replacing a rate that is there.
void CbRateApply_Click(OrderModel& m);
// A stored contract's discount list names the rate it was let with (storedRateName): its entry
// when the list has one, else an entry of its own with the stored rate. Applies no rate.
void ShowStoredRateName(OrderModel& m);

// The default amount of a slot's chosen entry ("" when the entry has none); `has` says whether
// the entry writes one at all.
QString ExtraChargeDefault(const OrderModel& m, int slot, bool* has);
// Opens or closes the slot by its chosen entry, writes its default, recomputes the total.
void CbAddAmt_Click(OrderModel& m, int slot);
