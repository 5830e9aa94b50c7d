// One set of template cards with its bar of ten page buttons: the send page's and the template
// editor's eight cards in two rows, the group-send page's four in one. A card shows a template's
// text over its title; the page shown is remembered in the Tag of the bar.
#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class SpreadModel;

class TemplateCardSet : public QWidget {
    Q_OBJECT
public:
    // Set 0 the send page, 1 the template editor, 2 the group-send page.
    explicit TemplateCardSet(int set, QWidget* parent = nullptr);

    int set() const { return m_set; }
    int perPage() const { return int(m_texts.size()); }
    QLabel* text(int card) const { return m_texts.value(card - 1); }    // card from 1
    QLabel* title(int card) const { return m_titles.value(card - 1); }
    QPushButton* pageButton(int page) const { return m_buttons.value(page); } // page from 0
    // The page the bar remembers (its Tag), 0 when none.
    int rememberedPage() const;

    // One page of the templates in `rows` (fields TempLSeq, TempLCd, TempLSubNm, TempLContent).
    void showPage(const SpreadModel* rows, int page);
    // A page button: the page remembered and its button bold; the caller shows the page.
    void markPage(int page);

Q_SIGNALS:
    void pageChosen(int page);
    void cardClicked(int card);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_set;
    QWidget* m_bar;
    QList<QLabel*> m_texts, m_titles;
    QList<QPushButton*> m_buttons;
};
