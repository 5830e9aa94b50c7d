#include "printing/dlgPrintContractCarImg.h"

#include "core/settings/AppPaths.h"
#include "core/db/DBConnect.h"
#include "core/app/HelperError.h"
#include "core/settings/Session.h"
#include "printing/CarCondition.h"
#include "printing/CarConditionStore.h"

#include <QImage>

QString dlgPrintContractCarImg::PicturePath(int nrOrderID) {
    return AppPath() + QStringLiteral("/Temp/") + QString::number(nrOrderID) + QStringLiteral(".png");
}

void dlgPrintContractCarImg::SetCarImg(int nrOrderID, int nrCarID) {
    if (nrOrderID == 0 || nrCarID == 0)
        return;
    // Inside a print the connection is open and stays so; alone, this opens and closes its own.
    const bool own = !gConn.isOpen();
    CarPictureValues v;
    if (!own || OpenDB() || OpenDB())
        v = ReadCarPictureValues(nrOrderID, nrCarID);
    if (own)
        CloseDB();

    CarSheetState st;
    st.marks = ParseCarMarks(v.carImgStatus);
    st.odometer = OdometerText(v.preMile);
    st.fuelTick = FuelTickByCode(v.fuelType);
    st.barTwips = FuelBarTwips(v.preOil, FuelBarFullTwips(CarSheet::Print));
    const QImage img = RenderCarSheet(CarSheet::Print, st);
    const QString path = PicturePath(nrOrderID);
    if (!img.save(path, "PNG")) {
        // The reporter clears the busy flag; the print that called us still runs.
        const bool busy = gBusy;
        ShowDBError(DbError{HelperErr::BadCall,
                            QStringLiteral("차량상태 그림을 저장하지 못했습니다. (") + path + QLatin1Char(')'),
                            {}});
        gBusy = busy;
    }
}
