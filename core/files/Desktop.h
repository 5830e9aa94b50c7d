// Hands a web address or a file to the desktop's default program. Tests replace the opener.
#pragma once

#include <QUrl>
#include <functional>
#include <optional>

using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener SetUrlOpener(UrlOpener opener);
bool OpenWithDesktop(const QUrl& url);

// Opens a file the program has just written (a printed document, a list's workbook) with the
// desktop's program for its type. When the desktop cannot open it, one message under `title` says
// so and names the file, so that a print or an export is never silent; false then.
bool OpenWrittenFile(const QString& path, const QString& title);

// The program the desktop names for a file's type (xdg-mime): the name of its desktop entry, empty
// when the desktop names none, nothing when it cannot be asked (no tool, no answer in time).
std::optional<QString> DesktopProgramFor(const QString& file);

// Whether the desktop has a browser for web addresses of `scheme`: a program it names for the
// scheme (xdg-mime), the BROWSER variable, or one of the graphical browsers its launcher falls back
// on; nothing when it cannot be asked.
std::optional<bool> DesktopHasBrowserFor(const QString& scheme);

// Opens a web address in the browser and returns at once; false when nothing opened. Without an
// address, or without a browser, one message says which is missing; `setting` names the
// installation setting that holds the address.
bool RunWebPage(const QString& address, const QString& setting = {});
