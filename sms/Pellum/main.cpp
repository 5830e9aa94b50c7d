/*
 * Starts the SMS program under the name "Pellum" with SmsMain.
 */
#include "sms/central/ui/SmsMain.h"
#include "sms/ui/frmSMSMain.h"

int main(int argc, char* argv[]) {
    return RunSmsProgram(argc, argv, QStringLiteral("Pellum"), SmsMain);
}
