// The grid's column header: one or two caption rows, with captions spanning columns or both rows.
#pragma once

#include <QHeaderView>

class SpreadModel;

class SpreadHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit SpreadHeader(QWidget* parent = nullptr);
    // Height of one caption row in pixels.
    void setCaptionRowHeight(int pixels);
    int captionRowHeight() const { return m_rowHeight; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    const SpreadModel* sheet() const;
    int m_rowHeight = 20;
    QRect m_painting; // the rectangle the paint running now covers
};
