/*
 * Starts the SMS program under the name "Nerrow" with NerrowMain.
 */
#include "sms/ui/frmSMSMain.h"
#include "sms/web/ui/NerrowMain.h"

int main(int argc, char* argv[]) {
    return RunSmsProgram(argc, argv, QStringLiteral("Nerrow"), NerrowMain);
}
