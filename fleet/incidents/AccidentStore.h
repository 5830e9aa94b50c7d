// Table CarAccident: the accident editor's one insert or update and its load, the list's delete,
// its statement over the sixteen search fields, three date kinds, state tabs and the user's branch,
// and the counts per state over the whole table.
#pragma once

#include "core/lists/ListQuery.h"
#include "core/db/WriteResult.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

class DbRecordset;

// The save of the 45 values of AccidentValues, on the open connection: one INSERT (AdminCd and
// RegDt, the server's time) or one UPDATE of the row `key` (UpdateAdminCd and EditDt). An update
// that finds no row is Gone. A new key comes back in `newKey`.
WriteResult SaveAccident(const QVariantList& values, bool add, int key, int adminCd, int* newKey = nullptr);
// The statements themselves, for tests and the benchmark.
QString AccidentInsertSql();
QString AccidentUpdateSql();

// One stored accident with the names the editor shows beside it.
struct AccidentStored {
    QVariantList values; // the 45 data columns, as AccidentColumns() orders them
    QString agentNm;     // the branch's current name; "본사" without a branch
    QString paidTypeNm;  // the payment method's name; empty without one
    QString regDt, adminNm, editDt, updateAdminNm;
};
// On the open connection. Gone when no row has the key.
WriteResult ReadAccident(int key, AccidentStored* out);

// The list's delete; Gone when nothing was deleted.
WriteResult DeleteAccident(int key);

// The list's filters.
struct AccidentFilter {
    QString text;         // the search text, trimmed by the statement
    int field = 0;        // CbSerch: 0 사고장소 ... 15 상대-정비공업사
    int days = 1;         // CbDays: 0 none, 1 AccDt, 2 RegDt, 3 EditDt
    QDate from, to;       // both whole
    int tab = 0;          // 0 all, 1 '0', 2 '1', 3 '2'
    int userAgentCd = 0;  // the user's branch; 0 head office sees every branch
};
enum AccidentListCol {
    AccColKey = 1,
    AccColOrderId = 2,
    AccColCustCd = 3,
    AccColAgentCd = 4,
    AccColStatus = 5,
    AccColDay = 6,
    AccColTime = 7,
    AccColArea = 8,
    AccColCustNm = 11,
    AccColHTelNo = 14,
    AccColCount = 45
};
// The sixteen search fields in CbSerch's order.
QStringList AccidentSearchFields();
ListQuery AccidentListQuery(const AccidentFilter& f);

// The counts over the whole table, whatever the filters: all, and states '0', '1', '2'.
struct AccidentCounts {
    qint64 all = 0, received = 0, done = 0, held = 0;
};
QString AccidentCountsSql();
AccidentCounts AccidentCountsOf(const DbRecordset& rs);
