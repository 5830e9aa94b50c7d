#include "sms/central/ui/dlgSMSShowDetail.h"

#include "core/db/CentralDb.h"
#include "comms/CentralSms.h"
#include "core/db/DBConnect.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "sms/central/SmsHistory.h"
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

const QString kWaiting = QStringLiteral("예약중");
const QString kCancelTip = QStringLiteral("예약취소는 발송 1일전까지만 가능합니다.");

} // namespace

dlgSMSShowDetail::dlgSMSShowDetail(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgSMSShowDetail"));
    const SmsTitleStrip strip = MakeSmsDialogFrame(this, QStringLiteral("lblTitle"), QStringLiteral("문자메시지 상세보기"));

    QLabel* head = SmsPageHeading(QStringLiteral("문자메시지 보낸 내역을 확인하실수가 있습니다."), this);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("LblTmpContent"));
    m_text->setReadOnly(true);
    m_text->setFixedSize(180, 150);

    QGridLayout* fields = LayDetailFields(this, &m_value);
    auto* note = new QLabel(kCancelTip, this);

    m_cancel = MakeButton(QStringLiteral("BtnSendS_0"), QStringLiteral("예약취소"), this);
    m_cancel->setToolTip(kCancelTip);
    QPushButton* close = MakeButton(QStringLiteral("BtnSendS_1"), QStringLiteral("취소(ESC)"), this);
    connect(m_cancel, &QPushButton::clicked, this, &dlgSMSShowDetail::CancelReserved);
    connect(close, &QPushButton::clicked, this, &dlgSMSShowDetail::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(m_text);
    row->addLayout(fields, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note, 1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(close);
    QVBoxLayout* body = MakeSmsDialogBody(this, strip, {14, 10, 14, 12});
    body->setSpacing(10);
    body->addWidget(head);
    body->addLayout(row);
    body->addLayout(buttons);
    resize(460, 260);

    (new KeyMap(this))
        ->on(Qt::Key_F12, [this] { CancelReserved(); })
        .on(Qt::Key_Escape, [this] { reject(); })
        .noDefaultButton()
        .shareWithAll();
}

void dlgSMSShowDetail::Sp_SMSDeTail(int nSMSKey, const QString& nYearMonth) {
    if (gBusy)
        return;
    for (QLabel* l : m_value) {
        l->clear();
        SetTag(l, QString());
    }
    m_text->clear();
    SetTag(m_text, QString());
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

void dlgSMSShowDetail::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(this);
}

void dlgSMSShowDetail::reject() {
    if (gBusy)
        return;
    QDialog::reject();
}
