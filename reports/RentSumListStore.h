// The list of the contracts behind a figure: its statement from the caller's typed terms and the
// list's own date filter, the totals row's one sum statement under the same conditions, and the
// period texts by the shop's date option. Every value is bound (a staff row's member code, a
// parsed number, stands in the payment columns as a number); each kind of term is one fixed
// fragment of SQL over the contract `P`.
#pragma once

#include "core/lists/ListQuery.h"
#include "reports/DrillTerms.h"

#include <QDate>

// The grid's columns (1-based) as the statement gives them.
enum RentSumCol {
    RsOrderNo = 1,
    RsStatus,
    RsCarType,
    RsCarModel,
    RsCarNo,
    RsPeriod,
    RsName,
    RsTelNo,
    RsRealPeriod,
    RsTotal,
    RsRent,
    RsOver,
    RsPaid,
    RsOwed,
    RsRate,
    RsOwner,
    RsRemark,
    RsAdmin,
    RsRegDt,
    RsEditor,
    RsEditDt,
    RsColCount = RsEditDt
};

// The list's own date filter: 0 none, 1 the contracted start (S_Dt), 2 the contracted end (E_Dt),
// from `from` to `to`, both days whole.
struct RentSumFilter {
    DrillCondition terms;
    int days = 0;
    QDate from, to;
    QString dateStyle; // the Setup option StpType5
};

// The date option as the statement writes it: "0" and "2" their forms, any other value "1".
QString RentSumDateStyle(const QString& stpType5);
// The width of the two period columns: 38, 26.5, 23, and 24 for any other value.
double RentSumPeriodWidth(const QString& stpType5);

// Adds each term's fragment with its values to `q`, in order. Later reports add their kinds here.
void AddDrillTerms(ListQuery* q, const DrillCondition& terms);

ListQuery RentSumListQuery(const RentSumFilter& f);
// The sums of columns 10 to 14 over every row of the list `q` of the terms `terms`.
SqlStatement RentSumTotalsStatement(const ListQuery& q, const DrillCondition& terms = {});

// The totals row's caption over columns 1 to 9.
QString RentSumTotalsLabel();
