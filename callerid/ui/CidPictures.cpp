#include "callerid/ui/CidPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap canvas(int w, int h) {
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    return p;
}

} // namespace

QPixmap CidEventPixmap(CidEventPicture picture) {
    QPixmap pix = canvas(19, 17);
    QPainter g(&pix);
    g.setRenderHint(QPainter::Antialiasing);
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
        g.setBrush(Qt::NoBrush);
        g.drawPath(tick);
        break;
    }
    }
    return pix;
}

QPixmap CidLampPixmap(bool on) {
    QPixmap pix = canvas(16, 16);
    QPainter g(&pix);
    g.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(6, 6), 8);
    glow.setColorAt(0, on ? QColor(0xb8, 0xff, 0xb0) : QColor(0xe0, 0xe0, 0xe0));
    glow.setColorAt(1, on ? QColor(0x18, 0xa8, 0x28) : QColor(0x80, 0x80, 0x80));
    g.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    g.setBrush(glow);
    g.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return pix;
}

QIcon CidTrayIcon() {
    QPixmap pix = canvas(32, 32);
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

QPixmap CidCallPixmap(CidCallPicture picture) {
    QPixmap pix = canvas(16, 16);
    QPainter g(&pix);
    g.setRenderHint(QPainter::Antialiasing);
    QColor fill;
    switch (picture) {
    case CidCallPicture::Calling: fill = QColor(0xe0, 0x4b, 0x2a); break;
    case CidCallPicture::Busy: fill = QColor(0xf0, 0xa0, 0x1c); break;
    case CidCallPicture::Unanswered: fill = QColor(0x3a, 0x7b, 0xd5); break;
    case CidCallPicture::Done: fill = QColor(0x2e, 0x9e, 0x50); break;
    }
    g.setPen(Qt::NoPen);
    g.setBrush(fill);
    g.drawEllipse(QRectF(1, 1, 14, 14));
    g.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(Qt::NoBrush);
    switch (picture) {
    case CidCallPicture::Calling: // a bell's ring
        g.drawArc(QRectF(4.5, 4.5, 7, 7), 30 * 16, 120 * 16);
        g.drawPoint(QPointF(8, 10.5));
        break;
    case CidCallPicture::Busy: // two bars
        g.drawLine(QPointF(6, 5), QPointF(6, 11));
        g.drawLine(QPointF(10, 5), QPointF(10, 11));
        break;
    case CidCallPicture::Unanswered: // a dot
        g.setBrush(Qt::white);
        g.drawEllipse(QRectF(6, 6, 4, 4));
        break;
    case CidCallPicture::Done: { // a tick
        QPainterPath tick;
        tick.moveTo(4.5, 8.2);
        tick.lineTo(7, 10.6);
        tick.lineTo(11.5, 5.4);
        g.drawPath(tick);
        break;
    }
    }
    return pix;
}

QPixmap CidPopupIcon() {
    return CidTrayIcon().pixmap(32, 32);
}

QPixmap CidPopupClose() {
    QPixmap pix = canvas(16, 16);
    QPainter g(&pix);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.8, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(4, 4), QPointF(12, 12));
    g.drawLine(QPointF(12, 4), QPointF(4, 12));
    return pix;
}

QPixmap CidPopupMark(bool lineMark) {
    QPixmap pix = canvas(16, 16);
    QPainter g(&pix);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(lineMark ? QColor(16, 75, 129) : QColor(0, 61, 178));
    if (lineMark)
        g.drawRoundedRect(QRectF(3, 3, 10, 10), 2, 2);
    else
        g.drawEllipse(QRectF(3, 3, 10, 10));
    return pix;
}
