// "소모품 교환내역": every consumable exchange by consumable (one tab each of those in use), branch, a
// search text and one of three dates, newest exchange first, with a totals row of the costs and,
// with the summary right, the count and the cost total in the two panels. Opens the vehicle record
// (button 0, F2, double-click) and the exchange dialog for an edit with the consumable locked;
// deletes one exchange. Superseded exchanges are listed too.
#pragma once

#include "fleet/upkeep/ui/UpkeepList.h"

class frmCarSomo : public UpkeepList {
    Q_OBJECT
public:
    explicit frmCarSomo(QWidget* parent = nullptr);

protected:
    void initGrid() override;
    ListQuery listQuery() const override;
    void openEditor(bool add, const QString& key) override;
    WriteResult deleteRecord(const QString& key) override;
};
