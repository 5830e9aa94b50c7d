/*
 * Applies the rules that hang on the chosen status before the contract is checked for duplicates.
 * A return needs its time and a plausible odometer reading, and the outstanding balance decides
 * whether completion is offered; a completion with an open balance is confirmed or turned back
 * into a return. These rules may change the status entry in the model, so later stages must read
 * it afresh. A new contract registered directly also gets its missing start date and time here.
 */
#include "rental/contract/save/OrderSaveStatus.h"

#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/text/CodeText.h"
#include "core/text/Decimal.h"
#include "rental/contract/OrderChargeRules.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/save/OrderSaveDuplicates.h"

using namespace SaveStage;

namespace {

using K = OrderKey;

// Gives an empty optional for text that is no number, so callers have to test it before comparing.
std::optional<Decimal> number(const QString& text) {
    return Decimal::fromText(text.trimmed());
}

// Brings both numbers to the larger scale and compares whole units: 1.25 against 1.5 becomes 125
// against 15 * 10 = 150, so the first is less.
bool less(const Decimal& a, const Decimal& b) {
    const int scale = std::max(a.scale(), b.scale());
    return a.units() * PowerOfTen(scale - a.scale()) < b.units() * PowerOfTen(scale - b.scale());
}

// The balance caption without blanks; "0" is blanked on screen first.
QString balance(OrderModel& m) {
    QString b = m.text(K::outstanding);
    b.remove(u' ');
    if (b == u"0") {
        m.setText(K::outstanding, QString());
        b.clear();
    }
    return b;
}

// What the shop owes back when the balance is below zero ("16,000"); empty for a debt or no number.
QString refundText(const QString& owed) {
    // A balance that is not a number ends up empty here as well, and the callers then treat its
    // text as a debt.
    const auto d = Decimal::fromText(owed);
    if (!d || !less(*d, Decimal()))
        return QString();
    return GroupThousands(-d->rounded());
}

// Looks the entry up by its data, because the position of a status differs between lists. When no
// entry has the code, the choice stays as it is.
void chooseCode(OrderModel& m, const QString& code) {
    const QList<ComboItem>& items = m.items(K::status);
    for (int i = 0; i < items.size(); ++i) {
        if (QString::number(items[i].data) == code) {
            m.choose(K::status, i);
            return;
        }
    }
}

// Returns false when the save must stop: no return time, a reading below the one at dispatch, or a
// No to one of the two questions about missing details. The balance never stops it; it only
// decides whether completion is offered.
bool returnedRules(const OrderSaveRun& run) {
    OrderModel& m = run.model;
    if (trimmed(m, K::returnTime).isEmpty()) {
        SetOrderPeriod(m);
        if (run.hooks.focusControl)
            run.hooks.focusControl(QStringLiteral("BtnSelect_1"));
        return error(QStringLiteral("반납정보가 없습니다.! 반납일시를 선택하여 주십시오.!"),
                     QStringLiteral("반납처리"));
    }
    const QString returnMile = trimmed(m, K::returnMile);
    // A missing reading can be confirmed by the clerk, while one that contradicts the dispatch
    // reading is refused below.
    if (returnMile.isEmpty()) {
        if (!ask(QStringLiteral("반납시 전체 주행거리가 없습니다. 주행거리를 최신으로 유지시 각종 소모품 "
                                "일정이 나타납니다. ") +
                     QStringLiteral("\r\n\r\n\r\n") +
                     QStringLiteral("반납처리를 하실려면 [예]를 선택하여 주십시오.!") + kBreak2 +
                     QStringLiteral("[아니오]를 선택하시면 반납처리가 취소됩니다."),
                 QStringLiteral("반납처리"))) {
            run.focus(K::returnMile);
            return false;
        }
    } else {
        const QString startMile = trimmed(m, K::startMile);
        const auto at = number(startMile);
        const auto back = number(returnMile);
        // Compared only when both readings are numbers. With 52000 at dispatch, 51990 is refused
        // and 52000 passes.
        if (!startMile.isEmpty() && at && back && less(*back, *at)) {
            run.focus(K::returnMile);
            return error(
                QStringLiteral(
                    "주행거리 : 도착계기가 출발전 계기 보다 킬로수가 더 작습니다. 확인하여 주십시오.!!!"),
                QStringLiteral("주행거리"));
        }
    }
    // The balance leads three ways: below zero announces a refund, other text a debt, and an empty
    // one offers completion. In the first two the status remains a return.
    const QString owed = balance(m);
    const QString refund = refundText(owed);
    if (!refund.isEmpty()) {
        // Paid more than the total: the return is saved, and the contract waits for the refund
        // (a payment of the negative amount) before it is completed.
        MsgBox(QStringLiteral("반납처리 : 환불할 금액이 있습니다 : ") + refund + QStringLiteral("원") + kBreak2 +
                   QStringLiteral("환불하신 금액을 입금내역에 마이너스(-) 금액으로 등록한 뒤 대여완료로 처리하여 주십시오.!") +
                   kBreak2 + QStringLiteral("지금은 반납정보만 저장이 됩니다."),
               MsgIcon::Information, MsgButtons::Ok, QStringLiteral("반납처리"));
    } else if (!owed.isEmpty()) {
        MsgBox(QStringLiteral("반납처리 : 미수금이 있습니다.!") + kBreak2 + QStringLiteral("미수금액 : ") +
                   owed + kBreak2 +
                   QStringLiteral("미수금이 있을시 대여완료처리 되지 않습니다. 확인하여 주십시오.!") +
                   kBreak2 + QStringLiteral("다만. 반납정보만 저장이 됩니다."),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("반납처리"));
    } else if (ask(QStringLiteral("대여완료 : 대여완료로 진행 하시겠습니까?") +
                       QStringLiteral("\r\n\r\n\r\n") +
                       QStringLiteral("대여완료를 하실려면 [예]를 선택하여 주십시오.!") + kBreak2 +
                       QStringLiteral("[아니오]를 선택하시면 반납처리만 진행이 됩니다.."),
                   QStringLiteral("대여완료처리"))) {
        // The list is replaced so that the completed entry, data 4, exists and stands first, which
        // is why position 0 is chosen. After a No the list and the status stay untouched.
        m.setItems(K::status,
                   {{QStringLiteral("대여완료"), 4},
                    {QStringLiteral("대여취소"), 5},
                    {QStringLiteral("반납처리"), 3},
                    {QStringLiteral("출차중"), 2}},
                   0);
        m.choose(K::status, 0);
    }
    // An overtime charge without overtime is unusual but allowed once confirmed. The wording
    // follows the kind chosen, with the excess charge as the default when none is.
    if (trimmed(m, K::overTime).isEmpty() && !trimmed(m, K::overtimeCharge).isEmpty()) {
        QString money = m.text(K::overtimeKind);
        if (money.isEmpty())
            money = QStringLiteral("초과요금");
        const QString time = money == u"환불요금" ? QStringLiteral("환불시간") : QStringLiteral("초과시간");
        if (!ask(money + QStringLiteral(" : ") + time + QStringLiteral("이 없는 상태에서 ") + money +
                     QStringLiteral("이 있습니다. 그래도 계속 진행하시겠습니까? "),
                 money)) {
            run.focus(K::overtimeCharge);
            return false;
        }
    }
    return true;
}

// Has no result because it cannot stop the save: a No lowers the status to "3" and the contract is
// stored as returned.
void completedRules(const OrderSaveRun& run) {
    OrderModel& m = run.model;
    const QString owed = balance(m);
    if (owed.isEmpty())
        return;
    const QString refund = refundText(owed);
    // For a debt the caption is shown as it stands on screen; for a refund the amount appears
    // without its minus sign.
    const QString what = refund.isEmpty() ? QString(QStringLiteral("미수금이 ") + m.text(K::outstanding))
                                          : QString(QStringLiteral("환불할 금액이 ") + refund + QStringLiteral("원"));
    if (!ask(QStringLiteral("※ 대여완료 : ") + what +
                 QStringLiteral(" 있습니다.                  \r\n    그래도 계속 진행하시겠습니까? ") +
                 kBreak2 + QStringLiteral("→ [예] : 대여완료 처리로 저장 됩니다.") + kBreak2 +
                 QStringLiteral("→ [아니오] : 반납처리중 으로 저장 됩니다."),
             QStringLiteral("대여완료처리")))
        chooseCode(m, QStringLiteral("3"));
}

bool statusAccepted(const OrderSaveRun& run) {
    OrderModel& m = run.model;
    // Read once, before the rules run. A return that becomes a completion in returnedRules
    // therefore does not go through completedRules too; its balance was already empty.
    const QString state = run.state();
    if (state == u"3") {
        if (!returnedRules(run))
            return false;
    } else if (state == u"4") {
        completedRules(run);
    }
    if (run.vars.pboolAdd && run.vars.pStep == 2) {
        // Two digits, as the hour and minute checks and the stored row take them.
        const QDateTime now = OfficeNow();
        // Only empty boxes are filled, from a single clock reading, so that date, hour and minute
        // belong together even around midnight. At 9:05 the boxes get "09" and "05".
        const bool was = gBusy;
        gBusy = true;
        if (trimmed(m, K::startDate).isEmpty())
            m.setText(K::startDate, DateText(now.date()));
        if (trimmed(m, K::startHour).isEmpty())
            m.setText(K::startHour, now.toString(QStringLiteral("HH")));
        if (trimmed(m, K::startMin).isEmpty())
            m.setText(K::startMin, now.toString(QStringLiteral("mm")));
        gBusy = was;
    }
    return true;
}

} // namespace

// The duplicate checks run last, on the status and start time as these rules have left them.
OrderSaveEnd ApplyOrderStatusRules(const OrderSaveRun& run) {
    if (!statusAccepted(run))
        return OrderSaveEnd::Stopped;
    return CheckOrderDuplicates(run);
}
