/*
 * Reads the notice procedure and keeps the shop's PopUpNotice row, each on whichever database the
 * caller has opened. The readers go through the shared gRs and copy their values out before they
 * return. ReadCentralNotice and ReadMakerNotices call the same procedure, but the first takes its
 * first row as it comes and the second filters by service type.
 */
#include "core/stores/PopupNoticeStore.h"

#include "core/db/DBConnect.h"

namespace {

// The procedure's two fixed arguments: the notice window's kind and this program's product code.
const QString kNoticeKind = QStringLiteral("1");
const QString kProductCd = QStringLiteral("11");

} // namespace

bool ReadCentralNotice(CentralNotice* out, bool* found) {
    *found = false;
    if (!OpenRs(QStringLiteral("SELECT * FROM sR_PopupNotice(?, ?)"), {kNoticeKind, kProductCd}))
        return false;
    // No row is still a successful read: the answer is true and `found` stays false, so the caller
    // has to test both.
    if (gRs.atEnd())
        return true;
    *found = true;
    *out = {gRs.text(u"StarDt").trimmed(), gRs.text(u"ServiceType").trimmed(), gRs.text(u"FolderNm").trimmed()};
    return true;
}

bool ReadSeenNotice(std::optional<SeenNotice>* out) {
    out->reset();
    if (!OpenRs(QStringLiteral("SELECT NoticeDt, ViewCheck FROM PopUpNotice")))
        return false;
    if (!gRs.atEnd())
        *out = SeenNotice{gRs.text(u"NoticeDt"), gRs.text(u"ViewCheck")};
    return true;
}

bool WriteSeenNotice(NoticeWrite write, const CentralNotice& current, const std::optional<SeenNotice>& seen) {
    switch (write) {
    case NoticeWrite::None:
        return true;
    case NoticeWrite::Insert:
        // Another workstation may have added the row a moment ago: one row stays.
        return ExecSQL(QStringLiteral(
                           "INSERT INTO PopUpNotice (NoticeDt, ViewCheck) VALUES (?, '0') ON CONFLICT DO NOTHING"),
                       {current.starDt});
    case NoticeWrite::UpdateDate:
        // The WHERE clause repeats the date that was read, so the row changes only while it still
        // holds that date. coalesce is needed because a comparison with NULL does not match.
        return ExecSQL(QStringLiteral("UPDATE PopUpNotice SET NoticeDt = ? WHERE coalesce(NoticeDt, '') = ?"),
                       {current.starDt, seen && !seen->noticeDt.isEmpty() ? seen->noticeDt : QStringLiteral("")});
    case NoticeWrite::Acknowledge:
        return ExecSQL(QStringLiteral("UPDATE PopUpNotice SET ViewCheck = '1'"));
    }
    // Reached only by a value outside the enum, as each case above returns.
    return false;
}

bool IsListedMakerNotice(const QString& serviceType) {
    const QString t = serviceType.trimmed();
    return t == u"00" || t == kProductCd;
}

bool ReadMakerNotices(QList<MakerNoticeRow>* out, bool* returned) {
    out->clear();
    *returned = false;
    if (!OpenRs(QStringLiteral("SELECT * FROM sR_PopupNotice(?, ?)"), {kNoticeKind, kProductCd}))
        return false;
    *returned = !gRs.atEnd();
    // `returned` is set before the filter, so it can be true while the list stays empty because no
    // row concerned this program.
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
        if (!IsListedMakerNotice(gRs.text(u"ServiceType")))
            continue;
        out->append({gRs.text(u"idx").trimmed(), gRs.text(u"Subject").trimmed(), gRs.text(u"RegDt").trimmed(),
                     gRs.text(u"FolderNm").trimmed()});
    }
    return true;
}

bool WriteNoticeViewCheck(bool seen) {
    return ExecSQL(QStringLiteral("UPDATE PopUpNotice SET ViewCheck = ?"),
                   {seen ? QStringLiteral("1") : QStringLiteral("0")});
}
