// The caller-ID client's start: its reporter, the installation settings (the dialogue's key), the
// running name by which Orvessa's login sees it open, the window and its load.
#pragma once

#include <QStringList>

class FrmCIDTopShow;

// The window loaded and shown, or null when the program ends (no installation settings, another
// copy running), after its message.
FrmCIDTopShow* HalvexMain(const QStringList& arguments, const QString& password);
