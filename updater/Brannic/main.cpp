// Brannic: brings the installation up to date before work, then starts Orvessa.
#include "core/settings/QtTranslations.h"
#include "updater/ui/BrannicRun.h"
#include "widgets/WidgetHandlers.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brannic"));
    InstallWidgetHandlers();
    LoadQtTranslations();
    return RunBrannic(QApplication::arguments().mid(1));
}
