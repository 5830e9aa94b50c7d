/*
 * Turns a rental's stored texts into the values that contract forms print. Start and end texts
 * become minutes, the minutes become charged days and hours, and those pick rates from a tariff
 * row. The rest formats amounts, readings and dates or assigns slots to cells. The functions share
 * no mutable state and read no database, so the result depends on the arguments alone. Input that
 * cannot be interpreted comes back as nullopt, as the plain text or as the planned value,
 * depending on the function.
 */
#include "printing/ContractLayoutRules.h"

#include "core/text/AmountRound.h"
#include "core/text/RegNoPhone.h"

#include <QDateTime>
#include <QRegularExpression>
#include <vector>

namespace {

// "2024-05-01" or "2024-5-1" with an hour and a minute of one or two digits.
std::optional<QDateTime> localTime(const QString& date, const QString& hour, const QString& minute) {
    static const QRegularExpression dateRe(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression numRe(QStringLiteral("^\\d{1,2}$"));
    const auto m = dateRe.match(date.trimmed());
    const QString h = hour.trimmed(), mi = minute.trimmed();
    if (!m.hasMatch() || !numRe.match(h).hasMatch() || !numRe.match(mi).hasMatch())
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime t(h.toInt(), mi.toInt());
    // The patterns check digits only, so a month 13 or an hour 25 gets this far and is rejected
    // here.
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    // Fixed offset: a period is counted in wall-clock minutes, never shifted by a zone rule.
    return QDateTime(d, t, Qt::UTC);
}

} // namespace

// Anything below 360 minutes, negative spans included, counts as 6 hours. With dayFrom 12, 1980
// minutes are 33 hours, giving 1 day and 9 hours, while 2160 minutes are 36 hours, whose remaining
// 12 roll over to give 2 days and 0 hours. A dayFrom of 6 or less would turn even the minimum into
// a day.
DaysHours DaysHoursRolling(qint64 minutes, qint64 dayFrom) {
    qint64 hours = 6;
    if (minutes >= 360) {
        qint64 m = minutes;
        hours = RoundMinToHour(m);
    }
    DaysHours r{hours / 24, hours % 24};
    if (r.hours >= dayFrom) {
        ++r.days;
        r.hours = 0;
    }
    return r;
}

DaysHours DaysHoursFromMinutes(qint64 minutes) { return DaysHoursRolling(minutes, 12); }

std::optional<DaysHours> ContractDaysHours(const QString& sDt, const QString& sTime, const QString& sMin,
                                           const QString& eDt, const QString& eTime, const QString& eMin) {
    // Tested before any parsing, so an open rental gives zero days and hours even if its start is
    // unreadable. Without this it would end in nullopt.
    if (eDt.trimmed().isEmpty())
        return DaysHours{};
    const auto start = localTime(sDt, sTime, sMin);
    const auto end = localTime(eDt, eTime, eMin);
    if (!start || !end)
        return std::nullopt;
    return DaysHoursFromMinutes(start->secsTo(*end) / 60);
}

// The length of the whole rental picks one rate. Five days take d[2] under scheme "0", d[4] under
// "1" and d[1] under "2"; DayCharge then multiplies that rate by all five days.
std::optional<qint64> DayRate(const QString& scheme, qint64 days, const TariffRow& t) {
    const auto& d = t.day;
    if (scheme == u"0")
        return days <= 2 ? d[0] : days <= 4 ? d[1] : days <= 6 ? d[2] : d[3];
    // The clamp keeps 0 or negative days on the first rate instead of indexing before the array.
    if (scheme == u"1")
        return days >= 7 ? d[6] : d[size_t(std::max<qint64>(days, 1) - 1)];
    if (scheme == u"2")
        return days <= 2 ? d[0] : days <= 6 ? d[1] : d[2];
    return std::nullopt;
}

std::optional<qint64> DayCharge(const QString& scheme, qint64 days, const TariffRow& t) {
    const std::optional<qint64> rate = DayRate(scheme, days, t);
    if (!rate)
        return std::nullopt;
    return days * *rate;
}

qint64 HourCharge(qint64 hours, const TariffRow& t) {
    if (hours <= 0)
        return 0;
    if (hours <= 6)
        return t.t6;
    // A 10-hour amount of 0 means none was set, so 7 to 10 hours fall back to the 12-hour amount.
    if (hours <= 10)
        return t.t10 != 0 ? t.t10 : t.t12;
    return t.t12;
}

QString GroupedAmount(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t == u"0") // the format has no fixed zero digit
        return {};
    bool ok = false;
    const QString g = FormatAmtStr(t, QStringLiteral("1"), &ok);
    return ok ? g : t;
}

QString KmText(const QString& text) {
    return GroupedAmount(text) + QStringLiteral(" Km");
}

std::pair<QString, QString> SplitAtFirstBlank(const QString& text) {
    const qsizetype at = text.indexOf(u' ');
    if (at < 0)
        return {text, QString()};
    return {text.left(at), text.mid(at)};
}

std::optional<QString> RentTypeLabel(const QString& sgCheck) {
    const QString c = sgCheck.trimmed();
    if (c == u"0" || c == u"4")
        return QStringLiteral("단기대여");
    if (c == u"2" || c == u"3")
        return QStringLiteral("장기대여");
    if (c == u"1")
        return QStringLiteral("보험대차");
    return std::nullopt;
}

PrintedStart ContractPrintedStart(const QString& sDt, const QString& sTime, const QString& sMin, const QString& inDt) {
    const PrintedStart planned{sDt, sTime, sMin};
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
    const QDateTime start = QDateTime::fromString(sDt.trimmed() + u' ' + sTime.trimmed().left(2) + u':' +
                                                      sMin.trimmed().left(2),
                                                  format);
    const QString out = inDt.trimmed();
    const QDateTime went = QDateTime::fromString(out.left(16), format);
    // The planned start stays unless both times parse and the car left strictly earlier. The
    // length test also refuses an InDt with anything after the minutes, since the parse sees its
    // first 16 characters only.
    if (!start.isValid() || !went.isValid() || out.size() != 16 || went >= start)
        return planned;
    // Cut by position: "2024-05-01 09:30" has its hour at index 11 and its minute at 14.
    return {out.left(10), out.mid(11, 2), out.mid(14, 2)};
}

QString WrittenDateTime(const QString& date, const QString& hour, const QString& minute) {
    const QString d = date.trimmed();
    // The date is cut by position without a check, so month and day need two digits. Text after
    // the tenth character is ignored, which lets a date with a time pass through.
    return d.mid(0, 4) + QStringLiteral(" 년  ") + d.mid(5, 2) + QStringLiteral(" 월  ") + d.mid(8, 2) +
           QStringLiteral(" 일  ") + hour.trimmed() + QStringLiteral(" 시:") + minute.trimmed() +
           QStringLiteral(" 분");
}

QString DatePartUnit(const QString& date, int part) {
    const QString d = date.trimmed();
    switch (part) {
    case 0:
        return d.mid(0, 4) + QStringLiteral(" 년");
    case 1:
        return d.mid(5, 2) + QStringLiteral(" 월");
    default:
        return d.mid(8, 2) + QStringLiteral(" 일");
    }
}

QString PrintedDay(const QDate& day) {
    return day.toString(QStringLiteral("yyyy년 MM월 dd일"));
}

// The checks are compared exactly, so "1 " does not match "1". Slots 1, 4, 5 and 6 get their cell
// for anything but "0", an empty check included. Slots 0 and 7 choose between two cells by item,
// so a slot yields at most one cell; slot 2 has none.
std::vector<ExtraChargeCell> ExtraChargeCells(const std::array<QString, 8>& chk,
                                              const std::array<QString, 8>& amt) {
    std::vector<ExtraChargeCell> out;
    const auto add = [&](const char* cell, int slot, bool when) {
        if (when)
            out.push_back({QString::fromLatin1(cell), GroupedAmount(amt[slot]), slot});
    };
    add("W26", 3, chk[3] == u"1");
    add("W28", 0, chk[0] == u"2");
    add("W30", 0, chk[0] == u"1");
    add("W32", 1, chk[1] != u"0");
    add("W34", 7, chk[7] == u"1");
    add("W36", 7, chk[7] == u"2");
    add("W40", 4, chk[4] != u"0");
    add("W42", 5, chk[5] != u"0");
    add("W45", 6, chk[6] != u"0");
    return out;
}
