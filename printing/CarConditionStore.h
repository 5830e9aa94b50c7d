// Reads and writes of the car-condition marks and the dispatch values the contract's picture shows.
// All run on gConn, which the caller has opened.
#pragma once

#include <QString>
#include <QVariant>

enum class MarkRead { Row, NoRow, Failed };

// RentOrder.CarImgStatus of the rental (Null stays Null); a failure has been reported.
MarkRead ReadCarImgStatus(int orderId, QVariant* stored);

enum class MarkWrite { Saved, Gone, Failed };
// One UPDATE of CarImgStatus alone; Gone when no row carries the key (deleted elsewhere).
MarkWrite WriteCarImgStatus(int orderId, const QString& marks);

struct CarPictureValues {
    QVariant carImgStatus;
    QString preOil, preMile, fuelType; // as text, Null as empty
};
// The rental's marks and dispatch values and its car's fuel type; what cannot be read stays empty.
CarPictureValues ReadCarPictureValues(int orderId, int carId);
