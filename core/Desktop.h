// Hands a web address or a file to the desktop's default program. Tests replace the opener.
#pragma once

#include <QUrl>
#include <functional>

using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener SetUrlOpener(UrlOpener opener);
bool OpenWithDesktop(const QUrl& url);

// Opens a web address in the browser and returns at once. Without an address, or without a
// browser, one message says which is missing; `setting` names the installation setting that holds
// the address.
void RunWebPage(const QString& address, const QString& setting = {});
