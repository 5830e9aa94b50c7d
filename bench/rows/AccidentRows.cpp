/*
 * Fills one database with accident rows computed wholly from the row number g, so the same count
 * gives the same rows apart from their dates, which count back from the server's current day. The
 * branches go in first, then the accidents in a single INSERT ... SELECT, then the table is
 * vacuumed.
 */
#include "AccidentRows.h"

#include "bench/BenchProgram.h"

bool GenerateAccidentRows(const QString& db, int rows) {
    // The codes 1 to 3 are written explicitly even if the column is a generated identity; branches
    // already present are kept as they are.
    const QString branches = QStringLiteral(
        "INSERT INTO Agent (AgentCd, AgentNm, AgStatus, RegDt) OVERRIDING SYSTEM VALUE VALUES "
        "(1, '김포공항점', '0', now()), (2, '제주점', '0', now()), (3, '부산역점', '0', now()) "
        "ON CONFLICT DO NOTHING");
    // g = 5 gets status '1', branch 3 and fault shares of 5 and 95, which add up to 100. The
    // bigint cast keeps g * 7919 from overflowing once g passes 271,181. 7919 and 4383 share no
    // factor, so 4383 consecutive rows fall on 4383 different days. QString::arg takes a percent
    // sign directly followed by a digit as a place marker, hence the space in each modulo.
    const QString accidents = QStringLiteral(
        "INSERT INTO CarAccident (AccStatus, AccDt, AccTime, AccArea, OrderID, CustCd, AgentCd, CarNo, CarNm, CustNm, "
        "AgentNm, TelNo, HTelNo, Damage1, Damage2, SgRate1, ExemptAmt1, InSuCorp, InSuNo, InSuCarCorp, OtherCarNo, "
        "OtherCarNm, OtherCustNm, OtherTelNo, OtherHTelNo, SgRate2, OInSuCorp, Remark, AcReqAmt, AdminCd, RegDt, "
        "UpdateAdminCd, EditDt) "
        "SELECT (ARRAY['0', '1', '1', '1', '2', '1', '0', '1', '1', '7'])[1 + g % 10], to_char(d, 'YYYY-MM-DD'), "
        "lpad((g % 24)::text, 2, '0') || '시:' || lpad((g % 60)::text, 2, '0') || '분', "
        "(ARRAY['서울 강서구 공항대로', '김포공항 주차장', '올림픽대로 염창IC', '부산 해운대구 센텀중앙로', "
        "'제주 연동 신대로'])[1 + g % 5] || ' ' || (g % 300), "
        "CASE WHEN g % 4 = 0 THEN NULL ELSE g END, CASE WHEN g % 4 = 0 THEN NULL ELSE 1 + g % 50000 END, "
        "CASE WHEN g % 4 = 0 OR g % 3 = 0 THEN NULL ELSE 1 + g % 3 END, "
        "(10 + g % 90)::text || (ARRAY['가','나','다','라','마','허','하','호','바'])[1 + g % 9] || "
        "lpad((g % 10000)::text, 4, '0'), (ARRAY['쏘나타', 'K5', '아반떼', '카니발', '그랜저'])[1 + g % 5], "
        "CASE WHEN g % 4 = 0 THEN NULL ELSE '고객' || (g % 50000) END, "
        "CASE WHEN g % 4 = 0 THEN NULL WHEN g % 3 = 0 THEN '본사' ELSE '영업소' END, "
        "'02-' || lpad((g % 1000)::text, 3, '0') || '-' || lpad((g % 10000)::text, 4, '0'), "
        "'010-' || lpad((g % 10000)::text, 4, '0') || '-' || lpad(((g * 7) % 10000)::text, 4, '0'), "
        "'없음', '범퍼 파손', g % 101, (g % 5) * 100000, (ARRAY['삼성화재', 'DB손해보험', '현대해상'])[1 + g % 3], "
        "'A' || g, '블루핸즈', (20 + g % 70)::text || '다' || lpad(((g * 3) % 10000)::text, 4, '0'), '그랜저', "
        "'상대' || (g % 9000), '031-555-' || lpad((g % 10000)::text, 4, '0'), "
        "'010-7' || lpad((g % 1000)::text, 3, '0') || '-' || lpad((g % 10000)::text, 4, '0'), "
        "100 - g % 101, 'KB손해보험', '접촉 사고 ' || g, (g % 7) * 50000, 0, d + time '09:00', "
        "CASE WHEN g % 10 = 0 THEN 0 END, CASE WHEN g % 10 = 0 THEN d + interval '3 days' END "
        "FROM generate_series(1, %1) g "
        "CROSS JOIN LATERAL (SELECT (current_date - (g::bigint * 7919 % 4383)::integer)::date AS d) AS x")
                                  .arg(rows);
    // VACUUM cannot run inside a transaction block, so it stays a statement of its own, after the
    // insert whose rows it analyses.
    return AdminSqlEach(db, {branches, accidents, QStringLiteral("VACUUM ANALYZE CarAccident")});
}
