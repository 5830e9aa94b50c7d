// Draws the grid's cells: text, centred pictures and check boxes, push buttons, edge lines; edits
// unlocked cells.
#pragma once

#include <QStyledItemDelegate>

class SpreadDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit SpreadDelegate(QObject* parent = nullptr);
    // Row mode draws no focus frame around the current cell.
    void setRowMode(bool on) { m_rowMode = on; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

Q_SIGNALS:
    void buttonClicked(const QModelIndex& index);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    bool m_rowMode = false;
};
