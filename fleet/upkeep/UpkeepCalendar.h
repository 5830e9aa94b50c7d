// The pop-up calendar (PlMonthView) of the repair and field dispatch editors: framed, hidden until
// a date button shows it, without the year buttons. A day clicked or Enter, and "오늘로" (the
// calendar set to today first), hand the day to `take`; "취소" hides it.
#pragma once

#include <QDate>
#include <functional>

class MonthViewPanel;
class QWidget;

MonthViewPanel* MakeUpkeepCalendar(QWidget* dialog, std::function<void(const QDate&)> take);
