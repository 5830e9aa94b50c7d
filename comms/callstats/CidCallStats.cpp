/*
 * Builds the query for the call counts and lays its rows out as table or chart values, without
 * touching a window. A CidCallView steers all of it: it gives the statement its parameters, the
 * layout its number of points and the labels their form. The caller runs the statement and hands
 * its rows back with the same view, because rows are placed by the number at the end of their date
 * and would land wrongly or drop out under another view.
 */
#include "comms/callstats/CidCallStats.h"

#include "core/db/DBConnect.h"

#include <QDate>

namespace {

QDate monthOf(const CidCallView& view) {
    if (view.yyyymm.size() != 6)
        return {};
    bool okYear = false, okMonth = false;
    const int y = view.yyyymm.left(4).toInt(&okYear);
    const int m = view.yyyymm.mid(4, 2).toInt(&okMonth);
    // QDate itself refuses a month out of range: "201013" parses as numbers but gives an invalid
    // date, and CidCallPoints then gives 0.
    return okYear && okMonth ? QDate(y, m, 1) : QDate();
}

// The row or point of a statement row, from 1; 0 when outside the view.
int pointOf(const DbRecordset& rs, int r, int points) {
    // Only the last two characters count, so "2010-05" and "05" both give 5.
    const QString d = rs.cell(r, 0).toString().trimmed();
    bool ok = false;
    const int n = d.right(2).toInt(&ok);
    return ok && d.size() >= 2 && n >= 1 && n <= points ? n : 0;
}

// Case is ignored, so a column that comes back as "callcnt" is still found; -1 when there is no
// such column.
int fieldOf(const DbRecordset& rs, const char* name) {
    for (int c = 0; c < rs.fieldCount(); ++c) {
        if (rs.fieldName(c).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

} // namespace

bool ReadCidCallYears(QStringList* years) {
    // Cleared first, so a failed read leaves an empty list and not the caller's old one.
    years->clear();
    if (!OpenRs(QStringLiteral("SELECT rDateYear FROM sR_CIDYearMst()")))
        return false;
    for (; !gRs.atEnd(); gRs.moveNext())
        *years << gRs.text(u"rDateYear").trimmed() + QStringLiteral("년");
    return true;
}

// The parameters follow the order table, month view, month, with the flags as text: the chart for
// the days of May 2010 sends "0", "1", "201005".
SqlStatement CidCallSumStatement(const CidCallView& view) {
    return {QStringLiteral("SELECT rDate, CallCnt, rPort FROM sR_CIDSum(CAST(? AS varchar), CAST(? AS varchar), "
                           "CAST(? AS varchar))"),
            {view.table ? QStringLiteral("1") : QStringLiteral("0"),
             view.monthView ? QStringLiteral("1") : QStringLiteral("0"), view.yyyymm}};
}

int CidCallPoints(const CidCallView& view) {
    if (!view.monthView)
        return 12;
    const QDate first = monthOf(view);
    return first.isValid() ? first.daysInMonth() : 0;
}

QString CidChartLabel(const CidCallView& view, int n) {
    return view.monthView ? QString::number(n) : QString::number(n) + QStringLiteral("월");
}

QString CidRowLabel(const CidCallView& view, int n) {
    return QString::number(n) + (view.monthView ? QStringLiteral("일") : QStringLiteral("월"));
}

CidCallTable CidCallTableFrom(const DbRecordset& rs, const CidCallView& view) {
    const int points = CidCallPoints(view);
    CidCallTable t;
    t.cells.resize(size_t(points));
    t.rowTotals.assign(size_t(points), 0);
    const int cnt = fieldOf(rs, "CallCnt");
    const int port = fieldOf(rs, "rPort");
    // Without these columns the table keeps its full number of rows, with empty cells and zero
    // totals.
    if (cnt < 0 || port < 0)
        return t;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const int row = pointOf(rs, r, points);
        bool ok = false;
        const int line = rs.cell(r, port).toString().trimmed().toInt(&ok);
        if (row == 0 || !ok || line < 1 || line > kCidLines)
            continue;
        t.cells[size_t(row - 1)][size_t(line - 1)] = rs.cell(r, cnt).toLongLong();
    }
    // Summed from the placed cells and not from the statement's rows, so a cell named twice counts
    // once: 5 and then 7 for the same cell adds 7.
    for (int row = 0; row < points; ++row) {
        for (int line = 0; line < kCidLines; ++line) {
            const qint64 v = t.cells[size_t(row)][size_t(line)].value_or(0);
            t.rowTotals[size_t(row)] += v;
            t.lineTotals[size_t(line)] += v;
            t.total += v;
        }
    }
    return t;
}

std::vector<qint64> CidCallChartFrom(const DbRecordset& rs, const CidCallView& view) {
    const int points = CidCallPoints(view);
    std::vector<qint64> values(size_t(points), 0);
    const int cnt = fieldOf(rs, "CallCnt");
    if (cnt < 0)
        return values;
    for (int r = 0; r < rs.recordCount(); ++r) {
        // A row outside the view gives 0, which fails the condition. For a point named twice the
        // later row stands, as in the table.
        if (const int p = pointOf(rs, r, points))
            values[size_t(p - 1)] = rs.cell(r, cnt).toLongLong();
    }
    return values;
}

QString CidCallCaption(const QString& yearItem, const QString& monthItem, bool monthView) {
    return QStringLiteral("■ ") + yearItem + QLatin1Char(' ') + (monthView ? monthItem : QString()) +
           QStringLiteral(" 수신 집계내역");
}
