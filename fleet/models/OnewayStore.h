// One-way fees between branches (RentCharge_Oneway): the one place that speaks SQL for the table.
// A fee belongs to the unordered pair of branches. gConn open.
#pragma once

#include "core/db/WriteResult.h"

#include <QList>
#include <QString>

struct OnewayBranch {
    int agentCd = 0;
    QString agentNm;
};

struct OnewayFee {
    int sAgentCd = 0, eAgentCd = 0;
    qint64 amount = 0;
};

// The active branches, in the order the matrix lays them out (by key).
bool ReadOnewayBranches(QList<OnewayBranch>* out);
bool ReadOnewayFees(QList<OnewayFee>* out);
// The fee as the box holds it ("12,000"): empty and "0" give 0; false for a text that is no whole
// number ("-", ".", "1-2").
bool OnewayAmountValue(const QString& text, qint64* out);
// One statement: a pair already on file in either direction gets the new fee and keeps the
// direction it was first saved in; otherwise the pair is inserted as given.
WriteResult SaveOnewayFee(int departure, int arrival, qint64 amount);
