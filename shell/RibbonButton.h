// A ribbon command button that shows itself in the size its group has room for: a large icon
// with the caption under it on one line or broken onto two, a small icon with the caption beside
// it, or a small icon alone with the caption as its tooltip. text() stays the caption as given.
#pragma once

#include <QToolButton>

enum class RibbonSize {
    Large,   // large icon, caption on one line
    Wrapped, // large icon, a long caption on two lines
    Medium,  // small icon, caption beside it; three buttons to a column
    Small,   // small icon alone, caption as tooltip; three buttons to a column
};

class RibbonButton : public QToolButton {
    Q_OBJECT
public:
    RibbonButton(const QString& caption, QWidget* parent);

    void setRibbonSize(RibbonSize size);
    RibbonSize ribbonSize() const { return m_size; }
    // The text drawn on the button: empty when the icon stands alone.
    QString shownText() const { return shownText(m_size); }
    QString shownText(RibbonSize size) const;
    QSize sizeHintFor(RibbonSize size) const;
    // The height of a large button whose caption takes two lines.
    int twoLineHeight() const;
    QSize sizeHint() const override { return sizeHintFor(m_size); }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void initStyleOption(QStyleOptionToolButton* option) const override;

private:
    void styleOption(QStyleOptionToolButton* option, RibbonSize size) const;
    QSize measure(QStyleOptionToolButton& opt, RibbonSize size) const;

    RibbonSize m_size = RibbonSize::Large;
};

// Breaks a caption onto two lines: at a blank when it has one, else before a common closing
// word ("관리", "현황"...), else where the longer line is shortest, the first line the longer.
// Captions shorter than four letters stay whole.
QString WrapRibbonCaption(const QString& caption);
