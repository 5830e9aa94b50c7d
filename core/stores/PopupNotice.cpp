/*
 * Checks the notice against two databases, one after the other: the central one gives the current
 * notice, then the shop's own gives what was seen. The decision made from both is stored before a
 * page opens, and NoticeBusy closes the connection and frees the pointer on each return.
 */
#include "core/stores/PopupNotice.h"

#include "core/db/CentralDb.h"
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MousePointer.h"
#include "core/stores/PopupNoticeStore.h"
#include "core/settings/Session.h"
#include "core/files/WebHelpers.h"

namespace {

// Busy flag and hourglass for the whole check, whichever way it ends.
struct NoticeBusy {
    NoticeBusy() {
        gBusy = true;
        ShowHourglass();
    }
    ~NoticeBusy() {
        CloseDB();
        RestorePointer();
        gBusy = false;
    }
};

} // namespace

void ShowPopupNotice() {
    NoticeBusy busy;
    CentralNotice current;
    if (!OpenMasterDB())
        OpenMasterDB();
    bool found = false;
    // Only a read that succeeded without a row ends the check here; after a failed read it goes on
    // with `current` empty.
    if (ReadCentralNotice(&current, &found) && !found)
        return;
    CloseDB();

    if (!OpenDB())
        OpenDB();
    std::optional<SeenNotice> seen;
    if (!ReadSeenNotice(&seen))
        return;

    const NoticeDecision decision = DecideNotice(seen, current);
    const bool written = WriteSeenNotice(decision.write, current, seen);
    // An acknowledgement opens the page only when it was stored.
    const bool open = decision.write == NoticeWrite::Acknowledge ? written : decision.openPage;
    if (open) {
        const QString page = NoticePageAddress(gInstall.noticeUrl, current.folderNm);
        if (!page.isEmpty())
            OpenIeWindow(page);
    }
}
