// "영업소별 일일 매출현황" ... "조력자 주간 매출현황": the sales of a month, one of its days or one of
// its weeks, one row per code of the window's grouping (branch, class, model, car, customer,
// level, payment method, payment item, staff member or 조력자), on a date basis and a rent kind,
// with totals, the utilisation and a summary line; a row opens the contracts behind it. Reads only.
#pragma once

#include "reports/CodeSumStore.h"
#include "reports/ui/ReportWindow.h"

#include <optional>

class QComboBox;

class frmRentDayCodeSum : public ReportOf<frmRentDayCodeSum> {
    Q_OBJECT
    Q_PROPERTY(int gType READ gType WRITE setGType)
    Q_PROPERTY(int pDtType READ pDtType WRITE setPDtType)
public:
    explicit frmRentDayCodeSum(QWidget* parent = nullptr);

    // Set by the opener before the window shows; the window loads when it is first shown.
    int gType() const { return m_gType; }
    void setGType(int type) { m_gType = type; }
    int pDtType() const { return m_weekly ? 1 : 0; }
    void setPDtType(int type) { m_weekly = type == 1; }

    CodeSumQuery query() const;
    QDate month() const { return m_month; }
    // module() is the grouping's rights code, empty for a grouping that does not exist.
    bool activated() const { return activateCount() > 0; }

    // This month, the rent kinds, the grid laid out and the tabs filled; run before the first show.
    void Form_Load();
    // The grid laid out for the grouping: title, rights code, headers and the rows of its codes.
    void SetCodeSumSpread();
    // The statement run on the open connection and its records written into their rows.
    void Sp_ShowCodeSum();

protected:
    void layOut() override { SetCodeSumSpread(); }
    void showFigures() override { Sp_ShowCodeSum(); }
    void drillDown() override;
    // 0 a month back, 1 a month on, 2 a year back, 3 a year on.
    bool movePeriod(int index) override;
    // Once loaded, with the grouping's read right (a grouping that does not exist reads nothing).
    bool maySearch() const override;
    // The date tabs are the load's: the figures alone.
    bool firstActivation() override;
    void showEvent(QShowEvent* e) override;

private:
    void showMonth();
    void SetDateTabs();
    CodeBasis basis() const;
    std::optional<CodeGroup> group() const { return CodeGroupOf(m_gType); }

    QComboBox* m_cbOrderType = nullptr;
    QList<CodeTab> m_tabs;
    int m_gType = 0;
    bool m_weekly = false;
    QDate m_month;
    QList<CodeRow> m_rows;        // the code rows laid out
    QList<CodeSumRow> m_figures;  // their figures, for the drill-down
    bool m_loaded = false;
};
