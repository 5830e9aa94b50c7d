// "일일 매출현황", "주간 매출현황", "시간별 매출현황", "요일별 매출현황": the sales of a month by day,
// week or weekday, or of a day by hour, on a date basis and a branch tab, with totals, the
// utilisation and a summary line; a figure opens the contracts behind it. Reads only.
#pragma once

#include "reports/DaySumStore.h"
#include "reports/ui/ReportWindow.h"

class frmRentDaybyDaySum : public ReportOf<frmRentDaybyDaySum> {
    Q_OBJECT
    Q_PROPERTY(int pType READ pType WRITE setPType)
public:
    explicit frmRentDaybyDaySum(QWidget* parent = nullptr);

    int pType() const { return int(m_kind); }
    // Set before the window shows: lays it out for the kind.
    void setPType(int type);

    DaySumQuery query() const;

    // The grid laid out for the kind and period: labels, keys, the totals row, no figures.
    void SetDaySumSpread();
    // The statement run on the open connection and its records written.
    void Sp_ShowDaySum();

protected:
    void layOut() override { SetDaySumSpread(); }
    void showFigures() override { Sp_ShowDaySum(); }
    void drillDown() override;
    // A month (a day) back and on, a year (a month) back and on.
    bool movePeriod(int index) override;

private:
    void showPeriod();

    DaySumKind m_kind = DaySumKind::Daily;
    QDate m_period;
    QList<DaySumRow> m_rows; // the rows shown, for the drill-down
};
