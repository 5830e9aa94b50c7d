// "영업소별 월별 매출현황" and its nine siblings: one row per branch, class, model, customer, car,
// level, payment method, payment item, staff member or 조력자 for a year or one of its months, on
// a basis and a rent kind, with totals, the utilisation, the rental time and a summary line; a row
// opens the contracts behind it. Reads only.
#pragma once

#include "reports/CodeRows.h"
#include "reports/RentSum.h"
#include "reports/ui/ReportWindow.h"

#include <optional>

class QComboBox;

class frmRentSum : public ReportOf<frmRentSum> {
    Q_OBJECT
    Q_PROPERTY(int gType READ gType WRITE setGType)
public:
    explicit frmRentSum(QWidget* parent = nullptr);

    // The grouping in this window's numbering (0 branch ... 9 조력자); set by the opener before the
    // window shows. A number outside them leaves a grid without rows.
    int gType() const { return m_gType; }
    void setGType(int type);

    RentSumQuery query() const;
    int year() const { return m_year; }
    int searchCount() const { return m_searches; }

    // The grid laid out and its rows read for the grouping, year and basis: no figures.
    void InitSumGrid();
    // The statement run on the open connection and its records written into their rows.
    void SetSumData();

protected:
    void layOut() override { InitSumGrid(); }
    void showFigures() override { SetSumData(); }
    void drillDown() override;
    // 0 a year back, 1 a year on.
    bool movePeriod(int index) override { return moveYear(index, &m_year); }
    // The month tabs are fixed: the figures alone, and not while busy.
    bool firstActivation() override;

private:
    SumBasis basis() const;
    std::optional<SumGroup> group() const;

    QComboBox* m_cbOrderType = nullptr;
    int m_gType = 0;
    int m_year = 2000;
    int m_searches = 0;
};
