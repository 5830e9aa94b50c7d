/*
 * Carries out a bulk send from the window that shows its progress. OpenPellumTransport sets up the
 * run and the window; run then checks the reserved time and the credit, gathers message, callback
 * number and rows from the page that asked, and hands them to RunBulkSend. Progress and stop
 * requests pass between the sender and the window through a small forwarding view. Afterwards the
 * window closes, the result is shown and the account is read again.
 */
#include "sms/central/ui/PellumTransport.h"

#include "comms/CentralSms.h"
#include "core/app/DialogRunner.h"
#include "core/app/MsgBox.h"
#include "core/app/WidgetTag.h"
#include "core/settings/OfficeClock.h"
#include "core/grid/SpreadModel.h"
#include "sms/SmsRunState.h"
#include "sms/central/ui/GroupSendPage.h"
#include "sms/ui/RecipientGrid.h"
#include "sms/ui/SendPage.h"
#include "sms/central/ui/dlgSMSChargeInfor.h"
#include "sms/central/ui/PellumWindowParts.h"
#include "sms/ui/frmSMSMain.h"
#include "widgets/grid/SpreadGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The run's progress, told to the window.
class WindowView : public BulkSendView {
public:
    // Keeps only a reference, so the window must outlive the view; run creates the view on its
    // stack for a single send.
    explicit WindowView(MakeSMSTransport& window) : m_window(window) {}
    void counted(int sent, int failed) override { m_window.counted(sent, failed); }
    void processed(int count) override { m_window.processed(count); }
    void atRow(int row) override { m_window.atRow(row); }
    void done() override { m_window.done(); }
    bool stopRequested() override { return m_window.stopRequested(); }

private:
    MakeSMSTransport& m_window;
};

} // namespace

QString PellumSendTime(const MakeSMSTransport& window) {
    const std::optional<ReservedPick> pick = window.reservedPick();
    return pick ? ReserveSendTime(pick->date, pick->hourItem, pick->minuteItem) : QString();
}

bool PellumReservedTimeOk(MakeSMSTransport& window) {
    const std::optional<ReservedPick> pick = window.reservedPick();
    if (!pick)
        return true;
    const ReserveCheck check = CheckReserveTime(pick->date, pick->hourItem, pick->minuteItem, OfficeNow());
    if (check == ReserveCheck::Passed)
        return true;
    MsgBox(ReserveCheckText(check), MsgIcon::Critical, MsgButtons::Ok, kReserveCheckTitle);
    // Only a past date sends the focus to the date; every other refusal sends it to the minutes.
    if (check == ReserveCheck::PastDate)
        window.focusReservedDate();
    else
        window.focusReservedMinutes();
    return false;
}

QList<BulkRow> SendPageRows(const SpreadGrid& grid) {
    const SpreadModel* s = grid.sheet();
    QList<BulkRow> rows;
    rows.reserve(s->maxRows());
    for (int r = 1; r <= s->maxRows(); ++r) {
        BulkRow row;
        // Sheet rows count from 1 and the view's rows from 0, so sheet row 1 is asked about as 0.
        // A hidden row is still added, with takes false, which keeps list position and sheet row
        // in step: with row 2 of 3 hidden, the list still has three entries.
        row.takes = !grid.isRowHidden(r - 1);
        row.name = s->text(kRecipientName, r).trimmed();
        row.number = s->text(kRecipientPhone, r).trimmed();
        rows << row;
    }
    return rows;
}

// Each false return comes before startRun, so nothing has been sent and the window has not been
// closed.
bool PellumTransportRun::run(MakeSMSTransport& window) {
    if (!PellumReservedTimeOk(window))
        return false;
    // Without a fresh reading of the account nothing is sent: the failure has been reported.
    if (!GetSMSStatus())
        return false;
    ShowCentralAccount(*m_main);
    // A copy, so the job keeps the values checked here when the account is read again after the
    // send.
    const SmsAccount account = SmsAccountStatus();
    // An exact fit passes: 10 left is enough for 10 recipients.
    if (account.useCnt < window.targetCount()) {
        MsgBox(BulkCreditShortText(), MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("문자메시지"));
        dlgSMSChargeInfor sheet(&window);
        RunDialog(sheet);
        return false;
    }
    BulkSendJob job;
    job.account = account;
    job.sendTime = PellumSendTime(window);
    QList<BulkRow> rows;
    GroupSendPage* group = PellumGroupPage(*m_main);
    // Type 1 without a group page falls through to the send page's message and recipients.
    if (m_sendType == 1 && group) {
        job.page = SmsPage::Group;
        job.message = group->message()->toPlainText();
        // The group page sends under the account's own number, whereas the send page uses what its
        // sender box holds.
        job.callBackNo = account.telNo;
        rows = GroupSendRows(*group->grid(), group->records());
    } else {
        job.page = SmsPage::Send;
        job.message = m_main->sendPage()->message()->toPlainText();
        job.callBackNo = m_main->sendPage()->sender()->text();
        rows = SendPageRows(*m_main->RecipientGrid());
    }
    window.startRun();
    window.beginStoppable();
    WindowView view(window);
    const BulkSendResult result = RunBulkSend(rows, job, &view);
    window.endStoppable();
    // Closed before the result box opens, so the box does not appear over a finished progress
    // window.
    window.accept();
    // The page is Group only where group was found above, so the pointer is not null here.
    if (job.page == SmsPage::Group)
        group->UntickGone(HandOffRunState());
    const BulkResultWord word = BulkResultText(result);
    MsgBox(word.text, word.icon, MsgButtons::Ok, QStringLiteral("문자메시지"));
    // Brings the strip up to date after the send. A failed reading leaves the old figure and does
    // not change the return value.
    if (GetSMSStatus())
        ShowCentralAccount(*m_main);
    return true;
}

void OpenPellumTransport(frmSMSMain* main, int sendType, int count) {
    // Declared before the window, which holds a pointer to it, so that it is destroyed after the
    // window.
    PellumTransportRun run(main, sendType);
    MakeSMSTransport window(&run, main);
    window.SetTarget(count);
    if (auto* left = main->findChild<QLabel*>(QStringLiteral("lblSMSCnt")))
        window.SetLeftTag(GetTag(left));
    RunDialog(window);
}
