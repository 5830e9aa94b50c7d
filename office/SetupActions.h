// The settings dialog's actions apart from its widgets: the file-server test with the program's
// folder on the server and the seal image file that documents print.
#pragma once

#include "core/settings/AppPaths.h"

#include <QString>

class FtpClient;
struct FtpSettings;

// Connects to the file server with `settings` (what the page shows, saved or not), makes and
// enters the program's folder, and disconnects. True when all of it worked; a failure has been
// reported.
bool TestFileServer(const FtpSettings& settings);
// The program's folder "../TARVANO/" beside the login folder: made when the server lacks it, then
// made current. Both kinds name that one folder. False after a reported error.
bool MakeFtpFolder(FtpClient& ftp, int kind);

// Moves the chosen image to the seal's place (it leaves its old place), replacing the seal there.
// The old seal goes only once the new one has arrived beside it. False after a reported failure.
bool InstallSealImage(const QString& chosen);
// Deletes the seal image; false after a reported failure.
bool RemoveSealImage();
