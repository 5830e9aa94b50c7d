/*
 * Builds a calendar panel owned by the dialog and connects its signals; of the three connected
 * here, only cancelAsked hides it.
 */
#include "fleet/upkeep/UpkeepCalendar.h"

#include "core/OfficeClock.h"
#include "widgets/MonthViewPanel.h"

#include <QPushButton>

MonthViewPanel* MakeUpkeepCalendar(QWidget* dialog, std::function<void(const QDate&)> take) {
    auto* month = new MonthViewPanel(dialog);
    month->setObjectName(QStringLiteral("PlMonthView"));
    // This finds only the buttons that the panel's constructor has already made.
    for (QPushButton* b : month->findChildren<QPushButton*>()) {
        if (b->objectName().startsWith(QLatin1String("BtnYear_")))
            b->hide();
    }
    month->setFrameShape(QFrame::Box);
    month->setAutoFillBackground(true);
    month->hide();
    QObject::connect(month, &MonthViewPanel::dateTaken, dialog, take);
    // The panel is moved to today before `take` runs, so both agree on the day.
    QObject::connect(month, &MonthViewPanel::todayAsked, dialog, [month, take] {
        month->setDate(OfficeToday());
        take(OfficeToday());
    });
    QObject::connect(month, &MonthViewPanel::cancelAsked, month, &QWidget::hide);
    return month;
}
