/*
 * Fills a shop database with customers, statement headers and statement lines, then refreshes the
 * tables' statistics. The rows are built inside the server by generate_series, and each value is
 * computed from the row number, so the same counts give the same pattern, shifted only by today's
 * date. The batches depend on each other: headers pick from the customers, and lines are read off
 * the headers.
 */
#include "StatementRows.h"

#include "bench/BenchProgram.h"

#include <QStringList>

// Both `customers` and `linesEach` shape the header: statement g belongs to the first customer
// code plus g % customers, so customer codes must be consecutive and `customers` at least 1. Its
// issue day is g * 7919 % 3650 days back, for g = 1 619 days. The bigint cast keeps that product
// from overflowing for large g.
bool GenerateStatementRows(const QString& db, int customers, int statements, int linesEach) {
    const QString people = QStringLiteral(
        "INSERT INTO Agent (AgentCd, AgentNm, AgStatus, RegDt) OVERRIDING SYSTEM VALUE VALUES "
        "(1, '김포공항점', '0', now()), (2, '제주점', '0', now()), (3, '부산역점', '0', now()) "
        "ON CONFLICT DO NOTHING;"
        "INSERT INTO Customer (CustNm, TelNo, HPhoneNo) "
        "SELECT (ARRAY['(주)','','','김','이','박'])[1 + g % 6] || (ARRAY['한빛','민준','서연','도윤','하은'])[1 + g % 5] "
        "|| (ARRAY['물류','상사','','',''])[1 + g % 5] || g, '02-' || lpad((g % 9000 + 1000)::text, 4, '0') || '-' "
        "|| lpad((g % 10000)::text, 4, '0'), '010-' || lpad((g * 7 % 10000)::text, 4, '0') || '-' "
        "|| lpad((g % 10000)::text, 4, '0') FROM generate_series(1, %1) g").arg(customers);
    // Issue days over ten years ending today; registered the same day, a tenth edited two days later.
    const QString headers = QStringLiteral(
        "INSERT INTO EstimateMst (EstDt, EstNo, EstTaxNo, Remark, CustCd, EstCnt, EstAmt, EstVat, EstToTalAmt, "
        "BankType, AgentCd, AdminCd, RegDt, UpdateAdminCd, EditDt) "
        "SELECT to_char(d, 'YYYY-MM-DD'), '제' || to_char(d, 'YYYY') || '-' || lpad((g % 20000 + 1)::text, 4, '0') "
        "|| '호', CASE WHEN g % 3 = 0 THEN to_char(d, 'YYYYMMDD') || '-' || g END, "
        "CASE WHEN g % 5 = 0 THEN to_char(d, 'FMMM') || '월분 장기대여료' END, c.first + g % %2, %3, "
        "%3 * 1000000, %3 * 100000, %3 * 1100000, '1', CASE WHEN g % 4 = 0 THEN NULL ELSE g % 4 END, 0, "
        "d + time '17:00' + (g % 120) * interval '1 minute', CASE WHEN g % 10 = 0 THEN 0 END, "
        "CASE WHEN g % 10 = 0 THEN d + interval '2 days' END "
        "FROM generate_series(1, %1) g "
        "CROSS JOIN (SELECT min(CustCd) AS first FROM Customer) AS c "
        "CROSS JOIN LATERAL (SELECT (current_date - (g::bigint * 7919 % 3650)::integer)::date AS d) AS x")
                                .arg(statements)
                                .arg(customers)
                                .arg(linesEach);
    const QString lines = QStringLiteral(
        "INSERT INTO EstimateSub (EstCd, EstSeq, CarNo, CarNm, EstSDT, EstEDT, OUnit, OEtcAmt, OAmt, OVat, OTAmt, "
        "OrderType, RegDt) "
        "SELECT m.EstCd, s, '70허' || lpad(((m.EstCd * 7 + s * 1237) % 5000)::text, 4, '0'), "
        "(ARRAY['스타리아','포터Ⅱ','그랜저','쏘나타','카니발'])[1 + s % 5], to_char(m.RegDt - interval '1 month', "
        "'YYYY-MM-DD'), m.EstDt, 1000000, 100000, 1000000, 100000, 1100000, (ARRAY['2','3','3','0','1'])[1 + s % 5], "
        "m.RegDt FROM EstimateMst m CROSS JOIN generate_series(1, %1) s").arg(linesEach);
    // VACUUM can't run inside a transaction block, so each one is a statement of its own, after
    // the rows are in.
    return AdminSqlEach(db, {people, headers, lines, QStringLiteral("VACUUM ANALYZE Customer"),
                             QStringLiteral("VACUUM ANALYZE EstimateMst"), QStringLiteral("VACUUM ANALYZE EstimateSub")});
}
