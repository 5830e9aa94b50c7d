// The customer list's statements: the 19 filter arguments of its counting and page functions, the
// page call as a list query, the counts, and the row actions (delete, withdrawal, the rentals
// pane). The only place of the list that speaks SQL.
#pragma once

#include "core/db/DbError.h"
#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"
#include "core/db/WriteResult.h"

#include <QDate>
#include <QVariantList>

struct PageRequest;

// The filters as the screen holds them; indexes are the combo positions.
struct CustomerFilter {
    QString text;      // the search text (trimmed here)
    int field = 0;     // CbSerch: 0 all fields, 1 resident no, 2 business name, 3 corporate no,
                       // 4 address, 5 e-mail, 6 licence no, 7 remarks
    int days = 0;      // CbDays: 0 none, 1 aptitude-test expiry, 2 registered, 3 edited
    QDate from, to;
    int status = 0;    // CbCusStatus: 0 members, 1 withdrawn, -1 none chosen
    QString level;     // the chosen level tab's code; empty on "전 체"
    QString agent;     // CBAgent's code; empty (or the none item) for every branch
    int service = 0;   // CbService: 0 none, 1..4
};

constexpr int kCustomerArgs = 19;
// The 19 positional arguments; NULL where a filter is off.
QVariantList CustomerListArgs(const CustomerFilter& f);

// The page call of the arguments for the page asked, ordered as the functions order the list.
ListQuery CustomerPageQuery(const QVariantList& args, const PageRequest& page);
// The page statement's values (`params`, as CustomerPageQuery gave them) for the `rows` rows after
// (forward) or before the row whose order values (registration text, key) are `from`; forward
// with `from` empty, the first rows. False for anything else.
bool CustomerWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                          QVariantList* out);

// The anchors of the arguments: the order values of every `every`-th row (PageSource::anchors).
SqlStatement CustomerAnchorsStatement(const QVariantList& args, int every);

struct CustomerTotals {
    qint64 total = 0; // TCnt
    qint64 counters[6] = {}; // CustType0, CustType1, CustType3, CustType2, CusStatus1, CusStatus0
};
// The counting call on the list connection.
bool ReadCustomerTotals(const QVariantList& args, CustomerTotals* out, DbError* error);
// The same in two parts: the statement, and the totals from its answer.
SqlStatement CustomerTotalsStatement(const QVariantList& args);
CustomerTotals CustomerTotalsFrom(const DbRecordset& rs);

// Row actions, on the open action connection.
bool CustomerHasContracts(int custCd, bool* has);
// Gone when the customer was deleted meanwhile.
WriteResult DeleteCustomer(int custCd);
WriteResult WithdrawCustomer(int custCd);
// The customer's contracts for the rentals pane: 11 columns, in start order.
bool ReadCustomerRentHistory(int custCd, DbRecordset* rows);

// The bulk level change: customers with exactly `rentals` counted rentals (-1: every customer),
// newest first, in the dialog's 11 columns.
bool ReadLevelCustomers(int rentals, DbRecordset* rows);
// Gives the customers the level in one transaction; `changed` the customers written.
WriteResult SetCustomerLevels(const QList<int>& custCds, int level, int* changed);
