// The grid's row header: the rows' numbers (or a row's caption) down the left side, a click on one
// selecting its row. The table view keeps its rows' places in it; what the header measures and
// paints is worked out once for each text, however many rows the list holds. The grid's frozen
// part keeps its rows' places in one too (hidden there), so that rows added at the end cost both
// views one pass.
#pragma once

#include <QHash>
#include <QHeaderView>
#include <QPixmap>

class SpreadRowHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit SpreadRowHeader(QWidget* parent = nullptr);
    // As wide as the widest text of the first and the last hundred rows, as the base measures;
    // each text is measured once.
    QSize sizeHint() const override;

    // A header that follows another view's scrolling (the grid's frozen part) need not keep the
    // places of a long list's rows below those that view has reached: a million rows' count then
    // costs it nothing until the grid scrolls there. Past a few thousand rows it keeps the rows down
    // to `reach` (at least); any row shown lies above it, and scrolling reaches further.
    void setFollowing(bool on);
    void reach(int rows);
    void reset() override;

protected Q_SLOTS:
    // Takes the place of the base's slot, which the model's rowsInserted reaches by name: the base
    // copies its default section into every new place one by one, a few milliseconds a million
    // rows when a list's exact count arrives. Rows added after the last of plain sections (none
    // moved or hidden, of a fixed or interactive height, the last not stretched) take their places
    // through the header's own layout of new sections instead, in one pass; any other insertion is
    // the base's.
    void sectionsInserted(const QModelIndex& parent, int logicalFirst, int logicalLast);
    // After the base's removal, which passes over rows it never held.
    void rowsGone();

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void changeEvent(QEvent* event) override;

private:
    // The rows a following header keeps of `rows` in the model.
    int held(int rows) const;
    // The sections brought to what it keeps: the model's rows, or as far as it reaches.
    void fit();

    bool m_following = false;
    int m_reach = 0;

    QSize textSize(int logicalIndex, const QString& text) const;
    void forget() const;

    // What each text measured (a million rows' numbers repeat from search to search), and the
    // sections last painted: a repaint of the same rows draws their pictures again.
    mutable QHash<QString, QSize> m_sizes;
    struct Look {
        QString text;
        QSize size;
        int state = 0;
        int position = 0;
        int selected = 0;
        int align = 0;
        bool operator==(const Look& o) const {
            return text == o.text && size == o.size && state == o.state && position == o.position &&
                   selected == o.selected && align == o.align;
        }
    };
    friend size_t qHash(const Look& look, size_t seed) {
        return qHashMulti(seed, look.text, look.size.width(), look.size.height(), look.state, look.position,
                          look.selected, look.align);
    }
    mutable QHash<Look, QPixmap> m_pictures;
    mutable qint64 m_paletteKey = 0;
    mutable qreal m_ratio = 0;
};
