#include "fleet/upkeep/ui/UpkeepDialog.h"

#include "core/app/WidgetTag.h"
#include "fleet/upkeep/ui/CarHeader.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/MonthViewPanel.h"

#include <QLabel>
#include <QVBoxLayout>

void UpkeepDialog::setCar(int carId) {
    SetTag(titlePanel(), QString::number(carId));
}

int UpkeepDialog::titleCar() const {
    return GetTag(titlePanel()).trimmed().toInt();
}

void UpkeepDialog::addKeySection(const QString& caption, bool withCar) {
    m_lblKey = MakeSectionHeading(caption, this);
    m_lblKey->setObjectName(QStringLiteral("LblKey"));
    body()->addWidget(m_lblKey);
    if (withCar) {
        m_car = new CarHeader(this);
        body()->addWidget(m_car);
    }
}

void UpkeepDialog::setRowKey(int key) {
    SetTag(m_lblKey, QString::number(key));
}

int UpkeepDialog::rowKey() const {
    return GetTag(m_lblKey).trimmed().toInt();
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
