// Brannic's start: one copy at a time (a second one brings the first's wizard to the front and
// ends), the silent check or the wizard, then Orvessa from the launcher's own folder.
#pragma once

#include <QStringList>

// The arguments behind the program. Returns the exit code.
int RunBrannic(const QStringList& arguments);
