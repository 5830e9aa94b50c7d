/*
 * Connects the SMS window to the central service's account: its pages, its credit display and the
 * way into a bulk send. A send goes through RunCreditGate, which refreshes the account, runs the
 * asking page's checks and compares the credit before calling the bulk-send opener. That opener is
 * a replaceable function shared by the whole process, OpenPellumTransport unless another was set.
 * Where credit is missing, the path ends in the charge sheet instead.
 */
#include "sms/ui/PellumEdition.h"

#include "comms/CentralSms.h"
#include "comms/SmsData.h"
#include "core/app/DialogRunner.h"
#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/app/WidgetTag.h"
#include "core/files/Desktop.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "sms/SmsRunState.h"
#include "sms/SmsSendRules.h"
#include "sms/ui/ChargesPage.h"
#include "sms/ui/GroupSendPage.h"
#include "sms/ui/HistoryPage.h"
#include "sms/ui/PellumTransport.h"
#include "sms/ui/SendPage.h"
#include "sms/ui/dlgSMSChargeInfor.h"
#include "sms/ui/dlgSMSSetup.h"
#include "sms/ui/frmSMSMain.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Held in a function-local static, so it is set up on first use and does not depend on the order
// in which other globals are initialised.
PellumEdition::BulkSendOpener& bulkSendOpener() {
    static PellumEdition::BulkSendOpener opener = OpenPellumTransport;
    return opener;
}

} // namespace

// Hands back the opener that was in force, so that a caller can restore it later. An empty
// function puts OpenPellumTransport back, which keeps the stored opener callable at any time.
PellumEdition::BulkSendOpener PellumEdition::SetBulkSendOpener(BulkSendOpener opener) {
    BulkSendOpener old = bulkSendOpener();
    bulkSendOpener() = opener ? std::move(opener) : BulkSendOpener(OpenPellumTransport);
    return old;
}

QWidget* PellumEdition::makeHistoryPage(frmSMSMain& window) {
    auto* page = new HistoryPage(&window);
    // The window is also the connection's context object, so Qt drops the connection when the
    // window is destroyed and the captured reference is not used after that.
    QObject::connect(page, &HistoryPage::accountRead, &window, [&window] { ShowAccountStatus(window); });
    return page;
}

QWidget* PellumEdition::makeChargesPage(frmSMSMain& window) {
    return new ChargesPage(&window);
}

void PellumEdition::showCharges(frmSMSMain& window) {
    if (ChargesPage* page = window.chargesPage())
        page->showPage();
}

void PellumEdition::load(frmSMSMain& window) {
    ShowCentralAccount(window);
    showSender(window);
    RestorePointer();
    // Cleared before the credit test, because the message and the charge sheet below wait for the
    // user and the program should not count as busy meanwhile.
    gBusy = false;
    if (SmsAccountStatus().useCnt <= 0) {
        MsgBox(NoCreditAtStartText(), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("문자메시지 충전"));
        OpenChargeSheet(window);
    }
}

void PellumEdition::showSender(frmSMSMain& window) {
    window.sendPage()->sender()->setText(SmsAccountStatus().telNo);
}

// The page's checks are passed as a function, not run here, so that the gate can refuse for lack
// of credit before the page is asked anything. Any type other than 1 is treated as the send page
// and goes on as 0.
void PellumEdition::send(frmSMSMain& window, int sendType) {
    if (sendType == 1)
        RunCreditGate(window, 1, [&window] { return window.groupPage()->CheckSend(); });
    else
        RunCreditGate(window, 0, [&window] { return window.sendPage()->CheckSend(); });
}

void PellumEdition::webPage(frmSMSMain& window, int index) {
    if (index == 0)
        RunWebPage(gInstall.smsJoinUrl, QStringLiteral("SMSJOINURL"));
    else
        OpenChargeSheet(window);
}

void PellumEdition::openSetup(frmSMSMain& window) {
    dlgSMSSetup setup(&window);
    RunDialog(setup);
    // Runs however the dialog was closed, so the credit label and the placeholders match the
    // account after it.
    ShowAccountStatus(window);
}

void PellumEdition::readHandOff(frmSMSMain& window) {
    // The recipients Orvessa handed over wait on the group-send page.
    GroupSendPage* group = window.groupPage();
    // An edition window without a group page counts as nothing handed over, and that early return
    // also protects the uses of `group` below.
    const qint64 handed = group ? CountSMSDataRecords() : 0;
    if (handed <= 0)
        return;
    window.BtnToolbarDis_Click(5);
    group->ReadSMSDataToGrid();
    // The grid is filled before a resume is looked for, as OfferResume acts on the list just read.
    // The saved run state is opened with the record count and the data file's path, and when that
    // fails the list stays as it was read.
    group->ShowReadCount(handed);
    // A run of this list that stopped or broke off: what already went is offered no more.
    if (HandOffRunState().open(handed, SmsDataPath(), SmsRunStatePath()))
        group->OfferResume(HandOffRunState());
}

QStringList PellumEdition::placeholderValues() const {
    const SmsAccount& account = SmsAccountStatus();
    return {account.custNm, account.telNo, account.faxNo};
}

void ShowCentralAccount(frmSMSMain& window) {
    if (auto* label = window.findChild<QLabel*>(QStringLiteral("lblSMSCnt"))) {
        const int left = SmsAccountStatus().useCnt;
        label->setText(SmsLeftCaption(left));
        // The tag holds the plain number; OpenPellumTransport takes it from this label as the
        // count of messages left in its window.
        SetTag(label, QString::number(left));
    }
}

void ShowAccountStatus(frmSMSMain& window) {
    ShowCentralAccount(window);
    window.showPlaceholders();
}

void RunCreditGate(frmSMSMain& window, int sendType, const std::function<int()>& pageChecks) {
    // A failed read has been reported; the gate goes on with the values read last.
    if (GetSMSStatus())
        ShowCentralAccount(window);
    // Read after the refresh and kept for both comparisons, so the page's checks cannot shift the
    // figure between them. The run reads the account once more before it sends, as time passes
    // while the transport window is open.
    const int left = SmsAccountStatus().useCnt;
    if (GateBeforeChecks(left) == CreditGate::NoneLeft) {
        MsgBox(CreditGateText(CreditGate::NoneLeft), MsgIcon::Critical, MsgButtons::Ok,
               CreditGateTitle(CreditGate::NoneLeft));
        OpenChargeSheet(window);
        return;
    }
    const int count = pageChecks ? pageChecks() : 0;
    // Zero or less from the page, or no check function at all, ends the send without a word from
    // the gate.
    if (count <= 0)
        return;
    if (GateAfterChecks(left, count) == CreditGate::TooFew) {
        MsgBox(CreditGateText(CreditGate::TooFew), MsgIcon::Warning, MsgButtons::Ok,
               CreditGateTitle(CreditGate::TooFew));
        OpenChargeSheet(window);
        return;
    }
    bulkSendOpener()(&window, sendType, count);
}

void OpenChargeSheet(frmSMSMain& window) {
    dlgSMSChargeInfor sheet(&window);
    RunDialog(sheet);
}
