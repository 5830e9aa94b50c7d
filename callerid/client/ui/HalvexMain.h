// The caller-ID client's start: its reporter, the installation settings (the dialogue's key), the
// running name by which Orvessa's login sees it open, the window and its load.
#pragma once

#include <QStringList>

#include <functional>

class FrmCIDTopShow;

// The window loaded and shown, or null when the program ends (no installation settings, another
// copy running), after its message.
FrmCIDTopShow* HalvexMain(const QStringList& arguments, const QString& password);

// The whole program: the application, its handlers and translations, the window and the event loop.
// `started` sees the window before the loop runs (a tool that watches its popups).
int RunHalvex(int argc, char* argv[], const std::function<void(FrmCIDTopShow&)>& started = {});
