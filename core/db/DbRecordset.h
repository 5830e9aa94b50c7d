// A query result read whole into memory: exact row count, free movement, columns by name.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class QSqlQuery;

class DbRecordset {
public:
    DbRecordset() = default;

    // Reads every row of an executed query; the query is left at its end.
    static DbRecordset readAll(QSqlQuery& query);

    bool isOpen() const { return m_open; }
    int recordCount() const { return m_columns.isEmpty() ? 0 : int(m_cells.size() / m_columns.size()); }
    int fieldCount() const { return int(m_columns.size()); }
    QString fieldName(int col) const { return m_columns.value(col); }
    // Column index by name, ignoring case; -1 when there is none.
    int fieldIndex(QStringView name) const;

    // Cursor: before the first row is atStart, past the last is atEnd.
    bool atEnd() const { return m_pos >= recordCount(); }
    bool atStart() const { return m_pos < 0 || recordCount() == 0; }
    int position() const { return m_pos; }
    void moveFirst() { m_pos = 0; }
    void moveLast() { m_pos = recordCount() - 1; }
    void moveNext() { m_pos = qMin(m_pos + 1, recordCount()); }
    void movePrevious() { m_pos = qMax(m_pos - 1, -1); }
    void moveTo(int row) { m_pos = qBound(-1, row, recordCount()); }

    // Values of the current row; a missing column or a position outside the rows gives an invalid value.
    QVariant value(QStringView name) const { return value(fieldIndex(name)); }
    QVariant value(int col) const { return cell(m_pos, col); }
    // The value as text, Null as the empty text.
    QString text(QStringView name) const {
        const QVariant v = value(name);
        return v.isNull() ? QString() : v.toString(); // a Null number would otherwise read "0"
    }
    bool isNull(QStringView name) const { return value(name).isNull(); }

    QVariant cell(int row, int col) const;
    // The values of one row, field by field; null outside the rows.
    const QVariant* rowData(int row) const {
        return row >= 0 && row < recordCount() ? &m_cells[size_t(row) * size_t(m_columns.size())] : nullptr;
    }

    // The cells, row-major, handed over whole: the recordset is empty after.
    std::vector<QVariant> takeCells() {
        std::vector<QVariant> cells = std::move(m_cells);
        clear();
        return cells;
    }

    void clear() { *this = DbRecordset(); }

private:
    bool m_open = false;
    QStringList m_columns;
    std::vector<QVariant> m_cells; // row-major
    int m_pos = 0;
};
