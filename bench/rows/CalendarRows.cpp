/*
 * Clones the given shop database on the server and derives the added events from CarID and the
 * current day, so due dates stay spread around today whenever it runs.
 */
#include "CalendarRows.h"

#include "bench/BenchProgram.h"
#include "bench/BenchServer.h"

#include <QCoreApplication>

QString CalendarShop(const QString& shop) {
    const QString db = QStringLiteral("orv_bench_calendar_%1").arg(QCoreApplication::applicationPid());
    const QString postgres = QStringLiteral("postgres");
    // Both statements run from the postgres database, since a database cannot be dropped from
    // within itself. CREATE DATABASE with a template fails while another session is connected to
    // that template, so the shop must have no open connections here.
    if (!AdminSql(postgres, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db)) ||
        !AdminSql(postgres, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(db, shop)))
        return QString();
    // Registered before the filling, so a copy whose steps fail is dropped too.
    DropAtEnd(db);
    // Insurance ends 365 days back to 729 ahead: CarID 10 gives 530 - 365, 165 days ahead.
    // Inspections k = 0 and 1 end before today and are closed; k = 2 ends at least 365 days ahead
    // and stays open.
    const QStringList steps = {
        QStringLiteral("UPDATE Car SET InSuEDt = to_char(current_date - 365 + CarID * 53 % 1095, 'YYYY-MM-DD'), "
                       "InSuAmt = 600000 + CarID % 40 * 10000, InSuRemark = CASE WHEN CarID % 3 = 0 THEN '연납' END"),
        QStringLiteral("INSERT INTO CarRepair1 (CarID, RpStatus, RpSeq, RpType, RpCycle, RpSDt, RpEDt, Remark) "
                       "SELECT c.CarID, CASE WHEN k < 2 THEN '1' ELSE '0' END, k, k % 4, 1, "
                       "to_char(current_date - 1095 + k * 730 + c.CarID % 365 - 365, 'YYYY-MM-DD'), "
                       "to_char(current_date - 1095 + k * 730 + c.CarID % 365, 'YYYY-MM-DD'), "
                       "CASE WHEN k < 2 THEN '이상없음' END "
                       "FROM Car c CROSS JOIN generate_series(0, 2) k"),
        QStringLiteral("INSERT INTO CarRepair2 (CarID, RpStatus, RpCycleDt, RpTypeCd, RpCycle, RpSCnt, RpECnt) "
                       "SELECT c.CarID, '0', to_char(current_date - c.CarID % 300, 'YYYY-MM-DD'), NULL, 10000, "
                       "c.Mile - 8000 + k * 1000, c.Mile + CASE WHEN (c.CarID + k) % 2 = 0 THEN -500 ELSE 4000 END "
                       "FROM Car c CROSS JOIN generate_series(0, 3) k"),
        QStringLiteral("VACUUM ANALYZE Car"),
        QStringLiteral("VACUUM ANALYZE CarRepair1"),
        QStringLiteral("VACUUM ANALYZE CarRepair2"),
    };
    return AdminSqlEach(db, steps) ? db : QString();
}
