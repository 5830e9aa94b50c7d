// The drop-down calendar of a date picker closing (a day picked, or Esc), the moment the partner
// screens search again; typing into the picker's date does not count.
#pragma once

#include <functional>

class QDateEdit;

void OnCalendarCloseUp(QDateEdit* picker, std::function<void()> closed);
