// "완납차량현황": the cars paid in full with their purchase data, one tab per branch (stopped ones
// too) after the whole fleet and the head office; the vehicle button opens the car.
#pragma once

#include "fleet/vehicles/ui/PurchaseListScreen.h"

class frmCarBuy : public PurchaseListScreen {
    Q_OBJECT
public:
    explicit frmCarBuy(QWidget* parent = nullptr);

protected:
    void initGrid() override;
    ListQuery listQuery() const override;
    QList<ListSideRead> summaryReads() override;
    void activateFilters() override;
};
