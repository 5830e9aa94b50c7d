/*
 * Counts a year's messages by month from that year's log table and turns the counts into the rates
 * and totals of the statistics grid. The year is checked, then the table's existence, and only
 * then does the grouped statement run through gRs. The rate of a month and of the year come from
 * the same function.
 */
#include "sms/web/WebSmsStats.h"

#include "core/db/DBConnect.h"

#include <QRegularExpression>
#include <cmath>

namespace {

constexpr long kBadYear = 9208;

} // namespace

std::optional<QString> WebSmsYearStatsSql(const QString& year) {
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!fourDigits.match(year).hasMatch())
        return std::nullopt;
    // A row in a state outside '0', '1' and '2' counts in the total alone, so sent and failed
    // together can be less than the total.
    return QStringLiteral("SELECT left(SendTime, 7) AS ppMonth, count(*) AS ToTalCnt, "
                          "count(*) FILTER (WHERE SMSStatus IN ('0', '1')) AS SMS0, "
                          "count(*) FILTER (WHERE SMSStatus = '2') AS SMS1 "
                          "FROM smslog_%1 GROUP BY left(SendTime, 7)")
        .arg(year);
}

YearStatsRead ReadWebSmsYearStats(const QString& year, QList<WebMonthStat>* months) {
    months->clear();
    const std::optional<QString> sql = WebSmsYearStatsSql(year);
    if (!sql) {
        ShowDBError(DbError{kBadYear, QStringLiteral("발송내역의 연도가 올바르지 않습니다 (") + year + QLatin1Char(')'),
                            QString()});
        return YearStatsRead::BadYear;
    }
    // A year nothing was sent in has no log: its months are empty, not an error.
    DbRecordset exists;
    // to_regclass gives Null for a table that does not exist, where selecting from it would raise
    // an error.
    if (!ExecSQL(QStringLiteral("SELECT to_regclass(?) IS NOT NULL AS there"), {QVariant(QStringLiteral("smslog_") + year)},
                 &exists))
        return YearStatsRead::Failed;
    exists.moveFirst();
    if (exists.recordCount() == 0 || !exists.value(u"there").toBool())
        return YearStatsRead::Read;
    if (!OpenRs(*sql))
        return YearStatsRead::Failed;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
        bool ok = false;
        // The month is the end of the YYYY-MM text: "2024-05" gives 5. Anything that is not 1 to
        // 12 is skipped, since the month later serves as a grid column.
        const int month = gRs.text(u"ppMonth").trimmed().right(2).toInt(&ok);
        if (!ok || month < 1 || month > 12)
            continue;
        months->append({month, gRs.value(u"ToTalCnt").toLongLong(), gRs.value(u"SMS0").toLongLong(),
                        gRs.value(u"SMS1").toLongLong()});
    }
    gRs.clear();
    return YearStatsRead::Read;
}

QString WebRateText(qint64 sent, qint64 total) {
    if (total <= 0)
        return QStringLiteral("%");
    // One decimal first, then the whole number: 97.45 goes to 97.5 and on to 98.
    const double tenths = std::round(double(sent) * 1000.0 / double(total)) / 10.0;
    const long long whole = std::llround(tenths);
    // A rate that rounds to 0 shows the sign alone: 1 of 1000 is 0.1, then 0, then "%".
    return (whole == 0 ? QString() : QString::number(whole)) + QStringLiteral("%");
}

WebYearTotals WebYearTotalsOf(const QList<WebMonthStat>& months) {
    WebYearTotals t;
    for (const WebMonthStat& m : months) {
        t.total += m.total;
        t.sent += m.sent;
        t.failed += m.failed;
    }
    // Taken from the sums, not averaged over the months: 1 of 1 and 0 of 9 make 10%, not 50%.
    t.rate = WebRateText(t.sent, t.total);
    return t;
}
