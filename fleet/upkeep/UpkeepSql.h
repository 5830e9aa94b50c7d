// What the upkeep tables' stores share: the lists' statement fragments (the upkeep table is P, the
// car B) and the writes of a row by its key CarRpID.
#pragma once

#include "core/lists/ListQuery.h"
#include "core/db/WriteResult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <utility>

// The model and the branch name of the car: "CarSubIDNm, AgentNm, " (ends in a comma), the upkeep
// table named `table`.
QString UpkeepCarNames(const QString& table = QStringLiteral("P"));
// The audit columns, formatted: "AdminNm, RegDt, UpdateAdminNm, EditDt ".
QString UpkeepAudit(const QString& table = QStringLiteral("P"));
// The repair and the field dispatch lists' (the upkeep table A): the car's names, colour and year,
// and the audit columns.
QString UpkeepCarColumns();
QString UpkeepAuditColumns();
// A new row's statements in one transaction on the open connection: the first locks the car's row
// (no row: Gone, nothing written), the rest supersede and insert.
WriteResult RunUpkeepInsert(const QList<std::pair<QString, QVariantList>>& statements);
// A statement that ends in "RETURNING CarRpID" (an update or delete of one row): Gone when no row
// had the key.
WriteResult RunUpkeepRowWrite(const QString& sql, const QVariantList& params);
