// A year's messages month by month from that year's send log, in one grouped statement: the
// messages handed to the service, the successes ('0' or '1'), the failures ('2'), and the
// reception rate as the statistics grid shows it.
#pragma once

#include <QList>
#include <QString>
#include <optional>

// The statement on the send log of `year` (exactly four digits, the only part of the table's name
// that varies): ppMonth (YYYY-MM), ToTalCnt, SMS0 (successes), SMS1 (failures), one row a month
// with messages, in no order. Nothing for any other year text.
std::optional<QString> WebSmsYearStatsSql(const QString& year);

struct WebMonthStat {
    int month = 0; // 1 to 12
    qint64 total = 0;
    qint64 sent = 0;
    qint64 failed = 0;
};

enum class YearStatsRead { Read, BadYear, Failed };
// Runs the statement on the open shop database. BadYear, after its report, before any statement;
// a year without a log reads no month; Failed after the layer's report. A row whose month is not
// 01 to 12 is passed over.
YearStatsRead ReadWebSmsYearStats(const QString& year, QList<WebMonthStat>* months);

// The rate as the grid shows it: the successes over the messages in percent, rounded to one
// decimal and then to a whole number, nothing for 0, followed by "%" ("98%" for 39 of 40).
QString WebRateText(qint64 sent, qint64 total);

// The total column: each row's months summed, and the year's rate in the same form.
struct WebYearTotals {
    qint64 total = 0;
    qint64 sent = 0;
    qint64 failed = 0;
    QString rate;
};
WebYearTotals WebYearTotalsOf(const QList<WebMonthStat>& months);
