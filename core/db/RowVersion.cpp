/*
 * Uses PostgreSQL's xmin, the id of the transaction that wrote the row's current version, as a
 * version mark: ReadRowVersion() takes it without a lock, and LockRowVersion() compares it with
 * the loaded one while locking the row.
 */
#include "core/db/RowVersion.h"

#include "core/db/DBConnect.h"

namespace {

WriteResult readVersion(const StoredRow& row, bool lock, QString* version) {
    Q_ASSERT(row.table && row.keyColumn);
    QString sql = QStringLiteral("SELECT xmin::text AS RowVer FROM ") + QLatin1String(row.table) +
                  QStringLiteral(" WHERE ") + QLatin1String(row.keyColumn) + QStringLiteral(" = ?");
    // The lock lasts until the transaction ends, so the write it protects must follow in the same
    // one.
    if (lock)
        sql += QStringLiteral(" FOR UPDATE");
    DbRecordset rs;
    if (!ExecSQL(sql, {row.key}, &rs))
        return WriteResult::Failed;
    if (rs.recordCount() < 1)
        return WriteResult::Gone;
    rs.moveFirst();
    *version = rs.text(u"RowVer").trimmed();
    return WriteResult::Done;
}

} // namespace

WriteResult ReadRowVersion(const StoredRow& row, QString* version) {
    version->clear();
    return readVersion(row, false, version);
}

WriteResult LockRowVersion(const StoredRow& row, const QString& loaded) {
    QString now;
    const WriteResult r = readVersion(row, true, &now);
    if (r != WriteResult::Done)
        return r;
    return now == loaded ? WriteResult::Done : WriteResult::Changed;
}
