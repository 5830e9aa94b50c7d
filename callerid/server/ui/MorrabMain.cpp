/*
 * Creates the window once StartCidProgram agrees, connects the call server to it, runs the load
 * and shows it. The connecting must come before Form_Load, which copies the listener for the
 * start-up to use. Once listening succeeds, the server takes the device's calls, and the closing
 * hook later detaches and deletes it.
 */
#include "callerid/server/ui/MorrabMain.h"

#include "callerid/CidDb.h"
#include "callerid/server/CidCallServer.h"
#include "callerid/server/ui/frmMorrab.h"
#include "comms/CidSetup.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

const QString kTitle = QStringLiteral("Morrab");

} // namespace

void ConnectCallServer(frmMorrab& window) {
    frmMorrab* w = &window;
    w->setListener([w](quint16 port) {
        // The window is the server's parent; the QPointer turns null if the window deletes it
        // first.
        QPointer<CidCallServer> server = new CidCallServer(w->EventWriter(), w->settings().lineCount, w);
        if (!server->StartListening(port)) {
            delete server;
            return false;
        }
        server->keepWaitingCallsIn(CidWaitingCallsFile());
        w->setCallSink(server->callSink());
        w->setSocketsClose([w, server] {
            // No call may reach a server that is gone.
            w->setCallSink({});
            delete server;
        });
        return true;
    });
}

frmMorrab* MorrabMain(const QStringList& arguments, const QString& password) {
    if (!StartCidProgram(
            CidProgram::Morrab, CidRunningName(0), kTitle,
            QStringLiteral("발신자번호 서버(Morrab)가 이미 실행중입니다. 열려 있는 창을 사용하여 주십시오.")))
        return nullptr;
    auto* window = new frmMorrab;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &frmMorrab::ended, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    ConnectCallServer(*window);
    // An Aborted load still shows the window.
    if (window->Form_Load(arguments, password) == MorrabLoad::NoArguments) {
        delete window;
        return nullptr;
    }
    window->show();
    return window;
}
