// The version of a stored row, so that a save never writes over what another workstation stored
// after the row was loaded. The version is the server's own mark of the transaction that last wrote
// the row (the system column xmin): every committed write of the row changes it, and nothing the
// program writes has to keep it. An editor reads it before it reads the row (so that a write
// between the two makes the save refuse rather than overwrite), and the save locks the row and
// compares inside its transaction before it writes.
#pragma once

#include "core/db/WriteResult.h"

#include <QString>
#include <QVariant>

// One stored row: its table and key column (fixed names chosen in code, never input) and its key.
struct StoredRow {
    const char* table = nullptr;
    const char* keyColumn = nullptr;
    QVariant key;
};

// The row's version on gConn; Gone when there is no such row, Failed after a reported error.
WriteResult ReadRowVersion(const StoredRow& row, QString* version);

// Inside the save's transaction on gConn: locks the row until the commit and compares its version
// with `loaded`. Done when the row is as it was loaded, Changed when another save came between,
// Gone when the row is no longer there, Failed after a reported error. The new version of a row
// that the transaction has written is read with ReadRowVersion before the commit.
WriteResult LockRowVersion(const StoredRow& row, const QString& loaded);
