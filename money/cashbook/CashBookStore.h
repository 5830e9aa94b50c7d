// The cash book's entries (CashPayment): one entry read and written for the entry dialog, the
// list statement with its filters and its sums, and the list's delete. Every function but the sums
// works on the open gConn.
#pragma once

#include "core/db/DbError.h"
#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"
#include "core/db/WriteResult.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

// One entry as the dialog shows and saves it. Amounts are whole won; `hasTax` false leaves TaxAmt
// Null. The user and branch are the logged-in ones (0: Null).
struct CashEntry {
    int cashCd = 0;
    QDate cashDt;
    QString cashType = QStringLiteral("0"); // "0" income, "1" expense
    int cashTypeCd = 0;                     // the account item
    qint64 amount = 0;
    bool hasAmount = false;
    qint64 taxAmt = 0;
    bool hasTax = false;
    QString payTypeCd, payTypeNm; // BasicCode group "03"; empty: none
    QString targetNm, remark;
    QString orderId; // read only: set on rental postings
};

// The entry with that key; Gone when there is none.
WriteResult ReadCashEntry(int cashCd, CashEntry* out);
// One INSERT (add) or one UPDATE by key, which leaves OrderID, AgentCd, AdminCd and RegDt alone. Gone when
// the entry was deleted meanwhile.
WriteResult SaveCashEntry(const CashEntry& e, bool add, int adminCd, int agentCd);
// Deletes an entry typed by hand: Done; InUse for a rental posting (deleted with its payment
// instead); Gone when it is no longer there.
WriteResult DeleteCashEntry(int cashCd);

// The list's filters as the screen holds them.
struct CashListFilter {
    QString text;   // trimmed search text
    int field = 0;  // 0 content, 1 party, 2 income amount, 3 expense amount
    int days = 1;   // 0 none, 1 CashDt, 2 RegDt, 3 UpdateDt
    QDate from, to; // both whole days
    int tab = 0;    // 0 all, 1 income, 2 expense
    int itemCd = 0; // 0: any item
    int payTypeCd = 0;
    int branch = 0; // 0 any, -1 head office (AgentCd Null), else AgentCd
    int userAgentCd = 0;
};
enum CashListCol {
    CashColKey = 1,
    CashColKind = 2,
    CashColDate = 3,
    CashColIncome = 7,
    CashColExpense = 8,
    CashColTax = 9,
    CashColOrder = 17,
    CashColCount = 17
};
ListQuery CashListQuery(const CashListFilter& f);

struct CashSums {
    qint64 income = 0, expense = 0, tax = 0;
};
// The sums of the listed entries: one statement with the list's conditions, on the list connection.
bool ReadCashSums(const ListQuery& q, CashSums* out, DbError* error);
// The same in two parts: the statement, and the sums from its answer.
SqlStatement CashSumsStatement(const ListQuery& q);
CashSums CashSumsFrom(const DbRecordset& rs);
