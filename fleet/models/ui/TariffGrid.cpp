/*
 * Shapes one tariff grid and moves the active cell through it. layOut sets captions, hidden
 * columns, colours and height from the layout of a scheme; amounts go in and out through setAmount
 * and amountText. Enter reaches enterWalk by two ways: from keyPressEvent when no cell is being
 * edited, and from closeEditor when an edit is committed.
 */
#include "fleet/models/ui/TariffGrid.h"

#include "widgets/grid/GridHelpers.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

namespace {

constexpr ColorRef kTint = RGB(0xF9, 0xF9, 0xF9);

} // namespace

TariffGrid::TariffGrid(TariffGridId kind, QWidget* parent) : SpreadGrid(parent), m_kind(kind) {
    setObjectName(kind == TariffGridId::Rent ? QStringLiteral("fpSpreadAmt") : QStringLiteral("fpSpreadAmtINSU"));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

void TariffGrid::layOut(const QString& scheme) {
    setUpdatesEnabled(false);
    const bool insu = m_kind == TariffGridId::Insu;
    InitSpread(this);
    setOperationMode(Spread::ModeNormal);
    setUserColAction(0);
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(insu ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowScrollTips(0);
    SpreadModel* s = sheet();
    s->setMaxCols(kTariffGridBands);
    s->setMaxRows(dataRows());
    s->setHeaderRowHeightPt(18);
    s->setRowHeightPt(insu ? 20.8 : 20);
    verticalHeader()->setFixedWidth(8 * fontMetrics().averageCharWidth() + 12);
    setSelColors(ColorFromRef(RGB(195, 221, 248)), ColorFromRef(RGB(0, 0, 255)));
    setGrayAreaBackColor(ColorFromRef(RGB(255, 255, 255)));

    const TariffLayout layout =
        TariffLayoutFor(insu ? TariffView::DialogInsu : TariffView::DialogRent, scheme);
    for (int r = 1; r <= layout.rowCaptions.size(); ++r)
        s->setRowHeaderText(r, layout.rowCaptions[r - 1]);
    for (int c = 1; c <= kTariffGridBands; ++c) {
        s->setHeaderText(1, c, layout.caption(c));
        setColWidthChars(c, c <= 8 ? 6 : c <= 15 ? 7 : 7.5);
        if (layout.isHidden(c))
            HideCol(this, c);
    }
    // Every cell an amount cell the user can type into; rows 1 and 3 tinted.
    SetCellAmt(this, -1, -1);
    s->setRow(-1);
    s->setCol(-1);
    s->setProp(Spread::Prop::Lock, false);
    // The insurance grid has one row, so only row 1 is tinted there.
    for (int r : {1, 3}) {
        if (r <= dataRows())
            SetCellColor(this, -1, r, kTint, 0);
    }
    // As tall as its rows: the whole table in view, no empty band below it.
    const int bar = insu ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The row part is 4 x 20 points in the rent grid and 1 x 20.8 in the other; only the rent grid
    // needs room for a scroll bar.
    setFixedHeight(pointsToPixels(18) + dataRows() * pointsToPixels(s->rowHeightPt()) + 2 * frameWidth() + bar + 4);
    setUpdatesEnabled(true);
}

void TariffGrid::setAmount(int col, int row, const QVariant& amount) {
    // Null clears the cell, while an amount of 0 is stored as 0.
    sheet()->setText(col, row, amount.isNull() ? QVariant() : QVariant(amount.toLongLong()));
}

QString TariffGrid::amountText(int col, int row) {
    // "1,200,000" comes back as "1200000".
    return GetCellText(this, col, row).trimmed().remove(QLatin1Char(','));
}

void TariffGrid::enterWalk() {
    const int col = qMax(1, activeCol());
    const int row = qMax(1, activeRow());
    // Hidden columns are read from the sheet itself, so the walk follows what is on screen. From
    // column 22 of row 4 the step can name row 5, which the check below drops.
    const TariffStep step = NextTariffCell(col, row, m_kind == TariffGridId::Insu,
                                           [this](int c) { return sheet()->colHidden(c); });
    if (step.leave) {
        if (m_leave)
            m_leave();
        return;
    }
    // A step past the last row is asked of the grid, which has no such cell: it stays.
    if (step.row <= dataRows())
        setActiveCell(step.col, step.row);
}

void TariffGrid::keyPressEvent(QKeyEvent* e) {
    // During an edit the key goes on to the base class, and the step is taken when the editor
    // closes.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && state() != EditingState) {
        enterWalk();
        e->accept();
        return;
    }
    SpreadGrid::keyPressEvent(e);
}

void TariffGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The base class closes the editor first, so that the walk starts from a grid no longer in
    // edit. Escape and loss of focus close with other hints and take no step.
    SpreadGrid::closeEditor(editor, hint);
    // Enter in a cell being typed into commits it and walks on, as Enter on the cell does.
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        enterWalk();
}
