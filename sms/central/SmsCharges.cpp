/*
 * Reads the shop's credit purchases and its monthly message counts from the central SMS database,
 * and works out rates and totals from such counts. Both reads go through the shared gRs and close
 * the connection themselves only on success, because the layer has already closed it after a
 * failed query. The calculations need no connection.
 */
#include "sms/central/SmsCharges.h"

#include "core/db/CentralDb.h"
#include "comms/CentralSms.h"
#include "core/db/DBConnect.h"
#include "core/db/TypedNull.h"

#include <cmath>

namespace {

bool openCentral() {
    return OpenSMSDB() || OpenSMSDB();
}

} // namespace

bool ReadChargeList(DbRecordset* rows) {
    if (!openCentral())
        return false;
    // The shop key and nine typed nulls fill the ten placeholders; change the two together.
    QVariantList params{SmsShopKey()};
    for (int i = 0; i < 9; ++i)
        params << NullText();
    if (!OpenRs(QStringLiteral("SELECT * FROM sR_SMSChargeList(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), params))
        return false;
    *rows = std::move(gRs);
    gRs.clear();
    CloseDB();
    return true;
}

std::optional<double> MonthRate(const MonthCounts& month) {
    // A zero total must not reach the division. 45 sent of 60 gives 75.0.
    if (month.sent == 0 || month.total == 0)
        return std::nullopt;
    return double(month.sent) / double(month.total) * 100.0;
}

bool ReadYearCounts(const QString& year, QList<MonthCounts>* months) {
    months->clear();
    if (!openCentral())
        return false;
    for (int m = 1; m <= 12; ++m) {
        // "2024" and 3 give "202403".
        const QString month = year.left(4) + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        if (!OpenRs(QStringLiteral("SELECT TCnt, YCnt, NCnt FROM sR_SendSum(?, ?)"), {SmsShopKey(), month}))
            return false;
        // A month without a row is still appended, as zeros, so index 0 stays January.
        MonthCounts counts;
        if (gRs.recordCount() > 0) {
            gRs.moveFirst();
            counts.total = gRs.text(u"TCnt").trimmed().toInt();
            counts.sent = gRs.text(u"YCnt").trimmed().toInt();
            counts.failed = gRs.text(u"NCnt").trimmed().toInt();
        }
        months->append(counts);
    }
    CloseDB();
    return true;
}

YearTotals TotalsOf(const QList<MonthCounts>& months) {
    YearTotals t;
    for (const MonthCounts& m : months) {
        t.sums.total += m.total;
        t.sums.sent += m.sent;
        t.sums.failed += m.failed;
    }
    // Taken from the sums, not from the monthly rates: 1 of 1 and 0 of 2 give 33, not 50.
    if (t.sums.total > 0)
        t.rate = int(std::lround(double(t.sums.sent) * 100.0 / double(t.sums.total)));
    return t;
}
