#include "callerid/server/ui/MorrabMain.h"
#include "callerid/ui/FrmTray.h"
#include "core/app/SideProgram.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // First, so that nothing this program starts inherits the shop's password.
    const QString password = TakeSidePassword();
    QApplication app(argc, argv);
    PrepareCidApplication(QStringLiteral("Morrab"));
    if (!MorrabMain(QCoreApplication::arguments().mid(1), password))
        return 1;
    return app.exec();
}
