/*
 * Holds a grid's contents and looks and serves them to Qt views. Its own methods count columns and
 * rows from 1, with 0 for the headers, while Qt indexes count from 0. A value comes from the cells
 * set one by one, or else from what is bound: a recordset or a source read on demand. A look is
 * the resolved style with the row rules laid over it, and the last one is cached for the many
 * questions a view asks about one cell.
 */
#include "core/grid/SpreadModel.h"

#include "core/grid/SpreadFormat.h"
#include "core/grid/SpreadSort.h"

#include <QPixmap>
#include <algorithm>
#include <cmath>

using Spread::Prop;

namespace {

constexpr int kDefaultColWidth = 64;

// Non-zero numbers and the word "true" in either case are on; other text, "Y" for instance, is
// off.
bool truthy(const QVariant& v) {
    double d = 0;
    if (GridNumber(v, &d))
        return d != 0;
    return v.toString().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// An invalid variant means that no style set the property, which differs from a property set to 0.
int intOr(const QVariant& v, int fallback) {
    return v.isValid() ? v.toInt() : fallback;
}
bool boolOr(const QVariant& v, bool fallback) {
    return v.isValid() ? v.toBool() : fallback;
}

} // namespace

SpreadModel::SpreadModel(QObject* parent) : QAbstractTableModel(parent) {
    // Makes the slot of the row-header column, which exists even while the grid has no columns.
    growColumns(0);
}

// The per-column lists grow and do not shrink here, so widths and captions survive a smaller
// column count and return with the columns. The column count itself is the caller's business.
void SpreadModel::growColumns(int n) {
    const size_t size = size_t(n) + 1; // index 0 is the row-header column
    if (m_widths.size() >= size)
        return;
    m_widths.resize(size, kDefaultColWidth);
    m_hidden.resize(size, false);
    m_headers[0].resize(size);
    m_headers[1].resize(size);
}

void SpreadModel::setMaxCols(int n) {
    n = qMax(0, n);
    if (n == m_maxCols)
        return;
    // Must come before the insert is announced, because views may ask for the new columns'
    // captions and widths as soon as it ends.
    growColumns(n);
    if (n > m_maxCols) {
        beginInsertColumns({}, m_maxCols, n - 1);
        m_maxCols = n;
        endInsertColumns();
    } else {
        beginRemoveColumns({}, n, m_maxCols - 1);
        m_maxCols = n;
        endRemoveColumns();
    }
    geometryChanging();
}

// Changes the count alone: values set in rows that are cut off stay stored and show again when the
// rows return. Rows beyond the bound records read as empty.
void SpreadModel::setMaxRows(int n) {
    touch();
    n = qMax(0, n);
    if (n == m_maxRows)
        return;
    if (n > m_maxRows) {
        beginInsertRows({}, m_maxRows, n - 1);
        m_maxRows = n;
        endInsertRows();
    } else {
        beginRemoveRows({}, n, m_maxRows - 1);
        m_maxRows = n;
        endRemoveRows();
    }
    // Merged runs depend on how many rows there are, so they are worked out again.
    if (!m_colMerge.isEmpty() || !m_rowMerges.isEmpty()) {
        for (int col : std::as_const(m_colMerge))
            recomputeColMerge(col);
        Q_EMIT mergesReset();
    }
}

void SpreadModel::setRecordset(DbRecordset rs) {
    touch();
    beginResetModel();
    // A recordset and a row source exclude each other, so binding one drops the other.
    m_source.reset();
    m_rs = std::move(rs);
    m_rsRows = m_rs.recordCount();
    // An empty map means that row i shows record i; a sort order from the former data must not
    // carry over.
    m_rsRow.clear();
    m_cells.clear();
    clearCellExtras();
    m_maxRows = m_rsRows;
    // Binding can widen the grid but not narrow it. Styles, rules and widths are left as they are.
    if (m_maxCols < m_rs.fieldCount()) {
        growColumns(m_rs.fieldCount());
        m_maxCols = m_rs.fieldCount();
    }
    endResetModel();
    for (int col : std::as_const(m_colMerge))
        recomputeColMerge(col);
    Q_EMIT mergesReset();
    geometryChanging();
}

void SpreadModel::setRowSource(std::shared_ptr<SpreadRowSource> source, int rows) {
    beginRowSource();
    endRowSource(std::move(source), rows);
}

// Opens a model reset that endRowSource closes, so the two must be called in pairs. In between the
// model has no rows and holds neither the old source nor the old recordset.
void SpreadModel::beginRowSource() {
    touch();
    beginResetModel();
    m_rs.clear();
    m_rsRows = 0;
    m_rsRow.clear();
    m_cells.clear();
    clearCellExtras();
    m_source.reset();
    m_maxRows = 0;
}

void SpreadModel::endRowSource(std::shared_ptr<SpreadRowSource> source, int rows) {
    touch();
    m_source = std::move(source);
    // A null source is allowed and leaves the grid without rows.
    m_maxRows = m_source ? qMax(0, rows) : 0;
    const bool grown = m_source && m_maxCols < m_source->fieldCount();
    if (grown) {
        growColumns(m_source->fieldCount());
        m_maxCols = m_source->fieldCount();
    }
    endResetModel();
    Q_EMIT mergesReset();
    if (grown)
        geometryChanging();
}

// Gives the bound values that rules are tested on; texts set through setText or an edit are not
// part of them. A row past the recordset gives an empty SpreadRow.
SpreadRow SpreadModel::rowValues(int row) const {
    if (row < 1 || row > m_maxRows)
        return {};
    if (m_source)
        return m_source->row(row - 1);
    const int slot = row - 1;
    // After a sort the map tells which record a row shows. Rows added later lie past its end and
    // stand for themselves.
    const int rsRow = slot < int(m_rsRow.size()) ? m_rsRow[size_t(slot)] : slot;
    if (rsRow >= m_rsRows)
        return {};
    return {m_rs.rowData(rsRow), m_rs.fieldCount()};
}

void SpreadModel::setRowRules(QList<SpreadRowRule> rules) {
    touch();
    m_rules = std::move(rules);
    if (m_maxRows > 0 && m_maxCols > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_maxRows - 1, m_maxCols - 1));
}

SpreadStyles::Resolved SpreadModel::styleFor(int col, int row, const SpreadRow& values) const {
    return applyRules(col, m_styles.resolve(col, row), values, nullptr);
}

// Rules apply in list order, so a later one overrides an earlier one on the same property. The
// conditions come either from hits, one entry per rule and already evaluated for the row, or are
// tested here on values.
SpreadStyles::Resolved SpreadModel::applyRules(int col, SpreadStyles::Resolved s, const SpreadRow& values,
                                               const std::vector<char>* hits) const {
    for (qsizetype i = 0; i < m_rules.size(); ++i) {
        const SpreadRowRule& r = m_rules[i];
        if (r.col != -1 && r.col != col)
            continue;
        if (hits ? !(*hits)[size_t(i)] : (r.when && !r.when(values)))
            continue;
        // A colour of 0 means that the rule leaves the colour alone.
        if (r.back != 0)
            s[int(Prop::BackColor)] = ColorFromRef(r.back);
        if (r.fore != 0)
            s[int(Prop::ForeColor)] = ColorFromRef(r.fore);
        if (!r.picture.isNull()) {
            s[int(Prop::CellType)] = Spread::Picture;
            s[int(Prop::Picture)] = r.picture;
            s[int(Prop::HAlign)] = Spread::AlignCenter;
        }
        // Tested after the picture, so a rule with both ends as a check box.
        if (r.check)
            s[int(Prop::CellType)] = Spread::CheckBox;
    }
    return s;
}

// Paints may nest, hence a count; rule results are kept for a row while it is above zero.
void SpreadModel::beginPaint() const {
    ++m_painting;
}

void SpreadModel::endPaint() const {
    // The outermost end forgets the row, as its values may change before the next paint. An end
    // without a begin is ignored.
    if (m_painting > 0 && --m_painting == 0)
        m_hitRow = -1;
}

// Remembers one cell, valid for the same key and the same m_lookGen. The reference points into
// that cache, so asking for another cell overwrites what an earlier caller still holds.
const SpreadStyles::Resolved& SpreadModel::lookOf(int col, int row) const {
    const quint64 k = key(col, row);
    if (k != m_lookKey || m_lookAt != m_lookGen) {
        // Header cells take no rules.
        if (m_rules.isEmpty() || row < 1 || col < 1)
            m_styles.resolveInto(col, row, m_look);
        else
            m_look = styleAt(col, row);
        m_lookKey = k;
        m_lookAt = m_lookGen;
    }
    return m_look;
}

SpreadStyles::Resolved SpreadModel::styleAt(int col, int row) const {
    if (m_rules.isEmpty() || row < 1 || col < 1)
        return m_styles.resolve(col, row);
    // Outside a paint nothing marks when a kept result grows stale, so the rules are tested
    // afresh.
    if (m_painting == 0)
        return styleFor(col, row, rowValues(row));
    // A painted row asks for every cell: its rules are evaluated once.
    if (m_hitRow != row) {
        const SpreadRow values = rowValues(row);
        m_hits.assign(size_t(m_rules.size()), 0);
        for (qsizetype i = 0; i < m_rules.size(); ++i) {
            const SpreadRowRule& r = m_rules[i];
            m_hits[size_t(i)] = !r.when || r.when(values);
        }
        m_hitRow = row;
    }
    // The values stay empty because applyRules reads the hits instead.
    return applyRules(col, m_styles.resolve(col, row), {}, &m_hits);
}

// Acts on the block that m_col and m_row select, where a negative number stands for the whole
// direction. Column 3 with row -1 in a grid of ten rows signals rows 0 to 9 of column index 2.
// Headers and running batches store the property without a signal here.
void SpreadModel::setProp(Prop prop, const QVariant& value) {
    touch();
    m_styles.set(m_col, m_row, prop, value);
    if (m_batch > 0 || m_maxRows == 0 || m_maxCols == 0 || m_row == 0 || m_col == 0)
        return;
    const int r1 = m_row < 0 ? 0 : m_row - 1;
    const int r2 = m_row < 0 ? m_maxRows - 1 : qMin(m_row, m_maxRows) - 1;
    const int c1 = m_col < 0 ? 0 : m_col - 1;
    const int c2 = m_col < 0 ? m_maxCols - 1 : qMin(m_col, m_maxCols) - 1;
    // A block past the end stores its style but has no cells to signal: row 12 of 10 gives r1 = 11
    // and r2 = 9.
    if (r1 <= r2 && c1 <= c2)
        Q_EMIT dataChanged(index(r1, c1), index(r2, c2));
}

Spread::CellType SpreadModel::cellType(int col, int row) const {
    if (!m_rules.isEmpty())
        return Spread::CellType(intOr(styleAt(col, row)[int(Prop::CellType)], Spread::Edit));
    // Without rules one property is enough, so the whole look is not resolved.
    return Spread::CellType(intOr(m_styles.get(col, row, Prop::CellType), Spread::Edit));
}

// Expects a column and row of at least 1, which value() has checked. A source's row takes the
// column counted from 1, the recordset counts it from 0.
QVariant SpreadModel::boundValue(int col, int row) const {
    if (m_source) {
        if (row > m_maxRows)
            return {};
        return m_source->row(row - 1).value(col);
    }
    const int slot = row - 1;
    const int rsRow = slot < int(m_rsRow.size()) ? m_rsRow[size_t(slot)] : slot;
    if (rsRow >= m_rsRows || col > m_rs.fieldCount())
        return {};
    return m_rs.cell(rsRow, col - 1);
}

QVariant SpreadModel::value(int col, int row) const {
    if (row == 0)
        return headerText(1, col);
    if (col == 0) {
        if (row > 0 && m_rowHeaders.contains(row))
            return m_rowHeaders.value(row);
        // A row without its own header text shows its number.
        return row > 0 ? QVariant(row) : QVariant();
    }
    if (col < 0 || row < 0)
        return {};
    if (!m_cells.isEmpty()) {
        // A stored entry wins even when it holds an invalid variant; that is how a cleared number
        // cell stays blank over a bound value.
        const auto it = m_cells.constFind(key(col, row));
        if (it != m_cells.constEnd())
            return *it;
    }
    return boundValue(col, row);
}

bool SpreadModel::number(int col, int row, double* out) const {
    const Spread::CellType type = cellType(col, row);
    // The cell type decides first: "123" in a plain text cell is not reported as a number.
    return (type == Spread::Number || type == Spread::Currency) && GridNumber(value(col, row), out);
}

QString SpreadModel::cellText(int col, int row, const SpreadStyles::Resolved& s) const {
    const QVariant v = value(col, row);
    const int type = intOr(s[int(Prop::CellType)], Spread::Edit);
    if (type == Spread::CheckBox)
        return truthy(v) ? QStringLiteral("1") : QStringLiteral("0");
    if (type != Spread::Number && type != Spread::Currency)
        return GridValueText(v);
    double d = 0;
    // Text that is no number shows as blank in a number cell.
    if (!GridNumber(v, &d))
        return QString();
    const bool amount = type == Spread::Currency;
    // Unless styled otherwise, currency has no decimals and separators, a number two decimals and
    // none: 1234.5 shows as "1,235" or as "1234.50".
    const int dec = intOr(s[int(Prop::DecPlaces)], amount ? 0 : 2);
    const bool sep = boolOr(s[int(Prop::ShowSep)], amount);
    const bool integral = v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
    // Integers skip the double, which could not hold every digit above 2^53.
    if (dec == 0 && sep && integral)
        return FormatGridAmount(v.toLongLong());
    return FormatGridNumber(d, dec, sep);
}

QString SpreadModel::text(int col, int row) const {
    if (row == 0 || col == 0 || col < 0 || row < 0)
        return value(col, row).toString();
    if (col > m_maxCols || row > m_maxRows)
        return QString();
    return cellText(col, row, styleAt(col, row));
}

bool SpreadModel::setText(int col, int row, const QVariant& value) {
    if (row == 0) {
        // Row 0 is the first caption line, so callers can fill headers and cells through one call.
        setHeaderText(1, col, value.toString());
        return true;
    }
    if (col < 1 || row < 1 || col > m_maxCols || row > m_maxRows)
        return false;
    touch();
    // Lies over the bound value; the recordset itself is not written.
    m_cells.insert(key(col, row), value);
    if (m_batch > 0)
        return true; // the runs of merged columns are made afresh at the batch's end
    const QModelIndex i = index(row - 1, col - 1);
    Q_EMIT dataChanged(i, i);
    // One changed cell can only join or split runs next to it, so the whole column need not be
    // done again.
    if (m_colMerge.contains(col))
        recomputeColMergeNear(col, row);
    return true;
}

// Drops the contents, bound and set, but keeps the row and column counts, captions, widths, styles
// and rules.
void SpreadModel::clearText() {
    touch();
    beginResetModel();
    m_source.reset();
    m_cells.clear();
    clearCellExtras();
    m_rs.clear();
    m_rsRows = 0;
    m_rsRow.clear();
    endResetModel();
    Q_EMIT mergesReset();
}

// Goes further than clearText: rules, styles, merges, captions and widths return to their start as
// well. The row and column counts and the row heights stay.
void SpreadModel::resetSheet() {
    touch();
    beginResetModel();
    m_source.reset();
    m_rules.clear();
    m_cells.clear();
    clearCellExtras();
    m_colMerge.clear();
    m_rs.clear();
    m_rsRows = 0;
    m_rsRow.clear();
    m_styles.clear();
    m_spans.clear();
    m_rowHeaders.clear();
    m_headerRows = 1;
    for (auto& h : m_headers)
        std::fill(h.begin(), h.end(), QString());
    std::fill(m_widths.begin(), m_widths.end(), kDefaultColWidth);
    std::fill(m_hidden.begin(), m_hidden.end(), false);
    // Selects the whole grid again, so the next setProp applies to all cells.
    m_row = m_col = -1;
    endResetModel();
    Q_EMIT mergesReset();
    geometryChanging();
}

void SpreadModel::setColHeaderRows(int n) {
    m_headerRows = qBound(1, n, 2);
    if (m_maxCols > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_maxCols - 1);
    geometryChanging();
}

QString SpreadModel::headerText(int headerRow, int col) const {
    if (headerRow < 1 || headerRow > 2 || col < 0 || size_t(col) >= m_headers[0].size())
        return QString();
    return m_headers[headerRow - 1][size_t(col)];
}

void SpreadModel::setHeaderText(int headerRow, int col, const QString& text) {
    if (headerRow < 1 || headerRow > 2 || col < 0)
        return;
    // Captions may be set before their column exists; they are kept, and a signal goes out just
    // for columns already in the grid.
    growColumns(col);
    m_headers[headerRow - 1][size_t(col)] = text;
    if (col >= 1 && col <= m_maxCols)
        Q_EMIT headerDataChanged(Qt::Horizontal, col - 1, col - 1);
}

void SpreadModel::addHeaderSpan(int headerRow, int col, int rowCount, int colCount) {
    if (headerRow < 1 || headerRow > 2 || col < 1 || rowCount < 1 || colCount < 1)
        return;
    m_spans.append({headerRow, col, qMin(rowCount, 3 - headerRow), colCount});
    geometryChanging();
}

SpreadModel::HeaderSpan SpreadModel::headerSpanAt(int headerRow, int col) const {
    // Where spans overlap, the one added first wins; a cell outside them gets a span of its own
    // size, 1 by 1.
    for (const HeaderSpan& s : m_spans) {
        if (headerRow >= s.row && headerRow < s.row + s.rowCount && col >= s.col && col < s.col + s.colCount)
            return s;
    }
    return {headerRow, col, 1, 1};
}

void SpreadModel::setRowHeaderText(int row, const QString& text) {
    if (row < 1)
        return;
    // Kept for rows that do not exist yet and shown once they do.
    m_rowHeaders.insert(row, text);
    if (row <= m_maxRows)
        Q_EMIT headerDataChanged(Qt::Vertical, row - 1, row - 1);
}

int SpreadModel::colWidth(int col) const {
    return col >= 0 && size_t(col) < m_widths.size() ? m_widths[size_t(col)] : kDefaultColWidth;
}

void SpreadModel::setColWidth(int col, int pixels) {
    if (col < 0)
        return;
    growColumns(col);
    m_widths[size_t(col)] = qMax(0, pixels);
    geometryChanging();
}

bool SpreadModel::colHidden(int col) const {
    return col >= 0 && size_t(col) < m_hidden.size() && m_hidden[size_t(col)];
}

void SpreadModel::setColHidden(int col, bool hidden) {
    if (col < 0)
        return;
    growColumns(col);
    m_hidden[size_t(col)] = hidden;
    geometryChanging();
}

void SpreadModel::setRowHeightPt(double pt) {
    m_rowHeightPt = qMax(1.0, pt);
    geometryChanging();
}

void SpreadModel::setHeaderRowHeightPt(double pt) {
    m_headerRowHeightPt = qMax(1.0, pt);
    geometryChanging();
}

int SpreadModel::rowCount(const QModelIndex& parent) const {
    // A flat table has no children, so a valid parent must answer 0.
    return parent.isValid() ? 0 : m_maxRows;
}
int SpreadModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_maxCols;
}

namespace {

Qt::Alignment cellAlignment(const SpreadStyles::Resolved& s, int type) {
    const bool numeric = type == Spread::Number || type == Spread::Currency;
    // Numbers stand to the right and other cells to the left, unless a style says otherwise.
    const int h = intOr(s[int(Prop::HAlign)], numeric ? Spread::AlignRight : Spread::AlignLeft);
    const int v = intOr(s[int(Prop::VAlign)], Spread::AlignTop);
    const Qt::Alignment ha = h == Spread::AlignRight    ? Qt::AlignRight
                             : h == Spread::AlignCenter ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
    const Qt::Alignment va = v == Spread::AlignBottom    ? Qt::AlignBottom
                             : v == Spread::AlignVCenter ? Qt::AlignVCenter
                                                         : Qt::AlignTop;
    return ha | va;
}

} // namespace

QVariant SpreadModel::foreOf(int col, int row, const SpreadStyles::Resolved& s, int type) const {
    if (boolOr(s[int(Prop::NegRed)], false)) {
        double d = 0;
        // Red for a negative number goes before the cell's own colour; a text cell with a minus
        // sign is not affected.
        if ((type == Spread::Number || type == Spread::Currency) && GridNumber(value(col, row), &d) && d < 0)
            return QColor(Qt::red);
    }
    return s[int(Prop::ForeColor)];
}

// Collects in one call what data() would give role by role, so a painter resolves the cell's look
// once.
SpreadModel::CellLook SpreadModel::cellLook(int col, int row) const {
    CellLook look;
    // The reference stays good to the end because cellText and foreOf do not call lookOf.
    const SpreadStyles::Resolved& s = lookOf(col, row);
    look.type = intOr(s[int(Prop::CellType)], Spread::Edit);
    if (look.type != Spread::CheckBox && look.type != Spread::Picture && look.type != Spread::Button)
        look.text = cellText(col, row, s);
    look.align = int(cellAlignment(s, look.type));
    look.back = s[int(Prop::BackColor)];
    look.fore = foreOf(col, row, s, look.type);
    look.bold = boolOr(s[int(Prop::FontBold)], false);
    if (look.type == Spread::Picture)
        look.picture = s[int(Prop::Picture)];
    // Relies on the four border properties having consecutive values from BorderLeft on.
    for (int side = 0; side < 4; ++side)
        look.borders[side] = s[int(Prop::BorderLeft) + side];
    return look;
}

QVariant SpreadModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.model() != this)
        return {};
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    const SpreadStyles::Resolved& s = lookOf(col, row);
    const int type = intOr(s[int(Prop::CellType)], Spread::Edit);
    switch (role) {
    case Qt::DisplayRole:
        if (type == Spread::CheckBox || type == Spread::Picture || type == Spread::Button)
            return {};
        return cellText(col, row, s);
    case Qt::EditRole:
        return value(col, row);
    case Qt::CheckStateRole:
        if (type != Spread::CheckBox)
            return {};
        return truthy(value(col, row)) ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
        return type == Spread::Picture ? s[int(Prop::Picture)] : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(int(cellAlignment(s, type)));
    case Qt::BackgroundRole:
        return s[int(Prop::BackColor)];
    case Qt::ForegroundRole:
        return foreOf(col, row, s, type);
    case CellTypeRole:
        return type;
    case ButtonTextRole:
        return s[int(Prop::ButtonText)];
    case FontBoldRole:
        return boolOr(s[int(Prop::FontBold)], false);
    case NoteRole:
        // With no notes and no source for them, the lookup is skipped.
        return m_notes.isEmpty() && !m_noteSource ? QVariant() : QVariant(note(col, row));
    case BorderLeftRole:
        return s[int(Prop::BorderLeft)];
    case BorderTopRole:
        return s[int(Prop::BorderTop)];
    case BorderRightRole:
        return s[int(Prop::BorderRight)];
    case BorderBottomRole:
        return s[int(Prop::BorderBottom)];
    case MaxEditLenRole:
        return s[int(Prop::MaxEditLen)];
    default:
        return {};
    }
}

// Checks and stores an edit without announcing it; setData does that after a true answer. False
// means the cell keeps its former value.
bool SpreadModel::acceptEdit(int col, int row, const QVariant& input) {
    const SpreadStyles::Resolved s = styleAt(col, row);
    const int type = intOr(s[int(Prop::CellType)], Spread::Edit);
    if (type != Spread::Number && type != Spread::Currency) {
        // A text longer than the cell takes (pasted in whole) keeps what the editor would have let in.
        const QVariant most = s[int(Prop::MaxEditLen)];
        QString text = input.toString();
        if (most.isValid() && text.size() > most.toInt())
            text.truncate(most.toInt());
        m_cells.insert(key(col, row), text);
        return true;
    }
    double d = 0;
    if (input.toString().trimmed().isEmpty()) {
        // An emptied number cell stores an invalid variant, which hides the bound value rather
        // than showing it again.
        m_cells.insert(key(col, row), QVariant());
        return true;
    }
    if (!GridNumber(input, &d))
        return false;
    const QVariant min = s[int(Prop::MinValue)], max = s[int(Prop::MaxValue)];
    // Limits are tested on the number as typed, before rounding: with a maximum of 10 and no
    // decimals, 10.4 is refused although it would round to 10.
    if ((min.isValid() && d < min.toDouble()) || (max.isValid() && d > max.toDouble()))
        return false;
    const int dec = intOr(s[int(Prop::DecPlaces)], type == Spread::Currency ? 0 : 2);
    const double scale = std::pow(10.0, dec);
    d = std::round(d * scale) / scale;
    // Without decimals the value is stored as an integer, which lets cellText take its exact
    // integer path.
    m_cells.insert(key(col, row), dec == 0 ? QVariant(qlonglong(d)) : QVariant(d));
    return true;
}

bool SpreadModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.model() != this)
        return false;
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    // flags() knows about locks and cell types, so a locked cell falls through both branches and
    // the edit is refused.
    const Qt::ItemFlags f = flags(index);
    bool ok = false;
    if (role == Qt::CheckStateRole && f.testFlag(Qt::ItemIsUserCheckable)) {
        m_cells.insert(key(col, row),
                       value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
        ok = true;
    } else if (role == Qt::EditRole && f.testFlag(Qt::ItemIsEditable)) {
        ok = acceptEdit(col, row, value);
    }
    if (ok) {
        touch();
        Q_EMIT dataChanged(index, index);
    }
    return ok;
}

QVariant SpreadModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole && section >= 0 && section < m_maxRows)
            return value(0, section + 1);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(int(Qt::AlignCenter));
        return {};
    }
    if (section < 0 || section >= m_maxCols)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return headerText(1, section + 1);
    case SecondHeaderRole:
        return headerText(2, section + 1);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(int(Qt::AlignCenter));
    default:
        return {};
    }
}

Qt::ItemFlags SpreadModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The look of the cell, as the paint that asks next reads it.
    const SpreadStyles::Resolved& s = lookOf(col, row);
    // Cells are locked unless a style unlocks them.
    if (boolOr(s[int(Prop::Lock)], true))
        return f;
    switch (intOr(s[int(Prop::CellType)], Spread::Edit)) {
    case Spread::Edit:
    case Spread::Number:
    case Spread::Currency:
        return f | Qt::ItemIsEditable;
    case Spread::CheckBox:
        return f | Qt::ItemIsUserCheckable;
    default:
        return f;
    }
}

// Reorders rows by one column without moving the records: the row map changes, and what is stored
// per cell or row is given new row numbers.
void SpreadModel::sort(int column, Qt::SortOrder order) {
    const int col = column + 1;
    // Rows read on demand are ordered by their source (a list sorts on the server).
    if (col < 1 || col > m_maxCols || m_maxRows < 2 || m_source)
        return;
    // Read before anything moves, through value(), so edited cells sort by what they show.
    std::vector<SpreadSortCell> sortColumn;
    sortColumn.reserve(size_t(m_maxRows));
    for (int r = 1; r <= m_maxRows; ++r)
        sortColumn.push_back({value(col, r), cellType(col, r)});
    const std::vector<int> from = SpreadSortOrder(sortColumn, order);
    // Turns the order round. For C, A, B ascending, from is {1, 2, 0} (new place to old row) and
    // newRowOf becomes {3, 1, 2} (old row to new row).
    std::vector<int> newRowOf(static_cast<size_t>(m_maxRows)); // old row -> new row (1-based)
    for (size_t i = 0; i < from.size(); ++i)
        newRowOf[size_t(from[i])] = int(i) + 1;

    touch();
    // Must precede the changes, so that views can note their selection and position as persistent
    // indexes.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> rsRow(std::max(m_rsRow.size(), size_t(m_maxRows)));
    for (size_t i = 0; i < rsRow.size(); ++i)
        rsRow[i] = i < m_rsRow.size() ? m_rsRow[i] : int(i);
    std::vector<int> sorted = rsRow;
    // Sorts build on each other: a map of {1, 2, 0} and a new order of {2, 0, 1} give {0, 1, 2},
    // the records' own order.
    for (size_t i = 0; i < from.size(); ++i)
        sorted[i] = rsRow[size_t(from[i])];
    m_rsRow = std::move(sorted);
    QHash<quint64, QVariant> cells;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        // A key holds the row in its upper 32 bits and the column in the lower; going through
        // qint32 restores negative numbers. Entries for rows outside the grid keep their row.
        const int c = int(qint32(quint32(it.key() & 0xffffffffu)));
        const int r = int(qint32(quint32(it.key() >> 32)));
        cells.insert(key(c, r >= 1 && r <= m_maxRows ? newRowOf[size_t(r - 1)] : r), it.value());
    }
    m_cells = std::move(cells);
    auto remap = [&](auto& hash) {
        // Filled as a new hash, since a moved entry could otherwise overwrite one that has not
        // been moved yet.
        std::remove_reference_t<decltype(hash)> moved;
        for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
            const int c = int(qint32(quint32(it.key() & 0xffffffffu)));
            const int r = int(qint32(quint32(it.key() >> 32)));
            moved.insert(key(c, r >= 1 && r <= m_maxRows ? newRowOf[size_t(r - 1)] : r), it.value());
        }
        hash = std::move(moved);
    };
    remap(m_notes);
    remap(m_cellData);
    // Merges and outlines within one row go with their row; a block over several rows cannot.
    QHash<int, std::vector<std::pair<int, int>>> rowMerges;
    for (auto it = m_rowMerges.cbegin(); it != m_rowMerges.cend(); ++it)
        rowMerges.insert(it.key() >= 1 && it.key() <= m_maxRows ? newRowOf[size_t(it.key() - 1)] : it.key(),
                         it.value());
    m_rowMerges = std::move(rowMerges);
    std::vector<SpreadOutline> outlines = std::move(m_outlines);
    m_outlines.clear();
    m_outlineRows.clear();
    for (SpreadOutline o : outlines) {
        if (o.row != o.row2)
            continue;
        if (o.row >= 1 && o.row <= m_maxRows)
            o.row = o.row2 = newRowOf[size_t(o.row - 1)];
        // m_outlineRows holds positions in m_outlines, so both are rebuilt together and the
        // position is taken before the outline is added.
        m_outlineRows[o.row].push_back(int(m_outlines.size()));
        m_outlines.push_back(o);
    }
    m_styles.remapRows(newRowOf);
    // Persistent indexes must be moved before layoutChanged, or selections would stay at the old
    // row numbers. They count from 0, newRowOf gives rows from 1, hence the - 1.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after << index(newRowOf[size_t(i.row())] - 1, i.column());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    // Rows have new neighbours now, so the runs of merged columns are found afresh.
    for (int c : std::as_const(m_colMerge))
        recomputeColMerge(c);
    Q_EMIT mergesReset();
}
