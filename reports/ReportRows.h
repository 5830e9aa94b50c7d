// The rows of a sales report's grid as the figures they are: each row's label and key, its figures
// and rate once the grouped statement has placed them, and the report's text column (the
// contracted time). The grid reads them as the sheet's row source and formats them as it paints,
// so that a year of customers costs its figures, never a cell store of every column. The rows are
// held here, so a header click puts them in another order here too.
#pragma once

#include "core/grid/SpreadRows.h"
#include "reports/SalesFigures.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <vector>

// The caption of the totals row.
QString ReportTotalsLabel();

struct ReportRow {
    QString label; // column 1
    QString key;   // the key column: the code as text, the head office's empty
    QString note;  // the report's text column, shown once the row is filled
    QColor fore;   // the whole row's text colour; invalid: the columns' own
    int line = 0;  // its place as laid out (from 1), kept when a header click sorts the rows
    bool filled = false;
    bool totals = false; // the totals row under the data rows, placed by no key
    SalesFigures figures;
    QString rate;
    qint64 extra = 0; // the report's own figure beyond the measures, shown once the row is filled
};

// The month rows of a year: "1월" to "<count>월".
std::vector<ReportRow> MonthRows(int count);

// Where a report's grid shows what a row holds besides the label and the measure columns.
struct ReportColumns {
    int count = RateCol; // the grid's columns
    int keyCol = 0;      // 0: not shown
    int noteCol = 0;     // 0: none
    int extraCol = 0;    // 0: none
};

class ReportRows : public SpreadRowSource {
public:
    ReportRows(ReportColumns columns, std::vector<ReportRow> rows);

    int fieldCount() const override { return m_columns.count; }
    SpreadRow row(int index) override;
    bool stream(const SpreadRowSink& each) override;
    // The new order: row i becomes the row that was at from[i].
    void reorder(const std::vector<int>& from);

    int size() const { return int(m_rows.size()); }
    const ReportRow& at(int index) const { return m_rows[size_t(index)]; }
    // The line laid out at grid row `row` before any sort, 0 outside the rows.
    int lineAt(int row) const { return row >= 1 && row <= size() ? at(row - 1).line : 0; }
    // A row to change; the caller has the sheet read the rows again.
    ReportRow& edit(int index);
    // The data rows (0-based, in the order shown) that carry each key; the totals row carries none.
    QHash<QString, QList<int>> rowsByKey() const;

private:
    void fill(const ReportRow& r);

    ReportColumns m_columns;
    std::vector<ReportRow> m_rows;
    std::vector<QVariant> m_values;
    int m_valuesOf = -1; // the row m_values holds
};
