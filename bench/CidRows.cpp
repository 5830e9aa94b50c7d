/*
 * Fills and clears the caller-ID tables through single SQL statements that make their rows on the
 * server, each followed by a VACUUM ANALYZE so that plans rest on fresh statistics.
 */
#include "CidRows.h"

#include "BenchProgram.h"

// Clearing first keeps repeated calls from piling up rows. Row g = 12345 gets 7012345 split into
// 701 and 2345, so 031-701-2345. The doubled percent signs keep SQL's remainder operator apart
// from arg()'s markers, and become single after the last arg().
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

// Removes only the benchmark's own rows from CIDNotCustom, but empties CIDLog completely.
bool ClearCidRows(const QString& db) {
    return AdminSqlEach(
        db, {QStringLiteral("DELETE FROM CIDNotCustom WHERE Remark = '%1'").arg(BenchNotCustomRemark()),
             QStringLiteral("DELETE FROM CIDLog"), QStringLiteral("VACUUM ANALYZE CIDNotCustom")});
}

// Adds to the calls already there. With 100,000 calls over 10 years, call 99,999 lies 99999 * 3650
// / 100000 = 3649 days back; bigint is needed because a million calls would exceed a 32-bit
// product.
bool GenerateCidCalls(const QString& db, int calls, int years) {
    // Spread evenly over the days back from today, the newest call today; within a day by hour.
    return AdminSqlEach(
        db, {QStringLiteral(
                 "INSERT INTO CIDLog (rPort, rDate, rTime, rTelNo, rStatus, CustCd, AdminCd, AdminNm, AgentCd, TakenDt) "
                 "SELECT (g %% 8 + 1)::text, to_char(CAST(getdate() AS date) - (g::bigint * %2 / %1)::int, 'YYYYMMDD'), "
                 "lpad((8 + g %% 12)::text, 2, '0') || lpad((g %% 60)::text, 2, '0'), "
                 "'010-' || lpad((g %% 10000)::text, 4, '0') || '-' || lpad((g / 10000 %% 10000)::text, 4, '0'), "
                 "CASE WHEN g %% 3 = 0 THEN '4' ELSE '0' END, "
                 "CASE WHEN g %% 5 = 0 THEN (g %% 5000 + 1)::text END, "
                 "CASE WHEN g %% 3 = 0 THEN 1 END, CASE WHEN g %% 3 = 0 THEN '상담' END, NULL, "
                 "CASE WHEN g %% 3 = 0 THEN getdate() END "
                 "FROM generate_series(0, %1 - 1) AS g")
                 .arg(calls)
                 .arg(qint64(years) * 365)
                 .replace(QStringLiteral("%%"), QStringLiteral("%")),
             QStringLiteral("VACUUM ANALYZE CIDLog")});
}
