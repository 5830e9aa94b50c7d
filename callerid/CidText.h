// The caller-ID programs' own text routines: the device side's error box, number texts and the
// telephone number of a call record.
#pragma once

#include "core/db/DbError.h"

#include <QString>
#include <optional>

// The device side's box for a pending error (nothing when none): its number and description and a
// note naming the installation's support telephone (SupportTel), when it has one.
void ShowErrBox(const DbError& pending);

// "0" for an empty value or one worth 0; with flag "1" the plain number (no separators, no trailing
// zeros), otherwise "#,###,###". Nothing for a value that is no number (separators accepted).
std::optional<QString> FormatNumStr(const QString& value, const QString& flag);

// A telephone number with dashes by its count of digits, on the text itself, so that every digit
// stays (eighteen as well as ten): "-", ")" and blanks go first; six digits or fewer give the empty
// text; digits beyond the pattern's stand in front of its first group. A text that still holds
// anything but digits comes back trimmed, as it came.
QString FormatTelStr(const QString& number);
