/*
 * Starts the desktop program: the process is prepared before QApplication exists, handlers,
 * translations and printer fonts are installed before the session starts, and a failed session
 * ends it with 1 before the main form is made.
 */
#include "core/app/PrepareProcess.h"
#include "core/settings/QtTranslations.h"
#include "widgets/WidgetHandlers.h"
#include "widgets/web/WebHandlers.h"
#include "shell/MDIForm1.h"
#include "shell/PrinterFonts.h"
#include "shell/ProgramStart.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    PrepareProcess();
    QApplication app(argc, argv);
    InstallWidgetHandlers();
    InstallWebHandlers();
    QApplication::setApplicationName(QStringLiteral("Orvessa"));
    LoadQtTranslations();
    InstallPrinterFonts();
    if (!StartSession())
        return 1;
    MDIForm1 w;
    w.showOnScreen();
    return app.exec();
}
