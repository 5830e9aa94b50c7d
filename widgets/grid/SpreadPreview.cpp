/*
 * Shows a grid's printed pages on screen, drawn by the same PaintSpreadPage that the printer path
 * calls. A change of source, zoom, page or window size ends in relayout, which sizes the canvas
 * from scale() and asks for a repaint; the canvas then calls back into paintPages, which works out
 * scale() again. The two must therefore count pages and gaps alike. Without a sheet and its layout
 * only the grey ground is painted.
 */
#include "widgets/grid/SpreadPreview.h"

#include "core/grid/SpreadModel.h"
#include "core/grid/SpreadPagePainter.h"
#include "core/grid/SpreadPrintLayout.h"

#include <QPainter>

namespace {

constexpr int kGap = 12; // pixels around and between pages

} // namespace

// Stands outside the unnamed namespace because the friend declaration in SpreadPreview names the
// class at global scope; a class inside it would be a different one, with no access to paintPages.
class PreviewCanvas : public QWidget {
public:
    explicit PreviewCanvas(SpreadPreview* preview) : QWidget(preview), m_preview(preview) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        m_preview->paintPages(p);
    }

private:
    SpreadPreview* m_preview;
};

SpreadPreview::SpreadPreview(QWidget* parent) : QScrollArea(parent), m_canvas(new PreviewCanvas(this)) {
    setWidget(m_canvas);
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
}

// Defined here, where SpreadPrintLayout is complete: the header only declares it, and unique_ptr
// cannot delete an incomplete type.
SpreadPreview::~SpreadPreview() = default;

void SpreadPreview::setSource(SpreadModel* sheet, const SpreadPrintSettings& settings, int activeCol,
                              int activeRow) {
    m_sheet = sheet;
    m_settings = settings;
    m_layout.reset();
    if (sheet)
        m_layout = std::make_unique<SpreadPrintLayout>(
            *sheet, settings, SpreadPrintLayout::paperSize(settings.orientation), activeCol, activeRow);
    // With page 5 current and a new layout of 3 pages this gives 3; with no pages it gives 1, so
    // the number stays 1-based.
    m_pageCurrent = qBound(1, m_pageCurrent, qMax(1, pageCount()));
    relayout();
}

int SpreadPreview::pageCount() const {
    return m_layout ? m_layout->pageCount() : 0;
}

void SpreadPreview::setZoom(const PreviewZoom& zoom) {
    m_zoom = zoom;
    relayout();
}

void SpreadPreview::setPageCurrent(int page) {
    m_pageCurrent = qMax(1, page);
    relayout();
}

double SpreadPreview::scale() const {
    const QSizeF paper = SpreadPrintLayout::paperSize(m_settings.orientation);
    const double screen = logicalDpiX() / 72.0;
    const QSize view = viewport()->size();
    const double fitW = (view.width() - 2.0 * kGap) / paper.width();
    const double fitH = (view.height() - 2.0 * kGap) / paper.height();
    double s = screen;
    switch (m_zoom.viewType) {
    case PreviewZoom::Percentage:
        s = screen * m_zoom.percentage / 100.0;
        break;
    case PreviewZoom::PageWidth:
        s = fitW;
        break;
    case PreviewZoom::PageHeight:
        s = fitH;
        break;
    case PreviewZoom::WholePage:
        s = qMin(fitW, fitH);
        break;
    case PreviewZoom::Multiple: {
        // Two pages across have three gaps: in a view 636 pixels wide each gets (636 - 36) / 2 =
        // 300, and a paper 600 points wide is drawn at 0.5.
        const double cellW = (view.width() - (m_zoom.multiH + 1.0) * kGap) / m_zoom.multiH;
        const double cellH = (view.height() - (m_zoom.multiV + 1.0) * kGap) / m_zoom.multiV;
        s = qMin(cellW / paper.width(), cellH / paper.height());
        break;
    }
    default:
        break;
    }
    // A view narrower than its gaps makes a fitted scale negative; the floor keeps the paper's
    // size positive.
    return qMax(0.01, s);
}

void SpreadPreview::relayout() {
    const QSizeF paper = SpreadPrintLayout::paperSize(m_settings.orientation) * scale();
    const int across = m_zoom.viewType == PreviewZoom::Multiple ? m_zoom.multiH : 1;
    const int down = m_zoom.viewType == PreviewZoom::Multiple ? m_zoom.multiV : 1;
    const QSize content(int(across * paper.width()) + (across + 1) * kGap,
                        int(down * paper.height()) + (down + 1) * kGap);
    m_canvas->resize(content.expandedTo(viewport()->size()));
    m_canvas->update();
}

void SpreadPreview::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    relayout();
}

void SpreadPreview::paintPages(QPainter& p) const {
    if (!m_layout || !m_sheet)
        return;
    const double s = scale();
    const QSizeF paper = SpreadPrintLayout::paperSize(m_settings.orientation) * s;
    const int across = m_zoom.viewType == PreviewZoom::Multiple ? m_zoom.multiH : 1;
    const int down = m_zoom.viewType == PreviewZoom::Multiple ? m_zoom.multiV : 1;
    const double usedW = across * paper.width() + (across - 1) * kGap;
    const double usedH = down * paper.height() + (down - 1) * kGap;
    // The used size leaves out the outer gaps: 600 pixels on a canvas of 1000 start at 200. Where
    // the pages fill the canvas, the outer gap is the least offset.
    const QPointF origin(qMax(double(kGap), (m_canvas->width() - usedW) / 2),
                         qMax(double(kGap), (m_canvas->height() - usedH) / 2));
    for (int i = 0; i < across * down; ++i) {
        // The current page counts from 1, the layout from 0: page 3 starts at index 2.
        const int page = m_pageCurrent - 1 + i;
        if (page >= m_layout->pageCount())
            break;
        const QPointF at =
            origin + QPointF((i % across) * (paper.width() + kGap), (i / across) * (paper.height() + kGap));
        const QRectF sheetRect(at, paper);
        p.fillRect(sheetRect.translated(3, 3), QColor(64, 64, 64));
        p.fillRect(sheetRect, Qt::white);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.translate(at);
        p.scale(s, s);
        PaintSpreadPage(p, *m_sheet, m_settings, *m_layout, page);
        p.restore();
    }
}
