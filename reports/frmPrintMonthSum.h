// "명세서 발행현황": the transaction statements issued in each month of a year, by branch tab, with
// the figures of the rentals they bill, totals, the utilisation and a summary line; a month opens the
// rentals its statements bill. Reads only.
#pragma once

#include "reports/PrintMonthSum.h"
#include "reports/ReportFrame.h"

#include <QWidget>
#include <functional>

class frmPrintMonthSum : public QWidget {
    Q_OBJECT
public:
    explicit frmPrintMonthSum(QWidget* parent = nullptr);

    SpreadGrid* grid() const { return m_frame.list.grid; }
    PrintMonthSumQuery query() const;
    int year() const { return m_year; }
    int activateCount() const { return m_activateCnt; }

    // Opens the rentals behind a month (the drill-down list); until installed, nothing opens.
    using DrillOpener = std::function<void(const DrillCondition&, QWidget* window)>;
    static void setDrillOpener(DrillOpener opener);

    // The empty grid: months, headers, the totals row.
    void InitSumSpread();
    // The statement run on the open connection and its records written.
    void ShowStatementSum();

public Q_SLOTS:
    void BtnSerch_Click();
    // 0 the month's rentals, 3 Excel, 4 print preview, 5 close.
    void BtnFunc_Click(int index);
    // 0 a year back, 1 a year on.
    void BtnMoveMonth_Click(int index);
    void Form_Activate();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showYear();
    void drillDown();

    ReportFrame m_frame;
    int m_year = 2000;
    int m_activateCnt = 0;
};
