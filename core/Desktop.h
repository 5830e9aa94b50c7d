// Hands a web address or a file to the desktop's default program. Tests replace the opener.
#pragma once

#include <QUrl>
#include <functional>

using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener SetUrlOpener(UrlOpener opener);
bool OpenWithDesktop(const QUrl& url);

// Opens a web address in the browser and returns at once; a failure is reported, never raised.
void RunWebPage(const QString& address);
