/*
 * Carries a pick from the grid row to the opener's window. ApplyPick checks the opener's kind,
 * collects what the mapping needs to know from it, has MapPick compute the writes and sets them
 * through ApplyPickWrites. The contract window then gets its follow-up calls, whose order matters:
 * boxes first, discount list next, rate last.
 */
#include "customers/ui/PickApply.h"

#include "core/settings/OfficeClock.h"
#include "core/app/WidgetTag.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

bool ApplyPick(const QString& mode, PickTarget* target, const PickRow& row, bool customerList) {
    if (!PickTargetFits(mode, target))
        return false;
    PickContext ctx;
    ctx.today = OfficeToday();
    ctx.customerList = customerList;
    // For other openers the context keeps its defaults, where -1 means no party.
    if (auto* c = dynamic_cast<ContractPickTarget*>(target)) {
        ctx.party = c->pickParty();
        ctx.driverIsRenter = c->pickDriverIsRenter();
    }
    if (auto* c = dynamic_cast<CustomerCorpPickTarget*>(target))
        ctx.typedName = c->pickTypedName();
    if (auto* t = dynamic_cast<TaxPickTarget*>(target))
        ctx.taxParty = t->pickVisibleParty();
    const PickResult result = MapPick(mode, row, ctx);
    ApplyPickWrites(target->pickWindow(), result.writes);
    if (auto* c = dynamic_cast<ContractPickTarget*>(target)) {
        // A renter without a level still resets the list; the rate follows the new renter.
        if (!result.discountLevel.isEmpty() || result.renter)
            c->refillDiscounts(result.discountLevel);
        if (result.renter)
            c->renterPicked();
    }
    // Judged by what the mapping produced, not by which controls were found.
    return !result.isEmpty();
}

void ApplyPickWrites(QWidget* window, const QList<PickWrite>& writes) {
    if (!window)
        return;
    for (const PickWrite& w : writes) {
        // findChild looks at descendants and not at the window itself, hence the separate name
        // check. A name that is not found skips that write alone.
        QWidget* c = window->objectName() == w.control ? window : window->findChild<QWidget*>(w.control);
        if (!c)
            continue;
        switch (w.prop) {
        case PickProp::Tag:
            SetTag(c, w.value);
            break;
        case PickProp::Position:
            if (auto* combo = qobject_cast<QComboBox*>(c))
                combo->setCurrentIndex(w.value.toInt());
            break;
        case PickProp::Text:
        case PickProp::Caption:
            // A combo that is not editable changes its selection only if an entry has this text.
            if (auto* e = qobject_cast<QLineEdit*>(c))
                e->setText(w.value);
            else if (auto* l = qobject_cast<QLabel*>(c))
                l->setText(w.value);
            else if (auto* p = qobject_cast<QPlainTextEdit*>(c))
                p->setPlainText(w.value);
            else if (auto* b = qobject_cast<QAbstractButton*>(c))
                b->setText(w.value);
            else if (auto* combo = qobject_cast<QComboBox*>(c))
                combo->setCurrentText(w.value);
            break;
        }
    }
}
