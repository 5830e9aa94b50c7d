// The drop-down calendar of a date picker closing (a day picked, or Esc): the moment the partner
// screens search again and the schedule dialog hides its end date; typing into the date does not
// count.
#pragma once

#include <functional>

class QDateEdit;

void OnCalendarCloseUp(QDateEdit* picker, std::function<void()> closed);
