#include "widgets/screens/FrameFills.h"

#include <QPaintDevice>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <atomic>
#include <cstring>

namespace {

std::atomic<bool> gEnabled{true};

// A translucent fill taller than this is blended over the raster engine's thread pool.
constexpr int kBlendRows = 64;

void fill(QPainter* p, const QRect& r, QRgb colour) {
    if (qAlpha(colour) == 0 || r.isEmpty())
        return;
    const QColor c = QColor::fromRgba(colour);
    if (qAlpha(colour) == 255) {
        p->fillRect(r, c);
        return;
    }
    for (int y = r.top(); y <= r.bottom(); y += kBlendRows)
        p->fillRect(QRect(r.left(), y, r.width(), qMin(kBlendRows, r.bottom() - y + 1)), c);
}

QImage drawn(const FrameFills::Draw& draw, const QSize& size) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    draw(&p, QRect(QPoint(0, 0), size));
    return img;
}

bool same(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0)
            return false;
    }
    return true;
}

} // namespace

void FrameFills::setEnabled(bool on) {
    gEnabled = on;
}

bool FrameFills::enabled() {
    return gEnabled;
}

bool FrameFills::paint(QPainter* p, const QRect& r, const Look& look, const Draw& draw, const Under& under) {
    if (!enabled() || r.width() < 2 * kEdge + 1 || r.height() < 2 * kEdge + 1)
        return false;
    // The probe is drawn a pixel a point: a scaled screen or painter gets the style's own strokes.
    if (p->device()->devicePixelRatio() != 1 || p->transform().type() > QTransform::TxTranslate)
        return false;
    if (!m_probed || !(look == m_look)) {
        m_look = look;
        probe(draw);
    }
    if (!m_plain)
        return false;
    if (under) {
        p->save();
        under(p);
        p->restore();
    }
    lay(p, r);
    return true;
}

void FrameFills::probe(const Draw& draw) {
    m_probed = true;
    m_plain = false;
    const QImage small = drawn(draw, QSize(2 * kEdge + 5, 2 * kEdge + 4));
    const int w = small.width(), h = small.height();
    const QPoint corners[4] = {{0, 0}, {w - kEdge, 0}, {0, h - kEdge}, {w - kEdge, h - kEdge}};
    for (int i = 0; i < 4; ++i)
        m_corner[i] = small.copy(QRect(corners[i], QSize(kEdge, kEdge)));
    const auto at = [&small](int x, int y) { return reinterpret_cast<const QRgb*>(small.constScanLine(y))[x]; };
    for (int i = 0; i < kEdge; ++i) {
        m_top[i] = at(kEdge, i);
        m_bottom[i] = at(kEdge, h - 1 - i);
        m_left[i] = at(i, kEdge);
        m_right[i] = at(w - 1 - i, kEdge);
    }
    m_inside = at(kEdge, kEdge);
    // The pieces laid down again at three sizes, one of them taller and one wider than a side the
    // raster engine splits, give the style's own pictures or the style keeps the frame.
    for (const QSize size : {small.size(), QSize(2 * kEdge + 7, 130), QSize(130, 2 * kEdge + 7)}) {
        QImage ours(size, QImage::Format_ARGB32_Premultiplied);
        ours.fill(Qt::transparent);
        {
            QPainter p(&ours);
            lay(&p, QRect(QPoint(0, 0), size));
        }
        if (!same(ours, drawn(draw, size)))
            return;
    }
    m_plain = true;
}

// The fills are premultiplied pixels of a picture drawn on nothing; laid over the widget's
// background they blend as the style's strokes do.
void FrameFills::lay(QPainter* p, const QRect& r) const {
    const int x0 = r.left() + kEdge, x1 = r.right() - kEdge, y0 = r.top() + kEdge, y1 = r.bottom() - kEdge;
    const QRect inner(QPoint(x0, y0), QPoint(x1, y1));
    for (int i = 0; i < kEdge; ++i) {
        fill(p, QRect(x0, r.top() + i, inner.width(), 1), qUnpremultiply(m_top[i]));
        fill(p, QRect(x0, r.bottom() - i, inner.width(), 1), qUnpremultiply(m_bottom[i]));
        fill(p, QRect(r.left() + i, y0, 1, inner.height()), qUnpremultiply(m_left[i]));
        fill(p, QRect(r.right() - i, y0, 1, inner.height()), qUnpremultiply(m_right[i]));
    }
    fill(p, inner, qUnpremultiply(m_inside));
    const QPoint at[4] = {r.topLeft(), {r.right() - kEdge + 1, r.top()}, {r.left(), r.bottom() - kEdge + 1},
                          {r.right() - kEdge + 1, r.bottom() - kEdge + 1}};
    for (int i = 0; i < 4; ++i)
        p->drawImage(at[i], m_corner[i]);
}

template <> void FilledFrame<QFrame>::paintEvent(QPaintEvent*) {
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const FrameFills::Look look{style(), opt.palette.cacheKey(), int(opt.state), frameStyle(), opt.lineWidth,
                                opt.midLineWidth, int(opt.features)};
    QPainter p(this);
    const auto draw = [this, opt](QPainter* q, const QRect& r) mutable {
        opt.rect = r;
        style()->drawControl(QStyle::CE_ShapedFrame, &opt, q, this);
    };
    if (!m_fills.paint(&p, opt.rect, look, draw))
        style()->drawControl(QStyle::CE_ShapedFrame, &opt, &p, this);
}

template <> void FilledFrame<QTabWidget>::paintEvent(QPaintEvent* event) {
    // Fusion's page frame does not depend on where the tabs are; another style's may (a gap under
    // the chosen tab), so it draws its own.
    if (documentMode() || qstrcmp(style()->metaObject()->className(), "QFusionStyle") != 0) {
        QTabWidget::paintEvent(event);
        return;
    }
    QStyleOptionTabWidgetFrame opt;
    initStyleOption(&opt);
    opt.rect = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &opt, this);
    const FrameFills::Look look{style(), opt.palette.cacheKey(), int(opt.state), int(opt.shape), opt.lineWidth,
                                opt.midLineWidth, 0};
    QStylePainter p(this);
    const auto draw = [this, opt](QPainter* q, const QRect& r) mutable {
        opt.rect = r;
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, q, this);
    };
    if (!m_fills.paint(&p, opt.rect, look, draw))
        p.drawPrimitive(QStyle::PE_FrameTabWidget, opt);
}
