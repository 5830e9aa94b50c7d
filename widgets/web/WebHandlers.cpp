/*
 * Gives the core an opener that shows each window without keeping its pointer.
 */
#include "widgets/web/WebHandlers.h"

#include "core/files/WebHelpers.h"
#include "widgets/web/IeWindow.h"

#include <QUrl>
#include <QWidget>

void InstallWebHandlers() {
    SetDefaultIeWindowOpener([](const QUrl& url) { CreateIeWindow(url)->show(); });
}
