/*
 * Paints the cells of a grid and handles the editing and clicking of them. A cell first goes to a
 * direct painter, which reads its whole look from the sheet in one call; where that declines, the
 * style's item painter draws it from the model's roles and the edge lines follow. Laid-out texts
 * are kept between paints in a cache that holds for one font and one elide mode at a time. Opening
 * an editor notes its cell in a list, which sends that cell down the standard way until the editor
 * is destroyed. Clicks on buttons become a signal, clicks on check boxes a change in the model.
 */
#include "widgets/grid/SpreadDelegate.h"

#include "core/grid/SpreadFormat.h"
#include "core/grid/SpreadModel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QTextLayout>

#include <memory>
#include <unordered_map>

SpreadDelegate::SpreadDelegate(QObject* parent) : QStyledItemDelegate(parent), m_texts(std::make_unique<TextCache>()) {}

SpreadDelegate::~SpreadDelegate() = default;

// Both the base painter and paintCell get their option from here. The base goes first because it
// may replace the option's font with the model's; bold set before it could be lost. Dropping
// State_HasFocus is what keeps the style from drawing a focus frame in row mode.
void SpreadDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(SpreadModel::FontBoldRole).toBool())
        option->font.setBold(true);
    if (m_rowMode)
        option->state &= ~QStyle::State_HasFocus;
}

namespace {

// The lines a cell has on its edges, drawn just inside the cell. A solid line on a painter that
// only moves is a 1-pixel fill of the same pixels (its end included, as the square and round caps
// draw it): a grid of thousands of narrow cells draws one per cell.
void paintBorderLines(QPainter* painter, const QRect& r, const QVariant (&sides)[4]) {
    // An empty rectangle, antialiasing or a scaled or rotated painter would make a fill differ
    // from a drawn line, so these use the pen below.
    const bool plain = !r.isEmpty() && !painter->testRenderHint(QPainter::Antialiasing) &&
                       painter->transform().type() <= QTransform::TxTranslate;
    for (int side = 0; side < 4; ++side) {
        const QVariant& v = sides[side];
        // An invalid value means the cell has no line on that side, just as a pen of style NoPen
        // does.
        if (!v.isValid())
            continue;
        QPen pen = v.value<QPen>();
        if (pen.style() == Qt::NoPen)
            continue;
        if (plain && pen.style() == Qt::SolidLine && pen.capStyle() != Qt::FlatCap &&
            pen.brush().style() == Qt::SolidPattern) {
            // QRect's right and bottom are the last pixels inside it: for a cell at (10, 20) of 50
            // by 18, the right line fills x = 59 and the bottom line y = 37, neither touching the
            // neighbouring cell.
            const QRect line = side == 0   ? QRect(r.left(), r.top(), 1, r.height())
                               : side == 1 ? QRect(r.left(), r.top(), r.width(), 1)
                               : side == 2 ? QRect(r.right(), r.top(), 1, r.height())
                                           : QRect(r.left(), r.bottom(), r.width(), 1);
            painter->fillRect(line, pen.color());
            continue;
        }
        // The line is one pixel thick whatever width the pen came with, as in the filled case, and
        // cosmetic so that a scaled painter does not thicken it.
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

void paintBorders(QPainter* painter, const QRect& r, const QModelIndex& index) {
    // The order left, top, right, bottom is what paintBorderLines goes by; the borders of the
    // sheet's CellLook are handed to it under the same indexes.
    const QVariant sides[4] = {index.data(SpreadModel::BorderLeftRole), index.data(SpreadModel::BorderTopRole),
                               index.data(SpreadModel::BorderRightRole),
                               index.data(SpreadModel::BorderBottomRole)};
    paintBorderLines(painter, r, sides);
}

// The direct painter draws what the common style's item painter draws; Fusion draws cells that
// way, other styles and style sheets their own.
bool plainItemStyle(const QStyle* style) {
    // The class name must match exactly: a style derived from Fusion or wrapped around it has
    // another name and gets the standard way.
    return style && qstrcmp(style->metaObject()->className(), "QFusionStyle") == 0;
}

} // namespace

// Texts laid out for their cells: a screen repainted or scrolled by a few rows shows mostly the
// texts it showed before, and shaping them is most of a cell's cost.
class SpreadDelegate::TextCache {
public:
    // Places are relative to the layout's own corner, so one entry serves every cell with the same
    // text, width and look. A negative height marks a text that gave no line. The elided text is
    // filled only when elided is set.
    struct Laid {
        QTextLayout layout;
        qreal lineX = 0, lineY = 0, ascent = 0, height = 0, width = 0;
        bool elided = false;
        // The glyphs' ink lies within the line's box (no glyph reaches past its advance or the
        // line's height), so that a box inside the cell needs no clip.
        bool fits = false;
        QString elidedText;
    };

    // One line of text as the style's item painter lays it out in `textRect`: aligned, elided at
    // the option's side when it does not fit, in `pen`. The cell (`cell`) clips it only where it
    // could reach past the cell: a line that fits is drawn as it is.
    void draw(QPainter* p, const QStyleOptionViewItem& option, const QFont& font, bool bold, const QString& text,
              Qt::Alignment align, const QRect& textRect, const QRect& cell, const QColor& pen) {
        // Font and elide mode are not part of the key, though every kept width and glyph depends
        // on them. A change of either must therefore empty the whole cache, or texts would appear
        // in the old font.
        if (option.font != m_font || option.textElideMode != m_elide) {
            m_laid.clear();
            m_font = option.font;
            m_elide = option.textElideMode;
        }
        // The alignment flags lie below the bit used for bold, so both share one number: right and
        // vertically centred is 0x82, the same in bold 0x100082. Bold needs its place here because
        // the comparison above sees only the option's font, before bold is added.
        const Key key{text, textRect.width(), int(align) | (bold ? 0x100000 : 0)};
        auto it = m_laid.find(key);
        if (it == m_laid.end()) {
            // A full cache is emptied whole instead of tracking which text is oldest. This comes
            // before the insertion, so the entry about to be used is not lost and the count never
            // passes the limit.
            if (m_laid.size() >= kMaxTexts)
                m_laid.clear();
            it = m_laid.emplace(key, layOut(option, font, text, align, textRect.width())).first;
        }
        const Laid& laid = *it->second;
        if (laid.height < 0)
            return; // nothing to draw
        // The laid width equals the text rectangle's width, so this settles only the vertical
        // place; the horizontal alignment is already inside the layout.
        const QRect layoutRect =
            QStyle::alignedRect(option.direction, align, QSize(int(laid.width), int(laid.height)), textRect);
        const QPointF position = layoutRect.topLeft();
        // The quick way changes nothing but the pen and puts it back, which spares a save, a clip
        // and a restore for each cell. All three conditions are needed, since without a clip any
        // ink outside the cell would stay on its neighbours.
        if (!laid.elided && cell.contains(layoutRect) && laid.fits) {
            const QPen before = p->pen();
            p->setPen(pen);
            laid.layout.lineAt(0).draw(p, position);
            p->setPen(before);
            return;
        }
        p->save();
        p->setClipRect(cell);
        p->setPen(pen);
        if (!laid.elided) {
            laid.layout.lineAt(0).draw(p, position);
        } else {
            p->setFont(font);
            // drawText takes the baseline, not the top of the line, hence the ascent added to the
            // line's place.
            p->drawText(QPointF(position.x() + laid.lineX, position.y() + laid.lineY + laid.ascent), laid.elidedText);
        }
        p->restore();
    }

private:
    struct Key {
        QString text;
        int width;
        int look;
        bool operator==(const Key& o) const { return width == o.width && look == o.look && text == o.text; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return qHash(k.text, size_t(k.width) * 31 + size_t(k.look)); }
    };
    static constexpr size_t kMaxTexts = 4096;

    static std::unique_ptr<Laid> layOut(const QStyleOptionViewItem& option, const QFont& font, const QString& text,
                                        Qt::Alignment align, int width) {
        auto laid = std::make_unique<Laid>();
        QTextOption textOption;
        // Manual wrapping breaks only at line separators, so a long text stays on one line and its
        // natural width can be compared with the cell's. Only one line is created; paintDirect has
        // already turned away texts with line breaks.
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(option.direction);
        textOption.setAlignment(QStyle::visualAlignment(option.direction, align));
        QTextLayout& layout = laid->layout;
        layout.setText(text);
        layout.setFont(font);
        layout.setTextOption(textOption);
        layout.setCacheEnabled(true); // the glyphs stay for every later draw
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            layout.endLayout();
            laid->height = -1;
            return laid;
        }
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        // A text 72 wide in a width of 60 is elided; one 50 wide is not, yet its line still
        // reports the 60 set above. The layout thus spans the full width in both cases.
        laid->elided = line.naturalTextWidth() > width;
        laid->width = laid->elided ? width : line.width();
        laid->height = line.height();
        laid->lineX = line.x();
        laid->lineY = line.y();
        laid->ascent = line.ascent();
        if (!laid->elided) {
            // The ink box is measured from the baseline, with negative values above it: a top of
            // -10 fits an ascent of 12. Slanted or overhanging glyphs may fail this test and are
            // then drawn with the clip.
            const QRectF ink = QFontMetricsF(font).tightBoundingRect(text);
            laid->fits = ink.left() >= 0 && ink.right() <= line.naturalTextWidth() && -ink.top() <= line.ascent() &&
                         ink.bottom() <= line.descent();
        }
        if (laid->elided)
            laid->elidedText = QFontMetrics(font).elidedText(text, option.textElideMode, width);
        return laid;
    }

    // The font and elide mode for which everything in the map was laid out.
    QFont m_font;
    Qt::TextElideMode m_elide = Qt::ElideRight;
    std::unordered_map<Key, std::unique_ptr<Laid>, KeyHash> m_laid;
};

namespace {
} // namespace

// paintDirect declines before it has drawn anything, so the standard way starts on an untouched
// cell. When it accepts, it has drawn the edge lines too, and painting them again here would be
// double work.
void SpreadDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    if (m_direct && paintDirect(painter, option, index))
        return;
    paintCell(painter, option, index);
    paintBorders(painter, option.rect, index);
}

bool SpreadDelegate::paintDirect(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const QWidget* widget = option.widget;
    if (!widget || !plainItemStyle(widget->style()) || option.direction != Qt::LeftToRight)
        return false;
    if ((option.state & QStyle::State_HasFocus) && !m_rowMode)
        return false; // the focus frame
    if (option.state & QStyle::State_Editing ||
        option.features & (QStyleOptionViewItem::WrapText | QStyleOptionViewItem::Alternate))
        return false;
    // The list is tested for being empty first, since making a persistent index registers it with
    // the model, too costly for each painted cell when no editor is open.
    if (!m_editing.isEmpty() && m_editing.contains(QPersistentModelIndex(index)))
        return false;
    // The look comes from the sheet itself, so an index of any other model, such as a proxy, takes
    // the standard way.
    const auto* sheet = qobject_cast<const SpreadModel*>(index.model());
    if (!sheet)
        return false;
    // The sheet counts from 1 and takes the column first: the index at row 4, column 0 is cell (1,
    // 5).
    const SpreadModel::CellLook look = sheet->cellLook(index.column() + 1, index.row() + 1);
    if (look.type == Spread::CheckBox || look.type == Spread::Button)
        return false;
    // A text of several lines is laid out line by line by the style.
    for (const QChar c : look.text) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    }
    const QRect& rect = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    // The selection's colour group follows the widget, the text's follows the cell's own state: a
    // disabled cell in an enabled grid gets disabled text on a normal selection. In an inactive
    // window Normal becomes Inactive, while Disabled stays.
    QPalette::ColorGroup panelGroup = widget->isEnabled() ? QPalette::Normal : QPalette::Disabled;
    QPalette::ColorGroup textGroup = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (!(option.state & QStyle::State_Active)) {
        if (panelGroup == QPalette::Normal)
            panelGroup = QPalette::Inactive;
        if (textGroup == QPalette::Normal)
            textGroup = QPalette::Inactive;
    }
    // The cell's colour, then the selection over the whole cell.
    if (selected)
        painter->fillRect(rect, option.palette.brush(panelGroup, QPalette::Highlight));
    else if (look.back.canConvert<QBrush>())
        painter->fillRect(rect, qvariant_cast<QBrush>(look.back));

    const Qt::Alignment align = Qt::Alignment(look.align);
    if (look.type == Spread::Picture) {
        const QPixmap pm = qvariant_cast<QPixmap>(look.picture);
        if (!pm.isNull()) {
            const QRect area = rect.adjusted(1, 1, -1, -1);
            QSize size = pm.deviceIndependentSize().toSize();
            // Pictures are only ever shrunk: one of 40 by 40 in an area of 28 by 16 becomes 16 by
            // 16, and a smaller one keeps its size.
            if (size.width() > area.width() || size.height() > area.height())
                size.scale(area.size(), Qt::KeepAspectRatio);
            painter->drawPixmap(QStyle::alignedRect(option.direction, align, size, area), pm);
        }
    } else if (!look.text.isEmpty()) {
        QColor pen;
        if (selected)
            pen = option.palette.color(textGroup, QPalette::HighlightedText);
        else if (look.fore.canConvert<QBrush>())
            pen = qvariant_cast<QBrush>(look.fore).color();
        else
            pen = option.palette.color(textGroup, QPalette::Text);
        QFont font = option.font;
        if (look.bold)
            font.setBold(true);

        // The style's item painter insets text by this same margin on both sides; another value
        // would shift the text against cells drawn the standard way. With a metric of 2 the margin
        // is 3, leaving 54 of a 60-pixel cell.
        const int margin = widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        m_texts->draw(painter, option, font, look.bold, look.text, align, rect.adjusted(margin, 0, -margin, 0), rect,
                      pen);
    }
    // Drawn last so that neither the selection nor the content covers the lines; cells without
    // text or picture get here as well.
    paintBorderLines(painter, rect, look.borders);
    return true;
}

void SpreadDelegate::paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const int type = index.data(SpreadModel::CellTypeRole).toInt();
    // The base painter calls initStyleOption itself, so bold and the focus rule hold here too.
    if (type != Spread::Picture && type != Spread::Button && type != Spread::CheckBox) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();

    // Background and selection first, then the cell's own content in its place.
    QStyleOptionViewItem panel = opt;
    // Emptied of text, icon and check mark, the option makes the style draw only the background
    // and selection; otherwise it would also place this content by its own layout.
    panel.text.clear();
    panel.icon = QIcon();
    panel.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration |
                        QStyleOptionViewItem::HasCheckIndicator);
    style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);

    const QRect area = opt.rect.adjusted(1, 1, -1, -1);
    if (type == Spread::Picture) {
        const QPixmap pm = qvariant_cast<QPixmap>(index.data(Qt::DecorationRole));
        // Leaving early loses no edge lines, as paint draws them after this method returns.
        if (pm.isNull())
            return;
        QSize size = pm.deviceIndependentSize().toSize();
        if (size.width() > area.width() || size.height() > area.height())
            size.scale(area.size(), Qt::KeepAspectRatio);
        painter->drawPixmap(QStyle::alignedRect(opt.direction, opt.displayAlignment, size, area), pm);
    } else if (type == Spread::Button) {
        QStyleOptionButton button;
        button.rect = area;
        button.text = index.data(SpreadModel::ButtonTextRole).toString();
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.palette = opt.palette;
        button.fontMetrics = opt.fontMetrics;
        style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
    } else {
        QStyleOptionViewItem check = opt;
        const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, widget),
                         style->pixelMetric(QStyle::PM_IndicatorHeight, &opt, widget));
        check.rect = QStyle::alignedRect(opt.direction, Qt::AlignCenter, size, area);
        // The option may already carry one of the two states, so both are cleared before one is
        // set. Anything but Checked, a partial check included, shows as off.
        check.state &= ~(QStyle::State_On | QStyle::State_Off);
        check.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
    }
}

// Buttons and check boxes act when the left button is released inside the cell, so dragging off
// the cell before letting go cancels the click. Other cells keep the base behaviour.
bool SpreadDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) {
    const int type = index.data(SpreadModel::CellTypeRole).toInt();
    if (type != Spread::Button && type != Spread::CheckBox)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (event->type() == QEvent::MouseButtonDblClick && type == Spread::CheckBox)
        return true; // a double click is two toggles, not an edit
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
        return false;
    if (type == Spread::Button) {
        Q_EMIT buttonClicked(index);
        return true;
    }
    // A cell the model does not offer as checkable by the user ignores the click.
    if (!(model->flags(index) & Qt::ItemIsUserCheckable))
        return false;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // A partly checked cell becomes checked. Nothing is painted here; the new state shows once the
    // model reports the change.
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

QWidget* SpreadDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const {
    // Must be paired with the removal in destroyEditor. The index is persistent so that the entry
    // follows its cell when rows are inserted or moved during the edit.
    m_editing.append(QPersistentModelIndex(index));
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    const QVariant most = index.data(SpreadModel::MaxEditLenRole);
    // Without a limit from the sheet, the line edit keeps its own default length.
    if (most.isValid())
        edit->setMaxLength(most.toInt());
    return edit;
}

void SpreadDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // The text comes from the edit value, not the display text, so what the user edits need not be
    // what the cell shows.
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(GridValueText(index.data(Qt::EditRole)));
}

void SpreadDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    // The sheet refuses what its cell cannot hold (text in an amount, an amount out of range).
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

void SpreadDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // An entry left behind would keep its cell on the slower standard way for good, and would make
    // every other painted cell search the list.
    m_editing.removeAll(QPersistentModelIndex(index));
    QStyledItemDelegate::destroyEditor(editor, index);
}
