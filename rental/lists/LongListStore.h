// The long-term list's statements: the fifteen filter arguments of its counting and page functions,
// the page call as a list query, the count with the sum of monthly rents, and the payments of one
// page's contracts for one year in one statement. The only place of the list that speaks SQL.
#pragma once

#include "core/db/DbError.h"
#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct PageRequest;

// The filters as the screen holds them.
struct LongListFilter {
    QString text;    // the search text (trimmed here)
    int field = 0;   // CbSerch: 0 name, 1 car no, 2 contract no, 3 phone, 4 resident no, 5 remark
    int year = 0;    // the year of the month columns
    QVariant carSub; // CarSubID; invalid: every model
    QVariant custType;
    QVariant payDay;
    QVariant agentItem; // the CBAgent item's code; invalid on its first item
    int agentCd = 0;    // the user's branch (0: head office staff)
    int tab = 1;
};

constexpr int kLongArgs = 15;
// The fifteen positional arguments; NULL where a filter is off.
QVariantList LongListArgs(const LongListFilter& f);

// The page call for the page asked, ordered as the functions order the list.
ListQuery LongPageQuery(const QVariantList& args, const PageRequest& page);
// The page statement's values for the `rows` rows after (forward) or before the row whose order
// values (start day, key) are `from`; forward with `from` empty, the first rows.
bool LongWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                      QVariantList* out);

struct LongTotals {
    qint64 count = 0;
    qint64 orderMoney = 0;
};
// The counting call on the list connection. False on failure (error set).
bool ReadLongTotals(const QVariantList& args, LongTotals* out, DbError* error);
// The same in two parts: the statement, and the totals from its answer.
SqlStatement LongTotalsStatement(const QVariantList& args);
// The anchors of the arguments: the order values of every `every`-th contract (PageSource::anchors).
SqlStatement LongAnchorsStatement(const QVariantList& args, int every);
LongTotals LongTotalsFrom(const DbRecordset& rs);

// One month's payments of a contract: the month ("YYYY-MM"), the latest payment day and the rent
// paid (pay item '1').
struct LongPayment {
    int orderId = 0;
    QString month;
    QString lastPaidDt;
    qint64 rentPaid = 0;
};
// The payments booked in `year` for the contracts, one statement for them all. Payments whose day
// is no date are left out.
bool ReadLongPayments(const QList<int>& orderIds, int year, QList<LongPayment>* out, DbError* error);

// The filter lists, on the open action connection: the car models by name (CarSubID, trimmed
// name) and the billing days that customers in use have.
bool ReadLongModels(QList<QPair<int, QString>>* out);
bool ReadLongPayDays(QList<int>* out);
