// "월별 매출현황": a year month by month on the booking, dispatch, return, statement or payment
// month and a branch tab, with totals, the utilisation, the rental time and a summary line; a
// month on a contract date opens the contracts behind it. Reads only.
#pragma once

#include "reports/MonthSum.h"
#include "reports/ReportFrame.h"

#include <QWidget>
#include <functional>

class frmRentMonthSum : public QWidget {
    Q_OBJECT
public:
    explicit frmRentMonthSum(QWidget* parent = nullptr);

    SpreadGrid* grid() const { return m_frame.list.grid; }
    MonthSumQuery query() const;
    int year() const { return m_year; }
    int activateCount() const { return m_activateCnt; }

    // Opens the contracts behind a month (the drill-down list); until installed, nothing opens.
    using DrillOpener = std::function<void(const DrillCondition&, QWidget* window)>;
    static void setDrillOpener(DrillOpener opener);

    // The grid laid out for the basis: months, headers, the totals row, no figures.
    void SetMonthSumSpread();
    // The statement run on the open connection and its records written.
    void Sp_ShowMonthSum();

public Q_SLOTS:
    void BtnSerch_Click();
    // 0 drill-down, 3 Excel, 4 print preview, 5 close.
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
    MonthBasis basis() const;

    ReportFrame m_frame;
    QRadioButton* m_optType[5] = {};
    int m_year = 2000;
    QList<MonthSumRecord> m_records; // the months shown, for the drill-down
    int m_activateCnt = 0;
};
