// Opening the vehicle record of one car from a list below it (the upkeep and the payment lists) or
// from another folder's screen (the start page's pane, the monthly car board): the record opens the
// upkeep, accident and payment editors, so those rooms reach it through this opener, which
// fleet/vehicles/ui/FleetOpeners.h installs. Until it is installed nothing opens.
#pragma once

#include <QString>
#include <functional>

class QWidget;

struct CarRecordOpening {
    int carId = 0;
    // The opener's key: the list's name, which a save in the record refreshes.
    QString pFrm;
    // Runs after a save in the record.
    std::function<void()> refresh;
};

// Shows the record modally over `parent`; false when none is installed or the car did not load.
using CarRecordOpener = std::function<bool(const CarRecordOpening& opening, QWidget* parent)>;

void SetCarRecordOpener(CarRecordOpener opener);
bool OpenCarRecord(const CarRecordOpening& opening, QWidget* parent);
