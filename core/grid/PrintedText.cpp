/*
 * Joins two trimmed texts, with the separator set in only when both have something left, so no
 * line begins or ends with a stray one.
 */
#include "core/grid/PrintedText.h"

namespace {

QString joined(const QString& a, const QString& b, QStringView separator) {
    const QString x = a.trimmed(), y = b.trimmed();
    if (x.isEmpty())
        return y;
    if (y.isEmpty())
        return x;
    return x + separator + y;
}

} // namespace

QString JoinWords(const QString& first, const QString& second) {
    return joined(first, second, u" ");
}

QString JoinAddress(const QString& address, const QString& detail) {
    return JoinWords(address, detail);
}

QString JoinPhones(const QString& first, const QString& second) {
    return joined(first, second, u" / ");
}

QString FirmNameOr(const QString& printFirmName, const QString& companyNm) {
    // A firm name made of blanks counts as not set.
    const QString firm = printFirmName.trimmed();
    return firm.isEmpty() ? companyNm.trimmed() : firm;
}
