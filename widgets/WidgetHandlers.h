// What the logic leaves to a screen: the message box, running a modal dialog, the windows found by
// form name (the browser window is the web views' InstallWebHandlers). A program with widgets installs these once at start, before
// anything shows; the logic alone writes messages to the error output and shows no dialog.
#pragma once

void InstallWidgetHandlers();
