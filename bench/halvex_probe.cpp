// Halvex as the caller-ID benchmark starts it: the program itself, printing the moment of each
// popup and of each read of its list on the monotonic clock, so that the benchmark times a desk's
// popup and its list from outside.
#include "callerid/client/ui/CidCallPopup.h"
#include "callerid/client/ui/FrmCIDTopShow.h"
#include "callerid/client/ui/HalvexMain.h"

#include <chrono>
#include <cstdio>

namespace {

void say(const char* what) {
    const long long ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    std::printf("%s %lld\n", what, ns);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    return RunHalvex(argc, argv, [](FrmCIDTopShow& window) {
        QObject::connect(window.popup(), &CidCallPopup::popped, [] { say("popup"); });
        QObject::connect(&window, &FrmCIDTopShow::refilled, [] { say("listed"); });
    });
}
