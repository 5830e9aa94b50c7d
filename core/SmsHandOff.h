// The hand-off of a list's rows to the SMS programs: the list names the grid columns that hold
// each recipient's key, name and mobile number (and the check column that marks the chosen rows;
// 0: every row). The SMS side registers the hand-off; until it does, the call says that the text
// message programs are not installed yet.
#pragma once

#include "core/SpreadRows.h"

#include <functional>

class SpreadGrid;

struct SmsGridColumns {
    int key = 0;
    int name = 0;
    int phone = 0;
    int check = 0;
};

using SmsHandOff = std::function<void(SpreadGrid* grid, const SmsGridColumns& columns)>;
// Returns the previous hand-off; an empty one restores the default.
SmsHandOff SetSmsHandOff(SmsHandOff handOff);

void MakeSMSFileFromGrid(SpreadGrid* grid, const SmsGridColumns& columns);

// Every row of a grid for a hand-off, in order: a list's rows stream from the server (never held
// whole), a grid's own rows come from its sheet. False when the read failed or the sink stopped.
bool ForEachGridRow(SpreadGrid* grid, const SpreadRowSink& each);
