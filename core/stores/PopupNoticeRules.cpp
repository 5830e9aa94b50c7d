/*
 * Weighs the shop's stored row against the current notice; the first rule that fits decides the
 * write and the page together.
 */
#include "core/stores/PopupNoticeRules.h"

namespace {

bool reopens(const QString& serviceType) {
    return serviceType == QLatin1String("00") || serviceType == QLatin1String("11");
}

} // namespace

NoticeDecision DecideNotice(const std::optional<SeenNotice>& seen, const CentralNotice& current) {
    if (!seen)
        return {NoticeWrite::Insert, true};
    if (!reopens(current.serviceType))
        return {};
    // The date is tested before the flag, so a new date opens the page even where ViewCheck is
    // already '1'.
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
