/*
 * Collects the state names first, then hands over the rows and writes the names into the grid.
 */
#include "fleet/CarStateGrid.h"

#include "core/CodeText.h"
#include "core/SpreadGrid.h"

void ShowCarsWithState(SpreadGrid* grid, DbRecordset rows) {
    const int count = rows.recordCount();
    // Must finish before rows is moved away. The recordset counts from 0 and the sheet from 1, so
    // field 1 is column 2.
    QStringList states;
    for (int r = 0; r < count; ++r) {
        const QVariant v = rows.cell(r, 1);
        states << GetOrderStatusNm(v.isNull() ? QString() : v.toString().trimmed());
    }
    grid->setRecordset(std::move(rows));
    SpreadModel* s = grid->sheet();
    for (int r = 0; r < count; ++r)
        s->setText(2, r + 1, states[r]);
}
