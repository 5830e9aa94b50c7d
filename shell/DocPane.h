// The frame every start-page pane shares: its icon, heading, row count, "더보기" button and the
// read-only grid in its panel; the refresh frame (busy flag, connection, fill, close), the
// double-click guard and the "더보기" protocol. Each pane states its grid, its fill, what a row
// opens and which list "더보기" shows.
#pragma once

#include <QVariantList>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class SpreadGrid;

class DocPane : public QWidget {
    Q_OBJECT
public:
    // `form` is the pane's form name (its object name and the caller tag it hands its editors),
    // `iconCommand` the ribbon command whose icon it shows, `moreList` the list "더보기" opens
    // (empty: the pane has no list yet).
    DocPane(const QString& form, const QString& heading, int iconCommand, const QString& moreList,
            QWidget* parent = nullptr);

    // Columns 1.. in order: caption, width in characters, alignment (-1 the grid's own, else
    // 0 left, 1 right, 2 centre), number cells.
    struct PaneColumn {
        QString caption;
        double width = 0;
        int align = -1;
        bool number = false;
    };

    SpreadGrid* grid() const { return m_grid; }
    QLabel* countLabel() const { return m_count; }

public Q_SLOTS:
    // Reads the pane's rows anew: what the start page calls on its first activation and the
    // editors after a save.
    void CallData();
    void BtnMore_Click();
    void fpSpread_DblClick();

protected:
    // The pane's grid set-up, run once by the constructor of the concrete pane.
    virtual void setPaneGrid() = 0;
    // The query and fill on the open connection; the frame has set the busy flag.
    virtual void fillPaneGrid() = 0;
    // False while a refresh is to read nothing (a board pane after its first reading).
    virtual bool readsRecords() const { return true; }
    // A double-click on a grid with rows and the busy flag clear.
    virtual void openActiveRow() {}
    // Called by the concrete pane's constructor: the grid, then the first layout.
    void setUpGrid();

    // The trimmed text of a column of the active row; empty without an active data row.
    QString activeText(int col) const;
    // The standard look of the panes' grids (scroll bars: 1 vertical, 2 horizontal, 3 both), and
    // the count after a fill.
    void initPaneGrid(int scrollBars);
    // The columns, then the hidden ones.
    void setPaneColumns(const QList<PaneColumn>& columns, const QList<int>& hidden);
    void showCount(int rows);
    // The grid and the count from the rows of `sql`; false, the grid as it was, when the read fails.
    bool fillFrom(const QString& sql, const QVariantList& params);
    // The record whose key is column `col` of the active row, in `editor`, for a user with the
    // update right `right`; without a row, a warning under `title`. With `refresh` the pane reads
    // anew after a save.
    void openActiveRecord(int col, const QString& right, const QString& editor, const QString& title,
                          bool refresh);
    // The active row follows the pointer over the grid, until the grid loses the focus.
    void showRowUnderPointer();
    bool eventFilter(QObject* watched, QEvent* e) override;

    void resizeEvent(QResizeEvent* e) override;

private:
    void placeControls();

    QString m_moreList;
    bool m_pointerRows = false;
    QLabel* m_picture;
    QLabel* m_heading;
    QLabel* m_count;
    QPushButton* m_more;
    QFrame* m_panel;
    SpreadGrid* m_grid;
};
