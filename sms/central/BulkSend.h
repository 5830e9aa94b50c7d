// The bulk send: which rows of a send page get the message, its placeholders filled for each
// recipient, the reserved time's check, and the run that queues one message per recipient on the
// central SMS service over one connection and one prepared statement.
#pragma once

#include "comms/CentralSms.h"
#include "core/app/MsgBox.h"
#include "sms/RunTally.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>

// Where the recipients come from: the send page's typed ones (0) or the group-send grid (1).
enum class SmsPage { Send = 0, Group = 1 };

// A mobile number: 010, 011, 016, 017, 018 or 019 at its start (the group page takes 013 too),
// the number trimmed.
bool IsSmsMobile(const QString& number, SmsPage page);
// A number the run queues (CheckRecipientNumber, 013 on the group page).
bool IsSmsSendable(const QString& number, SmsPage page);

// A grid row as the run takes it. `takes`: shown on the send page, ticked on the group page.
// `values` are the group grid's columns 6 to 16 (resident number to password); the send page has
// none of them.
inline constexpr int kGroupValueCount = 11;
struct BulkRow {
    bool takes = false;
    QString name, number;
    std::array<QString, kGroupValueCount> values;
    qint64 record = 0; // its record of the hand-off file (from 1), 0 for one typed or imported
};

// The account's placeholders ("[보내는사람]" to "[회신팩스]"), which every row gets.
QString FillAccountPlaceholders(QString text, const SmsAccount& account);
// The recipient's: the seven names on both pages, then on the group page the row's values.
QString FillRecipientPlaceholders(QString text, const BulkRow& row, SmsPage page);

// The reserved time, chosen as a date, an hour item "HH시" and a minute item "MM분", weighed
// against the office's present moment.
enum class ReserveCheck { Passed, PastDate, PastTime };
ReserveCheck CheckReserveTime(const QDate& date, const QString& hourItem, const QString& minuteItem,
                              const QDateTime& now);
// The refusal's text (error icon, title kReserveCheckTitle).
QString ReserveCheckText(ReserveCheck check);
inline const QString kReserveCheckTitle = QStringLiteral("문자메시지 발송시간");
// The time the service is given: "yyyy-MM-dd HH:mm" of the office's day.
QString ReserveSendTime(const QDate& date, const QString& hourItem, const QString& minuteItem);

// The re-read account holds fewer messages than the target count (warning icon, title "문자메시지").
QString BulkCreditShortText();

// What a run tells the window as it goes.
class BulkSendView {
public:
    virtual ~BulkSendView() = default;
    // After each queue call: the messages queued and those that failed so far.
    virtual void counted(int sent, int failed) = 0;
    // After each row that the run takes: how many it has taken.
    virtual void processed(int count) = 0;
    // After each row, taken or not: its number from 1.
    virtual void atRow(int row) = 0;
    // After the last row.
    virtual void done() {}
    // Asked after each message: true stops the run there (Esc or "취소(ESC)" in the window).
    virtual bool stopRequested() { return false; }
};

struct BulkSendJob {
    SmsPage page = SmsPage::Send;
    QString message;
    QString callBackNo;
    QString sendTime; // empty: at once
    SmsAccount account;
};

// `failed` counts the refused messages and every recipient left when the run stopped.
struct BulkSendResult {
    int sent = 0;
    int failed = 0;
    bool stopped = false;
    bool opened = true; // false when the central database did not open (reported)
    RunTally tally;
};

// Opens the central SMS database (a second attempt when the first fails), queues the rows' messages
// in order on that one connection and closes it. A message the service refuses is counted with
// its reason and the run goes on; a lost connection (reported once), an empty account or the
// view's stop ends it. A row of the hand-off file is marked in HandOffRunState() as it goes out.
// Runs under the busy flag, which it leaves clear.
BulkSendResult RunBulkSend(const QList<BulkRow>& rows, const BulkSendJob& job, BulkSendView* view);

// The result's word (title "문자메시지").
struct BulkResultWord {
    QString text;
    MsgIcon icon;
};
BulkResultWord BulkResultText(const BulkSendResult& result);

