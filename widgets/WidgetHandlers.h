// What the logic leaves to a screen: the message box, running a modal dialog, the browser window,
// the windows found by form name. A program with widgets installs these once at start, before
// anything shows; the logic alone writes messages to the error output and shows no dialog.
#pragma once

void InstallWidgetHandlers();
