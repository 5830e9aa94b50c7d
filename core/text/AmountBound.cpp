/*
 * Reads an amount box exactly, through Decimal, and words the range that the same check applies.
 */
#include "core/text/AmountBound.h"

#include "core/text/Decimal.h"

std::optional<qint64> ReadBoxAmount(const QString& text, qint64 least) {
    const std::optional<Decimal> d = Decimal::fromText(text.trimmed());
    if (!d || d->scale() > 0)
        return std::nullopt;
    // With no decimals left, the units are the won themselves.
    const qint64 won = d->units();
    if (won < least || won > kAmountBoxMost)
        return std::nullopt;
    return won;
}

QString AmountBoxRangeText(qint64 least) {
    return GroupThousands(least) + QStringLiteral(" ~ ") + GroupThousands(kAmountBoxMost);
}
