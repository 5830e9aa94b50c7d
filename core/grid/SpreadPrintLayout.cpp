#include "core/grid/SpreadPrintLayout.h"

#include "core/grid/SpreadFormat.h"
#include "core/grid/SpreadModel.h"

#include <QPageSize>
#include <cmath>

namespace {

constexpr double kPointsPerPixel = 72.0 / 96.0;
constexpr double kTwipsPerPoint = 20.0;
constexpr double kMinBody = 36.0; // margins never leave less than half an inch to print on

bool hasData(const SpreadModel& sheet, int col, int row) {
    return !GridValueText(sheet.value(col, row)).isEmpty();
}

int lastDataRow(const SpreadModel& sheet) {
    for (int r = sheet.maxRows(); r >= 1; --r) {
        for (int c = 1; c <= sheet.maxCols(); ++c) {
            if (hasData(sheet, c, r))
                return r;
        }
    }
    return 0;
}

int lastDataCol(const SpreadModel& sheet) {
    // A column with a caption counts: an empty list still prints its headers.
    for (int c = sheet.maxCols(); c >= 1; --c) {
        if (!sheet.headerText(1, c).isEmpty() || !sheet.headerText(2, c).isEmpty())
            return c;
        for (int r = 1; r <= sheet.maxRows(); ++r) {
            if (hasData(sheet, c, r))
                return c;
        }
    }
    return 0;
}

// The columns that print, in order, and the rows from first to last, by the range of the settings.
QList<int> printedCols(const SpreadModel& sheet, const SpreadPrintSettings& s, int* firstRowOut, int* lastRowOut) {
    int firstRow = 1, lastRow = sheet.maxRows(), firstCol = 1, lastCol = sheet.maxCols();
    if (s.type == SpreadPrintSettings::CellRange) {
        const SpreadBlock& b = s.block;
        if (b.row > 0) {
            firstRow = qMax(1, qMin(b.row, b.row2 > 0 ? b.row2 : b.row));
            lastRow = qMin(lastRow, qMax(b.row, b.row2));
        }
        if (b.col > 0) {
            firstCol = qMax(1, qMin(b.col, b.col2 > 0 ? b.col2 : b.col));
            lastCol = qMin(lastCol, qMax(b.col, b.col2));
        }
    } else if (s.useDataMax) {
        lastRow = lastDataRow(sheet);
        lastCol = lastDataCol(sheet);
    }
    QList<int> cols;
    for (int c = firstCol; c <= lastCol; ++c) {
        if (!sheet.colHidden(c) && sheet.colWidth(c) > 0)
            cols << c;
    }
    *firstRowOut = firstRow;
    *lastRowOut = lastRow;
    return cols;
}

double rowHeaderWidthOf(const SpreadModel& sheet, const SpreadPrintSettings& s) {
    if (!s.rowHeaders)
        return 0;
    const int digits = int(QString::number(qMax(1, sheet.maxRows())).size());
    return qMax(24.0, digits * 6.0 + 10.0);
}

QRectF bodyOf(const SpreadPrintSettings& s, const QSizeF& paper) {
    // A negative margin prints at the paper's edge.
    const double left = qMax(0.0, s.marginLeft) / kTwipsPerPoint;
    const double right = qMax(0.0, s.marginRight) / kTwipsPerPoint;
    const double top = qMax(0.0, s.marginTop) / kTwipsPerPoint;
    const double bottom = qMax(0.0, s.marginBottom) / kTwipsPerPoint;
    return QRectF(left, top, qMax(kMinBody, paper.width() - left - right),
                  qMax(kMinBody, paper.height() - top - bottom));
}

} // namespace

int SpreadPrintLayout::fittingOrientation(const SpreadModel& sheet, const SpreadPrintSettings& s) {
    int firstRow = 1, lastRow = 0;
    double width = rowHeaderWidthOf(sheet, s);
    for (int c : printedCols(sheet, s, &firstRow, &lastRow))
        width += sheet.colWidth(c) * kPointsPerPixel;
    return width <= bodyOf(s, paperSize(SpreadPrintSettings::Portrait)).width() + 1e-9
               ? SpreadPrintSettings::Portrait
               : SpreadPrintSettings::Landscape;
}

QSizeF SpreadPrintLayout::paperSize(int orientation) {
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
    return orientation == SpreadPrintSettings::Landscape ? a4.transposed() : a4;
}

SpreadPrintLayout::SpreadPrintLayout(const SpreadModel& sheet, const SpreadPrintSettings& s,
                                     const QSizeF& paperPt, int activeCol, int activeRow)
    : m_sheet(sheet), m_paper(paperPt) {
    m_body = bodyOf(s, m_paper);
    m_rowHeight = sheet.rowHeightPt();
    m_headerRowHeight = sheet.headerRowHeightPt();
    m_headerRows = s.colHeaders ? sheet.colHeaderRows() : 0;
    m_rowHeaderWidth = rowHeaderWidthOf(sheet, s);

    int firstRow = 1, lastRow = 0;
    const QList<int> cols = printedCols(sheet, s, &firstRow, &lastRow);
    // The key columns among the printed ones: the grid's frozen columns, or the first printed one.
    QList<int> keys;
    for (int c : cols) {
        if (c <= s.keyCols)
            keys << c;
    }
    if (keys.isEmpty() && !cols.isEmpty())
        keys << cols.first();
    // Wider than the body: smaller, down to the smallest scale that still reads.
    double natural = m_rowHeaderWidth;
    for (int c : cols)
        natural += colWidth(c);
    if (natural > m_body.width())
        m_scale = qMax(kMinScale, m_body.width() / natural);
    // The page's own units: the body grows by the scale, the painter shrinks it back onto the paper.
    m_body.setSize(m_body.size() / m_scale);
    const QList<SpreadPage> all = paginate(firstRow, lastRow, cols, keys);

    if (s.type == SpreadPrintSettings::PageRange) {
        const int from = qMax(1, s.pageStart);
        const int to = qMin(int(all.size()), s.pageEnd);
        for (int p = from; p <= to; ++p)
            m_pages << all[p - 1];
    } else if (s.type == SpreadPrintSettings::CurrentPage) {
        int chosen = 0;
        for (int p = 0; p < all.size(); ++p) {
            const SpreadPage& pg = all[p];
            if (activeRow >= pg.firstRow && activeRow <= pg.lastRow && pg.cols.contains(activeCol)) {
                chosen = p;
                break;
            }
        }
        m_pages << all[chosen];
    } else {
        m_pages = all;
    }
}

double SpreadPrintLayout::colWidth(int col) const {
    return m_sheet.colWidth(col) * kPointsPerPixel;
}

QList<SpreadPage> SpreadPrintLayout::paginate(int firstRow, int lastRow, const QList<int>& cols,
                                              const QList<int>& keys) const {
    // Columns side by side as far as the width goes; a column wider than the page stands alone.
    // Every page after the first across starts with the key columns, unless they would take more
    // than half of it.
    const double width = m_body.width() - m_rowHeaderWidth;
    double keyWidth = 0;
    for (int c : keys)
        keyWidth += colWidth(c);
    const bool repeatKeys = !keys.isEmpty() && keyWidth <= width / 2;
    QList<QList<int>> colGroups;
    double used = 0;
    int own = 0; // columns of the group that are not repeated keys
    for (int c : cols) {
        const double w = colWidth(c);
        if (colGroups.isEmpty() || (used + w > width && own > 0)) {
            colGroups.append(QList<int>());
            used = 0;
            own = 0;
            if (colGroups.size() > 1 && repeatKeys && !keys.contains(c)) {
                colGroups.last() << keys;
                used = keyWidth;
            }
        }
        colGroups.last() << c;
        used += w;
        ++own;
    }
    if (colGroups.isEmpty())
        colGroups.append(QList<int>());

    const double height = m_body.height() - m_headerRows * m_headerRowHeight;
    const int perPage = qMax(1, int(std::floor(height / m_rowHeight + 1e-9)));
    QList<SpreadPage> pages;
    for (const QList<int>& group : std::as_const(colGroups)) {
        if (lastRow < firstRow) {
            pages.append({firstRow, firstRow - 1, group});
            continue;
        }
        for (int r = firstRow; r <= lastRow; r += perPage)
            pages.append({r, qMin(lastRow, r + perPage - 1), group});
    }
    return pages;
}
