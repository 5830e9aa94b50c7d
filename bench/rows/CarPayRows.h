// Beside the shop template: `cars` cars spread over three branches and five insurers and lenders,
// and `payments` payments of each kind (premiums and instalments) spread over them and over three
// years up to today, for the payment histories' benchmark; then analysed.
#pragma once

#include <QString>

bool GenerateCarPayRows(const QString& db, int cars, int payments);
