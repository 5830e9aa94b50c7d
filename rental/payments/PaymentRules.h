// The checks of the payment dialog as plain functions: the amount typed, the excess over the
// outstanding amount and the rules of a payment with the customer's points.
#pragma once

#include "core/text/Decimal.h"

#include <QString>
#include <optional>

// The amount box read as whole won ("1,234", "-5,000"): empty when it is no whole number or lies
// beyond the 32-bit range.
std::optional<qint64> ParsePaymentAmount(const QString& text);

// True when the outstanding amount (as the contract window shows it; blank or no number: none)
// is below the amount.
bool ExceedsOutstanding(qint64 amount, const QString& outstandingText);

// The points rules in the order they are checked; a missing balance counts as 0.
enum class PointCheck { Ok, OverBalance, BelowUnitBalance, NotUnit };
PointCheck CheckPointPayment(qint64 amount, const std::optional<Decimal>& balance);
// The message and its title of a refusal.
QString PointCheckText(PointCheck check);
QString PointCheckTitle(PointCheck check);
