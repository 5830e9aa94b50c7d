/*
 * Asks for one group name and stores it as a new group or as the new name of an existing one. It
 * starts out adding; setRename() has to be called before the dialog is run to switch it over, and
 * it leaves the group's code in the Tag of the name box, where save() picks it up. The dialog is
 * accepted only after a successful write, so callers can take that result as the sign to reload.
 */
#include "sms/ui/dlgSMSGroupMst.h"

#include "core/app/MsgBox.h"
#include "core/app/WidgetTag.h"
#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/text/KeyMap.h"
#include "sms/SmsGroupStore.h"
#include "sms/ui/SmsDialogFrame.h"
#include "sms/ui/SmsPageParts.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/screens/StatusLine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kAddTitle = QStringLiteral("그룹등록");

} // namespace

dlgSMSGroupMst::dlgSMSGroupMst(QWidget* parent) : SmsEntryDialog(parent) {
    setObjectName(QStringLiteral("dlgSMSGroupMst"));
    const SmsTitleStrip strip = MakeSmsDialogFrame(this, QStringLiteral("lblTitle_1"), QStringLiteral("그룹 등록"));
    m_title = strip.caption;

    QLabel* head = SmsDialogHead(this, QStringLiteral("lblTitle_0"),
                                 QStringLiteral("문자메시지 발송그룹을 설정합니다."));
    auto* caption = new QLabel(QStringLiteral("그룹 명칭 :"), this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtGroupNm"));
    m_name->setMaxLength(40);
    caption->setBuddy(m_name);
    LimitByteLen(m_name, kGroupNameBytes);

    auto* field = new QHBoxLayout;
    field->addWidget(caption);
    field->addWidget(m_name, 1);
    layEntry(strip, head, {field}, QSize(380, 150));

    entryKeys()->onEnter(m_name, [this] { save(); }).noDefaultButton().shareWithAll();
}

// The flag, the captions and the Tag change together; with pboolAdd still true, save() would add a
// second group under the edited name.
void dlgSMSGroupMst::setRename(int group, const QString& name) {
    setWindowTitle(QStringLiteral("그룹 수정"));
    m_title->setText(QStringLiteral("그룹 수정"));
    pboolAdd = false;
    m_name->setText(name);
    SetTag(m_name, QString::number(group));
}

void dlgSMSGroupMst::showEvent(QShowEvent* event) {
    SmsEntryDialog::showEvent(event);
    m_name->setFocus();
}

void dlgSMSGroupMst::save() {
    if (m_name->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("그룹명칭을 입력하여 주십시오."), MsgIcon::Critical, MsgButtons::Ok, kAddTitle);
        m_name->setFocus();
        return;
    }
    // Only one of the two is set by a write; both start as Failed, so whatever is not reached
    // counts as not done.
    GroupAdd added = GroupAdd::Failed;
    WriteResult renamed = WriteResult::Failed;
    {
        // The block ends the busy state and closes the connection before any message appears. If
        // both attempts to open fail, the dialog stays open with the name as typed.
        BusyGuard busy(this);
        if (!OpenDB() && !OpenDB())
            return;
        if (pboolAdd)
            added = AddGroup(m_name->text());
        else
            renamed = RenameGroup(GetTag(m_name).toInt(), m_name->text());
        CloseDB();
    }
    if (pboolAdd) {
        // A taken name returns the focus to the box for another try.
        if (added == GroupAdd::NameTaken) {
            MsgBox(QStringLiteral("이미 등록된 그룹명칭입니다. 확인하여 주십시오.!"), MsgIcon::Critical,
                   MsgButtons::Ok, QStringLiteral("기 등록된 그룹"));
            m_name->setFocus();
        }
        if (added != GroupAdd::Added)
            return;
        MsgBox(QStringLiteral("정상적으로 그룹을 등록 하였습니다."), MsgIcon::Information, MsgButtons::Ok, kAddTitle);
    } else {
        if (renamed == WriteResult::Gone)
            ShowRecordGone(QStringLiteral("그룹수정"));
        if (renamed != WriteResult::Done)
            return;
        MsgBox(QStringLiteral("정상적으로 그룹을 수정 하였습니다."), MsgIcon::Information, MsgButtons::Ok,
               QStringLiteral("그룹수정"));
    }
    accept();
}
