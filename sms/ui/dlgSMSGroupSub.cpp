/*
 * Lets the user add one member to a recipient group, or change one, through a group list, a name
 * box and a number box. The constructor sets it up for adding; setChange switches it to changing
 * and loads the member, whose code then stays in the name box's Tag until save needs it. save
 * checks the input, writes it and accepts the dialog after a successful write; any other outcome
 * leaves it open with the name and number as typed. Each database action opens the connection for
 * itself and closes it before a message box waits for the user.
 */
#include "sms/ui/dlgSMSGroupSub.h"

#include "core/app/MsgBox.h"
#include "core/app/SmsHandOff.h"
#include "core/app/WidgetTag.h"
#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/text/KeyMap.h"
#include "sms/SmsGroupStore.h"
#include "sms/ui/GroupCombo.h"
#include "sms/ui/SmsDialogFrame.h"
#include "sms/ui/SmsPageParts.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/screens/StatusLine.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kMemberTitle = QStringLiteral("발송대상");
const QString kPlainBack = QStringLiteral("background-color: white;");

// The text comes by value, so the caller's string keeps its blanks. Inner blanks go too: "성    명
// :" becomes "성명:".
QString withoutBlanks(QString text) {
    return text.remove(QLatin1Char(' '));
}

} // namespace

dlgSMSGroupSub::dlgSMSGroupSub(QWidget* parent) : SmsEntryDialog(parent) {
    setObjectName(QStringLiteral("dlgSMSGroupSub"));
    const SmsTitleStrip strip = MakeSmsDialogFrame(this, QStringLiteral("lblTitle1_1"), QStringLiteral("구성원 등록"));
    m_title = strip.caption;

    QLabel* head = SmsDialogHead(this, QStringLiteral("lblTitle1_0"),
                                 QStringLiteral("그룹에 소속된 발송대상을 설정합니다."));

    QGridLayout* fields = SmsFieldGrid();
    auto* groupCaption = new QLabel(QStringLiteral("그룹명칭 :"), this);
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("CbGroup"));
    groupCaption->setBuddy(m_group);
    fields->addWidget(groupCaption, 0, 0);
    fields->addWidget(m_group, 0, 1);
    const QString captions[2] = {QStringLiteral("성    명 :"), QStringLiteral("휴대번호 :")};
    for (int i = 0; i < 2; ++i) {
        // Row 0 of the grid holds the group, so box i stands in row i + 1. Index 0 is the name and
        // 1 the number throughout the class.
        const FramedLine line = AddFramedLine(this, fields, i + 1, i, captions[i],
                                              QStringLiteral("txtGroupSub_%1").arg(i), kPlainBack, true);
        m_back[i] = line.back;
        m_box[i] = line.box;
    }
    m_box[0]->setMaxLength(40);
    // setMaxLength counts characters while this limit goes by bytes; Hangul takes more than one
    // byte a character, so neither limit replaces the other.
    LimitByteLen(m_box[0], kMemberNameBytes);
    m_box[1]->setMaxLength(15);
    FormatTelNo(m_box[1]);
    LimitByteLen(m_box[1], kMemberPhoneBytes);
    NumKeyOnly(m_box[1]);
    SelectAllText(m_box[1]);

    layEntry(strip, head, {fields}, QSize(380, 210));

    KeyMap* keys = entryKeys();
    keys->onEnter(m_group, [this] { m_box[0]->setFocus(); });
    EnterWalksBoxes(keys, m_box, 2);
    // Enter on the last box saves, which ends the walk that begins at the group.
    keys->onEnter(m_box[1], [this] { save(); }).noDefaultButton().shareWithAll();

    // A new member starts with the first group chosen.
    if (OpenDB() || OpenDB()) {
        fillGroups(QString());
        CloseDB();
    }
}

// The caller must hold the connection open. An empty code keeps the choice FillGroupCombo made.
// With code "7" and no group 7 on the list, the current data differs from "7" and the last entry
// is taken, so "기타" has to stay last.
void dlgSMSGroupSub::fillGroups(const QString& code) {
    FillGroupCombo(m_group, code);
    // A member of no group, or of one deleted since, stands under "기타".
    if (m_group->currentData().toString() != code.trimmed() && !code.trimmed().isEmpty())
        m_group->setCurrentIndex(m_group->count() - 1);
}

void dlgSMSGroupSub::setChange(const QString& member) {
    setWindowTitle(QStringLiteral("구성원 수정"));
    m_title->setText(QStringLiteral("구성원 수정"));
    // save picks between AddMember and ChangeMember by this flag. The load after it can still
    // fail, which loaded() tells the caller.
    pboolAdd = false;
    GetGroupSubData(member);
}

void dlgSMSGroupSub::GetGroupSubData(const QString& nSubCd) {
    if (!OpenDB() && !OpenDB())
        return;
    GroupMember member;
    const WriteResult read = ReadMember(nSubCd.trimmed().toInt(), &member);
    m_loaded = read == WriteResult::Done;
    if (m_loaded) {
        m_box[0]->setText(member.name);
        // save takes the code of the member to change from this Tag; without it the change would
        // go to code 0.
        SetTag(m_box[0], QString::number(member.code));
        m_box[1]->setText(member.phone);
        fillGroups(member.group == kOtherGroup ? QString::number(kOtherGroup) : QString::number(member.group));
    }
    CloseDB();
    if (read == WriteResult::Gone)
        ShowRecordGone(QStringLiteral("구성원 수정"));
}

bool dlgSMSGroupSub::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 2; ++i) {
        if (watched != m_box[i])
            continue;
        // An arrow that leaves the box moves the focus as Tab or Shift+Tab does.
        const int step = SetupBoxEvent(m_box[i], m_back[i], event, true);
        // The event is swallowed just when the focus really moved; otherwise it goes on to the
        // base class.
        if (step != 0 && focusNextPrevChild(step > 0))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void dlgSMSGroupSub::save() {
    for (int i = 0; i < 2; ++i) {
        const QLabel* label = findChild<QLabel*>(QStringLiteral("lblTitle_%1").arg(i));
        // The message names the field by its own label, stripped of blanks and colon: "성    명 :"
        // gives "성명".
        if (!CheckRequired(m_box[i], withoutBlanks(label->text()).remove(QLatin1Char(':'))))
            return;
    }
    if (!IsMobileNumber(m_box[1]->text())) {
        MsgBox(QStringLiteral("잘못된 전화번호 형식 : 올바른 휴대전화 번호를 입력하여 주십시오."), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("하위 발송대상"));
        m_box[1]->setFocus();
        return;
    }
    const int group = m_group->currentData().toInt();
    GroupAdd added = GroupAdd::Failed;
    WriteResult changed = WriteResult::Failed;
    {
        // The block ends the busy state before the messages below, and on the early return as
        // well.
        BusyGuard busy(this);
        if (!OpenDB() && !OpenDB())
            return;
        if (pboolAdd)
            added = AddMember(group, m_box[0]->text(), m_box[1]->text());
        else
            changed = ChangeMember(GetTag(m_box[0]).toInt(), group, m_box[0]->text(), m_box[1]->text());
        CloseDB();
    }
    // For a change, Changed stands for a lost group, while Gone, handled further down, means that
    // the member itself no longer exists.
    if ((pboolAdd && added == GroupAdd::GroupGone) || (!pboolAdd && changed == WriteResult::Changed)) {
        // The group was deleted at another workstation: the list is read again, the name and number stay.
        MsgBox(QStringLiteral("그룹 확인 : 선택하신 그룹이 다른 곳에서 삭제되었습니다. 그룹을 다시 선택하여 주십시오."),
               MsgIcon::Critical, MsgButtons::Ok, kMemberTitle);
        if (OpenDB() || OpenDB()) {
            fillGroups(QString());
            CloseDB();
        }
        m_group->setFocus();
        return;
    }
    if (pboolAdd) {
        if (added == GroupAdd::NameTaken) {
            MsgBox(QStringLiteral("이미 등록된 성명입니다. 확인하여 주십시오.!"), MsgIcon::Critical, MsgButtons::Ok,
                   QStringLiteral("기 등록된 성명"));
            m_box[0]->setFocus();
        }
        // Results other than Added end here with the dialog open, so the entry can be corrected
        // and saved again.
        if (added != GroupAdd::Added)
            return;
        MsgBox(QStringLiteral("정상적으로 하위 발송대상을 등록 하였습니다."), MsgIcon::Information, MsgButtons::Ok,
               kMemberTitle);
    } else {
        if (changed == WriteResult::Gone)
            ShowRecordGone(kMemberTitle);
        if (changed != WriteResult::Done)
            return;
        MsgBox(QStringLiteral("정상적으로 하위 발송대상을 수정 하였습니다."), MsgIcon::Information, MsgButtons::Ok,
               kMemberTitle);
    }
    accept();
}
