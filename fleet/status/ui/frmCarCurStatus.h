// "영업소별 차량현황" / "차량별 차량현황": the fleet counted per branch or per model in one sheet, cars
// out on rent by rent kind, cars under repair, at inspection, scrapped, sold and waiting, and the
// rate of cars out; a total row and seven labels repeat the totals. Export and preview; no edits.
#pragma once

#include "fleet/status/FleetStatus.h"
#include "fleet/status/ui/StatusWindow.h"

class frmCarCurStatus : public StatusWindow {
    Q_OBJECT
    // 0 by branch, 1 by model; set by the opener before the window shows, and by the tabs.
    Q_PROPERTY(int gType READ gType WRITE setGType)
public:
    explicit frmCarCurStatus(QWidget* parent = nullptr);

    int gType() const { return m_type; }
    void setGType(int type);
    SpreadGrid* grid() const { return m_frame.grid; }
    const QList<FleetRow>& rows() const { return m_rows; }

public Q_SLOTS:
    // Lays the sheet out again for the grouping and counts.
    void BtnSerch_Click();
    // 3 Excel, 4 print preview, 5 close; anything else (the double click's 1) nothing.
    void BtnFunc_Click(int index);

protected:
    // Counts the sheet that the load laid out (with the read right).
    bool firstActivation() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void InitFleetStatusGrid();
    void ShowFleetStatus();
    QString exportTitle() const;

    int m_type = 0;
    QList<FleetRow> m_rows;
};
