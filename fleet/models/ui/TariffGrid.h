// One of the model dialog's two tariff grids (fpSpreadAmt: four families; fpSpreadAmtINSU: the
// insurance-replacement family): 22 band columns of amount cells that the user types into, laid out
// from the tariff layout table, with the Enter walk from band to band.
#pragma once

#include "widgets/grid/SpreadGrid.h"
#include "fleet/models/TariffLayout.h"

#include <QVariant>
#include <functional>

class TariffGrid : public SpreadGrid {
    Q_OBJECT
public:
    TariffGrid(TariffGridId kind, QWidget* parent = nullptr);

    TariffGridId kind() const { return m_kind; }
    int dataRows() const { return m_kind == TariffGridId::Rent ? 4 : 1; }
    // Builds the grid and lays it out for the scheme (SetSpreadSendList / SetSpreadSendListINSU).
    void layOut(const QString& scheme);

    // A cell's amount: a whole number, or Null for an empty cell.
    void setAmount(int col, int row, const QVariant& amount);
    // GetCellAmtText: the cell's text trimmed, without separators; empty for an empty cell.
    QString amountText(int col, int row);

    // Called when Enter leaves the last band of the insurance grid.
    void setOnLeave(std::function<void()> leave) { m_leave = std::move(leave); }
    // One step of the Enter walk from the active cell.
    void enterWalk();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    TariffGridId m_kind;
    std::function<void()> m_leave;
};
