// The contract list's statements: the 35 search arguments from the filters, the list over the
// search function read in windows by key, its ten counters, the sub-search lists and the delete.
#pragma once

#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <array>

constexpr int kRentListArgs = 35;

struct RentListFilter {
    int field = 0;          // CbSerch index 0..13
    QString text;           // TxtSerch as typed
    int days = 999;         // CbDays item data: 0 planned return, 1 returned, 2 dispatched, 3 edited, 999 none
    QDate from, to;
    QVariant carType, carSub, outAdmin, backAdmin; // sub-search item data; invalid: first item
    QString insuCorp, garage, helper;              // sub-search item texts; empty: first item
    QVariant rentType;      // CbOrderType item data; invalid: first item
    QVariant agentItem;     // CBAgent item data; invalid: first item
    int agentCd = 0;        // the user's branch; 0 head office
    int tab = 1;
    QString dateStyle;      // StpType5 as stored
};

// The 35 argument values in their order (null: no filter).
QVariantList RentListArgs(const RentListFilter& f);
// The counters' branch: the user's branch, null for head office.
QVariant RentCounterAgent(int agentCd);

// The list over the search function: 53 grid columns, newest planned start first, the key last;
// `today` is the office's day (the overdue tab counts months from it). Its counter and anchors
// count and mark the rows on the tables under the same arguments (sR_RentOrder_Count, _Anchors).
ListQuery RentListQuery(const QVariantList& args, const QDate& today);
// The statement's values turned into those of one window (see ListScreen::pageWindowParams).
bool RentWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                      QVariantList* out);

// The ten counters in panel order.
using RentCounters = std::array<qint64, 10>;
bool ReadRentCounters(const QVariant& agent, const QDate& today, RentCounters* out);
// The same in two parts: the statement, and the counters from its answer (false without a row).
SqlStatement RentCountersStatement(const QVariant& agent, const QDate& today);
bool RentCountersFrom(const DbRecordset& rs, RentCounters* out);
// A panel's caption: "전체현황 : 1,234 건".
QString RentCounterCaption(int panel, qint64 value);

// The distinct stored values of the sub-search lists 4 (insurer), 5 (garage), 6 (assisting party).
bool ReadSubSearchValues(int index, QStringList* out);

// The delete: one statement that deletes the contract only while it has no payment and is not out
// on rent or returned with a balance open ("2", "3"); when nothing was deleted the reason is read back.
enum class ContractDelete { Done, Paid, Active, Gone, Failed };
ContractDelete DeleteContract(int orderId);
