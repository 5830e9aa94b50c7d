/*
 * Takes in a purchase of messages by date, count, amount, unit price and memo, and books it in the
 * database. The constructor lays out the boxes and the order in which Tab, Enter and the arrow
 * keys pass through them. Saving checks for blanks first, then the values, then writes; the dialog
 * closes only when the booking is done, and otherwise stays open with its input.
 */
#include "sms/web/ui/dlgWebSMSCharge.h"

#include "core/app/MsgBox.h"
#include "core/db/DBConnect.h"
#include "core/settings/OfficeClock.h"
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

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("문자메시지 충전");
constexpr int kMemoBytes = 200;

} // namespace

dlgWebSMSCharge::dlgWebSMSCharge(QWidget* parent) : SmsEntryDialog(parent) {
    setObjectName(QStringLiteral("dlgWebSMSCharge"));
    const SmsTitleStrip strip = MakeSmsDialogFrame(this, QStringLiteral("lblTitle1_1"), kTitle);

    QLabel* head = SmsDialogHead(this, QStringLiteral("lblTitle1_0"),
                                 QStringLiteral("문자메시지 사이트에 충전한 내역을 등록하십시오."));

    QGridLayout* fields = SmsFieldGrid();
    auto* dateCaption = new QLabel(QStringLiteral("충전일시 :"), this);
    dateCaption->setObjectName(QStringLiteral("lblTitle_0"));
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("DTPChargeDt"));
    // Needed before calendarWidget() is used below, which returns null while the popup is off.
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setDate(OfficeToday());
    dateCaption->setBuddy(m_date);
    fields->addWidget(dateCaption, 0, 0);
    fields->addWidget(m_date, 0, 1, Qt::AlignLeft);

    auto* walk = new BoxWalk(this);
    const QString captions[3] = {QStringLiteral("충전건수 :"), QStringLiteral("충전금액 :"), QStringLiteral("건당단가 :")};
    const int maxChars[3] = {10, 10, 4};
    // The loop runs from 1 so that the index matches the object names and the grid row; m_box[0]
    // stays null and must not be used.
    for (int i = 1; i <= 3; ++i) {
        m_box[i] = new QLineEdit(this);
        m_box[i]->setObjectName(QStringLiteral("txtUpdate_%1").arg(i));
        // The limit counts characters, grouping marks included, so ten characters hold eight
        // digits, as in 12,345,678.
        m_box[i]->setMaxLength(maxChars[i - 1]);
        m_box[i]->setAlignment(Qt::AlignRight);
        const FramedBox framed = AddFramedBox(this, fields, i, i, captions[i - 1], m_box[i]);
        walk->watch(m_box[i], framed.back);
        LimitByteLen(m_box[i], 10);
        // Grouped by thousands as typed; a fraction stays in sight for the save to refuse.
        OnBoxChange(m_box[i], GroupWholeDigits);
        NumKeyOnly(m_box[i]);
    }
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("txtUpdate_4"));
    m_memo->setFixedHeight(70);
    const FramedBox memo = AddFramedBox(this, fields, 4, 4, QStringLiteral("메모사항 :"), m_memo);
    walk->watch(m_memo, memo.back);
    // Counted in bytes, not characters, so a memo in Hangul reaches the limit well before 200
    // characters.
    LimitByteLen(m_memo, kMemoBytes);
    EnterNewLine(m_memo);

    const SaveCloseRow foot = layEntry(strip, head, {fields}, QSize(400, 340));

    // The tab order is also the focus chain that BoxWalk follows, so these calls settle where the
    // arrow keys lead as well.
    setTabOrder(m_box[1], m_box[2]);
    setTabOrder(m_box[2], m_box[3]);
    setTabOrder(m_box[3], m_memo);
    setTabOrder(m_memo, foot.save);
    setTabOrder(foot.save, foot.close);
    // Without this a Tab typed in the memo would be inserted as text, and the save button could
    // not be reached from there by that key.
    m_memo->setTabChangesFocus(true);

    // A day picked in the calendar goes on to the count.
    connect(m_date->calendarWidget(), &QCalendarWidget::clicked, this, [this] {
        if (!gBusy)
            m_box[1]->setFocus();
    });

    KeyMap* keys = entryKeys();
    // Starts at m_box + 1 to pass over the null slot; Enter in the third box is then led to the
    // memo separately, as the memo is not a line edit.
    EnterWalksBoxes(keys, m_box + 1, 3);
    keys->onEnter(m_box[3], [this] { m_memo->setFocus(); });
    keys->noDefaultButton().shareWithAll();
}

void dlgWebSMSCharge::save() {
    for (int i = 1; i <= 3; ++i) {
        // The label is found by the name AddFramedBox gave it, "lblTitle_" and the index. Changing
        // either name would make findChild return null, which CaptionWithoutBlanks dereferences.
        if (!CheckRequired(m_box[i], CaptionWithoutBlanks(findChild<QLabel*>(QStringLiteral("lblTitle_%1").arg(i)))))
            return;
    }
    if (!CheckRequired(m_memo, CaptionWithoutBlanks(findChild<QLabel*>(QStringLiteral("lblTitle_4")))))
        return;
    const ChargeEntry entry{m_date->date(), m_box[1]->text(), m_box[2]->text(), m_box[3]->text(),
                            m_memo->toPlainText()};
    const ChargeCheck check = CheckChargeEntry(entry);
    if (check != ChargeCheck::Ok) {
        MsgBox(ChargeCheckText(check), MsgIcon::Critical, MsgButtons::Ok, kTitle);
        // Any result other than Ok and BadCount puts the focus on the amount, so a new kind of
        // check needs its own choice here.
        m_box[check == ChargeCheck::BadCount ? 1 : 2]->setFocus();
        return;
    }
    WriteResult booked = WriteResult::Failed;
    {
        // The guard's scope ends before the message boxes below, so the busy state covers only the
        // database work.
        BusyGuard busy(this);
        SmsOpenDBTwice();
        booked = BookCharge(entry);
        CloseDB();
    }
    // Gone has its own message because no account was there to book on; the dialog stays open, as
    // after any result but Done.
    if (booked == WriteResult::Gone) {
        MsgBox(NoWebSmsAccountText(), MsgIcon::Critical, MsgButtons::Ok, kTitle);
        return;
    }
    if (booked != WriteResult::Done)
        return;
    MsgBox(QStringLiteral("정상적으로 문자메시지 충전내역을 등록하였습니다."), MsgIcon::Information, MsgButtons::Ok,
           QStringLiteral("문자메시지 충전!!!"));
    accept();
    // Reached only after a booking, which has raised the prepaid counter, so the settings are
    // loaded again.
    LoadSMSSetup();
}
