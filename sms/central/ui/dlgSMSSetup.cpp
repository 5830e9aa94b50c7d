/*
 * Builds a five-row form, fills it from the shop's stored row on first activation and writes three
 * of the boxes back on save. One index, 0 to 4, ties together the caption, hint, box, frame and
 * loaded value of a row, so the arrays in the constructor and in firstActivation() must keep the
 * same order. A save that succeeds closes the dialog, while a failed check or a failed write
 * leaves it open with the typed text. gBusy holds off saving and closing while database work runs.
 */
#include "sms/central/ui/dlgSMSSetup.h"

#include "comms/CentralSms.h"
#include "core/app/MsgBox.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "core/text/KeyMap.h"
#include "sms/central/SmsSetupStore.h"
#include "sms/ui/SmsDialogFrame.h"
#include "sms/ui/SmsPageParts.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/screens/StatusLine.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kPlainBack = QStringLiteral("background-color: white;");
const QString kLockedBack = QStringLiteral("background-color: rgb(230, 230, 230);");

// Rows 1 to 3 can be changed; rows 0 and 4 show dates, so editable(0) and editable(4) are false
// and those boxes come out grey and read-only.
bool editable(int i) {
    return i >= 1 && i <= 3;
}

} // namespace

dlgSMSSetup::dlgSMSSetup(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgSMSSetup"));
    const SmsTitleStrip strip = MakeSmsDialogFrame(this, QStringLiteral("lblTitle_5"), QStringLiteral("문자메시지 환경설정"));

    const QString captions[5] = {QStringLiteral("개통일시 :"), QStringLiteral("회신명칭 :"), QStringLiteral("회신번호 :"),
                                 QStringLiteral("팩스번호 :"), QStringLiteral("충전일시 :")};
    const QString hints[5] = {QString(), QStringLiteral("[회신명칭] : 문구자동변환"),
                              QStringLiteral("[회신번호] : 문구자동변환"), QStringLiteral("[회신팩스] : 문구자동변환"),
                              QString()};
    QGridLayout* fields = SmsFieldGrid();
    for (int i = 0; i < 5; ++i) {
        const FramedLine line =
            AddFramedLine(this, fields, i, i, captions[i], QStringLiteral("txtUpdate_%1").arg(i),
                          editable(i) ? kPlainBack : kLockedBack, false);
        m_back[i] = line.back;
        m_box[i] = line.box;
        m_box[i]->setReadOnly(!editable(i));
        if (!hints[i].isEmpty())
            fields->addWidget(new QLabel(hints[i], this), i, 2);
    }
    m_box[1]->setProperty("boxCaption", QStringLiteral("회신명칭"));
    LimitByteLen(m_box[1], kSetupNameBytes);
    // Boxes 2 and 3 both hold telephone numbers, so they share one change handler and one key
    // limit, while the name box is limited by its byte length.
    for (const int i : {2, 3}) {
        OnBoxChange(m_box[i], [](const BoxText& now) { return SetupTelNoText(now); });
        NumKeyOnly(m_box[i]);
    }
    m_box[2]->setProperty("boxCaption", QStringLiteral("회신번호"));
    m_box[3]->setProperty("boxCaption", QStringLiteral("팩스번호"));

    const QString& support = gInstall.supportTel;
    auto* notes = new QVBoxLayout;
    for (const QString& line : {QStringLiteral("※ 회신번호는 필수항목 입니다."),
                                QStringLiteral("※ 회신명칭은 [보내는사람]으로 자동 변환 됩니다."), ApplyLineText(support)})
        notes->addWidget(new QLabel(line, this));
    // The notice is built here but stays hidden until a read or a save finds that the shop has no
    // row; save() also uses its text for the message box.
    m_open = new QLabel(NotAppliedText(support), this);
    m_open->setObjectName(QStringLiteral("LblOpen"));
    m_open->setTextFormat(Qt::PlainText);
    m_open->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_open->hide();
    notes->addWidget(m_open);

    const SaveCloseRow foot = LaySaveCloseRow(this, [this](int i) {
        if (i == 0)
            save();
        else
            reject();
    });

    QVBoxLayout* body = MakeSmsDialogBody(this, strip, {14, 10, 14, 12});
    body->setSpacing(10);
    body->addLayout(fields);
    body->addLayout(notes);
    body->addLayout(foot.layout);
    resize(470, 330);

    KeyMap* keys = new KeyMap(this);
    keys->on(Qt::Key_F12, [this] { save(); }).on(Qt::Key_Escape, [this] { reject(); });
    EnterWalksBoxes(keys, m_box, 5);
    // Box 4 is also among the five handed to EnterWalksBoxes(); here Enter in it is bound to
    // save().
    keys->onEnter(m_box[4], [this] { save(); }).noDefaultButton().shareWithAll();
}

// The event still goes on to QDialog, so the activation hook adds to the normal handling and
// replaces none of it.
bool dlgSMSSetup::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(event);
}

void dlgSMSSetup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(this);
    activateWhenShown(this);
}

// The read fills a local row first, and the boxes are touched only once it is known not to have
// failed. With NoRow they take what the local row holds, and the red notice appears.
bool dlgSMSSetup::firstActivation() {
    SmsSetupRow row;
    SetupRead read;
    {
        BusyGuard busy(this);
        read = ReadSmsSetup(&row);
    }
    if (read == SetupRead::Failed)
        return true; // reported: the boxes stay empty, LblOpen hidden
    const QString values[5] = {row.regDt, row.custNm, row.telNo, row.faxNo, row.curChargeDt};
    for (int i = 0; i < 5; ++i)
        m_box[i]->setText(values[i]);
    m_open->setVisible(read == SetupRead::NoRow);
    return true;
}

// The checks stop at the first failure: name present, number present, then name sendable. None of
// them covers the fax number, which the notes on the form do not call required.
void dlgSMSSetup::save() {
    if (gBusy)
        return;
    if (!CheckRequired(m_box[1], QStringLiteral("회신명칭")) || !CheckRequired(m_box[2], QStringLiteral("회신번호")))
        return;
    if (!IsSendableName(m_box[1]->text())) {
        MsgBox(NameNotSendableText(), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("회신명칭"));
        m_box[1]->setFocus();
        return;
    }
    SetupSave saved;
    {
        BusyGuard busy(this);
        saved = SaveSmsSetup(m_box[1]->text(), m_box[2]->text(), m_box[3]->text());
    }
    if (saved == SetupSave::Failed)
        return; // reported: the dialog keeps what was typed
    if (saved == SetupSave::NoRow) {
        // A shop that has not applied has no row to change: it hears so, and nothing is written.
        m_open->show();
        MsgBox(m_open->text(), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("문자메시지"));
        return;
    }
    MsgBox(SetupSavedText(), MsgIcon::Information, MsgButtons::Ok, QStringLiteral("문자메시지"));
    // The account status is read after accept(), when the new values are already stored.
    accept();
    GetSMSStatus();
}

// SetupBoxEvent() answers with a direction: above zero goes to the next box, below zero to the
// previous one. The event is swallowed only if the focus really moved; otherwise it continues to
// the base class.
bool dlgSMSSetup::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 5; ++i) {
        if (watched != m_box[i])
            continue;
        // An arrow that leaves the box moves the focus as Tab or Shift+Tab does.
        const int step = SetupBoxEvent(m_box[i], m_back[i], event, editable(i));
        if (step != 0 && focusNextPrevChild(step > 0))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Escape, the close button and the window's own close box all end here, as QDialog sends a close
// through reject(), so one test keeps the dialog open during a read or a save.
void dlgSMSSetup::reject() {
    if (gBusy)
        return;
    QDialog::reject();
}
