/*
 * Passes a pager's rows through and puts one more row after the last. The shared `m_tail` is
 * looked at on each call, so the row can appear later, but its values are copied just once.
 */
#include "core/lists/TailedRows.h"

SpreadRow TailedRows::row(int index) {
    if (index == m_pager->rowCount() && m_pager->counted() && !m_tail->isEmpty())
        return tailRow();
    return m_pager->row(index);
}

bool TailedRows::stream(const SpreadRowSink& each) {
    if (m_tail->isEmpty())
        return m_pager->stream(each);
    qint64 last = -1, all = 0;
    const bool whole = m_pager->stream([&](const SpreadRow& r, qint64 index, qint64 total) {
        last = index;
        // The tail row counts in the total that the sink is told.
        all = total + 1;
        return each(r, index, total + 1);
    });
    // No tail row follows a stream that stopped early or gave no rows.
    if (!whole || last < 0)
        return whole;
    return each(tailRow(), last + 1, all);
}

bool TailedRows::streamUncounted(const SpreadRowSink& each) {
    if (m_tail->isEmpty())
        return m_pager->streamUncounted(each);
    qint64 last = -1;
    const bool whole = m_pager->streamUncounted([&](const SpreadRow& r, qint64 index, qint64 total) {
        last = index;
        return each(r, index, total);
    });
    if (!whole || last < 0)
        return whole;
    return each(tailRow(), last + 1, -1);
}

SpreadRow TailedRows::tailRow() {
    if (m_values.empty()) {
        for (const QVariant& v : *m_tail)
            m_values.push_back(v);
        // Padded with empty values so that the returned pointer covers fieldCount() cells. It
        // points into `m_values`, which must therefore outlive its use.
        m_values.resize(size_t(qMax(m_pager->fieldCount(), int(m_values.size()))));
    }
    return {m_values.data(), fieldCount()};
}
