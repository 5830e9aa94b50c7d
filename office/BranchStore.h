// Branch offices (table Agent) for the branch list and the branch editor.
#pragma once

#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"
#include "core/db/WriteResult.h"

#include <QDate>
#include <QString>

struct BranchRecord {
    int agentCd = 0;
    QString agentNm, rePreNm;
    QString agStatus; // "0" active, "1" stopped
    QString telNo1, telNo2, faxNo1, faxNo2, zipCode, address1, address2, remark;
};

// The branch's row, texts trimmed; Gone when there is none. gConn open.
WriteResult ReadBranch(int agentCd, BranchRecord* out);
// Whether a branch of this name is registered (blanks around it and case ignored).
bool BranchNameExists(const QString& name, bool* exists);
WriteResult InsertBranch(const BranchRecord& r, int* agentCd);
WriteResult UpdateBranch(const BranchRecord& r);
// Only the branch row; the list first refuses a branch that a row still names (core/settings/BranchUses.h).
WriteResult DeleteBranch(int agentCd);

// The counts of active and stopped branches over the whole table; Null (empty) when it is empty.
struct BranchTotals {
    QString active, stopped;
};
bool ReadBranchTotals(BranchTotals* out);
// The same in two parts: the statement, and the totals from its answer (false without a row).
SqlStatement BranchTotalsStatement();
bool BranchTotalsFrom(DbRecordset rs, BranchTotals* out);

struct BranchFilter {
    QString text;  // trimmed search text
    int field = 0; // CbSerch: 0 name, 1 manager, 2 phones, 3 address, 4 memo
    int days = 0;  // CbDays: 0 none, 1 RegDt, 2 EditDt
    QDate from, to;
    int tab = 0;     // 0 all, 1 active, 2 stopped
    int agentCd = 0; // the session's branch; 0 sees every branch
};
// The thirteen columns of the grid, ordered by status, address and name.
ListQuery BranchListQuery(const BranchFilter& f);
