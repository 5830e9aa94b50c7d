/*
 * Draws and edits the cells of a sheet according to the roles its model supplies. Painting has two
 * layers: paintCell draws the content, leaving ordinary cells to Qt and drawing pictures, buttons
 * and check boxes itself, and paintBorders then puts the edge lines on top. Mouse events on button
 * and check box cells are handled in editorEvent, which emits a signal or toggles the model's
 * value without opening an editor. Text cells are edited in a QLineEdit that exchanges its text
 * with the model through EditRole.
 */
#include "widgets/SpreadDelegate.h"

#include "core/SpreadFormat.h"
#include "core/SpreadModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

SpreadDelegate::SpreadDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void SpreadDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(SpreadModel::FontBoldRole).toBool())
        option->font.setBold(true);
    // In row mode no single cell shows the focus frame.
    if (m_rowMode)
        option->state &= ~QStyle::State_HasFocus;
}

namespace {

// The lines a cell has on its edges, drawn just inside the cell.
void paintBorders(QPainter* painter, const QRect& r, const QModelIndex& index) {
    // The order must match the cases of the switch below: left, top, right, bottom.
    const int roles[] = {SpreadModel::BorderLeftRole, SpreadModel::BorderTopRole, SpreadModel::BorderRightRole,
                         SpreadModel::BorderBottomRole};
    for (int side = 0; side < 4; ++side) {
        // A cell without a line on this side returns an invalid value; a pen of style NoPen counts
        // the same.
        const QVariant v = index.data(roles[side]);
        if (!v.isValid())
            continue;
        QPen pen = v.value<QPen>();
        if (pen.style() == Qt::NoPen)
            continue;
        // Colour and style come from the model, but the width is always one pixel; a cosmetic pen
        // keeps that width when the painter is scaled.
        pen.setWidth(1);
        pen.setCosmetic(true);
        painter->save();
        painter->setPen(pen);
        switch (side) {
        case 0:
            painter->drawLine(r.topLeft(), r.bottomLeft());
            break;
        case 1:
            painter->drawLine(r.topLeft(), r.topRight());
            break;
        case 2:
            painter->drawLine(r.topRight(), r.bottomRight());
            break;
        default:
            painter->drawLine(r.bottomLeft(), r.bottomRight());
            break;
        }
        painter->restore();
    }
}

} // namespace

void SpreadDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    // The content goes first, because its background fills the cell and would cover the lines.
    paintCell(painter, option, index);
    paintBorders(painter, option.rect, index);
}

void SpreadDelegate::paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const int type = index.data(SpreadModel::CellTypeRole).toInt();
    // Qt's own paint calls initStyleOption itself, so bold text and row mode apply to these cells
    // too.
    if (type != Spread::Picture && type != Spread::Button && type != Spread::CheckBox) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    // The option passed in has only the general state; text, font, alignment and check state of
    // this cell are filled in here, and everything below reads them from opt.
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();

    // Background and selection first, then the cell's own content in its place.
    QStyleOptionViewItem panel = opt;
    // Text, icon and check indicator are taken out of this copy so that the style draws only the
    // panel; otherwise the content would appear twice.
    panel.text.clear();
    panel.icon = QIcon();
    panel.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration |
                        QStyleOptionViewItem::HasCheckIndicator);
    style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);

    // One pixel on each side stays free for the border lines: a cell of 80 by 20 leaves 78 by 18.
    const QRect area = opt.rect.adjusted(1, 1, -1, -1);
    if (type == Spread::Picture) {
        const QPixmap pm = qvariant_cast<QPixmap>(index.data(Qt::DecorationRole));
        if (pm.isNull())
            return;
        // The size is in logical pixels, so a high-resolution picture is not drawn too large.
        // Pictures are only ever shrunk: 100 by 50 in an area of 78 by 18 becomes 36 by 18, and a
        // smaller one keeps its size.
        QSize size = pm.deviceIndependentSize().toSize();
        if (size.width() > area.width() || size.height() > area.height())
            size.scale(area.size(), Qt::KeepAspectRatio);
        painter->drawPixmap(QStyle::alignedRect(opt.direction, opt.displayAlignment, size, area), pm);
    } else if (type == Spread::Button) {
        QStyleOptionButton button;
        button.rect = area;
        button.text = index.data(SpreadModel::ButtonTextRole).toString();
        // The button is only a drawing, with no widget behind it, so it always looks raised and
        // enabled; clicks arrive in editorEvent.
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.palette = opt.palette;
        button.fontMetrics = opt.fontMetrics;
        style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
    } else {
        QStyleOptionViewItem check = opt;
        const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, widget),
                         style->pixelMetric(QStyle::PM_IndicatorHeight, &opt, widget));
        check.rect = QStyle::alignedRect(opt.direction, Qt::AlignCenter, size, area);
        // On and Off are separate bits, so both are cleared before one is set. Any state other
        // than Checked is drawn as Off.
        check.state &= ~(QStyle::State_On | QStyle::State_Off);
        check.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
    }
}

bool SpreadDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) {
    const int type = index.data(SpreadModel::CellTypeRole).toInt();
    if (type != Spread::Button && type != Spread::CheckBox)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (event->type() == QEvent::MouseButtonDblClick && type == Spread::CheckBox)
        return true; // a double click is two toggles, not an edit
    // Cells act on the release. Other events return false, which leaves them to the view, for
    // example a press that selects the cell.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A release outside the cell does nothing, so the user can still back out by dragging away
    // before letting go.
    if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
        return false;
    if (type == Spread::Button) {
        Q_EMIT buttonClicked(index);
        return true;
    }
    // A check box whose flags lack ItemIsUserCheckable is shown but cannot be toggled.
    if (!(model->flags(index) & Qt::ItemIsUserCheckable))
        return false;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // The answer is the model's own: a refused change counts as an event not handled.
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

QWidget* SpreadDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    // The editor takes the cell's alignment, so the text does not jump when editing starts.
    edit->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    return edit;
}

void SpreadDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // Reads the value for editing, not the displayed text, which may be formatted differently.
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(GridValueText(index.data(Qt::EditRole)));
}

// The text is passed on as a string; turning it into the cell's type is left to the model.
void SpreadDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    // The sheet refuses what its cell cannot hold (text in an amount, an amount out of range).
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}
