// Helpers that reach outside the shop database: a bare browser window for one page, the
// remote-support page, and a file fetched over HTTP.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Opens the address in a window of its own without address, menu, tool or status bar, 800 by 800
// and not resizable, and returns at once. Every failure is silent: an address that is no web
// address opens nothing, a page that cannot be reached shows what the browser shows for it.
void OpenIeWindow(const QString& address);

// Where OpenIeWindow sends a valid address; tests replace it. An empty opener restores the window.
using IeWindowOpener = std::function<void(const QUrl&)>;
IeWindowOpener SetIeWindowOpener(IeWindowOpener opener);
// The default opener: the widget side installs the window (IeWindow.h) at start; without it
// nothing opens. Empty restores that.
void SetDefaultIeWindowOpener(IeWindowOpener opener);

// Opens REMOTEURL in the browser; a failure is reported by RunWebPage.
void OpenRemoteSupport();

// Copies the file at `address` (http or https) to `localPath`. The file is written beside its
// target under a temporary name and moved into place only when it arrived whole, so a failure
// (refused connection, missing file, broken transfer, stalled server) returns false and leaves
// whatever the path held before. Shows no message; blocks until done or given up.
bool DownloadFile(const QString& address, const QString& localPath);
// Whether the server answers for the file at `address` (http or https) with the file: its first
// bytes are taken and the rest is not waited for. When not, `failure` says why, in Korean.
bool ProbeWebFile(const QString& address, QString* failure = nullptr);
