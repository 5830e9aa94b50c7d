// Every screen and operation that the commands open is registered here by its documented name,
// e.g. RegisterForm(QStringLiteral("frmCar"), [](QWidget* p) { return new frmCar(p); });
// A name without an entry opens the placeholder window.
#include "core/WebHelpers.h"
#include "shell/FormRegistry.h"
#include "shell/FrmLogin.h"
#include "shell/frmBoard.h"

void RegisterScreens() {
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterForm(QStringLiteral("FrmLogin"), [](QWidget* p) { return new FrmLogin(p); });
    RegisterForm(QStringLiteral("frmBoard"), [](QWidget* p) { return new frmBoard(p); });
    RegisterService(QStringLiteral("OpenRemoteSupport"), [] { OpenRemoteSupport(); });
}
