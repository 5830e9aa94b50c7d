// Halvex as the caller-ID benchmark starts it: the program itself, printing the moment of each
// popup on the monotonic clock, so that the benchmark times a desk's popup from outside.
#include "callerid/client/ui/CidCallPopup.h"
#include "callerid/client/ui/FrmCIDTopShow.h"
#include "callerid/client/ui/HalvexMain.h"

#include <chrono>
#include <cstdio>

int main(int argc, char* argv[]) {
    return RunHalvex(argc, argv, [](FrmCIDTopShow& window) {
        QObject::connect(window.popup(), &CidCallPopup::popped, [] {
            const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count();
            std::printf("popup %lld\n", ns);
            std::fflush(stdout);
        });
    });
}
