// The controls the upkeep screens build alike: the two period pickers of a list's filter bar, and in
// the entry dialogs the grey boxes that only a picker fills and the calendar that floats beside the
// date button it serves.
#pragma once

#include <QDate>

class MonthViewPanel;
class QEvent;
class QHBoxLayout;
class QDateEdit;
class QWidget;

// "DtpDt_0" ~ "DtpDt_1" at the end of a list's filter bar (before its search button), set to
// `from` and `to`.
void AddPeriodPickers(QWidget* list, QHBoxLayout* bar, const QDate& from, const QDate& to, QDateEdit* out[2]);

// A box the user does not type in: grey like the suite's read-only fields.
void PaintGrey(QWidget* box);
// Whether the event is a press of Enter (either key).
bool IsEnterKey(QEvent* e);

// The calendar of an entry dialog ("PlMonthView", without the year buttons), hidden until a date
// button opens it.
MonthViewPanel* MakeFloatingMonthView(QWidget* dialog);
