// The main window's own screens, after the features' screens and openers.
#include "shell/Screens.h"

#include "comms/CidSetup.h"
#include "core/app/FormRegistry.h"
#include "shell/ChildWindows.h"
#include "shell/FrmLogin.h"
#include "shell/SessionStart.h"
#include "shell/frmBoard.h"
#include "shell/frmMaininformation.h"
#include "shell/frmNotice.h"
#include "wiring/FeatureScreens.h"

void RegisterScreens() {
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterFeatureScreens();
    RegisterForm(QStringLiteral("FrmLogin"), [](QWidget* p) { return new FrmLogin(p); });
    RegisterForm(QStringLiteral("frmBoard"), [](QWidget* p) { return new frmBoard(p); });
    RegisterForm(QStringLiteral("frmMaininformation"), [](QWidget* p) { return new frmMaininformation(p); });
    // The login starts the caller-ID server or client that the workstation's CIDSetup.ini asks for.
    SetCidOpener([](int type) { SetCIDOpen(type); });
    // The received-calls list is a window of its own, one instance, for the ribbon and the login's
    // timer alike.
    ChildWindows::KeepTopLevel(QStringLiteral("dlgCIDList"));
    // The maker's notices.
    RegisterForm(QStringLiteral("frmNotice"), [](QWidget* p) { return new frmNotice(p); });
}
