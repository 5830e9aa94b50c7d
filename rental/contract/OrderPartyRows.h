// The parties' customer rows as the contract window took them up, and the contract save's write of
// them. A save writes only the columns that the clerk changed in a party's panel since its row was
// taken up, under the row's lock inside the save's transaction; a column changed only at another
// desk (the customer record) keeps that desk's value, and a column that both changed, to different
// values, stops the whole save. Below the writer (OrderWrite.h) and the loader (OrderLoad.h).
#pragma once

#include "core/db/DbRecordset.h"
#include "core/db/WriteResult.h"
#include "rental/contract/save/OrderSaveVars.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

class OrderModel;

// The Customer columns of a party's panel, in the order of the writes.
const QStringList& PartyColumns();
// How a message names one of them.
QString PartyColumnCaption(const QString& column);

// Shows a party's customer row (ReadOrderParty) in its panel; the busy flag is set by the caller.
void ShowPartyRow(OrderModel& m, OrderParty party, const DbRecordset& row);

// The party's slot.
PartyRowSeen& SeenOf(PartyRowsSeen& seen, OrderParty party);
// The row taken up for this customer: the party's own, else another party's of the same customer
// (the driver given the renter's code); null when none.
const PartyRowSeen* SeenFor(const PartyRowsSeen& seen, OrderParty party, int custCd);
// The row as read by ReadOrderParty (its version among the columns), with the party's panel as it
// is right after it was filled from that row.
PartyRowSeen SeenPartyRow(const OrderModel& m, OrderParty party, int custCd, const DbRecordset& row);

// Takes up, on gConn, the row of the party's customer as its panel shows it now (just picked); a
// party without a customer, or whose row is gone, is left. False after a reported failure.
bool TakeUpParty(const OrderModel& m, OrderParty party, PartyRowsSeen& seen);

// What a party's panel does to its row as it is now (`versionNow`, `storedNow`): the columns to
// write, with the panel's values, and the columns that the clerk changed and another desk changed
// meanwhile to something else. Without `seen` the row counts as taken up now: every column that
// differs from it is written.
struct PartyRowChange {
    QVariantMap writes;
    QStringList clashes;
};
QStringList ChangedPartyColumns(const PartyRowSeen* seen, const QVariantMap& panel);
PartyRowChange ComparePartyRow(const PartyRowSeen* seen, const QVariantMap& panel, const QString& versionNow,
                               const QVariantMap& storedNow);

// A customer changed at another desk under the clerk's change: who, and in which columns.
struct PartyClash {
    int custCd = 0;
    QString name; // as the row holds it now
    QStringList columns;
    bool isSet() const { return custCd > 0; }
};

// The existing customer rows of one contract save, inside its transaction on gConn.
class PartyRowsWrite {
public:
    explicit PartyRowsWrite(const PartyRowsSeen& seen) : m_seen(seen) {}
    // Adds what the party's panel changes in its customer's row; a panel the clerk left as taken up
    // costs nothing. The row is locked and read once a save, before any write of it. False after a
    // reported failure or on a clash (`clash()`); a row that is gone takes nothing.
    bool add(const OrderModel& m, OrderParty party, int custCd);
    // A customer this save registered, so that the window takes up its row afterwards.
    void inserted(int custCd) { m_touched.insert(custCd); }
    // One statement a customer with changes; the driver's values after the renter's.
    bool write();
    const PartyClash& clash() const { return m_clash; }
    // The parties' rows as the save leaves them, read again inside the transaction for a window that
    // stays open: a row this save locked or registered is taken up with the panel as it is now.
    bool seenAfter(const OrderModel& m, PartyRowsSeen* out) const;

private:
    struct Row {
        bool exists = false;
        QString version;
        QVariantMap stored; // as locked, before this save wrote it
        QVariantMap writes;
    };
    const PartyRowsSeen& m_seen;
    QMap<int, Row> m_rows; // by customer, in the order taken
    QList<int> m_order;
    QSet<int> m_touched;
    PartyClash m_clash;
};

// After a clash: shows the customer's row as it is now in each panel of that customer and takes it
// up anew, on gConn. A column that the clerk changed and the other desk did not keeps the clerk's
// text, so that it is still written by the next save. Gone when the row is no longer there, Failed
// after a reported failure; the panels are then as they were.
WriteResult ShowPartyRowAgain(OrderModel& m, PartyRowsSeen& seen, const PartyClash& clash);
