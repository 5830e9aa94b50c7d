/*
 * Fills a shop database for the payment benchmark by building a list of SQL texts and handing it
 * to AdminSqlEach. Lookup codes come first, then the cars that pick from them, then for each
 * payment kind the payments that pick from both. Values are arithmetic on the series number g, so
 * apart from the clock the same counts give the same pattern. Each VACUUM is an entry of its own
 * because PostgreSQL refuses it inside a transaction block, which several statements sent as one
 * string would form.
 */
#include "CarPayRows.h"

#include "bench/BenchProgram.h"

#include <QStringList>

bool GenerateCarPayRows(const QString& db, int cars, int payments) {
    // The branches need the fixed codes 1 to 3, because the cars store g % 4 as their branch.
    const QString codes = QStringLiteral(
        "INSERT INTO Agent (AgentCd, AgentNm, AgStatus, RegDt) OVERRIDING SYSTEM VALUE VALUES "
        "(1, '김포공항점', '0', now()), (2, '제주점', '0', now()), (3, '부산역점', '0', now()) "
        "ON CONFLICT DO NOTHING;"
        "INSERT INTO CarCode (KorType, CarSubNm) SELECT '0', "
        "(ARRAY['아반떼','쏘나타','그랜저','K5','모닝','레이','카니발','BMW 520i'])[1 + g % 8] || ' ' || g "
        "FROM generate_series(1, 20) g;"
        "INSERT INTO BasicCode (BasicType, Value1) SELECT '12', '보험사 ' || g FROM generate_series(1, 5) g;"
        "INSERT INTO BasicCode (BasicType, Value1) SELECT '13', '캐피탈 ' || g FROM generate_series(1, 5) g;"
        "INSERT INTO BasicCode (BasicType, Value1) SELECT '03', '납입방법 ' || g FROM generate_series(1, 4) g;"
        "INSERT INTO Admin (AdminNm, LoginID, UseType, RegDt) SELECT '직원' || g, 'pay' || g, '0', now() "
        "FROM generate_series(1, 20) g");
    // Adding a remainder to the lowest code works only while the 20 models and the five codes of
    // each type have consecutive ids. Car 12345 becomes 11하2345: 10 + 12345 / 9000, the seventh
    // letter, the last four digits.
    const QString fleet =
        QStringLiteral(
            "INSERT INTO Car (CarNo, CarStatus, CarSubID, AgentCd, InSuCorp, HarBuCorp, CarInsuCnt, InSuAmt, HarBuMonth, "
            "BuyPayAmt, BuyType, RegDt) "
            "SELECT (10 + g / 9000)::text || (ARRAY['가','나','다','라','마','허','하','호','바'])[1 + g % 9] || "
            "lpad((g % 10000)::text, 4, '0'), '1', (SELECT min(CarSubID) FROM CarCode) + g % 20, "
            "CASE WHEN g % 4 = 0 THEN NULL ELSE g % 4 END, "
            "CASE WHEN g % 11 = 0 THEN NULL ELSE (SELECT min(BasicCd) FROM BasicCode WHERE BasicType = '12') + g % 5 END, "
            "(SELECT min(BasicCd) FROM BasicCode WHERE BasicType = '13') + g % 5, g % 5, 1200000 + (g % 9) * 100000, "
            "g % 9, 450000, '1', now() FROM generate_series(1, %1) g")
            .arg(cars);
    QStringList steps{codes, fleet};
    for (const char* table : {"CarInSu", "CarHarbu"}) {
        // With 3,000 cars, payment 3005 is the second for car offset 5, so its PaidCount is 1 +
        // 3005 / 3000 % 36 = 2. The bigint cast is needed once g passes 271,181, where g * 7919 no
        // longer fits an integer.
        steps << QStringLiteral(
                     "INSERT INTO %1 (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, Remark, AdminCd, RegDt) "
                     "SELECT (SELECT min(CarID) FROM Car) + g % %3, to_char(d, 'YYYY-MM-DD'), 1 + g / %3 % 36, "
                     "(SELECT min(BasicCd) FROM BasicCode WHERE BasicType = '03') + g % 4, 300000 + (g % 7) * 10000, "
                     "CASE WHEN g % 10 = 0 THEN '자동이체 ' || (g % 100) END, "
                     "(SELECT min(AdminCd) FROM Admin WHERE LoginID LIKE 'pay%') + g % 20, d + time '10:00' "
                     "FROM generate_series(1, %2) g "
                     "CROSS JOIN LATERAL (SELECT current_date - (g::bigint * 7919 % 1095)::integer AS d) AS x")
                     .arg(QLatin1String(table))
                     .arg(payments)
                     .arg(cars);
        // The fill updates each car's totals row hundreds of times in one transaction: the table
        // would keep a million dead versions (6,000 pages for 3,000 rows) where a shop's, written a
        // payment at a time, stays a few dozen pages.
        steps << QStringLiteral("VACUUM FULL %1Total").arg(QLatin1String(table));
        steps << QStringLiteral("VACUUM ANALYZE %1").arg(QLatin1String(table));
        // VACUUM FULL rewrites the table but gathers no statistics, so the totals still need this
        // pass.
        steps << QStringLiteral("VACUUM ANALYZE %1Total").arg(QLatin1String(table));
    }
    steps << QStringLiteral("VACUUM ANALYZE Car");
    return AdminSqlEach(db, steps);
}
