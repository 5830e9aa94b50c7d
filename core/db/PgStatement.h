// One statement on the libpq session under a Qt SQL connection, in one round trip. Qt's driver
// prepares a statement with values, executes it and deallocates it: three round trips each. Here
// the text with $1, $2 ... and its values go out as one message train (parse, bind, execute, sync)
// and the rows come back through a QSqlQuery, converted as the driver converts them.
#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <vector>

struct pg_conn;

// The statement's "?" outside quoted text as $1, $2 ...; `count` gets how many.
QString PositionalParams(const QString& sql, int* count = nullptr);

// Values as the server reads them, each a text in the type the statement gives its parameter (the
// server infers it, as it did for the driver's PREPARE): Null for a null value (a null text or
// date too), a date as ISO, a moment in the session's time zone with its offset, bytes as hex.
struct PgParams {
    std::vector<QByteArray> texts;
    std::vector<const char*> values; // null for a Null
    int count() const { return int(values.size()); }
};
PgParams PgParamsOf(pg_conn* conn, const QVariantList& params);

// Runs `sql` on the connection's session: without values as the driver runs a plain text (several
// statements may stand in it), with values bound in one round trip. `rowByRow` hands the rows on
// one by one as they arrive (a read of any size), else they come as one answer. Answers whether it
// worked; `*query` holds the rows before the first one, or the failure as the driver words it
// (lastError(), its SQL state the native code).
bool RunStatement(const QSqlDatabase& db, const QString& sql, const QVariantList& params, bool rowByRow,
                  QSqlQuery* query);
