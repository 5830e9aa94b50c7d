// "일일 매출현황", "주간 매출현황", "시간별 매출현황", "요일별 매출현황": the sales of a month by day,
// week or weekday, or of a day by hour, on a date basis and a branch tab, with totals, the
// utilisation and a summary line; a figure opens the contracts behind it. Reads only.
#pragma once

#include "reports/DaySumStore.h"
#include "reports/ReportFrame.h"

#include <QWidget>
#include <functional>

class frmRentDaybyDaySum : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int pType READ pType WRITE setPType)
public:
    explicit frmRentDaybyDaySum(QWidget* parent = nullptr);

    int pType() const { return int(m_kind); }
    // Set before the window shows: lays it out for the kind.
    void setPType(int type);

    SpreadGrid* grid() const { return m_frame.list.grid; }
    DaySumQuery query() const;
    int activateCount() const { return m_activateCnt; }

    // Opens the contracts behind a figure (the drill-down list); until installed, nothing opens.
    using DrillOpener = std::function<void(const DrillCondition&, QWidget* window)>;
    static void setDrillOpener(DrillOpener opener);

    // The grid laid out for the kind and period: labels, keys, the totals row, no figures.
    void SetDaySumSpread();
    // The statement run on the open connection and its records written.
    void Sp_ShowDaySum();

public Q_SLOTS:
    void BtnSerch_Click();
    // 0 drill-down, 3 Excel, 4 print preview, 5 close.
    void BtnFunc_Click(int index);
    void BtnMoveMonth_Click(int index);
    void Form_Activate();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showPeriod();
    void drillDown();

    ReportFrame m_frame;
    DaySumKind m_kind = DaySumKind::Daily;
    QDate m_period;
    QList<DaySumRow> m_rows; // the rows shown, for the drill-down
    int m_activateCnt = 0;
};
