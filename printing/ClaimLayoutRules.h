// What the claim layouts of single installations work out before they write a cell: InsuA's
// planned period, day band, hour fee, payable share and its two texts; InsuC's whole days, band
// column and the lower of two model rates; the parts of a stored date and time. Plain functions,
// tested without a workbook.
#pragma once

#include "printing/ClaimRules.h"
#include "printing/ContractLayoutRules.h"

#include <QString>
#include <optional>

// The minutes from a planned start to a planned end as stored ("YYYY-MM-DD", hour, minute; one
// digit is read too); 0 when either forms no time.
qint64 PlannedMinutes(const QString& sDt, const QString& sTime, const QString& sMin,
                                     const QString& eDt, const QString& eTime, const QString& eMin);

// InsuA's period: whole hours and days, 15 leftover minutes or more make one more hour, more than
// 12 hours one more day (and no hours). No minimum.
DaysHours InsuADaysHours(qint64 minutes);
// The day rate of the four fixed bands: 1-2 days D1, 3-4 D2, 5-6 D3, 7 and more D4 (a negative
// count too); 0 days no rate.
qint64 InsuADayRate(qint64 days, const TariffRow& t);
// The hour fee: exactly 6, 10 or 12 hours take T6, T10 or T12, any other count T10 / 10 per hour
// (to the won, halves away from zero); 0 hours nothing.
qint64 InsuAHourFee(qint64 hours, const TariffRow& t);
// 100 less the discount rate as plain text ("90" for "10", "100" for "0"); empty for an empty rate
// and for one that is no number.
QString InsuAShare(const QString& orderRate);
// V7: the period text and its length, "24/03/05~24/03/08( 3일  )".
QString InsuALengthText(const QString& rentDt, const DaysHours& period);
// I39, an equation that ends at the total: the tariff's days and hours where they give the
// contract's rent ("[3일 * (95,000) + 5시간(22,500)] * 90%   = 300,000"), else the contract's own
// rent ("대여요금(4일 6시간) 520,000 * 90%   = 468,000"); the share where it gives the rent
// exactly, else the steps of the discount; then the extras and the total's round-up.
QString InsuABreakdown(const DaysHours& period, qint64 dayRate, qint64 hourFee, const QString& share,
                       const ClaimCharge& charge);

// InsuC's whole days of the actual rental: 30 leftover minutes or more make one more hour, and 13
// hours or more one more day.
qint64 InsuCDays(qint64 minutes);
// The tariff column of the day band: W for 1-2 days, Y for 3-4, AA for 5-6, AC for 7 and more (a
// negative count too); empty for 0 days.
QString InsuCBandColumn(qint64 days);
// The rate a sheet cell holds, nullopt for an empty cell or one that is no number.
std::optional<qint64> SheetRate(const QString& cellText);
// The lower of the rates there are; nullopt when there is none.
std::optional<qint64> LowerRate(std::optional<qint64> a, std::optional<qint64> b);

// A stored "YYYY-MM-DD HH:MM" in parts of four and two digits; a one-digit month, day, hour or
// minute is read too. Every part is empty for a text that forms no date and time.
struct StampParts {
    QString year, month, day, hour, minute;
};
StampParts DateTimeParts(const QString& stored);
