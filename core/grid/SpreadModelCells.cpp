// The sheet's cell extras: merges within a row, merged runs of a column, outlines, notes and the
// values kept behind cells. All are stored only where set, so a sheet of many empty cells costs
// what its set cells cost.
#include "core/grid/SpreadModel.h"

#include <algorithm>

// Leaves m_colMerge alone, so merged columns stay marked and their runs can be rebuilt later. It
// emits nothing: telling the views is left to the caller. m_outlines and m_outlineRows must go
// together, since the second holds positions in the first.
void SpreadModel::clearCellExtras() {
    m_notes.clear();
    m_noteSource = nullptr;
    m_cellData.clear();
    m_rowMerges.clear();
    m_colRuns.clear();
    m_outlines.clear();
    m_outlineRows.clear();
}

void SpreadModel::endCellBatch() {
    // Batches nest: only the end that brings the count to 0 goes on, and an end without a begin
    // does nothing.
    if (m_batch == 0 || --m_batch > 0)
        return;
    touch();
    // Runs are rebuilt from the final texts, before mergesReset makes the views read them.
    for (int col : std::as_const(m_colMerge))
        recomputeColMerge(col);
    if (m_geometryPending) {
        m_geometryPending = false;
        Q_EMIT geometryChanged();
    }
    Q_EMIT mergesReset();
    // An empty sheet has no valid corner indexes to report.
    if (m_maxRows > 0 && m_maxCols > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_maxRows - 1, m_maxCols - 1));
}

void SpreadModel::setPropRange(int row, int col1, int col2, Spread::Prop prop, const QVariant& value) {
    if (row < 1 || col1 < 1 || col2 < 1)
        return;
    if (col1 > col2)
        std::swap(col1, col2);
    touch();
    m_styles.setRange(row, col1, col2, prop, value);
    // The setting is stored for the whole range, but only columns that exist are reported, counted
    // from 0: columns 3 to 9 on a sheet of 5 give indexes 2 to 4.
    if (m_batch == 0 && row <= m_maxRows && col1 <= m_maxCols)
        Q_EMIT dataChanged(index(row - 1, col1 - 1), index(row - 1, qMin(col2, m_maxCols) - 1));
}

void SpreadModel::removeMerges(int row, int col1, int col2) {
    const auto it = m_rowMerges.find(row);
    if (it == m_rowMerges.end())
        return;
    std::vector<std::pair<int, int>>& list = *it;
    for (size_t i = 0; i < list.size();) {
        const auto [a, b] = list[i];
        // Ranges cross when they share at least one column: a merge of 3 to 5 goes for 5 to 8 but
        // stays for 6 to 8. After an erase the next range slides into place i, so i moves on only
        // when nothing was erased.
        if (a <= col2 && b >= col1) {
            list.erase(list.begin() + std::ptrdiff_t(i));
            if (m_batch == 0)
                Q_EMIT mergeChanged({a, row, 1, 1});
        } else {
            ++i;
        }
    }
    if (list.empty())
        m_rowMerges.erase(it);
}

void SpreadModel::addMerge(int row, int col1, int col2) {
    if (col1 > col2)
        std::swap(col1, col2);
    if (row < 1 || col1 < 1)
        return;
    // Keeps the ranges of a row disjoint, so at most one of them can cover a cell.
    removeMerges(row, col1, col2);
    // A single column is not stored as a merge; the call then only splits what covered it.
    if (col1 == col2)
        return;
    m_rowMerges[row].emplace_back(col1, col2);
    if (m_batch == 0)
        Q_EMIT mergeChanged({col1, row, col2 - col1 + 1, 1});
}

SpreadMerge SpreadModel::mergeAt(int col, int row) const {
    // A merge within the row wins over a run of the column.
    const auto rows = m_rowMerges.constFind(row);
    if (rows != m_rowMerges.constEnd()) {
        for (const auto& [a, b] : *rows) {
            if (col >= a && col <= b)
                return {a, row, b - a + 1, 1};
        }
    }
    const auto runs = m_colRuns.constFind(col);
    if (runs != m_colRuns.constEnd()) {
        // Runs are disjoint and ordered by first row, so only the last one starting at or above
        // the row can cover it. With runs 2 to 4 and 7 to 9, row 5 steps back to 2 to 4, which
        // ends too early, and the cell stands alone.
        auto it = runs->upper_bound(row);
        if (it != runs->begin()) {
            --it;
            if (row <= it->second)
                return {col, it->first, 1, it->second - it->first + 1};
        }
    }
    return {col, row, 1, 1};
}

QList<SpreadMerge> SpreadModel::merges() const {
    QList<SpreadMerge> out;
    qsizetype count = 0;
    for (const auto& ranges : m_rowMerges)
        count += qsizetype(ranges.size());
    for (const auto& runs : m_colRuns)
        count += qsizetype(runs.size());
    out.reserve(count);
    for (auto it = m_rowMerges.cbegin(); it != m_rowMerges.cend(); ++it) {
        for (const auto& [a, b] : it.value())
            out.append({a, it.key(), b - a + 1, 1});
    }
    for (auto it = m_colRuns.cbegin(); it != m_colRuns.cend(); ++it) {
        for (const auto& [first, last] : it.value())
            out.append({it.key(), first, 1, last - first + 1});
    }
    return out;
}

void SpreadModel::setColMerge(int col, bool on) {
    if (col < 1)
        return;
    if (on) {
        m_colMerge.insert(col);
        recomputeColMerge(col);
    } else {
        m_colMerge.remove(col);
        m_colRuns.remove(col);
    }
    if (m_batch == 0)
        Q_EMIT mergesReset();
}

void SpreadModel::mergeRun(int col, int row1, int row2) {
    // A run of one row is not stored, and no entry is made for its column.
    if (row2 > row1)
        m_colRuns[col][row1] = row2;
}

// Rows read on demand are never merged: that would read every row.
void SpreadModel::recomputeColMerge(int col) {
    m_colRuns.remove(col);
    if (m_source)
        return;
    int start = 1;
    QString runText;
    // One step past the last row, with an empty text, closes a run that reaches the end of the
    // sheet.
    for (int r = 1; r <= m_maxRows + 1; ++r) {
        const QString t = r <= m_maxRows ? text(col, r) : QString();
        // Texts A, A, B, empty give run 1 to 2 when B is met; B alone is then dropped by mergeRun,
        // and the start moves past the empty row.
        if (r > 1 && (t != runText || t.isEmpty())) {
            if (!runText.isEmpty())
                mergeRun(col, start, r - 1);
            start = r;
        }
        runText = t;
        if (t.isEmpty())
            start = r + 1;
    }
}

// After one cell of a merged column changed: only the runs beside it can change.
void SpreadModel::recomputeColMergeNear(int col, int row) {
    if (m_source)
        return;
    int lo = qMax(1, row - 1), hi = qMin(m_maxRows, row + 1);
    std::map<int, int>& runs = m_colRuns[col];
    // Finds a run that begins above the neighbouring rows but reaches into them.
    auto it = runs.upper_bound(lo);
    if (it != runs.begin() && std::prev(it)->second >= lo)
        --it;
    // The range grows to the full extent of each run it touches, because a split run must be read
    // again to its ends. If row 5 changes inside run 2 to 9, rows 2 to 9 are reread and may become
    // 2 to 4 and 6 to 9.
    while (it != runs.end() && it->first <= hi) {
        lo = qMin(lo, it->first);
        hi = qMax(hi, it->second);
        Q_EMIT mergeChanged({col, it->first, 1, 1});
        it = runs.erase(it);
    }
    int start = lo;
    QString runText = text(col, lo);
    for (int r = lo + 1; r <= hi + 1; ++r) {
        const QString t = r <= hi ? text(col, r) : QString();
        if (r <= hi && t == runText && !t.isEmpty())
            continue;
        if (!runText.isEmpty() && r - 1 > start) {
            runs[start] = r - 1;
            Q_EMIT mergeChanged({col, start, 1, r - start});
        }
        start = r;
        runText = t;
    }
    // The lookup above creates an entry for the column even when no run results.
    if (runs.empty())
        m_colRuns.remove(col);
}

void SpreadModel::addOutline(int col, int row, int col2, int row2, const QColor& color, Qt::PenStyle style) {
    if (col > col2)
        std::swap(col, col2);
    if (row > row2)
        std::swap(row, row2);
    if (col < 1 || row < 1)
        return;
    // The id is the outline's position in m_outlines; it stays right because outlines are only
    // appended or cleared all together.
    const int id = int(m_outlines.size());
    m_outlines.push_back({col, row, col2, row2, color, style});
    for (int r = row; r <= row2; ++r)
        m_outlineRows[r].push_back(id);
    if (m_batch == 0 && row <= m_maxRows && col <= m_maxCols)
        Q_EMIT dataChanged(index(row - 1, col - 1), index(qMin(row2, m_maxRows) - 1, qMin(col2, m_maxCols) - 1));
}

QList<SpreadOutline> SpreadModel::outlinesIn(int row1, int row2) const {
    QList<SpreadOutline> out;
    if (m_outlineRows.isEmpty())
        return out;
    std::vector<int> ids;
    for (int r = row1; r <= row2; ++r) {
        const auto it = m_outlineRows.constFind(r);
        if (it != m_outlineRows.constEnd())
            ids.insert(ids.end(), it->begin(), it->end());
    }
    // An outline over several of the rows was collected once for each; sorting and dropping
    // repeats returns it once, in the order of adding.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (int id : ids)
        out.append(m_outlines[size_t(id)]);
    return out;
}

void SpreadModel::setNote(int col, int row, const QString& text) {
    if (col < 1 || row < 1)
        return;
    // Removing a cell's own note lets the note source answer for that cell again.
    if (text.isEmpty())
        m_notes.remove(key(col, row));
    else
        m_notes.insert(key(col, row), text);
}

QString SpreadModel::note(int col, int row) const {
    const auto it = m_notes.constFind(key(col, row));
    if (it != m_notes.constEnd())
        return *it;
    return m_noteSource && col >= 1 && row >= 1 ? m_noteSource(col, row) : QString();
}

void SpreadModel::setCellData(int col, int row, const QVariant& value) {
    if (col < 1 || row < 1)
        return;
    // An invalid value removes the entry, so the cell no longer counts as stored.
    if (value.isValid())
        m_cellData.insert(key(col, row), value);
    else
        m_cellData.remove(key(col, row));
}
