/*
 * Turns the six typed period fields into a span of minutes and a caption. Two checks of different
 * strictness work together: complete() looks just at presence and length and decides whether there
 * is a caption at all, while moment() parses the values.
 */
#include "rental/tariff/OrderPeriod.h"

#include "core/text/CodeText.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

bool complete(const QString& date, const QString& hour, const QString& min) {
    return !date.trimmed().isEmpty() && hour.trimmed().size() == 2 && min.trimmed().size() == 2;
}

// Date, blank, hour and minute with blanks removed and cut to two characters.
std::optional<QDateTime> moment(const QString& date, const QString& hour, const QString& min) {
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    static const QRegularExpression twoDigits(QStringLiteral("^\\d{2}$"));
    // Blanks go before the cut, so "1 23" gives "12"; a single digit such as "7" then fails the
    // two-digit test.
    const QString h = QString(hour).remove(blanks).left(2);
    const QString m = QString(min).remove(blanks).left(2);
    const QString d = date.trimmed();
    if (d.size() != 10 || !twoDigits.match(h).hasMatch() || !twoDigits.match(m).hasMatch())
        return std::nullopt;
    const QDate day = DateFromText(d);
    const QTime time(h.toInt(), m.toInt());
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    // Wall-clock minutes: no daylight-saving step between two moments of the office.
    return QDateTime(day, time, Qt::UTC);
}

} // namespace

std::optional<qint64> PeriodMinutes(const PeriodFields& f) {
    const auto start = moment(f.startDate, f.startHour, f.startMin);
    const auto end = moment(f.endDate, f.endHour, f.endMin);
    if (!start || !end)
        return std::nullopt;
    // The span is signed: 10:00 to 09:30 of the same day gives -30.
    return start->secsTo(*end) / 60;
}

std::optional<QString> OrderPeriodCaption(const PeriodFields& f) {
    if (!complete(f.startDate, f.startHour, f.startMin) || !complete(f.endDate, f.endHour, f.endMin))
        return std::nullopt;
    // An hour such as "ab" passes complete() but not moment(), and ends here as 0.
    const qint64 minutes = PeriodMinutes(f).value_or(0);
    return GetTimeTextSec(minutes * 60);
}
