/*
 * Builds the form for the shop's SMS web account, fills it from the stored account and writes it
 * back. The constructor only lays out the widgets; showEvent passes on to activateWhenShown, and
 * firstActivation then reads the account into the boxes. save() checks the five boxes, writes them
 * with the two switches as one WebSmsAccountForm, and on success closes the dialog and calls
 * LoadSMSSetup. The index of a box means the same thing in kRows, the object names,
 * firstActivation and save(), so a box that moves has to move in all of them.
 */
#include "sms/web/ui/dlgWebSMSSetup.h"

#include "core/app/MsgBox.h"
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "core/text/KeyMap.h"
#include "sms/ui/SmsDialogFrame.h"
#include "sms/ui/SmsPageParts.h"
#include "sms/web/NerrowStart.h"
#include "sms/web/WebSmsAccountStore.h"
#include "sms/web/ui/WebSmsDialogParts.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/screens/StatusLine.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("문자메시지 환경설정");

// Hangul takes more than one byte a syllable, so a Korean sender name meets its 50 bytes before
// its 50 characters; hence two limits.
struct Row {
    const char* caption;
    int maxChars;
    int maxBytes;
};
const Row kRows[5] = {{"아 이 디 :", 50, 50},
                      {"비밀번호 :", 50, 50},
                      {"도 메 인 :", 100, 100},
                      {"회신번호 :", 15, 15},
                      {"회신명칭 :", 50, 50}};

} // namespace

dlgWebSMSSetup::dlgWebSMSSetup(QWidget* parent) : SmsEntryDialog(parent) {
    setObjectName(QStringLiteral("dlgWebSMSSetup"));
    const SmsTitleStrip strip = MakeSmsDialogFrame(this, QStringLiteral("lblTitle1_1"), kTitle);

    QLabel* head = SmsDialogHead(this, QStringLiteral("lblTitle1_0"),
                                 QStringLiteral("문자메시지 사이트에 가입한 정보를 입력하십시오."));

    QGridLayout* fields = SmsFieldGrid();
    auto* walk = new BoxWalk(this);
    for (int i = 0; i < 5; ++i) {
        m_box[i] = new QLineEdit(this);
        m_box[i]->setObjectName(QStringLiteral("txtUpdate_%1").arg(i));
        m_box[i]->setMaxLength(kRows[i].maxChars);
        if (i == 1)
            MaskWithStars(m_box[i]);
        const FramedBox framed = AddFramedBox(this, fields, i, i, QString::fromUtf8(kRows[i].caption), m_box[i]);
        walk->watch(m_box[i], framed.back);
    }
    m_box[0]->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoAutoUppercase);
    m_box[1]->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    m_box[2]->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoAutoUppercase);
    // This default stays when firstActivation reads no account; a stored domain replaces it.
    m_box[2]->setText(gInstall.smsWebDomain);
    // The number is grouped first, then held to its bytes.
    FormatTelNo(m_box[3]);
    // A loop of its own, because box 3 must have its formatter first. A grouped number such as
    // 010-1234-5678 has 13 characters and fits the 15.
    for (int i = 0; i < 5; ++i)
        LimitByteLen(m_box[i], kRows[i].maxBytes);
    NumKeyOnly(m_box[3]);

    const QString notes[3] = {QStringLiteral("※ 문자메시지 사이트 가입 ID 및 비밀번호 입력"),
                              QStringLiteral("※ 가입시 도메인주소를 입력하여 주십시오."),
                              QStringLiteral("※ 회신번호 및 명칭은 메시지 발송시 전송됩니다.")};
    auto* noteBox = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* note = new QLabel(notes[i], this);
        note->setObjectName(QStringLiteral("Label1_%1").arg(i));
        noteBox->addWidget(note);
    }
    const QString switches[2] = {QStringLiteral("서비스 접수시 문자메시지 자동  발송"),
                                 QStringLiteral("서비스 완료시 문자메시지 자동  발송")};
    auto* switchBox = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        m_option[i] = new QCheckBox(switches[i], this);
        m_option[i]->setObjectName(QStringLiteral("ChkOption_%1").arg(i));
        switchBox->addWidget(m_option[i]);
    }

    const SaveCloseRow foot = layEntry(strip, head, {fields, noteBox, switchBox}, QSize(420, 400));

    for (int i = 0; i < 4; ++i)
        setTabOrder(m_box[i], m_box[i + 1]);
    setTabOrder(m_box[4], foot.save);
    setTabOrder(foot.save, foot.close);

    KeyMap* keys = entryKeys();
    EnterWalksBoxes(keys, m_box, 5);
    // The sender name is the last box: Enter goes on to the switches, never to the save.
    keys->onEnter(m_box[4], [this] { m_option[0]->setFocus(); });
    // Qt makes push buttons in a QDialog auto-default, so Enter in a box could press one; that
    // would clash with the walk set up above.
    keys->noDefaultButton().shareWithAll();
}

void dlgWebSMSSetup::showEvent(QShowEvent* event) {
    SmsEntryDialog::showEvent(event);
    activateWhenShown(this);
}

bool dlgWebSMSSetup::firstActivation() {
    SmsOpenDBTwice();
    WebSmsAccountForm form;
    if (ReadWebSmsAccount(&form) == AccountRead::Read) {
        m_box[0]->setText(form.id);
        m_box[1]->setText(form.password);
        m_box[2]->setText(form.domain);
        m_box[3]->setText(form.telNo);
        m_box[4]->setText(form.orgNm);
        m_option[0]->setChecked(form.auto1);
        m_option[1]->setChecked(form.auto2);
    }
    CloseDB();
    return true;
}

void dlgWebSMSSetup::save() {
    // The first box that fails ends the save before the database is opened, so with id and domain
    // both empty only the id is reported.
    for (int i = 0; i < 5; ++i) {
        const QLabel* label = findChild<QLabel*>(QStringLiteral("lblTitle_%1").arg(i));
        if (!CheckRequired(m_box[i], CaptionWithoutBlanks(label)))
            return;
    }
    // Filled by position: the five texts stand side by side, so two swapped ones would still
    // compile and be stored in each other's place.
    const WebSmsAccountForm form{m_box[0]->text(), m_box[1]->text(),       m_box[2]->text(),
                                 m_box[3]->text(), m_box[4]->text(),       m_option[0]->isChecked(),
                                 m_option[1]->isChecked()};
    WriteResult saved = WriteResult::Failed;
    {
        // The block ends the guard before a message box opens, so the program is not marked busy
        // while the user reads it.
        BusyGuard busy(this);
        SmsOpenDBTwice();
        saved = SaveWebSmsAccount(form);
        CloseDB();
    }
    if (saved == WriteResult::Gone) {
        MsgBox(NoWebSmsAccountText(), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("환경설정"));
        return;
    }
    if (saved != WriteResult::Done)
        return;
    MsgBox(QStringLiteral("정상적으로 문자메시지 환경설정을 완료하였습니다."), MsgIcon::Information, MsgButtons::Ok,
           QStringLiteral("환경설정"));
    // accept() hides the dialog and sets its result but returns here, so LoadSMSSetup still runs
    // before a caller's exec() comes back.
    accept();
    LoadSMSSetup();
}
