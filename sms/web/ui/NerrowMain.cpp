/*
 * Starts the program and puts up its window: the error reporter first, then the start line, then
 * the SMSSetup row, and the shared window only when all of that succeeded. The window's label is
 * tied to the counter through a callback set before Form_Load.
 */
#include "sms/web/ui/NerrowMain.h"

#include "core/app/WidgetTag.h"
#include "core/db/DBConnect.h"
#include "sms/SmsStart.h"
#include "sms/ui/frmSMSMain.h"
#include "sms/web/NerrowStart.h"
#include "sms/web/ui/NerrowWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {

void showCount(frmSMSMain* window, int count) {
    if (auto* label = window->findChild<QLabel*>(QStringLiteral("lblSMSCnt"))) {
        label->setText(RemainCntCaption(count));
        SetTag(label, QString::number(count));
    }
}

} // namespace

frmSMSMain* NerrowMain(const QStringList& arguments, const QString& password) {
    InstallNerrowErrorReporter();
    if (!StartSmsProgram(ReadNerrowLine(arguments, password), QStringLiteral("Nerrow"),
                         NerrowStartFailureText(), NerrowStartFailureTitle()))
        return nullptr;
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
    // The window deletes itself on close while the callback may still be registered; the guarded
    // pointer turns to null then, and a late count is dropped.
    QPointer<frmSMSMain> shown(window);
    SetRemainCntView([shown](int count) {
        if (shown)
            showCount(shown, count);
    });
    window->Form_Load();
    window->show();
    return window;
}
