// Frames laid down as fills: taken only where the style's frame is a straight ring, and then the
// same pixels as the style's drawing at any size, over any background.
#include "widgets/screens/FrameFills.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionTabWidgetFrame>
#include <gtest/gtest.h>

namespace {

// Every painting goes on an opaque canvas of one fixed colour whose three channels differ, so a
// translucent line leaves a blended value and two results can be compared pixel for pixel.
QImage onBackground(const QSize& size, const std::function<void(QPainter*)>& paint) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(231, 226, 219));
    QPainter p(&img);
    paint(&p);
    return img;
}

// One drawing and the answer expected for it: plain is what paint() must return, true for taken as
// fills and false for left to the style.
struct Case {
    const char* what;
    FrameFills::Draw draw;
    bool plain;
};

// The style's drawing of a shaped frame (a grid's, a panel's) of a given shape and width.
FrameFills::Draw shaped(QFrame* frame, int shape, int lineWidth, int midLineWidth) {
    // The frame is captured as a pointer, so it has to outlive the returned drawing. The rectangle
    // comes with each call, which lets one drawing be asked for at several sizes.
    return [=](QPainter* p, const QRect& r) {
        QStyleOptionFrame o;
        o.initFrom(frame);
        o.rect = r;
        // The one int carries both shape and shadow, as in QFrame::Box | QFrame::Sunken; the two
        // masks take it apart, the shadow ending up as a state flag.
        o.frameShape = QFrame::Shape(shape & QFrame::Shape_Mask);
        o.state |= (shape & QFrame::Shadow_Mask) == QFrame::Sunken ? QStyle::State_Sunken
                   : (shape & QFrame::Shadow_Mask) == QFrame::Raised ? QStyle::State_Raised
                                                                     : QStyle::State_None;
        o.lineWidth = lineWidth;
        o.midLineWidth = midLineWidth;
        frame->style()->drawControl(QStyle::CE_ShapedFrame, &o, p, frame);
    };
}

TEST(FrameFills, StraightRingsAreFillsOfTheSamePixelsAndOtherFramesStayTheStyles) {
    QFrame panel;
    panel.setFrameShape(QFrame::StyledPanel);
    QTabWidget tabs;
    QStyleOptionFrame opt;
    opt.initFrom(&panel);
    opt.frameShape = QFrame::StyledPanel;
    opt.lineWidth = 1;
    // The first entry is used again by the checks after the loop, so it has to stay a drawing that
    // is accepted at ordinary sizes.
    const Case cases[] = {
        {"the style's panel", [&](QPainter* p, const QRect& r) {
             QStyleOptionFrame o = opt;
             o.rect = r;
             panel.style()->drawControl(QStyle::CE_ShapedFrame, &o, p, &panel);
         }, true},
        {"the style's tab page", [&](QPainter* p, const QRect& r) {
             QStyleOptionTabWidgetFrame o;
             o.initFrom(&tabs);
             o.rect = r;
             tabs.style()->drawPrimitive(QStyle::PE_FrameTabWidget, &o, p, &tabs);
         }, true},
        {"the style's plain box, two lines wide", shaped(&panel, QFrame::Box | QFrame::Plain, 2, 0), true},
        {"the style's sunken panel, two lines", shaped(&panel, QFrame::Panel | QFrame::Sunken, 2, 0), true},
        {"the style's sunken box of three lines", shaped(&panel, QFrame::Box | QFrame::Sunken, 1, 1), true},
        {"two rings, a translucent one inside, over a filled middle", [](QPainter* p, const QRect& r) {
             // The outer ring ends one row above the bottom of r, and the translucent line takes
             // that last row. The four sides thus differ in make-up, and the middle is filled as
             // well.
             p->fillRect(r.adjusted(0, 0, -1, -1), QColor(250, 250, 250));
             p->setPen(QColor(120, 120, 120));
             p->drawRect(r.adjusted(0, 0, -1, -2));
             p->setPen(QColor(255, 255, 255, 30));
             p->drawRect(r.adjusted(1, 1, -2, -3));
             p->setPen(QColor(0, 0, 0, 15));
             p->drawLine(r.bottomLeft(), r.bottomRight());
         }, true},
        {"a side shaded along its length", [](QPainter* p, const QRect& r) {
             // The gradient runs from top to bottom, so the left and right sides change colour
             // from row to row and no single colour can stand for them.
             QLinearGradient g(r.topLeft(), r.bottomLeft());
             g.setColorAt(0, Qt::white);
             g.setColorAt(1, Qt::darkBlue);
             p->setPen(QPen(QBrush(g), 1));
             p->drawRect(r.adjusted(0, 0, -1, -1));
         }, false},
        {"a dotted ring", [](QPainter* p, const QRect& r) {
             p->setPen(QPen(Qt::black, 1, Qt::DotLine));
             p->drawRect(r.adjusted(0, 0, -1, -1));
         }, false},
        {"a mark in the middle only when tall", [](QPainter* p, const QRect& r) {
             p->setPen(Qt::black);
             p->drawRect(r.adjusted(0, 0, -1, -1));
             // At heights 300 and 480 the mark is drawn, at height 9 it is not. All three must be
             // refused, so the answer may not rest on the requested size alone.
             if (r.height() > 100) {
                 p->setPen(Qt::red);
                 p->drawPoint(r.left(), r.center().y());
             }
         }, false},
        {"four lines", shaped(&panel, QFrame::Box | QFrame::Plain, 4, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One object serves the three sizes of a case, so whatever it keeps from one rectangle
        // must hold for the next. A new one per case keeps the cases apart.
        FrameFills fills;
        const FrameFills::Look look{panel.style()};
        for (const QRect r : {QRect(3, 4, 640, 300), QRect(0, 0, 20, 480), QRect(5, 1, 900, 9)}) {
            // What the widget paints first, reaching under the frame's bottom right (as a scroll
            // area's corner does): under the fills only when they are laid, and beneath them.
            int unders = 0;
            const auto under = [&](QPainter* p) {
                ++unders;
                p->save();
                p->setPen(QColor(20, 40, 200, 180));
                p->setBrush(QColor(200, 40, 20, 120));
                // A one pixel pen covers one more column and row than the rectangle's size. For
                // QRect(3, 4, 640, 300) this paints x 636 to 642 and y 298 to 303, up to the
                // frame's last column and row.
                p->drawRect(QRect(r.right() - 6, r.bottom() - 5, 6, 5));
                p->restore();
            };
            bool took = false;
            const QImage ours =
                onBackground(QSize(910, 490), [&](QPainter* p) { took = fills.paint(p, r, look, c.draw, under); });
            EXPECT_EQ(took, c.plain);
            // Both colours in under are translucent, so a second call would darken the corner; a
            // refusal must not call it at all.
            EXPECT_EQ(unders, took ? 1 : 0);
            if (!took)
                continue;
            // The reference paints in the same order, under first and the style's frame on top;
            // the other order would blend differently.
            const QImage style = onBackground(QSize(910, 490), [&](QPainter* p) {
                under(p);
                c.draw(p, r);
            });
            EXPECT_EQ(ours, style) << r.width() << "x" << r.height();
        }
    }
    // Too small a rect for the kept corners: the style draws it.
    FrameFills fills;
    QImage img(10, 40, QImage::Format_RGB32);
    QPainter p(&img);
    // Six pixels wide is refused here, while ten wide at the same height is accepted in the last
    // check.
    EXPECT_FALSE(fills.paint(&p, QRect(0, 0, 6, 30), {panel.style()}, cases[0].draw));
    // A screen of two pixels a point, or a scaled painter: the style draws it.
    QImage sharp(80, 80, QImage::Format_RGB32);
    // The ratio is set before the painter opens, since the painter takes its device scaling from
    // the image when it begins.
    sharp.setDevicePixelRatio(2);
    QPainter onSharp(&sharp);
    EXPECT_FALSE(fills.paint(&onSharp, QRect(0, 0, 30, 30), {panel.style()}, cases[0].draw));
    p.scale(1.5, 1.5);
    EXPECT_FALSE(fills.paint(&p, QRect(0, 0, 20, 20), {panel.style()}, cases[0].draw));
    p.resetTransform();
    // Same painter and same fills object as the refusals above: being turned down for size or
    // scale must not stick.
    EXPECT_TRUE(fills.paint(&p, QRect(0, 0, 10, 30), {panel.style()}, cases[0].draw));
}

} // namespace
