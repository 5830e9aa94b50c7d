// The history page's work on the central SMS service: the period's one-month rule, the list read
// in windows by key and its count, the ticks kept by the message's key, the ticked messages
// cancelled one after the other, and one message's detail.
#pragma once

#include "comms/CentralSms.h"
#include "core/db/DBConnect.h"
#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"
#include "sms/SmsSendRules.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

// The most characters, and bytes of the Korean code page, of the search text.
inline constexpr int kSendListSearchChars = 50;

// Both days lie in one month ("YYYY-MM" alike).
bool IsOneMonthPeriod(const QDate& from, const QDate& to);
QString OneMonthOnlyText();

// The list's columns that the page reads (the statement's fields, from 1).
inline constexpr int kHistoryKeyCol = 1;   // tran_pr, hidden
inline constexpr int kHistoryTickCol = 2;  // SelState under the tick picture
inline constexpr int kHistoryTimeCol = 8;  // the send time, "YYYY-MM-DD HH:MM"
inline constexpr int kHistoryCols = 14;

// The month's messages of the shop under the search, as sR_SendList lists them (its fourteen
// columns, newest first), read a window at a time from the central database's SMSSendList.
ListQuery SendListQuery(const SendListFilter& filter);
// The kept connection the list reads on, on the central SMS database.
ListLink SmsListLink();
void ReleaseSmsListConn();
// "(검색된 전송내역이 없습니다.)", or "(총 : 1,234건이 검색되었습니다.)".
QString SendListCountText(int rows);

// The ticks of one result by the message's key, so that they outlive the windows the grid lets
// go: the keys turned over since the search, on top of every waiting row ticked or none; and the
// messages cancelled since, which wait no more.
class HistoryTicks {
public:
    // A row as shown: its key and its state as read.
    SendTick tickOf(qint64 key, SendTick read) const;
    void toggle(qint64 key);
    // Every tickable row turns over.
    void invert();
    void gone(qint64 key) { m_gone.insert(key); }
    bool none() const { return !m_inverted && m_toggled.isEmpty(); }
    void clear();

    // The keys of the waiting messages ticked in the list `list`, in its order, read on its link;
    // false with the error (not reported).
    bool readTicked(const ListQuery& list, QList<int>* keys, DbError* error) const;

private:
    bool m_inverted = false;
    QSet<qint64> m_toggled;
    QSet<qint64> m_gone;
};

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
