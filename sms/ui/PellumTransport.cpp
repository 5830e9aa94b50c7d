/*
 * Carries out the central bulk send from inside the transport window. The opener prepares the
 * window and shows it modally; its send button calls run(), which rereads the account, gathers the
 * rows and the message from the page that asked, and passes them to RunBulkSend with the window as
 * the receiver of progress. A return before the job is built leaves the window open for another
 * try.
 */
#include "sms/ui/PellumTransport.h"

#include "comms/CentralSms.h"
#include "core/app/DialogRunner.h"
#include "core/app/MsgBox.h"
#include "core/app/WidgetTag.h"
#include "core/grid/SpreadModel.h"
#include "sms/SmsRunState.h"
#include "sms/ui/GroupSendPage.h"
#include "sms/ui/RecipientGrid.h"
#include "sms/ui/SendPage.h"
#include "sms/ui/dlgSMSChargeInfor.h"
#include "sms/ui/PellumEdition.h"
#include "sms/ui/frmSMSMain.h"
#include "widgets/grid/SpreadGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// Removed rows stay in the list with `takes` false, so that entry i still stands for sheet row i +
// 1. Rows without a number are passed on as well, with an empty one.
QList<BulkRow> SendPageRows(const SpreadGrid& grid) {
    const SpreadModel* s = grid.sheet();
    QList<BulkRow> rows;
    rows.reserve(s->maxRows());
    for (int r = 1; r <= s->maxRows(); ++r) {
        BulkRow row;
        row.takes = !grid.isRowHidden(r - 1);
        row.name = s->text(kRecipientName, r).trimmed();
        row.number = s->text(kRecipientPhone, r).trimmed();
        rows << row;
    }
    return rows;
}

bool PellumTransportRun::run(MakeSMSTransport& window) {
    if (!window.reservedTimeOk())
        return false;
    // Without a fresh reading of the account nothing is sent: the failure has been reported.
    if (!GetSMSStatus())
        return false;
    ShowCentralAccount(*m_main);
    // Taken as a copy, so the job works with the figures checked here. Credit equal to the target
    // passes: 10 left for 10 messages is enough.
    const SmsAccount account = SmsAccountStatus();
    if (account.useCnt < window.targetCount()) {
        MsgBox(BulkCreditShortText(), MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("문자메시지"));
        dlgSMSChargeInfor sheet(&window);
        RunDialog(sheet);
        return false;
    }
    BulkSendJob job;
    job.account = account;
    job.sendTime = window.sendTime();
    QList<BulkRow> rows;
    if (window.p_SendType == 1) {
        job.page = SmsPage::Group;
        job.message = m_main->groupPage()->message()->toPlainText();
        // The group send goes out under the account's own number, the send page under whatever its
        // sender field holds at this moment.
        job.callBackNo = account.telNo;
        rows = GroupSendRows(*m_main->groupPage()->grid(), m_main->groupPage()->records());
    } else {
        job.page = SmsPage::Send;
        job.message = m_main->sendPage()->message()->toPlainText();
        job.callBackNo = m_main->sendPage()->sender()->text();
        rows = SendPageRows(*m_main->RecipientGrid());
    }
    window.startRun();
    window.beginStoppable();
    const BulkSendResult result = RunBulkSend(rows, job, &window);
    // Stop mode ends before the window closes, so a later close is no longer taken for a stop
    // request. The window object belongs to OpenPellumTransport and outlives accept(), which only
    // hides it and ends the modal loop.
    window.endStoppable();
    window.accept();
    if (job.page == SmsPage::Group)
        m_main->groupPage()->UntickGone(HandOffRunState());
    const BulkResultWord word = BulkResultText(result);
    MsgBox(word.text, word.icon, MsgButtons::Ok, QStringLiteral("문자메시지"));
    if (GetSMSStatus())
        ShowCentralAccount(*m_main);
    return true;
}

void OpenPellumTransport(frmSMSMain* main, int sendType, int count) {
    // Declared before the window and so destroyed after it, because the window keeps a bare
    // pointer to the run.
    PellumTransportRun run(main);
    MakeSMSTransport window(&run, main);
    window.p_SendType = sendType;
    window.SetTarget(count);
    if (auto* left = main->findChild<QLabel*>(QStringLiteral("lblSMSCnt")))
        window.SetLeftTag(GetTag(left));
    RunDialog(window);
}
