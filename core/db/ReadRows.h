// One read of a statement's rows into a list: each row of gRs made into a value, in order.
#pragma once

#include "core/db/DBConnect.h"

#include <QList>

// Runs the statement into gRs on the open main connection; `out` holds what `rowOf` makes of each
// row. False, with `out` empty, when the statement failed (reported).
template <typename Row, typename RowOf>
bool ReadRows(const QString& sql, const QVariantList& params, QList<Row>* out, RowOf rowOf) {
    out->clear();
    if (!OpenRs(sql, params))
        return false;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        *out << rowOf(std::as_const(gRs));
    return true;
}
