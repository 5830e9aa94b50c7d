/*
 * Matches a mode to the interface its opener must implement, by dynamic_cast, so that ApplyPick
 * can turn away a mismatched pair before it reads or writes anything.
 */
#include "customers/PickTargets.h"

bool PickTargetFits(const QString& mode, PickTarget* t) {
    if (!t)
        return false;
    // The empty mode and the ORDER_ modes share one kind of opener, the contract window.
    if (mode.isEmpty() || mode.startsWith(QStringLiteral("ORDER_")))
        return dynamic_cast<ContractPickTarget*>(t);
    if (mode == u"TAX")
        return dynamic_cast<TaxPickTarget*>(t);
    if (mode == u"CUSCORP")
        return dynamic_cast<CustomerCorpPickTarget*>(t);
    if (mode == u"CUSCORPCAR")
        return dynamic_cast<CarDealerPickTarget*>(t);
    if (mode.startsWith(QStringLiteral("CarAcc")))
        return dynamic_cast<AccidentPickTarget*>(t);
    if (mode == u"CarRp3_Fac" || mode == u"CarRp3_Cust")
        return dynamic_cast<RepairPickTarget*>(t);
    if (mode == u"CarRp3_FacSerch" || mode == u"CarRp3_CustSerch")
        return dynamic_cast<RepairListPickTarget*>(t);
    return false;
}
