#include "sms/web/ui/NerrowMain.h"

#include "core/settings/AppPaths.h"
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/app/WidgetTag.h"
#include "sms/web/NerrowStart.h"
#include "sms/SmsStart.h"
#include "sms/web/ui/NerrowWindow.h"
#include "sms/ui/frmSMSMain.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QPointer>

namespace {

void refuseStart() {
    QCoreApplication::processEvents();
    MsgBox(NerrowStartFailureText(), MsgIcon::Critical, MsgButtons::Ok, NerrowStartFailureTitle());
    EndProgram();
}

// Held while the program runs, so that Orvessa sees a window of Nerrow open.
QLocalServer& runningName() {
    static QLocalServer server;
    return server;
}

void showCount(frmSMSMain* window, int count) {
    if (auto* label = window->findChild<QLabel*>(QStringLiteral("lblSMSCnt"))) {
        label->setText(RemainCntCaption(count));
        SetTag(label, QString::number(count));
    }
}

} // namespace

frmSMSMain* NerrowMain(const QStringList& arguments, const QString& password) {
    InstallNerrowErrorReporter();
    // No login belongs to this program: the duplicate-login watchdog stays off.
    SetDupLoginWatch(false);

    const std::optional<SideLogin> login = ReadNerrowLine(arguments, password);
    if (!login) {
        refuseStart();
        return nullptr;
    }
    InstallSettings install;
    if (const std::optional<InstallSettingsError> fault = LoadInstallSettings(AppFile(kInstallSettingsFile), install)) {
        MsgBox(fault->message, MsgIcon::Critical, MsgButtons::Ok, NerrowStartFailureTitle());
        EndProgram();
        return nullptr;
    }
    gInstall = install;
    ApplySmsLogin(*login);

    if (!runningName().isListening() && !HoldSideProgramName(&runningName(), QStringLiteral("Nerrow"))) {
        MsgBox(QStringLiteral("문자메시지 프로그램이 이미 실행중입니다. 열려 있는 창을 사용하여 주십시오."),
               MsgIcon::Critical, MsgButtons::Ok, NerrowStartFailureTitle());
        EndProgram();
        return nullptr;
    }
    // Before the window: the row is read, the label is filled by the window's load.
    SetRemainCntView({});
    if (!LoadSMSSetup()) {
        EndProgram();
        return nullptr;
    }
    auto* window = new frmSMSMain(std::make_unique<NerrowEdition>());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Nerrow"));
    if (auto* logo = window->findChild<QLabel*>(QStringLiteral("lblLogo")))
        logo->setText(QStringLiteral("Nerrow 문자메시지"));
    QPointer<frmSMSMain> shown(window);
    SetRemainCntView([shown](int count) {
        if (shown)
            showCount(shown, count);
    });
    window->Form_Load();
    window->show();
    return window;
}
