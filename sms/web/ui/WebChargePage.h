// Nerrow's charges page ("요금현황", PlToolBg_2): the shop's own charge book, newest purchase first,
// with its entry and deletion, and a year's messages month by month from that year's send log;
// each grid to Excel.
#pragma once

#include "sms/ui/SmsChargesPage.h"

class WebChargePage : public SmsChargesPage {
    Q_OBJECT
public:
    explicit WebChargePage(QWidget* parent = nullptr);

    void InitChargeGrid();
    void InitMonthStatGrid();
    // Each opens the shop database for itself and closes it when done.
    void LoadChargeList();
    // `year`: four digits; call InitMonthStatGrid first, as only the months with messages are written.
    void LoadMonthStat(const QString& year);

public Q_SLOTS:
    // 0 the charge entry, 1 the deletion of the active row's purchase, 2 the charge book to Excel,
    // 3 the statistics to Excel; other indexes do nothing.
    void BtnChargeFunc_Click(int index) override;

protected:
    void layCharges() override { InitChargeGrid(); }
    void layMonths() override { InitMonthStatGrid(); }
    void fillCharges() override { LoadChargeList(); }
    void fillMonths(const QString& year) override { LoadMonthStat(year); }

private:
    void deleteCharge();
};
