// The tariff engine: the price of one rental period of a car model, as "#,###,##0" text.
#pragma once

#include "rental/tariff/RentQuote.h"

// Reads the model's tariff (by model key, or the model of the car when the key is empty) and, for
// an insurance replacement with an insurer, the insurer's rates, on the second connection: the
// caller's gConn and gRs stay as they are. Prices with the installation's schemes and switches and
// sets the side-result globals. "0" for a zero period, an unknown kind or model, and an amount
// beyond the 32-bit range (reported). `sReserved` is not read.
QString GetRentAmt(const QString& sKind, int nMinutes, int nCarID, const QString& sReserved,
                   const QString& sCarSub, const QString& sInCorp, const QString& sStartDt);

// The reads alone (gConn2 open). False when the query failed (already reported); a key that is no
// whole number, or matches nothing, gives true with `found` false.
bool ReadModelTariff(int carId, const QString& carSub, ModelTariff* out, bool* found);
bool ReadInsurerRates(const QString& inCorp, InsurerRates* out, bool* found);
