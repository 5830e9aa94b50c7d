// The bare browser window of OpenIeWindow.
#pragma once

class QUrl;
class QWidget;

// The window itself, as the default opener makes it, not yet shown (deleted when closed).
QWidget* CreateIeWindow(const QUrl& url);
