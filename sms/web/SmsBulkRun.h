// Nerrow's bulk runs without a window: the send of the composed message to every usable row of the
// recipient grid, and the cancel of the reservations ticked in the send list, each through the
// web-service client, with a live count for the window; the prepaid counter moves with each
// message in the statement that logs it, so that a run stopped or killed midway has paid for
// exactly what it logged.
//
// The bulk-send window calls, in send mode (p_SendType ""), RunSendButton from its run button; in
// cancel mode ("DEL") RunCancelButton; CancelModeCaptions on its first activation in cancel mode.
#pragma once

#include "core/app/MsgBox.h"
#include "sms/RunTally.h"
#include "sms/SmsTimes.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// One row of the recipient grid as the run reads it: column 2 the name, column 3 the number.
struct BulkRecipient {
    QString name;
    QString number;
    bool hidden = false; // a removed recipient
    qint64 record = 0;   // its record of the hand-off file (from 1), 0 for one typed or imported
};

// One row of the send list: its log key (column 1), whether it is ticked (column 2), the service's
// message number (column 3) and the send time shown (column 7, "YYYY-MM-DD HH:MM").
struct BulkCancelRow {
    QString key;
    bool ticked = false;
    QString messageNo;
    QString sendTime;
};

enum class ReservedCheck { Ok, PastDate, PastTime };
// Refuses a date before today and, today, a time before the present second (now is OfficeNow()).
// An item whose number is no hour or minute is refused as a wrong choice of date and time.
ReservedCheck CheckReservedTime(const ReservedPick& pick, const QDateTime& now);
QString ReservedCheckText(ReservedCheck check);
QString ReservedCheckTitle();
// The time as the service takes it: "YYYY:MM:DD:HH:MM".
QString ReservedSendTime(const ReservedPick& pick);

// Whether a number goes to the service (CheckRecipientNumber).
bool IsBulkMobileNumber(const QString& number);
// The message for one row: "[보내는사람]" by the sender name and "[받는사람]" by the row's name;
// no other placeholder is touched.
QString BulkMessageText(const QString& message, const QString& senderName, const QString& recipientName);

// Where the run stands, after each row.
struct BulkProgress {
    int maximum = 0;  // the total the window was given
    int position = 0; // the row reached, held at the maximum
    int done = 0;     // sent, or cancelled
    int failed = 0;
    int rowCounter = 0;
    QString status;   // the progress line
};
using BulkProgressView = std::function<void(const BulkProgress&)>;

struct BulkOutcome {
    int done = 0;
    int failed = 0;
    int rowCounter = 0;
    bool stopped = false; // the run ended before its last row (RunTally::stop says why)
    RunTally tally;
};
// Asked after each message: true stops the run there (the window's Esc or "취소(ESC)").
using BulkStopCheck = std::function<bool()>;

// The send (the caller has checked the reserved time and what is left). `total` is the number the
// window shows. Each message is counted as it goes (SendWebSMS); a refusal marks its row and the
// run goes on; an empty counter, a service that cannot be reached or a lost link stops it, and so
// does `stop`. A row of the hand-off file is marked in HandOffRunState() as it goes out.
BulkOutcome SendBulkSMS(const QList<BulkRecipient>& rows, const QString& message, const QString& callBackNo,
                        const std::optional<ReservedPick>& reserved, int total, const BulkProgressView& view,
                        const BulkStopCheck& stop = {});
// The cancel of the ticked rows whose message number is not "0"; each one given back as it is
// cancelled.
BulkOutcome CancelBulkSMS(const QList<BulkCancelRow>& rows, int total, const BulkProgressView& view,
                          const BulkStopCheck& stop = {});
// Reads the counter again and shows it (the main window's label).
void RefreshRemainCnt();

// What the send's run button did, for the window: stays open with the focus on the date, on the
// minutes, or on its own (too few left: the charge page was opened); or ran and closed.
enum class SendButtonEnd { FocusDate, FocusMinutes, StayOpen, Closed };
struct SendRequest {
    QList<BulkRecipient> rows;
    QString message;
    QString callBackNo;               // the sender-number box, unchanged
    std::optional<ReservedPick> reserved; // set when "예약발송" is ticked
    int total = 0;
};
// The run button in send mode: the reserved time, the account read again, the shortage (its
// message and the charge page), the run, `close` (the dialog), the result message.
SendButtonEnd RunSendButton(const SendRequest& request, const BulkProgressView& view, const std::function<void()>& close,
                            const BulkStopCheck& stop = {});
// The run button in cancel mode: the run, `close`, the result message.
BulkOutcome RunCancelButton(const QList<BulkCancelRow>& rows, int total, const BulkProgressView& view,
                            const std::function<void()>& close, const BulkStopCheck& stop = {});
// The send's one result box: its text, icon and title, which follow what happened: sent
// ("문자메세지 전송 완료!!!", a warning icon when not all of it went), nothing sent ("문자메세지 전송
// 실패!!!"), or a message whose outcome is unknown ("문자메세지 전송 결과 미확인!!!", warning).
struct BulkSendWord {
    QString text;
    MsgIcon icon = MsgIcon::Information;
    QString title;
};
BulkSendWord WebSendResultWord(const BulkOutcome& out);

// The cancel mode's captions: the dialog and its title, the count row's caption, the run button.
struct CancelModeCaptions {
    QString title = QStringLiteral("문자메시지 예약취소");
    QString countCaption = QStringLiteral("취소 건수");
    QString runButton = QStringLiteral("예약취소");
};
// The progress line before a run: "총 발송건수 : N건 / 현 발송 건수 : 건" or its cancel form.
QString BulkStatusLine(bool cancel, int total, int rowCounter);
