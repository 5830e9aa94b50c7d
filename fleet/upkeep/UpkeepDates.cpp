/*
 * Shows stored dates in long form and runs a pop-up calendar beside the button that asks for it.
 * SetUpkeepDate keeps the stored text in the box's tag, because the visible text is only for
 * display.
 */
#include "fleet/upkeep/UpkeepDates.h"

#include "core/CodeText.h"
#include "core/OfficeClock.h"
#include "core/WidgetTag.h"
#include "widgets/MonthViewPanel.h"

#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>

// A text that is no date is returned unchanged, so it stays visible.
QString UpkeepDateText(const QString& stored) {
    const QDate day = DateFromText(stored);
    return day.isValid() ? day.toString(QStringLiteral("yyyy년 MM월 dd일 ")) + GetWeekDayNm(day) : stored;
}

void SetUpkeepDate(QLineEdit* box, const QString& stored) {
    SetTag(box, stored);
    box->setText(UpkeepDateText(stored));
}

MonthViewPanel* MakeUpkeepCalendar(QWidget* dialog) {
    auto* month = new MonthViewPanel(dialog);
    month->setObjectName(QStringLiteral("PlMonthView"));
    for (QPushButton* b : month->findChildren<QPushButton*>()) {
        if (b->objectName().startsWith(QLatin1String("BtnYear_")))
            b->hide();
    }
    month->setFrameShape(QFrame::Box);
    month->setAutoFillBackground(true);
    month->hide();
    QObject::connect(month, &MonthViewPanel::todayAsked, month, [month] {
        month->setDate(OfficeToday());
        // Today goes out as dateTaken, so one handler connected by the caller serves both ways of
        // picking.
        Q_EMIT month->dateTaken(OfficeToday());
    });
    QObject::connect(month, &MonthViewPanel::cancelAsked, month, &QWidget::hide);
    return month;
}

void ToggleUpkeepCalendar(MonthViewPanel* calendar, QWidget* button, const QDate& day) {
    if (calendar->isVisible()) {
        calendar->hide();
        return;
    }
    QWidget* dialog = calendar->parentWidget();
    // The size must be settled first, since the clamp below uses the width.
    calendar->adjustSize();
    const QPoint at = button->mapTo(dialog, QPoint(button->width(), 0));
    // With a dialog 600 wide and a calendar 220 wide, a button ending at 450 gives 454, which is
    // cut to 380.
    calendar->move(qMax(0, qMin(at.x() + 4, dialog->width() - calendar->width())), at.y());
    calendar->show();
    calendar->raise();
    if (day.isValid())
        calendar->setDate(day);
    calendar->calendar()->setFocus();
}
