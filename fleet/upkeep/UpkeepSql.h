// The columns that the repair and the field dispatch lists share, over "CarRepairN AS A INNER
// JOIN Car AS B": the car's model and branch ("본사" for a car of the head office), and the
// registrant and editor with their times.
#pragma once

#include <QString>

QString UpkeepCarColumns();
QString UpkeepAuditColumns();
