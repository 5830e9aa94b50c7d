#include "fleet/upkeep/ui/UpkeepDialog.h"

#include "core/app/WidgetTag.h"
#include "widgets/inputs/MonthViewPanel.h"

#include <QLabel>

void UpkeepDialog::setCar(int carId) {
    SetTag(titlePanel(), QString::number(carId));
}

int UpkeepDialog::titleCar() const {
    return GetTag(titlePanel()).trimmed().toInt();
}

bool UpkeepDialog::newRowHasCar(int carId) {
    if (pboolAdd && carId <= 0) {
        ShowRecordGone(windowTitle());
        return false;
    }
    return true;
}

QString UpkeepDialog::closeCalendar() {
    const QString slot = GetTag(m_month);
    m_month->hide();
    return slot;
}
