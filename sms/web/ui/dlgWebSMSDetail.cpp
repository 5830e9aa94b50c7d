/*
 * Shows one message from a year's log and can cancel it while it is still a reservation.
 * Sp_SMSDeTail fills the fields and keeps the key and message number as widget tags, which
 * CancelReservation later reads back, so it has to run first.
 */
#include "sms/web/ui/dlgWebSMSDetail.h"

#include "core/db/DBConnect.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "sms/web/NerrowStart.h"
#include "sms/web/WebSmsDetail.h"
#include "widgets/screens/StatusLine.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

dlgWebSMSDetail::dlgWebSMSDetail(QWidget* parent) : SmsDetailDialog(parent) {}

void dlgWebSMSDetail::Sp_SMSDeTail(int key, const QString& year) {
    if (gBusy)
        return;
    gBusy = true;
    clearFields();
    WebSmsDetail d;
    // A failure has been reported, and the reporter has cleared the busy flag.
    if (!SmsOpenDBTwice() || !ReadWebSmsDetail(key, year, &d))
        return;
    // When no message is found, the fields stay as clearFields left them.
    if (d.found) {
        m_text->setPlainText(d.content);
        SetTag(m_text, d.messageNo);
        m_value[0]->setText(DetailStatusShown(d.status, d.sendTime, OfficeToday()));
        SetTag(m_value[0], d.key);
        m_value[1]->setText(d.name);
        m_value[2]->setText(d.telNo);
        m_value[3]->setText(d.sendTime);
        m_value[4]->setText(d.failure);
    }
    CloseDB();
    gBusy = false;
}

void dlgWebSMSDetail::BtnSendS_Click(int index) {
    if (gBusy)
        return;
    if (index != 0) {
        reject();
        return;
    }
    // The test is on the displayed text, so DetailStatusShown must give exactly this word for a
    // reservation; changing the wording in one place would block cancelling.
    if (m_value[0]->text() != QStringLiteral("예약중")) {
        MsgBox(DetailCannotCancelText(), MsgIcon::Critical, MsgButtons::Ok,
               QStringLiteral("문자메시지 예약취소"));
        return;
    }
    CancelReservation();
}

void dlgWebSMSDetail::CancelReservation() {
    DetailCancel outcome = DetailCancel::Broken;
    {
        // The inner scope lifts the busy state before the dialog closes and the messages appear.
        BusyGuard busy(this);
        outcome = CancelWebReservation(GetTag(m_value[0]), GetTag(m_text), m_value[3]->text());
    }
    // The reporter has said what failed on the way; the dialog stays for another try.
    if (outcome == DetailCancel::Broken)
        return;
    accept();
    if (outcome == DetailCancel::Done)
        MsgBox(DetailCancelDoneText(), MsgIcon::Information, MsgButtons::Ok,
               QStringLiteral("문자메시지 예약취소"));
    else
        MsgBox(DetailCancelFailedText(), MsgIcon::Critical, MsgButtons::Ok,
               QStringLiteral("문자메시지 취소 실패!!!"));
    // Sent after a refused cancellation as well as a successful one, so the listening send list
    // reads the log again in both cases.
    Q_EMIT cancelled();
}
