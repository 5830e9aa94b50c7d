/*
 * Adds repairs and field dispatches to a fleet it gets from GenerateCheckupRows. That call has to
 * succeed first, since both inserts join to the stored cars by lowest CarID plus g % cars. Both
 * sort by day before inserting, because the day formula scatters neighbouring series numbers.
 */
#include "RepairRows.h"

#include "bench/BenchProgram.h"
#include "CheckupRows.h"

#include <QStringList>

bool GenerateRepairRows(const QString& db, int cars, int repairs, int dispatches) {
    // The rows go in by day, as a shop enters them: the rows of one month lie together.
    // The fleet of the inspection benchmark, without its inspections.
    if (!GenerateCheckupRows(db, cars, 0))
        return false;
    // Neighbouring g values land 619 days apart, or wrap round, so without ORDER BY the days would
    // be mixed across the table. The total repeats the parts' formulas and must change with them:
    // repair 123 has 53,000 + 23,000 + 5,000 = 81,000. Only every fifth repair has a customer and
    // a customer total; the inner ELSE 0 keeps that total from turning NULL when there is no
    // second amount.
    const QString repairRows = QStringLiteral(
        "INSERT INTO CarRepair3 (CarID, RpType, RpSDt, RpEDt, CorpCd, CorpTelNo, RpRemark, RpAmt1, RpAmt2, RpVat, "
        "TotalRpAmt, Remark, CustCd, CustAmt1, CustAmt2, TotalCustAmt, RpCurKm, AgentCd, AdminCd, RegDt, "
        "UpdateAdminCd, EditDt) "
        "SELECT c.CarID, (g % 3)::text, to_char(d, 'YYYY-MM-DD'), "
        "CASE WHEN g % 50 = 0 THEN NULL ELSE to_char(d + (g % 6), 'YYYY-MM-DD') END, "
        "CASE WHEN g % 4 = 0 THEN NULL ELSE 1 + g % 40 END, '02-2662-1234', "
        "(ARRAY['엔진오일 교환','앞범퍼 도색','타이어 교환','브레이크 패드 교환','와이퍼 교환'])[1 + g % 5] || ' ' || (g % 97), "
        "30000 + (g % 50) * 1000, 20000 + (g % 30) * 1000, 5000, 55000 + (g % 50) * 1000 + (g % 30) * 1000, "
        "CASE WHEN g % 7 = 0 THEN '재입고 ' || (g % 13) END, CASE WHEN g % 5 = 0 THEN 1 + g % 500 END, "
        "CASE WHEN g % 5 = 0 THEN 100000 END, CASE WHEN g % 10 = 0 THEN 50000 END, "
        "CASE WHEN g % 5 = 0 THEN 100000 + CASE WHEN g % 10 = 0 THEN 50000 ELSE 0 END END, 10000 + g % 90000, "
        "CASE WHEN g % 4 = 0 THEN NULL ELSE g % 4 END, 0, d + time '17:00', "
        "CASE WHEN g % 10 = 0 THEN 0 END, CASE WHEN g % 10 = 0 THEN d + interval '3 days' END "
        "FROM generate_series(1, %1) g "
        "CROSS JOIN LATERAL (SELECT (current_date - (g::bigint * 7919 % 3650)::integer)::date AS d) AS x "
        "JOIN Car c ON c.CarID = (SELECT min(CarID) FROM Car) + g % %2 ORDER BY d, g")
                                 .arg(repairs)
                                 .arg(cars);
    // The multiplier differs from the repairs' one, so the same g generally falls on another day.
    // Area and remark share the index 1 + g % 4, so each place comes with one kind of trouble.
    // Dispatch 130 gets the time 10:10, from 130 % 24 and 130 % 60; every twentieth has none.
    const QString dispatchRows = QStringLiteral(
        "INSERT INTO CarRepair4 (CarID, MoveDt, MoveTime, MoveArea, Remark, AgentCd, AdminCd, RegDt, UpdateAdminCd, "
        "EditDt) "
        "SELECT c.CarID, to_char(d, 'YYYY-MM-DD'), CASE WHEN g % 20 = 0 THEN NULL ELSE "
        "lpad((g % 24)::text, 2, '0') || ':' || lpad((g % 60)::text, 2, '0') END, "
        "(ARRAY['김포공항 주차장','제주시 연동','부산역 광장','인천공항 제1터미널'])[1 + g % 4] || ' ' || (g % 89), "
        "(ARRAY['배터리 방전','타이어 펑크','키 잠김','경고등 점검'])[1 + g % 4], "
        "CASE WHEN g % 4 = 0 THEN NULL ELSE g % 4 END, 0, d + time '20:00', "
        "CASE WHEN g % 10 = 0 THEN 0 END, CASE WHEN g % 10 = 0 THEN d + interval '1 day' END "
        "FROM generate_series(1, %1) g "
        "CROSS JOIN LATERAL (SELECT (current_date - (g::bigint * 6007 % 3650)::integer)::date AS d) AS x "
        "JOIN Car c ON c.CarID = (SELECT min(CarID) FROM Car) + g % %2 ORDER BY d, g")
                                   .arg(dispatches)
                                   .arg(cars);
    // GenerateCheckupRows has already analysed Car, so only the two tables filled here are left.
    return AdminSqlEach(db, {repairRows, dispatchRows, QStringLiteral("VACUUM ANALYZE CarRepair3"),
                             QStringLiteral("VACUUM ANALYZE CarRepair4")});
}
