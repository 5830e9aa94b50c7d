/*
 * Carries out the steps that follow a login: notice, start screen, caller ID. The caller-ID
 * starter is one function shared by the whole program and exchanged through SetCidOpener();
 * StartCallerId() calls it with 0 at once, and RunDelayedCallerId() calls it with 1 when the timer
 * fires.
 */
#include "shell/SessionStart.h"

#include "core/settings/AppPaths.h"
#include "core/settings/IniFile.h"
#include "core/stores/PopupNotice.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "widgets/screens/StatusLine.h"
#include "shell/LoginService.h"
#include "shell/MainFrame.h"

#include <QFileInfo>
#include <QTimer>

namespace {

constexpr int kCidClientDelayMs = 2000;
const QString kCidSection = QStringLiteral("CID");

// Starts as a function that does nothing, so it can be called before a real starter is installed.
CidOpener& cidOpener() {
    static CidOpener o = [](int) {};
    return o;
}

} // namespace

CidOpener SetCidOpener(CidOpener o) {
    CidOpener previous = cidOpener();
    // Calling an empty std::function throws, so an empty argument is replaced by one that does
    // nothing.
    cidOpener() = o ? std::move(o) : CidOpener([](int) {});
    return previous;
}

void OpenStartScreen(MainFrame* main) {
    const QString form = StartScreenForm(GetStartScreen());
    if (!form.isEmpty())
        main->ShowForm(form);
}

void OpenSessionScreens(MainFrame* main, bool withNotice) {
    if (withNotice && !gBusy)
        ShowPopupNotice();
    OpenStartScreen(main);
    StartCallerId(main, AppFile(QStringLiteral("CIDSetup.ini")));
}

void StartCallerId(MainFrame* main, const QString& cidSetupIni) {
    if (!QFileInfo::exists(cidSetupIni))
        return;
    // CIDCS and CIDOPEN are read independently: either, both or neither may be "1".
    if (GetIniValue(kCidSection, QStringLiteral("CIDCS"), cidSetupIni).trimmed() == QLatin1String("1"))
        cidOpener()(0);
    if (GetIniValue(kCidSection, QStringLiteral("CIDOPEN"), cidSetupIni).trimmed() != QLatin1String("1"))
        return;
    QWidget* window = main->frameWidget();
    // Looked up by name so that a second call restarts the same timer instead of adding another,
    // which would fire as well.
    auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer1"), Qt::FindDirectChildrenOnly);
    if (!timer) {
        timer = new QTimer(window);
        timer->setObjectName(QStringLiteral("Timer1"));
        timer->setSingleShot(true);
        timer->setInterval(kCidClientDelayMs);
        QObject::connect(timer, &QTimer::timeout, window, [main] { RunDelayedCallerId(main); });
    }
    timer->start();
}

void RunDelayedCallerId(MainFrame* main) {
    QWidget* window = main->frameWidget();
    BusyGuard busy(window);
    cidOpener()(1);
    main->ShowForm(QStringLiteral("dlgCIDList"));
    // Also cancels a pending shot when this is called directly.
    if (auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer1"), Qt::FindDirectChildrenOnly))
        timer->stop();
}
