/*
 * Chooses a size for every button group and sets all geometry by hand, without a layout object.
 * Resizing, a new font or style, polishing and showing all lead to relayout(), which measures each
 * group at each size, lets FitRibbonGroups() choose and has place() apply the choice. Choosing and
 * placing use the same measuring methods, so the widths that were added up are the widths that are
 * drawn. Adding a group only records it; it gets its position at the next relayout().
 */
#include "shell/RibbonPage.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>

namespace {

constexpr int kMarginX = 4;
constexpr int kMarginY = 2;
constexpr int kGroupPadding = 4; // inside a group, left and right
constexpr int kSpacing = 1;      // between buttons
constexpr int kLineWidth = 3;    // the separator after each group
constexpr int kRows = 3;         // small buttons to a column

// These two sizes put the buttons side by side at full height; the other two stack them in
// columns.
bool isLarge(RibbonSize s) {
    return s == RibbonSize::Large || s == RibbonSize::Wrapped;
}

// A size serves as column index, so each row of widths must follow the order of RibbonSize.
int total(const QList<QList<int>>& widths, const QList<RibbonSize>& sizes) {
    int sum = 0;
    for (int g = 0; g < widths.size(); ++g)
        sum += widths[g][int(sizes[g])];
    return sum;
}

} // namespace

// Example: two groups of widths {100, 80, 60, 30} and 150 pixels. Large needs 200 and wrapped 160,
// so the right group goes to medium; 80 + 60 = 140 fits, and the left group stays wrapped.
QList<RibbonSize> FitRibbonGroups(const QList<QList<int>>& widths, int available) {
    QList<RibbonSize> sizes(widths.size(), RibbonSize::Large);
    if (total(widths, sizes) <= available)
        return sizes;
    sizes.fill(RibbonSize::Wrapped);
    for (RibbonSize smaller : {RibbonSize::Medium, RibbonSize::Small}) {
        for (qsizetype g = widths.size() - 1; g >= 0; --g) {
            if (total(widths, sizes) <= available)
                return sizes;
            // A group whose width is set by its caption gains nothing from smaller buttons and
            // keeps its larger ones. It is compared again in the round for small.
            if (widths[g][int(smaller)] < widths[g][int(sizes[g])])
                sizes[g] = smaller;
        }
    }
    // The sum can still exceed the space here, when even the narrowest choice is too wide.
    return sizes;
}

RibbonPage::RibbonPage(QWidget* parent) : QWidget(parent) {
    // Ignored lets the parent give the page any width, whatever sizeHint() says; Fixed holds the
    // height to the hint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void RibbonPage::addGroup(QFrame* box, const QList<RibbonButton*>& buttons, QLabel* caption) {
    // The page becomes the parent of the box and the line. Buttons and caption must already be
    // children of the box, because place() gives them coordinates inside it.
    box->setParent(this);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_groups << Group{box, buttons, caption, line, RibbonSize::Large};
    // Tells the parent layout that the hints have changed; it moves nothing in the page.
    updateGeometry();
}

QList<RibbonSize> RibbonPage::groupSizes() const {
    QList<RibbonSize> out;
    for (const Group& g : m_groups)
        out << g.size;
    return out;
}

int RibbonPage::buttonsHeight() const {
    // Room for a large icon over two lines of caption, so that the ribbon keeps its height.
    int h = 0;
    for (const Group& g : m_groups) {
        for (const RibbonButton* b : g.buttons)
            h = std::max(h, b->twoLineHeight());
    }
    return h;
}

// Seven small buttons make columns of 3, 3 and 1, each as wide as its widest button. Each button
// or column adds a gap, so the last gap is taken off at the end.
int RibbonPage::buttonsWidth(const Group& g, RibbonSize size) const {
    int w = 0;
    if (isLarge(size)) {
        for (const RibbonButton* b : g.buttons)
            w += b->sizeHintFor(size).width() + kSpacing;
    } else {
        for (qsizetype first = 0; first < g.buttons.size(); first += kRows) {
            int column = 0;
            for (qsizetype i = first; i < std::min(first + kRows, g.buttons.size()); ++i)
                column = std::max(column, g.buttons[i]->sizeHintFor(size).width());
            w += column + kSpacing;
        }
    }
    return w - kSpacing;
}

// Buttons 120 wide over a caption of 80 give 120 + 8 + 3 = 131, the separator included.
int RibbonPage::groupWidth(const Group& g, RibbonSize size) const {
    const int content = std::max(buttonsWidth(g, size), g.caption->sizeHint().width());
    return content + 2 * kGroupPadding + kLineWidth;
}

// The width at which relayout() can leave every group large.
QSize RibbonPage::sizeHint() const {
    int w = 2 * kMarginX;
    for (const Group& g : m_groups)
        w += groupWidth(g, RibbonSize::Large);
    return {w, minimumSizeHint().height()};
}

QSize RibbonPage::minimumSizeHint() const {
    int captionHeight = 0;
    for (const Group& g : m_groups)
        captionHeight = std::max(captionHeight, g.caption->sizeHint().height());
    // A page never asks for width: it shrinks its groups instead.
    return {0, 2 * kMarginY + buttonsHeight() + captionHeight};
}

void RibbonPage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    relayout();
}

void RibbonPage::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        updateGeometry();
        relayout();
    }
}

bool RibbonPage::event(QEvent* e) {
    // Sizes are known once the page is polished with its final font.
    if (e->type() == QEvent::Polish || e->type() == QEvent::Show)
        relayout();
    // The base class hands the event on to resizeEvent() and changeEvent(), so it must be called
    // for every type.
    return QWidget::event(e);
}

// The sizes are listed in the order of RibbonSize, because each row is indexed by its value.
void RibbonPage::relayout() {
    QList<QList<int>> widths;
    for (const Group& g : m_groups) {
        QList<int> row;
        for (RibbonSize s : {RibbonSize::Large, RibbonSize::Wrapped, RibbonSize::Medium, RibbonSize::Small})
            row << groupWidth(g, s);
        widths << row;
    }
    const QList<RibbonSize> sizes = FitRibbonGroups(widths, width() - 2 * kMarginX);
    int x = kMarginX;
    for (int i = 0; i < m_groups.size(); ++i) {
        place(m_groups[i], sizes[i], x);
        x += widths[i][int(sizes[i])];
    }
}

void RibbonPage::place(Group& g, RibbonSize size, int x) {
    g.size = size;
    for (RibbonButton* b : g.buttons)
        b->setRibbonSize(size);
    const int buttonsH = buttonsHeight();
    const int captionH = g.caption->sizeHint().height();
    const int boxW = groupWidth(g, size) - kLineWidth;
    const int contentW = buttonsWidth(g, size);
    g.box->setGeometry(x, kMarginY, boxW, buttonsH + captionH);
    g.line->setGeometry(x + boxW, kMarginY, kLineWidth, buttonsH + captionH);
    // Centres the buttons when the caption is the wider part.
    int bx = (boxW - contentW) / 2;
    if (isLarge(size)) {
        for (RibbonButton* b : g.buttons) {
            const int w = b->sizeHintFor(size).width();
            b->setGeometry(bx, 0, w, buttonsH);
            bx += w + kSpacing;
        }
    } else {
        // Whole pixels only: a height of 80 gives rows of 26 and leaves 2 pixels under the third.
        const int rowH = buttonsH / kRows;
        for (qsizetype first = 0; first < g.buttons.size(); first += kRows) {
            const qsizetype end = std::min(first + kRows, g.buttons.size());
            int column = 0;
            for (qsizetype i = first; i < end; ++i)
                column = std::max(column, g.buttons[i]->sizeHintFor(size).width());
            for (qsizetype i = first; i < end; ++i)
                g.buttons[i]->setGeometry(bx, int(i - first) * rowH, column, rowH);
            bx += column + kSpacing;
        }
    }
    g.caption->setGeometry(0, buttonsH, boxW, captionH);
}
