/*
 * Keeps each row's bands in the order they were laid and answers cell questions by scanning that
 * list, so no per-cell state has to be kept in step. reset sizes the rows and must come before
 * add, which drops a band for a row outside them. add also updates the merged flags that mergedAt
 * and keyAt rely on. The pointers and references handed out point into the row lists, so a later
 * add or reset can invalidate them.
 */
#include "fleet/status/DayBands.h"

namespace {
const std::vector<DayBand> kNoBands;
}

void DayBandRows::reset(int rows) {
    m_rows.assign(size_t(qMax(0, rows)), {});
    m_count = 0;
}

void DayBandRows::add(int row, int first, int last, ColorRef colour, qsizetype booking) {
    if (row < 1 || row > rows())
        return;
    if (first > last)
        std::swap(first, last);
    std::vector<DayBand>& bands = m_rows[size_t(row - 1)];
    // A later merge takes away every merge it touches, as the sheet's merges do.
    for (DayBand& b : bands) {
        // Both ends are inclusive: a band 5 to 10 loses its merge to a later band 10 to 12, and to
        // a later one-column band at 10 as well.
        if (b.merged && b.first <= last && b.last >= first)
            b.merged = false;
    }
    bands.push_back({first, last, colour, booking, first < last});
    ++m_count;
}

const std::vector<DayBand>& DayBandRows::bandsOf(int row) const {
    return row >= 1 && row <= rows() ? m_rows[size_t(row - 1)] : kNoBands;
}

const DayBand* DayBandRows::mergedAt(int row, int col) const {
    // Merged bands of a row never overlap: at most one covers a column.
    for (const DayBand& b : bandsOf(row)) {
        if (b.merged && col >= b.first && col <= b.last)
            return &b;
    }
    return nullptr;
}

// With a merged band 5 to 10, column 7 is looked up at 5. Once that merge is gone, the band is
// found at column 5 alone.
const DayBand* DayBandRows::keyAt(int row, int col) const {
    if (const DayBand* m = mergedAt(row, col))
        col = m->first;
    const std::vector<DayBand>& bands = bandsOf(row);
    for (auto it = bands.rbegin(); it != bands.rend(); ++it) {
        if (it->first == col)
            return &*it;
    }
    return nullptr;
}

// Searches from the newest band back, so the first hit is the colour on top. Colour 0 can also be
// a real band colour, hence the separate `covered`.
ColorRef DayBandRows::colourAt(int row, int col, bool* covered) const {
    const std::vector<DayBand>& bands = bandsOf(row);
    for (auto it = bands.rbegin(); it != bands.rend(); ++it) {
        if (col >= it->first && col <= it->last) {
            *covered = true;
            return it->colour;
        }
    }
    *covered = false;
    return 0;
}
