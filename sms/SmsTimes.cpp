/*
 * Builds the reserve lists' items and picks the entries for the present time.
 */
#include "sms/SmsTimes.h"

QStringList ReserveHourItems() {
    QStringList items;
    for (int h = 1; h <= 23; ++h)
        items << QStringLiteral("%1시").arg(h, 2, 10, QLatin1Char('0'));
    return items;
}

QStringList ReserveMinuteItems() {
    QStringList items;
    for (int m = 0; m <= 55; m += 5)
        items << QStringLiteral("%1분").arg(m, 2, 10, QLatin1Char('0'));
    return items;
}

int ReserveHourIndex(const QDateTime& now) {
    return now.addSecs(5 * 60).time().hour();
}

int ReserveMinuteIndex(const QDateTime& now) {
    // At 14:23 the minute is 33, so 1 + 33 / 5 = 7, which is "30분".
    return 1 + now.addSecs(10 * 60).time().minute() / 5;
}
