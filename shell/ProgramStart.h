// The program's start: installation values, the central databases, the newest published version.
#pragma once

#include "core/db/CentralDb.h"

#include <QString>


// Reads ZodUdir.ini [Login] OWNREGNO: blanks around it and every "-" removed.
QString ReadOwnRegNo(const QString& zodUdirIni);

// Fills the session's start values from the installation settings file. False after a message
// that names the file and the key at fault.
bool ReadInstallation(const QString& settingsFile);

// Reads AppVer's newest published version into gLastAppVer (empty when it cannot be read).
void ReadLastAppVer();

// Makes the watchdog's end of the program close the windows before it ends; once per run.
void InstallProgramEnd();

// The start of Orvessa up to showing the main window; returns false when it cannot go on.
bool StartSession();
