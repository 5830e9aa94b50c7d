/*
 * Hands out the session pointer held in the Qt driver's handle, still the driver's own; null for
 * another kind of handle.
 */
#include "core/db/PgHandle.h"

#include <QSqlDriver>
#include <QVariant>
#include <libpq-fe.h>

pg_conn* PgConnOf(const QSqlDatabase& db) {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid())
        return nullptr;
    const char* type = h.typeName();
    if (qstrcmp(type, "pg_conn*") != 0 && qstrcmp(type, "PGconn*") != 0)
        return nullptr;
    return *static_cast<PGconn* const*>(h.constData());
}
