#include "callerid/server/ui/MorrabMain.h"
#include "core/settings/QtTranslations.h"
#include "core/app/SideProgram.h"
#include "widgets/WidgetHandlers.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // First, so that nothing this program starts inherits the shop's password.
    const QString password = TakeSidePassword();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morrab"));
    // The window hides to the tray; only its exit command ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallWidgetHandlers();
    LoadQtTranslations();
    if (!MorrabMain(QCoreApplication::arguments().mid(1), password))
        return 1;
    return app.exec();
}
