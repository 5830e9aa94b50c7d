/*
 * Fills the violation register in two inserts: notices scattered over the last 4,000 days, then a
 * year with running numbers. Both write RuleNo in the same form, so `numberedYear` should lie
 * before the scattered days, or their numbers mix with the sequence.
 */
#include "RuleRows.h"

#include "bench/BenchProgram.h"

bool GenerateRuleRows(const QString& db, int rows, int yearRows, int numberedYear) {
    // Even notices store g itself as OrderID, without looking the rental up. Handler and
    // processing date follow g % 3: none for 0, both for 1, a handler alone for 2; every fiftieth
    // notice loses only its status. PreRuleReqAmt stays at 80% of RuleReqAmt, for example 40,000
    // of 50,000.
    const QString spread = QStringLiteral(
        "INSERT INTO CarRule (RuleStatus, RuleDt, RuleTime, OrderID, RuleNo, RuleCorp, RuleCorpTelNo, RuleArea, "
        "RuleLimitDt, RuleReqAmt, PreRuleReqAmt, RuleBCd, RuleAdminCd, RuleProDt, Remark, RCarNo, RCarNm, RCustNm, "
        "RAgentNm, RTelNo, RAgentCd, RegAdminCd, RegDt, UpdateAdminCd, EditDt) "
        "SELECT CASE WHEN g % 50 = 0 THEN NULL ELSE (g % 3)::text END, to_char(d, 'YYYY-MM-DD'), "
        "lpad((g % 24)::text, 2, '0') || '시:' || lpad((g % 60)::text, 2, '0') || '분', "
        "CASE WHEN g % 2 = 0 THEN g END, '제' || to_char(d, 'YYYY') || '-' || lpad((g % 10000)::text, 4, '0') || '호', "
        "(ARRAY['서울지방경찰청', '경기남부경찰청', '강남구청', '한국도로공사'])[1 + g % 4], '02-700-5000', "
        "'올림픽대로 ' || (g % 100) || '번 구간', to_char(d + 40, 'YYYY-MM-DD'), 40000 + (g % 4) * 10000, "
        "32000 + (g % 4) * 8000, 1 + g % 5, CASE WHEN g % 3 = 0 THEN NULL ELSE 1 END, "
        "CASE WHEN g % 3 = 1 THEN to_char(d + 5, 'YYYY-MM-DD') END, CASE WHEN g % 7 = 0 THEN '고객 안내 ' || (g % 30) END, "
        "(10 + g % 90)::text || (ARRAY['가','나','다','라','마','허','하','호','바'])[1 + g % 9] || "
        "lpad((g % 10000)::text, 4, '0'), (ARRAY['아반떼','쏘나타','K5','레이','모닝'])[1 + g % 5], "
        "(ARRAY['김','이','박','최','정','강','조','윤'])[1 + g % 8] || (ARRAY['민준','서연','하준','지우','도윤'])[1 + g % 5], "
        "'본사', '010-' || lpad((g % 10000)::text, 4, '0') || '-' || lpad(((g * 7) % 10000)::text, 4, '0'), "
        "CASE WHEN g % 4 = 0 THEN NULL ELSE g % 4 END, 0, d + time '09:00' + (g % 480) * interval '1 minute', "
        "CASE WHEN g % 10 = 0 THEN 0 END, CASE WHEN g % 10 = 0 THEN d + interval '3 days' END "
        "FROM generate_series(1, %1) g "
        "CROSS JOIN LATERAL (SELECT (current_date - (g::bigint * 7919 % 4000)::integer)::date AS d) AS x")
                               .arg(rows);
    // Keep `yearRows` at 9,999 or less: lpad also shortens, so number 10000 would become 1000.
    // Notice 1 is dated 2 January and notice 365 is dated 1 January, so numbers and days do not
    // run in the same order throughout.
    const QString year = QStringLiteral(
        "INSERT INTO CarRule (RuleStatus, RuleDt, RuleTime, RuleNo, RuleBCd, RCarNo, RegAdminCd, RegDt) "
        "SELECT '1', to_char(make_date(%2, 1, 1) + (g % 365), 'YYYY-MM-DD'), '10시:00분', "
        "'제%2-' || lpad(g::text, 4, '0') || '호', 1, '12가' || lpad((g % 10000)::text, 4, '0'), 0, "
        "make_date(%2, 1, 1) + (g % 365) + time '12:00' FROM generate_series(1, %1) g")
                             .arg(yearRows)
                             .arg(numberedYear);
    return AdminSqlEach(db, {spread, year, QStringLiteral("VACUUM ANALYZE CarRule")});
}
