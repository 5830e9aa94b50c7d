// The charges page ("요금현황", PlToolBg_2): the account's credit purchases, and a year's messages
// month by month with the successes, the failures and the success rate; each grid to Excel.
#pragma once

#include "sms/ui/SmsChargesPage.h"

class ChargesPage : public SmsChargesPage {
    Q_OBJECT
public:
    explicit ChargesPage(QWidget* parent = nullptr);

    // The grids' layouts.
    void SetSpreadCharge();
    void SetSpreadMonth();
    // The purchases, and the months of `year` (its first four characters) with their totals.
    void ShowChargeList();
    void ShowMonthSum(const QString& year);

public Q_SLOTS:
    // 2 the purchases to Excel, 3 the months.
    void BtnChargeFunc_Click(int index) override;

protected:
    void layCharges() override { SetSpreadCharge(); }
    void layMonths() override { SetSpreadMonth(); }
    void fillCharges() override { ShowChargeList(); }
    void fillMonths(const QString& year) override { ShowMonthSum(year); }
};
