// What the insurance-replacement claim works out before it writes a cell: the layout a setting
// chooses, the planned period in days and hours, the tariff's day and hour charges, the insurer's
// percentage, and the texts of the amount lines F15 to F18; and the numbered layout's split of the
// total into supply value and VAT. Plain functions, tested without a workbook.
#pragma once

#include "printing/ContractLayoutRules.h"

#include <QString>
#include <array>
#include <optional>

// How the claim of a ClaimTemplate value is made.
enum class ClaimRoute {
    Standard, // filled here on the standard layout (Insu3, Insu6, Insu7, Insu11)
    Short,    // filled here on the short layout, without bank, contact and company block (Insu1, Insu2)
    OwnLayout // a layout that makes the whole claim itself (InsuB, Insu4, InsuA, InsuC)
};
// nullopt for a value that names no claim layout.
std::optional<ClaimRoute> ClaimRouteFor(const QString& claimTemplate);
// The templates that carry the seal picture at AA21.
bool ClaimTemplateHasSeal(const QString& claimTemplate);

enum class AmountLines { Standard, Blank, DiscountLine, Formula, TariffLine };
// The ClaimAmountLines setting; anything else counts as Standard.
AmountLines AmountLinesFrom(const QString& setting);

// The planned period of the claim: under 6 hours (an end before the start too) 6 hours, otherwise
// whole hours (halves to even); more than 12 hours of a started day make a whole day, exactly 12
// stay hours.
DaysHours ClaimDaysHoursFromMinutes(qint64 minutes);
// From the stored start and end ("YYYY-MM-DD", hour, minute). Without an end date, or with a start
// or end that forms no time, the period is 0 days and 0 hours.
DaysHours ClaimDaysHours(const QString& sDt, const QString& sTime, const QString& sMin, const QString& eDt,
                         const QString& eTime, const QString& eMin);
// The minutes from dispatch to return as stored ("YYYY-MM-DD HH:MM"); 0 when either is missing or
// forms no time.
qint64 RentMinutes(const QString& inDt, const QString& outDt);

// The insurer's percentage of a rental of `days` days: Amt1 to Amt14 by the day count, Amt15 from 15
// days on; empty for no days.
QString InsurerPercent(const std::array<QString, 15>& amt, qint64 days);

// "#,###,###": thousands grouped, nothing for 0.
QString ClaimWon(qint64 amount);

// What the contract stores of its rent: the standard rent (the tariff's price, after the insurer's
// rate), the rent after the discount, the chosen extra charges and the total claimed.
struct ClaimMoney {
    std::optional<qint64> standardRent; // OrderDeMoney
    std::optional<qint64> rent;         // OrderMoney
    QString rate;                       // OrderRate, percent
    qint64 extras = 0;                  // the extra-charge slots that hold an item
    std::optional<qint64> total;        // OrderToTalAmt
};

// How the claim's charge lines reach the amount claimed. The tariff's lines stand where, less the
// insurer's percentage the engine takes off, they give the contract's standard rent; otherwise
// (a rent priced by hand, changed or from another model) the lines show the contract's own rent.
struct ClaimCharge {
    bool byTariff = false;
    qint64 gross = 0;       // the tariff's amount, else the contract's standard rent
    qint64 insurerCut = 0;  // taken off the tariff's amount by the insurer's percentage
    QString insurerPercent;
    qint64 standardRent = 0;
    qint64 discount = 0;    // standard rent less rent
    QString rate;           // the discount rate as plain text, empty for none
    qint64 rent = 0;
    qint64 extras = 0;
    qint64 rounding = 0;    // what the total's round-up adds to rent and extras
    std::optional<qint64> total;
};
// `tariffAmount` is what the tariff's day and hour lines come to (nullopt without a tariff row or
// period); `insurerPercent` the insurer's percentage of the period, empty for none.
ClaimCharge ClaimChargeOf(std::optional<qint64> tariffAmount, const QString& insurerPercent, const ClaimMoney& money);
// The steps from the gross amount to the total, each a signed amount with its reason in
// parentheses: "630,000 - 94,500(보험사 15%) - 53,500(할인 10%) = 482,000"; the total alone when
// nothing lies between; empty without a total.
QString ClaimSettlementText(const ClaimCharge& c);
// The steps after the tariff's or the rent's amount, without it: " - 53,500(할인 10%) = 482,000".
QString ClaimStepsText(const ClaimCharge& c);
// A period as the contract counts it: "4일 6시간", "5일", "6시간"; empty for none.
QString ClaimPeriodWords(const DaysHours& period);
// `total` x `faultRate` / 100, whole won (halves to even); the total itself for an empty rate, 100
// or one that is no number.
qint64 ClaimByFault(qint64 total, const QString& faultRate);

// What the amount lines are made from.
struct ClaimFigures {
    QString templateName; // the ClaimTemplate value
    AmountLines lines = AmountLines::Standard;
    QString scheme;       // StpType6, the day-band scheme
    TariffRow tariff;
    bool hasTariff = true; // false: the contract has no tariff row, so no day or hour line
    DaysHours period;
    qint64 rentMinutes = 0; // dispatch to return
    QString total;          // OrderToTalAmt, empty for Null
    QString orderRate, faultRate; // the discount itself is the standard rent less the rent
    QString insurerPercent; // empty when the insurer has no row or the period no day
    QString orderPeriod;
    ClaimMoney money;
    // What the template holds in F15 and F18 before the claim writes them.
    QString templateF15, templateF18;
};

// The four cells as the claim leaves them; nullopt keeps the template's content.
struct ClaimAmountCells {
    std::optional<QString> f15, f16, f17, f18;
    qint64 amount = 0;  // what the lines come to: the tariff's amount, else the contract's rent
    QString breakdown;  // the day and hour charge written out
    ClaimCharge charge;
    // The amount claimed as Z18 shows it: the total, under Insu11 its share by the fault rate.
    std::optional<qint64> claimed;
};
ClaimAmountCells ClaimAmountLineTexts(const ClaimFigures& in);

// The numbered layout's supply value (total / 1.1) and VAT (that / 10), each to whole won, halves
// to even, from the exact quotients.
struct SupplyAndVat {
    qint64 supply = 0, vat = 0;
};
std::optional<SupplyAndVat> SplitClaimTotal(const QString& total);

// The business registration number one character per cell as the company block shows it: "-" and
// "/" dropped, the first nine characters into D28 to N28 (around the separators in G28 and J28),
// the last one into O28.
std::array<QString, 10> RegNoDigitCells(const QString& ownRegNo);
// The cells of those characters, in that order.
extern const std::array<const char*, 10> kRegNoDigitRefs;

// A claim number as the numbered layout gives it: the month "01" to "12" and four digits. The
// contract window's re-pricing leaves such a user field 1 alone under that layout.
bool IsClaimNumberText(const QString& text);
// True when the installation numbers its claims (ClaimTemplate "InsuB") and `userText1` holds one.
bool HoldsClaimNumber(const QString& userText1);

// "2024 년 03 월 05 일".
QString ClaimDayWords(const QDate& day);
