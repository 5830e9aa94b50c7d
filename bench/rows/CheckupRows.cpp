/*
 * Builds a fleet and its inspections from series numbers, in that order because the inspections
 * join to the stored cars. With `rows` at 0 the inspection series is empty and only the fleet
 * remains, which GenerateRepairRows relies on.
 */
#include "CheckupRows.h"

#include "bench/BenchProgram.h"

#include <QStringList>

// Inspection g belongs to the car at offset g % cars from the lowest CarID; the join drops it if
// no car has that id, so the ids should be consecutive. Days run from 365 ahead of today back to
// 4,017 before it. RpCycle 0, 1 and 2 stand for 6, 12 and 24 months: a six-month inspection on
// 2025-03-10 falls due on 2025-09-09. Remark and cost use the same g % 3 = 0 test, so they appear
// on six-month cycles only.
bool GenerateCheckupRows(const QString& db, int cars, int rows) {
    const QString fleet = QStringLiteral(
        "INSERT INTO Agent (AgentCd, AgentNm, AgStatus, RegDt) OVERRIDING SYSTEM VALUE VALUES "
        "(1, '김포공항점', '0', now()), (2, '제주점', '0', now()), (3, '부산역점', '0', now()) "
        "ON CONFLICT DO NOTHING;"
        "INSERT INTO Car (CarNo, CarStatus, AgentCd, CarColor, CarYear, LimitNo, RegDt) "
        "SELECT (10 + g / 9000)::text || (ARRAY['가','나','다','라','마','허','하','호','바'])[1 + g % 9] || "
        "lpad((g % 10000)::text, 4, '0'), '1', CASE WHEN g % 4 = 0 THEN NULL ELSE g % 4 END, "
        "(ARRAY['흰색','검정','은색','파랑'])[1 + g % 4], (2015 + g % 10)::text, 5, now() "
        "FROM generate_series(1, %1) g").arg(cars);
    // Inspection days over twelve years ending a year after today; the due date a cycle less a day on.
    const QString inspections = QStringLiteral(
        "INSERT INTO CarRepair1 (CarID, RpStatus, RpSeq, RpType, RpCycle, RpSDt, RpEDt, Remark, RpAmt, AdminCd, "
        "RegDt, UpdateAdminCd, EditDt) "
        "SELECT c.CarID, CASE WHEN g % 17 = 0 THEN '1' ELSE '0' END, g % 7, g % 7, g % 3, "
        "to_char(d, 'YYYY-MM-DD'), to_char(d + (ARRAY[6, 12, 24])[1 + g % 3] * interval '1 month' - interval '1 day', "
        "'YYYY-MM-DD'), CASE WHEN g % 3 = 0 THEN '적합 ' || (g % 50) END, "
        "CASE WHEN g % 3 = 0 THEN 30000 + (g % 20) * 1000 END, 0, d + time '09:00' + (g % 480) * interval '1 minute', "
        "CASE WHEN g % 10 = 0 THEN 0 END, CASE WHEN g % 10 = 0 THEN d + interval '3 days' END "
        "FROM generate_series(1, %1) g "
        "CROSS JOIN LATERAL (SELECT (current_date + 365 - (g::bigint * 7919 % 4383)::integer)::date AS d) AS x "
        "JOIN Car c ON c.CarID = (SELECT min(CarID) FROM Car) + g % %2").arg(rows).arg(cars);
    return AdminSqlEach(db, {fleet, inspections, QStringLiteral("VACUUM ANALYZE Car"),
                             QStringLiteral("VACUUM ANALYZE CarRepair1")});
}
