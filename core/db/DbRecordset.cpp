/*
 * Copies a query's rows into one flat vector and finds columns and cells in it again.
 */
#include "core/db/DbRecordset.h"

#include <QSqlQuery>
#include <QSqlRecord>

DbRecordset DbRecordset::readAll(QSqlQuery& query) {
    DbRecordset rs;
    rs.m_open = true;
    const QSqlRecord rec = query.record();
    const int cols = rec.count();
    for (int c = 0; c < cols; ++c)
        rs.m_columns << rec.fieldName(c);
    // size() is -1 when the driver cannot tell, which would cast to a huge reserve.
    if (query.size() > 0)
        rs.m_cells.reserve(size_t(query.size()) * size_t(cols));
    while (query.next()) {
        for (int c = 0; c < cols; ++c)
            rs.m_cells.push_back(query.value(c));
    }
    return rs;
}

int DbRecordset::fieldIndex(QStringView name) const {
    for (int c = 0; c < m_columns.size(); ++c) {
        if (QStringView(m_columns[c]).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QVariant DbRecordset::cell(int row, int col) const {
    if (row < 0 || row >= recordCount() || col < 0 || col >= fieldCount())
        return {};
    // With 3 columns, row 2 and column 1 give index 2 * 3 + 1 = 7.
    return m_cells[size_t(row) * size_t(m_columns.size()) + size_t(col)];
}
