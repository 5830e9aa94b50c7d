// "차량 점검내역": every periodic inspection by kind (one tab each), branch, a search text and one of
// four dates, with a totals row of the costs under the list and, with the summary right, the
// count and the cost total in the two panels. Opens the vehicle record (button 0, F2,
// double-click) and the inspection dialog for an edit with kind and cycle locked; deletes one
// inspection. Superseded rows are listed too.
#pragma once

#include "fleet/upkeep/CheckupStore.h"
#include "fleet/upkeep/ui/UpkeepList.h"

class frmCarService : public UpkeepList {
    Q_OBJECT
public:
    explicit frmCarService(QWidget* parent = nullptr);

protected:
    void initGrid() override;
    ListQuery listQuery() const override;
    WriteResult deleteRecord(const QString& key) override;
};
