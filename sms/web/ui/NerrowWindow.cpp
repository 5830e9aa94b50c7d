/*
 * Gives the shared window this edition's behaviour: NerrowEdition passes each of the window's
 * requests to a handler here. The handlers work on the window's grid and send page and on the
 * account held in gWebSms. Recipients come in through ReadSMSData, which hides those an earlier
 * run already reached; the send button then counts the rows still shown, compares them with the
 * messages left and opens the transport window. A failed account check leads to one of the
 * provider's pages.
 */
#include "sms/web/ui/NerrowWindow.h"

#include "core/files/Desktop.h"
#include "core/app/DialogRunner.h"
#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "sms/web/HandOffRecipients.h"
#include "sms/SmsRunState.h"
#include "sms/SmsSendRules.h"
#include "sms/ui/RecipientGrid.h"
#include "sms/ui/SendPage.h"
#include "sms/web/ui/WebChargePage.h"
#include "sms/web/ui/WebSendListPage.h"
#include "sms/web/ui/WebTransport.h"
#include "sms/web/ui/dlgWebSMSSetup.h"
#include "widgets/grid/SpreadGrid.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QString kSendTitle = QStringLiteral("문자메시지");

void showCount(frmSMSMain* window, int count) {
    if (auto* label = window->findChild<QLabel*>(QStringLiteral("lblSMSCnt"))) {
        label->setText(RemainCntCaption(count));
        // The tag keeps the bare number, so the count can be read back without parsing the
        // caption.
        SetTag(label, QString::number(count));
    }
}

void showAccount(frmSMSMain* window) {
    showCount(window, gWebSms.remainCnt);
    window->sendPage()->sender()->setText(gWebSms.callBackNo);
}

void loadAccount(frmSMSMain* window) {
    // This edition's list starts on today, not on the first of the month.
    if (auto* from = window->findChild<QDateEdit*>(QStringLiteral("DTPSendDt_0")))
        from->setDate(OfficeToday());
    showAccount(window);
    RestorePointer();
    // Busy state and pointer are let go before the account check, whose message box waits for the
    // user.
    gBusy = false;
    // The window stays usable whatever the check finds: the lists can be read without an account.
    NerrowAccountCheck(false);
}

WebChargePage* chargePage(frmSMSMain* window) {
    // Gives null when no page of this type carries that name, which showCharges tests for.
    return window->findChild<WebChargePage*>(QStringLiteral("PlToolBg_2"));
}

} // namespace

QWidget* NerrowEdition::makeHistoryPage(frmSMSMain& window) {
    return new WebSendListPage(&window, &window);
}

QWidget* NerrowEdition::makeChargesPage(frmSMSMain& window) {
    return new WebChargePage(&window);
}

void NerrowEdition::showCharges(frmSMSMain& window) {
    if (WebChargePage* page = chargePage(&window))
        page->showPage();
}

void NerrowEdition::load(frmSMSMain& window) {
    loadAccount(&window);
}

void NerrowEdition::showSender(frmSMSMain& window) {
    showAccount(&window);
}

// The send type is ignored: the handler takes what it needs from the window and the account.
void NerrowEdition::send(frmSMSMain& window, int) {
    NerrowBtnSend_Click(&window);
}

void NerrowEdition::webPage(frmSMSMain&, int index) {
    NerrowBtnWebPage_Click(index);
}

void NerrowEdition::openSetup(frmSMSMain& window) {
    dlgWebSMSSetup dialog(&window);
    RunDialog(dialog);
}

void NerrowEdition::readHandOff(frmSMSMain& window) {
    ReadSMSData(&window);
}

QStringList NerrowEdition::placeholderValues() const {
    // The values go by position: the sender name fills the first placeholder and the other two
    // stay empty.
    return {gWebSms.senderNm, QString(), QString()};
}

bool NerrowAccountCheck(bool whole) {
    const WebAccountCheck check = CheckWebAccount(gWebSms, whole);
    if (check == WebAccountCheck::Ok)
        return true;
    MsgBox(WebAccountCheckText(check), MsgIcon::Critical, MsgButtons::Ok, WebAccountCheckTitle(check));
    // The page opens once the message is closed: sign-up when there is no account, the charge page
    // for any other refusal.
    NerrowBtnWebPage_Click(check == WebAccountCheck::NoAccount ? 0 : 1);
    return false;
}

void NerrowBtnWebPage_Click(int index) {
    const std::optional<QUrl> page = WebPageAddress(index == 0 ? gWebSms.joinPage : gWebSms.chargePage);
    if (!page) {
        MsgBox(NoWebPageText(index), MsgIcon::Warning, MsgButtons::Ok, kSendTitle);
        return;
    }
    RunWebPage(page->toString());
}

void NerrowBtnSend_Click(frmSMSMain* window) {
    // Keeps a second click from starting another send while something is still running.
    if (gBusy)
        return;
    // A counter that could not be copied has been reported: nothing goes out on the old one.
    if (!LoadSMSSetup())
        return;
    if (!NerrowAccountCheck(true))
        return;
    SpreadGrid* grid = window->RecipientGrid();
    const SpreadModel* sheet = grid->sheet();
    int numbered = 0, shown = 0;
    // Sheet rows count from 1 and grid rows from 0, hence r - 1. Rows without a number are passed
    // over; with ten numbers of which four are hidden, numbered is 10 and shown is 6.
    for (int r = 1; r <= sheet->maxRows(); ++r) {
        if (sheet->text(kRecipientPhone, r).trimmed().isEmpty())
            continue;
        ++numbered;
        if (!grid->isRowHidden(r - 1))
            ++shown;
    }
    SendPage* page = window->sendPage();
    // The check gets every numbered row, hidden or not, while the counter below is compared with
    // the shown rows, which are the ones to be sent.
    const WebSendCheck check = CheckWebSend(page->message()->toPlainText(), numbered, page->sender()->text());
    if (check != WebSendCheck::Passed) {
        MsgBox(WebSendCheckText(check), MsgIcon::Critical, MsgButtons::Ok, kSendTitle);
        // The focus goes to the input that has to be corrected.
        if (check == WebSendCheck::NoMessage)
            page->message()->setFocus();
        else if (check == WebSendCheck::NoRecipients)
            grid->setFocus();
        else
            page->sender()->setFocus();
        return;
    }
    // An exact match is enough: five messages left cover five shown recipients. One short, and
    // nothing is sent; the charge page opens instead.
    if (shown <= gWebSms.remainCnt) {
        OpenWebTransport(window, kWebSendMode, shown, {});
        return;
    }
    MsgBox(WebShortageText(), MsgIcon::Warning, MsgButtons::Ok, WebShortageTitle());
    NerrowBtnWebPage_Click(1);
}

void ReadSMSData(frmSMSMain* window) {
    // The hold on the previous run is dropped before a new list is read; the state is taken up
    // again below for this list.
    HandOffRunState().release();
    SpreadGrid* grid = window->RecipientGrid();
    SpreadModel* sheet = grid->sheet();
    // Every grid row is passed on, empty and hidden ones included, so that entry i stands for row
    // i + 1 and the reader can choose places by row.
    QList<HandOffGridRow> rows;
    rows.reserve(sheet->maxRows());
    for (int r = 1; r <= sheet->maxRows(); ++r)
        rows.append({sheet->text(kRecipientPhone, r), grid->isRowHidden(r - 1)});
    const std::optional<HandOffFill> fill = ReadHandOffRecipients(rows);
    if (!fill)
        return;
    // The rows have to exist before the places are written into them.
    sheet->setMaxRows(fill->rowCount);
    {
        // The inner braces end the batch before the message box and the hiding of rows further
        // down.
        SpreadCellBatch batch(sheet);
        for (const HandOffPlace& p : fill->places) {
            sheet->setText(kRecipientName, p.row, p.name);
            sheet->setText(kRecipientPhone, p.row, p.number);
            sheet->setText(kRecipientRecord, p.row, QString::number(p.record));
        }
    }
    if (fill->excluded > 0 || !fill->unreadable.isEmpty()) {
        QStringList lines;
        if (fill->excluded > 0)
            lines << QStringLiteral("번호 오류로 제외 %1건").arg(SmsCountText(fill->excluded));
        if (!fill->unreadable.isEmpty()) {
            QStringList which;
            // At most ten positions are named and the rest are only hinted at: with twelve
            // unreadable records, ten numbers appear, followed by "외".
            for (qsizetype i = 0; i < fill->unreadable.size() && i < 10; ++i)
                which << QString::number(fill->unreadable[i]);
            lines << QStringLiteral("읽을 수 없는 자료 %1건 (%2번째%3)")
                         .arg(SmsCountText(fill->unreadable.size()), which.join(QStringLiteral(", ")),
                              fill->unreadable.size() > 10 ? QStringLiteral(" 외") : QString());
        }
        MsgBox(QStringLiteral("전달받은 대상 중 보낼 수 없는 자료는 목록에 넣지 않았습니다.\r\n\r\n") +
                   lines.join(QStringLiteral("\r\n")),
               MsgIcon::Information, MsgButtons::Ok, kSendTitle);
    }
    // A run of this list (changed or not) that stopped or broke off: what already went is offered
    // no more; an unfinished run of another list is named and left as it is.
    SmsRunState& state = HandOffRunState();
    // Both lists are filled in the order of fill->places, so one index means the same recipient in
    // all three.
    QStringList numbers;
    QList<SmsRunState::ListRow> listRows;
    for (const HandOffPlace& p : fill->places) {
        numbers << p.number;
        listRows.append({p.record, p.number});
    }
    qint64 went = 0;
    state.TakeUpOlder(SmsRunStatePath(), SmsDataPath(), listRows);
    if (OfferRunResume(state, numbers, QStringLiteral("전송되지 않은 대상만 보내시겠습니까?"), kSendTitle,
                       !numbers.isEmpty(), true, &went)) {
        // The flags follow the order of numbers, so flag i belongs to places[i]. A recipient
        // already reached is hidden, not removed, and the send button leaves hidden rows out of
        // its count.
        const QList<bool> sent = state.wentRows(numbers);
        for (qsizetype i = 0; i < sent.size(); ++i) {
            if (sent[i])
                grid->setRowHidden(fill->places[i].row - 1, true);
        }
    }
    // Comes after the hiding, so the numbering sees the rows as they finally stand.
    NumberRecipientRows(*grid);
    gBusy = false;
}
