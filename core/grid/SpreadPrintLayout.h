// How a grid falls onto printed pages under its print settings: which rows and columns each page
// holds, in printing order (down the rows, then across to the next columns). Columns wider than the
// page print smaller, down to kMinScale, so that a list keeps its rows whole on one page; only
// beyond that are the columns split, each page across repeating the row's key columns. Sizes are
// in points; grid pixels print at 96 to the inch.
#pragma once

#include "core/grid/SpreadPrintSettings.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

class SpreadModel;

struct SpreadPage {
    int firstRow = 1;
    int lastRow = 0; // no rows when below firstRow
    QList<int> cols;
};

class SpreadPrintLayout {
public:
    // activeCol and activeRow choose the page of the CurrentPage range (0: the first page).
    SpreadPrintLayout(const SpreadModel& sheet, const SpreadPrintSettings& settings, const QSizeF& paperPt,
                      int activeCol = 0, int activeRow = 0);

    // A4, turned for landscape.
    static QSizeF paperSize(int orientation);
    // The smallest scale a page prints at before its columns are split (the text keeps a size of
    // its own that still reads).
    static constexpr double kMinScale = 0.35;
    // Portrait when the printed columns fit a portrait A4 page at full size, otherwise landscape.
    static int fittingOrientation(const SpreadModel& sheet, const SpreadPrintSettings& settings);

    int pageCount() const { return int(m_pages.size()); }
    const SpreadPage& page(int index) const { return m_pages.at(index); }
    QSizeF paper() const { return m_paper; }
    // The part of the paper inside the margins, in the page's own units: the painter draws the
    // cells at `scale()` about its top-left corner, so that they fill the paper's body.
    QRectF body() const { return m_body; }
    double scale() const { return m_scale; }

    double colWidth(int col) const;
    double rowHeight() const { return m_rowHeight; }
    double headerRowHeight() const { return m_headerRowHeight; }
    // Caption rows printed above the cells (0 when column headers are not printed).
    int headerRows() const { return m_headerRows; }
    // Width of the printed row numbers (0 when row headers are not printed).
    double rowHeaderWidth() const { return m_rowHeaderWidth; }

private:
    QList<SpreadPage> paginate(int firstRow, int lastRow, const QList<int>& cols, const QList<int>& keys) const;

    const SpreadModel& m_sheet;
    QSizeF m_paper;
    QRectF m_body;
    double m_scale = 1.0;
    double m_rowHeight = 0;
    double m_headerRowHeight = 0;
    int m_headerRows = 0;
    double m_rowHeaderWidth = 0;
    QList<SpreadPage> m_pages;
};
