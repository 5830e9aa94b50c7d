/*
 * Lays out the detail dialog of one message and handles its closing, leaving the reading and the
 * cancelling to the derived dialog. Buttons and keys meet in the same two methods: cancelPressed
 * for "예약취소" and F12, reject for "취소(ESC)" and Esc.
 */
#include "sms/ui/SmsDetailDialog.h"

#include "core/app/WidgetTag.h"
#include "core/settings/Session.h"
#include "core/text/KeyMap.h"
#include "sms/ui/SmsDialogFrame.h"
#include "sms/ui/SmsPageParts.h"
#include "widgets/inputs/DialogLook.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

SmsDetailDialog::SmsDetailDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgSMSShowDetail"));
    const SmsTitleStrip strip =
        MakeSmsDialogFrame(this, QStringLiteral("lblTitle"), QStringLiteral("문자메시지 상세보기"));

    QLabel* head = SmsPageHeading(QStringLiteral("문자메시지 보낸 내역을 확인하실수가 있습니다."), this);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("LblTmpContent"));
    m_text->setReadOnly(true);
    m_text->setFixedSize(180, 150);

    // Also fills m_value, the labels that clearFields empties and label(i) hands out.
    QGridLayout* fields = LayDetailFields(this, &m_value);
    const QString cancelTip = QStringLiteral("예약취소는 발송 1일전까지만 가능합니다.");

    m_cancel = MakeButton(QStringLiteral("BtnSendS_0"), QStringLiteral("예약취소"), this);
    m_cancel->setToolTip(cancelTip);
    QPushButton* close = MakeButton(QStringLiteral("BtnSendS_1"), QStringLiteral("취소(ESC)"), this);
    connect(m_cancel, &QPushButton::clicked, this, [this] { cancelPressed(); });
    connect(close, &QPushButton::clicked, this, [this] { reject(); });

    auto* row = new QHBoxLayout;
    row->addWidget(m_text);
    row->addLayout(fields, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(cancelTip, this), 1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(close);
    QVBoxLayout* body = MakeSmsDialogBody(this, strip, {14, 10, 14, 12});
    body->setSpacing(10);
    body->addWidget(head);
    body->addLayout(row);
    body->addLayout(buttons);
    resize(460, 260);

    (new KeyMap(this))
        ->on(Qt::Key_F12, [this] { cancelPressed(); })
        .on(Qt::Key_Escape, [this] { reject(); })
        .noDefaultButton()
        .shareWithAll();
}

// Tags go along with the texts, so nothing of the message shown before can be read from them.
void SmsDetailDialog::clearFields() {
    for (QLabel* l : m_value) {
        l->clear();
        SetTag(l, QString());
    }
    m_text->clear();
    SetTag(m_text, QString());
}

void SmsDetailDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs at each showing, when the dialog already has its size.
    CentreOnScreen(this);
}

// Closing by the window frame comes through here too, as QDialog answers it with reject. While the
// program is busy the dialog therefore stays open whichever way it is dismissed.
void SmsDetailDialog::reject() {
    if (gBusy)
        return;
    QDialog::reject();
}
