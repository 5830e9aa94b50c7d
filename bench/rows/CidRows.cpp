/*
 * Prepares two kinds of caller-ID data. AddCidRows and ClearCidRows put a block of registered
 * numbers into a shop and take it out again, with the shared remark as the key between them.
 * GenerateCidCallRows instead fills a call log whose callers match customers and registered
 * numbers it inserts first.
 */
#include "CidRows.h"

#include "bench/BenchProgram.h"

// Clearing first keeps a repeated call from piling up a second block. Row g = 0 is stored as
// 031-700-0000, which BenchNotCustomNumber(0) gives as 0317000000, so the two formulas must change
// together. QString::arg leaves %% as it is, hence the replace that turns it into SQL's modulo.
bool AddCidRows(const QString& db) {
    // Registered as the dialog registers them, each with a code of its own.
    return ClearCidRows(db) &&
           AdminSqlEach(
               db,
               {QStringLiteral(
                    "SELECT count(sI_CIDCheckNotCustom('벤치 거래처 ' || g, NULL, "
                    "'031-' || (7000000 + g) / 10000 || '-' || lpad(((7000000 + g) %% 10000)::text, 4, '0'), "
                    "NULL, '%1', NULL, NULL)) FROM generate_series(0, %2) AS g")
                    .arg(BenchNotCustomRemark())
                    .arg(kBenchNotCustomRows - 1)
                    .replace(QStringLiteral("%%"), QStringLiteral("%")),
                QStringLiteral("VACUUM ANALYZE CIDNotCustom")});
}

// The registered numbers go by their remark, but CIDLog is emptied whole, calls from
// GenerateCidCallRows included.
bool ClearCidRows(const QString& db) {
    return AdminSqlEach(
        db, {QStringLiteral("DELETE FROM CIDNotCustom WHERE Remark = '%1'").arg(BenchNotCustomRemark()),
             QStringLiteral("DELETE FROM CIDLog"), QStringLiteral("VACUUM ANALYZE CIDNotCustom")});
}

// Call g picks its caller by g % 3: customer, registered number or unknown, the last with no
// CustCd. Number and code both derive from 1 + g % 100, so call 4 comes from 02-5005-0000 with
// code CID0000000005. For customers this holds only if the hundred inserted here have the lowest,
// consecutive CustCd values. Status '4', the staff fields and TakenDt share the test g % 5 < 2 and
// must change together. `years` must be at least 1, as it is part of a divisor.
bool GenerateCidCallRows(const QString& db, int calls, int years) {
    // A register generated before may hold these codes already.
    const QString callers = QStringLiteral(
        "INSERT INTO Customer (CustNm, HPhoneNo) SELECT (ARRAY['김','이','박','최','정'])[1 + g % 5] || "
        "(ARRAY['민준','서연','도윤','지우'])[1 + g % 4], '010-4' || lpad(g::text, 3, '0') || '-' || lpad(g::text, 4, '0') "
        "FROM generate_series(1, 100) g;"
        "INSERT INTO CIDNotCustom (CustNotCd, CustNm, PhoneNo1) SELECT 'CID' || lpad(g::text, 10, '0'), "
        "'거래처 ' || g, '02-5' || lpad(g::text, 3, '0') || '-0000' FROM generate_series(1, 100) g "
        "ON CONFLICT (CustNotCd) DO NOTHING");
    // Newest first is the list's order: the days spread evenly back from today, the minutes of a
    // day between 08:00 and 21:59.
    const QString log = QStringLiteral(
        "INSERT INTO CIDLog (rPort, rDate, rTime, rTelNo, rStatus, CustCd, AdminCd, AdminNm, AgentCd, TakenDt) "
        "SELECT (1 + g % 4)::text, to_char(d, 'YYYYMMDD'), lpad((8 + m / 60)::text, 2, '0') || lpad((m % 60)::text, 2, '0'), "
        "CASE g % 3 WHEN 0 THEN '010-4' || lpad((1 + g % 100)::text, 3, '0') || '-' || lpad((1 + g % 100)::text, 4, '0') "
        "WHEN 1 THEN '02-5' || lpad((1 + g % 100)::text, 3, '0') || '-0000' ELSE '031-' || (g % 9000 + 1000) || '-' || "
        "lpad((g % 10000)::text, 4, '0') END, "
        "CASE WHEN g % 5 < 2 THEN '4' WHEN g % 7 = 0 THEN '2' ELSE '0' END, "
        "CASE g % 3 WHEN 0 THEN (SELECT min(CustCd) FROM Customer)::integer + g % 100 || '' "
        "WHEN 1 THEN 'CID' || lpad((1 + g % 100)::text, 10, '0') END, "
        "CASE WHEN g % 5 < 2 THEN 1 + g % 10 END, CASE WHEN g % 5 < 2 THEN '상담' || (1 + g % 10) END, "
        "NULLIF(g % 4, 0), CASE WHEN g % 5 < 2 THEN d + time '09:00' + m * interval '1 minute' END "
        "FROM generate_series(1, %1) g "
        "CROSS JOIN LATERAL (SELECT current_date - (g::bigint * 7919 % (%2 * 365))::integer AS d, "
        "(g * 37 % 840) AS m) AS x").arg(calls).arg(years);
    return AdminSqlEach(db, {callers, log, QStringLiteral("VACUUM ANALYZE Customer"),
                             QStringLiteral("VACUUM ANALYZE CIDNotCustom"), QStringLiteral("VACUUM ANALYZE CIDLog")});
}
