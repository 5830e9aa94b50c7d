// The tariff layout table: where each tariff column is edited (grid, row, column), and for each
// view of the tariffs and each tariff scheme of the settings the band captions, row captions and
// hidden band columns. The scheme changes only how stored amounts are seen, never which column a
// cell holds. The model dialog's two grids and the model list's two families read it; they differ
// on purpose where the table says so (scheme "9", "102시" against "102시간", months and years of
// the insurance-replacement family).
#pragma once

#include "fleet/models/TariffBands.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

enum class TariffGridId { None, Rent, Insu }; // fpSpreadAmt, fpSpreadAmtINSU

struct TariffCell {
    TariffGridId grid = TariffGridId::None;
    int row = 0; // 1 to 4 in the rent grid, 1 in the insurance grid
    int col = 0; // 1 to 22
    friend bool operator==(const TariffCell&, const TariffCell&) = default;
};

// The cell of a tariff column ("IN10AmtD3"); grid None for the D8 columns and unknown names.
TariffCell TariffCellOf(const QString& column);
// The grid and row of a family.
TariffCell TariffFamilyRow(TariffFamily family);

enum class TariffView {
    DialogRent, // fpSpreadAmt under StpType1
    DialogInsu, // fpSpreadAmtINSU under StpType6
    ListRent,   // the model list's rent family under StpType1
    ListInsu,   // the model list's insurance-replacement family under StpType6
};

struct TariffLayout {
    QStringList bandCaptions; // 22 captions, index 0 for band column 1
    QList<int> hidden;        // hidden band columns (1 to 22), ascending
    QStringList rowCaptions;  // the dialog grids' row captions, row 1 first; empty for the list

    bool isHidden(int col) const { return hidden.contains(col); }
    QString caption(int col) const { return col >= 1 && col <= bandCaptions.size() ? bandCaptions[col - 1] : QString(); }
};

// The layout of a view under a scheme ("0" to "9"; anything else gives the basic captions).
TariffLayout TariffLayoutFor(TariffView view, const QString& scheme);

// The Enter walk of the dialog's grids: the next cell after (col, row), skipping at most two hidden
// columns; a third hidden one keeps the active cell. Past column 22 the rent grid goes on in the
// next row and the insurance grid hands the focus on (`leave`).
struct TariffStep {
    int col = 0;
    int row = 0;
    bool leave = false;
    friend bool operator==(const TariffStep&, const TariffStep&) = default;
};
TariffStep NextTariffCell(int col, int row, bool insuGrid, const std::function<bool(int col)>& hidden);
