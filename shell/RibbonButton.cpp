/*
 * Draws and measures a ribbon button in four sizes: large, large with a wrapped caption, medium
 * with the caption beside a small icon, and small with the icon alone. The button keeps its full
 * caption in text(), while styleOption puts the text for a given size into the style option.
 * Painting uses the current size through initStyleOption; sizeHintFor uses the same path for any
 * size, so a layout can compare sizes without changing the button.
 */
#include "shell/RibbonButton.h"

#include <QApplication>
#include <QStyleOptionToolButton>

namespace {

constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;
// A large button is at least as wide as a caption of four Hangul letters; shorter ones stay whole.
const QString kFourLetters = QStringLiteral("가나다라");

// Words that end many captions: a break before them reads naturally.
const QStringList& closingWords() {
    static const QStringList words{
        QStringLiteral("관리"),   QStringLiteral("현황"),   QStringLiteral("설정"),
        QStringLiteral("번호"),   QStringLiteral("요금"),   QStringLiteral("대상"),
        QStringLiteral("메시지"), QStringLiteral("영수증"), QStringLiteral("게시"),
    };
    return words;
}

} // namespace

// Breaks a caption into two lines at the position with the lowest rank. 계약서관리 breaks after three
// letters: 관리 is a closing word, so the rank is 10000 + 300 + 97 = 10397, against 20398 for a
// break after two. Captions under four characters come back on one line.
QString WrapRibbonCaption(const QString& caption) {
    const QString text = caption.trimmed();
    if (text.size() < 4)
        return text;
    int best = -1;
    int bestRank = 0;
    // Leaves at least two characters on either side of the break, counted before blanks are
    // trimmed.
    for (int i = 2; i <= text.size() - 2; ++i) {
        const QString first = text.left(i).trimmed();
        const QString second = text.mid(i).trimmed();
        if (first.isEmpty() || second.isEmpty())
            continue;
        const bool atBlank = text.at(i - 1).isSpace() || text.at(i).isSpace();
        const bool beforeWord = closingWords().contains(second);
        const int longer = int(std::max(first.size(), second.size()));
        // Lower is better: a natural break first, then the shorter longer line, then a longer first line.
        const int kind = atBlank ? 0 : beforeWord ? 1 : 2;
        // The weights keep the criteria apart for captions under 100 characters. Five letters
        // without a natural break give 20398 for 2+3 and 20397 for 3+2, so the longer first line
        // wins.
        const int rank = kind * 10000 + longer * 100 + (100 - int(first.size()));
        // On equal ranks the earlier break stays, as with the two positions around a single blank,
        // which give the same lines.
        if (best < 0 || rank < bestRank) {
            best = i;
            bestRank = rank;
        }
    }
    if (best < 0)
        return text;
    return text.left(best).trimmed() + QLatin1Char('\n') + text.mid(best).trimmed();
}

RibbonButton::RibbonButton(const QString& caption, QWidget* parent) : QToolButton(parent) {
    setText(caption);
    setAutoRaise(true);
    setRibbonSize(RibbonSize::Large);
}

void RibbonButton::setRibbonSize(RibbonSize size) {
    m_size = size;
    // Large and Wrapped share icon size and caption position and differ only in the text that
    // shownText returns.
    const bool large = size == RibbonSize::Large || size == RibbonSize::Wrapped;
    setIconSize(large ? QSize(kLargeIcon, kLargeIcon) : QSize(kSmallIcon, kSmallIcon));
    setToolButtonStyle(large                        ? Qt::ToolButtonTextUnderIcon
                       : size == RibbonSize::Medium ? Qt::ToolButtonTextBesideIcon
                                                    : Qt::ToolButtonIconOnly);
    // Only a caption that is not on the button comes as a tooltip.
    setToolTip(size == RibbonSize::Small ? text().trimmed() : QString());
    // The new size changes the space the button needs, so the layout has to be told as well as the
    // painting.
    updateGeometry();
    update();
}

QString RibbonButton::shownText(RibbonSize size) const {
    switch (size) {
    case RibbonSize::Large:
    case RibbonSize::Medium:
        return text().trimmed();
    case RibbonSize::Wrapped: {
        // Broken only where that makes the button narrower.
        const QString caption = text().trimmed();
        // The limit is the same four-letter width that measure uses as a minimum, so breaking a
        // narrower caption would gain nothing.
        return fontMetrics().horizontalAdvance(caption) > fontMetrics().horizontalAdvance(kFourLetters)
                   ? WrapRibbonCaption(caption)
                   : caption;
    }
    case RibbonSize::Small:
        return {};
    }
    return {};
}

void RibbonButton::styleOption(QStyleOptionToolButton* option, RibbonSize size) const {
    // Calls the base version by name: the virtual one would come back here through this class's
    // override and never end.
    QToolButton::initStyleOption(option);
    const bool large = size == RibbonSize::Large || size == RibbonSize::Wrapped;
    option->iconSize = large ? QSize(kLargeIcon, kLargeIcon) : QSize(kSmallIcon, kSmallIcon);
    option->toolButtonStyle = large                        ? Qt::ToolButtonTextUnderIcon
                              : size == RibbonSize::Medium ? Qt::ToolButtonTextBesideIcon
                                                           : Qt::ToolButtonIconOnly;
    option->text = shownText(size);
}

void RibbonButton::initStyleOption(QStyleOptionToolButton* option) const {
    styleOption(option, m_size);
}

QSize RibbonButton::sizeHintFor(RibbonSize size) const {
    // Applies the style and its font first; measured before that, the caption could get the wrong
    // size.
    ensurePolished();
    QStyleOptionToolButton opt;
    styleOption(&opt, size);
    return measure(opt, size);
}

// Gives the height of a button with two caption lines, even where this button's own caption fits
// on one.
int RibbonButton::twoLineHeight() const {
    ensurePolished();
    QStyleOptionToolButton opt;
    styleOption(&opt, RibbonSize::Wrapped);
    opt.text = QStringLiteral("가\n가");
    return measure(opt, RibbonSize::Wrapped).height();
}

QSize RibbonButton::measure(QStyleOptionToolButton& opt, RibbonSize size) const {
    // As QToolButton measures itself, from the text that is drawn rather than text().
    const QFontMetrics fm = fontMetrics();
    // Starts from the icon and adds the caption. Under a 32-pixel icon, a two-line text 30 pixels
    // high gives 32 + 4 + 30 = 66 in height. Beside a 16-pixel icon, a text 60 wide with blanks of
    // 4 gives 16 + 4 + 68 = 88 in width.
    int w = opt.iconSize.width();
    int h = opt.iconSize.height();
    if (opt.toolButtonStyle != Qt::ToolButtonIconOnly) {
        QSize textSize = fm.size(Qt::TextShowMnemonic, opt.text);
        textSize.setWidth(textSize.width() + fm.horizontalAdvance(QLatin1Char(' ')) * 2);
        if (opt.toolButtonStyle == Qt::ToolButtonTextUnderIcon) {
            h += 4 + textSize.height();
            w = std::max({w, textSize.width(),
                          fm.horizontalAdvance(kFourLetters) + fm.horizontalAdvance(QLatin1Char(' ')) * 2});
        } else {
            w += 4 + textSize.width();
            h = std::max(h, textSize.height());
        }
    }
    // Beside a small icon the drop-down arrow needs room of its own.
    if (menu() && size != RibbonSize::Large && size != RibbonSize::Wrapped)
        w += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, this);
    opt.rect.setSize(QSize(w, h));
    // The style adds its own frame and margins to the content size.
    return style()->sizeFromContents(QStyle::CT_ToolButton, &opt, QSize(w, h), this);
}
