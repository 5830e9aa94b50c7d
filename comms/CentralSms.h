// The maker's central SMS service as every program of the suite calls it: the shop's account,
// queueing one message and cancelling one that waits. The shop is named by its key, the digits of
// its registration number; every value is bound.
#pragma once

#include "core/db/SqlStatement.h"

#include <QString>
#include <memory>
#include <optional>

class QSqlQuery;

// The shop's account as the last read found it; empty and 0 until a read finds it.
struct SmsAccount {
    QString custNm;  // the sender name
    QString repreNm;
    QString telNo;   // the call-back number
    QString faxNo;
    int unit = 0;    // handed back with every queued message
    int useCnt = 0;  // messages left
};
const SmsAccount& SmsAccountStatus();

// The shop's key on the service: the digits of gOwnRegNo.
QString SmsShopKey();

// Opens the central SMS database (a second attempt when the first fails), reads the account and
// closes the connection. A shop without an account reads the start values (0 left). False after
// the layer's report when the account could not be read; the values then stay as they were.
bool GetSMSStatus();

// One message for sI_SMS. sendTime "yyyy-MM-dd HH:mm" reserves it; empty sends it at once. Empty
// texts of the last four go as Null.
struct SmsToQueue {
    QString sendNo, callBackNo, sendMsg, sendTime, tranEtc1, tranEtc2, tranEtc3;
};
// Queues it on the connection the caller opened with OpenSMSDB, under the busy flag. False after
// the layer's report (the service refuses a text over 160 characters and an empty account).
bool InsertSMS(const SmsToQueue& message);

// sI_SMS prepared once on the connection the caller opened with OpenSMSDB, for a run of many
// messages on that one connection. A message the service refuses (its text, its number, an
// empty account) comes back Refused with the service's words and no report: the connection stays
// and the run may go on. A lost connection is reported once (the report closes the connection)
// and every later call fails without a word. Goes before the connection is closed.
enum class QueueEnd { Queued, Refused, Lost };
struct QueueResult {
    QueueEnd end = QueueEnd::Lost;
    QString why; // the service's words for a refusal
};
class SmsQueueStatement {
public:
    SmsQueueStatement();
    ~SmsQueueStatement();
    SmsQueueStatement(const SmsQueueStatement&) = delete;
    SmsQueueStatement& operator=(const SmsQueueStatement&) = delete;
    QueueResult queue(const SmsToQueue& message);

private:
    std::unique_ptr<QSqlQuery> m_query;
    bool m_failed = false;
};

// The messages left on the shop's account, read quietly on the open connection; nothing when it
// cannot be read.
std::optional<int> SmsMessagesLeft();

// Cancels a waiting message on the open connection; false after the layer's report (a message
// already sent, or none of that key).
bool CancelSMS(int key);

// sR_SendList over a search field and its text: an empty text filters nothing (Null in all three
// filter places). Days as "yyyyMMdd"; result "1" sent, "0" failed, empty any.
enum class SendListField { Name, Number, Message };
struct SendListFilter {
    SendListField field = SendListField::Name;
    QString text;
    bool waitingOnly = false;
    QString result;
    QString fromDay, toDay;
};
SqlStatement SendListStatement(const SendListFilter& filter);
