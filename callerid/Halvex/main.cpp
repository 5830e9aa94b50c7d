#include "callerid/ui/CidCallPopup.h"
#include "callerid/ui/FrmCIDTopShow.h"
#include "callerid/ui/HalvexMain.h"
#include "core/settings/QtTranslations.h"
#include "core/app/SideProgram.h"
#include "widgets/WidgetHandlers.h"

#include <QApplication>
#include <chrono>
#include <cstdio>

int main(int argc, char* argv[]) {
    // First, so that nothing this program starts inherits the shop's password.
    const QString password = TakeSidePassword();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvex"));
    // The window hides to the tray; only its exit command ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallWidgetHandlers();
    LoadQtTranslations();
    FrmCIDTopShow* window = HalvexMain(QCoreApplication::arguments().mid(1), password);
    if (!window)
        return 1;
    // For the benchmark beside many desks: the moment of each popup on the monotonic clock.
    if (qEnvironmentVariableIsSet("ORV_HALVEX_POPUP_STAMPS"))
        QObject::connect(window->popup(), &CidCallPopup::popped, [] {
            const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count();
            std::printf("popup %lld\n", ns);
            std::fflush(stdout);
        });
    return app.exec();
}
