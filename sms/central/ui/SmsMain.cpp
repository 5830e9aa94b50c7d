/*
 * Starts the program in a fixed order, error reporter, start line, account, window, and gives null
 * as soon as a step fails.
 */
#include "sms/central/ui/SmsMain.h"

#include "comms/CentralSms.h"
#include "core/db/DBConnect.h"
#include "sms/SmsStart.h"
#include "sms/central/SmsErrorReport.h"
#include "sms/central/ui/PellumEdition.h"
#include "sms/ui/frmSMSMain.h"

frmSMSMain* SmsMain(const QStringList& arguments, const QString& password) {
    InstallSmsErrorReporter();
    if (!StartSmsProgram(ReadPellumLine(arguments, password), QStringLiteral("Pellum"), SmsStartFailureText(),
                         SmsStartFailureTitle()))
        return nullptr;
    if (!GetSMSStatus()) {
        // Reported by the program's reporter (the central server's state, as a rule).
        EndProgram();
        return nullptr;
    }
    auto* window = new frmSMSMain(std::make_unique<PellumEdition>());
    // The window deletes itself when closed, so the returned pointer must not be used after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Form_Load();
    window->show();
    return window;
}
