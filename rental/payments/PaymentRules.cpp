/*
 * Reads a typed payment amount and judges it against the outstanding sum and the points balance,
 * comparing exact decimals so that no rounding can tip a result.
 */
#include "rental/payments/PaymentRules.h"

#include <limits>

namespace {

// -1, 0 or 1 as a is below, equal to or above b, exactly.
int compare(const Decimal& a, const Decimal& b) {
    // Both numbers are brought to the larger scale first: 1.5 and 1.25 become 150 and 125. WideInt
    // gives the scaled products more room than the plain units.
    const int scale = qMax(a.scale(), b.scale());
    const WideInt x = WideInt(a.units()) * PowerOfTen(scale - a.scale());
    const WideInt y = WideInt(b.units()) * PowerOfTen(scale - b.scale());
    return x < y ? -1 : x > y ? 1 : 0;
}

} // namespace

std::optional<qint64> ParsePaymentAmount(const QString& text) {
    const std::optional<Decimal> d = Decimal::fromText(text.trimmed());
    if (!d)
        return std::nullopt;
    const qint64 whole = d->cut();
    // A fraction other than zero is refused: 12.50 has 1250 units, but 12 * 100 is 1200. 12.00
    // passes as 12.
    if (whole * PowerOfTen(d->scale()) != d->units())
        return std::nullopt;
    if (whole > std::numeric_limits<qint32>::max() || whole < std::numeric_limits<qint32>::min())
        return std::nullopt;
    return whole;
}

bool ExceedsOutstanding(qint64 amount, const QString& outstandingText) {
    const QString t = outstandingText.trimmed();
    if (t.isEmpty())
        return false;
    const std::optional<Decimal> outstanding = Decimal::fromText(t);
    if (!outstanding)
        return false;
    // Paying exactly the outstanding amount is not an excess.
    return compare(*outstanding, Decimal(amount)) < 0;
}

// The order decides the message. With a balance of 5000, an amount of 6000 is OverBalance and 3000
// is BelowUnitBalance; with 30000, an amount of 15000 is NotUnit.
PointCheck CheckPointPayment(qint64 amount, const std::optional<Decimal>& balance) {
    const Decimal b = balance.value_or(Decimal(0));
    if (compare(Decimal(amount), b) > 0)
        return PointCheck::OverBalance;
    if (compare(b, Decimal(10000)) < 0)
        return PointCheck::BelowUnitBalance;
    if (amount % 10000 != 0)
        return PointCheck::NotUnit;
    return PointCheck::Ok;
}

QString PointCheckText(PointCheck check) {
    switch (check) {
    case PointCheck::OverBalance:
        return QStringLiteral(
            "포인트 부족 : 정산하실 금액이 포인트 잔액보다 많습니다. 확인하여 주십시오.!!!");
    case PointCheck::BelowUnitBalance:
        return QStringLiteral("포인트 부족 : 포인트 결재단위는 1만원 단위입니다. 확인하여 주십시오.!!!");
    case PointCheck::NotUnit:
        return QStringLiteral("포인트 결재단위 : 포인트 결재단위는 1만원 단위입니다. 확인하여 주십시오.!!!");
    case PointCheck::Ok:
        break;
    }
    return {};
}

QString PointCheckTitle(PointCheck) {
    return QStringLiteral("포인트 부족");
}
