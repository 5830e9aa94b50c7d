// Draws the grid's cells: text, centred pictures and check boxes, push buttons, edge lines; edits
// unlocked cells.
//
// Text and picture cells are drawn straight from the sheet's look of the cell (one read, one text
// layout) with the pixels that the style's item painter gives them; check boxes, buttons, a cell
// being edited, the focus frame and styles other than Fusion go the standard way.
#pragma once

#include <QList>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <memory>

class SpreadDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit SpreadDelegate(QObject* parent = nullptr);
    ~SpreadDelegate() override;
    // Row mode draws no focus frame around the current cell.
    void setRowMode(bool on) { m_rowMode = on; }
    // Off: every cell through the standard item painter (the reference the direct one matches).
    void setDirectPaint(bool on) { m_direct = on; }
    bool directPaint() const { return m_direct; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

Q_SIGNALS:
    void buttonClicked(const QModelIndex& index);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    bool paintDirect(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    bool m_rowMode = false;
    bool m_direct = true;
    mutable QList<QPersistentModelIndex> m_editing; // cells with an editor open
    class TextCache;
    std::unique_ptr<TextCache> m_texts;
};
