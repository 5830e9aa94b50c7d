/*
 * Paints one page of the grid: captions, row numbers, cells and the outer border. PaintSpreadPage
 * maps the layout's units onto the paper, then hands the page to a PagePainter, which works out
 * the column and row edges once when built and uses them in the drawing steps. Those steps share
 * the painter's font and pen, so their order matters: captions, then cells, then the border on
 * top.
 */
#include "core/grid/SpreadPagePainter.h"

#include "core/grid/SpreadModel.h"
#include "core/grid/SpreadPrintLayout.h"

#include <QPainter>
#include <QPixmap>

using Spread::Prop;

namespace {

const QColor kGridLine(160, 160, 160);
const QColor kShadow(224, 224, 224);

// Text never prints below this size on the paper, however small the page is scaled: the columns,
// sized for the screen's font, leave it the room.
constexpr double kLeastTextPt = 6.0;

QFont printFont(double scale) {
    QFont f;
    f.setFamilies({QStringLiteral("굴림"), QStringLiteral("Gulim"), QStringLiteral("Noto Sans CJK KR"),
                   QStringLiteral("Noto Sans KR")});
    // The size is in layout units, which the painter shrinks by the scale: at 1.0 the floor of 9
    // holds, at 0.5 the font is 12 and lands on the paper at 6 points. The 0.01 keeps a zero scale
    // out of the division.
    f.setPixelSize(qMax(9, qRound(kLeastTextPt / qMax(0.01, scale)))); // the painter's unit is the point
    return f;
}

Qt::Alignment alignmentOf(const SpreadModel& sheet, int col, int row) {
    const QModelIndex i = sheet.index(row - 1, col - 1);
    return Qt::Alignment(sheet.data(i, Qt::TextAlignmentRole).toInt());
}

void drawText(QPainter& p, const QRectF& cell, const QString& text, Qt::Alignment align) {
    p.save();
    // Narrows the clip already in force; the restore below lifts it again, so long text is cut at
    // its own cell only.
    p.setClipRect(cell, Qt::IntersectClip);
    p.drawText(cell.adjusted(2, 0, -2, 0), int(align), text);
    p.restore();
}

class PagePainter {
public:
    // Edges are in layout units: left[i] is where page.cols[i] starts, right where the last column
    // ends. With the body at 40, row numbers 24 wide and columns of 50 and 30, left holds 64 and
    // 114, and right is 144.
    PagePainter(QPainter& p, const SpreadModel& sheet, const SpreadPrintSettings& s,
                const SpreadPrintLayout& l, const SpreadPage& page)
        : p(p), sheet(sheet), s(s), layout(l), page(page) {
        const double x0 = l.body().left() + l.rowHeaderWidth();
        double x = x0;
        for (int c : page.cols) {
            left << x;
            x += l.colWidth(c);
        }
        right = x;
        top = l.body().top() + l.headerRows() * l.headerRowHeight();
        // A page without rows has lastRow one below firstRow, so bottom equals top and the border
        // closes under the captions.
        const int rows = qMax(0, page.lastRow - page.firstRow + 1);
        bottom = top + rows * l.rowHeight();
    }

    void run() {
        p.setFont(printFont(layout.scale()));
        if (layout.headerRows() > 0)
            headers();
        cells();
        // Comes last so that no cell fill covers it, and without a brush so that it does not paint
        // over the cells.
        if (s.border) {
            p.setPen(QPen(Qt::black, 1.0));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(QPointF(layout.body().left(), layout.body().top()), QPointF(right, bottom)));
        }
    }

private:
    void headerCell(const QRectF& r, const QString& text) {
        p.fillRect(r, s.shadows ? kShadow : QColor(Qt::white));
        p.setPen(QPen(s.shadows ? QColor(Qt::gray) : kGridLine, 0.5));
        p.drawRect(r);
        p.setPen(Qt::black);
        drawText(p, r, text, Qt::AlignCenter);
    }

    void headers() {
        const double h = layout.headerRowHeight();
        const double y0 = layout.body().top();
        if (layout.rowHeaderWidth() > 0)
            headerCell(QRectF(layout.body().left(), y0, layout.rowHeaderWidth(), h * layout.headerRows()),
                       QString());
        for (int r = 1; r <= layout.headerRows(); ++r) {
            for (int i = 0; i < page.cols.size(); ++i) {
                const SpreadModel::HeaderSpan span = sheet.headerSpanAt(r, page.cols[i]);
                // A span starts at its first column on this page and reaches to its last one here.
                if (span.row != r || (i > 0 && sheet.headerSpanAt(r, page.cols[i - 1]).col == span.col &&
                                      sheet.headerSpanAt(r, page.cols[i - 1]).row == r))
                    continue;
                // Gathers the page's columns inside the span: one over columns 3 to 6, on a page
                // holding 2, 4, 5 and 8, runs from 4 through 5. The page's columns ascend, so the
                // first one beyond the span ends the search.
                int j = i;
                while (j + 1 < page.cols.size() && page.cols[j + 1] < span.col + span.colCount)
                    ++j;
                const double x2 = j + 1 < left.size() ? left[j + 1] : right;
                // A span reaching below the printed caption rows is cut at the last of them.
                const int rowsDown = qMin(span.rowCount, layout.headerRows() - r + 1);
                headerCell(QRectF(left[i], y0 + (r - 1) * h, x2 - left[i], h * rowsDown),
                           sheet.headerText(r, span.col));
            }
        }
    }

    void cells() {
        const double h = layout.rowHeight();
        for (int row = page.firstRow; row <= page.lastRow; ++row) {
            const double y = top + (row - page.firstRow) * h;
            if (layout.rowHeaderWidth() > 0)
                headerCell(QRectF(layout.body().left(), y, layout.rowHeaderWidth(), h), QString::number(row));
            for (int i = 0; i < page.cols.size(); ++i) {
                const double x2 = i + 1 < left.size() ? left[i + 1] : right;
                cell(page.cols[i], row, QRectF(left[i], y, x2 - left[i], h));
            }
        }
    }

    void cell(int col, int row, const QRectF& r) {
        const QModelIndex index = sheet.index(row - 1, col - 1);
        const int type = sheet.data(index, SpreadModel::CellTypeRole).toInt();
        if (s.color) {
            const QVariant back = sheet.data(index, Qt::BackgroundRole);
            if (back.isValid())
                p.fillRect(r, back.value<QColor>());
        }
        if (s.grid) {
            p.setPen(QPen(kGridLine, 0.5));
            p.drawRect(r);
        }
        const QVariant fore = sheet.data(index, Qt::ForegroundRole);
        // This pen also draws the check box, its tick and the button's frame, so they follow the
        // cell's text colour, or black when colours are off.
        p.setPen(s.color && fore.isValid() ? fore.value<QColor>() : QColor(Qt::black));
        const QRectF inner = r.adjusted(1, 1, -1, -1);
        if (type == Spread::Picture) {
            const QPixmap pm = qvariant_cast<QPixmap>(sheet.data(index, Qt::DecorationRole));
            if (!pm.isNull()) {
                // Pixels become points at 96 to the inch, and the bound below can shrink a picture
                // but not enlarge it: 80 by 40 pixels make 60 by 30 points, which a space of 48 by
                // 12 reduces to 24 by 12.
                QSizeF size = pm.deviceIndependentSize() * 0.75;
                size.scale(inner.size().boundedTo(size), Qt::KeepAspectRatio);
                QRectF target(QPointF(), size);
                target.moveCenter(inner.center());
                p.drawPixmap(target, pm, pm.rect());
            }
        } else if (type == Spread::CheckBox) {
            const double side = qMin(8.0, inner.height());
            QRectF box(0, 0, side, side);
            box.moveCenter(inner.center());
            p.drawRect(box);
            if (sheet.data(index, Qt::CheckStateRole).toInt() == Qt::Checked)
                p.drawPolyline(QPolygonF({box.topLeft() + QPointF(1.5, side / 2),
                                          box.bottomLeft() + QPointF(side / 3, -1.5),
                                          box.topRight() + QPointF(-1.5, 1.5)}));
        } else if (type == Spread::Button) {
            p.drawRect(inner);
            drawText(p, inner, sheet.data(index, SpreadModel::ButtonTextRole).toString(), Qt::AlignCenter);
        } else {
            QFont f = printFont(layout.scale());
            f.setBold(sheet.data(index, SpreadModel::FontBoldRole).toBool());
            p.setFont(f);
            drawText(p, r, sheet.text(col, row), alignmentOf(sheet, col, row));
            // Back to the plain font, since the next row's number is drawn with whatever font is
            // left here.
            p.setFont(printFont(layout.scale()));
        }
    }

    QPainter& p;
    const SpreadModel& sheet;
    const SpreadPrintSettings& s;
    const SpreadPrintLayout& layout;
    const SpreadPage& page;
    QList<double> left;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

} // namespace

void PaintSpreadPage(QPainter& painter, const SpreadModel& sheet, const SpreadPrintSettings& settings,
                     const SpreadPrintLayout& layout, int pageIndex) {
    if (pageIndex < 0 || pageIndex >= layout.pageCount())
        return;
    painter.save();
    // The layout's units are the paper's shrunk by its scale, from the body's corner.
    const QPointF corner = layout.body().topLeft();
    // Together the three calls send a point to corner + scale * (point - corner), so the body's
    // corner stays put: with the corner at (40, 50) and a scale of 0.5, (140, 250) lands on (90,
    // 150).
    painter.translate(corner);
    painter.scale(layout.scale(), layout.scale());
    painter.translate(-corner);
    PagePainter(painter, sheet, settings, layout, layout.page(pageIndex)).run();
    painter.restore();
}
