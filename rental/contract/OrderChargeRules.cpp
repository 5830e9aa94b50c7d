/*
 * Runs the charge rules over the contract model: money texts are copied into an OrderCharges,
 * recalculated there, and written back only when the recalculation accepted them. A rate change,
 * from the level and period discounts or from an event, ends in BtnAmtRate_Click; a changed extra
 * charge ends in SetOrderTotal. gBusy is the shared flag that keeps one rule from starting
 * another, so a procedure has to release it before it calls the next one. BtnRateApply_Click also
 * reads the database, opening and closing the main connection itself.
 */
#include "rental/contract/OrderChargeRules.h"

#include "core/db/DBConnect.h"
#include "core/text/Decimal.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "rental/tariff/OrderPeriod.h"
#include "rental/tariff/RateChoice.h"

#include <QScopedValueRollback>

namespace {

using K = OrderKey;

// Holds gBusy for a procedure that writes fields.
struct HoldBusy {
    // The destructor writes false instead of the earlier value, so this belongs only where gBusy
    // was tested and found clear just before; inside another holder it would release the flag too
    // early.
    HoldBusy() { gBusy = true; }
    ~HoldBusy() { gBusy = false; }
};

void tell(const ChargeResult& r) {
    MsgBox(r.message, MsgIcon::Warning, MsgButtons::Ok, r.title);
}

// A whole-won amount as the slot shows it; a text that is no number gives nothing.
QString formatDefault(const QString& text) {
    const std::optional<Decimal> d = Decimal::fromText(text.trimmed());
    return d ? FormatChargeAmt(d->rounded()) : QString();
}

} // namespace

OrderCharges ChargesOf(const OrderModel& m) {
    OrderCharges c;
    c.standardRent = m.tag(K::standardRent);
    c.hourPart = gRentAmt;
    c.insurance = m.text(K::rentType) == u"1";
    c.standardBase = m.isChecked(K::chargeDefault);
    // A rent that a recalculation wrote is not the user's: the base stays what was typed before.
    c.typedRent = m.text(K::rent) == m.rentComputed ? m.rentTyped : m.text(K::rent);
    c.rate = m.text(K::discountRate);
    c.discountAmt = m.text(K::discountAmount);
    c.rent = m.text(K::rent);
    for (int i = 0; i < kChargeSlots; ++i) {
        // A list with nothing chosen may stand at a negative position; it counts as 0, no item.
        c.slotItem[size_t(i)] = qMax(0, m.position(ExtraKindKey(i)));
        c.slotAmt[size_t(i)] = m.text(ExtraAmountKey(i));
    }
    c.total = m.text(K::total);
    c.totalTag = m.tag(K::total);
    c.totalPanel = m.text(K::totalPanel);
    c.paid = m.text(K::paid);
    c.outstanding = m.text(K::outstanding);
    c.userText1 = m.text(K::userText1);
    return c;
}

void WriteCharges(OrderModel& m, const OrderCharges& c) {
    // Puts the earlier value back because the callers here already hold gBusy; clearing it would
    // let their later writes start rules.
    const bool was = gBusy;
    gBusy = true;
    m.setText(K::discountAmount, c.discountAmt);
    m.setText(K::rent, c.rent);
    m.setText(K::total, c.total);
    m.setTag(K::total, c.totalTag);
    m.setText(K::totalPanel, c.totalPanel);
    m.setText(K::outstanding, c.outstanding);
    m.setText(K::userText1, c.userText1);
    gBusy = was;
}

bool SetOrderTotal(OrderModel& m) {
    if (gBusy)
        return true;
    HoldBusy busy;
    OrderCharges c = ChargesOf(m);
    const ChargeResult r = RecalcOrderTotal(c);
    if (r.outcome == ChargeOutcome::BadInput) {
        tell(r);
        return false;
    }
    WriteCharges(m, c);
    return true;
}

bool BtnAmtRate_Click(OrderModel& m) {
    if (gBusy)
        return true;
    HoldBusy busy;
    OrderCharges c = ChargesOf(m);
    const ChargeResult r = RecalcAmtRate(c);
    if (r.outcome == ChargeOutcome::BadInput) {
        tell(r);
        return false;
    }
    if (r.outcome == ChargeOutcome::Unchanged)
        return true;
    WriteCharges(m, c);
    // With 50000 typed and cut to 45,000, the rent field now equals rentComputed, so the next
    // ChargesOf takes 50000 as the base again instead of discounting 45,000 once more.
    m.rentTyped = c.typedRent;
    m.rentComputed = c.rent;
    return true;
}

void SetOrderPeriod(OrderModel& m) {
    if (gBusy)
        return;
    const PeriodFields f{m.text(K::startDate), m.text(K::startHour), m.text(K::startMin),
                         m.text(K::endDate),   m.text(K::endHour),   m.text(K::endMin)};
    if (const std::optional<QString> caption = OrderPeriodCaption(f)) {
        HoldBusy busy;
        m.setText(K::period, *caption);
    }
}

void ShowStoredRateName(OrderModel& m) {
    // There is no early return on gBusy, so this also runs inside a procedure that holds the flag;
    // the rollback then leaves it set for that procedure.
    QScopedValueRollback<bool> busy(gBusy, true);
    const QString name = m.storedRateName;
    QList<ComboItem> items = m.items(K::discountChoice);
    // Takes away the entry an earlier call appended, as long as it is still the last one;
    // otherwise the names of contracts shown before would pile up in the list.
    if (!m.storedRateEntry.isEmpty() && items.size() > 1 && items.last().text == m.storedRateEntry) {
        items.removeLast();
        m.setItems(K::discountChoice, items, 0);
    }
    m.storedRateEntry.clear();
    if (name.trimmed().isEmpty())
        return;
    int at = -1;
    for (int i = 1; i < items.size() && at < 0; ++i) {
        if (items[i].text.trimmed() == name.trimmed())
            at = i;
    }
    if (at < 0) {
        // The entry's number is cut to a whole percent, 12.5 becoming 12; the rate field itself
        // keeps its text.
        items << ComboItem{name, int(m.text(K::discountRate).trimmed().toDouble())};
        at = int(items.size()) - 1;
        m.storedRateEntry = name;
    }
    m.setItems(K::discountChoice, items, at);
}

namespace {

// The discount list names where the rate came from: a period discount that beat the level's rate
// stands under its own entry, never under the level's name, so that the contract stores that name.
void nameRateSource(OrderModel& m, const RateChoice& out) {
    QList<ComboItem> items = m.items(K::discountChoice);
    int at = -1;
    for (int i = 1; i < items.size(); ++i) {
        if (items[i].text == kPeriodDiscountName)
            at = i;
    }
    if (out.fromPeriod) {
        const int rate = int(out.rate.trimmed().toDouble());
        if (at < 0) {
            items << ComboItem{kPeriodDiscountName, rate};
            at = int(items.size()) - 1;
        } else {
            items[at].data = rate;
        }
        m.setItems(K::discountChoice, items, at);
        // The rate no longer comes from the stored contract, so a later ShowStoredRateName must
        // not bring its name back.
        m.storedRateName.clear();
    } else if (at >= 0 && m.position(K::discountChoice) == at) {
        // The period entry is chosen but the rate did not come from it, so it goes and the list
        // falls back to entry 0. A period entry that is present but not chosen stays.
        items.removeAt(at);
        m.setItems(K::discountChoice, items, 0);
        m.storedRateName.clear();
    }
}

} // namespace

void BtnRateApply_Click(OrderModel& m) {
    if (gBusy)
        return;
    RateChoiceInput in;
    in.currentRate = m.text(K::discountRate);
    const QString custCd = m.tag(K::renterName).trimmed();
    in.renterChosen = !custCd.isEmpty();
    in.datesFilled = !m.text(K::startDate).trimmed().isEmpty() && !m.text(K::endDate).trimmed().isEmpty();
    if (in.renterChosen || in.datesFilled) {
        // A failed open is tried once more before the user is told.
        if (!OpenDB() && !OpenDB()) {
            ShowDBError();
            return;
        }
        bool ok = true;
        if (in.renterChosen) {
            ok = OpenRs(QStringLiteral("SELECT CustLevel FROM Customer WHERE CustCd = ?"), {custCd.toLongLong()});
            if (ok && gRs.recordCount() > 0 && !gRs.isNull(u"CustLevel")) {
                const int level = gRs.text(u"CustLevel").trimmed().toInt();
                ok = ReadLevelRate(level, &in.levelRate);
            }
        }
        if (ok && in.datesFilled)
            ok = ReadPeriodRate(m.text(K::startDate).trimmed(), &in.periodRate);
        if (!ok) {
            ShowDBError(); // reports and closes the connection
            return;
        }
        CloseDB();
    }
    // With neither a renter nor both dates, nothing was read and the choice rests on the current
    // rate alone.
    const RateChoice out = ChooseRate(in);
    if (out.badRate) {
        MsgBox(QStringLiteral("할인율 : -100 에서 100 사이의 숫자로 입력하여 주십시오."), MsgIcon::Warning,
               MsgButtons::Ok, QStringLiteral("할인율 확인"));
        return;
    }
    {
        // The block ends HoldBusy before BtnAmtRate_Click is called; with gBusy still set that
        // call would return at once and leave the rent at the old rate.
        HoldBusy busy;
        m.setText(K::discountRate, out.rate);
        nameRateSource(m, out);
    }
    if (out.recompute)
        BtnAmtRate_Click(m);
}

void CbRateApply_Click(OrderModel& m) {
    if (gBusy)
        return;
    const int entry = m.position(K::discountChoice);
    const EventRateStep step = EventRate(entry, m.tag(K::discountChoice).toInt(), m.text(K::discountRate));
    if (step.ask && MsgBox(kEventRateQuestion, MsgIcon::Question, MsgButtons::YesNo, kEventRateTitle) != MsgAnswer::Yes)
        return;
    {
        HoldBusy busy;
        m.setText(K::discountRate, step.rate);
    }
    BtnAmtRate_Click(m);
}

QString ExtraChargeDefault(const OrderModel& m, int slot, bool* has) {
    const int p = m.position(ExtraKindKey(slot));
    *has = true;
    // With `has` true the text may still be empty, and the caller then clears the amount; with
    // `has` false the caller leaves the amount as it is. Slots 4, 5 and 7 have no default, and
    // slot 6 takes its own from the tag of its list.
    switch (slot) {
    case 0:
        if (p == 1)
            return formatDefault(GetStpTypeAmt1());
        if (p == 2)
            return formatDefault(GetStpTypeAmt2());
        if (p == 3)
            return formatDefault(GetStpTypeAmt3());
        break;
    case 1:
        if (p == 1)
            return formatDefault(gIN10Amt);
        if (p == 2)
            return formatDefault(gIN30Amt);
        break;
    case 2:
        if (p == 1)
            return formatDefault(gNavAmt);
        break;
    case 3:
        if (p == 1)
            return formatDefault(GetStpTypeAmt4());
        break;
    case 6:
        if (p > 0)
            return formatDefault(m.tag(ExtraKindKey(slot)));
        break;
    default: break;
    }
    *has = false;
    return {};
}

void CbAddAmt_Click(OrderModel& m, int slot) {
    if (gBusy || slot < 0 || slot >= kChargeSlots)
        return;
    const OrderKey amount = ExtraAmountKey(slot);
    {
        HoldBusy busy;
        // Slot 7 keeps its amount while closed; it does not count, since ExtraChargeSum skips a
        // slot without an item.
        if (m.position(ExtraKindKey(slot)) <= 0) {
            m.setEnabled(amount, false);
            if (slot != 7)
                m.setText(amount, QString());
        } else {
            m.setEnabled(amount, true);
            bool has = false;
            const QString value = ExtraChargeDefault(m, slot, &has);
            if (has)
                m.setText(amount, value);
        }
    }
    SetOrderTotal(m);
}
