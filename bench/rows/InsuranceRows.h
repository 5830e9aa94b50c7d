// Beside the shared shop: an insured fleet for the insurance list's benchmark: `cars` cars over
// three branches and head office, each insured for a year ending within eighteen months around
// today (premiums in up to twelve instalments, insurers, ages, covers; a few scrapped or sold),
// `contracts` contracts spread over them and `payments` premium payments, then analysed.
#pragma once

#include <QString>

bool GenerateInsuranceRows(const QString& db, int cars, int contracts, int payments);
