// The firms' own contract layouts, each on its template with its own cell map; the contract print
// hands an installation's rental key to the one its PrintVariant names. `orderId` is the key as text.
// A key that finds no rental ends quietly: no copy, no message.
#pragma once

#include <QString>

void PrintContractLayout10(const QString& orderId); // days and hours priced on the contract
void PrintContractLayout09(const QString& orderId); // one row of cells, two driver blocks
void PrintContractLayout07(const QString& orderId); // dates and amounts written out
void PrintContractLayout03(const QString& orderId); // dates in parts, extra charges by slot

// The layout an installation's PrintVariant hands the contract to; false for the standard layouts.
bool PrintFirmContract(const QString& printVariant, const QString& orderId);
