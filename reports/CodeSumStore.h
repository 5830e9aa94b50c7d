// The grouped statement of the sales by code: one call per fill, every value bound.
#pragma once

#include "reports/CodeSum.h"

struct CodeSumQuery {
    CodeGroup group = CodeGroup::Branch;
    CodeBasis basis = CodeBasis::Return;
    QDate first, last; // the days of the chosen tab
    QString kind;      // the rent kind SgCheck; empty for every kind
    int userAgentCd = 0;
};

// The statement and its parameters, as the report sends them.
QString CodeSumStatement();
QVariantList CodeSumParams(const CodeSumQuery& q);

// Runs the statement on gConn (the caller opens and closes it). False after a failure was reported.
bool ReadCodeSum(const CodeSumQuery& q, QList<CodeSumRecord>* out);
