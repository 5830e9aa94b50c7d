// Our client of the outside SMS web service (xSMSWebService) and the yearly send logs it writes.
//
// InitWebService reads the service's description (SMSWEBHOST followed by
// "/SMSWS/webservice/xSMSWebService.wsdl") for the address and namespace of its operations; SendSMS
// (11 texts) and DeleteSMS (7 texts) then go as SOAP 1.1 calls, the texts in the order the
// operations take them. Certificates are verified and plain http is taken only for a loopback
// address, for the description and for the address it names alike: every call carries the
// account's password. A call that takes longer than SMSWEBTIMEOUT, answers more than a small text,
// answers what is not UTF-8 or XML, or answers with a SOAP fault fails like a call that failed.
// The password travels only in the body of a call: never in an address, a log line or a message.
//
// A message is logged into the table of its send time's year (SMSLog_YYYY), which the server
// function dbo.orv_sms_log_table makes when the year's first message is logged. Every value is
// bound; the year, the only part of the table's name that varies, is checked to be four digits.
#pragma once

#include "core/db/DbError.h"

#include <QString>
#include <optional>

// The four parts of the service's reply that are read (1, 4, 8 and 9 of at least nine, ";" apart).
struct WebSmsReply {
    bool accepted = false; // "return_value:"
    QString messageNo;     // "unique_num:"
    QString errorCode;     // "error_code:"
    QString errorText;     // "error_msg:"
};
// Nothing when the reply has fewer than nine parts or part 1's value is no Boolean text.
std::optional<WebSmsReply> ReadWebSmsReply(const QString& reply);

// The path of the description under SMSWEBHOST.
inline const QString kSmsWebDescriptionPath = QStringLiteral("/SMSWS/webservice/xSMSWebService.wsdl");
// The largest description and the largest answer taken.
inline constexpr qint64 kMaxSmsWebDescriptionBytes = 1024 * 1024;
inline constexpr qint64 kMaxSmsWebAnswerBytes = 64 * 1024;

// Reads the description into a new client (the one before goes). False, after the box titled
// "문자메시지 통신환경 연결실패!!!" that says why, when it could not be read.
bool InitWebService();
// Lets the client go; nothing happens when there is none.
void ReleaseWebService();
// Whether a client is there: a call that failed on its way (not one the service refused) lets it go.
bool WebServiceReady();

// How one message ended.
enum class WebSendEnd {
    Sent,        // the service took it (the counter keeps it)
    Refused,     // the service refused it, or it could not be carried; its count given back
    Unconfirmed, // the request left and no answer came that could be read: logged "결과 미확인", counted
    Exhausted,   // nothing left on the counter: not sent, nothing logged
    Unreachable, // the request never left (the service cannot be reached): not sent, nothing kept
    Broken,      // the database or the account failed (reported): not sent
};
inline const QString kUnconfirmedText = QStringLiteral("결과 미확인");
struct WebSendResult {
    WebSendEnd end = WebSendEnd::Broken;
    QString messageNo, errorCode, errorText;
    int logKey = 0;
};
// The statement that logs a message as handed over into `table` and takes it off the counter, or
// nothing when the counter is at 0 (its nine values: account, name, number, call-back number,
// text, send time, user code, user name, the unconfirmed word); it returns the row's SMSKey.
QString WebSmsReserveSql(const QString& table);

// Sends one message: it is logged as handed over ('3') and taken off the prepaid counter in one
// statement, then called; the answer turns its row into '1' or '2', a refusal giving the count
// back in that statement. `sendTime` is empty for now, or the reserved time "YYYY:MM:DD:HH:MM". No
// box of its own: the run counts the ends and says them once. A call that fails on its way lets
// the client go. The caller has opened the shop database.
WebSendResult SendWebSMS(const QString& recipientName, const QString& recipientNo, const QString& callBackNo,
                         const QString& messageText, const QString& sendTime, const QString& userText1,
                         const QString& userText2, const QString& userText3);

// Cancels one reserved message at the service and deletes its log row (key `logKey`) from the log
// of the year that `yearText` begins with, giving its message back to the counter in the same
// statement. True when the reply carries neither an error code nor
// an error text and the row was still there to delete; no box of its own. A year that is not four
// digits is refused before the call.
bool CancelWebSMS(const QString& logKey, const QString& messageNo, const QString& yearText, const QString& text1,
                  const QString& text2, const QString& text3);

// The cancel of one reserved message at the service alone, the log left as it is: confirmed, refused
// (the reply carries an error code or text), or broken on its way (the client let go, the reporter
// told). No box of its own.
enum class ServiceCancel { Confirmed, Refused, Broken };
ServiceCancel DeleteAtService(const QString& messageNo, const QString& text1, const QString& text2,
                              const QString& text3);
// The reporter's error for a log year that is not four digits.
DbError BadLogYear(const QString& yearText);

// The log table of a send time's year ("smslog_2026"), or nothing when the first four characters of
// the trimmed text are not four digits.
std::optional<QString> SmsLogTable(const QString& yearText);
// The send time as logged: the reserved time, or now as "YYYY-MM-DD HH:MM" when empty, trimmed,
// each ":" turned into "-".
QString SmsLogSendTime(const QString& sendTime);
