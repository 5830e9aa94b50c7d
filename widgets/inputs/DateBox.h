// The date box of a record editor: a date typed as digits, its separators put in as it grows.
#pragma once

#include <functional>

class QLineEdit;

// Rewrites the box on each change: at most ten bytes, masked as MaskDate once more than seven
// characters stand. A whole date (ten characters) that is a day is told to `entered`; one that is
// not is said, and the box is emptied and keeps the focus. A change while gBusy holds (a record
// loading) passes as it is.
void TypedDateBox(QLineEdit* box, std::function<void()> entered);
