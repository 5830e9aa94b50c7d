// "소모품 교환대상": per car in use (in service, under repair, at inspection) and consumable in use the
// kilometres left until its next exchange, from the car's odometer and its exchanges; the cars at or
// below a threshold that the user types are marked. Tab 0 shows every consumable's km left, a
// consumable's tab its cycle, last exchange and readings. The threshold is remembered in
// AppTmp.ini when that file is there. Opens the vehicle record (button 0, F2, double-click).
#pragma once

#include "fleet/upkeep/ExchangeStore.h"
#include "fleet/upkeep/ui/UpkeepList.h"

class QLineEdit;

class frmCarSomoTarget : public UpkeepList {
    Q_OBJECT
public:
    explicit frmCarSomoTarget(QWidget* parent = nullptr);
    ~frmCarSomoTarget() override;

    // The consumables of the shown layout, in column order.
    const QList<ExchangeKind>& kinds() const { return m_kinds; }

protected:
    void initGrid() override;
    ListQuery listQuery() const override;
    QList<SpreadRowRule> rowRules() const override;
    void openEditor(bool, const QString&) override {}
    WriteResult deleteRecord(const QString&) override { return WriteResult::Failed; }
    void activateFilters() override;
    void tabChanged(int tab) override;

private:
    // The columns for the chosen tab: the consumables of the tabs, or the tab's own.
    void layOut(int tab);

    QLineEdit* m_text1 = nullptr;
    QList<ExchangeKind> m_kinds;
    bool m_oneKind = false;
};
