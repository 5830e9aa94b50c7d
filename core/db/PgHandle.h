// The libpq session under a Qt SQL connection, for what Qt's driver does not offer
// (whole scripts, the session's state after a failure).
#pragma once

#include <QSqlDatabase>

struct pg_conn;
pg_conn* PgConnOf(const QSqlDatabase& db);
