/*
 * Draws a calendar cell as a flat push button: fill, border, then its text one line at a time. The
 * button's text holds the lines joined by CR LF; painting shows those that fit the cell's height,
 * and the tooltip gives the full list. The colour setters only store state and schedule a repaint.
 */
#include "office/ui/DayButton.h"

#include "office/MonthCalendar.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

DayButton::DayButton(QWidget* parent) : QPushButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    // The cells share the month area among them, however tall it is.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont f(QStringLiteral("굴림"));
    f.setPointSizeF(9);
    setFont(f);
}

void DayButton::setBackColor(ColorRef c) {
    if (m_back == c)
        return;
    m_back = c;
    update();
}

// No early return on an equal colour: the call must also end the system colour mode.
void DayButton::setForeColor(ColorRef c) {
    m_fore = c;
    m_systemFore = false;
    update();
}

void DayButton::setSystemForeColor() {
    m_systemFore = true;
    update();
}

// Empty text gives an empty list, where split alone would give one empty line.
QStringList DayButton::lines() const {
    return text().isEmpty() ? QStringList() : text().split(QStringLiteral("\r\n"));
}

void DayButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, ColorFromRef(m_back));
    p.setPen(ColorFromRef(MonthCalendar::PaintOf(MonthCalendar::Paint::Border)));
    // A one-pixel pen draws the right and bottom edges just outside the rectangle, hence the -1.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (isDown()) {
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(r.adjusted(1, 1, -2, -2));
    }
    p.setPen(m_systemFore ? palette().color(QPalette::ButtonText) : ColorFromRef(m_fore));
    p.setFont(font());
    const QFontMetrics fm(font());
    const QRect inner = textRect();
    int y = inner.top();
    for (const QString& line : shownLines()) {
        p.drawText(QRect(inner.left(), y, inner.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(line, Qt::ElideRight, inner.width()));
        y += fm.height();
    }
}

QRect DayButton::textRect() const {
    return rect().adjusted(4, 3, -3, -2);
}

QStringList DayButton::shownLines() const {
    // Whole rows only: a cell 60 high leaves 55, so a font height of 15 gives 3 rows. qMax
    // prevents division by zero.
    const int rows = textRect().height() / qMax(1, QFontMetrics(font()).height());
    return MonthCalendar::FittingLines(lines(), rows);
}

bool DayButton::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        const QStringList all = lines();
        if (all.size() > 1)
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), all.join(QLatin1Char('\n')), this);
        else
            QToolTip::hideText();
        // Handled here even with nothing to show, so QWidget's own tooltip never appears.
        return true;
    }
    return QPushButton::event(e);
}
