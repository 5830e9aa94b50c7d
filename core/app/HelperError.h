// Errors of the shared helpers (a text that is no number, a date that is no date, a field that
// cannot take the focus), reported through the one error reporter with the numbers it shows.
#pragma once

namespace HelperErr {
constexpr long BadCall = 5;
constexpr long Overflow = 6;
constexpr long TypeMismatch = 13;
} // namespace HelperErr

// Shows the error as ShowDBError does for any other error number.
void ReportHelperError(long number);
