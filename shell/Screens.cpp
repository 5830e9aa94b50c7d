// Every screen and operation that the commands open is registered here by its documented name,
// e.g. RegisterForm(QStringLiteral("frmCar"), [](QWidget* p) { return new frmCar(p); });
// A name without an entry opens the placeholder window.
#include "shell/FormRegistry.h"

void RegisterScreens() {
    static bool done = false;
    if (done)
        return;
    done = true;
    // No screen of the other parts is built yet.
}
