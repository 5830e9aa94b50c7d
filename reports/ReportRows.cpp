/*
 * Feeds the rows to the grid one at a time through a single value buffer. row() fills it for the
 * index asked and remembers that index, so reading the same row again costs no refill. Because
 * row() hands out the buffer's own address, a call for another index overwrites what the last one
 * gave.
 */
#include "reports/ReportRows.h"

QString ReportTotalsLabel() { return QStringLiteral(" -  합계  -"); }

ReportRows::ReportRows(ReportColumns columns, std::vector<ReportRow> rows)
    : m_columns(columns), m_rows(std::move(rows)), m_values(size_t(qMax(1, columns.count))) {}

void ReportRows::fill(const ReportRow& r) {
    std::fill(m_values.begin(), m_values.end(), QVariant());
    const auto put = [this](int col, const QVariant& v) {
        // The bounds check also drops column 0, which is how a ReportColumns place that is not
        // shown gets skipped.
        if (col >= 1 && col <= int(m_values.size()))
            m_values[size_t(col - 1)] = v;
    };
    put(1, r.label);
    if (!r.key.isEmpty())
        put(m_columns.keyCol, r.key);
    if (!r.filled)
        return;
    // The figures stay numbers: the grid formats them by the columns' types, an export writes them.
    for (int m = 0; m < MeasureCount; ++m)
        put(FirstMeasureCol + m, qlonglong(r.figures.v[m]));
    put(RateCol, r.rate);
    put(m_columns.extraCol, qlonglong(r.extra));
    if (!r.totals)
        put(m_columns.noteCol, r.note);
}

SpreadRow ReportRows::row(int index) {
    if (index < 0 || index >= size())
        return {};
    if (index != m_valuesOf) {
        fill(m_rows[size_t(index)]);
        m_valuesOf = index;
    }
    return {m_values.data(), int(m_values.size())};
}

bool ReportRows::stream(const SpreadRowSink& each) {
    const qint64 total = size();
    for (int i = 0; i < size(); ++i)
        if (!each(row(i), i, total))
            return false;
    return true;
}

// `from` must name each row exactly once: rows are moved out, so a repeated index would yield an
// emptied row and an omitted one would be lost.
void ReportRows::reorder(const std::vector<int>& from) {
    std::vector<ReportRow> moved;
    moved.reserve(m_rows.size());
    for (int i : from)
        moved.push_back(std::move(m_rows[size_t(i)]));
    m_rows = std::move(moved);
    m_valuesOf = -1;
}

// The buffer is forgotten before the caller writes, so the reference must not be kept and written
// after another row() call.
ReportRow& ReportRows::edit(int index) {
    m_valuesOf = -1;
    return m_rows[size_t(index)];
}

QHash<QString, QList<int>> ReportRows::rowsByKey() const {
    QHash<QString, QList<int>> out;
    out.reserve(size());
    for (int i = 0; i < size(); ++i)
        if (!m_rows[size_t(i)].totals)
            out[m_rows[size_t(i)].key].append(i);
    return out;
}

std::vector<ReportRow> MonthRows(int count) {
    std::vector<ReportRow> months;
    for (int m = 1; m <= count; ++m)
        months.push_back({QStringLiteral("%1월").arg(m)});
    return months;
}
