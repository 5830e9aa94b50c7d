// One day cell of the month calendars: a button whose caption is several lines, drawn from its
// top left (the day number, then one line per item), on its own background and text colour.
#pragma once

#include "core/grid/SpreadTypes.h"

#include <QPushButton>

class DayButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(uint BackColor READ backColor)
    Q_PROPERTY(uint ForeColor READ foreColor)
public:
    explicit DayButton(QWidget* parent = nullptr);

    // 0x00BBGGRR values.
    ColorRef backColor() const { return m_back; }
    ColorRef foreColor() const { return m_fore; }
    void setBackColor(ColorRef c);
    void setForeColor(ColorRef c);
    // The text colour of the weekday columns 1 to 5: the system's button text.
    void setSystemForeColor();
    bool hasSystemForeColor() const { return m_systemFore; }

    // The caption's lines, split at its line breaks (CR LF).
    QStringList lines() const;
    // The lines as drawn at the cell's present size: those that fit, the last row "+N" for the
    // items left out.
    QStringList shownLines() const;

    QSize sizeHint() const override { return {60, 40}; }
    QSize minimumSizeHint() const override { return {20, 16}; }

protected:
    void paintEvent(QPaintEvent* e) override;
    // A cell too narrow for its lines shows them whole as its tip.
    bool event(QEvent* e) override;

private:
    QRect textRect() const;

    ColorRef m_back = 0xFFFFFF;
    ColorRef m_fore = 0;
    bool m_systemFore = true;
};
