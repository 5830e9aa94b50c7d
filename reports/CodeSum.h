// The daily and weekly sales by code: the titles of the groupings, the month's day or week tabs and
// the period each stands for, where the records of the grouped statement land (through the key
// index of the rows), and the contracts behind a row. Plain rules; the window and its statement
// use them.
#pragma once

#include "reports/CodeRows.h"
#include "reports/DrillTerms.h"
#include "reports/SalesFigures.h"

#include <optional>

// "영업소별 일일 매출현황", "조력자 주간 매출현황", ...
QString CodeSumTitle(CodeGroup g, bool weekly);

// A tab of the window: 0 the whole month, then the days or at most five weeks; `first` to `last`
// is the period its figures count.
struct CodeTab {
    QString caption, tag;
    QDate first, last;
};
// The tabs of the month of `month`: " 1일 " tagged "YYYY-MM-01", or " 1주차 (29,30,01,02,03,04,05) "
// tagged with its seven quoted dates. A week after the first is made only while its Sunday lies
// in the month, five at most: a sixth week's days are reached through tab 0 alone.
QList<CodeTab> CodeSumTabs(const QDate& month, bool weekly);
// The tab selected when the tabs are filled: today's day number, or today's week of the year less
// the week of the year of the month's first day, plus one; 0 when the month has no such tab.
int CodeSumTodayTab(const QDate& month, bool weekly, const QDate& today);

// A record of the grouped statement: its code (Null as the empty text), figures and every car.
struct CodeSumRecord {
    QString code;
    SalesFigures figures;
    qint64 cars = 0;
};
struct CodeSumRow {
    bool filled = false;
    SalesFigures figures;
    qint64 cars = 0;
    QString rate() const { return filled ? RateText(figures.v[MTotalCnt], cars) : QString(); }
};
// The rows of `rows` with each record written into every row of its code; a record whose code has
// no row is dropped.
QList<CodeSumRow> CodeSumRows(const QList<CodeRow>& rows, const QList<CodeSumRecord>& records);
SalesFigures CodeSumTotals(const QList<CodeSumRow>& rows);

// What a double-click on a row opens: nothing, the list of its contracts, or one of the two
// messages (payment method and item rows, the payment-date basis).
struct CodeSumDrill {
    enum What { Nothing, Open, PaymentGrouping, PaidBasis } what = Nothing;
    DrillCondition terms;
};
// The terms of a data row with contracts, the contracts its figures count: the code (the row of no
// code: the contracts that NoCodeRow names; a staff row: the contracts whose payments the member
// took, with that member's payments), the rent kind `rentKind` of the filter (empty for every
// kind; the window passes its own, so that the list holds what the row counts), the user's branch,
// then the period of `tab` (`tabIndex` 0 the month `month`).
CodeSumDrill CodeSumDrillFor(CodeGroup g, CodeBasis basis, int userAgentCd, const QDate& month, int tabIndex,
                             const CodeTab& tab, const CodeRow& row, bool hasContracts, const QString& rentKind);

// The summary line's period: the month "2026년 12월", the day "2026년 12월 19일", or the week
// "2026년 12월 3주차(12월 13일~12월 19일)" of tab `tabIndex`.
QString CodeSumPeriodCaption(const QDate& month, int tabIndex, const CodeTab& tab);
