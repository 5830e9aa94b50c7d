// What a successful login starts once the session values are set: the maker's notice, the start
// screen of the settings, and the caller-ID programs that the workstation's CIDSetup.ini asks for.
#pragma once

#include <QString>
#include <functional>

class MainFrame;

// Starts the caller-ID server (0) or client (1) program when it does not run yet. The caller-ID
// settings install the real starter; until then nothing is started. Tests replace it.
using CidOpener = std::function<void(int type)>;
CidOpener SetCidOpener(CidOpener opener);

// After the login window has closed: the maker's notice (only when asked and nothing is busy),
// the start screen, then the caller-ID start.
void OpenSessionScreens(MainFrame* main, bool withNotice);

// The start screen of StpType0 as the main window's one window of that form; none for "5" and
// values outside the list.
void OpenStartScreen(MainFrame* main);

// Only when the file exists: CIDCS "1" starts the server program at once; CIDOPEN "1" arms the
// main window's one-shot Timer1, which two seconds later starts the client program and shows the
// received-calls list. The timer belongs to the main window, so that it fires after the login
// window has gone.
void StartCallerId(MainFrame* main, const QString& cidSetupIni);
// Timer1's shot, with the busy flag set while it runs.
void RunDelayedCallerId(MainFrame* main);
