/*
 * Fills the detail labels with one message and cancels that message while it still waits.
 * Sp_SMSDeTail() must run first, because it leaves the message key as a tag on the status label,
 * and CancelReserved() takes both the key and the waiting state back from that label. cancelled()
 * is emitted after each cancel that was tried, whatever its result, so that a listener can read
 * its list again.
 */
#include "sms/central/ui/dlgSMSShowDetail.h"

#include "core/db/CentralDb.h"
#include "comms/CentralSms.h"
#include "core/db/DBConnect.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "sms/central/SmsHistory.h"
#include "widgets/screens/StatusLine.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kWaiting = QStringLiteral("예약중");

} // namespace

dlgSMSShowDetail::dlgSMSShowDetail(QWidget* parent) : SmsDetailDialog(parent) {}

void dlgSMSShowDetail::Sp_SMSDeTail(int nSMSKey, const QString& nYearMonth) {
    if (gBusy)
        return;
    // Clearing comes before the read, so a failed read or an unknown key cannot leave the previous
    // message on show.
    clearFields();
    SmsDetail detail;
    {
        BusyGuard busy(this);
        if (!ReadSmsDetail(nSMSKey, nYearMonth, &detail))
            return; // reported: the labels stay empty
    }
    if (!detail.found)
        return;
    m_value[0]->setText(detail.statusNm);
    SetTag(m_value[0], detail.key);
    m_value[1]->setText(detail.name);
    m_value[2]->setText(detail.phone);
    m_value[3]->setText(detail.date);
    m_value[4]->setText(detail.reason);
    m_text->setPlainText(detail.text);
    SetTag(m_text, detail.key);
    if (detail.status != u"1")
        m_cancel->hide();
}

void dlgSMSShowDetail::CancelReserved() {
    if (gBusy)
        return;
    // The label text decides here, so a dialog with empty labels is refused just like a finished
    // message.
    if (m_value[0]->text() != kWaiting) {
        MsgBox(FinishedCannotCancelText(), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("문자메시지"));
        return;
    }
    bool ok = false;
    bool linkLost = false;
    {
        BusyGuard busy(this);
        // A service that cannot be reached has been reported: nothing was tried, the dialog stays.
        if (!OpenSMSDB() && !OpenSMSDB())
            return;
        ok = CancelSMS(GetTag(m_value[0]).toInt());
        // Asked right after the failed cancel, before another database call could replace the last
        // failure.
        linkLost = !ok && LinkLostAtLastFailure();
        if (ok)
            CloseDB();
    }
    accept();
    if (ok) {
        MsgBox(DetailCancelledText(), MsgIcon::Information, MsgButtons::Ok, QStringLiteral("문자메시지 예약취소"));
    } else if (linkLost) {
        // The link went with the answer: whether the service cancelled it, only the list can tell.
        MsgBox(CancelUnknownText(), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("문자메시지 취소 실패!!!"));
    } else {
        MsgBox(DetailNotCancelledText(), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("문자메시지 취소 실패!!!"));
    }
    Q_EMIT cancelled();
}
