#include "fleet/upkeep/UpkeepSql.h"

QString UpkeepCarColumns() {
    return QStringLiteral(
        "(CASE WHEN A.CarID IS NULL THEN '' ELSE (SELECT CarSubNm FROM CarCode WHERE CarSubID = B.CarSubID) END) "
        "AS CarSubIDNm, "
        "(CASE WHEN B.AgentCd IS NULL THEN '본사' ELSE (SELECT AgentNm FROM Agent WHERE AgentCd = B.AgentCd) END) "
        "AS AgentNm, B.CarColor, B.CarYear, ");
}

QString UpkeepAuditColumns() {
    return QStringLiteral("(SELECT AdminNm FROM Admin WHERE AdminCd = A.AdminCd) AS AdminNm, "
                          "to_char(A.RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDt, "
                          "(SELECT AdminNm FROM Admin WHERE AdminCd = A.UpdateAdminCd) AS UpdateAdminNm, "
                          "to_char(A.EditDt, 'YYYY-MM-DD HH24:MI:SS') AS EditDt ");
}
