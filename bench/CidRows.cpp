#include "CidRows.h"

#include "BenchProgram.h"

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

bool ClearCidRows(const QString& db) {
    return AdminSqlEach(
        db, {QStringLiteral("DELETE FROM CIDNotCustom WHERE Remark = '%1'").arg(BenchNotCustomRemark()),
             QStringLiteral("DELETE FROM CIDLog"), QStringLiteral("VACUUM ANALYZE CIDNotCustom")});
}
