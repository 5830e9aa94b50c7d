// The rules of the maker's notice after a login, on plain values: the current notice that the central
// customer database names, what the shop has already seen of it (table PopUpNotice), and what to
// write and whether its page opens. Below the notice's storage (PopupNoticeStore) and its run
// (PopupNotice), which both take these values.
#pragma once

#include <QString>
#include <optional>

// The first row of the central notice procedure, each value trimmed; empty when it could not be read.
struct CentralNotice {
    QString starDt, serviceType, folderNm;
};

// The shop's row of PopUpNotice.
struct SeenNotice {
    QString noticeDt, viewCheck;
};

enum class NoticeWrite {
    None,
    Insert,      // the first row: NoticeDt = StarDt, ViewCheck '0'
    UpdateDate,  // NoticeDt = StarDt, ViewCheck kept
    Acknowledge, // ViewCheck '1'; the page opens only when that statement ran
};

struct NoticeDecision {
    NoticeWrite write = NoticeWrite::None;
    bool openPage = false;
};

// What to write and whether to open the page, by the shop's row and the current notice.
NoticeDecision DecideNotice(const std::optional<SeenNotice>& seen, const CentralNotice& current);

// NOTICEURL followed directly by the folder; empty when the folder is blank.
QString NoticePageAddress(const QString& noticeUrl, const QString& folderNm);
