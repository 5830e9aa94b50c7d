// "영업소별 월별 매출현황" and its nine siblings: one row per branch, class, model, customer, car,
// level, payment method, payment item, staff member or 조력자 for a year or one of its months, on
// a basis and a rent kind, with totals, the utilisation, the rental time and a summary line; a row
// opens the contracts behind it. Reads only.
#pragma once

#include "reports/CodeRows.h"
#include "reports/RentSum.h"
#include "reports/ReportFrame.h"

#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;

class frmRentSum : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int gType READ gType WRITE setGType)
public:
    explicit frmRentSum(QWidget* parent = nullptr);

    // The grouping in this window's numbering (0 branch ... 9 조력자); set by the opener before the
    // window shows. A number outside them leaves a grid without rows.
    int gType() const { return m_gType; }
    void setGType(int type);

    SpreadGrid* grid() const { return m_frame.list.grid; }
    RentSumQuery query() const;
    int year() const { return m_year; }
    int activateCount() const { return m_activateCnt; }
    int searchCount() const { return m_searches; }

    // Opens the contracts behind a row (the drill-down list); until installed, nothing opens.
    using DrillOpener = std::function<void(const DrillCondition&, QWidget* window)>;
    static void setDrillOpener(DrillOpener opener);

    // The grid laid out and its rows read for the grouping, year and basis: no figures.
    void InitSumGrid();
    // The statement run on the open connection and its records written into their rows.
    void SetSumData();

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
    SumBasis basis() const;
    std::optional<SumGroup> group() const;

    ReportFrame m_frame;
    QRadioButton* m_optType[4] = {};
    QComboBox* m_cbOrderType = nullptr;
    int m_gType = 0;
    int m_year = 2000;
    QList<CodeRow> m_rows; // the grid's data rows, the totals row after them
    int m_activateCnt = 0;
    int m_searches = 0;
};
