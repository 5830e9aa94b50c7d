/*
 * Generates cars, consumable kinds and a chain of exchanges for each pair of car and kind. The
 * exchanges read the odometer of the stored cars and the ids of the stored kinds, so they go in
 * last. The cycle is computed twice, once for the kind and once for the exchange, and both
 * formulas must agree.
 */
#include "ExchangeRows.h"

#include "bench/BenchProgram.h"

#include <QStringList>

// `cars` and `kinds` must be above zero, since their product is a divisor. Let `rows` be a
// multiple of that product: otherwise the last round covers only some pairs, and the others get no
// exchange with status '0'.
bool GenerateExchangeRows(const QString& db, int cars, int kinds, int rows) {
    // The model is inserted just before the cars, so max(CarSubID) finds it.
    const QString fleet = QStringLiteral(
        "INSERT INTO Agent (AgentCd, AgentNm, AgStatus, RegDt) OVERRIDING SYSTEM VALUE VALUES "
        "(1, '김포공항점', '0', now()), (2, '제주점', '0', now()), (3, '부산역점', '0', now()) "
        "ON CONFLICT DO NOTHING;"
        "INSERT INTO CarCode (CarSubNm, RegDt) VALUES ('벤치 모델', now());"
        "INSERT INTO Car (CarNo, CarStatus, CarSubID, AgentCd, CarColor, CarYear, LimitNo, Mile, RegDt) "
        "SELECT (10 + g / 9000)::text || (ARRAY['가','나','다','라','마','허','하','호','바'])[1 + g % 9] || "
        "lpad((g % 10000)::text, 4, '0'), (ARRAY['1','1','1','1','1','1','2','3','4','0'])[1 + g % 10], "
        "(SELECT max(CarSubID) FROM CarCode), CASE WHEN g % 4 = 0 THEN NULL ELSE g % 4 END, "
        "(ARRAY['흰색','검정','은색','파랑'])[1 + g % 4], (2015 + g % 10)::text, 5, 60000 + (g * 37) % 5000, now() "
        "FROM generate_series(1, %1) g").arg(cars);
    // Old entries of type '20' are deleted because the exchanges count kinds up from the lowest id
    // of that type; the new ids must be consecutive.
    const QString codes = QStringLiteral(
        "DELETE FROM BasicCode WHERE BasicType = '20';"
        "INSERT INTO BasicCode (BasicType, Value1, Value2, IsUse) "
        "SELECT '20', '소모품' || lpad(k::text, 2, '0') || '교환', (5000 * (1 + k % 4))::text, '1' "
        "FROM generate_series(1, %1) k").arg(kinds);
    // Exchange g of the pair (car g % cars, kind g / cars % kinds): the odometer grows by the cycle
    // from one exchange of the pair to the next; the newest falls due from 300 km past the car's
    // reading to 19,700 km ahead of it.
    const QString exchanges = QStringLiteral(
        "INSERT INTO CarRepair2 (CarID, RpStatus, RpCycleDt, RpTypeCd, RpCycle, RpSCnt, RpECnt, RpAmt, Remark, "
        "AdminCd, RegDt, UpdateAdminCd, EditDt) "
        "SELECT c.CarID, CASE WHEN x.n = x.last THEN '0' ELSE '1' END, to_char(x.d, 'YYYY-MM-DD'), k.BasicCd, x.cyc, "
        "c.Mile - (x.last - x.n + 1) * x.cyc + (g % 20000) - 300, c.Mile - (x.last - x.n) * x.cyc + (g % 20000) - 300, "
        "20000 + (g % 40) * 1000, CASE WHEN g % 3 = 0 THEN '교환 ' || (g % 50) END, 0, "
        "x.d + time '09:00' + (g % 480) * interval '1 minute', CASE WHEN g % 10 = 0 THEN 0 END, "
        "CASE WHEN g % 10 = 0 THEN x.d + interval '2 days' END "
        "FROM generate_series(0, %1 - 1) g "
        "CROSS JOIN LATERAL (SELECT g / (%2 * %3) AS n, (%1 - 1) / (%2 * %3) AS last, "
        "5000 * (1 + (g / %2 % %3 + 1) % 4) AS cyc, "
        "(current_date - (((%1 - 1) / (%2 * %3) - g / (%2 * %3)) * 180 + g % 170)::integer)::date AS d) AS x "
        "JOIN Car c ON c.CarID = (SELECT min(CarID) FROM Car) + g % %2 "
        "JOIN BasicCode k ON k.BasicType = '20' AND k.BasicCd = (SELECT min(BasicCd) FROM BasicCode WHERE "
        "BasicType = '20') + g / %2 % %3")
                                  .arg(rows)
                                  .arg(cars)
                                  .arg(kinds);
    // With 1,000 cars, 20 kinds and 60,000 rows, exchange 41003 has n = 2 = last, so it is
    // current; it takes car offset 3 and kind offset 1, whose cycle is 5000 * (1 + 2 % 4) =
    // 15,000. It ends at the car's reading plus 1003 - 300 = 703 km and is dated 41003 % 170 = 33
    // days ago. Rounds lie 180 days apart and the shift stays below 170, so a pair's dates keep
    // their order.
    return AdminSqlEach(db, {fleet, codes, exchanges, QStringLiteral("VACUUM ANALYZE Car"),
                             QStringLiteral("VACUUM ANALYZE CarRepair2")});
}
