// "차량 보험내역": the insured cars with their insurer, period, days left, how the premium is paid,
// what is paid and open, the drivers' age and the covers. Tabs for the insurance ending in two
// months, in one month, this month (with the ended ones, to renew) and the premiums still open;
// the fleet's counts by own-damage cover and drivers' age above the grid.
#pragma once

#include "fleet/vehicles/ui/PurchaseListScreen.h"

class frmCarInsu : public PurchaseListScreen {
    Q_OBJECT
public:
    explicit frmCarInsu(QWidget* parent = nullptr);

protected:
    void initGrid() override;
    ListQuery listQuery() const override;
    QList<ListSideRead> summaryReads() override;
    void activateFilters() override;
    void tabChanged(int tab) override;

private:
    QComboBox* m_cbAgent = nullptr;
    QComboBox* m_cbInsurer = nullptr;
    QComboBox* m_cbPayDt = nullptr;
    QComboBox* m_cbInsuCnt = nullptr;
};
