// Nerrow's send list: one year's log (smslog_YYYY) filtered by a search text, a state and a period,
// newest first, read in windows by key under the page's grid; whether a row can still be ticked for
// cancelling, the ticks kept by the message's key (so that they outlive the windows the grid lets
// go), and the ticked messages read back with their number and send time for the bulk cancel.
#pragma once

#include "core/lists/ListQuery.h"
#include "sms/web/SmsBulkRun.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// The grid's columns that other parts read.
inline constexpr int kSendKeyCol = 1;  // SMSKey, hidden
inline constexpr int kSendPickCol = 2; // SMSStatus under the selection picture
inline constexpr int kSendNoCol = 3;   // SMSNo
inline constexpr int kSendTimeCol = 7; // the send time as shown, "YYYY-MM-DD HH:MM"
inline constexpr int kSendListCols = 10;

// The search as the page's controls give it.
struct WebSendFilter {
    QString year;   // the log's year, four digits
    int field = 0;  // CbSerch: 0 name, 1 number, 2 message; any other searches nothing
    QString text;   // searched where it stands, literally
    int state = 0;  // OptSendStatus: 0 all, 1 reserved, 2 done, 3 failed
    QDate from, to; // both whole days
    QDate today;    // the office's, for the reserved and done states
};

// Whether a text is a log year: four digits and nothing else once trimmed.
bool IsSendLogYear(const QString& year);
// The list's statement; nothing when the year is no log year. With `matches` it orders by an
// expression no index serves, so that a text's messages are read through its trigram indexes and
// sorted, in place of the year's order walked past every message that lacks it.
std::optional<ListQuery> WebSendListQuery(const WebSendFilter& filter, bool matches = false);
// The statement for the search: the year's order walked, unless a text of three letters or digits
// in a row is held by too few of the newest messages under the other filters to fill a window
// from there; then its matches. On the list connection; a probe that fails walks.
std::optional<ListQuery> ChooseWebSendListQuery(const WebSendFilter& filter);

// Whether a row can be ticked for cancelling: not failed, and due tomorrow or later (its send date
// minus one day on or after today). A send time that spells no date cannot.
bool SendRowSelectable(const QString& status, const QString& sendTime, const QDate& today);

// The refusal of a period over two years, and the count label's texts.
bool SameSendYear(const QDate& from, const QDate& to);
QString SendListYearText();
QString WebSendListCountText(qint64 rows);

// The ticks of one result, by key: either the keys ticked, or every selectable message but the
// keys unticked since the select-all box was ticked.
class SendTicks {
public:
    bool isTicked(qint64 key) const { return m_all != m_toggled.contains(key); }
    void toggle(qint64 key);
    // Every selectable message ticked (true) or none.
    void setAll(bool ticked);
    bool all() const { return m_all; }
    // With all(): the keys unticked; without: the keys ticked.
    const QSet<qint64>& toggled() const { return m_toggled; }
    // Whether nothing is ticked as the ticks stand (nothing to read back).
    bool none() const { return !m_all && m_toggled.isEmpty(); }

private:
    bool m_all = false;
    QSet<qint64> m_toggled;
};

// The ticked messages of the list `q` that can still be cancelled on `today`, in the list's order,
// each with its key, message number and send time as shown; on the open shop database. False
// after the report.
bool ReadTickedMessages(const ListQuery& q, const SendTicks& ticks, const QDate& today,
                        QList<BulkCancelRow>* out);
