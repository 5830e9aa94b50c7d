/*
 * Compares the current central notice with the row in PopUpNotice and opens the notice page when
 * needed. ShowPopupNotice reads the notice, closes that connection, opens the other database and
 * reads the row there. DecideNotice then chooses the write and the opening from these values
 * alone. Both reads use gRs, so the values are copied out before the connection changes.
 */
#include "core/PopupNotice.h"

#include "core/CentralDb.h"
#include "core/DBConnect.h"
#include "core/InstallSettings.h"
#include "core/MousePointer.h"
#include "core/Session.h"
#include "core/WebHelpers.h"

namespace {

// The procedure's two fixed arguments: the notice window's kind and this program's product code.
const QString kNoticeKind = QStringLiteral("1");
const QString kProductCd = QStringLiteral("11");

bool reopens(const QString& serviceType) {
    return serviceType == QLatin1String("00") || serviceType == QLatin1String("11");
}

// Busy flag and hourglass for the whole check, whichever way it ends.
struct NoticeBusy {
    NoticeBusy() {
        gBusy = true;
        ShowHourglass();
    }
    // Runs on each return from ShowPopupNotice, so the early exits also close the database and
    // restore the pointer.
    ~NoticeBusy() {
        CloseDB();
        RestorePointer();
        gBusy = false;
    }
};

} // namespace

// Trace for service type "00" and an unchanged date: the first run inserts the row and opens the
// page, the second finds ViewCheck "0", opens it again and acknowledges, the third does nothing. A
// later date opens the page once, since UpdateDate leaves ViewCheck at '1'.
NoticeDecision DecideNotice(const std::optional<SeenNotice>& seen, const CentralNotice& current) {
    if (!seen)
        return {NoticeWrite::Insert, true};
    if (!reopens(current.serviceType))
        return {};
    if (seen->noticeDt.trimmed() != current.starDt)
        return {NoticeWrite::UpdateDate, true};
    if (seen->viewCheck.trimmed() == QLatin1String("0"))
        return {NoticeWrite::Acknowledge, true};
    return {};
}

QString NoticePageAddress(const QString& noticeUrl, const QString& folderNm) {
    if (folderNm.trimmed().isEmpty())
        return QString();
    return noticeUrl + folderNm;
}

void ShowPopupNotice() {
    NoticeBusy busy;
    CentralNotice current;
    if (!OpenMasterDB())
        OpenMasterDB();
    if (OpenRs(QStringLiteral("SELECT * FROM sR_PopupNotice(?, ?)"), {kNoticeKind, kProductCd})) {
        if (gRs.atEnd())
            return;
        current = {gRs.text(u"StarDt").trimmed(), gRs.text(u"ServiceType").trimmed(),
                   gRs.text(u"FolderNm").trimmed()};
    }
    CloseDB();

    if (!OpenDB())
        OpenDB();
    if (!OpenRs(QStringLiteral("SELECT NoticeDt, ViewCheck FROM PopUpNotice")))
        return;
    std::optional<SeenNotice> seen;
    if (!gRs.atEnd())
        seen = SeenNotice{gRs.text(u"NoticeDt"), gRs.text(u"ViewCheck")};

    const NoticeDecision decision = DecideNotice(seen, current);
    bool open = decision.openPage;
    switch (decision.write) {
    case NoticeWrite::None:
        break;
    case NoticeWrite::Insert:
        // Another workstation may have added the row a moment ago: one row stays.
        ExecSQL(QStringLiteral(
                    "INSERT INTO PopUpNotice (NoticeDt, ViewCheck) VALUES (?, '0') ON CONFLICT DO NOTHING"),
                {current.starDt});
        break;
    case NoticeWrite::UpdateDate:
        // The old date is matched untrimmed, as it was read. A null QString would be bound as SQL
        // null, which equals nothing, hence the explicit empty literal to go with coalesce.
        ExecSQL(QStringLiteral("UPDATE PopUpNotice SET NoticeDt = ? WHERE coalesce(NoticeDt, '') = ?"),
                {current.starDt, seen->noticeDt.isEmpty() ? QStringLiteral("") : seen->noticeDt});
        break;
    case NoticeWrite::Acknowledge:
        // Here the page opens only if the write succeeded.
        open = ExecSQL(QStringLiteral("UPDATE PopUpNotice SET ViewCheck = '1'"));
        break;
    }
    if (open) {
        const QString page = NoticePageAddress(gInstall.noticeUrl, current.folderNm);
        if (!page.isEmpty())
            OpenIeWindow(page);
    }
}
