// The issued transaction statements of a year month by month: how many statements and lines, the
// billed amounts per rent kind, and the figures of the rentals those lines bill. One statement per
// search, every value bound; the window places at most twelve records.
#pragma once

#include "printing/DocumentPrint.h"
#include "reports/DrillTerms.h"
#include "reports/SalesFigures.h"

#include <QList>
#include <QString>

struct PrintMonthSumQuery {
    int year = 2000;
    BranchChoice tab;
    int userAgentCd = 0;
};

// A month of statements. Every statement of the month counts, whatever its lines bill; the
// rent-kind counts are of the lines of live rentals, and a rental named by two lines adds its own
// figures twice. A line without a live rental bills its amount with no rental figures, one of a
// cancelled rental nothing. Paid in counts every item, refunds and claim losses too. What is owed
// is what a payment can reach: the billed total less the lines that name no rental (or one that is
// gone), which `noRental` holds apart, less what was paid.
struct PrintMonthSumRecord {
    int month = 0; // 1 to 12
    SalesFigures figures;
    qint64 noRental = 0;
    qint64 cars = 0;
    QString rate() const { return RateText(figures.v[MTotalCnt], cars); }
};

QString PrintMonthSumStatement();
QVariantList PrintMonthSumParams(const PrintMonthSumQuery& q);

// Runs the statement on gConn (the caller opens and closes it). False after a failure was reported.
bool ReadPrintMonthSum(const PrintMonthSumQuery& q, QList<PrintMonthSumRecord>* out);

// The distinct rentals named by the lines of every statement dated in month `month` of `year`
// whose branch is the tab's and the user's (0: head office, all), whatever their state (the list
// leaves out cancelled ones itself); lines without a rental are skipped. False after a failure was
// reported.
bool ReadMonthStatementOrders(int year, int month, const BranchChoice& tab, int userAgentCd, QStringList* orderIds);

// The terms of the month's rentals: the contracts, then the tab's branch and the user's.
DrillCondition PrintMonthDrillTerms(const QStringList& orderIds, const BranchChoice& tab, int userAgentCd);

// The printed report's title line: the report, the year and the branch tab ("전체", "본사", a name).
QString PrintMonthSumTitle(int year, const QString& branch);
// The year's summary as a report (PrintMonthSum.xlsx): the statement read afresh, the title in B1
// and T1, each month's figures in its row (5 to 16, the lines without a rental last, in AL), the
// totals in row 17; two A4 landscape pages scaled to their width, the title, captions and months
// on both.
DocumentJob PrintMonthSumJob(const PrintMonthSumQuery& q, const QString& branch);
void PrintMonthSumReport(const PrintMonthSumQuery& q, const QString& branch);
