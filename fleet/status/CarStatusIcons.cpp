#include "fleet/status/CarStatusIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A round badge in the status's colour with a white mark: not in service a bar, in service a tick,
// under repair a cross, at an inspection a dot, scrapped an X, sold a triangle.
QPixmap drawIcon(int status) {
    static const QColor colours[6] = {QColor(128, 128, 128), QColor(34, 150, 60), QColor(230, 120, 20),
                                      QColor(40, 100, 210),  QColor(40, 40, 40),  QColor(150, 60, 170)};
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colours[status]);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QPen pen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (status) {
    case 0:
        p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
        break;
    case 1: {
        QPainterPath tick;
        tick.moveTo(4.5, 8.5);
        tick.lineTo(7, 11);
        tick.lineTo(11.5, 5);
        p.drawPath(tick);
        break;
    }
    case 2:
        p.drawLine(QPointF(8, 4), QPointF(8, 12));
        p.drawLine(QPointF(4, 8), QPointF(12, 8));
        break;
    case 3:
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
        break;
    case 4:
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
        break;
    default: {
        p.setBrush(Qt::white);
        const QPointF tri[3] = {QPointF(8, 4.5), QPointF(11.5, 11), QPointF(4.5, 11)};
        p.drawPolygon(tri, 3);
        break;
    }
    }
    return pm;
}

} // namespace

QPixmap CarStatusIcon(int status) {
    return drawIcon(status >= 0 && status <= 5 ? status : 1);
}
