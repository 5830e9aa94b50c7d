// The grouped statement of the period sales report: one call per fill, every value bound.
#pragma once

#include "reports/DaySum.h"
#include "reports/DrillTerms.h"

struct DaySumQuery {
    DaySumKind kind = DaySumKind::Daily;
    DateBasis basis = DateBasis::Return;
    QDate period; // any day of the month, the day in the hourly kind
    BranchChoice tab;
    int userAgentCd = 0;
};

// The statement and its parameters, as the report sends them.
QString DaySumStatement();
QVariantList DaySumParams(const DaySumQuery& q);

// The figures of gRs's current record of a grouped sales statement (the columns of sR_DaySum), the
// other items' total and the VAT worked out.
SalesFigures ReadSalesFigures();

// The columns of the measures in gRs's result, found once for a result of many records: -1 for a
// measure worked out from the others.
struct SalesFigureColumns {
    std::array<int, MeasureCount> col{};
};
SalesFigureColumns FindSalesFigureColumns();
SalesFigures ReadSalesFigures(const SalesFigureColumns& columns);

// Runs the statement on gConn (the caller opens and closes it). False after a failure was reported.
bool ReadDaySum(const DaySumQuery& q, QList<DaySumRecord>* out);
