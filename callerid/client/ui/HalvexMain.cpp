#include "callerid/client/ui/HalvexMain.h"

#include "callerid/CidDb.h"
#include "callerid/client/ui/FrmCIDTopShow.h"
#include "comms/CidSetup.h"
#include "core/app/SideProgram.h"
#include "core/settings/QtTranslations.h"
#include "widgets/WidgetHandlers.h"

#include <QApplication>
#include <QLocalServer>

namespace {

const QString kTitle = QStringLiteral("발신자번호 대기 리스트");

// Held while the program runs, so that a login starts no second copy.
QLocalServer& runningName() {
    static QLocalServer server;
    return server;
}

} // namespace

FrmCIDTopShow* HalvexMain(const QStringList& arguments, const QString& password) {
    if (!StartCidProgram(
            CidProgram::Halvex, &runningName(), CidRunningName(1), kTitle,
            QStringLiteral("발신자번호 대기 리스트(Halvex)가 이미 실행중입니다. 열려 있는 창을 사용하여 "
                           "주십시오.")))
        return nullptr;
    auto* window = new FrmCIDTopShow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &FrmCIDTopShow::ended, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    window->Form_Load(arguments, password);
    window->show();
    return window;
}

int RunHalvex(int argc, char* argv[], const std::function<void(FrmCIDTopShow&)>& started) {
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
    if (started)
        started(*window);
    return app.exec();
}
