/*
 * Starts the caller-ID client. RunHalvex() hands HalvexMain() to RunCidProgram() as the start
 * step; HalvexMain() makes, loads and shows the window once StartCidProgram() agrees, and a null
 * window becomes the answer false.
 */
#include "callerid/client/ui/HalvexMain.h"

#include "callerid/CidDb.h"
#include "callerid/client/ui/FrmCIDTopShow.h"
#include "callerid/ui/FrmTray.h"
#include "comms/CidSetup.h"

#include <QApplication>

namespace {

const QString kTitle = QStringLiteral("발신자번호 대기 리스트");

} // namespace

FrmCIDTopShow* HalvexMain(const QStringList& arguments, const QString& password) {
    if (!StartCidProgram(
            CidProgram::Halvex, CidRunningName(1), kTitle,
            QStringLiteral("발신자번호 대기 리스트(Halvex)가 이미 실행중입니다. 열려 있는 창을 사용하여 "
                           "주십시오.")))
        return nullptr;
    auto* window = new FrmCIDTopShow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Queued, because ended() is emitted inside closeEvent(): quit() then runs from the event loop
    // after the close is done, and a close before the loop starts still ends the program.
    QObject::connect(window, &FrmCIDTopShow::ended, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    window->Form_Load(arguments, password);
    window->show();
    return window;
}

int RunHalvex(int argc, char* argv[], const std::function<void(FrmCIDTopShow&)>& started) {
    return RunCidProgram(argc, argv, QStringLiteral("Halvex"),
                         [&started](const QStringList& arguments, const QString& password) {
                             FrmCIDTopShow* window = HalvexMain(arguments, password);
                             if (window && started)
                                 started(*window);
                             return window != nullptr;
                         });
}
