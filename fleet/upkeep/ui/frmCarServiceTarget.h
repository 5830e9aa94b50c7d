// "차량 검사대상": the periodic inspections that fall due in a period, each with its validity window
// (a month before to a month after the due date) and the days left until the window closes, both
// computed by the server. Opens the vehicle record (button 0, F2, double-click) and the inspection
// dialog for an edit with kind and cycle locked; deletes one inspection.
#pragma once

#include "fleet/upkeep/ui/UpkeepList.h"

class QComboBox;
class QDateEdit;

class frmCarServiceTarget : public UpkeepList {
    Q_OBJECT
public:
    explicit frmCarServiceTarget(QWidget* parent = nullptr);

protected:
    void initGrid() override;
    ListQuery listQuery() const override;
    WriteResult deleteRecord(const QString& key) override;
    void tabChanged(int tab) override;

private:
    QComboBox* m_cbType = nullptr;
    QComboBox* m_cbDays = nullptr;
    QDateEdit* m_dtp[2] = {};
};
