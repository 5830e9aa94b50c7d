#include "core/db/DBConnect.h"
#include "core/settings/QtTranslations.h"
#include "core/app/SideProgram.h"
#include "sms/web/ui/NerrowMain.h"
#include "widgets/WidgetHandlers.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // First, so that nothing this program starts inherits the shop's password.
    const QString password = TakeSidePassword();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nerrow"));
    InstallWidgetHandlers();
    LoadQtTranslations();
    SetProgramEndHandler([] { QCoreApplication::exit(0); });
    if (!NerrowMain(QCoreApplication::arguments().mid(1), password))
        return 1;
    return app.exec();
}
