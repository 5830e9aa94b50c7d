// Frames the style draws as straight rings, painted as fills of the style's own pixels.
//
// The style strokes a panel's frame as a path of one span a pixel row; a side taller than about a
// hundred pixels is split over the raster engine's thread pool and the window waits for it. A
// frame whose sides are each one colour along their length (found by drawing it small, at three
// sizes, and comparing pixel by pixel) is kept as its corners and its side lines' colours and laid
// down as fills, the same pixels; any other frame is left to the style.
#pragma once

#include <QFrame>
#include <QImage>
#include <QRgb>
#include <QTabWidget>
#include <functional>

class QPainter;
class QStyle;

class FrameFills {
public:
    // The style's drawing of the frame into a rect (at the origin of a probe picture).
    using Draw = std::function<void(QPainter*, const QRect&)>;
    // What the style's frame depends on besides its rect; a change probes it again.
    struct Look {
        const QStyle* style = nullptr;
        qint64 palette = 0;
        int state = 0, a = 0, b = 0, c = 0, d = 0;
        bool operator==(const Look&) const = default;
    };

    // What the widget's own paint draws before its frame (a scroll area's corner, whose outline
    // reaches under the frame's side); painted only when the frame is laid, and before it.
    using Under = std::function<void(QPainter*)>;

    // Paints the frame into r as fills; false: the style must draw it (no plain ring, or too small).
    bool paint(QPainter* p, const QRect& r, const Look& look, const Draw& draw, const Under& under = {});

    // Every frame drawn by the style (the pictures compared in tests); on by default.
    static void setEnabled(bool on);
    static bool enabled();

private:
    void probe(const Draw& draw);
    void lay(QPainter* p, const QRect& r) const;

    static constexpr int kEdge = 3; // the lines of a side kept: the widest frame handled
    bool m_probed = false;
    bool m_plain = false;
    Look m_look;
    QImage m_corner[4]; // top left, top right, bottom left, bottom right
    QRgb m_top[kEdge] = {}, m_bottom[kEdge] = {}, m_left[kEdge] = {}, m_right[kEdge] = {};
    QRgb m_inside = 0;
};

// A widget whose frame is laid down as fills: the bar of the list's frame (a styled panel holding
// other widgets) and the list's tab widget (its page's frame).
template <class W> class FilledFrame : public W {
public:
    explicit FilledFrame(QWidget* parent = nullptr) : W(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FrameFills m_fills;
};

using PanelBar = FilledFrame<QFrame>;
using ListTabs = FilledFrame<QTabWidget>;

template <> void FilledFrame<QFrame>::paintEvent(QPaintEvent* event);
template <> void FilledFrame<QTabWidget>::paintEvent(QPaintEvent* event);
