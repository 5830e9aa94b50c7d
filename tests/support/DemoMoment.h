// The moments the demo shop's rows were made for, read back from the rows themselves. The demo is
// dated from the moment it is loaded, and a test may run on past midnight (or a month's or a year's
// end) since: a test that looks at "today" or "this month" of the demo asks the demo, and stops the
// office clock there (FixedClock) where the code under test reads it.
#pragma once

#include "TestDatabase.h"

#include "core/settings/InstallSettings.h"

#include <QDateTime>
#include <QTimeZone>

// A moment as the shop database writes one, "YYYY-MM-DD HH:MI[:SS[.MS]]" of the office's clock,
// as an instant; invalid for any other text.
inline QDateTime OfficeMoment(const QString& text) {
    const QString t = text.trimmed();
    const char* formats[] = {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm"};
    for (const char* f : formats) {
        const QDateTime at = QDateTime::fromString(t, QString::fromLatin1(f));
        if (at.isValid())
            return QDateTime(at.date(), at.time(), QTimeZone(gInstall.timeZone.toUtf8()));
    }
    return {};
}

// The moment the demo in `db` was made: getdate() of the load's one transaction, which the settings
// row keeps as its registration.
inline QDateTime DemoMadeAt(const QString& db) {
    const QDateTime at = OfficeMoment(
        TestScalar(db, QStringLiteral("SELECT to_char(RegDt, 'YYYY-MM-DD HH24:MI:SS.MS') FROM Setup")).toString());
    EXPECT_TRUE(at.isValid()) << "no demo in " << db.toStdString();
    return at;
}

// When the demo's latest live contract came back: a report by return day finds the demo's
// returns in that moment's month and year (in a year's first days those are still the last year's).
inline QDateTime DemoLatestReturn(const QString& db) {
    const QDateTime at = OfficeMoment(
        TestScalar(db, QStringLiteral("SELECT max(OutDt) FROM RentOrder WHERE OrderStatus NOT IN ('1', '5') AND "
                                      "OutDt ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}$'"))
            .toString());
    EXPECT_TRUE(at.isValid()) << "no returned contract in " << db.toStdString();
    return at;
}

// When the demo's latest statement that bills a live rental was issued.
inline QDateTime DemoLatestBilledStatement(const QString& db) {
    const QDateTime at = OfficeMoment(
        TestScalar(db, QStringLiteral("SELECT to_char(M.RegDt, 'YYYY-MM-DD HH24:MI:SS') FROM EstimateMst AS M "
                                      "JOIN EstimateSub AS S ON S.EstCd = M.EstCd JOIN RentOrder AS R ON "
                                      "R.OrderID = S.OrderID WHERE R.OrderStatus NOT IN ('1', '5') "
                                      "ORDER BY M.EstDt DESC, M.RegDt DESC LIMIT 1"))
            .toString());
    EXPECT_TRUE(at.isValid()) << "no statement billing a rental in " << db.toStdString();
    return at;
}
