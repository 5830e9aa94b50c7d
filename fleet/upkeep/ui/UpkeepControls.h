// The controls the upkeep entry dialogs build alike: the grey boxes that only a picker fills and the
// calendar that floats beside the date button it serves.
#pragma once

#include <QDate>

class MonthViewPanel;
class QWidget;

// A box the user does not type in: grey like the suite's read-only fields.
void PaintGrey(QWidget* box);

// The calendar of an entry dialog ("PlMonthView", without the year buttons), hidden until a date
// button opens it.
MonthViewPanel* MakeFloatingMonthView(QWidget* dialog);
