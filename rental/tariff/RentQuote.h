// The tariff engine without the database: a period in minutes and a model's tariff in, the price
// and its side results out. GetRentAmt reads the tariff and hands the result to ApplyRentQuote.
#pragma once

#include "rental/tariff/PriceByScheme.h"

struct PeriodHours {
    qint64 H = 0, d = 0, h = 0;
    bool none = false; // no hours to price (a period rounding to 0 or less under scheme "9")
};

// Whole hours (six at least, except under scheme "9"; halves to even), then whole days and leftover
// hours; leftovers of 13 to 23 hours are a day unless `keepLongHours`.
PeriodHours SplitPeriod(qint64 minutes, const QString& scheme1, bool keepLongHours);

// Friday, Saturday or Sunday, for a start date of exactly ten characters.
bool IsWeekendStart(const QString& startDt);

struct RentRequest {
    QString kind; // "0" general, "1" insurance replacement
    qint64 minutes = 0;
    QString scheme1, scheme6;
    ModelTariff tariff; // all 0 when the model has no row
    bool tariffFound = false;
    InsurerRates rates;
    bool insurerGiven = false;
    QString startDt;
    TariffSwitches switches;
};

struct RentQuote {
    // False for a period of 0 minutes: nothing is priced and the side results of the previous
    // computation stay.
    bool priced = false;
    qint64 amount = 0;
    QString text = QStringLiteral("0"); // "#,###,##0"
    // The side results, plain integer texts or empty.
    QString rentAmt, navAmt, in10Amt, in30Amt, weekRate0, weekRate1;
    bool overflow = false; // an amount beyond the 32-bit range: the price is "0"
};

RentQuote PriceRental(const RentRequest& r);

// Sets gRentAmt, gNavAmt, gIN10Amt, gIN30Amt, gWeekRate0 and gWeekRate1 from a priced quote; a
// quote of the zero period changes nothing.
void ApplyRentQuote(const RentQuote& q);
