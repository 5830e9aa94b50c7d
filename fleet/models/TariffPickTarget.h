// What the tariff picker writes into the contract window: the claimed car of an insurance
// replacement, and the rent priced by the picked model. The window (in rental/) implements it; the
// picker finds it as the dialog that opened it.
#pragma once

#include <QString>

class TariffPickTarget {
public:
    virtual ~TariffPickTarget() = default;
    // The claimed car txtUpdate(19) (name, model key) and the model key on its caption LblOrder(19).
    virtual void setClaimedCar(const QString& modelName, const QString& carSubId) = 0;
    // Prices the rent again; a model key with car 0 prices that model while the car stays.
    virtual void SetRentAmtChange(int nCarID, const QString& nCarSub) = 0;
};
