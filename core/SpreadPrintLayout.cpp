/*
 * Divides a sheet into printed pages, measured in points. The constructor derives the printable
 * body from paper and margins, picks the rows and the visible columns, and has paginate cut them
 * into pages. It then keeps all of them, a range, or the one with the active cell. Pages run down
 * all the rows of one group of columns before the next group starts.
 */
#include "core/SpreadPrintLayout.h"

#include "core/SpreadFormat.h"
#include "core/SpreadModel.h"

#include <QPageSize>
#include <cmath>

namespace {

// Column widths are pixels at 96 to the inch, so 80 pixels make 60 points.
constexpr double kPointsPerPixel = 72.0 / 96.0;
// Margins come in twips: 1440 of them are 72 points, one inch.
constexpr double kTwipsPerPoint = 20.0;
constexpr double kMinBody = 36.0; // margins never leave less than half an inch to print on

bool hasData(const SpreadModel& sheet, int col, int row) {
    return !GridValueText(sheet.value(col, row)).isEmpty();
}

} // namespace

QSizeF SpreadPrintLayout::paperSize(int orientation) {
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
    return orientation == SpreadPrintSettings::Landscape ? a4.transposed() : a4;
}

SpreadPrintLayout::SpreadPrintLayout(const SpreadModel& sheet, const SpreadPrintSettings& s,
                                     const QSizeF& paperPt, int activeCol, int activeRow)
    : m_sheet(sheet), m_paper(paperPt) {
    // A negative margin prints at the paper's edge.
    const double left = qMax(0.0, s.marginLeft) / kTwipsPerPoint;
    const double right = qMax(0.0, s.marginRight) / kTwipsPerPoint;
    const double top = qMax(0.0, s.marginTop) / kTwipsPerPoint;
    const double bottom = qMax(0.0, s.marginBottom) / kTwipsPerPoint;
    m_body = QRectF(left, top, qMax(kMinBody, m_paper.width() - left - right),
                    qMax(kMinBody, m_paper.height() - top - bottom));
    m_rowHeight = sheet.rowHeightPt();
    m_headerRowHeight = sheet.headerRowHeightPt();
    m_headerRows = s.colHeaders ? sheet.colHeaderRows() : 0;
    if (s.rowHeaders) {
        // Makes room for the longest row number: 1000 rows have 4 digits and get 34 points, while
        // 99 rows would need 22 and get the minimum of 24.
        const int digits = int(QString::number(qMax(1, sheet.maxRows())).size());
        m_rowHeaderWidth = qMax(24.0, digits * 6.0 + 10.0);
    }

    int firstRow = 1, lastRow = sheet.maxRows(), firstCol = 1, lastCol = sheet.maxCols();
    if (s.type == SpreadPrintSettings::CellRange) {
        const SpreadBlock& b = s.block;
        // The ends may come in either order: 8 and 3 print rows 3 to 8. A second end of 0 prints
        // the first row alone, and a first end of 0 leaves all rows in.
        if (b.row > 0) {
            firstRow = qMax(1, qMin(b.row, b.row2 > 0 ? b.row2 : b.row));
            lastRow = qMin(lastRow, qMax(b.row, b.row2));
        }
        if (b.col > 0) {
            firstCol = qMax(1, qMin(b.col, b.col2 > 0 ? b.col2 : b.col));
            lastCol = qMin(lastCol, qMax(b.col, b.col2));
        }
    } else if (s.useDataMax) {
        // Either result can be 0, which leaves an empty range that paginate still turns into a
        // page.
        lastRow = lastDataRow();
        lastCol = lastDataCol();
    }
    QList<int> cols;
    for (int c = firstCol; c <= lastCol; ++c) {
        if (!sheet.colHidden(c) && sheet.colWidth(c) > 0)
            cols << c;
    }
    const QList<SpreadPage> all = paginate(firstRow, lastRow, cols);

    if (s.type == SpreadPrintSettings::PageRange) {
        // Page numbers refer to the full run of pages: 3 to 9 out of 5 keeps pages 3, 4 and 5, and
        // a start beyond the last page keeps none.
        const int from = qMax(1, s.pageStart);
        const int to = qMin(int(all.size()), s.pageEnd);
        for (int p = from; p <= to; ++p)
            m_pages << all[p - 1];
    } else if (s.type == SpreadPrintSettings::CurrentPage) {
        // paginate returns at least one page, so index 0 exists. The first page serves when none
        // holds the active cell, for instance because its column is hidden.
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

QList<SpreadPage> SpreadPrintLayout::paginate(int firstRow, int lastRow, const QList<int>& cols) const {
    // Columns side by side as far as the width goes; a column wider than the page stands alone.
    const double width = m_body.width() - m_rowHeaderWidth;
    QList<QList<int>> colGroups;
    double used = 0;
    for (int c : cols) {
        const double w = colWidth(c);
        // With 500 points of width and three columns of 200, the third would reach 600 and so
        // starts a second group.
        if (colGroups.isEmpty() || (used + w > width && !colGroups.last().isEmpty())) {
            colGroups.append(QList<int>());
            used = 0;
        }
        colGroups.last() << c;
        used += w;
    }
    // One empty group keeps a page in the result when there is no column to print.
    if (colGroups.isEmpty())
        colGroups.append(QList<int>());

    const double height = m_body.height() - m_headerRows * m_headerRowHeight;
    // Only whole rows count: 700 points at 15 a row hold 46. The tiny addition keeps a quotient
    // just under a whole number from losing a row, and the minimum of 1 keeps the loop below
    // advancing.
    const int perPage = qMax(1, int(std::floor(height / m_rowHeight + 1e-9)));
    QList<SpreadPage> pages;
    for (const QList<int>& group : std::as_const(colGroups)) {
        // A last row one below the first marks a page without rows.
        if (lastRow < firstRow) {
            pages.append({firstRow, firstRow - 1, group});
            continue;
        }
        // With 46 rows a page, 100 rows become 1 to 46, 47 to 92 and 93 to 100.
        for (int r = firstRow; r <= lastRow; r += perPage)
            pages.append({r, qMin(lastRow, r + perPage - 1), group});
    }
    return pages;
}

int SpreadPrintLayout::lastDataRow() const {
    // Searches from the bottom up and stops at the first filled cell; 0 means that the sheet holds
    // no data.
    for (int r = m_sheet.maxRows(); r >= 1; --r) {
        for (int c = 1; c <= m_sheet.maxCols(); ++c) {
            if (hasData(m_sheet, c, r))
                return r;
        }
    }
    return 0;
}

int SpreadPrintLayout::lastDataCol() const {
    // A column with a caption counts: an empty list still prints its headers.
    for (int c = m_sheet.maxCols(); c >= 1; --c) {
        // Captions are looked up in header rows 1 and 2 before the column's cells are searched.
        if (!m_sheet.headerText(1, c).isEmpty() || !m_sheet.headerText(2, c).isEmpty())
            return c;
        for (int r = 1; r <= m_sheet.maxRows(); ++r) {
            if (hasData(m_sheet, c, r))
                return c;
        }
    }
    return 0;
}
