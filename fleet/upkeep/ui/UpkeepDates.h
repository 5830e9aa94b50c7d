// The dates of the upkeep dialogs: a "YYYY-MM-DD" text kept in a box's Tag and shown with its
// weekday, picked from a calendar that floats beside the date row.
#pragma once

#include <QString>
#include <functional>

class MonthViewPanel;
class QDate;
class QLineEdit;
class QWidget;

// "2026년 12월 18일 금요일" for a text that spells a day; otherwise the text as it stands.
QString UpkeepDateText(const QString& stored);
// Keeps `stored` in the box's Tag and shows it.
void SetUpkeepDate(QLineEdit* box, const QString& stored);
// The calendar panel PlMonthView of `dialog`, hidden, without its year buttons; "오늘로" puts it on
// today before it hands the day on, "취소" hides it.
MonthViewPanel* MakeUpkeepCalendar(QWidget* dialog);
// The same calendar handing the day picked, or today for "오늘로", to `take`.
MonthViewPanel* MakeUpkeepCalendar(QWidget* dialog, std::function<void(const QDate&)> take);
// Hides a shown calendar; otherwise shows it beside `button`, on `day` when that is a day, with
// the focus.
void ToggleUpkeepCalendar(MonthViewPanel* calendar, QWidget* button, const QDate& day);
