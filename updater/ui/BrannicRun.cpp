#include "updater/ui/BrannicRun.h"

#include "core/AppPaths.h"
#include "core/DialogRunner.h"
#include "core/SideProgram.h"
#include "updater/UpdateLauncher.h"
#include "updater/ui/UpdateWizard.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

namespace {

const QByteArray kFrontWord = "front\n";

// The first copy is asked to show its wizard; it answers nothing.
void askFirstCopy() {
    QLocalSocket socket;
    socket.connectToServer(SideProgramServerName(kLauncherProgram));
    if (!socket.waitForConnected(2000))
        return;
    socket.write(kFrontWord);
    socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
}

} // namespace

int RunBrannic(const QStringList& arguments) {
    QLocalServer running;
    if (!HoldSideProgramName(&running, kLauncherProgram)) {
        askFirstCopy();
        return 0;
    }
    QPointer<UpdateWizard> open;
    QObject::connect(&running, &QLocalServer::newConnection, &running, [&running, &open] {
        while (QLocalSocket* s = running.nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QLocalSocket::readyRead, s, [s, &open] {
                if (s->readAll().contains("front") && open)
                    open->bringToFront();
            });
        }
    });

    const UpdateSettings settings = ReadUpdateSettings();
    UpdateLauncher launcher(settings, ProgramDir());
    auto runWizard = [&](int modeFlag) {
        UpdateWizard wizard(launcher, modeFlag);
        open = &wizard;
        RunDialog(wizard);
        open = nullptr;
    };
    if (IsNoAuto(arguments))
        runWizard(0);
    else if (launcher.CheckForUpdates(nullptr, 0))
        runWizard(1);
    StartMainProgram(settings.supportTel);
    return 0;
}
