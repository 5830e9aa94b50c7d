#include "core/app/PrepareProcess.h"

#include <QByteArray>
#include <cstdio>
#include <unistd.h>

bool PrepareProcess(const char* program) {
    if (::geteuid() != 0)
        return false;
    // Read when the first web view starts its engine; before the application object to be sure.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    std::fprintf(stderr,
                 "%s: running as root: the web views' sandbox is turned off for this process "
                 "(QTWEBENGINE_DISABLE_SANDBOX=1). Start %s as an ordinary user to keep it.\n",
                 program, program);
    return true;
}
