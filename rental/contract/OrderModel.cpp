/*
 * Holds the values of a contract window by key and applies the rules that follow a change. Text
 * from typing or from code goes through input(), which runs the key's rule, stores the result and
 * emits changed(). Tags, check boxes and combo choices are written directly and run no text rule.
 * The global busy flag switches the rules off, while m_inRule stops a key's rule from starting
 * itself again. Rules may write other keys, whose own rules then run nested inside the first.
 */
#include "rental/contract/OrderModel.h"

#include "core/text/CodeText.h"
#include "core/app/MsgBox.h"
#include "core/text/RegNoPhone.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"

#include <QDate>
#include <QScopedValueRollback>

namespace {

using K = OrderKey;

BoxText atEnd(const QString& text) {
    return {text, int(text.size())};
}

// The byte limit of the contract number: 14 for automatic numbers, else the shop's length.
int orderNoLimit() {
    // Any mode other than "0" counts as automatic. In manual mode a length setting that is not a
    // number gives 0.
    if (GetAutoOrderNo().trimmed() != u"0")
        return 14;
    return GetAutoOrderLen().trimmed().toInt();
}

} // namespace

OrderModel::OrderModel(QObject* parent) : QObject(parent), m_values(kOrderKeyCount), m_items(kOrderKeyCount) {
    // The fixed lists; slot 6 carries each settings item's default amount as its data.
    QList<ComboItem> status;
    for (const StatusEntry& e : StatusEntries())
        status << ComboItem{QString::fromUtf16(e.text), e.code};
    m_items[int(K::status)] = status;
    QList<ComboItem> licence;
    for (int i = 0; i < LicenceEntries().size(); ++i)
        licence << ComboItem{LicenceEntries()[i], i};
    for (OrderKey k : {K::renterLicence, K::driverLicence, K::secondLicence})
        m_items[int(k)] = licence;
    for (int slot = 0; slot < 8; ++slot) {
        // Only slot 6 takes its entries from the settings. Its first entry keeps data 0 and entry
        // i carries amount i - 1, so the tag of a chosen entry there is an amount; in the other
        // slots it is the entry's position.
        const QStringList texts = slot == 6 ? ExtraChargeEntriesWithSettings() : ExtraChargeEntries(slot);
        QList<ComboItem> list;
        for (int i = 0; i < texts.size(); ++i)
            list << ComboItem{texts[i], slot == 6 && i > 0 ? int(GetEtcAddAmt(i - 1)) : i};
        m_items[int(ExtraKindKey(slot))] = list;
    }
    m_items[int(K::discountChoice)] = {ComboItem{QStringLiteral(" - 할인 -"), kComboNone}};
    // Must come after the lists are filled, because clear() chooses entries from them.
    clear();
}

void OrderModel::setText(OrderKey key, const QString& newText) {
    // As with a box, writing the text it already holds is no change and runs nothing.
    if (text(key) == newText)
        return;
    input(key, atEnd(newText));
}

// Unlike setText(), this runs the rule even when the text equals the held one. The caller must
// show the returned text: if the rule turns the typed text back into the held one, store() emits
// nothing and the return value is the only notice.
BoxText OrderModel::input(OrderKey key, const BoxText& now) {
    BoxText out = now;
    if (!gBusy && !m_inRule.contains(int(key))) {
        m_inRule.insert(int(key));
        out = applyRule(key, now);
        m_inRule.remove(int(key));
    }
    // Stored after the rule, so a nested rule that reads this key meanwhile sees the old text. The
    // result also replaces whatever the rule itself wrote to this key.
    store(key, out.text);
    return out;
}

void OrderModel::store(OrderKey key, const QString& text) {
    OrderValue& v = m_values[int(key)];
    if (v.text == text)
        return;
    v.text = text;
    Q_EMIT changed(key);
}

void OrderModel::setTag(OrderKey key, const QString& tag) {
    OrderValue& v = m_values[int(key)];
    if (v.tag == tag)
        return;
    v.tag = tag;
    Q_EMIT changed(key);
}

// Bypasses input(), so the question asked by ChkCust_Click() does not come up from here.
void OrderModel::setChecked(OrderKey key, bool checked) {
    store(key, checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void OrderModel::setEnabled(OrderKey key, bool enabled) {
    OrderValue& v = m_values[int(key)];
    if (v.enabled == enabled)
        return;
    v.enabled = enabled;
    Q_EMIT changed(key);
}

void OrderModel::setItems(OrderKey key, const QList<ComboItem>& items, int selected) {
    m_items[int(key)] = items;
    // Sent before choose() emits changed(), so a listener can refill its list before it shows the
    // new position.
    Q_EMIT itemsChanged(key);
    OrderValue& v = m_values[int(key)];
    v.position = -2; // so that choose() always writes text and tag afresh
    choose(key, selected);
}

void OrderModel::choose(OrderKey key, int position) {
    const QList<ComboItem>& list = m_items[int(key)];
    if (position < -1 || position >= list.size())
        position = -1;
    OrderValue& v = m_values[int(key)];
    // The same position leaves text and tag alone, even if setText() has altered the text since.
    // Callers that need a fresh write first set the position to -2, which no request can equal.
    if (v.position == position)
        return;
    v.position = position;
    // A choice made while busy, as during a load, keeps the stored discount name; a real change of
    // entry at other times drops it.
    if (key == OrderKey::discountChoice && !gBusy)
        storedRateName.clear();
    v.text = position >= 0 ? list[position].text : QString();
    v.tag = position >= 0 ? QString::number(list[position].data) : QString();
    Q_EMIT changed(key);
}

void OrderModel::setPayments(const QList<OrderPaymentRow>& rows) {
    m_payments = rows;
    Q_EMIT paymentsChanged();
}

// Writes the values directly, so no rule runs and blanking a name does not start clearParty().
// changed() goes out key by key, while later keys still hold the previous contract.
void OrderModel::clear() {
    storedRateName.clear();
    for (int i = 0; i < kOrderKeyCount; ++i) {
        const OrderKey key = OrderKey(i);
        OrderValue& v = m_values[i];
        const int keep = Field(key).kind == OrderControl::Combo ? 0 : -1;
        // Also enables the field again and drops the combo position.
        v = OrderValue{};
        const OrderField& f = Field(key);
        // Labels return to their captions, except the two dispatch marks, which start blank.
        if (f.kind == OrderControl::Label && f.key != K::instantDispatchMark && f.key != K::dispatchMark)
            v.text = QString::fromUtf16(f.caption);
        if (keep == 0 && !m_items[i].isEmpty()) {
            v.position = -2;
            choose(key, 0);
        } else {
            Q_EMIT changed(key);
        }
    }
    // Overrides the entry 0 chosen in the loop. Position 1 is also what LicenTypeIndex() gives for
    // a Null.
    for (OrderKey k : {K::renterLicence, K::driverLicence, K::secondLicence})
        choose(k, 1);
    rentTyped.clear();
    rentComputed.clear();
    setPayments({});
}

BoxText OrderModel::applyRule(OrderKey key, const BoxText& now) {
    const OrderField& f = Field(key);
    if (key == K::orderNo)
        return LimitByteLen(now, orderNoLimit());
    // The range test needs the eight amount keys to stay consecutive in OrderKey.
    if (int(key) >= int(K::extraAmount0) && int(key) <= int(K::extraAmount7))
        return LimitByteLen(atEnd(FormatAmtText(now.text)), 15);
    if (IsPeriodKey(key))
        return periodRule(key, now);
    // A key without a box has no length limit or format, so its text passes unchanged.
    if (BoxIndex(key) < 0)
        return now;

    switch (f.format) {
    case OrderFormat::Amount: {
        const BoxText out = LimitByteLen(atEnd(FormatAmtText(now.text)), 15);
        if (key == K::overtimeCharge) {
            // The overtime charge or refund also stands in extra-charge slot 7, of the kind the label says.
            const QString kind = tag(K::overtimeKind).trimmed();
            // Without a kind the slot keeps its chosen entry, but its amount is still written
            // below. A tag of "2" chooses entry 2.
            if (!kind.isEmpty())
                choose(K::extraKind7, kind.toInt());
            setText(K::extraAmount7, out.text);
        }
        return out;
    }
    case OrderFormat::Phone:
        return LimitByteLen(atEnd(FormatTelNo(now.text)), 15);
    case OrderFormat::RegNo: {
        const BoxText out = LimitByteLen(atEnd(FormatRegNo(now.text)), 14);
        // A shorter number leaves the age as it was, so erasing digits does not blank it.
        if (out.text.trimmed().size() >= 13) {
            QString number = out.text.trimmed(); // the age function rewrites its argument
            setText(PartyAgeKey(f.party), QString::number(GetAgeFromJumin(number)));
        }
        return out;
    }
    case OrderFormat::Date:
        return dateRule(key, now);
    case OrderFormat::GuaranteeDate: {
        BoxText out = now;
        if (out.text.trimmed().size() > 7)
            out = atEnd(MaskDate(out.text.trimmed()));
        out = LimitByteLen(out, 10);
        QString bare = out.text;
        bare.remove(u'_').remove(u'-');
        // Counts what remains without mask characters: "2024-05-0_" leaves 7 and the focus stays,
        // "2024-05-01" leaves 8 and it moves on. The box keeps its dashes, as only the copy is
        // stripped.
        if (bare.size() == 8)
            Q_EMIT focusWanted(K::guaranteeTime, false);
        return out;
    }
    case OrderFormat::Time: {
        BoxText out = now;
        if (out.text.trimmed().size() > 3)
            out = atEnd(MaskTime(out.text.trimmed()));
        return LimitByteLen(out, 5);
    }
    case OrderFormat::PartyName: {
        const BoxText out = LimitByteLen(now, f.bytes);
        // A name of blanks counts as erased. clearParty() runs inside this rule, so a write to the
        // name from there is stored without starting the rule again.
        if (out.text.trimmed().isEmpty())
            clearParty(f.party);
        return out;
    }
    case OrderFormat::None:
        break;
    }
    return LimitByteLen(now, f.bytes);
}

BoxText OrderModel::dateRule(OrderKey key, const BoxText& now) {
    BoxText out = LimitByteLen(now, 10);
    if (out.text.trimmed().size() > 7)
        out = atEnd(MaskDate(out.text.trimmed()));
    // An unfinished date is accepted as it stands, so that typing can go on.
    if (out.text.size() != 10)
        return out;
    if (QDate::fromString(out.text, QStringLiteral("yyyy-MM-dd")).isValid()) {
        Q_EMIT focusWanted(NextAfterDate(key), true);
        return out;
    }
    MsgBox(QStringLiteral("올바른 일시가 아닙니다. 다시 입력하여 주십시오.! 형식 (YYYY-MM-DD)"), MsgIcon::Critical,
           MsgButtons::Ok, QStringLiteral("잘못된 날짜형식"));
    Q_EMIT focusWanted(key, false);
    // The empty result is what input() stores, so a date such as 2023-02-29 is wiped from the box.
    return {};
}

bool IsPeriodKey(OrderKey key) {
    // Needs the six period keys to stay consecutive in OrderKey, from startDate to endMin.
    return int(key) >= int(K::startDate) && int(key) <= int(K::endMin);
}

BoxText OrderModel::periodRule(OrderKey key, const BoxText& now) {
    // Busy for the whole rule: the focus it moves does not start the leave check of the field.
    QScopedValueRollback<bool> busy(gBusy, true);
    if (key != K::startDate && key != K::endDate) {
        const BoxText out = LimitByteLen(now, 2);
        // Two characters complete a part, and the focus walks from start hour to start minute, end
        // date, end hour, end minute and then the discount rate.
        if (out.text.trimmed().size() == 2) {
            switch (key) {
            case K::startHour: Q_EMIT focusWanted(K::startMin, true); break;
            case K::startMin: Q_EMIT focusWanted(K::endDate, true); break;
            case K::endHour: Q_EMIT focusWanted(K::endMin, true); break;
            default: Q_EMIT focusWanted(K::discountRate, false); break;
            }
        }
        return out;
    }
    BoxText out = LimitByteLen(now, 10);
    if (out.text.trimmed().size() > 7)
        out = atEnd(MaskDate(out.text.trimmed()));
    if (out.text.trimmed().size() != 10)
        return out;
    if (QDate::fromString(out.text.trimmed(), QStringLiteral("yyyy-MM-dd")).isValid()) {
        Q_EMIT focusWanted(key == K::startDate ? K::startHour : K::endHour, true);
        return out;
    }
    MsgBox(QStringLiteral("올바른 일시가 아닙니다. 다시 입력하여 주십시오.! 형식 (YYYY-MM-DD)"), MsgIcon::Critical,
           MsgButtons::Ok, QStringLiteral("잘못된 일시"));
    Q_EMIT focusWanted(key, false);
    // The busy flag is restored on leaving, before input() stores this empty text, so listeners of
    // changed() see the flag as it was before the rule.
    return {};
}

void OrderModel::clearParty(OrderParty party) {
    setTag(PartyNameKey(party), QString());
    // Goes through setText(), so the boxes' rules run unless busy; boxes that are already empty
    // are skipped.
    for (OrderKey k : PartyClearOrder(party))
        setText(k, QString());
    choose(PartyLicenceKey(party), 1);
}

void OrderModel::ChkCust_Click() {
    if (gBusy)
        return;
    // A code or a name is enough. The check applies to setting and to removing the mark alike.
    if (tag(K::renterName).trimmed().isEmpty() && text(K::renterName).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("예약자 정보를 먼저 기재하신후 예약자, 운전자 동일을 체크하여 주십시오.!"), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("예약자 정보부재!!!"));
        return;
    }
    // The click has already changed the box, so this is its new state. An answer other than Yes
    // leaves the driver's values untouched in both branches.
    if (isChecked(K::sameDriver)) {
        const MsgAnswer a = MsgBox(
            QStringLiteral("예약자 = 운전자 동일 !!! : 예약자와 운전자가 동일합니까? 예약자 정보를 운전자 정보와 동일하게 "
                           "설정합니다.!!"),
            MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("예약자 = 운전자 동일 !!!"));
        if (a != MsgAnswer::Yes)
            return;
        setTag(K::driverName, tag(K::renterName));
        for (const auto& [driver, renter] : RenterToDriverCopy())
            setText(driver, text(renter));
        // Copied by position, which chooses text and tag together. This works because the
        // constructor gives both licence lists the same entries.
        choose(K::driverLicence, position(K::renterLicence));
        return;
    }
    const MsgAnswer a = MsgBox(
        QStringLiteral("예약자 = 제1운전자 동일 해제 !!! : 제1운전자 정보를 전부 삭제합니다. 계속 진행하시겠습니까?!!"),
        MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("예약자 = 제1운전자 동일해제 !!!"));
    if (a == MsgAnswer::Yes)
        clearParty(OrderParty::Driver);
}
