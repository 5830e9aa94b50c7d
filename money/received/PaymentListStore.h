// 입금내역's statements: the 19 filter arguments of its counting and page functions, the page call
// as a list query and the counts. The list's delete is the payment's own (DeletePayment of
// rental/payments/PaymentStore.h), so that every screen deleting a payment deletes it alike.
#pragma once

#include "core/db/DbError.h"
#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"

#include <QDate>
#include <QVariantList>

struct PageRequest;

// The filters as the screen holds them; indexes are the combo positions.
struct PaymentFilter {
    QString text;    // the search text (trimmed here)
    int field = 0;   // CbSerch: 0 all, 1 name, 2 phone, 3 helper, 4 car no, 5 contract no, 6 invoice no, 7 remark
    int days = 1;    // CbDays: 0 none, 1 payment day, 2 registered, 3 edited
    QDate from, to;
    int tab = 0;     // 0 every rent type; 1 general, 2 medium term, 3 long term, 4 insurance replacement
    int item = 0;    // CbPayType_0: 0 none, k the payment item k - 1
    QVariant method; // CbPayType_1's code (a BasicCd), null for none
    QVariant branch; // CbPayType_2's code (an AgentCd, 99999 the head office), null for none
    QVariant collector; // CbAdmin's code (an AdminCd), null for none
    int userAgent = 0;  // the user's branch; not 0 restricts the list to it whatever `branch` says
};

constexpr int kPaymentArgs = 19;
// The 19 positional arguments; NULL where a filter is off.
QVariantList PaymentListArgs(const PaymentFilter& f);

// The page call of the arguments for the page asked, ordered as the functions order the list.
ListQuery PaymentPageQuery(const QVariantList& args, const PageRequest& page);
// The page statement's values for the `rows` rows after (forward) or before the row whose order
// values (payment day, key) are `from`; forward with `from` empty, the first rows.
bool PaymentWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                         QVariantList* out);

// The anchors of the arguments: the order values of every `every`-th row (PageSource::anchors).
SqlStatement PaymentAnchorsStatement(const QVariantList& args, int every);

struct PaymentTotals {
    qint64 total = 0; // TCnt
    qint64 paidCnt = 0, paidAmt = 0, gapCnt = 0, gapAmt = 0;
};
// The counting call on the list connection.
bool ReadPaymentTotals(const QVariantList& args, PaymentTotals* out, DbError* error);
// The same in two parts: the statement, and the totals from its answer.
SqlStatement PaymentTotalsStatement(const QVariantList& args);
PaymentTotals PaymentTotalsFrom(const DbRecordset& rs);
