/*
 * A table view over SpreadModel whose own interface counts rows and columns from one, where Qt's
 * indexes start at zero. The model holds widths, heights and hidden columns: syncGeometry copies
 * them to the view, and a width the user drags goes back to the model. Frozen columns are a second
 * view laid over the left edge, sharing model, selection and delegate; syncFrozen and placeFrozen
 * keep it in step. Header clicks sort through the model or a registered handler, while the sorted
 * column and order are remembered here.
 */
#include "core/SpreadGrid.h"

#include "core/SpreadDelegate.h"
#include "core/SpreadHeader.h"

#include <QCursor>
#include <QHeaderView>
#include <QScrollBar>
#include <QToolTip>

namespace {

// Used for the grid and for its frozen view, so that both select alike. A mode without a case of
// its own selects cells, as one contiguous block.
void applySelectionMode(QTableView* view, int mode) {
    switch (mode) {
    case Spread::ModeRow:
    case Spread::ModeSingleSelect:
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        break;
    case Spread::ModeMultiSelect:
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::MultiSelection);
        break;
    case Spread::ModeExtendedSelect:
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        break;
    default:
        view->setSelectionBehavior(QAbstractItemView::SelectItems);
        view->setSelectionMode(QAbstractItemView::ContiguousSelection);
        break;
    }
}

} // namespace

SpreadGrid::SpreadGrid(QWidget* parent)
    : QTableView(parent), m_sheet(new SpreadModel(this)), m_delegate(new SpreadDelegate(this)),
      m_header(new SpreadHeader(this)) {
    setHorizontalHeader(m_header);
    setModel(m_sheet);
    setItemDelegate(m_delegate);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    applySelectionMode(this, m_operationMode);

    connect(m_sheet, &SpreadModel::geometryChanged, this, &SpreadGrid::syncGeometry);
    // After a reset the rows need not be in the old order, so the sort mark goes too; -1 means
    // that no column is sorted.
    connect(m_sheet, &QAbstractItemModel::modelReset, this, [this] {
        m_header->setSortIndicatorShown(false);
        m_sortCol = -1;
        syncGeometry();
    });
    connect(m_sheet, &QAbstractItemModel::columnsInserted, this, &SpreadGrid::syncGeometry);
    // While syncGeometry applies the model's widths, m_syncing keeps them from being written back.
    // Hiding a section resizes it to zero, and storing that would lose the width needed when the
    // column is shown again.
    connect(m_header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!m_syncing && !isColumnHidden(section))
            m_sheet->setColWidth(section + 1, size);
    });
    connect(m_header, &QHeaderView::sectionClicked, this, &SpreadGrid::headerClicked);
    connect(m_delegate, &SpreadDelegate::buttonClicked, this,
            [this](const QModelIndex& i) { Q_EMIT buttonClicked(i.column() + 1, i.row() + 1); });
    // sliderMoved comes only while the user drags the slider, so scrolling by wheel or by code
    // brings up no tip.
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this,
            [this](int v) { showScrollTip(Qt::Vertical, v); });
    connect(horizontalScrollBar(), &QScrollBar::sliderMoved, this,
            [this](int v) { showScrollTip(Qt::Horizontal, v); });
    syncGeometry();
}

// A point is 1/72 inch, so 15 points at 96 dpi make 20 pixels. The result is at least 1, so that a
// row cannot vanish through rounding.
int SpreadGrid::pointsToPixels(double pt) const {
    return qMax(1, qRound(pt * logicalDpiY() / 72.0));
}

void SpreadGrid::syncGeometry() {
    m_syncing = true;
    for (int c = 1; c <= m_sheet->maxCols(); ++c) {
        setColumnHidden(c - 1, m_sheet->colHidden(c));
        if (!m_sheet->colHidden(c))
            setColumnWidth(c - 1, m_sheet->colWidth(c));
    }
    // Column 0 of the model stands for the row header.
    verticalHeader()->setVisible(!m_sheet->colHidden(0));
    verticalHeader()->setDefaultSectionSize(pointsToPixels(m_sheet->rowHeightPt()));
    verticalHeader()->setMinimumSectionSize(1);
    m_header->setCaptionRowHeight(pointsToPixels(m_sheet->headerRowHeightPt()));
    m_syncing = false;
    // The frozen view takes its row height and header height from the grid, so it follows after
    // both are set.
    syncFrozen();
    updateGeometries();
    viewport()->update();
}

void SpreadGrid::setOperationMode(int mode) {
    m_operationMode = mode;
    applySelectionMode(this, mode);
    m_delegate->setRowMode(mode == Spread::ModeRow);
    // The views share a selection model, but behaviour and mode belong to each view; without this
    // a click in a frozen column would select by the old mode.
    if (m_frozen)
        applySelectionMode(m_frozen, mode);
}

void SpreadGrid::setSelColors(const QColor& back, const QColor& fore) {
    QPalette p = palette();
    // Both groups get the colours, so the selection looks the same after the grid loses the focus.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Highlight, back);
        p.setColor(g, QPalette::HighlightedText, fore);
    }
    setPalette(p);
    if (m_frozen)
        m_frozen->setPalette(p);
}

void SpreadGrid::setGrayAreaBackColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
    if (m_frozen)
        m_frozen->setPalette(p);
}

// With an average character of 7 pixels, 10 characters make 74 pixels, and colWidthChars takes the
// extra 4 off again. Rounding to whole pixels can shift a fraction: 10.5 is stored as 78 pixels
// and reads back as about 10.57.
void SpreadGrid::setColWidthChars(int col, double chars) {
    m_sheet->setColWidth(col, qRound(chars * fontMetrics().averageCharWidth()) + 4);
}

double SpreadGrid::colWidthChars(int col) const {
    return (m_sheet->colWidth(col) - 4) / double(qMax(1, fontMetrics().averageCharWidth()));
}

// A count of zero or less deletes the frozen view. The first positive count builds it, and later
// ones only change which columns it shows.
void SpreadGrid::setColsFrozen(int count) {
    m_colsFrozen = qMax(0, count);
    if (m_colsFrozen == 0) {
        delete m_frozen;
        m_frozen = nullptr;
        return;
    }
    if (!m_frozen) {
        m_frozen = new QTableView(this);
        m_frozen->setObjectName(QStringLiteral("FrozenCols"));
        auto* header = new SpreadHeader(m_frozen);
        m_frozen->setHorizontalHeader(header);
        m_frozen->setModel(m_sheet);
        // Must follow setModel, which gives the view a new selection model of its own. Sharing the
        // grid's makes the current cell and the selection the same in both views.
        m_frozen->setSelectionModel(selectionModel());
        m_frozen->setItemDelegate(m_delegate);
        m_frozen->setFocusPolicy(Qt::NoFocus);
        m_frozen->verticalHeader()->hide();
        m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->setFrameShape(QFrame::NoFrame);
        m_frozen->setWordWrap(false);
        m_frozen->setEditTriggers(editTriggers());
        m_frozen->setPalette(palette());
        m_frozen->setFont(font());
        applySelectionMode(m_frozen, m_operationMode);
        // The grid's viewport paints the same columns underneath, so the frozen view has to stay
        // above it.
        viewport()->stackUnder(m_frozen);
        connect(header, &QHeaderView::sectionClicked, this, &SpreadGrid::headerClicked);
        // The frozen part is the same grid to whoever listens: its clicks are the grid's.
        connect(m_frozen, &QAbstractItemView::clicked, this, &QAbstractItemView::clicked);
        connect(m_frozen, &QAbstractItemView::doubleClicked, this, &QAbstractItemView::doubleClicked);
        connect(m_frozen, &QAbstractItemView::activated, this, &QAbstractItemView::activated);
        // The two scroll bars drive each other. This comes to rest because valueChanged is not
        // emitted when the value stays the same.
        connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
                &QAbstractSlider::setValue);
        m_frozen->show();
    }
    syncFrozen();
}

void SpreadGrid::syncFrozen() {
    if (!m_frozen)
        return;
    auto* header = static_cast<SpreadHeader*>(m_frozen->horizontalHeader());
    header->setCaptionRowHeight(m_header->captionRowHeight());
    // Row heights exactly as the grid's, or the frozen rows drift away from theirs.
    m_frozen->verticalHeader()->setMinimumSectionSize(1);
    m_frozen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    // The frozen view has the whole model, so the columns beyond the count are hidden in it. With
    // a count of 2 and column 1 hidden in the sheet, only column 2 shows.
    for (int c = 1; c <= m_sheet->maxCols(); ++c) {
        const bool shown = c <= m_colsFrozen && !m_sheet->colHidden(c);
        m_frozen->setColumnHidden(c - 1, !shown);
        if (shown)
            m_frozen->setColumnWidth(c - 1, m_sheet->colWidth(c));
    }
    placeFrozen();
}

void SpreadGrid::placeFrozen() {
    if (!m_frozen)
        return;
    int width = 0;
    for (int c = 1; c <= qMin(m_colsFrozen, m_sheet->maxCols()); ++c) {
        if (!m_sheet->colHidden(c))
            width += columnWidth(c - 1);
    }
    // The frozen view starts right of the frame and the row header. Its height takes in the grid's
    // header, so its own header lies over that one.
    const int left = frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    m_frozen->setGeometry(left, frameWidth(), width, viewport()->height() + horizontalHeader()->height());
    // A new height can change the scroll range, so the position is taken from the grid again.
    m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void SpreadGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeFrozen();
}

// Qt calls this when headers or scroll bars change the layout, so the frozen view moves along
// without a resize of the grid.
void SpreadGrid::updateGeometries() {
    QTableView::updateGeometries();
    placeFrozen();
}

// Sorts only when m_userColAction is 1 and there are at least two rows. The first click on a
// column sorts ascending, the next on the same column descending, and a third ascending again.
void SpreadGrid::headerClicked(int section) {
    if (m_userColAction != 1 || m_sheet->maxRows() < 2)
        return;
    // The header turns its own indicator on a click; the order is kept here.
    const Qt::SortOrder order =
        m_sortCol == section && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (m_sortHandler) {
        // When the handler declines, the order stays as it was, but the click has already turned
        // the header's indicator. It is set back to the remembered column, or hidden if there was
        // none.
        if (!m_sortHandler(section + 1, order)) {
            m_header->setSortIndicatorShown(m_sortCol >= 0);
            if (m_sortCol >= 0)
                m_header->setSortIndicator(m_sortCol, m_sortOrder);
            return;
        }
    } else {
        m_sheet->sort(section, order);
    }
    // Comes after the sort, because a model reset on the way clears the remembered column.
    showSortIndicator(section + 1, order);
}

// The column counts from one; 0 hides the indicator and leaves m_sortCol at -1.
void SpreadGrid::showSortIndicator(int col, Qt::SortOrder order) {
    m_sortCol = col - 1;
    m_sortOrder = order;
    m_header->setSortIndicatorShown(col > 0);
    if (col > 0)
        m_header->setSortIndicator(col - 1, order);
}

// Bit 1 of m_scrollTips turns on the tip for vertical scrolling, bit 2 the one for horizontal.
void SpreadGrid::showScrollTip(Qt::Orientation orientation, int value) {
    const bool vertical = orientation == Qt::Vertical;
    if (!(m_scrollTips & (vertical ? 1 : 2)))
        return;
    // rowAt and columnAt give -1 where there is no cell, which makes 0 here; the tip then shows 1.
    const int first = vertical ? rowAt(0) + 1 : columnAt(0) + 1;
    Q_UNUSED(value);
    QToolTip::showText(QCursor::pos(),
                       (vertical ? QStringLiteral("행 : ") : QStringLiteral("열 : ")) +
                           QString::number(qMax(1, first)),
                       this);
}

// Returns the one rectangle around everything selected: rows 2 and 5 give 2 to 5, with the
// unselected rows between them. Without a selection the current cell stands in, and without that
// the block stays as constructed.
SpreadBlock SpreadGrid::selBlock() const {
    const QItemSelection sel = selectionModel()->selection();
    SpreadBlock b;
    if (sel.isEmpty()) {
        const QModelIndex cur = currentIndex();
        if (!cur.isValid())
            return b;
        b.row = b.row2 = cur.row() + 1;
        // When whole rows are selected the columns stay unset, as they do below for a selection as
        // wide as the sheet.
        if (selectionBehavior() != QAbstractItemView::SelectRows)
            b.col = b.col2 = cur.column() + 1;
        return b;
    }
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
    for (const QItemSelectionRange& r : sel) {
        top = qMin(top, r.top());
        bottom = qMax(bottom, r.bottom());
        left = qMin(left, r.left());
        right = qMax(right, r.right());
    }
    b.row = top + 1;
    b.row2 = bottom + 1;
    if (left > 0 || right < m_sheet->maxCols() - 1) {
        b.col = left + 1;
        b.col2 = right + 1;
    }
    return b;
}

// Zero means that there is no current cell, since the columns count from one.
int SpreadGrid::activeCol() const {
    return currentIndex().isValid() ? currentIndex().column() + 1 : 0;
}
int SpreadGrid::activeRow() const {
    return currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}

void SpreadGrid::setActiveCell(int col, int row) {
    const QModelIndex i = m_sheet->index(row - 1, col - 1);
    // A cell without a valid index leaves the current one as it is.
    if (i.isValid())
        setCurrentIndex(i);
}
