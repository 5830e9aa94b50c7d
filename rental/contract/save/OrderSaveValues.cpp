/*
 * Ends a contract save at the first number box whose text reads as no number; otherwise the status
 * rules decide.
 */
#include "rental/contract/save/OrderSaveValues.h"

#include "core/settings/SetupData.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/OrderRecord.h"
#include "rental/contract/save/OrderSaveStatus.h"

using namespace SaveStage;

namespace {

using P = OrderParty;

bool valuesAccepted(const OrderSaveRun& run) {
    const OrderModel& m = run.model;
    const QString layout = GetStpType2();
    const OrderField* bad = OrderColumnValues(m, run.vars.pboolAdd).bad;
    for (P party : {P::Renter, P::Driver, P::SecondDriver}) {
        if (bad)
            break;
        // The driver panels count only in the layouts where writeParties stores them: layout 1
        // checks the driver and skips the second driver, layout 2 checks both.
        if ((party == P::Driver && layout != u"1" && layout != u"2") ||
            (party == P::SecondDriver && layout != u"2"))
            continue;
        PartyColumnValues(m, party, &bad);
        // The party's panel comes forward before the focus call below, which goes to a box of that
        // party.
        if (bad && party != P::Renter)
            run.select(party);
    }
    if (!bad)
        return true;
    run.focus(bad->key);
    const QString caption = QString::fromUtf16(bad->caption);
    return error(caption + QStringLiteral(" : 숫자만 입력하여 주십시오. 다시 확인하여 주십시오.!"), caption);
}

} // namespace

OrderSaveEnd CheckOrderValues(const OrderSaveRun& run) {
    if (!valuesAccepted(run))
        return OrderSaveEnd::Stopped;
    return ApplyOrderStatusRules(run);
}
