// How Pellum reports a database error: its own title, no error number, the connections closed
// before the box shows.
#pragma once

#include "core/db/DbError.h"

void SmsShowDBError(const DbError& error);
// Makes it the report of ShowDBError (and so of ReportError) for the rest of the program.
void InstallSmsErrorReporter();
