// The day calendar's bands of one placement, kept by row in the order they were placed: what the
// grid shows of them (the merged cell each band makes, taken away again by any later band of the
// row that overlaps it, the colour of every hour cell, the booking behind a cell) worked out from
// the list itself, so that the calendar needs no merge, outline or key per booking in its sheet.
#pragma once

#include "core/grid/SpreadTypes.h"

#include <QList>
#include <vector>

struct DayBand {
    int first = 0, last = 0; // hour columns, as the grid numbers them
    ColorRef colour = 0;
    qsizetype booking = -1; // the caller's index of the booking
    bool merged = false;    // its cells are one merged cell (no later band of the row overlaps it)
};

class DayBandRows {
public:
    // Forgets every band; rows 1 to `rows` can take bands.
    void reset(int rows);
    int rows() const { return int(m_rows.size()); }
    // Lays a band on a row after those laid before: it takes the merged cell of every earlier
    // band of the row that it overlaps, and a band of one column makes none of its own.
    void add(int row, int first, int last, ColorRef colour, qsizetype booking);
    qsizetype count() const { return m_count; }

    // The bands of a row in the order laid (empty for a row out of range).
    const std::vector<DayBand>& bandsOf(int row) const;
    // The merged band that covers column `col` of the row, or null.
    const DayBand* mergedAt(int row, int col) const;
    // The band behind a cell, as a key kept at each band's first cell would name it: the merged
    // band's first cell for a cell inside one, else the cell itself, whose key is that of the last
    // band starting there. Null for a cell no band starts at.
    const DayBand* keyAt(int row, int col) const;
    // The colour a cell shows: that of the last band laid over it; `covered` false when none is.
    ColorRef colourAt(int row, int col, bool* covered) const;

private:
    std::vector<std::vector<DayBand>> m_rows; // row r at r - 1
    qsizetype m_count = 0;
};
