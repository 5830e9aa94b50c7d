// The call statistics of the caller-ID lines: the years of the call log, one grouped statement per
// view (the chart: calls per month of a year or per day of a month; the table: the same per line),
// and the table's and the chart's values laid out from its rows, totals included, since our grid
// has no formulas. Reads run on the open gConn; failures are reported by the layer.
#pragma once

#include "core/db/DbRecordset.h"
#include "core/db/SqlStatement.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

inline constexpr int kCidLines = 8;

// The year items ("2024년", newest first); empty when the log has no call. False after the layer's
// report.
bool ReadCidCallYears(QStringList* years);

// What one query asks: the table (per line) or the chart, the month view (days of `yyyymm`) or the
// year view (months of its year).
struct CidCallView {
    bool table = false;
    bool monthView = false;
    QString yyyymm; // the year's four digits and the month's two; the month goes in the year view too
};
SqlStatement CidCallSumStatement(const CidCallView& view);

// Rows (or chart points) of the view: 12 months, or the days of the month (28 to 31); 0 for a
// month that is no month.
int CidCallPoints(const CidCallView& view);
// The label of point `n` (from 1): "3월" in the year view, the bare day "29" in the month view;
// the table's row header adds "일" to a day.
QString CidChartLabel(const CidCallView& view, int n);
QString CidRowLabel(const CidCallView& view, int n);

// The table: calls by row and line (empty where no row of the statement said so), and the totals
// as sums: each row's, each line's and the whole.
struct CidCallTable {
    std::vector<std::array<std::optional<qint64>, kCidLines>> cells;
    std::vector<qint64> rowTotals;
    std::array<qint64, kCidLines> lineTotals{};
    qint64 total = 0;
};
// From the statement's rows in the order returned: the row is the last two characters of rDate,
// the line rPort; a later row for a cell replaces the earlier one; rows outside the view are left.
CidCallTable CidCallTableFrom(const DbRecordset& rs, const CidCallView& view);
// The chart's values by point (from index 0), 0 where no row said otherwise.
std::vector<qint64> CidCallChartFrom(const DbRecordset& rs, const CidCallView& view);

// "■ 2010년 05월 수신 집계내역"; the year view leaves the month out and keeps both blanks.
QString CidCallCaption(const QString& yearItem, const QString& monthItem, bool monthView);
