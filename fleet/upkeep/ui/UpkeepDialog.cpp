/*
 * Carries the state an upkeep editor keeps outside its input boxes: the car of a new row in the
 * title's Tag, the row's key in the heading's Tag and the calendar's target in the calendar's Tag.
 * It also builds the common top section and routes Enter in registered boxes to their steps.
 * addKeySection has to run before setRowKey or rowKey, since it creates the heading they use.
 */
#include "fleet/upkeep/ui/UpkeepDialog.h"

#include "core/app/WidgetTag.h"
#include "fleet/upkeep/ui/CarHeader.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/inputs/MonthViewPanel.h"

#include <QLabel>
#include <QVBoxLayout>

void UpkeepDialog::setCar(int carId) {
    SetTag(titlePanel(), QString::number(carId));
}

int UpkeepDialog::titleCar() const {
    // An empty or non-numeric Tag reads as 0, which newRowHasCar treats as no car.
    return GetTag(titlePanel()).trimmed().toInt();
}

void UpkeepDialog::guardUpkeepRow(const QString& name, const char* table) {
    setObjectName(name);
    guardRow(table, "CarRpID");
    m_refreshAfterGone = true;
}

QLabel* UpkeepDialog::addBodyLabel(const QString& name, const QString& text, const QString& style) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    if (!style.isEmpty())
        label->setStyleSheet(style);
    body()->addWidget(label);
    return label;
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

void UpkeepDialog::onEnter(QWidget* box, std::function<void()> run, bool whenBusy) {
    // A box has one step, so registering it again replaces the earlier one.
    m_enter.insert(box, {std::move(run), whenBusy});
}

bool UpkeepDialog::eventFilter(QObject* watched, QEvent* e) {
    if (IsEnterKey(e)) {
        const auto step = m_enter.constFind(watched);
        // While the program is busy, a step without whenBusy is skipped and the key goes on to the
        // base class; a step that runs consumes the key.
        if (step != m_enter.constEnd() && (step->whenBusy || !gBusy)) {
            step->run();
            return true;
        }
    }
    return EditDialog::eventFilter(watched, e);
}

void UpkeepDialog::focusSave() {
    if (QWidget* save = findChild<QWidget*>(QStringLiteral("BtnFunc_0")))
        save->setFocus();
}

bool UpkeepDialog::newRowHasCar(int carId) {
    // Just a new row is checked, because its car comes from the opener.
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
