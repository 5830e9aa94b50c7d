// The columns of other tables that hold a branch's code (Agent.AgentCd). A branch that any row still
// names cannot be deleted, so that no staff member, car or contract is left with a branch that is
// gone; `what` names the holder in the refusal message.
#pragma once

#include <QList>
#include <QString>

struct BranchUse {
    QString table;
    QString column;
    QString what;
};

// Every table that stores a branch code adds its column here, with the table itself.
const QList<BranchUse>& BranchUses();

// The holder (what the refusal names) of the first column that holds the branch; empty when none
// does. Needs gConn open; false after a failure that has been reported.
bool FindBranchUse(int agentCd, QString* holder);
