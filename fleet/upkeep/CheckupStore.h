// Table CarRepair1, the periodic inspections: one row read and written for the inspection dialog,
// the delete of the lists, and the statements of the inspections-due list and the inspection
// history list (the list, and its cost sum as one statement built here and read apart).
#pragma once

#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"
#include "core/db/WriteResult.h"
#include "fleet/upkeep/UpkeepSql.h"

#include <QDate>
#include <QString>
#include <QList>
#include <optional>
#include <utility>

struct InspectionRow {
    int carRpId = 0;
    int carId = 0;
    int kind = 0;   // RpType, which is also the superseding key RpSeq of a row from the dialog
    int cycle = -1; // RpCycle; -1 when the stored code is none
    QString startDt, dueDt; // RpSDt and RpEDt as stored
    QString remark;          // empty for NULL
    std::optional<qint64> amount;
};

// On the open connection. Gone when no row has the key.
WriteResult ReadInspection(int carRpId, InspectionRow* out);
// Every write of a car's inspections holds the car's row (this statement, the car's key bound) and
// then settles the states of the kinds it touched (dbo.orv_settle_inspections): a row is
// superseded once an inspection of its kind entered by hand has a later day, so two desks saving
// the same car and kind leave one current row. A new row is inserted under the lock in one
// transaction (Gone when the car is no longer there); an edit, inside the editor's transaction
// that took the car's lock before the row's, updates the row (Gone when it was deleted elsewhere).
QString LockInspectionCarSql();
WriteResult SaveInspection(const InspectionRow& row, bool add, int adminCd);
// The statements of a new row, in order: the car's lock (no row: the car is gone), the insert, the
// settling of the car's rows of the kind.
QList<std::pair<QString, QVariantList>> InspectionAddStatements(const InspectionRow& row, int adminCd);
WriteResult DeleteInspection(int carRpId);

// The cost as typed: empty is none; separators go; a text that is no number gives false.
bool ReadInspectionCost(const QString& text, std::optional<qint64>* amount);

// The inspections-due list: the current rows (none superseded by a newer inspection of its kind)
// whose due date lies from `from` to `to`, both whole.
struct InspectionDueFilter {
    QDate from, to;
    QString text;
    int field = 0;        // 0 car number, 1 result
    int kind = -1;        // RpType, -1 all
    QVariant branch;      // the branch combo's choice; invalid for all
    int userAgentCd = 0;  // the user's branch, 0 head office
};
enum InspectionDueCol {
    DueColKey = 1,
    DueColCar = 2,
    DueColCarNo = 3,
    DueColKind = 8,
    DueColWindow = 10,
    DueColRemain = 11,
    DueColAmount = 12,
    DueColCount = 17
};
ListQuery InspectionDueQuery(const InspectionDueFilter& f);

// The inspection history list: field 0 car number, 1 result; days 1 RpSDt, 2 RpEDt, 3 RegDt,
// 4 EditDt.
struct InspectionListFilter : UpkeepListFilter {
    int kind = -1; // RpType, -1 all
};
enum InspectionListCol {
    HistColKey = 1,
    HistColCar = 2,
    HistColCarNo = 3,
    HistColKind = 6,
    HistColAmount = 10,
    HistColCount = 15
};
ListQuery InspectionListQuery(const InspectionListFilter& f);

// The count and the cost sum of a list's rows: the statement with the list's conditions, and its
// reading (the totals row and the summary panels of the history list).
struct InspectionSumStatement {
    QString sql;
    QVariantList params;
};
struct InspectionTotals {
    qint64 count = 0;
    qint64 amount = 0;
};
InspectionSumStatement InspectionSumSql(const ListQuery& q);
InspectionTotals InspectionTotalsOf(const DbRecordset& rs);
