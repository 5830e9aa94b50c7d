// Where a contract's discount rate comes from: the renter's level rate against an active period
// discount that covers the start date, the larger winning; and the event discounts of the list.
#pragma once

#include <QString>
#include <optional>

struct RateChoiceInput {
    QString currentRate; // txtUpdate(2) before
    bool renterChosen = false;
    bool datesFilled = false;          // start and end date both present
    std::optional<QString> levelRate;  // the renter's level rate, when the level has one
    std::optional<QString> periodRate; // the largest active period discount of the start date
};

struct RateChoice {
    QString rate;           // txtUpdate(2) after
    bool recompute = false; // a rate is there: the charges follow
    bool badRate = false;   // the rate in the field is no number: stopped, nothing recomputed
    bool fromPeriod = false; // the rate is the period discount's, which beat the level's
};

// The name a contract stores and shows for a rate that came from the period discounts.
extern const QString kPeriodDiscountName;

RateChoice ChooseRate(const RateChoiceInput& in);

// The event discount picked in the list: `ask` when a rate is already there (the question
// "요금 할인 : 할인율이 변경 됩니다. 계속 진행 하시겠습니까?"); entry 0 empties the rate.
struct EventRateStep {
    bool ask = false;
    QString rate;
};
EventRateStep EventRate(int entry, int itemRate, const QString& currentRate);
extern const QString kEventRateQuestion, kEventRateTitle;

// Reads on gConn (open): the rate of a customer level, and the largest rate of the active period
// discounts whose days include `startDt` ("YYYY-MM-DD"). False when the query failed (reported);
// nothing found is true with an empty optional. A start date that is no date finds nothing.
bool ReadLevelRate(int custLevel, std::optional<QString>* out);
bool ReadPeriodRate(const QString& startDt, std::optional<QString>* out);
