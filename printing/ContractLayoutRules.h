// The values the firms' own contract layouts build from a rental's columns: the period in days and
// hours with its tariff charges, amounts and readings with separators, and the written-out dates.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <utility>
#include <vector>

// The rental's start as a contract prints it: the planned start ("YYYY-MM-DD", hour, minute as
// stored), or the moment the car went out (InDt "YYYY-MM-DD hh:mm") when that came before it.
struct PrintedStart {
    QString date, hour, minute;
    bool operator==(const PrintedStart&) const = default;
};
PrintedStart ContractPrintedStart(const QString& sDt, const QString& sTime, const QString& sMin, const QString& inDt);

// A rental period in whole days and remaining hours (0 to 11).
struct DaysHours {
    qint64 days = 0;
    qint64 hours = 0;
    bool operator==(const DaysHours&) const = default;
};

// Start and end as stored ("YYYY-MM-DD", hour, minute), read as local time in the office's zone.
// Without an end date the period is 0 days and 0 hours; a start or end that is no date and time
// gives nullopt.
std::optional<DaysHours> ContractDaysHours(const QString& sDt, const QString& sTime, const QString& sMin,
                                           const QString& eDt, const QString& eTime, const QString& eMin);
// Minutes to the charged days and hours: under 6 hours (or negative) 6 hours, otherwise whole hours
// (halves to even), 12 remaining hours or more rolling over into one more day.
DaysHours DaysHoursFromMinutes(qint64 minutes);
// The same count with the remaining hours that roll over into a day from `dayFrom` hours on.
DaysHours DaysHoursRolling(qint64 minutes, qint64 dayFrom);

// The ten amounts of one tariff row: per day by band (D1..D7) and the flat 6, 10 and 12 hours.
struct TariffRow {
    std::array<qint64, 7> day{};
    qint64 t6 = 0, t10 = 0, t12 = 0;
};
// The day charge under the day-band scheme ("0", "1", "2"); nullopt for any other scheme.
std::optional<qint64> DayCharge(const QString& scheme, qint64 days, const TariffRow& t);
// The one rate every day of such a rental is charged at (the bands are not progressive).
std::optional<qint64> DayRate(const QString& scheme, qint64 days, const TariffRow& t);
// The flat charge of the remaining hours (1 to 11); 0 for no remaining hours.
qint64 HourCharge(qint64 hours, const TariffRow& t);

// "#,###,###": commas by thousands, nothing for 0; a text that is no number stays as it is.
QString GroupedAmount(const QString& text);
// A reading grouped as above, followed by " Km".
QString KmText(const QString& text);

// The text up to its first blank, and the rest from that blank on; a text without a blank is all
// first part ("A B C" gives "A" and " B C").
std::pair<QString, QString> SplitAtFirstBlank(const QString& text);

// The rent type's label: "0" and "4" 단기대여, "2" and "3" 장기대여, "1" 보험대차; nullopt for any other
// code.
std::optional<QString> RentTypeLabel(const QString& sgCheck);
// "2024 년  05 월  01 일  09 시:30 분" from a date "YYYY-MM-DD", an hour and a minute.
QString WrittenDateTime(const QString& date, const QString& hour, const QString& minute);

// A date part with its unit word: "2012 년", "05 월", "21 일"; the unit word alone for no date.
QString DatePartUnit(const QString& date, int part);
// "2024년 05월 01일".
QString PrintedDay(const QDate& day);

// Layout 03's extra-charge cells that a rental's slots fill, with the amount grouped.
struct ExtraChargeCell {
    QString cell;
    QString amount;
    int slot = 0;
};
// `checks` and `amounts` are the slots' stored texts, checks untrimmed.
std::vector<ExtraChargeCell> ExtraChargeCells(const std::array<QString, 8>& checks,
                                              const std::array<QString, 8>& amounts);

