// One message of Nerrow's send log as its detail dialog shows it, and its cancel while it is still
// a reservation: the service first, then, once it has confirmed, the log row's delete and the
// refund of one message in one transaction. A row another desk cancelled meanwhile is deleted by
// neither and refunded once.
#pragma once

#include <QDate>
#include <QString>

struct WebSmsDetail {
    bool found = false;
    QString key;       // SMSKey
    QString status;    // "예약중", "전송성공" or "전송실패", as the log's state says
    QString messageNo; // SMSNo
    QString name, telNo, content;
    QString sendTime; // as stored
    QString failure;  // ErrMsg with ErrCd in parentheses; empty when ErrMsg is Null
};

// The status shown: an accepted message due tomorrow or later is still "예약중", one due today or
// earlier "전송완료"; the others as read.
QString DetailStatusShown(const QString& status, const QString& sendTime, const QDate& today);

// The message `key` of the log of `year` (four digits, refused before any statement) on the open
// shop database, every value trimmed. False after the report (a year without a log included);
// true with found false when there is no such row.
bool ReadWebSmsDetail(int key, const QString& year, WebSmsDetail* out);

enum class DetailCancel {
    Done,    // cancelled at the service, the row deleted and one message refunded
    NotDone, // refused, gone meanwhile, or the refund could not be booked: nothing changed here
    Broken   // the database or the service failed on the way; the reporter has spoken
};
// Opens the shop database and the client, cancels the message `key` numbered `messageNo` of the
// log whose year `sendTime` begins with, and lets both go.
DetailCancel CancelWebReservation(const QString& key, const QString& messageNo, const QString& sendTime);

// The run button's refusal and the two results.
QString DetailCannotCancelText();
QString DetailCancelDoneText();
QString DetailCancelFailedText();
