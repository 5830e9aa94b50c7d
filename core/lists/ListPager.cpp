/*
 * Builds the SQL that reads an ordered list by key and keeps the rows read in fixed-size windows.
 * start() must come first: it clears the state and reads window 0, and count() or setCount() then
 * opens the rows beyond it. row() maps an index to a window; on a miss readWindow() chooses an
 * edge row to seek from, seekPhases() turns its order values into conditions, readRows() runs them
 * through windowStatement(), and keep() stores the result and evicts. findKey() goes from a key to
 * its order values, to the rows ahead, to the window around it. Streaming bypasses the windows and
 * uses a cursor.
 */
#include "core/lists/ListPager.h"

#include "core/db/DBConnect.h"

#include <algorithm>
#include <climits>

namespace {

// Several parts are put in parentheses so that they stay together inside the OR list that after()
// builds. The list must not be empty: that would give "()", which is not SQL.
QString joinAnd(const QStringList& parts) {
    return parts.size() == 1 ? parts[0] : QLatin1Char('(') + parts.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

// The row's item equals the value.
QString equalTo(const ListOrderItem& it, const QVariant& v, QVariantList& p) {
    // In SQL "= NULL" matches no row, so a null value needs its own test and adds no parameter.
    // `p` grows in the same order as the question marks appear in the text; every helper here must
    // keep to that.
    if (v.isNull())
        return it.expr + QStringLiteral(" IS NULL");
    p << v;
    return it.expr + QStringLiteral(" = ?");
}

// The row's item comes strictly after the value in the item's direction and NULL placement.
QString strictlyAfter(const ListOrderItem& it, const QVariant& v, QVariantList& p) {
    // With NULLs first, all non-null rows follow a null value. With NULLs last nothing follows it
    // on this item, hence FALSE.
    if (v.isNull())
        return it.nullsFirst ? it.expr + QStringLiteral(" IS NOT NULL") : QStringLiteral("FALSE");
    p << v;
    const QString cmp = it.expr + (it.desc ? QStringLiteral(" < ?") : QStringLiteral(" > ?"));
    // With NULLs last the null rows also come after any value, but a comparison with NULL is not
    // true for them, so they are added by hand.
    return it.nullsFirst ? cmp : QLatin1Char('(') + cmp + QStringLiteral(" OR ") + it.expr + QStringLiteral(" IS NULL)");
}

// Rows after the values on the items from `from` on (the earlier items being equal), written out
// term by term: the first item after, or equal and the second after, and so on.
QString after(const QList<ListOrderItem>& items, const QVariantList& values, int from, bool inclusive,
              QVariantList& p) {
    // For items a, b, c from 1 with values b=2 and c=3 the terms are "b after 2" and "b equal 2
    // AND c after 3", and the parameters are 2, 2, 3. The equal tests repeat in each later term,
    // so their values are added again each time.
    QStringList terms;
    for (int i = from; i < items.size(); ++i) {
        QStringList parts;
        for (int j = from; j < i; ++j)
            parts << equalTo(items[j], values[j], p);
        parts << strictlyAfter(items[i], values[i], p);
        terms << joinAnd(parts);
    }
    // Inclusive adds the row that equals on every remaining item. With no items left the earlier
    // ones already decide equality, so the term is TRUE.
    if (inclusive) {
        QStringList parts;
        for (int j = from; j < items.size(); ++j)
            parts << equalTo(items[j], values[j], p);
        if (!parts.isEmpty())
            terms << joinAnd(parts);
        else
            terms << QStringLiteral("TRUE");
    }
    // No items left and not inclusive: nothing can come after. seekPhases() compares against this
    // exact text, so the two must change together.
    if (terms.isEmpty())
        return QStringLiteral("FALSE");
    return QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

int s_live = 0;
int s_liveAtStart = 0;

} // namespace

// m_items is taken from m_query, not from the moved-from argument, and relies on m_query being
// declared before it. A window has at least one row because the size is used as a divisor.
ListPager::ListPager(ListQuery query, int windowRows)
    : m_query(std::move(query)), m_items(m_query.orderItems()), m_windowRows(qMax(1, windowRows)) {
    ++s_live;
}

ListPager::~ListPager() {
    --s_live;
}

int ListPager::liveCount() {
    return s_live;
}

int ListPager::liveAtLastStart() {
    return s_liveAtStart;
}

// The order items follow the grid's columns in each row, the key last. orderValues(), keyAt() and
// placeKey() find them by that position.
QString ListPager::columnsText() const {
    QString out = m_query.selectColumns();
    for (int i = 0; i < m_items.size(); ++i)
        out += QStringLiteral(", ") + m_items[i].expr + QStringLiteral(" AS orv_o%1").arg(i + 1);
    return out;
}

QString ListPager::baseText() const {
    return columnsText() + QLatin1Char(' ') + m_query.fromPart() + m_query.whereText();
}

QString ListPager::orderText(bool reversed) const {
    QStringList parts;
    for (const ListOrderItem& i : m_items)
        parts << (reversed ? i.reversed() : i).sql();
    return QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

// `values` must match the question marks in text order: the query's own first, then those of
// `condition`. The condition is joined with AND, so whereText() has to supply a WHERE clause even
// for a list without conditions.
SqlStatement ListPager::windowStatement(const QString& condition, const QVariantList& values, bool reversed,
                                       int limit) const {
    const QString more = condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition;
    const QString order = orderText(reversed);
    const QString rows = QStringLiteral(" LIMIT %1").arg(limit);
    if (m_query.keyFrom.isEmpty())
        return {baseText() + more + order + rows, values};
    // The keys of the window's rows first, then their columns: the costly ones for those rows alone.
    const QString& key = m_items.last().expr;
    // The query's conditions are applied to keyFrom here, so they and the order items may name
    // only what keyFrom provides.
    const QString keyed = QLatin1Char(' ') + m_query.keyFrom + m_query.whereText() + more;
    QString keys;
    QVariantList params;
    if (m_query.keyParts.isEmpty()) {
        keys = QStringLiteral("SELECT ") + key + keyed + order + rows;
        params = values;
    } else {
        // Each part's window by its own index, then the first rows of them all.
        QString columns;
        // Outside the union the table columns are out of reach, so the outer order uses the orv_o
        // aliases, with the same direction and NULL placement as the inner one.
        QStringList outer;
        for (int i = 0; i < m_items.size(); ++i) {
            columns += QStringLiteral(", ") + m_items[i].expr + QStringLiteral(" AS orv_o%1").arg(i + 1);
            const ListOrderItem item = reversed ? m_items[i].reversed() : m_items[i];
            outer << ListOrderItem{QStringLiteral("orv_o%1").arg(i + 1), item.desc, item.nullsFirst}.sql();
        }
        QStringList parts;
        for (const SqlStatement& part : m_query.keyParts) {
            // Each part may supply the whole window by itself, so each carries the full limit, and
            // the outer LIMIT cuts the union. UNION ALL keeps a key that two parts both return, so
            // overlapping parts would use up that limit on repeats.
            parts << QStringLiteral("(SELECT ") + key + QStringLiteral(" AS orv_k") + columns + keyed +
                         QStringLiteral(" AND ") + part.sql + order + rows + QLatin1Char(')');
            // The values are repeated for every part because each part repeats the conditions they
            // belong to.
            params << values << part.params;
        }
        keys = QStringLiteral("SELECT orv_k FROM (") + parts.join(QStringLiteral(" UNION ALL ")) +
               QStringLiteral(") AS orv_w ORDER BY ") + outer.join(QStringLiteral(", ")) + rows;
    }
    // IN does not keep the order of the subquery, so the outer statement sorts again. It needs no
    // limit, since the keys are already limited.
    return {columnsText() + QLatin1Char(' ') + m_query.fromPart() + QStringLiteral(" WHERE ") + key +
                QStringLiteral(" IN (") + keys + QLatin1Char(')') + order,
            params};
}

SqlStatement ListPager::firstWindow() const {
    return windowStatement(QString(), m_query.params, false, m_windowRows);
}

QString ListPager::firstWindowSql() const {
    return firstWindow().sql;
}

QVariantList ListPager::orderValues(const Window& w, int r) const {
    QVariantList out;
    // With 7 fields per row, 5 of them the grid's, the order values of row 3 start at cell 3 * 7 +
    // 5 = 26.
    const size_t at = size_t(r) * size_t(m_fields) + size_t(m_gridFields);
    for (int i = 0; i < m_items.size(); ++i)
        out << w.cells[at + size_t(i)];
    return out;
}

// Going backward is going forward over the reversed items, so one set of rules serves both. The
// phases do not overlap and must be run in the order given. For items d descending with NULLs last
// and id, values 5 and 10, going forward: first d <= 5 AND (d <> 5 OR id after 10), with
// parameters 5, 5, 10, then d IS NULL.
QList<ListPager::Phase> ListPager::seekPhases(const QVariantList& values, bool forward, bool inclusive) const {
    QList<ListOrderItem> items = m_items;
    if (!forward) {
        for (ListOrderItem& i : items)
            i = i.reversed();
    }
    const ListOrderItem& first = items[0];
    const QVariant& v0 = values[0];
    QList<Phase> phases;
    // The first item bounds the rows so that the index on the order is entered at the value; the
    // rows whose first item is NULL are read as a phase of their own.
    Phase a;
    if (!v0.isNull()) {
        QVariantList restParams;
        const QString rest = after(items, values, 1, inclusive, restParams);
        a.condition = first.expr + (first.desc ? QStringLiteral(" <= ?") : QStringLiteral(" >= ?"));
        a.params << v0;
        // Nothing can follow among rows with an equal first item, so <= or >= together with <>
        // amounts to a strict comparison.
        if (rest == QLatin1String("FALSE")) {
            a.condition += QStringLiteral(" AND ") + first.expr + QStringLiteral(" <> ?");
            a.params << v0;
        } else {
            a.condition += QStringLiteral(" AND (") + first.expr + QStringLiteral(" <> ? OR ") + rest + QLatin1Char(')');
            a.params << v0 << restParams;
        }
        phases << a;
        // Null rows placed last come after every row of the first phase; placed first, they
        // already lie behind the value and are left out.
        if (!first.nullsFirst)
            phases << Phase{first.expr + QStringLiteral(" IS NULL"), {}};
    } else {
        QVariantList restParams;
        const QString rest = after(items, values, 1, inclusive, restParams);
        a.condition = first.expr + QStringLiteral(" IS NULL AND ") + rest;
        a.params = restParams;
        phases << a;
        // From a null value with NULLs first, the non-null rows are still to come. With NULLs last
        // the list ends within the null rows.
        if (first.nullsFirst)
            phases << Phase{first.expr + QStringLiteral(" IS NOT NULL"), {}};
    }
    return phases;
}

bool ListPager::readRows(const QList<Phase>& phases, bool forward, int limit, Window* out, DbError* error,
                         const QVariantList* from) {
    out->rows = 0;
    out->cells.clear();
    const QList<Phase> all = phases.isEmpty() ? QList<Phase>{Phase{}} : phases;
    // A function that seeks itself gives just the window's rows after the edge row (the first rows
    // without one); every phase takes its part of them.
    QVariantList base;
    // A null `from` skips the hook, while an empty list asks it for the list's first rows; callers
    // must keep the two apart. Whatever the hook left in `base` when it returned false is
    // overwritten.
    if (!from || !m_windowParams || !m_windowParams(*from, forward, limit, &base))
        base = m_query.params;
    for (const Phase& ph : all) {
        // Later phases fill only what is missing: with a limit of 256 and 200 rows from the first
        // phase, the second asks for 56.
        const int want = limit - out->rows;
        if (want <= 0)
            break;
        const SqlStatement st = windowStatement(ph.condition, base + ph.params, !forward, want);
        DbRecordset rs;
        // The window's LIMIT bounds the read.
        if (!ListReadBounded(m_link, st.sql, st.params, &rs, error))
            return false;
        // The row layout is learned from the first answer and kept, so all later window statements
        // must return the same columns.
        if (m_fields == 0) {
            m_fields = rs.fieldCount();
            m_gridFields = qMax(0, m_fields - int(m_items.size()));
        }
        // Read before takeCells() hands the cells over, so the count does not depend on what the
        // recordset holds afterwards.
        const int read = rs.recordCount();
        if (out->cells.empty() && rs.fieldCount() == m_fields) {
            out->cells = rs.takeCells();
        } else {
            for (int r = 0; r < read; ++r) {
                const QVariant* v = rs.rowData(r);
                out->cells.insert(out->cells.end(), v, v + m_fields);
            }
        }
        out->rows += read;
    }
    // The phases ran from the edge outward, so reversing the joined rows as a whole restores the
    // order across phases too. Of 5 rows, 0 swaps with 4 and 1 with 3, and row 2 stays.
    if (!forward) {
        // Read backwards: turned into the list's order.
        for (int i = 0, j = out->rows - 1; i < j; ++i, --j)
            std::swap_ranges(out->cells.begin() + qsizetype(i) * m_fields, out->cells.begin() + qsizetype(i + 1) * m_fields,
                             out->cells.begin() + qsizetype(j) * m_fields);
    }
    return true;
}

bool ListPager::start(DbError* error) {
    s_liveAtStart = s_live;
    m_windows.clear();
    m_anchors.clear();
    m_anchorsRead = false;
    m_failed = false;
    if (m_items.isEmpty()) {
        *error = {DbErr::CommandFailed, QStringLiteral("목록의 정렬 순서가 없습니다."), QString()};
        return false;
    }
    Window w;
    const QVariantList top;
    if (!readRows({}, true, m_windowRows, &w, error, &top))
        return false;
    m_rows = w.rows;
    // A short first window proves the end was reached. A full one does not: a list of exactly 256
    // rows stays uncounted until count() runs.
    m_counted = w.rows < m_windowRows;
    keep(0, std::move(w));
    return true;
}

SqlStatement ListPager::countStatement() const {
    SqlStatement st;
    // An empty value list asks the counter for the whole list. If it declines or leaves no text,
    // its partial output is dropped with `st`.
    if (m_query.counter && m_query.counter({}, &st.sql, &st.params) && !st.sql.isEmpty())
        return st;
    const QString from = m_query.keyFrom.isEmpty() ? m_query.fromPart() : m_query.keyFrom;
    return {QStringLiteral("SELECT count(*) ") + from + m_query.whereText(), m_query.params};
}

void ListPager::setCount(const DbRecordset& counted) {
    m_counted = true;
    // Rows are addressed by int, so a larger count is capped at INT_MAX.
    m_rows = int(qBound<qint64>(0, counted.cell(0, 0).toLongLong(), qint64(INT_MAX)));
    // Windows past the end (rows deleted elsewhere since they were read) go.
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        // Window 0 stays even when the count is 0. With 256 rows a window and a count of 512,
        // window 2 starts at 512 and goes.
        if (it->first > 0 && it->first * m_windowRows >= m_rows)
            it = m_windows.erase(it);
        else
            ++it;
    }
}

bool ListPager::count(DbError* error) {
    if (m_counted)
        return true;
    const SqlStatement st = countStatement();
    DbRecordset rs;
    if (!ListRead(m_link, st.sql, st.params, &rs, error))
        return false;
    setCount(rs);
    return true;
}

SqlStatement ListPager::anchorsStatement() const {
    SqlStatement st;
    // A list built by a function states its own statement on the tables: no row's columns built.
    if (m_query.anchors && m_query.anchors(m_windowRows, &st.sql, &st.params))
        return st;
    st.sql = m_query.anchorsSql(m_windowRows, m_query.fromPart());
    st.params = m_query.params;
    return st;
}

void ListPager::setAnchors(const DbRecordset& rs) {
    m_anchorsRead = true;
    m_anchors.clear();
    m_anchors.reserve(size_t(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r) {
        QVariantList v;
        for (int c = 0; c < rs.fieldCount(); ++c)
            v << rs.cell(r, c);
        // Entry k holds the edge row of window k, so window w seeks from entry w - 1.
        m_anchors.push_back(v);
    }
}

bool ListPager::readAnchors(DbError* error) {
    // Set before the read, so a failed attempt is not repeated until start() clears the flag.
    m_anchorsRead = true;
    const SqlStatement st = anchorsStatement();
    DbRecordset rs;
    if (!ListRead(m_link, st.sql, st.params, &rs, error))
        return false;
    setAnchors(rs);
    return true;
}

bool ListPager::readWindow(int w, DbError* error) {
    const int first = w * m_windowRows;
    // With 600 rows counted and 256 a window, window 2 starts at 512 and is the last, since 768 >=
    // 600.
    const bool last = m_counted && first + m_windowRows >= m_rows;
    Window win;
    bool forward = true;
    auto prev = m_windows.find(w - 1);
    auto next = m_windows.find(w + 1);
    if (w == 0) {
        const QVariantList top;
        if (!readRows({}, true, m_windowRows, &win, error, &top))
            return false;
    } else if (prev != m_windows.end() && prev->second.rows > 0) {
        // The last window reads one row more: a list that grew since the count shows it.
        const QVariantList from = orderValues(prev->second, prev->second.rows - 1);
        if (!readRows(seekPhases(from, true, false), true, m_windowRows + (last ? 1 : 0), &win, error, &from))
            return false;
    } else if (next != m_windows.end() && next->second.rows > 0) {
        forward = false;
        const QVariantList from = orderValues(next->second, 0);
        if (!readRows(seekPhases(from, false, false), false, m_windowRows, &win, error, &from))
            return false;
    } else if (last) {
        // The end of the list: the order reversed.
        forward = false;
        // Reads just the rows the last window should hold, 600 - 512 = 88 in that example, so that
        // it begins at its proper index.
        const QVariantList none;
        if (!readRows({}, false, m_rows - first, &win, error, &none))
            return false;
    } else {
        if (!m_anchorsRead && !readAnchors(error))
            return false;
        // With no anchor for the window before, nothing is read and the window stays empty; the
        // check at the end then lowers a counted total to its first row.
        if (size_t(w - 1) < m_anchors.size() &&
            !readRows(seekPhases(m_anchors[size_t(w - 1)], true, false), true, m_windowRows, &win, error,
                      &m_anchors[size_t(w - 1)]))
            return false;
    }
    int got = win.rows;
    // If the last window at 512 returns 257 rows, the extra one is cut off and the total becomes
    // 769, which makes window 3 exist. If it returns 80, the total becomes 592.
    int rows = first + got;
    if (got > m_windowRows) {
        got = m_windowRows;
        win.rows = got;
        win.cells.resize(size_t(got) * size_t(m_fields));
        rows = first + got + 1; // at least one more: the next window reads on
    }
    keep(w, std::move(win));
    // Read forward, the list showed where it ends now: rows written elsewhere since the count.
    if (forward && m_counted && (last || got < m_windowRows) && rows != m_rows)
        setRows(rows);
    return true;
}

void ListPager::setRows(int rows) {
    m_rows = rows;
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        // When a read returned no rows, the total equals the window's first index and the window
        // just kept is erased here as well.
        if (it->first * m_windowRows >= rows && it->first > 0)
            it = m_windows.erase(it);
        else
            ++it;
    }
    if (m_onRows)
        m_onRows(rows);
}

void ListPager::keep(int w, Window win) {
    win.used = ++m_clock;
    m_windows[w] = std::move(win);
    // The window just stored is passed over when looking for the oldest, so the caller can still
    // find it. One more than the limit is held at this point, so another window exists to evict.
    while (int(m_windows.size()) > kHeldWindows) {
        auto oldest = m_windows.end();
        for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
            if (it->first != w && (oldest == m_windows.end() || it->second.used < oldest->second.used))
                oldest = it;
        }
        m_windows.erase(oldest);
    }
}

int ListPager::heldRows() const {
    int n = 0;
    for (const auto& [w, win] : m_windows)
        n += win.rows;
    return n;
}

void ListPager::fail(const DbError& error) {
    m_failed = true;
    if (m_onError)
        m_onError(error);
}

// The returned row points into the window's cells. It is valid only until that window is evicted,
// replaced or cleared, which a later call for another row can cause.
SpreadRow ListPager::row(int index) {
    if (index < 0 || index >= m_rows || m_fields == 0)
        return {};
    const int w = index / m_windowRows;
    auto it = m_windows.find(w);
    if (it == m_windows.end()) {
        // After one failure no further window is read until start(), so a repainting grid does not
        // repeat the failing read; windows already held are still served.
        if (m_failed)
            return {};
        DbError error;
        if (!readWindow(w, &error)) {
            fail(error);
            return {};
        }
        // Looked up again because readWindow() may have dropped the window on finding the list
        // shorter.
        it = m_windows.find(w);
        if (it == m_windows.end())
            return {};
    }
    Window& win = it->second;
    win.used = ++m_clock;
    const int r = index - w * m_windowRows;
    if (r >= win.rows)
        return {};
    return {&win.cells[size_t(r) * size_t(m_fields)], m_gridFields};
}

QVariant ListPager::keyAt(int index) {
    const SpreadRow r = row(index);
    if (!r.values)
        return {};
    // Reads past the grid's own fields on purpose: the order values lie behind them in the same
    // row, and the key is the last.
    return r.values[m_gridFields + m_items.size() - 1];
}

QVariantList ListPager::orderValuesAt(int index) {
    // The call to row() brings the window in, so at() below finds it.
    if (!row(index).values)
        return {};
    const int w = index / m_windowRows;
    return orderValues(m_windows.at(w), index - w * m_windowRows);
}

QVariantList ListPager::heldOrderValuesAt(int index) const {
    if (index < 0 || index >= m_rows || m_fields == 0)
        return {};
    const int w = index / m_windowRows;
    const auto it = m_windows.find(w);
    if (it == m_windows.end() || index - w * m_windowRows >= it->second.rows)
        return {};
    return orderValues(it->second, index - w * m_windowRows);
}

bool ListPager::findHeld(const QVariant& key, int* row) {
    *row = -1;
    const auto first = m_windows.find(0);
    if (first == m_windows.end())
        return false;
    // The first window holds the list's first rows however long the list is: a key there is at
    // its place without a read.
    for (int r = 0; r < first->second.rows; ++r) {
        // Window 0 is held, so keyAt() reads nothing here, though it does mark the window as used.
        if (keyAt(r) == key) {
            *row = r;
            return true;
        }
    }
    // A list held whole in it does not hold the record at all.
    return m_counted && m_rows <= m_windowRows;
}

SqlStatement ListPager::orderValuesStatement(const QVariant& key) const {
    QStringList cols;
    for (int i = 0; i < m_items.size(); ++i)
        cols << m_items[i].expr + QStringLiteral(" AS orv_o%1").arg(i + 1);
    return {QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QLatin1Char(' ') + m_query.fromPart() +
                m_query.whereText() + QStringLiteral(" AND ") + m_items.last().expr + QStringLiteral(" = ? LIMIT 1"),
            m_query.params + QVariantList{key}};
}

QVariantList ListPager::orderValuesFrom(const DbRecordset& rs) const {
    QVariantList out;
    // No row means the record is not in the list. Callers test for the empty result before seeking
    // from it.
    if (rs.recordCount() == 0 || rs.fieldCount() < m_items.size())
        return out;
    for (int i = 0; i < m_items.size(); ++i)
        out << rs.cell(0, i);
    return out;
}

SqlStatement ListPager::rowsBeforeStatement(const QVariantList& values) const {
    SqlStatement st;
    if (m_query.counter && m_query.counter(values, &st.sql, &st.params) && !st.sql.isEmpty())
        return st;
    // Each phase's rows counted on their own, summed in one statement.
    QStringList parts;
    // Clears what a counter that declined may have written, so its parameters do not mix with
    // those of the phases.
    st = {};
    // Seeking backward and not inclusive gives the rows ahead without the row itself, so the sum
    // is its index from 0. The phases do not overlap, so no row is counted twice.
    for (const Phase& ph : seekPhases(values, false, false)) {
        parts << QStringLiteral("(SELECT count(*) ") + m_query.fromPart() + m_query.whereText() + QStringLiteral(" AND ") +
                     ph.condition + QLatin1Char(')');
        st.params << m_query.params << ph.params;
    }
    st.sql = QStringLiteral("SELECT ") + parts.join(QStringLiteral(" + "));
    return st;
}

// True with `row` at -1 means the record was not found there; false means a read failed. For 600
// rows ahead, windows of 256 and 700 rows in all, the window is 2, starting at 512, with 88 rows
// read before the record and 188 - 88 = 100 from it on.
bool ListPager::placeKey(const QVariant& key, const QVariantList& values, qint64 before, int* row, DbError* error) {
    *row = -1;
    if (values.size() != m_items.size() || before < 0 || before >= m_rows || m_fields == 0)
        return true;
    const int pos = int(before);
    const int w = pos / m_windowRows;
    const int first = w * m_windowRows;
    // The rows ahead of it in its window (one at least, past the first row, to seek on from), then
    // the window from it on: both sought from a row, as a window is.
    Window up, down;
    const int ahead = pos - first;
    if (pos > 0 && !readRows(seekPhases(values, false, false), false, qMax(1, ahead), &up, error, &values))
        return false;
    // At least 1, because `before` was checked to be below m_rows.
    const int want = qMin(m_windowRows, m_rows - first) - ahead;
    if (up.rows > 0) {
        // The seek starts from the row just ahead and not from the record, so the record itself
        // should come back as the first row of `down`.
        const QVariantList from = orderValues(up, up.rows - 1);
        if (!readRows(seekPhases(from, true, false), true, want, &down, error, &from))
            return false;
    } else {
        const QVariantList top;
        if (!readRows({}, true, want, &down, error, &top))
            return false;
    }
    // When the record opens its window, the one row read ahead belongs to the previous window and
    // served only as a starting point.
    if (ahead == 0 && up.rows > 0) {
        up.rows = 0;
        up.cells.clear();
    }
    // The record must be where its values put it: otherwise it moved since they were taken.
    if (down.rows == 0 || up.rows != ahead || down.cells[size_t(m_fields) - 1] != key)
        return true;
    up.cells.insert(up.cells.end(), down.cells.begin(), down.cells.end());
    up.rows += down.rows;
    m_windows.erase(w);
    keep(w, std::move(up));
    *row = pos;
    return true;
}

bool ListPager::findKey(const QVariant& key, int* row, DbError* error) {
    *row = -1;
    // A null key cannot be found by "= ?", so it is reported as not in the list without a read.
    if (m_items.isEmpty() || !key.isValid() || key.isNull())
        return true;
    if (findHeld(key, row))
        return true;
    DbRecordset rs;
    const SqlStatement at = orderValuesStatement(key);
    if (!ListRead(m_link, at.sql, at.params, &rs, error))
        return false;
    const QVariantList values = orderValuesFrom(rs);
    if (values.isEmpty())
        return true;
    const SqlStatement ahead = rowsBeforeStatement(values);
    DbRecordset n;
    if (!ListRead(m_link, ahead.sql, ahead.params, &n, error))
        return false;
    return placeKey(key, values, n.cell(0, 0).toLongLong(), row, error);
}

bool ListPager::stream(const SpreadRowSink& each) {
    DbError error;
    if (stream(each, &error))
        return true;
    // The sink stopping the stream also returns false, but leaves no error number, so the error
    // handler is not called for it.
    if (error.number != DbErr::None)
        fail(error);
    return false;
}

bool ListPager::stream(const SpreadRowSink& each, DbError* error) {
    return streamRows(each, true, error);
}

bool ListPager::streamUncounted(const SpreadRowSink& each) {
    DbError error;
    if (streamUncounted(each, &error))
        return true;
    if (error.number != DbErr::None)
        fail(error);
    return false;
}

bool ListPager::streamUncounted(const SpreadRowSink& each, DbError* error) {
    return streamRows(each, false, error);
}

bool ListPager::streamRows(const SpreadRowSink& each, bool counted, DbError* error) {
    *error = {};
    // One snapshot for the count and the rows.
    if (!ListExec(m_link, QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"), error))
        return false;
    bool done = false;
    // An error from ending the transaction is discarded, so the caller keeps the stream's own
    // outcome. Ending it also closes the cursor, which lives only inside the transaction.
    const auto end = [&](bool ok) {
        DbError ignored;
        if (m_link.conn->isOpen())
            ListExec(m_link, ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"), &ignored);
        return ok;
    };
    // The sink receives -1 as the total when the rows are not counted.
    qint64 total = -1;
    if (counted) {
        DbRecordset rs;
        if (!ListRead(m_link, QStringLiteral("SELECT count(*) ") + m_query.fromPart() + m_query.whereText(), m_query.params,
                      &rs, error))
            return false;
        total = rs.cell(0, 0).toLongLong();
    }
    if (!ListDeclareCursor(m_link, QStringLiteral("orv_list"), baseText() + orderText(false), m_query.params, error))
        return false;
    qint64 index = 0;
    const QString fetch = QStringLiteral("FETCH FORWARD %1 FROM orv_list").arg(kStreamBatch);
    while (!done) {
        DbRecordset batch;
        if (!ListRead(m_link, fetch, {}, &batch, error))
            return false;
        const int fields = batch.fieldCount();
        const int grid = qMax(0, fields - int(m_items.size()));
        for (int r = 0; r < batch.recordCount(); ++r) {
            // The row points into the current batch, so the sink must copy what it wants to keep
            // beyond the call.
            if (!each(SpreadRow{batch.rowData(r), grid}, index++, total))
                return end(false);
        }
        // A short batch marks the end: 4500 rows come as 2000, 2000 and 500. Exactly 4000 rows
        // take a third fetch, which returns none.
        done = batch.recordCount() < kStreamBatch;
    }
    return end(true);
}
