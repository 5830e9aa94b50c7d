// The pop-up calendar of the customer dialog's date fields (PlMonthView): the month calendar
// MonthView, seven year buttons BtnYear_0 to _6 for the seven years after a base year, and the
// buttons btnMonthView_0 "오늘로" and btnMonthView_1 "취소". The panel's Tag names the slot of
// the date field it serves ("0", "1", "2"); the dialog takes the dates it hands out.
#pragma once

#include "core/CodeText.h"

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
    QString slot() const;
    void setSlot(const QString& slot);
    void setDate(const QDate& date);

    void BtnYear_Click(int index);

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
