/*
 * Connects the bulk window to the web service's send and cancel runs. OpenWebTransport sets up the
 * window and shows it; the window calls back into WebTransportRun, which passes progress, closing
 * and the stop request through small callbacks. A send takes its rows and text from the main
 * window when it runs, whereas a cancellation uses the rows given at opening. After a send, the
 * rows that went are hidden in the recipient grid.
 */
#include "sms/web/ui/WebTransport.h"

#include "core/app/DialogRunner.h"
#include "core/grid/SpreadModel.h"
#include "sms/web/NerrowStart.h"
#include "sms/SmsRunState.h"
#include "sms/ui/RecipientGrid.h"
#include "sms/ui/SendPage.h"
#include "sms/ui/frmSMSMain.h"
#include "widgets/grid/SpreadGrid.h"

#include <QLineEdit>
#include <QPlainTextEdit>

QList<BulkRecipient> WebRecipientRows(const SpreadGrid& grid) {
    const SpreadModel* s = grid.sheet();
    QList<BulkRecipient> rows;
    rows.reserve(s->maxRows());
    // Sheet rows count from 1 but isRowHidden counts from 0, hence r - 1. Removed rows are only
    // hidden, so they are handed over too, with the flag that tells them apart.
    for (int r = 1; r <= s->maxRows(); ++r)
        rows << BulkRecipient{s->text(kRecipientName, r), s->text(kRecipientPhone, r), grid.isRowHidden(r - 1),
                              s->text(kRecipientRecord, r).toLongLong()};
    return rows;
}

WebTransportRun::WebTransportRun(frmSMSMain* main, QString sendType, QList<BulkCancelRow> cancelRows)
    : p_SendType(std::move(sendType)), m_main(main), m_cancelRows(std::move(cancelRows)) {}

void WebTransportRun::firstActivation(MakeSMSTransport& window) {
    if (p_SendType == kWebCancelMode) {
        const CancelModeCaptions captions;
        window.ShowCancelMode(captions.title, captions.countCaption, captions.runButton);
    }
}

bool WebTransportRun::run(MakeSMSTransport& window) {
    const BulkProgressView view = [&window](const BulkProgress& p) {
        window.showProgress(p.maximum, p.position, p.done, p.failed, p.status);
    };
    // Ends the stoppable state before accepting, so the window does not close while still marked
    // as running.
    const auto close = [&window] {
        window.endStoppable();
        window.accept();
    };
    const BulkStopCheck stop = [&window] { return window.stopRequested(); };
    if (p_SendType == kWebCancelMode) {
        window.beginStoppable();
        RunCancelButton(m_cancelRows, window.targetCount(), view, close, stop);
        window.endStoppable();
        return true;
    }
    // An unknown mode, or a send without a main window to read from, ends before anything is run.
    if (p_SendType != kWebSendMode || !m_main)
        return false;
    SendRequest request;
    request.rows = WebRecipientRows(*m_main->RecipientGrid());
    request.message = m_main->sendPage()->message()->toPlainText();
    request.callBackNo = m_main->sendPage()->sender()->text();
    request.reserved = window.reservedPick();
    request.total = window.targetCount();
    window.beginStoppable();
    const SendButtonEnd end = RunSendButton(request, view, close, stop);
    window.endStoppable();
    // The handed-over rows that went are removed, so that a second send after a stop does not
    // send them again.
    SpreadGrid* grid = m_main->RecipientGrid();
    // Both lists grow together, so numbers[i] is the phone number of sheet row at[i]. Only rows
    // with a record number above 0 are asked about; a blank record reads as 0 and is passed over.
    QStringList numbers;
    QList<int> at;
    for (int r = 1; r <= grid->sheet()->maxRows(); ++r) {
        if (grid->sheet()->text(kRecipientRecord, r).toLongLong() > 0) {
            numbers << grid->sheet()->text(kRecipientPhone, r);
            at << r;
        }
    }
    const QList<bool> went = HandOffRunState().wentRows(numbers);
    for (qsizetype i = 0; i < went.size(); ++i) {
        // Hidden rather than deleted, so the row numbers gathered in the list stay valid during
        // the loop.
        if (went[i])
            grid->setRowHidden(at[i] - 1, true);
    }
    NumberRecipientRows(*grid);
    switch (end) {
    case SendButtonEnd::FocusDate:
        window.focusReservedDate();
        return false;
    case SendButtonEnd::FocusMinutes:
        window.focusReservedMinutes();
        return false;
    case SendButtonEnd::StayOpen:
        return false;
    case SendButtonEnd::Closed:
        break;
    }
    return true;
}

void OpenWebTransport(frmSMSMain* main, const QString& sendType, int count, const QList<BulkCancelRow>& cancelRows) {
    // Declared before the window, which holds a pointer to it: locals are destroyed in reverse
    // order, so the run outlives the window.
    WebTransportRun run(main, sendType, cancelRows);
    MakeSMSTransport window(&run, main);
    // The target must be set before the dialog runs, as run() reads it back through targetCount().
    window.SetTarget(count);
    window.SetStatusLine(BulkStatusLine(sendType == kWebCancelMode, count, 0));
    window.SetLeftTag(QString::number(gWebSms.remainCnt));
    RunDialog(window);
}
