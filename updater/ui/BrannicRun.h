// Brannic's start: one copy at a time (a second one brings the first's wizard to the front and
// ends), the silent check or the wizard, then Orvessa from the launcher's own folder.
#pragma once

#include "updater/UpdateInstall.h"
#include "updater/UpdateLauncher.h"

#include <QStringList>

// The arguments behind the program and the release it was built as; how long the silent check waits
// before the wizard shows its progress. Returns the exit code.
int RunBrannic(const QStringList& arguments, const QString& builtRelease = BuiltRelease(),
               int quietCheckMs = kQuietCheckMs);
