// Ostrel: the suite's help pages beside their topic tree, started with the installation's token.
#include "core/app/PrepareProcess.h"
#include "core/settings/QtTranslations.h"
#include "help/ui/frmMainTree.h"
#include "widgets/WidgetHandlers.h"
#include "widgets/web/WebHandlers.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    PrepareProcess("Ostrel");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrel"));
    InstallWidgetHandlers();
    InstallWebHandlers();
    LoadQtTranslations();
    std::unique_ptr<frmMainTree> window = OpenHelpViewer(QApplication::arguments().mid(1));
    if (!window)
        return 1;
    window->showMaximized();
    return app.exec();
}
