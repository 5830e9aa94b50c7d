/*
 * Runs a single write and counts the key rows it hands back, which tells a missing record from an
 * error.
 */
#include "core/stores/KeyedWrite.h"

#include "core/db/DBConnect.h"
#include "core/db/DbRecordset.h"

WriteResult RunKeyedWrite(const QString& sql, const QVariantList& params) {
    DbRecordset back;
    if (!ExecSQL(sql, params, &back))
        return WriteResult::Failed;
    return back.recordCount() > 0 ? WriteResult::Done : WriteResult::Gone;
}
