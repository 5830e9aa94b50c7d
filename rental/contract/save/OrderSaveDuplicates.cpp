/*
 * Opens the connection, looks for a contract number already in use and then for new parties whose
 * registration number is already stored, and passes the run on to StoreOrder. The first hit or
 * failed query ends the save. A hit closes the connection before its message is shown, so it is
 * not held while the box waits for the clerk.
 */
#include "rental/contract/save/OrderSaveDuplicates.h"

#include "core/db/DBConnect.h"
#include "core/settings/SetupData.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/OrderNumber.h"
#include "rental/contract/save/OrderSaveStore.h"

using namespace SaveStage;

namespace {

using K = OrderKey;

// A registration number that a stored customer has, hyphens ignored on both sides.
bool knownRegNo(const QString& regNo, bool* failed) {
    *failed = !OpenRs(QStringLiteral("SELECT JuminNo FROM Customer WHERE replace(JuminNo, '-', '') = "
                                     "replace(CAST(? AS text), '-', '') LIMIT 1"),
                      {regNo});
    // A failed query also answers false, so the caller must look at `failed` before it takes the
    // number as new.
    return !*failed && gRs.recordCount() > 0;
}

bool noDuplicates(const OrderSaveRun& run) {
    const OrderModel& m = run.model;
    const QString typed = trimmed(m, K::orderNo);
    // Numbers are compared only when numbering is manual (setting "0") and one was typed; a blank
    // one was already asked about in the input stage.
    if (GetAutoOrderNo() == u"0" && !typed.isEmpty()) {
        // The contract's own key goes along with the number; a blank key reads as 0.
        const int self = m.tag(K::orderKey).trimmed().toInt();
        switch (FindOrderNo(typed, self)) {
        case OrderNoTaken::Free:
            break;
        case OrderNoTaken::Failed:
            return false; // reported; the connection is gone
        case OrderNoTaken::Taken:
            CloseDB();
            run.focus(K::orderNo);
            return error(
                QStringLiteral("계약번호 중복!!! : 이미 등록된 계약번호입니다. 다시 확인하여 주십시오.!"),
                QStringLiteral("계약번호 중복"));
        }
    }
    // An edit skips the party check; only a new contract goes through it.
    if (!run.vars.pboolAdd)
        return true;
    const QString layout = GetStpType2();
    const QString tail = QStringLiteral(
        " 등록 : 이미 등록된 주민등록번호입니다. [고객찾기]에서 해당 고객을 검색하신후 선택하여 주십시오.!");
    // The layout decides which parties count: "0" tests the renter alone, "1" adds the driver, and
    // "2" adds the second driver as well. Layout "0" also words the renter's message differently.
    const struct {
        K name, regNo;
        bool used;
        QString text;
    } parties[] = {
        {K::renterName, K::renterRegNo, true,
         (layout == u"0" ? QStringLiteral("운전자명") : QStringLiteral("예약자명")) + tail},
        {K::driverName, K::driverRegNo, layout == u"1" || layout == u"2", QStringLiteral("운전자") + tail},
        {K::secondName, K::secondRegNo, layout == u"2", QStringLiteral("제2 운전자") + tail},
    };
    for (const auto& p : parties) {
        // A tag on the name box marks a party that is not new, whose number would naturally be
        // found in Customer. A blank number is not looked up either.
        if (!p.used || !m.tag(p.name).trimmed().isEmpty() || trimmed(m, p.regNo).isEmpty())
            continue;
        bool failed = false;
        if (knownRegNo(trimmed(m, p.regNo), &failed)) {
            CloseDB();
            return error(p.text, QStringLiteral("기 등록된 고객"));
        }
        if (failed)
            return false; // reported
    }
    return true;
}

} // namespace

OrderSaveEnd CheckOrderDuplicates(const OrderSaveRun& run) {
    // The second OpenDB is a retry, made only when the first fails.
    if (!OpenDB() && !OpenDB())
        return OrderSaveEnd::Stopped; // reported
    if (!noDuplicates(run))
        return OrderSaveEnd::Stopped;
    return StoreOrder(run);
}
