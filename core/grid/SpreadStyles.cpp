/*
 * Keeps style properties set on the whole sheet, a column, a row, a stretch of a row or a single
 * cell, and merges them for one cell on request. Each setting is stamped with a rising sequence
 * number, and the merge takes the latest stamp for each property, so what counts is when a
 * property was set, not how narrow its target is.
 */
#include "core/grid/SpreadStyles.h"

#include <utility>

using Spread::Prop;

// Overwriting in place keeps one entry per property in a list, however often it is set.
void SpreadStyles::put(List& list, Prop prop, quint64 seq, const QVariant& value) {
    for (Entry& e : list) {
        if (e.prop == prop) {
            e.seq = seq;
            e.value = value;
            return;
        }
    }
    list.push_back({prop, seq, value});
}

// Here age holds the stamp of the value now in out, carried from one level to the next. A column
// colour stamped 5 stays when the cell's own, stamped 3, is collected after it.
void SpreadStyles::collect(const List& list, std::array<quint64, Spread::PropCount>& age, Resolved& out) {
    for (const Entry& e : list) {
        const int i = int(e.prop);
        if (e.seq > age[i]) {
            age[i] = e.seq;
            out[i] = e.value;
        }
    }
}

void SpreadStyles::set(int col, int row, Prop prop, const QVariant& value) {
    const quint64 seq = ++m_seq;
    if (col < 0 && row < 0) {
        put(m_sheet, prop, seq, value);
    } else if (row < 0) {
        put(m_cols[col], prop, seq, value);
    } else if (col < 0) {
        put(m_rows[row], prop, seq, value);
    } else {
        put(m_cells[cellKey(col, row)], prop, seq, value);
    }
}

// Ranges are appended, not replaced, so repeated calls lengthen the list that resolveInto scans
// for that row. A single column goes through set and replaces the cell's earlier entry.
void SpreadStyles::setRange(int row, int col1, int col2, Prop prop, const QVariant& value) {
    if (col1 > col2)
        std::swap(col1, col2);
    if (col1 == col2) {
        set(col1, row, prop, value);
        return;
    }
    m_ranges[row].push_back({col1, col2, {prop, ++m_seq, value}});
}

SpreadStyles::Resolved SpreadStyles::resolve(int col, int row) const {
    Resolved out;
    resolveInto(col, row, out);
    return out;
}

void SpreadStyles::resolveInto(int col, int row, Resolved& out) const {
    // Callers may reuse one array for many cells, so values left from the previous cell must go
    // first.
    for (QVariant& v : out) {
        if (v.isValid())
            v = QVariant();
    }
    std::array<quint64, Spread::PropCount> age{};
    collect(m_sheet, age, out);
    if (!m_cols.isEmpty()) {
        const auto it = m_cols.constFind(col);
        if (it != m_cols.constEnd())
            collect(*it, age, out);
    }
    if (!m_rows.isEmpty()) {
        const auto it = m_rows.constFind(row);
        if (it != m_rows.constEnd())
            collect(*it, age, out);
    }
    if (!m_ranges.isEmpty()) {
        const auto it = m_ranges.constFind(row);
        if (it != m_ranges.constEnd()) {
            for (const RangeEntry& r : *it) {
                const int i = int(r.entry.prop);
                if (col >= r.col1 && col <= r.col2 && r.entry.seq > age[i]) {
                    age[i] = r.entry.seq;
                    out[i] = r.entry.value;
                }
            }
        }
    }
    if (!m_cells.isEmpty()) {
        const auto it = m_cells.constFind(cellKey(col, row));
        if (it != m_cells.constEnd())
            collect(*it, age, out);
    }
}

QVariant SpreadStyles::get(int col, int row, Prop prop) const {
    return resolve(col, row)[int(prop)];
}

// Entry row - 1 holds the new 1-based row: with {3, 1, 2} the styles of row 1 move to row 3.
// SpreadSortOrder's result runs the other way, from new position to old row, and counts from 0.
// Rows outside the table stay put; two rows sent to the same place would leave only one's styles.
void SpreadStyles::remapRows(const std::vector<int>& newRowOf) {
    auto newRow = [&](int row) {
        return row >= 1 && row <= int(newRowOf.size()) ? newRowOf[size_t(row - 1)] : row;
    };
    QHash<int, List> rows;
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        rows.insert(newRow(it.key()), it.value());
    m_rows = std::move(rows);
    QHash<int, std::vector<RangeEntry>> ranges;
    for (auto it = m_ranges.cbegin(); it != m_ranges.cend(); ++it)
        ranges.insert(newRow(it.key()), it.value());
    m_ranges = std::move(ranges);
    QHash<quint64, List> cells;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        // The key holds the row in its upper 32 bits and the column in its lower 32.
        const int col = int(qint32(quint32(it.key() & 0xffffffffu)));
        const int row = int(qint32(quint32(it.key() >> 32)));
        cells.insert(cellKey(col, newRow(row)), it.value());
    }
    m_cells = std::move(cells);
}

// The sequence counter runs on, so later settings are still stamped in order.
void SpreadStyles::clear() {
    m_sheet.clear();
    m_cols.clear();
    m_rows.clear();
    m_cells.clear();
    m_ranges.clear();
}
