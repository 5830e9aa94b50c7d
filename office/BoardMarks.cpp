/*
 * Paints the boards' marks with QPainter and hands them out as pixmaps. A request enters at
 * BoardMarkPicture, which looks in its static array; a mark still missing there is painted by
 * make, which chooses size and strokes and lets draw supply the canvas. QPixmap needs a running
 * QGuiApplication, so no mark may be asked for before that exists, and the array has no lock, so
 * calls belong on the GUI thread.
 */
#include "office/BoardMarks.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

QPixmap draw(QSize size, const std::function<void(QPainter&)>& paint) {
    QPixmap pm(size);
    // A new QPixmap starts with undefined pixels; without this fill they would show around the
    // mark.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return pm;
}

QPixmap make(BoardMark mark) {
    switch (mark) {
    case BoardMark::New:
        return draw({11, 11}, [](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xE0, 0x20, 0x20));
            p.drawRoundedRect(QRectF(0, 0, 11, 11), 2, 2);
            QFont f;
            f.setPixelSize(9);
            f.setBold(true);
            p.setFont(f);
            p.setPen(Qt::white);
            p.drawText(QRect(0, 0, 11, 11), Qt::AlignCenter, QStringLiteral("N"));
        });
    case BoardMark::Bullet:
        return draw({4, 4}, [](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xF0, 0x8C, 0x20));
            // A circle of 3 in a square of 4 leaves half a pixel on each side for the smoothed
            // edge.
            p.drawEllipse(QRectF(0.5, 0.5, 3, 3));
        });
    case BoardMark::Reply:
        return draw({8, 7}, [](QPainter& p) {
            p.setPen(QPen(QColor(0x2E, 0x9A, 0x3C), 1.2));
            QPainterPath path;
            path.moveTo(1, 0);
            path.lineTo(1, 5);
            path.lineTo(7, 5);
            p.drawPath(path);
            // Both strokes end at (7, 5), where the path ends, and so form the arrow's head.
            p.drawLine(QPointF(5, 3), QPointF(7, 5));
            p.drawLine(QPointF(5, 7), QPointF(7, 5));
        });
    case BoardMark::FirstPost:
        return draw({12, 11}, [](QPainter& p) {
            QFont f;
            f.setPixelSize(10);
            f.setBold(true);
            p.setFont(f);
            p.setPen(QColor(0x3A, 0x6E, 0xC8));
            p.drawText(QRect(0, 0, 12, 11), Qt::AlignCenter, QStringLiteral("Q."));
        });
    case BoardMark::Attachment:
        return draw({12, 12}, [](QPainter& p) {
            p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(3.5, 1, 5, 10), 2.5, 2.5);
            p.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
        });
    }
    return {};
}

} // namespace

QPixmap BoardMarkPicture(BoardMark mark) {
    static QPixmap made[5];
    // The enum's value is the index, New at 0 to Attachment at 4, so a new mark needs a longer
    // array.
    QPixmap& pm = made[int(mark)];
    if (pm.isNull())
        pm = make(mark);
    return pm;
}
