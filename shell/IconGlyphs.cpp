/*
 * Draws the program's small icons as vector shapes on a 32 by 32 unit square, in white with
 * details in an ink colour. PaintGlyph() picks the drawing, and the helpers above it set the
 * painter's pen and brush or draw parts that several icons share. The painter is the shared state:
 * a shape takes whatever pen() or solid() set last, so the order of calls matters, and later
 * shapes cover earlier ones. The caller places and scales the square through the painter's
 * transform and gets the painter back with changed pen, brush and font.
 */
#include "shell/IconGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

const QColor kWhite(Qt::white);

// For strokes: clearing the brush keeps closed shapes hollow. The round caps reach half the width
// beyond each end point.
void pen(QPainter& p, const QColor& c, qreal width) {
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// For filled shapes: without a pen the shape keeps its exact size, as no outline is added around
// it.
void solid(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
}

// The size is in pixels, so text scales with the painter like the shapes, independent of the
// screen's resolution. It is centred on the whole square, not on the shape beneath, and the bold
// font stays set on the painter.
void text(QPainter& p, const QString& t, qreal size, const QColor& c = kWhite) {
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(int(size));
    p.setFont(f);
    p.setPen(c);
    p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, t);
}

void polygon(QPainter& p, std::initializer_list<QPointF> pts) {
    p.drawPolygon(QPolygonF(QList<QPointF>(pts)));
}

// Layers from back to front: white body, windows and tyres in ink, white hubs. dy moves the whole
// car down; at 4 the roof is at 13, clear of an arrow at height 6, and the tyres end at 29.4,
// still inside the square.
void car(QPainter& p, const QColor& ink, qreal dy = 0) {
    solid(p, kWhite);
    polygon(p, {{9, 15 + dy}, {12, 9 + dy}, {20, 9 + dy}, {23, 15 + dy}});
    p.drawRoundedRect(QRectF(5, 14 + dy, 22, 8), 2.5, 2.5);
    solid(p, ink);
    polygon(p, {{11.5, 14.5 + dy}, {13.3, 10.8 + dy}, {18.7, 10.8 + dy}, {20.5, 14.5 + dy}});
    p.drawEllipse(QPointF(10.5, 22 + dy), 3.4, 3.4);
    p.drawEllipse(QPointF(21.5, 22 + dy), 3.4, 3.4);
    solid(p, kWhite);
    p.drawEllipse(QPointF(10.5, 22 + dy), 1.9, 1.9);
    p.drawEllipse(QPointF(21.5, 22 + dy), 1.9, 1.9);
}

void person(QPainter& p, qreal cx, qreal scale = 1.0) {
    solid(p, kWhite);
    p.drawEllipse(QPointF(cx, 11), 4.5 * scale, 4.5 * scale);
    // Qt counts angles in sixteenths of a degree, so this is the upper half of the ellipse. At
    // scale 1 the shoulders therefore reach from 17 down to 25, not to 33. The head's centre stays
    // at 11 at any scale.
    p.drawChord(QRectF(cx - 9 * scale, 17, 18 * scale, 16 * scale), 0, 180 * 16);
}

void badge(QPainter& p, const QColor& ink, const QString& mark) {
    solid(p, kWhite);
    p.drawEllipse(QPointF(24, 22), 6, 6);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(ink);
    // The text box is the square around the disc, 18 to 30 across and 16 to 28 down, so the mark
    // sits in its middle.
    p.drawText(QRectF(18, 16, 12, 12), Qt::AlignCenter, mark);
}

void page(QPainter& p, const QColor& ink, int lines) {
    solid(p, kWhite);
    polygon(p, {{8, 5}, {20, 5}, {25, 10}, {25, 27}, {8, 27}});
    pen(p, ink, 1.6);
    // Lines fall at 13, 17, 21 and 25. The page ends at 27, so four is the most that fits; zero
    // leaves a blank page for the caller to fill.
    for (int i = 0; i < lines; ++i)
        p.drawLine(QPointF(11, 13 + i * 4), QPointF(22, 13 + i * 4));
}

void arrow(QPainter& p, qreal x1, qreal x2, qreal y) {
    pen(p, kWhite, 2.4);
    p.drawLine(QPointF(x1, y), QPointF(x2, y));
    // The barbs lead back towards the start. From 8 to 24 the offset is -3.5 and they end at 20.5;
    // from 24 to 8 it is 3.5 and they end at 11.5.
    const qreal d = x2 > x1 ? -3.5 : 3.5;
    p.drawLine(QPointF(x2, y), QPointF(x2 + d, y - 3));
    p.drawLine(QPointF(x2, y), QPointF(x2 + d, y + 3));
}

} // namespace

// A value without a case draws nothing. Each case must set its own pen or brush before its first
// shape, because the painter arrives in whatever state the caller left it.
void PaintGlyph(QPainter& p, Glyph g, const QColor& ink) {
    switch (g) {
    case Glyph::Home:
        solid(p, kWhite);
        polygon(p, {{4, 16}, {16, 5}, {28, 16}});
        p.drawRect(QRectF(8, 15, 16, 12));
        solid(p, ink);
        p.drawRect(QRectF(14, 19, 5, 8));
        break;
    case Glyph::Calendar:
        solid(p, kWhite);
        p.drawRoundedRect(QRectF(5, 8, 22, 19), 2, 2);
        solid(p, ink);
        p.drawRect(QRectF(7, 13, 18, 1.6));
        // Day cells start at 8, 12.5, 17 and 21.5 across and at 16.5 and 21 down; the last ends at
        // 24.3 by 23.8, inside the sheet.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawRect(QRectF(8 + c * 4.5, 16.5 + r * 4.5, 2.8, 2.8));
        // The two rings come last and start above the sheet's top edge at 8, so they stand out
        // over it.
        pen(p, kWhite, 2.4);
        p.drawLine(QPointF(11, 5), QPointF(11, 9));
        p.drawLine(QPointF(21, 5), QPointF(21, 9));
        break;
    case Glyph::Car:
        car(p, ink, 1);
        break;
    case Glyph::CarOut:
        car(p, ink, 4);
        arrow(p, 8, 24, 6);
        break;
    case Glyph::CarIn:
        car(p, ink, 4);
        // The same arrow with its ends swapped, so the head is on the left.
        arrow(p, 24, 8, 6);
        break;
    case Glyph::Clock:
        solid(p, kWhite);
        p.drawEllipse(QPointF(16, 16), 11, 11);
        pen(p, ink, 2.4);
        p.drawLine(QPointF(16, 16), QPointF(16, 9));
        p.drawLine(QPointF(16, 16), QPointF(21, 19));
        break;
    case Glyph::Hourglass:
        solid(p, kWhite);
        polygon(p, {{8, 5}, {24, 5}, {16, 16}});
        polygon(p, {{8, 27}, {24, 27}, {16, 16}});
        solid(p, ink);
        polygon(p, {{12, 24}, {20, 24}, {16, 19}});
        break;
    case Glyph::Chart:
        solid(p, kWhite);
        // Top and height add up to 27 for each bar (18 + 9, 12 + 15, 6 + 21), which keeps them on
        // one baseline.
        p.drawRect(QRectF(6, 18, 5, 9));
        p.drawRect(QRectF(13.5, 12, 5, 15));
        p.drawRect(QRectF(21, 6, 5, 21));
        break;
    case Glyph::ChartLine:
        pen(p, kWhite, 2.6);
        p.drawPolyline(QPolygonF(QList<QPointF>{{5, 24}, {12, 15}, {18, 19}, {27, 7}}));
        p.drawLine(QPointF(5, 27.5), QPointF(27, 27.5));
        break;
    case Glyph::Pie:
        solid(p, kWhite);
        // Starts at the top and sweeps 270 degrees counter-clockwise, leaving the upper right
        // quarter open. The next call fills that quarter from a rectangle shifted by 2 right and 2
        // up, so the slice looks pulled out.
        p.drawPie(QRectF(5, 5, 22, 22), 90 * 16, 270 * 16);
        p.drawPie(QRectF(7, 3, 22, 22), 0, 90 * 16);
        break;
    case Glyph::Board:
        solid(p, kWhite);
        p.drawRoundedRect(QRectF(7, 6, 18, 22), 2, 2);
        solid(p, ink);
        p.drawRect(QRectF(12, 4.5, 8, 4));
        pen(p, ink, 1.6);
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(10.5, 14 + i * 4.5), QPointF(21.5, 14 + i * 4.5));
        break;
    case Glyph::Pin: {
        QPainterPath path;
        path.moveTo(16, 28);
        path.cubicTo(8, 19, 7, 15, 7, 12);
        // The arc starts at the left point (7, 12), where the curve ended, and the negative sweep
        // runs clockwise over the top to (25, 12). A positive sweep would go round the bottom.
        path.arcTo(QRectF(7, 3, 18, 18), 180, -180);
        path.cubicTo(25, 15, 24, 19, 16, 28);
        solid(p, kWhite);
        p.drawPath(path);
        solid(p, ink);
        p.drawEllipse(QPointF(16, 12), 3.5, 3.5);
        break;
    }
    case Glyph::Document:
        page(p, ink, 4);
        break;
    case Glyph::Shield: {
        QPainterPath path;
        path.moveTo(16, 4);
        path.lineTo(26, 8);
        path.cubicTo(26, 18, 22, 24, 16, 28);
        path.cubicTo(10, 24, 6, 18, 6, 8);
        path.closeSubpath();
        solid(p, kWhite);
        p.drawPath(path);
        pen(p, ink, 2.6);
        p.drawPolyline(QPolygonF(QList<QPointF>{{11, 16}, {15, 20}, {21, 12}}));
        break;
    }
    case Glyph::Won:
        solid(p, kWhite);
        p.drawEllipse(QPointF(16, 16), 12, 12);
        text(p, QStringLiteral("₩"), 15, ink);
        break;
    case Glyph::Receipt:
        solid(p, kWhite);
        // The bottom edge alternates between 28 and 26 to give the torn edge of a till slip.
        polygon(
            p,
            {{8, 4}, {24, 4}, {24, 28}, {21.3, 26}, {18.6, 28}, {16, 26}, {13.3, 28}, {10.6, 26}, {8, 28}});
        pen(p, ink, 1.6);
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(11, 10 + i * 4.5), QPointF(21, 10 + i * 4.5));
        break;
    case Glyph::Headset:
        pen(p, kWhite, 2.6);
        // The upper half circle ends at x 6 and 26, where the two ear cups drawn next cover its
        // ends.
        p.drawArc(QRectF(6, 5, 20, 20), 0, 180 * 16);
        solid(p, kWhite);
        p.drawRoundedRect(QRectF(4.5, 14, 6, 10), 2, 2);
        p.drawRoundedRect(QRectF(21.5, 14, 6, 10), 2, 2);
        pen(p, kWhite, 1.8);
        // A quarter circle from the left point (10, 22) to the bottom (17, 28), forming the
        // microphone arm.
        p.drawArc(QRectF(10, 16, 14, 12), 180 * 16, 90 * 16);
        break;
    case Glyph::Bubble:
        solid(p, kWhite);
        p.drawRoundedRect(QRectF(4, 6, 24, 16), 5, 5);
        // The tail starts at 20, above the bubble's lower edge at 22, so the two overlap without a
        // gap.
        polygon(p, {{9, 20}, {9, 28}, {16, 21}});
        solid(p, ink);
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(10 + i * 6, 14), 1.8, 1.8);
        break;
    case Glyph::Question:
        solid(p, kWhite);
        p.drawEllipse(QPointF(16, 16), 12, 12);
        text(p, QStringLiteral("?"), 18, ink);
        break;
    case Glyph::Tag:
        solid(p, kWhite);
        polygon(p, {{5, 7}, {16, 7}, {27, 18}, {18, 27}, {5, 14}});
        solid(p, ink);
        p.drawEllipse(QPointF(10.5, 12), 2.3, 2.3);
        break;
    case Glyph::Warning:
        solid(p, kWhite);
        polygon(p, {{16, 4}, {29, 27}, {3, 27}});
        text(p, QStringLiteral("!"), 15, ink);
        break;
    case Glyph::Cross:
        solid(p, kWhite);
        p.drawEllipse(QPointF(16, 16), 12, 12);
        solid(p, ink);
        p.drawRect(QRectF(14, 9, 4, 14));
        p.drawRect(QRectF(9, 14, 14, 4));
        break;
    case Glyph::Wrench:
        pen(p, kWhite, 5);
        p.drawLine(QPointF(8, 24), QPointF(18, 14));
        solid(p, kWhite);
        p.drawEllipse(QPointF(20.5, 11.5), 6.5, 6.5);
        solid(p, ink);
        // The ink disc is off centre towards the upper right. It reaches about 7.4 from the head's
        // centre, past the radius of 6.5, so it breaks the rim and opens the jaws.
        p.drawEllipse(QPointF(23.5, 8.5), 3.2, 3.2);
        break;
    case Glyph::Bolt:
        solid(p, kWhite);
        polygon(p, {{18, 3}, {7, 18}, {15, 18}, {13, 29}, {25, 13}, {17, 13}});
        break;
    case Glyph::Garage:
        solid(p, kWhite);
        polygon(p, {{3, 13}, {16, 5}, {29, 13}, {27, 13}, {27, 28}, {5, 28}, {5, 13}});
        solid(p, ink);
        p.drawRect(QRectF(9, 15, 14, 13));
        pen(p, kWhite, 1.4);
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(9, 18.5 + i * 3.5), QPointF(23, 18.5 + i * 3.5));
        break;
    case Glyph::Checklist:
        // Zero lines gives just the blank page; the rows below draw their own ticks and shorter
        // lines at 12.5, 17.5 and 22.5.
        page(p, ink, 0);
        pen(p, ink, 2);
        for (int i = 0; i < 3; ++i) {
            const qreal y = 12.5 + i * 5.0;
            p.drawPolyline(QPolygonF(QList<QPointF>{{10.5, y}, {12, y + 1.5}, {14.5, y - 1.5}}));
            p.drawLine(QPointF(17, y), QPointF(22, y));
        }
        break;
    case Glyph::Check:
        solid(p, kWhite);
        p.drawEllipse(QPointF(16, 16), 12, 12);
        pen(p, ink, 3.2);
        p.drawPolyline(QPolygonF(QList<QPointF>{{10, 16.5}, {14.5, 21}, {22.5, 11.5}}));
        break;
    case Glyph::Drop: {
        QPainterPath path;
        path.moveTo(16, 3);
        path.cubicTo(16, 3, 7, 14, 7, 19);
        // Here the sweep is positive, so the arc runs from the left through the bottom to the
        // right, the rounded end of the drop. The curves on either side use the tip as a control
        // point, which keeps it sharp.
        path.arcTo(QRectF(7, 10, 18, 18), 180, 180);
        path.cubicTo(25, 14, 16, 3, 16, 3);
        solid(p, kWhite);
        p.drawPath(path);
        break;
    }
    case Glyph::Cycle:
        pen(p, kWhite, 3);
        // Covers 60 to 340 degrees and leaves a gap of 80 on the right. The triangle sits on the
        // end at 60 degrees, near (21, 7), as the arrow head.
        p.drawArc(QRectF(6, 6, 20, 20), 60 * 16, 280 * 16);
        solid(p, kWhite);
        polygon(p, {{22, 2}, {27, 10}, {18, 11}});
        break;
    case Glyph::Coins:
        // Counts down so that the lowest coin is drawn first and each higher one covers its upper
        // edge. Coins are 8 high but 6 apart, and the ink arc along each lower half keeps the
        // overlapping white shapes distinct.
        for (int i = 2; i >= 0; --i) {
            solid(p, kWhite);
            p.drawEllipse(QRectF(6, 8 + i * 6, 20, 8));
            pen(p, ink, 1.4);
            p.drawArc(QRectF(6, 8 + i * 6, 20, 8), 180 * 16, 180 * 16);
        }
        break;
    case Glyph::Fuel:
        solid(p, kWhite);
        p.drawRoundedRect(QRectF(6, 5, 13, 23), 2, 2);
        solid(p, ink);
        p.drawRect(QRectF(8.5, 8, 8, 6));
        pen(p, kWhite, 2.2);
        p.drawPolyline(QPolygonF(QList<QPointF>{{19, 12}, {23, 12}, {25, 15}, {25, 23}, {22, 25}}));
        break;
    case Glyph::Percent:
        text(p, QStringLiteral("%"), 22);
        break;
    case Glyph::Person:
        person(p, 16);
        break;
    case Glyph::People:
        // At 0.8 the shoulders span 3.8 to 18.2 and 13.8 to 28.2, so the two figures merge in the
        // middle and still fit the square.
        person(p, 11, 0.8);
        person(p, 21, 0.8);
        break;
    case Glyph::PersonPlus:
        // Moved left of the middle to make room for the badge, which is drawn afterwards and lies
        // over the shoulder.
        person(p, 13);
        badge(p, ink, QStringLiteral("+"));
        break;
    case Glyph::PersonX:
        person(p, 13);
        badge(p, ink, QStringLiteral("×"));
        break;
    case Glyph::Star: {
        QPolygonF star;
        // Ten corners, 36 degrees apart, alternate between radius 12 and 5, starting at -90
        // degrees, which is straight up as y grows downwards. The centre is at 17 because the star
        // reaches 12 up but only about 9.7 down: from 5 to 26.7, nearly centred on 16.
        for (int i = 0; i < 10; ++i) {
            const qreal r = i % 2 ? 5 : 12;
            const qreal a = qDegreesToRadians(-90.0 + i * 36.0);
            star << QPointF(16 + r * qCos(a), 17 + r * qSin(a));
        }
        solid(p, kWhite);
        p.drawPolygon(star);
        break;
    }
    case Glyph::Building:
        solid(p, kWhite);
        p.drawRect(QRectF(8, 4, 16, 24));
        solid(p, ink);
        // The last window row starts at 20.5 and ends at 23.3, just above the door at 24.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 2; ++c)
                p.drawRect(QRectF(11 + c * 6, 7 + r * 4.5, 3.5, 2.8));
        p.drawRect(QRectF(14, 24, 4, 4));
        break;
    case Glyph::Plate:
        solid(p, kWhite);
        p.drawRoundedRect(QRectF(3, 10, 26, 13), 2.5, 2.5);
        text(p, QStringLiteral("12"), 10, ink);
        break;
    case Glyph::Card:
        solid(p, kWhite);
        p.drawRoundedRect(QRectF(4, 8, 24, 17), 2.5, 2.5);
        solid(p, ink);
        p.drawRect(QRectF(4, 12, 24, 3.5));
        p.drawRect(QRectF(8, 19, 8, 2.5));
        break;
    case Glyph::Calculator:
        solid(p, kWhite);
        p.drawRoundedRect(QRectF(7, 4, 18, 24), 2, 2);
        solid(p, ink);
        p.drawRect(QRectF(10, 7, 12, 5));
        // Keys start at 10, 14.3 and 18.6, so the last ends at 21.6, about level with the
        // display's right edge at 22.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(10 + c * 4.3, 14 + r * 4.3, 3, 3));
        break;
    case Glyph::Phone:
        solid(p, kWhite);
        p.drawRoundedRect(QRectF(10, 3, 12, 26), 2.5, 2.5);
        solid(p, ink);
        p.drawRect(QRectF(12, 6.5, 8, 15));
        p.drawEllipse(QPointF(16, 25), 1.5, 1.5);
        break;
    case Glyph::Envelope:
        solid(p, kWhite);
        p.drawRect(QRectF(4, 8, 24, 17));
        pen(p, ink, 1.8);
        p.drawPolyline(QPolygonF(QList<QPointF>{{4.5, 9}, {16, 18}, {27.5, 9}}));
        break;
    case Glyph::Bell: {
        QPainterPath path;
        path.moveTo(6, 23);
        path.cubicTo(9, 20, 9, 17, 9, 13);
        path.arcTo(QRectF(9, 5, 14, 14), 180, -180);
        path.cubicTo(23, 17, 23, 20, 26, 23);
        path.closeSubpath();
        solid(p, kWhite);
        p.drawPath(path);
        // The clapper's top just meets the rim at 23, and the knob drawn next overlaps the dome's
        // top at 5.
        p.drawEllipse(QPointF(16, 26), 3, 3);
        p.drawEllipse(QPointF(16, 5), 2, 2);
        break;
    }
    case Glyph::Flag:
        pen(p, kWhite, 2.4);
        p.drawLine(QPointF(8, 4), QPointF(8, 29));
        solid(p, kWhite);
        polygon(p, {{9, 5}, {26, 5}, {22, 11}, {26, 17}, {9, 17}});
        break;
    case Glyph::Gear: {
        solid(p, kWhite);
        // Each tooth is drawn pointing up around the origin and turned by a multiple of 45
        // degrees. Restoring the painter each time keeps the turns from adding up and returns to
        // glyph coordinates for the hub, whose radius of 8.5 covers the teeth's inner ends at 6.5.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(16, 16);
            p.rotate(i * 45);
            p.drawRect(QRectF(-2.5, -12.5, 5, 6));
            p.restore();
        }
        p.drawEllipse(QPointF(16, 16), 8.5, 8.5);
        solid(p, ink);
        p.drawEllipse(QPointF(16, 16), 3.5, 3.5);
        break;
    }
    case Glyph::Globe:
        pen(p, kWhite, 2);
        p.drawEllipse(QPointF(16, 16), 11, 11);
        p.drawEllipse(QPointF(16, 16), 5, 11);
        p.drawLine(QPointF(5, 16), QPointF(27, 16));
        // Six units above or below the centre a circle of radius 11 is about 9.2 wide to each
        // side, so lines from 7 to 25 end on the rim.
        p.drawLine(QPointF(7, 10), QPointF(25, 10));
        p.drawLine(QPointF(7, 22), QPointF(25, 22));
        break;
    case Glyph::Power:
        pen(p, kWhite, 3);
        // From 125 degrees the arc sweeps 290 to 55, leaving a gap of 70 degrees centred on the
        // top, where the upright bar passes through.
        p.drawArc(QRectF(6, 7, 20, 20), 125 * 16, 290 * 16);
        p.drawLine(QPointF(16, 4), QPointF(16, 15));
        break;
    case Glyph::Windows:
        solid(p, kWhite);
        p.drawRect(QRectF(4, 5, 17, 13));
        solid(p, ink);
        // The ink rectangle is the front window's border and also separates it from the white one
        // behind; its white face is inset by 1.5 on each side.
        p.drawRect(QRectF(10, 11, 18, 15));
        solid(p, kWhite);
        p.drawRect(QRectF(11.5, 12.5, 15, 12));
        pen(p, ink, 2.4);
        p.drawLine(QPointF(15.5, 15.5), QPointF(22.5, 21.5));
        p.drawLine(QPointF(22.5, 15.5), QPointF(15.5, 21.5));
        break;
    case Glyph::Wheel:
        pen(p, kWhite, 3);
        p.drawEllipse(QPointF(16, 16), 11, 11);
        solid(p, kWhite);
        p.drawEllipse(QPointF(16, 16), 4, 4);
        // The pen has to be set again because filling the hub switched it off; without it the
        // spokes would not appear.
        pen(p, kWhite, 2.6);
        p.drawLine(QPointF(6, 14), QPointF(26, 14));
        p.drawLine(QPointF(16, 16), QPointF(16, 27));
        break;
    }
}
