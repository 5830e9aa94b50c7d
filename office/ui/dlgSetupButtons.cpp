// The settings dialog's buttons: save and close, and the actions of its pages.
#include "office/ui/dlgSetup.h"

#include "core/db/DBConnect.h"
#include "core/files/FtpClient.h"
#include "core/files/Desktop.h"
#include "widgets/inputs/FileChooser.h"
#include "widgets/inputs/InputMask.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "widgets/screens/StatusLine.h"
#include "widgets/dialogs/dlgAddressSerch.h"
#include "office/SetupActions.h"
#include "office/ui/SetupPageBuilder.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// Closing comes before the checks, so incomplete input can always be abandoned. For a save, the
// input checks run before the rights check and the connection, so a plain typing mistake never
// reaches the database.
void dlgSetup::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    if (index == 1) {
        reject();
        return;
    }
    if (index != 0)
        return;
    // The order follows text boxes 0, 1 and 2, which the loop below indexes with the same number.
    const char* const required[] = {
        "필수항목 :  사업자 등록번호는 필수항목입니다. 사업자 등록번호를 반드시 입력 하여 주십시오.",
        "필수항목 :  상호명은 필수항목입니다. 상호명을 반드시 입력 하여 주십시오.",
        "필수항목 :  대표자명은 필수항목입니다. 대표자명을 반드시 입력 하여 주십시오.",
    };
    // Stops at the first empty box, so the user gets one message at a time. Spaces alone count as
    // empty.
    for (int i = 0; i < 3; ++i) {
        auto* box = findChild<QLineEdit*>(SetupControlName("txtUpdate", i));
        if (!box->text().trimmed().isEmpty())
            continue;
        MsgBox(QString::fromUtf8(required[i]), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("필수항목"));
        // The page is switched before the focus is set, because the box may be on a hidden page.
        // Switching can also move the focus to the page's own first field, so the box must be
        // focused afterwards.
        TreeView1_NodeClick(QStringLiteral("COMPANY"));
        box->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A rate above 100 would give a renter more points than the rental cost.
    auto* points = findChild<QLineEdit*>(SetupControlName("txtUpdate", 14));
    if (SetupPointRateOutOfRange(points->text())) {
        MsgBox(QStringLiteral("이용포인트 : 이용포인트는 대여완료 합계금액 중 포인트로 적립할 비율(%)입니다. "
                              "0에서 100 사이의 숫자를 입력하여 주십시오."),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("이용포인트"));
        TreeView1_NodeClick(QStringLiteral("COMPANY"));
        points->setFocus(Qt::OtherFocusReason);
        points->selectAll();
        return;
    }
    if (!CanUpdate(kSetupModuleCd))
        return;
    // Without a connection after the second try the save would only fail again.
    if (!OpenDB() && !OpenDB())
        return;
    const bool saved = SaveSetup();
    CloseDB();
    if (!saved)
        return; // what the user typed stays
    // Reached only after a successful save, so the settings held in memory are not refreshed from
    // a failed one.
    ReadSetupData();
    ReadSmsSetup();
    // m_boolAdd was set by SaveSetup just above and picks the word for "registered" or "changed"
    // in the message and its title.
    const QString done = m_boolAdd ? QStringLiteral("등록") : QStringLiteral("수정");
    MsgBox(QStringLiteral("정상적으로 환경설정을 ") + done + QStringLiteral(" 하였습니다."),
           MsgIcon::Information, MsgButtons::Ok, QStringLiteral("환경설정 ") + done + QStringLiteral("완료"));
    accept();
}

bool dlgSetup::SaveSetup() {
    BusyGuard busy(this);
    const SetupFormValues form = formValues();
    QStringList keep;
    for (const SetupField& f : SetupFieldList()) {
        // Both conditions are needed. If two secrets could not be read and the user types a new
        // value for one, only the other is kept as stored and the typed one is written.
        if (m_unreadSecrets.contains(f.column) && form.value(f.control).toString().isEmpty())
            keep << f.column;
    }
    bool inserted = false;
    if (!SaveSetupRow(SetupValuesFromForm(form), &inserted, keep))
        return false;
    // Set only on success, so a failed save leaves the earlier value.
    m_boolAdd = inserted;
    return true;
}

void dlgSetup::BtnFTPServer_Click() {
    if (gBusy)
        return;
    // Labels 1 to 4 belong to text boxes 22 to 25: i = 1 checks box 22 and i = 4 checks box 25.
    // The captions are used without their spaces in the message.
    for (int i = 1; i <= 4; ++i) {
        const QString caption =
            findChild<QLabel*>(SetupControlName("LblTitle", i))->text().remove(QLatin1Char(' '));
        if (!CheckRequired(findChild<QLineEdit*>(SetupControlName("txtUpdate", 21 + i)), caption))
            return;
    }
    // What the page shows is tried, so that a server can be checked before it is saved.
    const auto box = [this](int index) { return findChild<QLineEdit*>(SetupControlName("txtUpdate", index))->text(); };
    // The values follow the member order of FtpSettings, not the box order: box 25 comes second.
    // Box 24 is passed exactly as typed, while the other three are trimmed.
    const FtpSettings typed{box(22).trimmed(), box(25).trimmed(), box(23).trimmed(), box(24),
                            findChild<QCheckBox*>(QStringLiteral("ChkPassive"))->isChecked()};
    bool connected = false;
    {
        // The inner block ends the busy state as soon as the test returns, before the result is
        // shown.
        BusyGuard busy(this);
        connected = TestFileServer(typed);
    }
    auto* status = findChild<QLabel*>(QStringLiteral("LblFTPStatus"));
    status->setText(connected ? QStringLiteral("연결되었습니다.!!!")
                              : QStringLiteral("연결되지 않았습니다.!!!"));
    QPalette colour = status->palette();
    colour.setColor(QPalette::WindowText, connected ? QColor(Qt::blue) : QColor(Qt::red));
    status->setPalette(colour);
}

void dlgSetup::BtnE_Tax_Click() {
    if (gBusy)
        return;
    RunWebPage(gInstall.etaxUrl, QStringLiteral("ETAXURL"));
}

void dlgSetup::BtnReport_Click(int index) {
    if (gBusy)
        return;
    if (index == 0) {
        const QString chosen =
            ChooseFile(this, QStringLiteral("도장이미지 선택"), QStringLiteral("이미지파일 (*.bmp *.jpg)"))
                .trimmed();
        // Cancelling the chooser gives empty text, and the present seal then stays.
        if (chosen.isEmpty() || !QFileInfo::exists(chosen))
            return;
        const bool installed = InstallSealImage(chosen);
        showSealImage(); // what the documents will print
        if (installed) {
            MsgBox(QStringLiteral("도장이미지 설정이 완료 되었습니다."), MsgIcon::Information, MsgButtons::Ok,
                   QStringLiteral("도장이미지 선택"));
        }
    } else if (index == 1) {
        RemoveSealImage();
        // Redrawn from the file, so the picture disappears only if the file is really gone.
        showSealImage();
    }
}

void dlgSetup::BtnReportsrh_Click() {
    if (gBusy)
        return;
    const QString chosen =
        ChooseFile(this, QStringLiteral("출력물(엑셀)파일 선택"), QStringLiteral("엑셀파일 (*.xls *.xlsx)"))
            .trimmed();
    // Puts the path in the box and nothing more; cancelling keeps the old path.
    if (!chosen.isEmpty() && QFileInfo::exists(chosen))
        findChild<QLineEdit*>(QStringLiteral("txtReportFilePath"))
            ->setText(QFileInfo(chosen).absoluteFilePath());
}

void dlgSetup::BtnSerchJuSo_Click() {
    if (gBusy)
        return;
    ShowAddressSearch(this, QStringLiteral("SETUP"));
    // Whatever the search did, the user lands in box 7 with the cursor at its end, ready to add to
    // the address.
    auto* rest = findChild<QLineEdit*>(SetupControlName("txtUpdate", 7));
    rest->setFocus(Qt::OtherFocusReason);
    rest->setCursorPosition(int(rest->text().size()));
}

// Runs on a user's click. Qt does not emit clicked for setChecked, so values applied by applyForm
// do not come through here.
void dlgSetup::ChkSMS_Click(int index) {
    if (gBusy)
        return;
    auto* check = findChild<QCheckBox*>(SetupControlName("ChkSMS", index));
    auto* text = findChild<QPlainTextEdit*>(SetupControlName("txtUpdateSMSTitle", index));
    if (!check || !text)
        return;
    PaintSetupBox(text, check->isChecked() ? QColor(Qt::white) : kGreyBox);
    // An unticked message is read-only and grey but not disabled, so its text remains readable.
    text->setReadOnly(!check->isChecked());
    if (check->isChecked())
        text->setFocus(Qt::OtherFocusReason);
}

void dlgSetup::CommandButtonX1_Click() {
    if (gBusy)
        return;
    // Closes without saving before the list opens, so edits made in the dialog are dropped. The
    // opener is optional and is skipped when none was set.
    reject();
    if (m_openInsuList)
        m_openInsuList();
}
