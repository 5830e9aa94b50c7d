// Where the installation keeps its settings and files.
#pragma once

#include <QString>

// The settings folder: INI files of the workstation and the installation settings.
// ORVESSA_HOME overrides it; otherwise the user's configuration folder.
QString AppPath();
// A file inside the settings folder.
QString AppFile(const QString& name);
// The folder of the running program (templates, images, side programs).
QString ProgramDir();
// Points ProgramDir at another folder (tests lay side programs out there); empty restores it.
void SetProgramDir(const QString& folder);
// The seal image that documents print: Reports/Sign.jpg in the settings folder, which the program
// can write (the program folder may not be writable). The settings dialog keeps it there.
QString SealImagePath();
