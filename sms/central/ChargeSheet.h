// The sheet on buying message credit: the shop's particulars from its settings row, where to pay
// and the price plans from the installation's settings.
#pragma once

#include "core/settings/InstallSettings.h"

#include <QString>
#include <optional>

struct ShopParticulars {
    QString ownRegNo, companyNm, telNo;
};

// The sheet's lines, each ended by CR LF. Without the shop only the head and the first section's
// title come (the first five items of the sheet).
QString ChargeSheetText(const std::optional<ShopParticulars>& shop, const InstallSettings& install);

enum class ShopRead { Read, NoRow, Failed };
// The first row of Setup, on the shop database (opened with a second attempt, closed after).
// Failed has been reported by the database layer.
ShopRead ReadShopParticulars(ShopParticulars* out);

// The sheet as the dialog shows it: empty after a failed read.
struct ChargeSheet {
    ShopRead read = ShopRead::Failed;
    QString text;
};
ChargeSheet MakeChargeSheet();
