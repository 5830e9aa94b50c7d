/*
 * Runs one statement per question against RentOrder and Car and hands the outcome back as an enum
 * or a struct of texts. The selects share the recordset gRs, so values are taken out of it before
 * the next OpenRs, while the update collects its rows in a recordset of its own.
 */
#include "printing/CarConditionStore.h"

#include "core/db/DBConnect.h"

MarkRead ReadCarImgStatus(int orderId, QVariant* stored) {
    if (!OpenRs(QStringLiteral("SELECT CarImgStatus FROM RentOrder WHERE OrderID = ?"), {orderId}))
        return MarkRead::Failed;
    if (gRs.recordCount() == 0)
        return MarkRead::NoRow;
    gRs.moveFirst();
    *stored = gRs.value(u"CarImgStatus");
    return MarkRead::Row;
}

MarkWrite WriteCarImgStatus(int orderId, const QString& marks) {
    // RETURNING yields a row for each rental updated, so an empty result tells a missing key from
    // a failed statement without a second query.
    DbRecordset touched;
    if (!ExecSQL(QStringLiteral("UPDATE RentOrder SET CarImgStatus = ? WHERE OrderID = ? RETURNING OrderID"),
                 {marks, orderId}, &touched))
        return MarkWrite::Failed;
    return touched.recordCount() > 0 ? MarkWrite::Saved : MarkWrite::Gone;
}

CarPictureValues ReadCarPictureValues(int orderId, int carId) {
    CarPictureValues v;
    if (OpenRs(QStringLiteral("SELECT CarImgStatus, PreOil::text AS PreOil, PreMile::text AS PreMile "
                              "FROM RentOrder WHERE OrderID = ?"),
               {orderId}) &&
        gRs.recordCount() > 0) {
        gRs.moveFirst();
        v.carImgStatus = gRs.value(u"CarImgStatus");
        v.preOil = gRs.text(u"PreOil");
        v.preMile = gRs.text(u"PreMile");
    }
    if (OpenRs(QStringLiteral("SELECT FuelType::text AS FuelType FROM Car WHERE CarID = ?"), {carId}) &&
        gRs.recordCount() > 0) {
        gRs.moveFirst();
        v.fuelType = gRs.text(u"FuelType");
    }
    return v;
}
