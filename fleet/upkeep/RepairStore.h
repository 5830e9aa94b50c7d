// Table CarRepair3, the repairs: one row read and written for the repair editor, the delete of
// the list, the statements of the repair list and its seven sums (one statement under the list's
// conditions), and the rules of the amounts as the editor counts and stores them.
#pragma once

#include "core/db/DbRecordset.h"
#include "core/db/SqlStatement.h"
#include "core/lists/ListQuery.h"
#include "core/db/WriteResult.h"
#include "fleet/upkeep/CarHeaderStore.h"
#include "fleet/upkeep/UpkeepSql.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// An amount as the totals count it: its whole won when the text is a number, else 0.
qint64 RepairAmountOf(const QString& text);
// A sum as the total boxes show it ("#,###,###"): empty for 0.
QString RepairTotalText(qint64 sum);
// An amount box as the save reads it: empty is none; false for a text that is no number or does
// not fit (a decimal is rounded to whole won).
bool ReadRepairAmount(const QString& text, std::optional<qint64>* amount);
// A telephone number as typed: digits, "-", "(", ")" and blanks only.
bool IsTelNoText(const QString& text);

struct RepairRow : UpkeepAuditNames {
    int carRpId = 0;
    int carId = 0;
    QString kind = QStringLiteral("0"); // RpType "0", "1", "2"
    QString startDt, endDt;             // "YYYY-MM-DD"; empty for none
    int corpCd = 0;                     // 0 none
    QString corpTelNo, rpRemark, remark;
    std::optional<qint64> amt1, amt2, vat, totalRp, custAmt1, custAmt2, totalCust, km;
    int custCd = 0;
    // What the loader shows besides the columns.
    CarHeaderInfo car;
    QString corpNm, custNm;
};

// On the open connection. Gone when no row has the key (or its car is gone).
WriteResult ReadRepair(int carRpId, RepairRow* out);
// A new row (AgentCd from the user's branch, NULL for the head office; AdminCd the user, 0 too)
// or an edit of every column the editor shows (AgentCd, AdminCd and RegDt stay). Gone when the car
// of a new row or the edited row is no longer there.
WriteResult SaveRepair3(const RepairRow& row, bool add, int adminCd, int agentCd);
WriteResult DeleteRepair(int carRpId);

// The repair list: field 0 car number, 1 what was repaired, 2 memo; days 1 repair period, 2 RegDt,
// 3 EditDt.
struct RepairListFilter : UpkeepListFilter {
    int kind = -1;    // RpType 0..2, -1 all
    int codeType = 0; // 0 the picked code is a garage, 1 a customer
    QString code;     // the picked code (the Tag of txtCodeSerch); empty for none
};
enum RepairListCol {
    RepColKey = 1,
    RepColCar = 2,
    RepColCarNo = 3,
    RepColKind = 8,
    RepColTerm = 9,
    RepColAmt1 = 13,
    RepColTotalRp = 16,
    RepColCustNm = 17,
    RepColTotalCust = 20,
    RepColKm = 21,
    RepColCount = 26
};
ListQuery RepairListQuery(const RepairListFilter& f);

// The count and the seven sums (parts, labour, tax, total cost, repair fee, downtime, total
// charged) of the list's rows, in one statement with the list's conditions.
struct RepairTotals {
    qint64 count = 0;
    qint64 sums[7] = {};
};
// The grid columns of the seven sums.
extern const int kRepairSumCols[7];
SqlStatement RepairSumSql(const ListQuery& q);
RepairTotals RepairTotalsOf(const DbRecordset& rs);
