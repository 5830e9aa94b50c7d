#include "fleet/status/ui/DayBandLayer.h"

#include "core/grid/SpreadModel.h"
#include "fleet/status/DayBands.h"
#include "widgets/grid/SpreadGrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>

#include <algorithm>

// The rows and columns of the hour cells a paint reaches, in the viewport's pixels.
struct DayBandLayer::View {
    QRect area;              // the hour cells in view, under the paint
    int top = 0, bottom = 0; // rows, from 1
    int left = 0, right = 0; // columns, from 1
};

namespace {

QColor penColour(const QVariant& v) {
    if (!v.isValid())
        return {};
    const QPen pen = v.value<QPen>();
    return pen.style() == Qt::NoPen ? QColor() : pen.color();
}

} // namespace

DayBandLayer::DayBandLayer(SpreadGrid* grid, const DayBandRows* bands, int firstCol)
    : QObject(grid), m_grid(grid), m_bands(bands), m_firstCol(firstCol) {
    // Installed after the grid's own filter, so that it sees the viewport's paint first.
    grid->viewport()->installEventFilter(this);
    // A new placement of the sheet's merges clears the grid's merged cells.
    connect(grid->sheet(), &SpreadModel::mergesReset, this, [this] {
        m_merged.assign(m_merged.size(), false);
        ensureMerged();
    });
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &DayBandLayer::ensureMerged);
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &DayBandLayer::ensureMerged);
}

void DayBandLayer::setOn(bool on) {
    m_on = on;
    m_grid->viewport()->update();
}

void DayBandLayer::bandsChanged() {
    m_merged.assign(size_t(m_bands->rows()), false);
    ensureMerged();
}

void DayBandLayer::ensureMerged() {
    if (!m_on || m_merged.empty())
        return;
    const int rows = int(m_merged.size());
    const int height = m_grid->viewport()->height();
    int top = m_grid->rowAt(0) + 1;
    int bottom = m_grid->rowAt(height - 1) + 1;
    if (top <= 0)
        top = 1;
    if (bottom <= 0)
        bottom = rows;
    // A page either side, and the first and last pages: the keys that move by a row or a page,
    // or to the first or last row, land on a merged cell as they would on the sheet's merge.
    const int page = bottom - top + 1;
    top = qMax(1, top - page);
    bottom = qMin(rows, bottom + page);
    const int current = m_grid->activeRow();
    auto merge = [this](int row) {
        if (m_merged[size_t(row - 1)])
            return;
        m_merged[size_t(row - 1)] = true;
        for (const DayBand& b : m_bands->bandsOf(row)) {
            if (b.merged)
                m_grid->setSpan(row - 1, b.first - 1, 1, b.last - b.first + 1);
        }
    };
    for (int r = top; r <= bottom; ++r)
        merge(r);
    for (int r = 1; r <= qMin(page, rows); ++r) {
        merge(r);
        merge(rows + 1 - r);
    }
    if (current >= 1 && current <= rows)
        merge(current);
}

bool DayBandLayer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched == m_grid->viewport() && m_on && !m_inPaint)
        return paint(static_cast<QPaintEvent*>(event));
    if (event->type() == QEvent::Resize && watched == m_grid->viewport())
        ensureMerged();
    return QObject::eventFilter(watched, event);
}

bool DayBandLayer::paint(QPaintEvent* event) {
    const SpreadModel* sheet = m_grid->sheet();
    const int rows = qMin(sheet->maxRows(), m_bands->rows());
    const int cols = sheet->maxCols();
    if (rows == 0 || cols < m_firstCol)
        return false;
    ensureMerged();
    // The hour cells right of the frozen columns, as far as the rows and columns go.
    const QHeaderView* header = m_grid->horizontalHeader();
    const int frozen = m_grid->colsFrozen() > 0 ? header->sectionPosition(m_firstCol - 1) : 0;
    const int lastX = m_grid->columnViewportPosition(cols - 1) + m_grid->columnWidth(cols - 1);
    const int lastY = m_grid->rowViewportPosition(rows - 1) + m_grid->rowHeight(rows - 1);
    const QRect hours = QRect(QPoint(qMax(frozen, m_grid->columnViewportPosition(m_firstCol - 1)), 0),
                              QPoint(lastX - 1, lastY - 1))
                            .intersected(m_grid->viewport()->rect());
    View v;
    v.area = hours.intersected(event->region().boundingRect());
    if (v.area.isEmpty())
        return false;
    v.top = m_grid->rowAt(v.area.top()) + 1;
    v.bottom = m_grid->rowAt(v.area.bottom()) + 1;
    v.left = m_grid->columnAt(v.area.left()) + 1;
    v.right = m_grid->columnAt(v.area.right()) + 1;
    if (v.top <= 0 || v.bottom <= 0 || v.left < m_firstCol || v.right <= 0)
        return false;

    paintPlain(v);
    // The grid draws the rest of the paint and the cells that need its look.
    const QRegion rest =
        event->region().subtracted(QRegion(v.area)).united(cellsOfTheGrid(v).intersected(event->region()));
    if (!rest.isEmpty()) {
        QPaintEvent gridPart(rest);
        m_inPaint = true;
        QCoreApplication::sendEvent(m_grid->viewport(), &gridPart);
        m_inPaint = false;
    }
    paintOutlines(v);
    return true;
}

// What the grid's painter gives a cell without a text or a selection: its colour, the line under
// it and the line of a day's last hour, drawn for all cells at once.
void DayBandLayer::paintPlain(const View& v) const {
    const SpreadModel* sheet = m_grid->sheet();
    QPainter p(m_grid->viewport());
    p.setClipRect(v.area);
    const int xLeft = m_grid->columnViewportPosition(v.left - 1);
    const int xRight = m_grid->columnViewportPosition(v.right - 1) + m_grid->columnWidth(v.right - 1);
    auto xOf = [this](int col) { return m_grid->columnViewportPosition(col - 1); };
    auto endOf = [this](int col) {
        return m_grid->columnViewportPosition(col - 1) + m_grid->columnWidth(col - 1);
    };
    for (int r = v.top; r <= v.bottom; ++r) {
        const int y = m_grid->rowViewportPosition(r - 1);
        const int h = m_grid->rowHeight(r - 1);
        for (const DayBand& b : m_bands->bandsOf(r)) {
            if (b.last < v.left || b.first > v.right)
                continue;
            const int x1 = xOf(qMax(b.first, v.left));
            p.fillRect(QRect(x1, y, endOf(qMin(b.last, v.right)) - x1, h), ColorFromRef(b.colour));
        }
        // The sheet gives every cell of a row the same bottom line.
        const QColor under = penColour(sheet->prop(v.left, r, Spread::Prop::BorderBottom));
        if (under.isValid())
            p.fillRect(QRect(xLeft, y + h - 1, xRight - xLeft, 1), under);
    }
    const int yTop = m_grid->rowViewportPosition(v.top - 1);
    const int yEnd = m_grid->rowViewportPosition(v.bottom - 1) + m_grid->rowHeight(v.bottom - 1);
    for (int c = v.left; c <= v.right; ++c) {
        const QColor right = penColour(sheet->prop(c, v.top, Spread::Prop::BorderRight));
        if (right.isValid())
            p.fillRect(QRect(endOf(c) - 1, yTop, 1, yEnd - yTop), right);
    }
}

// The merged cells in view, the name cells outside them, and the selected and current cells.
QRegion DayBandLayer::cellsOfTheGrid(const View& v) const {
    // Column runs per row, joined where they meet, then one rectangle each in row order.
    std::vector<std::vector<std::pair<int, int>>> runs(size_t(v.bottom - v.top + 1));
    auto add = [&](int row, int first, int last) {
        first = qMax(first, v.left);
        last = qMin(last, v.right);
        if (row >= v.top && row <= v.bottom && first <= last)
            runs[size_t(row - v.top)].emplace_back(first, last);
    };
    for (int r = v.top; r <= v.bottom; ++r) {
        for (const DayBand& b : m_bands->bandsOf(r)) {
            if (b.merged)
                add(r, b.first, b.last);
            else if (!m_bands->mergedAt(r, b.first))
                add(r, b.first, b.first);
        }
    }
    for (const QItemSelectionRange& s : m_grid->selectionModel()->selection()) {
        for (int r = qMax(v.top, s.top() + 1); r <= qMin(v.bottom, s.bottom() + 1); ++r)
            add(r, s.left() + 1, s.right() + 1);
    }
    add(m_grid->activeRow(), m_grid->activeCol(), m_grid->activeCol());
    std::vector<QRect> rects;
    for (int r = v.top; r <= v.bottom; ++r) {
        auto& row = runs[size_t(r - v.top)];
        if (row.empty())
            continue;
        std::sort(row.begin(), row.end());
        const int y = m_grid->rowViewportPosition(r - 1), h = m_grid->rowHeight(r - 1);
        for (size_t i = 0; i < row.size();) {
            const int first = row[i].first;
            int last = row[i].second;
            for (++i; i < row.size() && row[i].first <= last + 1; ++i)
                last = qMax(last, row[i].second);
            const int x = m_grid->columnViewportPosition(first - 1);
            rects.emplace_back(
                x, y, m_grid->columnViewportPosition(last - 1) + m_grid->columnWidth(last - 1) - x, h);
        }
    }
    QRegion cells;
    cells.setRects(rects.data(), int(rects.size()));
    return cells;
}

void DayBandLayer::paintOutlines(const View& v) const {
    QPainter p(m_grid->viewport());
    p.setClipRect(v.area);
    QPen pen(Qt::black, 1, Qt::SolidLine);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    for (int r = v.top; r <= v.bottom; ++r) {
        const int y1 = m_grid->rowViewportPosition(r - 1);
        const int y2 = y1 + m_grid->rowHeight(r - 1);
        for (const DayBand& b : m_bands->bandsOf(r)) {
            if (b.last < v.left || b.first > v.right)
                continue;
            const int x1 = m_grid->columnViewportPosition(b.first - 1);
            const int x2 = m_grid->columnViewportPosition(b.last - 1) + m_grid->columnWidth(b.last - 1);
            // The right and bottom lines on the cells' own lines, as the sheet's outlines lie.
            p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
        }
    }
}
