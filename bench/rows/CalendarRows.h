// The car events calendar's benchmark works on a copy of the shared shop, to which the events the
// shop lacks are added: each car's insurance end, three inspections a car over six years around
// today (open and done) and four consumables a car, about half of them due by the odometer.
#pragma once

#include <QString>

// The copy's name, dropped at the program's end; empty when it could not be made (error on stderr).
QString CalendarShop(const QString& shop);
