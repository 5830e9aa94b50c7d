// "월별 매출현황": a year month by month on the booking, dispatch, return, statement or payment
// month and a branch tab, with totals, the utilisation, the rental time and a summary line; a
// month on a contract date opens the contracts behind it. Reads only.
#pragma once

#include "reports/MonthSum.h"
#include "reports/ui/ReportWindow.h"

class frmRentMonthSum : public ReportOf<frmRentMonthSum> {
    Q_OBJECT
public:
    explicit frmRentMonthSum(QWidget* parent = nullptr);

    MonthSumQuery query() const;
    int year() const { return m_year; }

    // The grid laid out for the basis: months, headers, the totals row, no figures.
    void SetMonthSumSpread();
    // The statement run on the open connection and its records written.
    void Sp_ShowMonthSum();

protected:
    void layOut() override { SetMonthSumSpread(); }
    void showFigures() override { Sp_ShowMonthSum(); }
    void drillDown() override;
    // 0 a year back, 1 a year on.
    bool movePeriod(int index) override { return moveYear(index, &m_year); }

private:
    MonthBasis basis() const;

    int m_year = 2000;
    QList<MonthSumRecord> m_records; // the months shown, for the drill-down
};
