/*
 * Creates an insured fleet, its rentals and its premium payments for the insurance list. Codes go
 * in before cars, and cars before the rentals and payments, because each later step computes ids
 * from the lowest one stored earlier. The ids must therefore be consecutive.
 */
#include "InsuranceRows.h"

#include "bench/BenchProgram.h"

#include <QStringList>

bool GenerateInsuranceRows(const QString& db, int cars, int contracts, int payments) {
    // The insurer array and its series both have five entries; a longer series would give NULL
    // names, as PostgreSQL returns NULL for an index past the end.
    const QString codes = QStringLiteral(
        "INSERT INTO Agent (AgentCd, AgentNm, AgStatus, RegDt) OVERRIDING SYSTEM VALUE VALUES "
        "(1, '김포공항점', '0', now()), (2, '제주점', '0', now()), (3, '부산역점', '0', now()) "
        "ON CONFLICT DO NOTHING;"
        "INSERT INTO CarCode (KorType, CarSubNm) SELECT (g % 5 = 0)::int::text, "
        "(ARRAY['아반떼','쏘나타','그랜저','K5','모닝','레이','카니발','BMW 520i'])[1 + g % 8] || ' ' || g "
        "FROM generate_series(1, 20) g;"
        "INSERT INTO BasicCode (BasicType, Value1) SELECT '12', "
        "(ARRAY['삼성화재','현대해상','DB손해보험','KB손해보험','메리츠화재'])[g] FROM generate_series(1, 5) g");
    // The policy end e lies between 180 days before today and 359 after it. The start is e - 364,
    // which makes 365 days with both ends counted. CarInsuCnt runs from 0 to 12, and CarInsuPayDt
    // is 0 exactly when the count is 0, otherwise 1 to 28, so the two expressions belong together.
    const QString fleet = QStringLiteral(
        "INSERT INTO Car (CarNo, CarStatus, CarSubID, AgentCd, InSuCorp, InSuAmt, InSuSDt, InSuEDt, CarInsuCnt, "
        "CarInsuPayDt, CarInuAge, InuType1, InuType2, InuType3, InuType4, InuType5, InSuRemark, RegDt) "
        "SELECT (10 + g / 9000)::text || (ARRAY['가','나','다','라','마','허','하','호','바'])[1 + g % 9] || "
        "lpad((g % 10000)::text, 4, '0'), "
        "CASE WHEN g % 50 = 0 THEN '4' WHEN g % 51 = 0 THEN '5' ELSE (g % 4)::text END, "
        "(SELECT min(CarSubID) FROM CarCode) + g % 20, CASE WHEN g % 4 = 0 THEN NULL ELSE g % 4 END, "
        "(SELECT min(BasicCd) FROM BasicCode WHERE BasicType = '12') + g % 5, 800000 + (g % 40) * 50000, "
        "to_char(e - 364, 'YYYY-MM-DD'), to_char(e, 'YYYY-MM-DD'), g % 13, CASE WHEN g % 13 = 0 THEN 0 ELSE 1 + g % 28 END, "
        "(ARRAY[99, 21, 24, 26, 30, 0])[1 + g % 6], '1', (g % 2)::text, '1', (g % 3 = 0)::int::text, "
        "(g % 4 <> 0)::int::text, CASE WHEN g % 9 = 0 THEN '긴급출동 특약' END, now() "
        "FROM generate_series(1, %1) g "
        "CROSS JOIN LATERAL (SELECT (current_date - 180 + (g::bigint * 7919 % 540)::integer)::date AS e) AS x")
                              .arg(cars);
    // From g = cars on, a rental that would be '2' becomes '3'. Below that each g has a car offset
    // of its own, so no car gets two rentals with status '2' from this step.
    const QString rentals = QStringLiteral(
        // A car is out on one contract at most: its later rentals "out" are returned ones.
        "INSERT INTO RentOrder (OrderStatus, CarID) "
        "SELECT CASE WHEN g % 9 = 2 AND g >= %2 THEN '3' ELSE (ARRAY['0','1','2','3','4','4','4','5','9'])[1 + g % 9] END, "
        "(SELECT min(CarID) FROM Car) + g % %2 FROM generate_series(1, %1) g")
                                .arg(contracts)
                                .arg(cars);
    // With 3,000 cars, payment 3701 goes to car offset 701, is dated 201 days ago, has PaidCount 6
    // and an amount of 6,100. PaidCount is not matched to the car's CarInsuCnt.
    const QString premiums = QStringLiteral(
        "INSERT INTO CarInSu (CarID, PaidDt, PaidCount, PaidAmt, RegDt) "
        "SELECT (SELECT min(CarID) FROM Car) + g % %2, to_char(current_date - g % 700, 'YYYY-MM-DD'), 1 + g % 12, "
        "5000 + (g % 30) * 100, now() FROM generate_series(1, %1) g")
                                 .arg(payments)
                                 .arg(cars);
    return AdminSqlEach(db, {codes, fleet, rentals, premiums, QStringLiteral("VACUUM ANALYZE Car"),
                             QStringLiteral("VACUUM ANALYZE RentOrder"), QStringLiteral("VACUUM ANALYZE CarInSu")});
}
