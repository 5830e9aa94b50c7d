/*
 * Creates a fleet with garage contracts and the rentals around it for the garage list. Codes,
 * garages and drivers are stored first, since the cars refer to them by lowest id plus a
 * remainder, and the rentals refer to the cars in the same way. That addressing needs consecutive
 * ids within each group.
 */
#include "GarageRows.h"

#include "bench/BenchProgram.h"

#include <QStringList>

bool GenerateGarageRows(const QString& db, int cars, int contracts) {
    // The counts here are tied to the remainders in the fleet: 20 models, 12 garages and 40
    // drivers match g % 20, g % 12 and g % 40. The 'garage' login prefix is how the fleet finds
    // its drivers among other staff.
    const QString codes = QStringLiteral(
        "INSERT INTO Agent (AgentCd, AgentNm, AgStatus, RegDt) OVERRIDING SYSTEM VALUE VALUES "
        "(1, '김포공항점', '0', now()), (2, '제주점', '0', now()), (3, '부산역점', '0', now()) "
        "ON CONFLICT DO NOTHING;"
        "INSERT INTO CarCode (KorType, CarSubNm) SELECT (g % 5 = 0)::int::text, "
        "(ARRAY['아반떼','쏘나타','그랜저','K5','모닝','레이','카니발','BMW 520i'])[1 + g % 8] || ' ' || g "
        "FROM generate_series(1, 20) g;"
        "INSERT INTO BasicCode (BasicType, Value1) SELECT '16', '주차장 ' || g FROM generate_series(1, 12) g;"
        "INSERT INTO Admin (AdminNm, LoginID, UseType, RegDt) SELECT '운행자' || g, 'garage' || g, '0', now() "
        "FROM generate_series(1, 40) g");
    // The end day e runs from 540 days before today to 554 after it, and the start is 365 days
    // earlier. The first matching CASE branch wins, so car 2550, divisible by both 50 and 51, gets
    // status '4'. Every tenth car has no ParkEDt but keeps its start.
    const QString fleet = QStringLiteral(
        "INSERT INTO Car (CarNo, CarStatus, CarSubID, AgentCd, InSuSDt, InSuEDt, ParkNm, ParkAmt, ParkSDt, ParkEDt, "
        "CarLocation, CarDriverCd, CarDriverRemark, RegDt) "
        "SELECT (10 + g / 9000)::text || (ARRAY['가','나','다','라','마','허','하','호','바'])[1 + g % 9] || "
        "lpad((g % 10000)::text, 4, '0'), "
        "CASE WHEN g % 50 = 0 THEN '4' WHEN g % 51 = 0 THEN '5' ELSE (g % 4)::text END, "
        "(SELECT min(CarSubID) FROM CarCode) + g % 20, CASE WHEN g % 4 = 0 THEN NULL ELSE g % 4 END, "
        "CASE WHEN g % 40 = 0 THEN NULL ELSE '2026-01-01' END, '2027-12-31', "
        "'차고지 ' || (g % 300), CASE WHEN g % 7 = 0 THEN NULL ELSE 50000 + (g % 20) * 5000 END, "
        "to_char(e - 365, 'YYYY-MM-DD'), CASE WHEN g % 10 = 0 THEN NULL ELSE to_char(e, 'YYYY-MM-DD') END, "
        "(SELECT min(BasicCd) FROM BasicCode WHERE BasicType = '16') + g % 12, "
        "(SELECT min(AdminCd) FROM Admin WHERE LoginID LIKE 'garage%') + g % 40, "
        "CASE WHEN g % 3 = 0 THEN 'B' || (g % 5) || '층 ' || (g % 90) || '번' END, now() "
        "FROM generate_series(1, %1) g "
        "CROSS JOIN LATERAL (SELECT (current_date - 540 + (g::bigint * 7919 % 1095)::integer)::date AS e) AS x")
                              .arg(cars);
    // A car is out on one contract at most (the shop's own rule): only each car's first contract may
    // be out, the later ones that would be are completed.
    const QString rentals = QStringLiteral(
        "INSERT INTO RentOrder (OrderStatus, CarID) "
        "SELECT CASE WHEN s = '2' AND g > %2 THEN '4' ELSE s END, "
        "(SELECT min(CarID) FROM Car) + g % %2 FROM generate_series(1, %1) g "
        "CROSS JOIN LATERAL (SELECT (ARRAY['0','1','2','3','4','4','4','5','9'])[1 + g % 9] AS s) AS x")
                                .arg(contracts)
                                .arg(cars);
    // Rentals 1 to `cars` reach each car once, so the test g > cars singles out the repeats. With
    // 3,000 cars, rental 2 stays '2' on car offset 2, while rental 3008, also '2' by g % 9, is
    // stored as '4'.
    return AdminSqlEach(db, {codes, fleet, rentals, QStringLiteral("VACUUM ANALYZE Car"),
                             QStringLiteral("VACUUM ANALYZE RentOrder")});
}
