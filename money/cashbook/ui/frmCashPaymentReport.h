// "현금출납관리 - 집계현황": the cash book's summary report in three tabs (per account item, the
// entries by account item, the entries by payment method), for a period, a branch and a text in the
// counterparty or the description. Opened from the cash-book list only; reads, exports and prints.
#pragma once

#include "widgets/inputs/PeriodBoxes.h"
#include "widgets/screens/ListFrame.h"
#include "money/cashbook/CashReport.h"
#include "widgets/screens/FirstActivation.h"

#include <QWidget>

class QComboBox;

class frmCashPaymentReport : public QWidget, public FirstActivation {
    Q_OBJECT
public:
    explicit frmCashPaymentReport(QWidget* parent = nullptr);

    SpreadGrid* grid() const { return m_frame.grid; }
    CashReportFilter filter() const;
    const CashTotals& totals() const { return m_totals; }
    QString exportTitle() const;

    // The grid laid out afresh for the selected kind; the report read and shown on the open connection.
    void InitCashReportGrid();
    void ShowCashReport();

public Q_SLOTS:
    void BtnSerch_Click();
    // 3 Excel, 4 print preview, 5 close; any other index nothing.
    void BtnFunc_Click(int index);

protected:
    // The branch list and the first report.
    bool firstActivation() override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:

    ListFrame m_frame;
    QComboBox* m_cbAgent;
    PeriodBoxes m_period;
    CashTotals m_totals;
};
