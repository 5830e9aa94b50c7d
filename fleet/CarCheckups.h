// The periodic inspections that a new car gets from its first registration: ten periods, the first
// of two years for a car of fewer than seven seats, every other one year.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

struct InspectionPeriod {
    int cycle = 1; // years
    QDate start, end;
    friend bool operator==(const InspectionPeriod&, const InspectionPeriod&) = default;
};

// The ten periods from `firstReg`; a seat count that is empty or no number counts as seven or
// more. A 29 February that a later year lacks becomes the 28th, and the periods go on from there.
QList<InspectionPeriod> AutomaticInspections(const QDate& firstReg, const QString& seats);
