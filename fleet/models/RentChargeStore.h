// Tariff rows imported per model (RentCharge): the one place that speaks SQL for the table. gConn open.
#pragma once

#include "core/db/WriteResult.h"
#include "fleet/models/TariffImport.h"

#include <functional>

// Replaces the model's rows with these in one transaction: a failure leaves the stored rows as they
// were. `progress` is told the number of rows written after each one.
bool ReplaceRentCharge(int carSubId, const QList<RentChargeRow>& rows, const std::function<void(int)>& progress);
