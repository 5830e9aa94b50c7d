#include "sms/web/ui/dlgWebSMSDetail.h"

#include "core/db/DBConnect.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "sms/web/NerrowStart.h"
#include "sms/web/WebSmsDetail.h"
#include "sms/ui/SmsDialogFrame.h"
#include "sms/ui/SmsPageParts.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/screens/StatusLine.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCancelTip = QStringLiteral("예약취소는 발송 1일전까지만 가능합니다.");

} // namespace

dlgWebSMSDetail::dlgWebSMSDetail(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgSMSShowDetail"));
    const SmsTitleStrip strip =
        MakeSmsDialogFrame(this, QStringLiteral("lblTitle"), QStringLiteral("문자메시지 상세보기"));

    QLabel* head = SmsPageHeading(QStringLiteral("문자메시지 보낸 내역을 확인하실수가 있습니다."), this);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("LblTmpContent"));
    m_text->setReadOnly(true);
    m_text->setFixedSize(180, 150);

    QGridLayout* fields = LayDetailFields(this, &m_value);

    QPushButton* run = MakeButton(QStringLiteral("BtnSendS_0"), QStringLiteral("예약취소"), this);
    run->setToolTip(kCancelTip);
    QPushButton* close = MakeButton(QStringLiteral("BtnSendS_1"), QStringLiteral("취소(ESC)"), this);
    connect(run, &QPushButton::clicked, this, [this] { BtnSendS_Click(0); });
    connect(close, &QPushButton::clicked, this, [this] { BtnSendS_Click(1); });

    auto* row = new QHBoxLayout;
    row->addWidget(m_text);
    row->addLayout(fields, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(kCancelTip, this), 1);
    buttons->addWidget(run);
    buttons->addWidget(close);
    QVBoxLayout* body = MakeSmsDialogBody(this, strip, {14, 10, 14, 12});
    body->setSpacing(10);
    body->addWidget(head);
    body->addLayout(row);
    body->addLayout(buttons);
    resize(460, 260);

    (new KeyMap(this))
        ->on(Qt::Key_F12, [this] { BtnSendS_Click(0); })
        .on(Qt::Key_Escape, [this] { reject(); })
        .noDefaultButton()
        .shareWithAll();
}

void dlgWebSMSDetail::Sp_SMSDeTail(int key, const QString& year) {
    if (gBusy)
        return;
    gBusy = true;
    for (QLabel* l : m_value) {
        l->clear();
        SetTag(l, QString());
    }
    // The text of a message shown before goes too: a key that finds nothing shows none.
    m_text->clear();
    SetTag(m_text, QString());
    WebSmsDetail d;
    // A failure has been reported, and the reporter has cleared the busy flag.
    if (!SmsOpenDBTwice() || !ReadWebSmsDetail(key, year, &d))
        return;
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
    Q_EMIT cancelled();
}

void dlgWebSMSDetail::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(this);
}

void dlgWebSMSDetail::reject() {
    if (gBusy)
        return;
    QDialog::reject();
}
