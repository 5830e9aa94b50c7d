/*
 * Reads the car shown above an upkeep record. The column list and the row reader work as a pair,
 * so a query that selects the first can fill the struct with the second.
 */
#include "fleet/upkeep/CarHeaderStore.h"

#include "core/db/DBConnect.h"

QString CarHeaderColumns() {
    return QStringLiteral("B.CarID, B.CarNo, B.CarLongNo, B.CarColor, B.CarYear, C.CarSubNm, "
                          "(SELECT AgentNm FROM Agent WHERE AgentCd = B.AgentCd) AS AgentNm, ");
}

CarHeaderInfo CarHeaderOfRow() {
    return {gRs.value(u"CarID").toInt(),          gRs.text(u"CarNo").trimmed(),
            gRs.text(u"CarSubNm").trimmed(),      gRs.text(u"CarYear").trimmed(),
            gRs.text(u"CarLongNo").trimmed(),     gRs.text(u"CarColor").trimmed(),
            gRs.text(u"AgentNm").trimmed()};
}

WriteResult ReadCarHeader(int carId, CarHeaderInfo* out) {
    // The closing 1 takes up the comma that CarHeaderColumns ends in.
    if (!OpenRs(QStringLiteral("SELECT ") + CarHeaderColumns() +
                    QStringLiteral("1 FROM Car AS B LEFT JOIN CarCode AS C ON (B.CarSubID = C.CarSubID) "
                                   "WHERE B.CarID = ?"),
                {carId}))
        return WriteResult::Failed;
    // The model is left-joined, so no row means no car.
    if (gRs.atEnd())
        return WriteResult::Gone;
    *out = CarHeaderOfRow();
    return WriteResult::Done;
}
