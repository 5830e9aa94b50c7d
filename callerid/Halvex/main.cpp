/*
 * Hands the command line to RunHalvex, whose result becomes the exit code.
 */
#include "callerid/client/ui/HalvexMain.h"

int main(int argc, char* argv[]) {
    return RunHalvex(argc, argv);
}
