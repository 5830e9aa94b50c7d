// What the car picker reads from and writes into the contract window. The window (in rental/, which
// links the fleet) implements it; the picker finds it as the dialog that opened it.
#pragma once

#include "fleet/status/CarAvailability.h"
#include "fleet/cars/CarListStore.h"

#include <QString>

class CarPickTarget {
public:
    virtual ~CarPickTarget() = default;
    // The rental period as the window shows it: txtSDt(0..2) and txtEDt(0..2).
    virtual RentPeriodText pickPeriod() const = 0;
    // The car mode's pick: the car panels PlOrder(1..6), the mileage txtUpdate(59) ("#,###,###";
    // empty for 0) and the claimed-car field txtUpdate(19), every text trimmed.
    virtual void setPickedCar(const PickedCarRow& car) = 0;
    // Refills the window's branch list CBAgent with the car's branch selected (FillAgentCombo with
    // the heading "    --  영 업 소  --", no head office); only under PickedCarSetsBranch.
    virtual void selectPickedCarBranch(const QString& agentCd) = 0;
    // Prices the rent again for the car (an empty model key).
    virtual void SetRentAmtChange(int nCarID, const QString& nCarSub) = 0;
    // The model mode with nFrm "SG": the damaged car's model, txtUpdate(18).
    virtual void setDamagedCarModel(const QString& modelName, const QString& carSubId) = 0;
};

// What the model mode without nFrm writes into the vehicle record: the model's class (code and name)
// and the model (key and name).
class CarModelPickTarget {
public:
    virtual ~CarModelPickTarget() = default;
    virtual void SetCarModel(const QString& classCd, const QString& className, const QString& carSubId,
                             const QString& carSubNm) = 0;
};
