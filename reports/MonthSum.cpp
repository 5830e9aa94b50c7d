/*
 * Reads the year's sales by month and holds the small rules of the year report: month keys,
 * totals, year moves and captions. ReadMonthSum binds the query, places each record by the month
 * in its key and takes its figures through the reader shared with the period report. It works on
 * the shared gRs, so nothing else may open a result during its loop.
 */
#include "reports/MonthSum.h"

#include "core/db/DBConnect.h"
#include "reports/DaySumStore.h"

QString MonthSumStatement() { return QStringLiteral("SELECT * FROM sR_MonthSum(?, ?, ?, ?, ?)"); }

QVariantList MonthSumParams(const MonthSumQuery& q) {
    const int tab = q.tab.kind == BranchChoice::HeadOffice ? 1 : q.tab.kind == BranchChoice::Branch ? 2 : 0;
    return {int(q.basis), q.year, tab, q.tab.kind == BranchChoice::Branch ? q.tab.code : 0, q.userAgentCd};
}

int MonthOfKey(const QString& key) {
    const QString k = key.trimmed();
    if (k.size() != 7 || k[4] != QLatin1Char('-'))
        return 0;
    bool ok = false;
    // "2024-03" gives 3, while "2024-13" and "2024-00" give 0, which makes ReadMonthSum drop the
    // record.
    const int month = k.right(2).toInt(&ok);
    return ok && month >= 1 && month <= 12 ? month : 0;
}

bool ReadMonthSum(const MonthSumQuery& q, QList<MonthSumRecord>* out) {
    out->clear();
    if (!OpenRs(MonthSumStatement(), MonthSumParams(q)))
        return false;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
        MonthSumRecord rec;
        rec.month = MonthOfKey(gRs.text(u"nMonth"));
        if (rec.month == 0)
            continue;
        rec.figures = ReadSalesFigures();
        rec.cars = gRs.value(u"CarCnt").toLongLong();
        rec.gap = gRs.text(u"Gap").trimmed();
        out->append(rec);
    }
    return true;
}

SalesFigures MonthSumTotals(const QList<MonthSumRecord>& records) {
    SalesFigures total;
    for (const MonthSumRecord& r : records)
        total.addExact(r.figures);
    return total;
}

std::optional<int> MoveYear(int year, int button) {
    if (button < 0 || button > 1)
        return std::nullopt;
    const int moved = year + (button == 0 ? -1 : 1);
    // Year 1 moved back gives 0 and year 9999 moved on gives 10000; both are refused.
    if (moved < 1 || moved > 9999)
        return std::nullopt;
    return moved;
}

QString YearCaption(int year) { return QStringLiteral("%1년").arg(year, 4, 10, QLatin1Char('0')); }

QString YearTabCaption(int year) {
    return QStringLiteral("    %1년도    ").arg(year, 4, 10, QLatin1Char('0'));
}
