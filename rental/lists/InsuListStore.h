// The insurance-replacement list's statements: the list over the replacement contracts (read in
// windows by key) from the screen's filters, and the seven totals of the same rows in one statement.
#pragma once

#include "core/db/DbError.h"
#include "core/lists/ListQuery.h"

#include <QDate>
#include <QString>
#include <QVariant>

struct InsuListFilter {
    int field = 0;     // CbSerch index 0..10
    QString text;      // TxtSerch as typed
    int days = 0;      // CbDays item data: 0 claim, 1 start, 2 end, 3 registered, 4 edited, 999 none
    QDate from, to;
    int payType = 0;   // CbPayType: 0 every contract, 1 unpaid, 2 paid in full
    QString status;    // CbOrderType item data "2", "3", "4"; empty: every state
    QString insurer;   // the chosen insurer tab's caption; empty on "전 체"
    QVariant agentItem; // CBAgent item data; invalid: first item; 99999 head office
    int agentCd = 0;   // the user's branch; 0 head office
};

// The 37 grid columns, ordered by start day, hour, minute and the key.
ListQuery InsuListQuery(const InsuListFilter& f);

// The seven totals: the rows, and the sums of columns 13 to 18.
struct InsuTotals {
    qint64 rows = 0;
    qint64 total = 0, supply = 0, vat = 0, paid = 0, unpaid = 0, loss = 0;
};
// On the list connection, with the list's own conditions.
bool ReadInsuTotals(const InsuListFilter& f, InsuTotals* out, DbError* error);
// The panel captions in panel order (amounts "#,###,##0").
QStringList InsuTotalCaptions(const InsuTotals& t);
