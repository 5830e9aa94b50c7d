#include "widgets/grid/SpreadGrid.h"

#include "widgets/grid/SpreadDelegate.h"
#include "widgets/grid/SpreadHeader.h"
#include "widgets/grid/SpreadRowHeader.h"

#include <QCursor>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>
#include <QToolTip>

namespace {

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

// A drag, a shift-click or a shifted key selects the block between the anchor and the pointer,
// grown over the merged cells it crosses until none sticks out of it, as one range. The table
// view's own way holds a range per cell of the block and grows it over every merged cell of the
// view again after each one it takes in; the selection model then compares those ranges pairwise,
// and a drag over a month of the day calendar's bookings froze the grid for half a minute. A merged
// cell that sticks out of the block lies on its edge, so only the cells on the edge are looked at,
// and each cell once. False where the view's own way is needed (moved columns or rows).
bool selectBlock(QTableView* view, const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (view->horizontalHeader()->sectionsMoved() || view->verticalHeader()->sectionsMoved())
        return false;
    QItemSelectionModel* selection = view->selectionModel();
    const QAbstractItemModel* model = view->model();
    if (!selection || !model)
        return true;
    const bool rtl = view->isRightToLeft();
    const int x1 = qMin(rect.left(), rect.right()), x2 = qMax(rect.left(), rect.right());
    const int y1 = qMin(rect.top(), rect.bottom()), y2 = qMax(rect.top(), rect.bottom());
    // The first cells of the merged cells under the corners, as the view names them.
    const QModelIndex tl = view->indexAt(QPoint(rtl ? x2 : x1, y1));
    const QModelIndex br = view->indexAt(QPoint(rtl ? x1 : x2, y2));
    if (!tl.isValid() || !br.isValid() || !(model->flags(tl) & Qt::ItemIsEnabled) ||
        !(model->flags(br) & Qt::ItemIsEnabled))
        return true;
    const QModelIndex root = view->rootIndex();
    // The merged cell over a cell, x columns and y rows; empty for a cell of its own.
    auto mergedOver = [&](int row, int col) {
        if (view->rowSpan(row, col) == 1 && view->columnSpan(row, col) == 1)
            return QRect();
        // A point of the merged cell on the screen names its first cell, hidden or not.
        const QRect area = view->visualRect(model->index(row, col, root));
        if (area.isEmpty())
            return QRect(); // all of it hidden
        const QModelIndex first = view->indexAt(area.center());
        if (!first.isValid())
            return QRect();
        const QRect cell(first.column(), first.row(), view->columnSpan(first.row(), first.column()),
                         view->rowSpan(first.row(), first.column()));
        return cell.contains(col, row) ? cell : QRect();
    };
    QRect block(QPoint(qMin(tl.column(), br.column()), qMin(tl.row(), br.row())),
                QPoint(qMax(tl.column(), br.column()), qMax(tl.row(), br.row())));
    QRect seen; // the block whose edge has been looked at: its cells need no second look
    for (;;) {
        const QRect now = block;
        // Along a row or a column of the edge, leaping over each merged cell met.
        auto alongRow = [&](int row) {
            for (int c = now.left(); c <= now.right(); ++c) {
                if (seen.contains(c, row)) {
                    c = seen.right();
                    continue;
                }
                const QRect m = mergedOver(row, c);
                if (!m.isEmpty()) {
                    block |= m;
                    c = m.right();
                }
            }
        };
        auto alongCol = [&](int col) {
            for (int r = now.top(); r <= now.bottom(); ++r) {
                if (seen.contains(col, r)) {
                    r = seen.bottom();
                    continue;
                }
                const QRect m = mergedOver(r, col);
                if (!m.isEmpty()) {
                    block |= m;
                    r = m.bottom();
                }
            }
        };
        alongRow(now.top());
        if (now.bottom() != now.top())
            alongRow(now.bottom());
        alongCol(now.left());
        if (now.right() != now.left())
            alongCol(now.right());
        seen = now;
        if (block == now)
            break;
    }
    selection->select(QItemSelection(model->index(block.top(), block.left(), root),
                                     model->index(block.bottom(), block.right(), root)),
                      command);
    return true;
}

// The grid lines of a view whose pen is left out (Qt::NoPen, see SpreadGrid::syncGridPen), where the
// table view draws them, as 1-pixel fills: the view's line painter steps pixel by pixel, and the
// lines were a fifth of a screen's paint. No spans: the view clips its lines around those.
void paintGridLines(QTableView* view, const QColor& color, const QRegion& region) {
    if (!view->showGrid() || view->gridStyle() != Qt::NoPen || region.isEmpty())
        return;
    const QHeaderView* rows = view->verticalHeader();
    const QHeaderView* cols = view->horizontalHeader();
    const int rowCount = view->model() ? view->model()->rowCount() : 0;
    const int colCount = view->model() ? view->model()->columnCount() : 0;
    if (rowCount == 0 || colCount == 0 || view->isRightToLeft())
        return;
    QPainter p(view->viewport());
    p.setClipRegion(region);
    for (const QRect& area : region) {
        int top = rows->visualIndexAt(area.top());
        int bottom = rows->visualIndexAt(area.bottom());
        if (bottom == -1)
            bottom = rowCount - 1;
        int left = cols->visualIndexAt(area.left());
        int right = cols->visualIndexAt(area.right());
        if (right == -1)
            right = colCount - 1;
        if (top == -1 || left == -1)
            continue;
        for (int v = top; v <= bottom; ++v) {
            const int row = rows->logicalIndex(v);
            if (rows->isSectionHidden(row))
                continue;
            const int y = view->rowViewportPosition(row) + view->rowHeight(row) - 1;
            p.fillRect(QRect(area.left(), y, area.width(), 1), color);
        }
        for (int h = left; h <= right; ++h) {
            const int col = cols->logicalIndex(h);
            if (cols->isSectionHidden(col))
                continue;
            const int x = view->columnViewportPosition(col) + view->columnWidth(col) - 1;
            p.fillRect(QRect(x, area.top(), 1, area.height()), color);
        }
    }
}

// A scroll bar that keeps the picture of its last paint and shows it again while nothing it is drawn
// from has changed (the grid repainted whole, a search that kept the rows' count). The style draws
// a tall bar's groove and edges as hundreds of one-pixel spans, which the raster engine hands to
// its thread pool: the bars took two fifths of a whole grid's paint. Under the mouse or pressed it
// paints as the style does, whose hover and press state it cannot see.
class KeptScrollBar : public QScrollBar {
public:
    KeptScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        if (m_pressed || underMouse()) {
            m_kept = QPixmap();
            QScrollBar::paintEvent(event);
            return;
        }
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        opt.subControls = QStyle::SC_All;
        const Look look{opt.rect.size(),   devicePixelRatio(), int(opt.state), opt.minimum,
                        opt.maximum,       opt.sliderPosition, opt.pageStep,   opt.singleStep,
                        opt.upsideDown,    int(opt.direction), opt.palette.cacheKey(), style()};
        if (m_kept.isNull() || !(look == m_look)) {
            m_kept = QPixmap(opt.rect.size() * look.ratio);
            m_kept.setDevicePixelRatio(look.ratio);
            m_kept.fill(Qt::transparent);
            QPainter p(&m_kept);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &p, this);
            m_look = look;
        }
        QPainter p(this);
        p.drawPixmap(0, 0, m_kept);
    }
    void mousePressEvent(QMouseEvent* event) override {
        m_pressed = true;
        QScrollBar::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QScrollBar::mouseReleaseEvent(event);
        m_pressed = event->buttons() != Qt::NoButton;
        update();
    }

private:
    struct Look {
        QSize size;
        qreal ratio = 1;
        int state = 0, minimum = 0, maximum = 0, position = 0, page = 0, step = 0;
        bool upsideDown = false;
        int direction = 0;
        qint64 palette = 0;
        const QStyle* style = nullptr;
        bool operator==(const Look& o) const {
            return size == o.size && ratio == o.ratio && state == o.state && minimum == o.minimum &&
                   maximum == o.maximum && position == o.position && page == o.page && step == o.step &&
                   upsideDown == o.upsideDown && direction == o.direction && palette == o.palette &&
                   style == o.style;
        }
    };
    QPixmap m_kept;
    Look m_look;
    bool m_pressed = false;
};

// Rows appended below the last row a view shows: the base lays the view out again and paints
// every cell it shows, the same cells, when a list's exact count arrives after its first window;
// only the scroll bars change.
bool appendedOutOfSight(const QTableView* view, int oldCount, int newCount) {
    const QHeaderView* rows = view->verticalHeader();
    if (oldCount <= 0 || newCount <= oldCount || rows->count() != newCount)
        return false;
    const int last = rows->sectionViewportPosition(oldCount - 1);
    return last >= 0 && last + rows->sectionSize(oldCount - 1) >= view->viewport()->height();
}

// The frozen leading columns: a plain view that draws the sheet's outlines too.
class FrozenView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

protected Q_SLOTS:
    // Takes the place of the base's slot, which the row header reaches by name.
    void rowCountChanged(int oldCount, int newCount) {
        if (appendedOutOfSight(this, oldCount, newCount))
            updateGeometries();
        else
            QTableView::rowCountChanged(oldCount, newCount);
    }

public:
    // A row below those its header holds is brought into sight by the grid, which it follows.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override {
        if (index.row() < verticalHeader()->count())
            QTableView::scrollTo(index, hint);
    }

protected:
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override {
        if (!selectBlock(this, rect, command))
            QTableView::setSelection(rect, command);
    }
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override {
        QTableView::selectionChanged(selected, deselected);
        // The base measures a selected block by its rows' places, which reach only as far as the
        // header holds: the few columns are painted again whole.
        if (model() && verticalHeader()->count() < model()->rowCount(rootIndex()))
            viewport()->update();
    }
    void paintEvent(QPaintEvent* event) override {
        const auto* sheet = qobject_cast<const SpreadModel*>(model());
        if (sheet)
            sheet->beginPaint();
        QTableView::paintEvent(event);
        if (sheet)
            sheet->endPaint();
        paintGridLines(this, gridColor(), event->region());
        PaintSpreadOutlines(this, sheet);
    }

private:
    QColor gridColor() const {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        return QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    }
};

// The rows' height, set only when it changes: the header walks every row it holds each time, a
// few milliseconds a million rows, and the grid's settings are synced after every width or caption.
void syncRowHeights(QHeaderView* rows, int height) {
    if (rows->minimumSectionSize() != 1)
        rows->setMinimumSectionSize(1);
    // Set once at least, so that the height stays the grid's own through a change of style.
    static const char* const kSet = "orvRowHeightSet";
    if (rows->defaultSectionSize() != height || !rows->property(kSet).toBool()) {
        rows->setDefaultSectionSize(height);
        rows->setProperty(kSet, true);
    }
}

} // namespace

void PaintSpreadOutlines(QTableView* view, const SpreadModel* sheet) {
    if (!sheet || sheet->maxRows() == 0)
        return;
    const int top = view->rowAt(0);
    if (top < 0)
        return;
    int bottom = view->rowAt(view->viewport()->height() - 1);
    if (bottom < 0)
        bottom = sheet->maxRows() - 1;
    const QList<SpreadOutline> outlines = sheet->outlinesIn(top + 1, bottom + 1);
    if (outlines.isEmpty())
        return;
    QPainter p(view->viewport());
    for (const SpreadOutline& o : outlines) {
        // From the first shown column of the block to the last: hidden columns take no room.
        int first = -1, last = -1;
        for (int c = o.col; c <= qMin(o.col2, sheet->maxCols()); ++c) {
            if (view->isColumnHidden(c - 1))
                continue;
            if (first < 0)
                first = c;
            last = c;
        }
        if (first < 0 || o.row > sheet->maxRows())
            continue;
        const int row2 = qMin(o.row2, sheet->maxRows());
        const int x1 = view->columnViewportPosition(first - 1);
        const int x2 = view->columnViewportPosition(last - 1) + view->columnWidth(last - 1);
        const int y1 = view->rowViewportPosition(o.row - 1);
        const int y2 = view->rowViewportPosition(row2 - 1) + view->rowHeight(row2 - 1);
        QPen pen(o.color, 1, o.style);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1)); // the right and bottom lines on the grid lines
    }
}

SpreadGrid::SpreadGrid(QWidget* parent)
    : QTableView(parent), m_sheet(new SpreadModel(this)), m_delegate(new SpreadDelegate(this)),
      m_header(new SpreadHeader(this)) {
    setVerticalScrollBar(new KeptScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new KeptScrollBar(Qt::Horizontal, this));
    setHorizontalHeader(m_header);
    setVerticalHeader(new SpreadRowHeader(this));
    setModel(m_sheet);
    setItemDelegate(m_delegate);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    applySelectionMode(this, m_operationMode);

    connect(m_sheet, &SpreadModel::geometryChanged, this, &SpreadGrid::syncGeometry);
    connect(m_sheet, &QAbstractItemModel::modelReset, this, [this] {
        m_header->setSortIndicatorShown(false);
        m_sortCol = -1;
        syncGeometry();
    });
    connect(m_sheet, &QAbstractItemModel::columnsInserted, this, &SpreadGrid::syncGeometry);
    connect(m_sheet, &SpreadModel::mergeChanged, this, &SpreadGrid::applyMerge);
    connect(m_sheet, &SpreadModel::mergesReset, this, &SpreadGrid::applyAllMerges);
    viewport()->installEventFilter(this);
    connect(m_header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!m_syncing && !isColumnHidden(section))
            m_sheet->setColWidth(section + 1, size);
    });
    connect(m_header, &QHeaderView::sectionClicked, this, &SpreadGrid::headerClicked);
    connect(m_delegate, &SpreadDelegate::buttonClicked, this,
            [this](const QModelIndex& i) { Q_EMIT buttonClicked(i.column() + 1, i.row() + 1); });
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this,
            [this](int v) { showScrollTip(Qt::Vertical, v); });
    connect(horizontalScrollBar(), &QScrollBar::sliderMoved, this,
            [this](int v) { showScrollTip(Qt::Horizontal, v); });
    syncGridPen();
    syncGeometry();
}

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
    verticalHeader()->setVisible(!m_sheet->colHidden(0));
    syncRowHeights(verticalHeader(), pointsToPixels(m_sheet->rowHeightPt()));
    m_header->setCaptionRowHeight(pointsToPixels(m_sheet->headerRowHeightPt()));
    m_syncing = false;
    syncFrozen();
    updateGeometries();
    viewport()->update();
}

void SpreadGrid::setOperationMode(int mode) {
    m_operationMode = mode;
    applySelectionMode(this, mode);
    m_delegate->setRowMode(mode == Spread::ModeRow);
    if (m_frozen)
        applySelectionMode(m_frozen, mode);
}

void SpreadGrid::setSelColors(const QColor& back, const QColor& fore) {
    QPalette p = palette();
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

void SpreadGrid::setColWidthChars(int col, double chars) {
    m_sheet->setColWidth(col, qRound(chars * fontMetrics().averageCharWidth()) + 4);
}

double SpreadGrid::colWidthChars(int col) const {
    return (m_sheet->colWidth(col) - 4) / double(qMax(1, fontMetrics().averageCharWidth()));
}

void SpreadGrid::setColsFrozen(int count) {
    const int before = m_colsFrozen;
    m_colsFrozen = qMax(0, count);
    // The columns that stay in place on the screen are the ones every printed page repeats.
    m_print.keyCols = m_colsFrozen;
    if (m_colsFrozen == 0) {
        delete m_frozen;
        m_frozen = nullptr;
        return;
    }
    if (!m_frozen) {
        m_frozen = new FrozenView(this);
        m_frozen->setObjectName(QStringLiteral("FrozenCols"));
        auto* header = new SpreadHeader(m_frozen);
        header->setKeptCaptions(directPaint());
        m_frozen->setHorizontalHeader(header);
        // Never shown: it keeps the frozen rows' places, and takes a list's count as the grid's does.
        m_frozen->setVerticalHeader(new SpreadRowHeader(m_frozen));
        m_frozen->setModel(m_sheet);
        static_cast<SpreadRowHeader*>(m_frozen->verticalHeader())->setFollowing(true);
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
        viewport()->stackUnder(m_frozen);
        connect(header, &QHeaderView::sectionClicked, this, &SpreadGrid::headerClicked);
        // The frozen part is the same grid to whoever listens: its clicks are the grid's.
        connect(m_frozen, &QAbstractItemView::clicked, this, &QAbstractItemView::clicked);
        connect(m_frozen, &QAbstractItemView::doubleClicked, this, &QAbstractItemView::doubleClicked);
        connect(m_frozen, &QAbstractItemView::activated, this, &QAbstractItemView::activated);
        connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen, [this](int value) {
            reachFrozen();
            m_frozen->verticalScrollBar()->setValue(value);
        });
        m_frozen->viewport()->installEventFilter(this);
        applyFrozenMerges();
        m_frozen->setGridStyle(gridStyle());
        m_frozen->show();
    } else if (m_colsFrozen != before) {
        m_frozen->clearSpans();
        applyFrozenMerges();
    }
    syncFrozen();
}

void SpreadGrid::syncFrozen() {
    if (!m_frozen)
        return;
    auto* header = static_cast<SpreadHeader*>(m_frozen->horizontalHeader());
    header->setCaptionRowHeight(m_header->captionRowHeight());
    // Row heights exactly as the grid's, or the frozen rows drift away from theirs.
    QHeaderView* rows = m_frozen->verticalHeader();
    if (rows->sectionResizeMode(0) != QHeaderView::Fixed || rows->count() == 0)
        rows->setSectionResizeMode(QHeaderView::Fixed);
    syncRowHeights(rows, verticalHeader()->defaultSectionSize());
    for (int c = 1; c <= m_sheet->maxCols(); ++c) {
        const bool shown = c <= m_colsFrozen && !m_sheet->colHidden(c);
        m_frozen->setColumnHidden(c - 1, !shown);
        if (shown)
            m_frozen->setColumnWidth(c - 1, m_sheet->colWidth(c));
    }
    placeFrozen();
}

void SpreadGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    if (!m_frozen || !index.isValid() || index.column() < m_colsFrozen)
        return;
    QScrollBar* bar = horizontalScrollBar();
    if (horizontalScrollMode() == ScrollPerPixel) {
        const int under = m_frozen->width() - visualRect(index).left();
        if (under > 0)
            bar->setValue(bar->value() - under);
        return;
    }
    // By whole columns: back until the cell clears the frozen ones.
    while (visualRect(index).left() < m_frozen->width() && bar->value() > bar->minimum())
        bar->setValue(bar->value() - 1);
}

void SpreadGrid::placeFrozen() {
    if (!m_frozen)
        return;
    int width = 0;
    for (int c = 1; c <= qMin(m_colsFrozen, m_sheet->maxCols()); ++c) {
        if (!m_sheet->colHidden(c))
            width += columnWidth(c - 1);
    }
    const int left = frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    m_frozen->setGeometry(left, frameWidth(), width, viewport()->height() + horizontalHeader()->height());
    reachFrozen();
    m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void SpreadGrid::reachFrozen() {
    // The frozen part's header holds the rows the grid shows and two screens below them.
    const int top = verticalScrollMode() == ScrollPerItem ? verticalScrollBar()->value() : qMax(0, rowAt(0));
    const int screen = viewport()->height() / qMax(1, verticalHeader()->defaultSectionSize()) + 1;
    static_cast<SpreadRowHeader*>(m_frozen->verticalHeader())->reach(top + 3 * screen);
}

bool SpreadGrid::event(QEvent* event) {
    // The frame's sides as the style strokes them are a span a pixel, which the raster engine
    // splits over its thread pool and waits for: a few milliseconds a paint on a busy machine.
    if (event->type() == QEvent::Paint && paintFrameAsFills())
        return true;
    return QTableView::event(event);
}

bool SpreadGrid::paintFrameAsFills() {
    if (!directPaint() || isRightToLeft())
        return false;
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const FrameFills::Look look{style(), opt.palette.cacheKey(), int(opt.state), frameStyle(), opt.lineWidth,
                                opt.midLineWidth, int(opt.features)};
    const auto draw = [this, opt](QPainter* q, const QRect& r) mutable {
        opt.rect = r;
        style()->drawControl(QStyle::CE_ShapedFrame, &opt, q, this);
    };
    // The corner between both bars, as the view paints it before its frame: its outline reaches
    // under the frame's last line and column, so it goes beneath the fills, and only with them.
    const auto corner = [this](QPainter* q) {
        const QWidget* v = verticalScrollBar()->parentWidget();
        const QWidget* h = horizontalScrollBar()->parentWidget();
        if (!v || !h || v == this || h == this || !v->isVisible() || !h->isVisible())
            return;
        QStyleOption o;
        o.initFrom(this);
        o.rect = QRect(v->x(), h->y(), v->width(), h->height());
        style()->drawPrimitive(QStyle::PE_PanelScrollAreaCorner, &o, q, this);
    };
    QPainter p(this);
    return m_fills.paint(&p, frameRect(), look, draw, corner);
}

void SpreadGrid::rowCountChanged(int oldCount, int newCount) {
    if (appendedOutOfSight(this, oldCount, newCount))
        updateGeometries();
    else
        QTableView::rowCountChanged(oldCount, newCount);
}

void SpreadGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeFrozen();
}

void SpreadGrid::updateGeometries() {
    QTableView::updateGeometries();
    placeFrozen();
}

void SpreadGrid::headerClicked(int section) {
    if (m_userColAction != 1 || m_sheet->maxRows() < 2)
        return;
    // The header turns its own indicator on a click; the order is kept here.
    const Qt::SortOrder order =
        m_sortCol == section && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (m_sortHandler) {
        if (!m_sortHandler(section + 1, order)) {
            m_header->setSortIndicatorShown(m_sortCol >= 0);
            if (m_sortCol >= 0)
                m_header->setSortIndicator(m_sortCol, m_sortOrder);
            return;
        }
    } else {
        m_sheet->sort(section, order);
    }
    showSortIndicator(section + 1, order);
}

void SpreadGrid::showSortIndicator(int col, Qt::SortOrder order) {
    m_sortCol = col - 1;
    m_sortOrder = order;
    m_header->setSortIndicatorShown(col > 0);
    if (col > 0)
        m_header->setSortIndicator(col - 1, order);
}

void SpreadGrid::showScrollTip(Qt::Orientation orientation, int value) {
    const bool vertical = orientation == Qt::Vertical;
    if (!(m_scrollTips & (vertical ? 1 : 2)))
        return;
    const int first = vertical ? rowAt(0) + 1 : columnAt(0) + 1;
    Q_UNUSED(value);
    QToolTip::showText(QCursor::pos(),
                       (vertical ? QStringLiteral("행 : ") : QStringLiteral("열 : ")) +
                           QString::number(qMax(1, first)),
                       this);
}

SpreadBlock SpreadGrid::selBlock() const {
    const QItemSelection sel = selectionModel()->selection();
    SpreadBlock b;
    if (sel.isEmpty()) {
        const QModelIndex cur = currentIndex();
        if (!cur.isValid())
            return b;
        b.row = b.row2 = cur.row() + 1;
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

int SpreadGrid::activeCol() const {
    return currentIndex().isValid() ? currentIndex().column() + 1 : 0;
}
int SpreadGrid::activeRow() const {
    return currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}

void SpreadGrid::setActiveCell(int col, int row) {
    const QModelIndex i = m_sheet->index(row - 1, col - 1);
    if (i.isValid())
        setCurrentIndex(i);
}

void SpreadGrid::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (!selectBlock(this, rect, command))
        QTableView::setSelection(rect, command);
}

void SpreadGrid::applyMerge(const SpreadMerge& m) {
    if (m.row < 1 || m.col < 1 || m.row > m_sheet->maxRows() || m.col > m_sheet->maxCols())
        return;
    const int rows = qMin(m.rowCount, m_sheet->maxRows() - m.row + 1);
    const int cols = qMin(m.colCount, m_sheet->maxCols() - m.col + 1);
    // A 1x1 span takes a span away; one over a cell of its own has nothing to take.
    if (rows == 1 && cols == 1 && rowSpan(m.row - 1, m.col - 1) == 1 && columnSpan(m.row - 1, m.col - 1) == 1)
        return;
    setSpan(m.row - 1, m.col - 1, rows, cols);
    // A merge that begins right of the frozen columns never shows there.
    if (m_frozen && m.col <= m_colsFrozen)
        m_frozen->setSpan(m.row - 1, m.col - 1, rows, cols);
    if (!m_spans) {
        m_spans = true;
        syncGridPen();
    }
}

void SpreadGrid::applyFrozenMerges() {
    for (const SpreadMerge& m : m_sheet->merges()) {
        if (m.col <= m_colsFrozen)
            m_frozen->setSpan(m.row - 1, m.col - 1, m.rowCount, m.colCount);
    }
}

void SpreadGrid::applyAllMerges() {
    clearSpans();
    if (m_frozen)
        m_frozen->clearSpans();
    m_spans = false;
    for (const SpreadMerge& m : m_sheet->merges())
        applyMerge(m);
    syncGridPen();
}

void SpreadGrid::paintEvent(QPaintEvent* event) {
    // The rules of each painted row run once for all its cells.
    m_sheet->beginPaint();
    QRegion painted = event->region();
    if (m_frozen && m_frozen->isVisible() && directPaint()) {
        // The frozen part covers its columns whole: the cells under it are its to paint.
        const QPoint at = m_frozen->mapTo(this, QPoint(0, 0)) - viewport()->mapTo(this, QPoint(0, 0));
        const QRect under = QRect(at, m_frozen->size()).intersected(viewport()->rect());
        painted = painted.subtracted(under);
        QPaintEvent rest(painted);
        QTableView::paintEvent(&rest);
    } else {
        QTableView::paintEvent(event);
    }
    m_sheet->endPaint();
    if (gridStyle() == Qt::NoPen) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        paintGridLines(this, QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this))),
                       painted);
    }
    PaintSpreadOutlines(this, m_sheet);
}

void SpreadGrid::syncGridPen() {
    // The direct painter draws the grid lines itself where no spans are; the reference (and a grid
    // of spans) leaves them to the view.
    const Qt::PenStyle style = directPaint() && !m_spans ? Qt::NoPen : Qt::SolidLine;
    if (gridStyle() != style)
        setGridStyle(style);
    if (m_frozen && m_frozen->gridStyle() != style)
        m_frozen->setGridStyle(style);
}

void SpreadGrid::setDirectPaint(bool on) {
    m_delegate->setDirectPaint(on);
    m_header->setKeptCaptions(on);
    if (m_frozen)
        static_cast<SpreadHeader*>(m_frozen->horizontalHeader())->setKeptCaptions(on);
    syncGridPen();
    viewport()->update();
    if (m_frozen)
        m_frozen->viewport()->update();
}

bool SpreadGrid::directPaint() const {
    return m_delegate->directPaint();
}

bool SpreadGrid::eventFilter(QObject* watched, QEvent* event) {
    QAbstractItemView* view = watched == viewport() ? static_cast<QAbstractItemView*>(this)
                              : m_frozen && watched == m_frozen->viewport() ? m_frozen
                                                                            : nullptr;
    if (view) {
        switch (event->type()) {
        case QEvent::ToolTip: {
            const auto* help = static_cast<QHelpEvent*>(event);
            if (showNoteAt(view, help->pos(), help->globalPos()))
                return true;
            hideNoteTip();
            break;
        }
        case QEvent::MouseMove:
            if (m_noteTip && m_noteTip->isVisible() &&
                view->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()) != m_noteCell)
                hideNoteTip();
            break;
        case QEvent::Leave:
        case QEvent::Wheel:
        case QEvent::MouseButtonPress:
            hideNoteTip();
            break;
        default:
            break;
        }
    }
    return QTableView::eventFilter(watched, event);
}

bool SpreadGrid::showNoteAt(QAbstractItemView* view, const QPoint& viewportPos, const QPoint& globalPos) {
    const QModelIndex i = view->indexAt(viewportPos);
    if (!i.isValid())
        return false;
    const QString note = m_sheet->note(i.column() + 1, i.row() + 1);
    if (note.isEmpty())
        return false;
    QToolTip::hideText();
    if (!m_noteTip) {
        m_noteTip = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
        m_noteTip->setObjectName(QStringLiteral("NoteTip"));
        m_noteTip->setTextFormat(Qt::PlainText);
        QFont font(QStringLiteral("Arial"), 9);
        font.setBold(false);
        font.setItalic(false);
        m_noteTip->setFont(font);
        m_noteTip->setAutoFillBackground(true);
        QPalette pal = m_noteTip->palette();
        pal.setColor(QPalette::Window, QColor(255, 255, 0));
        pal.setColor(QPalette::WindowText, Qt::black);
        m_noteTip->setPalette(pal);
        m_noteTip->setFrameShape(QFrame::Box);
        m_noteTip->setMargin(3);
    }
    QString shown = note;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_noteTip->setText(shown);
    m_noteTip->adjustSize();
    m_noteTip->move(globalPos + QPoint(12, 16));
    m_noteTip->show();
    m_noteTip->raise();
    m_noteCell = i;
    return true;
}

void SpreadGrid::hideNoteTip() {
    if (m_noteTip)
        m_noteTip->hide();
    m_noteCell = QPersistentModelIndex();
}

#include "SpreadGrid.moc"
