/*
 * Refills a combo box from scratch, and still builds and selects its items when the group read
 * fails, returning that failure.
 */
#include "sms/ui/GroupCombo.h"

#include "sms/SmsGroupStore.h"

#include <QComboBox>

bool FillGroupCombo(QComboBox* combo, const QString& code) {
    combo->clear();
    QList<ComboItem> groups;
    const bool ok = ReadGroupChoices(&groups);
    for (const ComboItem& item : GroupChoiceItems(groups, ok, code))
        combo->addItem(item.text, item.data);
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    return ok;
}
