#include "widgets/grid/SpreadRowHeader.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

// A list of many thousand rows shows a few dozen at a time: these bound the texts and pictures kept.
constexpr qsizetype kMaxSizes = 4096;
constexpr qsizetype kMaxPictures = 512;
constexpr int kMeasured = 100;
// A following header keeps at least this many rows' places, as any header does below it.
constexpr int kAlwaysHeld = 10000;

} // namespace

SpreadRowHeader::SpreadRowHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
    // As the table view sets up its own row header.
    setSectionsClickable(true);
    setHighlightSections(true);
}

void SpreadRowHeader::setFollowing(bool on) {
    if (m_following == on)
        return;
    m_following = on;
    if (on && model())
        connect(model(), &QAbstractItemModel::rowsRemoved, this, &SpreadRowHeader::rowsGone, Qt::UniqueConnection);
    fit();
}

int SpreadRowHeader::held(int rows) const {
    // Moved or hidden rows keep every place, as the base keeps them.
    if (!m_following || rows <= kAlwaysHeld || sectionsMoved() || sectionsHidden())
        return rows;
    return qMin(rows, qMax(m_reach, kAlwaysHeld));
}

void SpreadRowHeader::fit() {
    const QAbstractItemModel* m = model();
    if (!m)
        return;
    const int want = held(m->rowCount(rootIndex()));
    const int n = count();
    if (want == n)
        return;
    if (want == 0)
        initializeSections();
    else
        initializeSections(qMin(n, want - 1), want - 1);
}

void SpreadRowHeader::reach(int rows) {
    m_reach = rows;
    if (m_following && model() && count() < held(model()->rowCount(rootIndex())))
        fit();
}

void SpreadRowHeader::reset() {
    if (!m_following) {
        QHeaderView::reset();
        return;
    }
    // The base's reset without its count: the rows a new list shows are brought to what is kept.
    QAbstractItemView::reset();
    fit();
}

void SpreadRowHeader::rowsGone() {
    // The base passes over a removal reaching past the rows held: what it left is brought to the
    // model's rows.
    if (m_following)
        fit();
}

QSize SpreadRowHeader::textSize(int logicalIndex, const QString& text) const {
    const auto it = m_sizes.constFind(text);
    if (it != m_sizes.constEnd())
        return *it;
    if (m_sizes.size() >= kMaxSizes)
        m_sizes.clear();
    // The sheet's row captions differ only in their text.
    const QSize size = sectionSizeFromContents(logicalIndex);
    m_sizes.insert(text, size);
    return size;
}

QSize SpreadRowHeader::sizeHint() const {
    // The base measures the same sections, but anew after every change of the row count, and a
    // million rows' count arriving measured two hundred texts again.
    QSize hint(0, 0);
    const QAbstractItemModel* m = model();
    const int n = count();
    if (!m || n == 0)
        return hint;
    const auto take = [&](int i) {
        hint = hint.expandedTo(textSize(i, m->headerData(i, Qt::Vertical, Qt::DisplayRole).toString()));
    };
    int i = 0;
    for (int checked = 0; checked < kMeasured && i < n; ++i) {
        if (isSectionHidden(i))
            continue;
        ++checked;
        take(i);
    }
    for (int j = n - 1, checked = 0; j >= qMax(i, n - kMeasured) && checked < kMeasured; --j) {
        if (isSectionHidden(j))
            continue;
        ++checked;
        take(j);
    }
    return hint;
}

void SpreadRowHeader::sectionsInserted(const QModelIndex& parent, int logicalFirst, int logicalLast) {
    const QAbstractItemModel* m = model();
    const int before = count();
    const auto plain = [](QHeaderView::ResizeMode mode) {
        return mode == QHeaderView::Fixed || mode == QHeaderView::Interactive;
    };
    if (m_following && m && parent == rootIndex() && !sectionsMoved() && !sectionsHidden()) {
        // A following header's sections are alike, of the grid's one height: only how many it
        // holds counts, and a nested call (the grid scrolled by the same rows) may have taken them.
        fit();
        return;
    }
    const bool atEnd = m && parent == rootIndex() && !parent.isValid() && orientation() == Qt::Vertical &&
                       before > 0 && logicalFirst == before && logicalLast >= logicalFirst &&
                       m->rowCount(parent) == logicalLast + 1;
    if (!atEnd || sectionsMoved() || sectionsHidden() || stretchLastSection() ||
        !plain(sectionResizeMode(before - 1))) {
        QHeaderView::sectionsInserted(parent, logicalFirst, logicalLast);
        return;
    }
    // New sections take the default height and the header's resize mode, as the base gives them,
    // and the header tells the view of the new count.
    initializeSections();
}

void SpreadRowHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid())
        return;
    QStyleOptionHeaderV2 opt;
    initStyleOption(&opt);
    const QBrush button = opt.palette.brush(QPalette::Button);
    const QBrush window = opt.palette.brush(QPalette::Window);
    initStyleOptionForIndex(&opt, logicalIndex);
    // A section of a look of its own (its own colours, font or picture) is drawn as the base draws it.
    if (opt.palette.brush(QPalette::Button) != button || opt.palette.brush(QPalette::Window) != window ||
        !opt.icon.isNull() || painter->font() != font()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // The style lays its text out for every section it draws; a row's number is drawn once and its
    // picture shown again while its text, size and state stay.
    const qreal ratio = viewport()->devicePixelRatio();
    if (opt.palette.cacheKey() != m_paletteKey || ratio != m_ratio) {
        m_pictures.clear();
        m_paletteKey = opt.palette.cacheKey();
        m_ratio = ratio;
    }
    const Look look{opt.text, rect.size(), int(opt.state), int(opt.position), int(opt.selectedPosition),
                    int(opt.textAlignment)};
    auto it = m_pictures.constFind(look);
    if (it == m_pictures.constEnd()) {
        if (m_pictures.size() >= kMaxPictures)
            m_pictures.clear();
        QPixmap picture(rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        // Opaque, like the screen under it: the section covers it whole, and the text is smoothed
        // as on the screen.
        picture.fill(opt.palette.color(QPalette::Button));
        QPainter p(&picture);
        p.setFont(painter->font());
        p.setRenderHints(painter->renderHints());
        opt.rect = QRect(QPoint(0, 0), rect.size());
        style()->drawControl(QStyle::CE_Header, &opt, &p, this);
        p.end();
        it = m_pictures.insert(look, picture);
    }
    painter->drawPixmap(rect.topLeft(), *it);
}

void SpreadRowHeader::forget() const {
    m_sizes.clear();
    m_pictures.clear();
}

void SpreadRowHeader::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::PaletteChange)
        forget();
    QHeaderView::changeEvent(event);
}
