// Storage of the maker's notice: the current notice from the central customer database and the
// shop's row of what it has seen (table PopUpNotice). Each function works on the open gConn (the
// central one for the notice), reports a failure through the database layer and answers false.
#pragma once

#include "core/PopupNotice.h"

// The first row of sR_PopupNotice for the notice window's kind and this program's product code;
// `found` false when the procedure returned no row.
bool ReadCentralNotice(CentralNotice* out, bool* found);
// The shop's row of PopUpNotice; empty when there is none.
bool ReadSeenNotice(std::optional<SeenNotice>* out);
// The write that DecideNotice chose, for the current notice over the row seen; true for None.
bool WriteSeenNotice(NoticeWrite write, const CentralNotice& current, const std::optional<SeenNotice>& seen);
