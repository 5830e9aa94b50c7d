// The one grid of the suite: a table view over a SpreadModel, with two-row spanned headers, frozen
// leading columns, row-mode selection, picture, check-box and button cells, and its print settings.
// Screens set it up with the helpers of GridHelpers.h and fill it from a result with setRecordset.
#pragma once

#include "core/grid/SpreadModel.h"
#include "core/grid/SpreadPrintSettings.h"
#include "widgets/screens/FrameFills.h"

#include <QColor>
#include <QTableView>
#include <functional>

class QLabel;
class SpreadDelegate;
class SpreadHeader;

class SpreadGrid : public QTableView {
    Q_OBJECT
public:
    explicit SpreadGrid(QWidget* parent = nullptr);

    // A cell reached beside frozen columns is shown whole beside them, never half under them.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    SpreadModel* sheet() const { return m_sheet; }
    // Shows a result read by the database layer; pass gRs with std::move to hand it over whole
    // (before CloseDB, which clears gRs).
    void setRecordset(DbRecordset rs) { m_sheet->setRecordset(std::move(rs)); }

    void setOperationMode(int mode);
    int operationMode() const { return m_operationMode; }
    void setSelColors(const QColor& back, const QColor& fore);
    void setGrayAreaBackColor(const QColor& color);
    // Leading columns that stay in place when the grid scrolls sideways.
    void setColsFrozen(int count);
    int colsFrozen() const { return m_colsFrozen; }
    // 1: a click on a column header sorts the rows by that column; 0: a click does nothing.
    void setUserColAction(int action) { m_userColAction = action; }
    int userColAction() const { return m_userColAction; }
    // Who sorts on a header click (a list re-reads from the server in the new order): called with
    // the column (from 1) and the order; false when that column does not sort. Without one, the
    // sheet sorts the rows it holds.
    using SortHandler = std::function<bool(int col, Qt::SortOrder order)>;
    void setSortHandler(SortHandler handler) { m_sortHandler = std::move(handler); }
    // Shows the sort indicator at a column (from 1; 0 hides it), as after a click.
    void showSortIndicator(int col, Qt::SortOrder order);
    // Scroll tips: 1 vertical, 2 horizontal, 3 both.
    void setShowScrollTips(int which) { m_scrollTips = which; }
    // A width in characters of the grid's font.
    void setColWidthChars(int col, double chars);
    double colWidthChars(int col) const;

    // The selected block (rows and columns from 1; -1 for all columns when whole rows are selected)
    // and the active cell (0 when there is none).
    SpreadBlock selBlock() const;
    int activeCol() const;
    int activeRow() const;
    void setActiveCell(int col, int row);

    SpreadPrintSettings& printSettings() { return m_print; }
    const SpreadPrintSettings& printSettings() const { return m_print; }

    int pointsToPixels(double pt) const;

    // Off: every cell through the standard item painter, as a reference for the direct one.
    void setDirectPaint(bool on);
    bool directPaint() const;

    // The tip that shows a cell's note (Arial 9, black on yellow); null until the first one.
    QLabel* noteTip() const { return m_noteTip; }
    // Shows the note of the cell at a viewport point of `view` (the grid or its frozen part) as
    // the note tip; false when that cell has none.
    bool showNoteAt(QAbstractItemView* view, const QPoint& viewportPos, const QPoint& globalPos);
    void hideNoteTip();

Q_SIGNALS:
    // A button cell was clicked.
    void buttonClicked(int col, int row);

protected Q_SLOTS:
    // Takes the place of the base's slot, which the row header reaches by name: rows appended
    // below the last row shown (a list's exact count arriving after its first window) change only
    // the scroll bars, and the cells shown are not laid out and painted again.
    void rowCountChanged(int oldCount, int newCount);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The block from the anchor to the pointer, grown over the merged cells it crosses, as one range.
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;

private:
    void syncGeometry();
    void syncFrozen();
    void placeFrozen();
    void headerClicked(int section);
    void showScrollTip(Qt::Orientation orientation, int value);
    void applyMerge(const SpreadMerge& merge);
    void applyAllMerges();
    // The merges that begin within the frozen columns, set on the frozen part.
    void applyFrozenMerges();
    void syncGridPen();
    // The rows the frozen part's header holds: as far as the grid shows, and beyond.
    void reachFrozen();
    // The grid's own frame laid down as fills of the style's pixels where the style draws it as
    // straight rings; false: the style draws it.
    bool paintFrameAsFills();

    SpreadModel* m_sheet;
    SpreadDelegate* m_delegate;
    SpreadHeader* m_header;
    QTableView* m_frozen = nullptr;
    int m_colsFrozen = 0;
    int m_operationMode = 0;
    int m_userColAction = 0;
    int m_scrollTips = 0;
    bool m_syncing = false;
    bool m_spans = false; // cells of the views merged (setSpan)
    int m_sortCol = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    SortHandler m_sortHandler;
    SpreadPrintSettings m_print;
    QLabel* m_noteTip = nullptr;
    QPersistentModelIndex m_noteCell;
    FrameFills m_fills;
};

// Draws the sheet's outlines over the cells `view` shows (the grid and its frozen part).
void PaintSpreadOutlines(QTableView* view, const SpreadModel* sheet);
