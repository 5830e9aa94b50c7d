// "명세서 발행현황": the transaction statements issued in each month of a year, by branch tab, with
// the figures of the rentals they bill, totals, the utilisation and a summary line; a month opens the
// rentals its statements bill. Reads only.
#pragma once

#include "reports/PrintMonthSum.h"
#include "reports/ui/ReportWindow.h"

class frmPrintMonthSum : public ReportOf<frmPrintMonthSum> {
    Q_OBJECT
public:
    explicit frmPrintMonthSum(QWidget* parent = nullptr);

    PrintMonthSumQuery query() const;
    int year() const { return m_year; }
    // The chosen tab as the printed title names it: "전체", "본사" or the branch's name.
    QString branchCaption() const;

    // The empty grid: months, headers, the totals row.
    void InitSumSpread();
    // The statement run on the open connection and its records written.
    void ShowStatementSum();

protected:
    void layOut() override { InitSumSpread(); }
    void showFigures() override { ShowStatementSum(); }
    // The month's rentals.
    void drillDown() override;
    // 0 a year back, 1 a year on.
    bool movePeriod(int index) override { return moveYear(index, &m_year); }
    // The year's summary as a report of its own (landscape, fitted to the width, titled).
    bool printReport() override;

private:
    int m_year = 2000;
};
