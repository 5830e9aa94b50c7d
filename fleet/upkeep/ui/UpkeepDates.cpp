/*
 * Shows stored dates with their weekday and wires the calendar that picks them. The stored text
 * stays in the box's Tag, so the formatted text never has to be parsed back.
 */
#include "fleet/upkeep/ui/UpkeepDates.h"

#include "core/text/CodeText.h"
#include "core/settings/OfficeClock.h"
#include "core/app/WidgetTag.h"
#include "fleet/upkeep/ui/UpkeepControls.h"
#include "widgets/inputs/MonthViewPanel.h"

#include <QDate>
#include <QLineEdit>

QString UpkeepDateText(const QString& stored) {
    const QDate day = DateFromText(stored);
    // A text that is no day, an empty one included, is shown unchanged.
    return day.isValid() ? day.toString(QStringLiteral("yyyy년 MM월 dd일 ")) + GetWeekDayNm(day) : stored;
}

void SetUpkeepDate(QLineEdit* box, const QString& stored) {
    SetTag(box, stored);
    box->setText(UpkeepDateText(stored));
}

MonthViewPanel* MakeUpkeepCalendar(QWidget* dialog) {
    MonthViewPanel* month = MakeFloatingMonthView(dialog);
    QObject::connect(month, &MonthViewPanel::todayAsked, month, [month] {
        month->setDate(OfficeToday());
        // Today goes out as an ordinary picked day, so the caller's handler for dateTaken covers
        // both cases.
        Q_EMIT month->dateTaken(OfficeToday());
    });
    QObject::connect(month, &MonthViewPanel::cancelAsked, month, &QWidget::hide);
    return month;
}

MonthViewPanel* MakeUpkeepCalendar(QWidget* dialog, std::function<void(const QDate&)> take) {
    MonthViewPanel* month = MakeFloatingMonthView(dialog);
    QObject::connect(month, &MonthViewPanel::dateTaken, dialog, take);
    QObject::connect(month, &MonthViewPanel::todayAsked, dialog, [month, take] {
        month->setDate(OfficeToday());
        // `take` is called directly, as setting the date is not relied on to report a pick.
        take(OfficeToday());
    });
    QObject::connect(month, &MonthViewPanel::cancelAsked, month, &QWidget::hide);
    return month;
}

void ToggleUpkeepCalendar(MonthViewPanel* calendar, QWidget* button, const QDate& day) {
    // An open calendar just closes, whichever button was pressed; a second press is needed to open
    // it at another one.
    if (calendar->hideIfOpen())
        return;
    calendar->popUpBeside(button);
    if (day.isValid())
        calendar->setDate(day);
}
