/*
 * Supplies the behaviour of one edition of the SMS window as a table of functions, built on the
 * account held in gWebSms. A send passes through the setup read, the account check, the check of
 * message, recipients and sender, and the credit comparison before the transport window opens;
 * each step that fails ends it. Failed account checks and missing credit lead to the join or
 * charge web page. Handed-over recipients take a separate path into the same recipient grid.
 */
#include "sms/ui/NerrowWindow.h"

#include "core/files/Desktop.h"
#include "core/app/DialogRunner.h"
#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "sms/HandOffRecipients.h"
#include "sms/ui/RecipientGrid.h"
#include "sms/ui/SendPage.h"
#include "sms/ui/WebChargePage.h"
#include "sms/ui/WebTransport.h"
#include "sms/ui/dlgWebSMSSetup.h"
#include "widgets/SpreadGrid.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QString kSendTitle = QStringLiteral("문자메시지");

// The caption is for the reader, while the tag carries the bare number for code that needs the
// count without parsing the caption.
void showCount(frmSMSMain* window, int count) {
    if (auto* label = window->findChild<QLabel*>(QStringLiteral("lblSMSCnt"))) {
        label->setText(RemainCntCaption(count));
        SetTag(label, QString::number(count));
    }
}

void showAccount(frmSMSMain* window) {
    showCount(window, gWebSms.remainCnt);
    window->sendPage()->sender()->setText(gWebSms.callBackNo);
}

void load(frmSMSMain* window) {
    // This edition's list starts on today, not on the first of the month.
    if (auto* from = window->findChild<QDateEdit*>(QStringLiteral("DTPSendDt_0")))
        from->setDate(OfficeToday());
    showAccount(window);
    // Pointer and gBusy are released before the account check, because the check can put up a
    // message box and open a web page, and NerrowBtnSend_Click does nothing while gBusy is set.
    RestorePointer();
    gBusy = false;
    // The window stays usable whatever the check finds: the lists can be read without an account.
    NerrowAccountCheck(false);
}

WebChargePage* chargePage(frmSMSMain* window) {
    return window->findChild<WebChargePage*>(QStringLiteral("PlToolBg_2"));
}

} // namespace

// The entries are plain functions and lambdas without captures, so the table holds no state and
// the window comes in with each call. The charges page is made by one entry and found again by its
// object name in another, which does nothing when the page is not there.
frmSMSMain::Edition NerrowEdition() {
    frmSMSMain::Edition e;
    e.showAccount = showAccount;
    e.openSetup = [](frmSMSMain* window) {
        dlgWebSMSSetup dialog(window);
        RunDialog(dialog);
    };
    e.load = load;
    e.send = NerrowBtnSend_Click;
    e.webPage = [](frmSMSMain*, int index) { NerrowBtnWebPage_Click(index); };
    e.chargesPage = [](frmSMSMain* window) -> QWidget* { return new WebChargePage(window); };
    e.showCharges = [](frmSMSMain* window) {
        if (WebChargePage* page = chargePage(window))
            page->showPage();
    };
    e.readHandOff = ReadSMSData;
    e.groupSend = false;
    return e;
}

// Returns true only for an account that passed. Otherwise the reason is shown first and a page
// follows: the join page (0) when there is no account, the charge page (1) for any other result.
bool NerrowAccountCheck(bool whole) {
    const WebAccountCheck check = CheckWebAccount(gWebSms, whole);
    if (check == WebAccountCheck::Ok)
        return true;
    MsgBox(WebAccountCheckText(check), MsgIcon::Critical, MsgButtons::Ok, WebAccountCheckTitle(check));
    NerrowBtnWebPage_Click(check == WebAccountCheck::NoAccount ? 0 : 1);
    return false;
}

void NerrowBtnWebPage_Click(int index) {
    // An address that yields no usable page comes back empty and ends in a message, so the browser
    // is never started with it.
    const std::optional<QUrl> page = WebPageAddress(index == 0 ? gWebSms.joinPage : gWebSms.chargePage);
    if (!page) {
        MsgBox(NoWebPageText(index), MsgIcon::Warning, MsgButtons::Ok, kSendTitle);
        return;
    }
    RunWebPage(page->toString());
}

void NerrowBtnSend_Click(frmSMSMain* window) {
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
    // Two counts from one pass: `numbered` takes every row with a phone number, hidden or not, and
    // `shown` only those still visible. With 10 numbers of which 3 are hidden, CheckWebSend gets
    // 10, while the credit is compared with 7 and the transport opens for 7.
    for (int r = 1; r <= sheet->maxRows(); ++r) {
        if (sheet->text(kRecipientPhone, r).trimmed().isEmpty())
            continue;
        ++numbered;
        if (!grid->isRowHidden(r - 1))
            ++shown;
    }
    SendPage* page = window->sendPage();
    const WebSendCheck check = CheckWebSend(page->message()->toPlainText(), numbered, page->sender()->text());
    if (check != WebSendCheck::Passed) {
        MsgBox(WebSendCheckText(check), MsgIcon::Critical, MsgButtons::Ok, kSendTitle);
        if (check == WebSendCheck::NoMessage)
            page->message()->setFocus();
        else if (check == WebSendCheck::NoRecipients)
            grid->setFocus();
        else
            page->sender()->setFocus();
        return;
    }
    // Credit that matches exactly is enough: 30 rows with 30 left open the transport, 31 rows lead
    // to the shortage message and the charge page.
    if (shown <= gWebSms.remainCnt) {
        OpenWebTransport(window, kWebSendMode, shown, {});
        return;
    }
    MsgBox(WebShortageText(), MsgIcon::Warning, MsgButtons::Ok, WebShortageTitle());
    NerrowBtnWebPage_Click(1);
}

void ReadSMSData(frmSMSMain* window) {
    SpreadGrid* grid = window->RecipientGrid();
    SpreadModel* sheet = grid->sheet();
    QList<HandOffGridRow> rows;
    rows.reserve(sheet->maxRows());
    // Every row goes in, empty and hidden ones included, so that position i in the list stands for
    // sheet row i + 1. Sheet rows count from 1 and the grid's hidden flags from 0.
    for (int r = 1; r <= sheet->maxRows(); ++r)
        rows.append({sheet->text(kRecipientPhone, r), grid->isRowHidden(r - 1)});
    const std::optional<HandOffFill> fill = ReadHandOffRecipients(rows);
    if (!fill)
        return;
    // Sized before the writing, since a place may lie beyond the rows the sheet had. The batch
    // below ends with its block, before NumberRecipientRows opens one of its own.
    sheet->setMaxRows(fill->rowCount);
    {
        SpreadCellBatch batch(sheet);
        for (const HandOffPlace& p : fill->places) {
            sheet->setText(kRecipientName, p.row, p.name);
            sheet->setText(kRecipientPhone, p.row, p.number);
        }
    }
    NumberRecipientRows(*grid);
    gBusy = false;
}
