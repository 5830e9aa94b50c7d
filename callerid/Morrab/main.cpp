/*
 * Runs MorrabMain through RunCidProgram under the name "Morrab"; the callback answers whether
 * MorrabMain gave a non-null result.
 */
#include "callerid/server/ui/MorrabMain.h"
#include "callerid/ui/FrmTray.h"

int main(int argc, char* argv[]) {
    return RunCidProgram(argc, argv, QStringLiteral("Morrab"),
                         [](const QStringList& arguments, const QString& password) {
                             return MorrabMain(arguments, password) != nullptr;
                         });
}
