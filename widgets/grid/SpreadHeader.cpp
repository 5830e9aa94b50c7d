#include "widgets/grid/SpreadHeader.h"

#include "core/grid/SpreadModel.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionHeader>

#include <cmath>

namespace {

// Captions kept at most; a header of more (a timetable of a month's hours) starts again.
constexpr int kMaxCaptions = 2048;
constexpr qint64 kMaxCaptionBytes = 16 * 1024 * 1024;

} // namespace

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

void SpreadHeader::setKeptCaptions(bool on) {
    m_kept = on;
    m_captions.clear();
    m_captionBytes = 0;
    viewport()->update();
}

bool SpreadHeader::drawKept(QPainter* painter, const QStyleOptionHeader& opt) const {
    // A picture shows the same pixels only where the painter moves by whole pixels and lays them
    // over as they are.
    const QTransform t = painter->combinedTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()) ||
        painter->opacity() != 1.0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver ||
        !painter->device() || painter->device()->devicePixelRatio() != 1.0 || opt.rect.isEmpty() || !opt.icon.isNull())
        return false;
    const qint64 palette = opt.palette.cacheKey();
    if (m_captionStyle != style() || m_captionPalette != palette || !(m_captionFont == painter->font()) ||
        m_captions.size() >= kMaxCaptions || m_captionBytes >= kMaxCaptionBytes) {
        m_captions.clear();
        m_captionBytes = 0;
        m_captionStyle = style();
        m_captionPalette = palette;
        m_captionFont = painter->font();
    }
    const CaptionKey key{opt.rect.size(), opt.text, int(opt.sortIndicator), int(opt.state), int(opt.position),
                         int(opt.selectedPosition), int(opt.textAlignment)};
    auto it = m_captions.constFind(key);
    if (it == m_captions.constEnd()) {
        QImage image(opt.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setFont(painter->font());
            p.setPen(painter->pen());
            p.setBrush(painter->brush());
            p.setLayoutDirection(painter->layoutDirection());
            p.setRenderHints(painter->renderHints());
            p.translate(-opt.rect.topLeft());
            style()->drawControl(QStyle::CE_Header, &opt, &p, this);
        }
        // Kept only when the style covers the whole caption: a pixel it leaves open or blends
        // over nothing would not lay over the background as the style's own drawing does.
        bool covered = true;
        for (int y = 0; y < image.height() && covered; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(line[x]) != 255) {
                    covered = false;
                    break;
                }
            }
        }
        QPixmap kept;
        if (covered) {
            kept = QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
            m_captionBytes += qint64(image.sizeInBytes());
        }
        it = m_captions.insert(key, kept);
    }
    if (it->isNull())
        return false;
    painter->drawPixmap(opt.rect.topLeft(), *it);
    return true;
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
        if (!m_kept || !drawKept(painter, opt))
            style()->drawControl(QStyle::CE_Header, &opt, painter, this);
        painter->restore();
    }
}
