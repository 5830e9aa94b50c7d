// The unpaid list's statements: the 18 filter arguments of its counting and page functions, the
// page call as a list query (rows by number, or the page beside the one shown sought by key), and
// the count with the sum owed.
#pragma once

#include "core/db/DbError.h"
#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"

#include <QDate>
#include <QVariantList>

struct PageRequest;

constexpr int kDelayArgs = 18;

struct DelayFilter {
    int field = 0;     // CbSerch index 0..7
    QString text;      // TxtSerch as typed
    int days = 0;      // CbDays index: 0 none, 1 start, 2 return, 3 registered, 4 edited
    QDate from, to;
    int tab = 0;       // 0 every rent type, 1 general, 2 medium term, 3 long term, 4 insurance
    QVariant agentItem; // CBAgent item data; invalid: first item (every branch); 99999 head office
    int agentCd = 0;   // the user's branch; 0 head office
};

// The 18 positional arguments; Null where a filter is off.
QVariantList DelayListArgs(const DelayFilter& f);
// The page call for the page asked, in the functions' order (return or planned end, the key).
ListQuery DelayPageQuery(const QVariantList& args, const PageRequest& page);
// The page statement's values for the `rows` rows after (before) the row whose order values are
// `from`; forward with `from` empty, the first rows.
bool DelayWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                       QVariantList* out);

struct DelayTotals {
    qint64 count = 0;  // TCnt
    qint64 amount = 0; // DelayTAmt
};
// The counting call on the list connection; false with the error.
bool ReadDelayTotals(const QVariantList& args, DelayTotals* out, bool* gotRow, DbError* error);
// The same in two parts: the statement, and the totals from its answer (false without a row).
SqlStatement DelayTotalsStatement(const QVariantList& args);
// The anchors of the arguments: the order values of every `every`-th row (PageSource::anchors).
SqlStatement DelayAnchorsStatement(const QVariantList& args, int every);
bool DelayTotalsFrom(const DbRecordset& rs, DelayTotals* out);
