#include "fleet/upkeep/UpkeepSql.h"

#include "core/db/DBConnect.h"
#include "core/stores/KeyedWrite.h"

QString UpkeepCarNames(const QString& table) {
    return QStringLiteral("(CASE WHEN ") + table +
           QStringLiteral(".CarID IS NULL THEN '' ELSE (SELECT CarSubNm FROM CarCode WHERE CarSubID = B.CarSubID) "
                          "END) AS CarSubIDNm, "
                          "(CASE WHEN B.AgentCd IS NULL THEN '본사' ELSE (SELECT AgentNm FROM Agent WHERE "
                          "AgentCd = B.AgentCd) END) AS AgentNm, ");
}

QString UpkeepAudit(const QString& table) {
    const QString t = table + QLatin1Char('.');
    return QStringLiteral("(SELECT AdminNm FROM Admin WHERE AdminCd = ") + t +
           QStringLiteral("AdminCd) AS AdminNm, to_char(") + t +
           QStringLiteral("RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDt, (SELECT AdminNm FROM Admin WHERE AdminCd = ") + t +
           QStringLiteral("UpdateAdminCd) AS UpdateAdminNm, to_char(") + t +
           QStringLiteral("EditDt, 'YYYY-MM-DD HH24:MI:SS') AS EditDt ");
}

QString UpkeepCarColumns() {
    return UpkeepCarNames(QStringLiteral("A")) + QStringLiteral("B.CarColor, B.CarYear, ");
}

QString UpkeepAuditColumns() {
    return UpkeepAudit(QStringLiteral("A"));
}

WriteResult RunUpkeepInsert(const QList<std::pair<QString, QVariantList>>& statements) {
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    DbRecordset back;
    for (int i = 0; i < statements.size(); ++i) {
        if (!ExecSQL(statements[i].first, statements[i].second, i == 0 ? &back : nullptr))
            return WriteResult::Failed;
        if (i == 0 && back.recordCount() == 0)
            return WriteResult::Gone;
    }
    return tx.commit() ? WriteResult::Done : WriteResult::Failed;
}

WriteResult RunUpkeepRowWrite(const QString& sql, const QVariantList& params) {
    return RunKeyedWrite(sql, params);
}
