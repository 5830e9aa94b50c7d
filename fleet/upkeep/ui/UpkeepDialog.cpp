#include "fleet/upkeep/ui/UpkeepDialog.h"

#include "core/app/WidgetTag.h"
#include "widgets/inputs/MonthViewPanel.h"

QString UpkeepDialog::closeCalendar() {
    const QString slot = GetTag(m_month);
    m_month->hide();
    return slot;
}
