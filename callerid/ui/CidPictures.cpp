/*
 * Paints each picture with QPainter on a transparent canvas from CidCanvas and returns it by
 * value. Coordinates are fixed to each canvas's size, so changing a size means redrawing the
 * shapes. As with any QPixmap, the GUI application object must exist before these functions are
 * called.
 */
#include "callerid/ui/CidPictures.h"

#include <QPainter>
#include <QPainterPath>

QPixmap CidCanvas(int w, int h) {
    QPixmap p(w, h);
    // A new QPixmap has undefined contents; without the fill, the area around a shape could show
    // garbage.
    p.fill(Qt::transparent);
    return p;
}

QPixmap CidEventPixmap(CidEventPicture picture) {
    QPixmap pix = CidCanvas(19, 17);
    QPainter g(&pix);
    g.setRenderHint(QPainter::Antialiasing);
    // Leaves 2 pixels at the left and right and 1 above and below, which puts the centre at 9.5,
    // 8.5.
    const QRectF disc(2, 1, 15, 15);
    QColor fill;
    switch (picture) {
    case CidEventPicture::Info: fill = QColor(0x2a, 0x6f, 0xdb); break;
    case CidEventPicture::Failure: fill = QColor(0xd9, 0x30, 0x25); break;
    case CidEventPicture::Done: fill = QColor(0x1e, 0x9e, 0x4a); break;
    }
    g.setPen(Qt::NoPen);
    g.setBrush(fill);
    g.drawEllipse(disc);
    // The round cap turns the single point of the Info picture into a dot 2 pixels wide.
    g.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (picture) {
    case CidEventPicture::Info:
        g.drawPoint(QPointF(9.5, 4.8));
        g.drawLine(QPointF(9.5, 7.5), QPointF(9.5, 12.5));
        break;
    case CidEventPicture::Failure:
        g.drawLine(QPointF(6.5, 5.5), QPointF(12.5, 11.5));
        g.drawLine(QPointF(12.5, 5.5), QPointF(6.5, 11.5));
        break;
    case CidEventPicture::Done: {
        QPainterPath tick;
        tick.moveTo(5.8, 8.8);
        tick.lineTo(8.6, 11.4);
        tick.lineTo(13.4, 5.8);
        // drawPath would otherwise fill the open path as if it were closed.
        g.setBrush(Qt::NoBrush);
        g.drawPath(tick);
        break;
    }
    }
    return pix;
}

QPixmap CidLampPixmap(bool on) {
    QPixmap pix = CidCanvas(16, 16);
    QPainter g(&pix);
    g.setRenderHint(QPainter::Antialiasing);
    // The centre lies up and left of the disc's own at 8, 8, so the light seems to fall from that
    // corner.
    QRadialGradient glow(QPointF(6, 6), 8);
    glow.setColorAt(0, on ? QColor(0xb8, 0xff, 0xb0) : QColor(0xe0, 0xe0, 0xe0));
    glow.setColorAt(1, on ? QColor(0x18, 0xa8, 0x28) : QColor(0x80, 0x80, 0x80));
    g.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    g.setBrush(glow);
    g.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return pix;
}

QIcon CidTrayIcon() {
    QPixmap pix = CidCanvas(32, 32);
    QPainter g(&pix);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x1f, 0x5f, 0xbf));
    g.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    // A handset.
    QPainterPath handset;
    handset.moveTo(9, 7);
    handset.cubicTo(6, 10, 8, 18, 14, 23);
    handset.cubicTo(19, 27, 24, 26, 25, 23);
    handset.lineTo(21, 19);
    handset.lineTo(18, 21);
    handset.cubicTo(15, 19, 13, 17, 11, 14);
    handset.lineTo(13, 11);
    handset.closeSubpath();
    g.setBrush(Qt::white);
    g.drawPath(handset);
    return QIcon(pix);
}
