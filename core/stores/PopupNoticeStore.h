// Storage of the maker's notice: the current notice from the central customer database and the
// shop's row of what it has seen (table PopUpNotice). Each function works on the open gConn (the
// central one for the notice), reports a failure through the database layer and answers false.
#pragma once

#include "core/stores/PopupNoticeRules.h"

#include <QList>

// The first row of sR_PopupNotice for the notice window's kind and this program's product code;
// `found` false when the procedure returned no row.
bool ReadCentralNotice(CentralNotice* out, bool* found);
// The shop's row of PopUpNotice; empty when there is none.
bool ReadSeenNotice(std::optional<SeenNotice>* out);
// The write that DecideNotice chose, for the current notice over the row seen; true for None.
bool WriteSeenNotice(NoticeWrite write, const CentralNotice& current, const std::optional<SeenNotice>& seen);

// One row of the maker's notice list, each value trimmed.
struct MakerNoticeRow {
    QString idx, subject, regDt, folderNm;
};
// Whether a notice of that service type concerns this program: "00" (every program) or "11".
bool IsListedMakerNotice(const QString& serviceType);
// The notices of sR_PopupNotice that concern this program, in the procedure's order; `returned`
// false when the procedure gave no row at all (then the list may be asked for again).
bool ReadMakerNotices(QList<MakerNoticeRow>* out, bool* returned);
// ViewCheck of every PopUpNotice row: "1" the current notice counts as seen, "0" the login shows
// it once more.
bool WriteNoticeViewCheck(bool seen);
