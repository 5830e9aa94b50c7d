// Cell settings of a grid in four layers (sheet, column, row, cell), resolved per cell by age.
#pragma once

#include "core/grid/SpreadTypes.h"

#include <QHash>
#include <QVariant>
#include <array>
#include <vector>

class SpreadStyles {
public:
    using Resolved = std::array<QVariant, Spread::PropCount>;

    // col and row count from 1 (0 for the headers); -1 stands for every column or every row.
    void set(int col, int row, Spread::Prop prop, const QVariant& value);
    // One setting over columns col1 to col2 of one row, kept as one entry (a coloured block of a
    // timetable costs one entry, not one per cell).
    void setRange(int row, int col1, int col2, Spread::Prop prop, const QVariant& value);
    QVariant get(int col, int row, Spread::Prop prop) const;
    // Every setting of one cell at once; unset settings are invalid values.
    Resolved resolve(int col, int row) const;
    // The same into a kept set, without a new one made and dropped per cell (a paint asks per cell).
    void resolveInto(int col, int row, Resolved& out) const;

    // Moves row-bound settings to other rows: newRowOf[oldRow - 1] is the row's new number.
    void remapRows(const std::vector<int>& newRowOf);
    void clear();

private:
    struct Entry {
        Spread::Prop prop;
        quint64 seq;
        QVariant value;
    };
    using List = std::vector<Entry>;

    static void put(List& list, Spread::Prop prop, quint64 seq, const QVariant& value);
    static void collect(const List& list, std::array<quint64, Spread::PropCount>& age, Resolved& out);
    struct RangeEntry {
        int col1, col2;
        Entry entry;
    };

    static quint64 cellKey(int col, int row) { return (quint64(quint32(row)) << 32) | quint32(col); }

    List m_sheet;
    QHash<int, List> m_cols;
    QHash<int, List> m_rows;
    QHash<quint64, List> m_cells;
    QHash<int, std::vector<RangeEntry>> m_ranges; // by row
    quint64 m_seq = 0;
};
