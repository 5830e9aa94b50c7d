// Statement fragments the upkeep lists share; the upkeep table is P, the car B.
#pragma once

#include "core/ListQuery.h"

#include <QDate>
#include <QString>

// The model and the branch name of the car: "CarSubIDNm, AgentNm, " (ends in a comma).
QString UpkeepCarNames();
// The audit columns, formatted: "AdminNm, RegDt, UpdateAdminNm, EditDt ".
QString UpkeepAudit();
// The first ten characters of a date text between two days, both whole; a text that spells no day
// is outside every period. For a text that spells a day the bounds as texts say the same in the
// shop's byte-order collation (C.UTF-8), and they let the column's index read just the period.
void AddUpkeepTextDayRange(ListQuery* q, const QString& column, const QDate& from, const QDate& to);
