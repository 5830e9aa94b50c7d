/*
 * Shows the charge sheet as editable text that can be printed, with a button that opens the
 * joining page. The constructor builds the controls and fills the text from MakeChargeSheet;
 * printing takes whatever the box holds at that moment, edits included. Printing and closing are
 * both refused while gBusy is set.
 */
#include "sms/central/ui/dlgSMSChargeInfor.h"

#include "core/files/Desktop.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "sms/central/ChargeSheet.h"
#include "sms/central/ui/ChargeSheetPrint.h"
#include "widgets/inputs/DialogLook.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

dlgSMSChargeInfor::dlgSMSChargeInfor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgSMSChargeInfor"));
    setWindowTitle(QStringLiteral("요금충전 안내"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(MakeTitleBanner(QStringLiteral("문자메시지 요금 충전 안내 및 서비스 신청"), this), 1);
    QPushButton* close = MakeButton(QStringLiteral("BtnTopFunc"), QStringLiteral("X"), this);
    close->setFixedWidth(28);
    top->addWidget(close);
    layout->addLayout(top);

    m_sheet = new QPlainTextEdit(this);
    m_sheet->setObjectName(QStringLiteral("txtChagrePrint"));
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Korean fixed-width fonts are tried first and the system's own comes last; with wrapping off,
    // text aligned by spaces keeps its columns.
    fixed.setFamilies({QStringLiteral("굴림체"), QStringLiteral("GulimChe"), QStringLiteral("Noto Sans Mono CJK KR"),
                       fixed.family()});
    m_sheet->setFont(fixed);
    m_sheet->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_sheet->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_sheet->setMinimumSize(560, 460);
    layout->addWidget(m_sheet, 1);
    // The box takes at most 2000 characters, as the sheet's form does.
    connect(m_sheet, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_sheet->toPlainText();
        if (text.size() <= 2000)
            return;
        QTextCursor cursor = m_sheet->textCursor();
        const int caret = cursor.position();
        // The excess is cut backwards from the caret, where typed or pasted text has just ended.
        // With 2005 characters and the caret at 100, over is 5 and positions 95 to 100 are
        // removed. The removal fires textChanged again, and that call returns at the length check.
        const int over = int(text.size()) - 2000;
        cursor.setPosition(qMax(0, caret - over));
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });

    auto* buttons = new QHBoxLayout;
    QPushButton* print = MakeButton(QStringLiteral("BtnFunc_0"), QStringLiteral("인쇄(F12)"), this);
    QPushButton* cancel = MakeButton(QStringLiteral("BtnFunc_1"), QStringLiteral("취소(ESC)"), this);
    QPushButton* join = MakeButton(QStringLiteral("BtnFunc_2"), QStringLiteral("가입신청서"), this);
    buttons->addWidget(join);
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, &dlgSMSChargeInfor::PrintChargeSheet);
    connect(cancel, &QPushButton::clicked, this, &dlgSMSChargeInfor::reject);
    connect(close, &QPushButton::clicked, this, &dlgSMSChargeInfor::reject);
    connect(join, &QPushButton::clicked, this, &dlgSMSChargeInfor::OpenChargePage);

    // Load: the sheet from the shop's settings row.
    const ChargeSheet sheet = MakeChargeSheet();
    m_sheet->setPlainText(sheet.text);
    // The text is already in the box at this point; the warning opens from the constructor, before
    // the dialog itself is shown.
    if (sheet.read == ShopRead::NoRow)
        MsgBox(QStringLiteral("업체 정보 : 환경설정에 업체 정보가 없어 업체 정보와 요금 안내를 채우지 못했습니다."),
               MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("문자메시지 요금 정산"));
}

void dlgSMSChargeInfor::PrintChargeSheet() {
    if (gBusy)
        return;
    // The leading colons pick the free function; without them the name would mean this method.
    // When it returns false, no success message follows.
    if (!::PrintChargeSheet(m_sheet->toPlainText()))
        return;
    MsgBox(QStringLiteral("성공적으로 인쇄요청을 완료하였습니다."), MsgIcon::Information, MsgButtons::Ok,
           QStringLiteral("문자메시지 요금 정산"));
}

void dlgSMSChargeInfor::OpenChargePage() {
    // The same address setting and name that PellumEdition::webPage uses for index 0.
    RunWebPage(gInstall.smsJoinUrl, QStringLiteral("SMSJOINURL"));
}

void dlgSMSChargeInfor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F12) {
        PrintChargeSheet();
        return;
    }
    // Other keys keep the dialog's usual handling, so Escape arrives at reject below.
    QDialog::keyPressEvent(event);
}

// Escape, the cancel button and the X button all come through here, so this one check keeps the
// sheet open while the program is busy.
void dlgSMSChargeInfor::reject() {
    if (gBusy)
        return;
    QDialog::reject();
}
