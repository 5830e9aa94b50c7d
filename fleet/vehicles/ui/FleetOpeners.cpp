#include "fleet/vehicles/ui/FleetOpeners.h"

#include "core/app/DialogRunner.h"
#include "fleet/cars/CarRecordOpen.h"
#include "fleet/vehicles/ui/dlgUpdateCar.h"

void InstallFleetOpeners() {
    // The upkeep and payment lists' "차량 정보": the record of the row's car, its save refreshing the list.
    SetCarRecordOpener([](const CarRecordOpening& opening, QWidget* parent) {
        dlgUpdateCar dlg(false, parent);
        dlg.setCaptions(QStringLiteral("차량 수정"));
        dlg.pFrm = opening.pFrm;
        if (!dlg.Sp_GetCar(opening.carId))
            return false;
        dlg.setRefresh(opening.refresh);
        RunDialog(dlg);
        return true;
    });
}
