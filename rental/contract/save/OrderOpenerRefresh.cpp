/*
 * Looks up the opener's tag in a fixed table and passes the form and member found there to
 * CallOpenForms. The member names are string literals, so the returned pointer stays valid for as
 * long as the program runs.
 */
#include "rental/contract/save/OrderOpenerRefresh.h"

#include "core/app/OpenForms.h"

OrderOpenerRefresh OpenerRefreshFor(const QString& frm) {
    static const char* list = "BtnSerch_Click";
    struct Row {
        const char* tag;
        const char* form;
        const char* member;
    };
    // The empty tag refreshes the same list as "ORDER". "CUSTOMER" needs its row although it names
    // no screen: without it the tag would drop to the fallback and refresh frmRenter.
    static const Row rows[] = {
        {"", "frmOrder", list},
        {"Month", "frmMonthCar", "SetAllMonthDate"},
        {"RENTAMT", "frmRenterPayment", list},
        {"RENTDELAY", "frmRenterDelay", list},
        {"ORDER", "frmOrder", list},
        {"DocPane4", "DocPane4", "CallData"},
        {"DocPane5", "DocPane5", "CallData"},
        {"CUSTOMER", "", nullptr},
        {"frmRenterType", "frmRenterType", list},
        {"frmRenterTypeSub", "frmRenterTypeSub", list},
        {"frmCarCurOrder", "frmCarCurOrder", list},
        {"frmCarCurOrderTime", "frmCarCurOrderTime", list},
        {"frmOrder_INSU", "frmOrder_INSU", list},
        {"frmRenterLong", "frmRenterLong", list},
    };
    for (const Row& r : rows) {
        if (frm == QLatin1String(r.tag))
            return {QLatin1String(r.form), r.member};
    }
    // A tag that no row lists falls back to frmRenter.
    return {QStringLiteral("frmRenter"), list};
}

bool RefreshOrderOpener(const QString& frm) {
    const OrderOpenerRefresh r = OpenerRefreshFor(frm);
    if (r.form.isEmpty() || !r.member)
        return false;
    // A list opened once per command may be open more than once: each window refreshes.
    return CallOpenForms(r.form, r.member) > 0;
}
