#include "core/app/SideProgram.h"
#include "sms/central/ui/SmsMain.h"
#include "sms/ui/frmSMSMain.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // First, so that nothing this program starts inherits the shop's password.
    const QString password = TakeSidePassword();
    QApplication app(argc, argv);
    PrepareSmsApplication(QStringLiteral("Pellum"));
    if (!SmsMain(QCoreApplication::arguments().mid(1), password))
        return 1;
    return app.exec();
}
