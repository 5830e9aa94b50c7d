// The contract as one object: every value of the contract window by its key (text, tag, chosen
// position, enabled), the lists of its combos and the payments, and the rules that run when a
// value changes, typed or written by code. The window shows the model and writes what the user
// does into it; the later steps (loader, charges, save) and the tests work on the model alone.
#pragma once

#include "core/text/ComboItem.h"
#include "core/text/TextMasks.h"
#include "rental/contract/OrderFields.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QVector>

struct OrderValue {
    QString text;      // shown text, a caption, "1"/"0" for a check box, "0" to "4" for the rent type
    QString tag;       // the code kept beside the text; a combo's item data of the chosen entry
    int position = -1; // a combo's chosen entry
    bool enabled = true;
};

// One row of the payments grid.
struct OrderPaymentRow {
    int orderPayId = 0;
    QString paidDt, itemName, methodName;
    qint64 amount = 0;
    QString taxBookNo, remark, adminName, regDt, cashCd;
    bool red = false; // a claim loss: item and amount in red
};

// One of the six boxes of the planned period (start and end: date, hour, minute).
bool IsPeriodKey(OrderKey key);

class OrderModel : public QObject {
    Q_OBJECT
public:
    explicit OrderModel(QObject* parent = nullptr);

    const OrderValue& value(OrderKey key) const { return m_values[int(key)]; }
    QString text(OrderKey key) const { return value(key).text; }
    QString tag(OrderKey key) const { return value(key).tag; }
    int position(OrderKey key) const { return value(key).position; }
    bool isEnabled(OrderKey key) const { return value(key).enabled; }
    bool isChecked(OrderKey key) const { return value(key).text == u"1"; }

    // Writes a text as code does: the key's change rule runs on it (unless the busy flag is set),
    // as if it had been typed at the end of the box.
    void setText(OrderKey key, const QString& text);
    // The window's path for typing: the rule on the box's text and caret; returns what the box shows.
    BoxText input(OrderKey key, const BoxText& now);
    void setTag(OrderKey key, const QString& tag);
    void setChecked(OrderKey key, bool checked);
    void setEnabled(OrderKey key, bool enabled);

    // A combo's entries; the choice keeps its position when it still exists.
    void setItems(OrderKey key, const QList<ComboItem>& items, int selected = 0);
    const QList<ComboItem>& items(OrderKey key) const { return m_items[int(key)]; }
    // Chooses an entry: text and tag follow from it (-1: none).
    void choose(OrderKey key, int position);

    const QList<OrderPaymentRow>& payments() const { return m_payments; }
    void setPayments(const QList<OrderPaymentRow>& rows);

    // The rule of "상동" (renter is the driver) after a click gave the box its new state: the
    // missing-renter message, or the question and the copy or the clearing.
    void ChkCust_Click();
    // Empties the party's boxes and code and resets its licence class, as erasing its name does.
    void clearParty(OrderParty party);

    // The rent as the user last gave it and the rent the last recalculation wrote: a rent that is
    // still what was computed is no new base for a discount on the rent as typed.
    QString rentTyped, rentComputed;

    // The discount name the contract was stored with, shown in the discount list
    // (ShowStoredRateName); a save writes this name back until the user chooses in the list.
    QString storedRateName;
    // The discount entry that ShowStoredRateName added for that name, gone with the next contract.
    QString storedRateEntry;

    // Back to an empty contract: every value blank, every field enabled, lists kept.
    void clear();

Q_SIGNALS:
    void changed(OrderKey key);
    void itemsChanged(OrderKey key);
    void paymentsChanged();
    // A rule moves the focus (selecting the text when asked); the window carries it out.
    void focusWanted(OrderKey key, bool selectAll);

private:
    BoxText applyRule(OrderKey key, const BoxText& now);
    BoxText dateRule(OrderKey key, const BoxText& now);
    // The six period boxes: two-digit hours and minutes move on, dates are masked and checked.
    BoxText periodRule(OrderKey key, const BoxText& now);
    void store(OrderKey key, const QString& text);

    QVector<OrderValue> m_values;
    QVector<QList<ComboItem>> m_items;
    QList<OrderPaymentRow> m_payments;
    QSet<int> m_inRule; // keys whose rule is running: their own writes do not start it again
};
