// The grid's column header: one or two caption rows, with captions spanning columns or both rows.
#pragma once

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QPixmap>

class QStyleOptionHeader;
class SpreadModel;

class SpreadHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit SpreadHeader(QWidget* parent = nullptr);
    // Height of one caption row in pixels.
    void setCaptionRowHeight(int pixels);
    int captionRowHeight() const { return m_rowHeight; }
    QSize sizeHint() const override;
    // On: each caption is drawn once into a picture of its own and shown from it while nothing it
    // is drawn from changes (its text, size, sort arrow, state, the font, palette and style); off:
    // drawn by the style at every paint, the reference the kept pictures match.
    void setKeptCaptions(bool on);
    bool keptCaptions() const { return m_kept; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    struct CaptionKey {
        QSize size;
        QString text;
        int sort = 0, state = 0, position = 0, selected = 0, align = 0;
        bool operator==(const CaptionKey& o) const {
            return size == o.size && sort == o.sort && state == o.state && position == o.position &&
                   selected == o.selected && align == o.align && text == o.text;
        }
    };
    friend size_t qHash(const CaptionKey& k, size_t seed) {
        return qHash(k.text, seed ^ (size_t(k.size.width()) << 16) ^ size_t(k.size.height()) ^
                                 (size_t(k.sort) << 8) ^ (size_t(k.state) << 24) ^ size_t(k.position) ^
                                 (size_t(k.align) << 4));
    }
    const SpreadModel* sheet() const;
    // The caption drawn from its kept picture; false when the painter or the style's drawing does
    // not allow it (the caller draws it the style's way).
    bool drawKept(QPainter* painter, const QStyleOptionHeader& opt) const;
    int m_rowHeight = 20;
    QRect m_painting; // the rectangle the paint running now covers
    bool m_kept = true;
    // A null picture: the style's drawing leaves pixels not fully covered, drawn straight.
    mutable QHash<CaptionKey, QPixmap> m_captions;
    mutable qint64 m_captionBytes = 0;
    mutable QFont m_captionFont;
    mutable qint64 m_captionPalette = 0;
    mutable const QStyle* m_captionStyle = nullptr;
};
