#include "updater/ui/BrannicRun.h"

#include "core/settings/AppPaths.h"
#include "core/app/DialogRunner.h"
#include "core/app/SideProgram.h"
#include "updater/UpdateLauncher.h"
#include "updater/ui/UpdateWizard.h"

#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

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

int RunBrannic(const QStringList& arguments, const QString& builtRelease, int quietCheckMs) {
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
    UpdateLauncher launcher(settings, ProgramDir(), builtRelease);
    // The one copy that runs: what earlier runs left in the temporary folder is its own to clear.
    launcher.client().RemoveEarlierStaging();
    auto runWizard = [&](int modeFlag) {
        UpdateWizard wizard(launcher, modeFlag);
        open = &wizard;
        RunDialog(wizard);
        open = nullptr;
    };
    if (IsNoAuto(arguments)) {
        runWizard(0);
    } else {
        // The silent check: a server that answers at once shows nothing unless there is something
        // to install; one that keeps it waiting gets the wizard with its progress (and Cancel).
        bool ended = false, found = false;
        QEventLoop wait;
        QObject::connect(&launcher, &UpdateLauncher::checked, &wait, [&](bool f) {
            ended = true;
            found = f;
            wait.quit();
        });
        QTimer::singleShot(quietCheckMs, &wait, &QEventLoop::quit);
        launcher.StartCheck(nullptr, 0);
        if (!ended)
            wait.exec(QEventLoop::ExcludeUserInputEvents);
        if (!ended)
            runWizard(2);
        else if (found)
            runWizard(1);
    }
    StartMainProgram(settings.supportTel);
    return 0;
}
