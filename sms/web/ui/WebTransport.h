// Nerrow's run of the bulk-send window: in send mode ("") the composed message to every usable
// row of the recipient grid, in cancel mode ("DEL") the reservations ticked in the send list, each
// through the web service, with the window's progress and its result.
#pragma once

#include "sms/web/SmsBulkRun.h"
#include "sms/ui/MakeSMSTransport.h"

#include <QList>
#include <QString>

class frmSMSMain;
class SpreadGrid;

// The modes of this edition's window.
inline const QString kWebSendMode;
inline const QString kWebCancelMode = QStringLiteral("DEL");

// The recipient grid's rows as the run reads them: column 2 the name, column 3 the number, and
// whether the row was removed.
QList<BulkRecipient> WebRecipientRows(const SpreadGrid& grid);

class WebTransportRun : public SmsTransportRun {
public:
    // `cancelRows` are the send list's rows, read when the window opened (it is modal: the list
    // cannot change under it).
    WebTransportRun(frmSMSMain* main, QString sendType, QList<BulkCancelRow> cancelRows = {});

    // "" send, "DEL" cancel; any other text makes the run button do nothing.
    QString p_SendType;

    // Send: the time, the account, the shortage, the run, the close and its result; a time in the
    // past keeps the window with the focus on the date or the minutes. Cancel: the run, the close
    // and its result.
    bool run(MakeSMSTransport& window) override;
    // In cancel mode the window takes the cancel captions and hides the reserved time.
    void firstActivation(MakeSMSTransport& window) override;

private:
    frmSMSMain* m_main;
    QList<BulkCancelRow> m_cancelRows;
};

// The window opened for `count` messages to send from the send page (kWebSendMode), or `count`
// reservations of `cancelRows` to cancel (kWebCancelMode), shown modally over `main`.
void OpenWebTransport(frmSMSMain* main, const QString& sendType, int count, const QList<BulkCancelRow>& cancelRows = {});
