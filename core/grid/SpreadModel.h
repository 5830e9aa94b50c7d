// The sheet behind every grid of the suite: its rows (a database result read in place, or a row
// source that reads windows of rows on demand, plus the cells that a screen sets), the rules that
// give rows their looks, its column headers (one or two rows, with spanned captions), its columns'
// widths and hiding, the settings of its cells, and the current block (Row, Col) that settings apply
// to. Columns and rows count from 1 as the screens count them; row 0 is the column header, column 0
// the row header, -1 every column or every row.
#pragma once

#include "core/db/DbRecordset.h"
#include "core/grid/SpreadRows.h"
#include "core/grid/SpreadStyles.h"
#include "core/grid/SpreadTypes.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// Cells shown as one: colCount columns and rowCount rows from (col, row).
struct SpreadMerge {
    int col = 0;
    int row = 0;
    int colCount = 1;
    int rowCount = 1;
    int lastCol() const { return col + colCount - 1; }
    int lastRow() const { return row + rowCount - 1; }
    friend bool operator==(const SpreadMerge&, const SpreadMerge&) = default;
};

// A line drawn around a block of cells.
struct SpreadOutline {
    int col = 0, row = 0, col2 = 0, row2 = 0;
    QColor color;
    Qt::PenStyle style = Qt::SolidLine;
};

class SpreadModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        CellTypeRole = Qt::UserRole + 1,
        ButtonTextRole,
        FontBoldRole,
        SecondHeaderRole, // header data: the caption in the second column-header row
        NoteRole,         // the cell's note (shown as a tip of its own look)
        BorderLeftRole,   // QPen of each edge line, invalid when none
        BorderTopRole,
        BorderRightRole,
        BorderBottomRole,
        MaxEditLenRole, // the most characters the cell's editor takes, invalid when any number
    };
    struct HeaderSpan {
        int row = 1; // header row, 1 or 2
        int col = 1;
        int rowCount = 1;
        int colCount = 1;
    };

    explicit SpreadModel(QObject* parent = nullptr);

    int maxCols() const { return m_maxCols; }
    int maxRows() const { return m_maxRows; }
    void setMaxCols(int n);
    // Rows beyond a lowered count keep their cells until cleared: raising the count shows them again.
    void setMaxRows(int n);

    // Shows the rows of a result without copying them; grid column c shows the result's field c.
    // The row count becomes the result's; the column count grows to the field count when smaller.
    void setRecordset(DbRecordset rs);
    const DbRecordset& recordset() const { return m_rs; }
    // Shows `rows` rows read from the source as they are needed; grid column c shows field c. The
    // result and the cells set before go. A null source leaves an empty sheet.
    void setRowSource(std::shared_ptr<SpreadRowSource> source, int rows);
    // The same in two steps, so that the old rows go before the new ones are read, in one reset of
    // the views: begin drops what is shown, end shows the new source. Nothing may ask the sheet
    // in between.
    void beginRowSource();
    void endRowSource(std::shared_ptr<SpreadRowSource> source, int rows);
    SpreadRowSource* rowSource() const { return m_source.get(); }
    // The source's row count changed (the exact count came, or the list grew): rows are added or
    // taken at the end.
    void setSourceRows(int rows) { setMaxRows(rows); }
    // The values of a row as read (row from 1); none outside the rows.
    SpreadRow rowValues(int row) const;

    // The looks of rows as rules (see SpreadRowRule), evaluated for every cell shown, printed or
    // exported; they win over the settings made on the sheet, columns, rows and cells.
    void setRowRules(QList<SpreadRowRule> rules);
    const QList<SpreadRowRule>& rowRules() const { return m_rules; }
    // Every setting of one cell of a row given by its values (rows streamed past the sheet).
    SpreadStyles::Resolved styleFor(int col, int row, const SpreadRow& values) const;

    // What a painted cell shows, read at once: the same values as data() gives for its roles.
    struct CellLook {
        int type = Spread::Edit;
        QString text;   // Qt::DisplayRole
        int align = 0;  // Qt::TextAlignmentRole
        QVariant back;  // Qt::BackgroundRole
        QVariant fore;  // Qt::ForegroundRole
        bool bold = false;
        QVariant picture; // Qt::DecorationRole
        QVariant borders[4]; // left, top, right, bottom
    };
    CellLook cellLook(int col, int row) const;
    // Between begin and end (a paint of the views) the rules of a row are evaluated once for all
    // its cells; nothing may change the sheet in between.
    void beginPaint() const;
    void endPaint() const;

    // The current block.
    int row() const { return m_row; }
    int col() const { return m_col; }
    void setRow(int row) { m_row = row; }
    void setCol(int col) { m_col = col; }
    bool colInRange(int col) const { return col >= -1 && col <= m_maxCols; }
    bool rowInRange(int row) const { return row >= -1 && row <= m_maxRows; }

    // A setting on the current block, and a setting as it holds for one cell.
    void setProp(Spread::Prop prop, const QVariant& value);
    QVariant prop(int col, int row, Spread::Prop prop) const {
        return m_rules.isEmpty() ? m_styles.get(col, row, prop) : styleAt(col, row)[int(prop)];
    }
    // One setting over columns col1 to col2 of one row, stored once for the whole range.
    void setPropRange(int row, int col1, int col2, Spread::Prop prop, const QVariant& value);
    Spread::CellType cellType(int col, int row) const;
    // Every setting of one cell at once.
    SpreadStyles::Resolved styleAt(int col, int row) const;

    // A cell's value as set or read, and its text as the grid shows it. Row 0 is the first header row.
    QVariant value(int col, int row) const;
    QString text(int col, int row) const;
    // The value as a number for number and amount cells; false when the cell holds none.
    bool number(int col, int row, double* out) const;
    bool setText(int col, int row, const QVariant& value);
    // Room for `cells` values set one by one, so that a sheet of many thousand cells is not
    // rebuilt as it grows.
    void reserveCells(qsizetype cells) { m_cells.reserve(cells); }
    // Clears the text of every cell (the result shown included); headers stay.
    void clearText();
    // Back to a fresh sheet of the same size: no values, settings, captions, spans, widths.
    void resetSheet();

    // Cells merged within a row: columns col1 to col2 of `row` show as one cell, with the text of
    // the first. Merges of the row that the new range crosses are taken away first, so that of
    // overlapping merges the later one shows whole.
    void addMerge(int row, int col1, int col2);
    // Takes away the merges of `row` that cross columns col1 to col2.
    void removeMerges(int row, int col1, int col2);
    // The merge that covers a cell (merges within a row and merged runs of a column); a cell of
    // its own when none does.
    SpreadMerge mergeAt(int col, int row) const;
    // Every merge, for the views.
    QList<SpreadMerge> merges() const;
    // Adjacent rows of the column with the same non-empty text show as one cell; kept as the
    // texts change.
    void setColMerge(int col, bool on);
    bool colMerge(int col) const { return m_colMerge.contains(col); }

    // Many cell changes at once (a timetable's blocks): between begin and end the views are told
    // nothing of texts, settings, merges, outlines, widths and hiding; the end tells them once.
    // Row and column counts that change in between are told at once.
    void beginCellBatch() { ++m_batch; }
    void endCellBatch();

    // A line around the block of cells from (col, row) to (col2, row2).
    void addOutline(int col, int row, int col2, int row2, const QColor& color, Qt::PenStyle style = Qt::SolidLine);
    // The outlines that touch rows row1 to row2.
    QList<SpreadOutline> outlinesIn(int row1, int row2) const;

    // A note of a cell, shown as a tip when the pointer rests on it; the empty text removes it.
    void setNote(int col, int row, const QString& text);
    QString note(int col, int row) const;
    // Notes made when they are asked for, for the cells without a note of their own: a sheet of
    // thousands of blocks keeps what their notes are made from, not a text per block. It goes
    // with the notes (a new result, a cleared or reset sheet).
    using NoteSource = std::function<QString(int col, int row)>;
    void setNoteSource(NoteSource source) { m_noteSource = std::move(source); }
    // A value kept with a cell and never shown (a record's key behind a block).
    void setCellData(int col, int row, const QVariant& value);
    QVariant cellData(int col, int row) const { return m_cellData.value(key(col, row)); }
    // Cells that hold a text, a note or a value of their own (the sheet stores no others).
    int storedCellCount() const { return int(m_cells.size() + m_notes.size() + m_cellData.size()); }

    int colHeaderRows() const { return m_headerRows; }
    void setColHeaderRows(int n);
    QString headerText(int headerRow, int col) const;
    void setHeaderText(int headerRow, int col, const QString& text);
    void addHeaderSpan(int headerRow, int col, int rowCount, int colCount);
    // The span that covers a header cell; a cell of its own when none does.
    HeaderSpan headerSpanAt(int headerRow, int col) const;

    // A caption in the row header in place of the row's number (grids whose rows are fixed lines).
    QString rowHeaderText(int row) const { return m_rowHeaders.value(row); }
    bool hasRowHeaderTexts() const { return !m_rowHeaders.isEmpty(); }
    void setRowHeaderText(int row, const QString& text);

    int colWidth(int col) const;
    void setColWidth(int col, int pixels);
    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);
    double rowHeightPt() const { return m_rowHeightPt; }
    double headerRowHeightPt() const { return m_headerRowHeightPt; }
    void setRowHeightPt(double pt);
    void setHeaderRowHeightPt(double pt);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Moves whole rows, with their cells and settings, into the order of one column.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    // Widths, hiding, row heights, header rows or spans changed.
    void geometryChanged();
    // One merge set or taken away (a 1x1 merge): the views follow it.
    void mergeChanged(const SpreadMerge& merge);
    // Merges changed wholesale: the views take them all afresh.
    void mergesReset();

private:
    static quint64 key(int col, int row) { return (quint64(quint32(row)) << 32) | quint32(col); }
    QVariant boundValue(int col, int row) const;
    QString cellText(int col, int row, const SpreadStyles::Resolved& s) const;
    QVariant foreOf(int col, int row, const SpreadStyles::Resolved& s, int type) const;
    bool acceptEdit(int col, int row, const QVariant& input);
    void growColumns(int n);
    void clearCellExtras();
    // geometryChanged now, or once at the end of a batch.
    void geometryChanging() {
        if (m_batch > 0)
            m_geometryPending = true;
        else
            Q_EMIT geometryChanged();
    }
    void recomputeColMerge(int col);
    void recomputeColMergeNear(int col, int row);
    void mergeRun(int col, int row1, int row2);

    // The look of the cell last asked for: a painted cell asks for a dozen roles in a row.
    const SpreadStyles::Resolved& lookOf(int col, int row) const;
    SpreadStyles::Resolved applyRules(int col, SpreadStyles::Resolved s, const SpreadRow& values,
                                      const std::vector<char>* hits) const;
    // Rules that hold for a row, kept for the row last asked for while a paint runs.
    mutable int m_painting = 0;
    mutable int m_hitRow = -1;
    mutable std::vector<char> m_hits;
    void touch() {
        ++m_lookGen;
        m_hitRow = -1;
    }
    mutable quint64 m_lookKey = ~quint64(0);
    mutable quint64 m_lookAt = ~quint64(0);
    quint64 m_lookGen = 0;
    mutable SpreadStyles::Resolved m_look;

    DbRecordset m_rs;
    std::shared_ptr<SpreadRowSource> m_source;
    QList<SpreadRowRule> m_rules;
    int m_rsRows = 0;         // rows of m_rs still shown (0 once cleared)
    std::vector<int> m_rsRow; // grid row - 1 -> row of m_rs after a sort; empty: the same row
    QHash<quint64, QVariant> m_cells;
    int m_batch = 0;
    bool m_geometryPending = false;
    QHash<quint64, QString> m_notes;
    NoteSource m_noteSource;
    QHash<quint64, QVariant> m_cellData;
    QHash<int, std::vector<std::pair<int, int>>> m_rowMerges; // row -> column ranges
    QSet<int> m_colMerge;
    QHash<int, std::map<int, int>> m_colRuns; // column -> first row -> last row
    std::vector<SpreadOutline> m_outlines;
    QHash<int, std::vector<int>> m_outlineRows; // row -> outlines that touch it
    SpreadStyles m_styles;
    int m_maxCols = 0;
    int m_maxRows = 0;
    int m_row = -1;
    int m_col = -1;
    int m_headerRows = 1;
    std::vector<QString> m_headers[2];
    QList<HeaderSpan> m_spans;
    QHash<int, QString> m_rowHeaders;
    std::vector<int> m_widths;
    std::vector<bool> m_hidden;
    double m_rowHeightPt = 12.75;
    double m_headerRowHeightPt = 12.75;
};

// A batch of cell changes for the lifetime of the guard.
class SpreadCellBatch {
public:
    explicit SpreadCellBatch(SpreadModel* sheet) : m_sheet(sheet) { m_sheet->beginCellBatch(); }
    ~SpreadCellBatch() { m_sheet->endCellBatch(); }
    SpreadCellBatch(const SpreadCellBatch&) = delete;
    SpreadCellBatch& operator=(const SpreadCellBatch&) = delete;

private:
    SpreadModel* m_sheet;
};
