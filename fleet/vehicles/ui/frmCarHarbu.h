// "할부차량현황": the cars bought on instalment and not yet paid off, with what is paid and what
// remains. In pay-day mode (nType "DAY") a tab of the cars behind with their instalments and one
// tab per monthly pay day; the pay button records the next instalment.
#pragma once

#include "fleet/vehicles/ui/PurchaseListScreen.h"

class frmCarHarbu : public PurchaseListScreen {
    Q_OBJECT
    Q_PROPERTY(QString nType MEMBER nType)
public:
    explicit frmCarHarbu(QWidget* parent = nullptr);

    // "DAY" for pay-day mode; read when the tabs are built at the first activation.
    QString nType;

protected:
    void initGrid() override;
    ListQuery listQuery() const override;
    QList<ListSideRead> summaryReads() override;
    void activateFilters() override;

private:
    bool payDayMode() const { return nType == QLatin1String("DAY"); }

    QComboBox* m_cbAgent = nullptr;
    QComboBox* m_cbLender = nullptr;
};
