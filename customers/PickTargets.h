// The windows that take a pick of the customer and partner picker. Each opener implements the
// interface of its modes; the picker writes into the opener's controls by their object names
// (PickerWriteBack.h, applied by PickApply.h) and asks the interface only for what it must read or
// do beyond a write.
// An opener of the wrong kind for the mode, or none, gets nothing.
#pragma once

#include "customers/PickerWriteBack.h"

#include <QString>

class QWidget;

class PickTarget {
public:
    virtual ~PickTarget() = default;
    // The window whose named controls receive the writes.
    virtual QWidget* pickWindow() = 0;
};

// The contract window: renter, driver and second driver (""), insurer ("ORDER_Insu"), its contact
// ("ORDER_InsuMan"), repair shop ("ORDER_Fac"), assisting partner ("ORDER_JO").
class ContractPickTarget : public PickTarget {
public:
    // The selected party tab OptDriverType: 0 renter, 1 driver, 2 second driver; -1 none.
    virtual int pickParty() const = 0;
    // ChkCust "상동" ticked: the driver is the renter.
    virtual bool pickDriverIsRenter() const = 0;
    // Refills CbRateApply with FillDiscountCombo for the renter's level (" - 할인 -").
    virtual void refillDiscounts(const QString& custLevel) = 0;
    // After the renter's pick and the refill: the rate for the picked customer is chosen anew.
    virtual void renterPicked() {}
};

// The customer dialog's company button ("CUSCORP").
class CustomerCorpPickTarget : public PickTarget {
public:
    // txtUpdate(1), the name as typed.
    virtual QString pickTypedName() const = 0;
};

// The vehicle dialog's dealer button ("CUSCORPCAR"): CbCarBuyAgent takes name and code.
class CarDealerPickTarget : public PickTarget {};

// The tax-invoice editor ("TAX").
class TaxPickTarget : public PickTarget {
public:
    // The visible party button BtnItemSelect, 0 before 1; -1 when neither is visible.
    virtual int pickVisibleParty() const = 0;
};

// The accident dialog ("CarAcc1_Insu", "CarAcc1_Fac", "CarAcc2_Insu", "CarAcc2_Fac").
class AccidentPickTarget : public PickTarget {};
// The repair dialog ("CarRp3_Fac", "CarRp3_Cust").
class RepairPickTarget : public PickTarget {};
// The repair list's filter ("CarRp3_FacSerch", "CarRp3_CustSerch").
class RepairListPickTarget : public PickTarget {};

// Whether the target is of the kind that takes the mode's pick.
bool PickTargetFits(const QString& mode, PickTarget* target);
