// Reads whose rows go straight into the caller's own rows, none kept in a result between.
#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

class QSqlQuery;

// A read on gConn (OpenRs's statement and values, CLIENTCLOCK applied) whose rows go to `row` one by
// one as they come, so that each value is read once (a long report, a timetable's bookings); gRs is
// left empty. False after the failure was reported.
bool ReadEachRow(const QString& sql, const QVariantList& params, const std::function<void(const QSqlQuery&)>& row);
