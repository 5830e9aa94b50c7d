// "차량 정비내역": every repair of the fleet by kind (one tab each), branch, garage or charged
// customer (picked), a search text and one of three dates, with a totals row of the seven amounts
// under the list and, with the summary right, the count and the cost total in the two panels. Opens
// the vehicle record (button 0, F2; no right of its own) and the repair editor for an edit; deletes
// one repair.
#pragma once

#include "customers/PickTargets.h"
#include "fleet/upkeep/RepairStore.h"
#include "fleet/upkeep/ui/UpkeepList.h"

class QComboBox;
class QLineEdit;

class frmCarRepair3 : public UpkeepList, public RepairListPickTarget {
    Q_OBJECT
public:
    explicit frmCarRepair3(QWidget* parent = nullptr);

    QWidget* pickWindow() override { return this; }

    // The garage or customer filter: 0 opens the picker for CbType, 1 empties it.
    void BtnSelect_Click(int index);
    void CbType_Click();

protected:
    void initGrid() override;
    ListQuery listQuery() const override;
    ListTailRead tailRead(const ListQuery& q) override;
    void openEditor(bool add, const QString& key) override;
    WriteResult deleteRecord(const QString& key) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QComboBox* m_cbType = nullptr;
    QLineEdit* m_code = nullptr;
};
