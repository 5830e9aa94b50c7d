#include "widgets/SpreadHeader.h"

#include "core/SpreadModel.h"

#include <QPaintEvent>
#include <QPainter>

SpreadHeader::SpreadHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
}

const SpreadModel* SpreadHeader::sheet() const {
    return qobject_cast<const SpreadModel*>(model());
}

void SpreadHeader::setCaptionRowHeight(int pixels) {
    m_rowHeight = qMax(1, pixels);
    updateGeometry();
    viewport()->update();
}

QSize SpreadHeader::sizeHint() const {
    // The caption rows' height, whatever the captions hold, and the sections' length: nothing
    // measured. The base measures up to 200 captions, again after every new result, and the view
    // reads only the height.
    const SpreadModel* m = sheet();
    return {length(), m_rowHeight * (m ? m->colHeaderRows() : 1)};
}

void SpreadHeader::paintEvent(QPaintEvent* e) {
    m_painting = e->rect();
    QHeaderView::paintEvent(e);
}

void SpreadHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const SpreadModel* m = sheet();
    if (!m || !rect.isValid())
        return;
    const int col = logicalIndex + 1;
    const int rows = m->colHeaderRows();
    const int rowHeight = rect.height() / rows;
    for (int r = 1; r <= rows; ++r) {
        const SpreadModel::HeaderSpan span = m->headerSpanAt(r, col);
        if (span.row != r)
            continue; // drawn with the row where the span starts
        // The whole span is drawn once, with the first of its shown sections that this paint
        // reaches, clipped to them: a day's caption over 24 narrow hours is drawn once, not 24 times.
        const int first = span.col - 1;
        const int last = qMin(span.col + span.colCount - 1, m->maxCols()) - 1;
        bool drawn = false;
        for (int s = logicalIndex - 1; s >= first; --s) {
            if (isSectionHidden(s))
                continue;
            drawn = sectionViewportPosition(s) + sectionSize(s) > m_painting.left();
            break;
        }
        if (drawn)
            continue;
        const int left = sectionViewportPosition(first);
        const int right = sectionViewportPosition(last) + sectionSize(last);
        QRect cell(left, rect.top() + (r - 1) * rowHeight, right - left, span.rowCount * rowHeight);
        if (r + span.rowCount - 1 == rows)
            cell.setBottom(rect.bottom());

        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = cell;
        opt.section = logicalIndex;
        opt.text = m->headerText(r, span.col);
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::Middle;
        opt.state |= QStyle::State_Enabled;
        const bool bottom = r + span.rowCount - 1 == rows;
        if (bottom && span.colCount == 1 && isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
            opt.sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                           : QStyleOptionHeader::SortUp;
        QRect clip = rect;
        clip.setRight(qMax(rect.right(), qMin(cell.right(), m_painting.right())));
        painter->save();
        painter->setClipRect(clip, Qt::IntersectClip);
        style()->drawControl(QStyle::CE_Header, &opt, painter, this);
        painter->restore();
    }
}
