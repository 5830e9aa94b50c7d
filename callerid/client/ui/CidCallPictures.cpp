/*
 * Paints the client's small pictures in code, so no image files are needed for them. The pictures
 * of 16 by 16 start from CidCanvas and are drawn with antialiasing; the popup's large icon is
 * taken from the tray icon.
 */
#include "callerid/client/ui/CidCallPictures.h"
#include "callerid/ui/CidPictures.h"

#include <QPainter>
#include <QPainterPath>

QPixmap CidCallPixmap(CidCallPicture picture) {
    QPixmap pix = CidCanvas(16, 16);
    QPainter g(&pix);
    g.setRenderHint(QPainter::Antialiasing);
    // A new picture needs a case in both switches: without one here the fill stays an invalid
    // colour, and without one below the disc has no sign.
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
    // Clears the disc's brush, or the path of the tick would be filled as an area instead of drawn
    // as a line.
    g.setBrush(Qt::NoBrush);
    switch (picture) {
    case CidCallPicture::Calling: // a bell's ring
        // Angles are in sixteenths of a degree, counter-clockwise from three o'clock: from 30 to
        // 150 degrees, an arc over the top.
        g.drawArc(QRectF(4.5, 4.5, 7, 7), 30 * 16, 120 * 16);
        g.drawPoint(QPointF(8, 10.5));
        break;
    case CidCallPicture::Busy: // two bars
        g.drawLine(QPointF(6, 5), QPointF(6, 11));
        g.drawLine(QPointF(10, 5), QPointF(10, 11));
        break;
    case CidCallPicture::Unanswered: // a dot
        // The white pen is still set and adds 0.9 on each side, so the dot is about 5.8 across.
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
    QPixmap pix = CidCanvas(16, 16);
    QPainter g(&pix);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.8, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(4, 4), QPointF(12, 12));
    g.drawLine(QPointF(12, 4), QPointF(4, 12));
    return pix;
}

QPixmap CidPopupMark(bool lineMark) {
    QPixmap pix = CidCanvas(16, 16);
    QPainter g(&pix);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    // The colours equal those of the popup's line and number texts, so each mark matches the label
    // beside it; change them together.
    g.setBrush(lineMark ? QColor(16, 75, 129) : QColor(0, 61, 178));
    if (lineMark)
        g.drawRoundedRect(QRectF(3, 3, 10, 10), 2, 2);
    else
        g.drawEllipse(QRectF(3, 3, 10, 10));
    return pix;
}
