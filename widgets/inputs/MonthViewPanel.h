// The pop-up calendar of the editors' date fields (PlMonthView): the month calendar MonthView,
// seven year buttons BtnYear_0 to _6 for the seven years after a base year, and the buttons
// btnMonthView_0 "오늘로" and btnMonthView_1 "취소". It floats inside the editor's window, hidden
// until a date button opens it (popUpUnder, popUpBeside, popUpAt) and closed by the same button
// (hideIfOpen). The panel's Tag names the slot of the date field it serves ("0", "1", "2"); the
// editor takes the dates it hands out.
#pragma once

#include "core/text/CodeText.h"

#include <QDate>
#include <QFrame>

class QCalendarWidget;
class QPushButton;

// The same month and day in another year; 29 February becomes the 28th in a year without it.
QDate SameDayInYear(const QDate& date, int year);

class MonthViewPanel : public QFrame {
    Q_OBJECT
public:
    explicit MonthViewPanel(QWidget* parent);

    QCalendarWidget* calendar() const { return m_calendar; }
    // Labels the year buttons with the seven years after `baseYear`.
    void labelYears(int baseYear);
    // A calendar without the year buttons.
    void hideYears();
    QString slot() const;
    void setSlot(const QString& slot);
    void setDate(const QDate& date);

    // A date button's second click: an open calendar closes; true when it was open.
    bool hideIfOpen();
    // Opens the calendar with its top left at `at` (in the coordinates of the window it floats in),
    // moved back inside the window where it would stand out, in front, the month focused.
    void popUpAt(QPoint at);
    // ... under `box`, `gap` pixels below its lower left corner.
    void popUpUnder(const QWidget* box, int gap = 2);
    // ... to the right of `button`, its top on the button's.
    void popUpBeside(const QWidget* button);

    // A year button: the same day in that year. A panel that refuses it at times replaces it.
    virtual void BtnYear_Click(int index);

Q_SIGNALS:
    // A day was clicked or Enter pressed on the calendar.
    void dateTaken(const QDate& date);
    // "오늘로" and "취소".
    void todayAsked();
    void cancelAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QCalendarWidget* m_calendar;
    QPushButton* m_year[7] = {};
};
