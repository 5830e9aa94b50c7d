/*
 * Shows one page of templates as a grid of cards over ten page buttons and reports the clicks. The
 * set number picks the names, the number of cards and the columns from one table. A page button
 * only marks itself and emits pageChosen; the cards change when showPage is called with the rows.
 * The chosen page lives in the bar's tag, written by markPage and read by rememberedPage. While
 * gBusy is set, clicks on cards and page buttons are dropped.
 */
#include "sms/ui/TemplateCards.h"

#include "core/app/MousePointer.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The two strings are name stems; the constructor appends "_1", "_2" and so on for each card.
struct CardNames {
    const char* text;
    const char* title;
    int perPage;
    int columns;
};

// The position in this table is the set number, and the constructor clamps to 0 to 2, so a further
// row needs a wider clamp too.
const CardNames kSets[] = {
    {"LblTmpContent", "LblTmpSubject", 8, 4},
    {"LblTmpContentEdit", "LblTmpSubjectEdit", 8, 4},
    {"LblGroupContent", "LblGroupSubject", 4, 4},
};

} // namespace

TemplateCardSet::TemplateCardSet(int set, QWidget* parent) : QWidget(parent), m_set(qBound(0, set, 2)) {
    const CardNames& names = kSets[m_set];
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* cards = new QGridLayout;
    cards->setSpacing(4);
    for (int k = 1; k <= names.perPage; ++k) {
        auto* card = new QFrame(this);
        // Cards share the row evenly, however long their texts.
        card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        card->setObjectName(QStringLiteral("PicTmp_%1_%2").arg(m_set).arg(k));
        card->setFrameShape(QFrame::StyledPanel);
        card->setStyleSheet(QStringLiteral("QFrame#%1 { background: #fdfdf4; border: 1px solid #b6ccd3; "
                                           "border-radius: 8px; }")
                                .arg(card->objectName()));
        auto* inside = new QVBoxLayout(card);
        inside->setContentsMargins(3, 5, 3, 4);
        auto* text = new QLabel(card);
        text->setObjectName(QString::fromLatin1(names.text) + QStringLiteral("_%1").arg(k));
        text->setWordWrap(true);
        // A template's text is shown as typed, never read as markup.
        text->setTextFormat(Qt::PlainText);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setCursor(Qt::PointingHandCursor);
        text->setMinimumHeight(84);
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        QFont small = text->font();
        small.setPointSizeF(8);
        text->setFont(small);
        // Only the text label is watched, so a click on the title emits nothing.
        text->installEventFilter(this);
        auto* title = new QLabel(card);
        title->setObjectName(QString::fromLatin1(names.title) + QStringLiteral("_%1").arg(k));
        title->setAlignment(Qt::AlignCenter);
        title->setTextFormat(Qt::PlainText);
        title->setStyleSheet(QStringLiteral("color: #2d5b6b; font-weight: bold;"));
        inside->addWidget(text, 1);
        inside->addWidget(title);
        // `k` counts from 1: with 4 columns, card 6 goes to row 1, column 1.
        cards->addWidget(card, (k - 1) / names.columns, (k - 1) % names.columns);
        m_texts << text;
        m_titles << title;
    }
    for (int c = 0; c < names.columns; ++c)
        cards->setColumnStretch(c, 1);
    layout->addLayout(cards, 1);

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("PLPageCount_%1").arg(m_set));
    SetTag(m_bar, QStringLiteral("0"));
    auto* bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(2);
    bar->addStretch(1);
    for (int b = 0; b < 10; ++b) {
        auto* button = new QPushButton(QString::number(b + 1), m_bar);
        // Ten numbers a set keep the names apart: button 3 of set 1 is BtnPageCount_13.
        button->setObjectName(QStringLiteral("BtnPageCount_%1").arg(m_set * 10 + b));
        button->setAutoDefault(false);
        button->setFixedSize(26, 22);
        bar->addWidget(button);
        m_buttons << button;
        connect(button, &QPushButton::clicked, this, [this, b] {
            if (gBusy)
                return;
            // Marking comes first, so a slot that asks rememberedPage already gets the new page.
            markPage(b);
            Q_EMIT pageChosen(b);
        });
    }
    bar->addStretch(1);
    layout->addWidget(m_bar);
    markPage(0);
}

// A tag that is not a number gives page 0, and one out of range is clamped: 12 gives 9.
int TemplateCardSet::rememberedPage() const {
    bool ok = false;
    const int page = GetTag(m_bar).toInt(&ok);
    return ok ? qBound(0, page, 9) : 0;
}

// This needs the buttons and the bar in place, and it emits nothing, so it can also be called to
// restore a page.
void TemplateCardSet::markPage(int page) {
    SetTag(m_bar, QString::number(page));
    for (int b = 0; b < m_buttons.size(); ++b) {
        QFont font = m_buttons[b]->font();
        font.setBold(b == page);
        m_buttons[b]->setFont(font);
    }
}

// `page` counts from 0 and is not marked here. Null `rows` just empties the cards.
void TemplateCardSet::showPage(const SpreadModel* rows, int page) {
    // The earlier state is put back at the end, so a call from within a longer busy run does not
    // clear the flag too soon.
    const bool wasBusy = gBusy;
    gBusy = true;
    ShowHourglass();
    // Emptying the cards and tags first keeps a short last page from showing leftovers.
    for (int k = 0; k < perPage(); ++k) {
        m_texts[k]->clear();
        m_titles[k]->clear();
        SetTag(m_texts[k], QString());
        SetTag(m_titles[k], QString());
    }
    const int last = rows ? rows->maxRows() : 0;
    for (int k = 1; k <= perPage(); ++k) {
        // Rows count from 1: on page 2 with 8 cards, card 3 shows row 19. If there are 18 rows,
        // the loop stops there and the remaining cards stay empty.
        const int r = page * perPage() + k;
        if (r > last)
            break;
        m_texts[k - 1]->setText(rows->text(4, r).trimmed());
        m_titles[k - 1]->setText(rows->text(3, r).trimmed());
        // Only set 1 carries columns 1 and 2 in its tags; in the other sets they stay empty.
        if (m_set == 1) {
            SetTag(m_texts[k - 1], rows->text(1, r).trimmed());
            SetTag(m_titles[k - 1], rows->text(2, r).trimmed());
        }
    }
    RestorePointer();
    gBusy = wasBusy;
}

bool TemplateCardSet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // indexOf answers -1 for an object that is not one of the texts, which becomes card 0 and
        // is ignored.
        const int card = int(m_texts.indexOf(static_cast<QLabel*>(watched))) + 1;
        if (card > 0 && mouse->button() == Qt::LeftButton && !gBusy)
            Q_EMIT cardClicked(card);
    }
    return QWidget::eventFilter(watched, event);
}
