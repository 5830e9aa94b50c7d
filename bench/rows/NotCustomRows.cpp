/*
 * Fills the register of non-customer numbers with one INSERT over a series, then analyses it.
 */
#include "NotCustomRows.h"

#include "bench/BenchProgram.h"

// Row 123457 gets 02-112-3457 and 010-3457-0012. PhoneNo1 is distinct for g below 9,000,000;
// beyond that the middle part reaches four digits and lpad cuts it to three. The %% pairs become
// modulo signs only after the arguments are filled in.
bool GenerateNotCustomRows(const QString& db, int rows) {
    return AdminSqlEach(
        db, {QStringLiteral(
                 "INSERT INTO CIDNotCustom (CustNotCd, CustNm, CustSNm, PhoneNo1, PhoneNo2, Remark, RegDt) "
                 "SELECT 'CID' || lpad(nextval('CIDNotCustom_Seq')::text, 10, '0'), '거래처 ' || g, "
                 "CASE WHEN g %% 2 = 0 THEN '거래' || g %% 100 END, "
                 "'02-' || lpad((g / 10000 %% 1000 + 100)::text, 3, '0') || '-' || lpad((g %% 10000)::text, 4, '0'), "
                 "CASE WHEN g %% 3 <> 0 THEN '010-' || lpad((g %% 10000)::text, 4, '0') || '-' || "
                 "lpad((g / 10000 %% 10000)::text, 4, '0') END, "
                 "CASE WHEN g %% 4 = 0 THEN '택배 기사 ' || g END, "
                 "getdate() - g * interval '25 minutes' "
                 "FROM generate_series(0, %1 - 1) AS g")
                 .arg(rows)
                 .replace(QStringLiteral("%%"), QStringLiteral("%")),
             QStringLiteral("VACUUM ANALYZE CIDNotCustom")});
}
