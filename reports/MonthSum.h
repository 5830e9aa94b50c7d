// The sales of a year month by month: the five month bases, the grouped statement, where a record
// lands and the rows' figures, the totals and the rental time. Plain rules and one statement; the
// window shows them.
#pragma once

#include "reports/DrillTerms.h"
#include "reports/SalesFigures.h"

#include <QList>
#include <QString>
#include <optional>

// Which date puts a contract into a month: the three contract dates, the statement month (each
// statement line) and the payment month (each month with payments).
enum class MonthBasis { Registered = 0, Dispatch = 1, Return = 2, Statement = 3, Payment = 4 };

struct MonthSumQuery {
    MonthBasis basis = MonthBasis::Return;
    int year = 2000;
    BranchChoice tab;
    int userAgentCd = 0;
};

QString MonthSumStatement();
QVariantList MonthSumParams(const MonthSumQuery& q);

struct MonthSumRecord {
    int month = 0; // 1 to 12
    SalesFigures figures;
    qint64 cars = 0;
    QString gap; // the contracted time as func_GetDayFormat writes it
    QString rate() const { return RateText(figures.v[MTotalCnt], cars); }
};

// The month (1 to 12) of a key "YYYY-MM", 0 for any other text.
int MonthOfKey(const QString& key);

// Runs the statement on gConn (the caller opens and closes it); records of months that are no
// month of the year are left out. False after a failure was reported.
bool ReadMonthSum(const MonthSumQuery& q, QList<MonthSumRecord>* out);

// The totals row: every month's figures added exactly.
SalesFigures MonthSumTotals(const QList<MonthSumRecord>& records);

// A click on the year moves: button 0 a year back, 1 a year on. None for another button, nor before
// year 1 or past year 9999 (a date holds four digits of year).
std::optional<int> MoveYear(int year, int button);

// "2024년" and the first tab's "    2024년도    ".
QString YearCaption(int year);
QString YearTabCaption(int year);
