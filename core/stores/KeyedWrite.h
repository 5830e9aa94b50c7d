// The write of one record by a statement that ends in "RETURNING" its key: the stores' one test
// that an update or delete which touched no row is no success.
#pragma once

#include "core/db/WriteResult.h"

#include <QString>
#include <QVariantList>

// Done when the statement returned a row, Gone when it returned none (the record was deleted
// meanwhile), Failed when it failed (reported by the database layer).
WriteResult RunKeyedWrite(const QString& sql, const QVariantList& params);
