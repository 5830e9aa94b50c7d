// The sales by period: the day, week, hour and weekday layouts of a month or a day, where a record
// of the grouped statement lands, how the rows add up, the totals row and the summary line. Plain
// rules on dates and figures; the window and the statement use them.
#pragma once

#include "reports/SalesFigures.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

enum class DaySumKind { Daily = 0, Weekly = 1, Hourly = 2, Weekday = 3 };
// The contract date the records are grouped and filtered by.
enum class DateBasis { Registered = 0, Dispatch = 1, Return = 2 };

QString DaySumTitle(DaySumKind kind);

// The shown period: a month, or a day in the hourly kind.
QString PeriodKey(DaySumKind kind, const QDate& date);     // "2010-03", "2010-03-05"
QString PeriodCaption(DaySumKind kind, const QDate& date); // "2010년 03월", "2010년 03월 05일"
// The first and last day the statement reads.
QDate PeriodFirst(DaySumKind kind, const QDate& date);
QDate PeriodLast(DaySumKind kind, const QDate& date);
// A click on move button 0 to 3: a month (a day) back and on, a year (a month) back and on, the day
// of the month kept or the last of a shorter month. None past year 9999 or before year 1.
std::optional<QDate> MovePeriod(DaySumKind kind, const QDate& date, int button);

// One data row of the layout: its label, its key (column 40) and the text colour of a Saturday or
// Sunday.
struct DaySumLine {
    QString label, key;
    QColor fore; // invalid: the column's own
};
// The data rows of the kind (the totals row follows them). The weekly layout has a sixth week row
// when the month needs one, five rows at least.
QList<DaySumLine> DaySumLines(DaySumKind kind, const QDate& period);

// A record of the statement: its day "YYYY-MM-DD", its hour "HH" (hourly kind), the figures and the
// cars in service.
struct DaySumRecord {
    QString day, hour;
    SalesFigures figures;
    qint64 cars = 0;
};

// The 1-based data row a record belongs to, or 0 when its stored date forms no day (or hour) of
// the shown period: such a record lands in no row.
int DaySumRowOf(DaySumKind kind, const QDate& period, const DaySumRecord& record);

// A data row after the records: its figures and, for the rate, the cars in service (daily, hourly)
// or the cars times the days with contracts (weekly, weekday).
struct DaySumRow {
    bool filled = false;
    SalesFigures figures;
    qint64 cars = 0;
    QString rate() const { return filled ? RateText(figures.v[MTotalCnt], cars) : QString(); }
};

// The rows of the kind with every record placed: daily and hourly rows take their record, weekly
// and weekday rows add their days.
QList<DaySumRow> DaySumRows(DaySumKind kind, const QDate& period, const QList<DaySumRecord>& records);
// The sums of every row (a sum of no rows is 0).
SalesFigures DaySumTotals(const QList<DaySumRow>& rows);

// "검색조건 : 2010년 03월의 총 매출합계 : 12,345,000원".
QString DaySumSummary(const QString& periodCaption, qint64 totalAmount);
