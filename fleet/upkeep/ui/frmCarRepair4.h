// "차량 현장출동": every field dispatch of the fleet, newest first, by branch, a search text and one
// of three dates, with the count and a fixed note in the two panels. Opens the vehicle record
// (button 0, F2; no right of its own) and the dispatch editor for an edit; deletes one dispatch.
#pragma once

#include "fleet/upkeep/DispatchStore.h"
#include "fleet/upkeep/ui/UpkeepList.h"

class frmCarRepair4 : public UpkeepList {
    Q_OBJECT
public:
    explicit frmCarRepair4(QWidget* parent = nullptr);

protected:
    void initGrid() override;
    ListQuery listQuery() const override;
    void openEditor(bool add, const QString& key) override;
    WriteResult deleteRecord(const QString& key) override;
};
