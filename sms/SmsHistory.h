// The history page's work on the central SMS service: the period's one-month rule, the list and
// its count, the ticked messages cancelled one after the other, and one message's detail.
#pragma once

#include "comms/CentralSms.h"
#include "core/db/DbRecordset.h"

#include <QDate>
#include <QList>
#include <QString>

// The most characters, and bytes of the Korean code page, of the search text.
inline constexpr int kSendListSearchChars = 50;

// Both days lie in one month ("YYYY-MM" alike).
bool IsOneMonthPeriod(const QDate& from, const QDate& to);
QString OneMonthOnlyText();

// sR_SendList on the connection the caller opened on the central SMS database; false after the
// layer's report (which closed it).
bool ReadSendList(const SendListFilter& filter, DbRecordset* rows);
// "(검색된 전송내역이 없습니다.)", or "(총 : 1,234건이 검색되었습니다.)".
QString SendListCountText(int rows);

// The list's column 2: the tick state of a row.
enum class SendTick { Unticked = 0, Ticked = 1, Fixed = 2 };
// A row's state as the list reads it: a digit 0 to 2, anything else (an empty cell) fixed.
SendTick SendTickOf(const QString& cell);

// The cancel's question, its answer after the cancel and its word for nothing ticked.
QString CancelQuestionText(int count);
QString CancelDoneText(int count);
QString NothingTickedText();

// Opens the central SMS database (a second attempt when the first fails) and cancels the messages
// in order; the first refusal (the layer's report says which) ends the run, and the messages
// cancelled before it stay cancelled. `done` gets how many were. True when every one was.
bool CancelMessages(const QList<int>& keys, int* done = nullptr);

// Whether the failure just reported took the link with it, so that no one knows whether the
// service did the cancel (the reporter itself says nothing of a lost link).
bool LinkLostAtLastFailure();
// The word for a cancel whose answer the lost link took along.
QString CancelUnknownText();

// One message as sGet_SMS gives it, trimmed; all empty when no message has that key in that month.
struct SmsDetail {
    bool found = false;
    QString key, status, statusNm, name, phone, date, result, reason, text;
};
// "YYYY-MM" as the detail's call takes it, "YYYYMM".
QString MonthWithoutDash(const QString& yearMonth);
// Opens the central SMS database (two attempts), reads the message, closes it; false after the
// layer's report.
bool ReadSmsDetail(int key, const QString& yearMonth, SmsDetail* detail);
// The detail's cancel of a finished message, and its two answers.
QString FinishedCannotCancelText();
QString DetailCancelledText();
QString DetailNotCancelledText();
