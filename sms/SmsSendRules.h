// The send page's rules: the message's byte count and limit, the sender number's form, the checks
// before a send and the credit gate.
#pragma once

#include "core/text/TextMasks.h"

#include <QSet>
#include <QString>

// The longest message, in bytes of the Korean code page.
inline constexpr int kSmsMessageBytes = 80;

// What the counter shows: 0 for blanks, else the bytes with each line break as one.
int SmsCounterBytes(const QString& text);
// What the limit counts: each line break as the two bytes it is sent as.
int SmsMessageBytes(const QString& text);
// Removes characters before the caret until the message fits `limit` bytes (SmsMessageBytes).
BoxText LimitSmsMessage(const BoxText& box, int limit = kSmsMessageBytes);

// A number grouped by its length as this program groups it: every number of 11 digits as
// 000-0000-0000 (no 0505 rule).
QString SmsGroupTelNo(const QString& text);
// The sender number so grouped, then cut to 13 characters.
QString SmsFormatTelNo(const QString& text);

// The send page's checks, in the order they run; the sender's length is that of its digits and
// signs without the dashes the box groups it with.
enum class SendCheck { Passed, NoMessage, NoSender, ShortSender, NoRecipients };
SendCheck CheckSendPage(const QString& message, const QString& sender, int recipients);
// The refusal's text (title "문자메시지").
QString SendCheckText(SendCheck check);

// The credit gate: nothing left before the checks; fewer left than recipients after them.
enum class CreditGate { NoneLeft, TooFew, Go };
CreditGate GateBeforeChecks(int left);
CreditGate GateAfterChecks(int left, int recipients);
QString CreditGateText(CreditGate gate);
QString CreditGateTitle(CreditGate gate);

// The window's word when the account has nothing left at its start (title "문자메시지 충전").
QString NoCreditAtStartText();

// A counter's caption, "#,###,###": thousands separators, and nothing at all for 0.
QString SmsCountText(qint64 n);

// "1,234건 남았습니다."
QString SmsLeftCaption(int left);

// A send list's column 2, in both editions: the tick state of a row.
enum class SendTick { Unticked = 0, Ticked = 1, Fixed = 2 };
// A row's state as the list reads it: a digit 0 to 2, anything else (an empty cell) fixed.
SendTick SendTickOf(const QString& cell);
// The ticked keys of a send list as one bound text, "1,2,3", that the statement splits into an
// array: any number of ticks stays one parameter.
QString SendTickKeysText(const QSet<qint64>& keys);
