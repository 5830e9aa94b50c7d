// The caller-ID server's start: its reporter, the installation settings, the running name by which
// Orvessa's login sees it open, the window and its load.
#pragma once

#include <QStringList>

class frmMorrab;

// The window loaded and shown, or null when the program ends (no argument line, no installation
// settings, another copy running), after its message.
frmMorrab* MorrabMain(const QStringList& arguments, const QString& password);

// Gives the window its call handling, before its load: the listening step opens a CidCallServer on
// the port box's port with the loaded CIDLineCnt's slots, which then takes the device's calls; the
// exit closes it.
void ConnectCallServer(frmMorrab& window);
