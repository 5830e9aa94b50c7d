/*
 * Supplies the SMS window with its central-account behaviour: it builds the history, charges and
 * group-send pages, wires their signals back to the window, and fills the account strip. A send
 * from either page goes through RunCreditGate, which reads the account, runs that page's checks
 * and then calls the replaceable bulk-send opener. The account status read last is the shared
 * state behind the strip, the sender number and the placeholders, so they change only after
 * GetSMSStatus has run again. The pages belong to the window and are held here by guarded
 * pointers.
 */
#include "sms/central/ui/PellumEdition.h"

#include "comms/CentralSms.h"
#include "comms/SmsData.h"
#include "core/app/DialogRunner.h"
#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/app/WidgetTag.h"
#include "core/db/DBConnect.h"
#include "core/files/Desktop.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "sms/SmsRunState.h"
#include "sms/SmsSendRules.h"
#include "sms/central/ui/ChargesPage.h"
#include "sms/central/ui/GroupSendPage.h"
#include "sms/central/ui/HistoryPage.h"
#include "sms/central/ui/PellumTransport.h"
#include "sms/central/ui/PellumWindowParts.h"
#include "sms/ui/SendPage.h"
#include "sms/ui/SmsCombos.h"
#include "sms/ui/TemplateCards.h"
#include "sms/central/ui/dlgSMSChargeInfor.h"
#include "sms/central/ui/dlgSMSSetup.h"
#include "sms/ui/frmSMSMain.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Returned by reference so that SetBulkSendOpener can assign to it; the static is set to
// OpenPellumTransport on the first call.
PellumEdition::BulkSendOpener& bulkSendOpener() {
    static PellumEdition::BulkSendOpener opener = OpenPellumTransport;
    return opener;
}

} // namespace

PellumEdition::BulkSendOpener PellumEdition::SetBulkSendOpener(BulkSendOpener opener) {
    // Copied out before the assignment, so the caller can hand it back later to restore it.
    BulkSendOpener old = bulkSendOpener();
    bulkSendOpener() = opener ? std::move(opener) : BulkSendOpener(OpenPellumTransport);
    return old;
}

PellumEdition& PellumEdition::of(const frmSMSMain& window) {
    // The cast is unchecked: the window must have been made with a PellumEdition, as SmsMain does.
    return static_cast<PellumEdition&>(window.edition());
}

HistoryPage* PellumEdition::historyPage() const {
    return m_history;
}

ChargesPage* PellumEdition::chargesPage() const {
    return m_charges;
}

GroupSendPage* PellumEdition::groupPage() const {
    return m_group;
}

QWidget* PellumEdition::makeHistoryPage(frmSMSMain& window) {
    // The window is the parent and deletes the page; the QPointer then turns null by itself.
    m_history = new HistoryPage(&window);
    QObject::connect(m_history, &HistoryPage::accountRead, &window, [&window] { ShowAccountStatus(window); });
    return m_history;
}

QWidget* PellumEdition::makeChargesPage(frmSMSMain& window) {
    m_charges = new ChargesPage(&window);
    return m_charges;
}

void PellumEdition::showCharges(frmSMSMain&) {
    if (m_charges)
        m_charges->showPage();
}

QWidget* PellumEdition::makeGroupPage(frmSMSMain& window) {
    m_group = new GroupSendPage(&window);
    GroupSendPage* page = m_group;
    QObject::connect(page->categories(), &QComboBox::currentIndexChanged, &window, [&window, page] {
        if (!gBusy)
            window.fillCards(page->categories(), 2, true);
    });
    // Type 1 makes send run this page's checks and not those of the send page.
    QObject::connect(page, &GroupSendPage::sendRequested, &window, [this, &window] { send(window, 1); });
    return page;
}

void PellumEdition::showGroupPage(frmSMSMain& window) {
    if (!m_group)
        return;
    const SmsAccount& account = SmsAccountStatus();
    m_group->infoLabels()[3]->setText(account.custNm);
    m_group->infoLabels()[4]->setText(account.telNo);
    QComboBox* categories = m_group->categories();
    // A failed open is tried once more. If both fail, categories and cards stay as they were,
    // while the labels above and the grid below are still dealt with.
    if (OpenDB() || OpenDB()) {
        FillTempCombo(categories);
        // With no category selected the index is -1 and there is no item data to read, so 0 is
        // passed.
        window.GetTempLSub(categories->currentIndex() < 0 ? 0 : categories->currentData().toInt());
        window.SetTempCards(2, 0);
        CloseDB();
    }
    // Laid out only while it has no rows, so showing the page again does not wipe recipients
    // already read into it.
    if (m_group->grid()->sheet()->maxRows() == 0) {
        m_group->grid()->setUpdatesEnabled(false);
        SetSpreadGroupSend(m_group->grid());
        m_group->grid()->setUpdatesEnabled(true);
    }
}

void PellumEdition::load(frmSMSMain& window) {
    ShowCentralAccount(window);
    showSender(window);
    // Pointer and gBusy are reset before the message and the charge sheet open: the sheet refuses
    // to print or close while gBusy is set.
    RestorePointer();
    gBusy = false;
    if (SmsAccountStatus().useCnt <= 0) {
        MsgBox(NoCreditAtStartText(), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("문자메시지 충전"));
        OpenChargeSheet(window);
    }
}

void PellumEdition::showSender(frmSMSMain& window) {
    window.sendPage()->sender()->setText(SmsAccountStatus().telNo);
}

void PellumEdition::send(frmSMSMain& window, int sendType) {
    if (sendType == 1)
        RunCreditGate(window, 1, [this] { return m_group ? m_group->CheckSend() : 0; });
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
    // Runs however the dialog was closed, and shows the account as last read; no new reading is
    // made here.
    ShowAccountStatus(window);
}

void PellumEdition::readHandOff(frmSMSMain& window) {
    // The recipients Orvessa handed over wait on the group-send page.
    GroupSendPage* group = m_group;
    // Released before the count, so it happens even when no recipients were handed over.
    HandOffRunState().release();
    const qint64 handed = group ? CountSMSDataRecords() : 0;
    if (handed <= 0)
        return;
    // The window is switched over before the rows are read, so the page has been brought up by the
    // time its grid is filled.
    window.BtnToolbarDis_Click(5);
    group->ReadSMSDataToGrid();
    group->ShowReadCount(handed);
    // A run of this list that stopped or broke off: what already went is offered no more.
    group->OfferResume(HandOffRunState());
}

QStringList PellumEdition::placeholderValues() const {
    const SmsAccount& account = SmsAccountStatus();
    return {account.custNm, account.telNo, account.faxNo};
}

void ShowAccountStatus(frmSMSMain& window) {
    ShowCentralAccount(window);
    window.showPlaceholders();
}

void RunCreditGate(frmSMSMain& window, int sendType, const std::function<int()>& pageChecks) {
    // A failed read has been reported; the gate goes on with the values read last.
    if (GetSMSStatus())
        ShowCentralAccount(window);
    // Taken once, after the reading, so both gates judge the same figure whatever the page's
    // checks do in between.
    const int left = SmsAccountStatus().useCnt;
    // Asked before the page's checks, so a user with no credit is not led through them first.
    if (GateBeforeChecks(left) == CreditGate::NoneLeft) {
        MsgBox(CreditGateText(CreditGate::NoneLeft), MsgIcon::Critical, MsgButtons::Ok,
               CreditGateTitle(CreditGate::NoneLeft));
        OpenChargeSheet(window);
        return;
    }
    // Missing checks count as 0 and a refused check gives 0; either way nothing is opened.
    const int count = pageChecks ? pageChecks() : 0;
    if (count <= 0)
        return;
    // The case of 5 messages left against 8 recipients: there is credit, but not for all of them.
    if (GateAfterChecks(left, count) == CreditGate::TooFew) {
        MsgBox(CreditGateText(CreditGate::TooFew), MsgIcon::Warning, MsgButtons::Ok,
               CreditGateTitle(CreditGate::TooFew));
        OpenChargeSheet(window);
        return;
    }
    // The count only sets the target. PellumTransportRun::run reads the account again and compares
    // once more before sending.
    bulkSendOpener()(&window, sendType, count);
}

void OpenChargeSheet(frmSMSMain& window) {
    dlgSMSChargeInfor sheet(&window);
    RunDialog(sheet);
}
