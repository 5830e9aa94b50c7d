#include "sms/central/ui/SmsMain.h"

#include "core/settings/AppPaths.h"
#include "comms/CentralSms.h"
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "sms/central/SmsErrorReport.h"
#include "sms/SmsStart.h"
#include "sms/central/ui/PellumEdition.h"
#include "sms/ui/frmSMSMain.h"

#include <QCoreApplication>
#include <QLocalServer>

namespace {

void refuseStart() {
    QCoreApplication::processEvents();
    MsgBox(SmsStartFailureText(), MsgIcon::Critical, MsgButtons::Ok, SmsStartFailureTitle());
    EndProgram();
}

// Held while the program runs, so that Orvessa sees a window of Pellum open.
QLocalServer& runningName() {
    static QLocalServer server;
    return server;
}

} // namespace

frmSMSMain* SmsMain(const QStringList& arguments, const QString& password) {
    InstallSmsErrorReporter();
    // No login belongs to this program: the duplicate-login watchdog stays off.
    SetDupLoginWatch(false);

    const std::optional<SideLogin> login = ReadPellumLine(arguments, password);
    if (!login) {
        refuseStart();
        return nullptr;
    }
    InstallSettings install;
    if (const std::optional<InstallSettingsError> fault = LoadInstallSettings(AppFile(kInstallSettingsFile), install)) {
        MsgBox(fault->message, MsgIcon::Critical, MsgButtons::Ok, SmsStartFailureTitle());
        EndProgram();
        return nullptr;
    }
    gInstall = install;
    ApplySmsLogin(*login);

    if (!runningName().isListening() && !HoldSideProgramName(&runningName(), QStringLiteral("Pellum"))) {
        MsgBox(QStringLiteral("문자메시지 프로그램이 이미 실행중입니다. 열려 있는 창을 사용하여 주십시오."),
               MsgIcon::Critical, MsgButtons::Ok, SmsStartFailureTitle());
        EndProgram();
        return nullptr;
    }
    if (!GetSMSStatus()) {
        // Reported by the program's reporter (the central server's state, as a rule).
        EndProgram();
        return nullptr;
    }
    auto* window = new frmSMSMain(std::make_unique<PellumEdition>());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Form_Load();
    window->show();
    return window;
}
