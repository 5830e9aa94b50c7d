// How a unit below the database layer (the INI files read at start) reports a failure. The
// database layer installs ShowDBError as the reporter, so that every error looks and ends the same;
// a program without it shows the message as ShowDBError words a failed command.
#pragma once

#include "core/db/DbError.h"

#include <functional>

using ErrorReporter = std::function<void(const DbError& error)>;

void ReportError(const DbError& error);
// An empty reporter restores the message alone.
void SetErrorReporter(ErrorReporter reporter);
