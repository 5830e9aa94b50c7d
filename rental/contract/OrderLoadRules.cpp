/*
 * Turns the stored texts of one contract row into what a freshly loaded window displays beside the
 * values. The public functions do not call each other and keep no state between calls except a
 * constant table and a compiled pattern, so they can run in any order. Input that cannot be read
 * gives a neutral result, such as an empty text, an empty list or -1.
 */
#include "rental/contract/OrderLoadRules.h"

#include "core/text/CodeText.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <optional>

namespace {

struct StatusRow {
    const char16_t* stored;
    QList<StatusChoice> entries;
};

StatusChoice entry(const char16_t* name, const char16_t* code) {
    return {QString::fromUtf16(name), QString::fromUtf16(code)};
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const QList<StatusRow>& statusTable() {
    static const QList<StatusRow> table = {
        {u"9", {entry(u"임시", u"9"), entry(u"예약접수", u"0"), entry(u"예약취소", u"1")}},
        {u"0", {entry(u"예약접수", u"0"), entry(u"예약취소", u"1")}},
        {u"1", {entry(u"예약취소", u"1")}},
        {u"2", {entry(u"출차중", u"2"), entry(u"반납처리", u"3")}},
        {u"3", {entry(u"반납처리", u"3"), entry(u"출차중", u"2"), entry(u"대여완료", u"4")}},
        {u"4", {entry(u"대여완료", u"4"), entry(u"반납처리", u"3"), entry(u"출차중", u"2")}},
        {u"5",
         {entry(u"대여취소", u"5"), entry(u"대여완료", u"4"), entry(u"반납처리", u"3"),
          entry(u"출차중", u"2")}},
    };
    return table;
}

QString without(QString text, QStringView chars) {
    for (const QChar c : chars)
        text.remove(c);
    return text;
}

// Minutes since 0001-01-01 of "YYYY-MM-DD" with an hour and a minute of two digits each (wall
// clock, no zone); empty otherwise.
std::optional<qint64> plannedMinute(const QString& day, const QString& hour, const QString& minute) {
    static const QRegularExpression twoDigits(QStringLiteral("^[0-9]{2}$"));
    const QDate d = DateFromText(day.trimmed());
    // One digit such as "9" is refused here, although toInt() would read it.
    if (!d.isValid() || day.trimmed().size() != 10 || !twoDigits.match(hour.trimmed()).hasMatch() ||
        !twoDigits.match(minute.trimmed()).hasMatch())
        return std::nullopt;
    const QTime t(hour.trimmed().toInt(), minute.trimmed().toInt());
    // The pattern checks digits only: hour "24" or minute "60" passes it and is refused here.
    if (!t.isValid())
        return std::nullopt;
    // The base day cancels out when two results are subtracted.
    return QDate(1, 1, 1).daysTo(d) * 1440 + t.hour() * 60 + t.minute();
}

} // namespace

QList<StatusChoice> OrderStatusChoices(const QString& stored) {
    for (const StatusRow& row : statusTable()) {
        // Compared without trimming, so a stored code with a blank beside it matches no row.
        if (stored == QStringView(row.stored))
            return row.entries;
    }
    return {};
}

bool ShowsDispatchButton(const QString& stored) {
    return stored == QLatin1String("0");
}

bool IsEarlyReturn(const QString& outDt, const QString& eDt, const QString& eTime, const QString& eMin) {
    if (outDt.trimmed().isEmpty() || eDt.trimmed().isEmpty())
        return false;
    // Both sides become digits in the order year to minute, so comparing texts compares times:
    // "2024-05-01 09:30" gives "202405010930", which is less than "202405011000" from
    // "2024-05-01", "10시", "00분". This needs two-digit hours and minutes. Equal times are not
    // early.
    const QString actual = without(outDt.trimmed(), u"-: ");
    const QString planned = without(eDt.trimmed() + eTime.trimmed() + eMin.trimmed(), u"-시분");
    return actual < planned;
}

OverTimeLabels OverTimeLabelsFor(bool earlyReturn) {
    if (earlyReturn)
        return {QStringLiteral("환불시간"), QStringLiteral("환불요금"), true};
    return {QStringLiteral("초과시간"), QStringLiteral("초과요금"), false};
}

QString OverMoneyShown(const QString& overTime, const QString& overMoneyText) {
    // Just the exact text "0시" blanks the amount; "0시 30분" keeps it.
    return overTime.trimmed() == QStringLiteral("0시") ? QString() : overMoneyText;
}

QString LoadedPeriodText(const QString& orderPeriod, const QString& sDt, const QString& sTime,
                         const QString& sMin, const QString& eDt, const QString& eTime, const QString& eMin,
                         bool sDtNull, bool eDtNull) {
    if (!orderPeriod.trimmed().isEmpty())
        return orderPeriod.trimmed();
    if (sDtNull || eDtNull)
        return QString();
    const std::optional<qint64> from = plannedMinute(sDt, sTime, sMin);
    const std::optional<qint64> to = plannedMinute(eDt, eTime, eMin);
    if (!from || !to)
        return QString();
    // From 2024-05-01 10:00 to 2024-05-02 12:30 is 1590 minutes, passed on as 95400 seconds.
    return GetTimeTextSec((*to - *from) * 60);
}

QString DiscountAmtLabel(const QString& orderRateNm) {
    QString name = orderRateNm.trimmed();
    if (name.isEmpty())
        return QStringLiteral("할인금액");
    // "기간할인" reads "기간할인액", not "기간할인할인액".
    if (name.endsWith(QStringLiteral("할인")))
        name = name.chopped(2).trimmed();
    // "장기렌트특별할인" loses its ending, is cut to "장기렌트" and gives "장기렌트할인액".
    return name.left(4) + QStringLiteral("할인액");
}

int LicenTypeIndex(const QString& stored, bool isNull) {
    if (isNull)
        return 1;
    const QString t = stored.trimmed();
    if (t.isEmpty())
        return 0;
    // toInt() also returns 0 on failure, so this flag alone tells a stored "0" from unreadable
    // text.
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n >= 0 && n <= 2 ? n : -1;
}
