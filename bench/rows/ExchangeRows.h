// The consumable exchanges of a large fleet, for the exchange lists' benchmark: `cars` cars of one
// model over three branches and head office (mostly in use, each with its odometer reading),
// `kinds` consumables in use, and `rows` exchanges spread over the cars and consumables and over
// six years before today (each pair's newest current, a third with a memo), then analysed.
#pragma once

#include <QString>

bool GenerateExchangeRows(const QString& db, int cars, int kinds, int rows);
