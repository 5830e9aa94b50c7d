// Beside the shop template: a fleet of `cars` cars with their garage contracts (garage, fee, start
// and end spread over three years around today, a tenth without an end, a few scrapped or sold or
// uninsured), locations and drivers, and `contracts` rentals spread over the cars in every state,
// for the garage list's benchmark; then analysed.
#pragma once

#include <QString>

bool GenerateGarageRows(const QString& db, int cars, int contracts);
