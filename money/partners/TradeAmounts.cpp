/*
 * Calculates with the amounts typed into text boxes and writes results back as grouped text. Input
 * passes through TradeBoxNumber, apart from TradeBoxRewrite, which parses the text itself. An
 * empty optional means that there is no result to show, whereas an empty text is a valid result:
 * zero.
 */
#include "money/partners/TradeAmounts.h"

#include "core/text/Cp949.h"
#include "core/text/Decimal.h"

#include <QLocale>

std::optional<qint64> TradeBoxNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const std::optional<Decimal> d = Decimal::fromText(t);
    if (!d)
        return std::nullopt;
    return d->cut();
}

QString TradeAmountText(qint64 value) {
    return value == 0 ? QString() : QLocale(QLocale::English).toString(value);
}

std::optional<QString> TradeBoxRewrite(const QString& text) {
    // The point and the decimals go ("1." is 1).
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    // A text that is no number is kept as typed, so none here means only that the result is too
    // long. "1234.5" becomes "1,234", and a zero stays "0".
    const std::optional<Decimal> d = Decimal::fromText(dot < 0 ? text : text.left(dot));
    const QString out = d ? QLocale(QLocale::English).toString(d->cut()) : text;
    if (Cp949ByteLen(out) > kTradeAmountBytes)
        return std::nullopt;
    return out;
}

std::optional<qint64> TradeProduct(const QString& unitPrice, const QString& quantity) {
    const std::optional<qint64> price = TradeBoxNumber(unitPrice);
    const std::optional<qint64> count = TradeBoxNumber(quantity);
    if (!price || !count)
        return std::nullopt;
    qint64 product = 0;
    if (__builtin_mul_overflow(*price, *count, &product))
        return std::nullopt;
    return product;
}

std::optional<QString> TradeProductText(const QString& unitPrice, const QString& quantity) {
    const std::optional<qint64> product = TradeProduct(unitPrice, quantity);
    // An unreadable box and a product too wide for its box both give none.
    if (!product || !TradeAmountFits(*product))
        return std::nullopt;
    return TradeAmountText(*product);
}

std::optional<qint64> TradeWithVat(const QString& amount, const QString& vat) {
    const std::optional<qint64> a = TradeBoxNumber(amount);
    if (!a)
        return std::nullopt;
    // An empty VAT box counts as nothing added, but an unreadable one makes the sum none.
    if (vat.trimmed().isEmpty())
        return a;
    const std::optional<qint64> v = TradeBoxNumber(vat);
    if (!v)
        return std::nullopt;
    // Two boxes of 15 bytes each are far inside the range.
    return *a + *v;
}

bool TradeAmountFits(qint64 value) {
    // Separators and the minus sign count too: 999,999,999,999 fills the 15 bytes, and its
    // negative is one too long.
    return Cp949ByteLen(TradeAmountText(value)) <= kTradeAmountBytes;
}

QString TradeAmountMostText() {
    return QStringLiteral("999,999,999,999");
}

std::optional<QString> TradeVatText(const QString& amount) {
    const std::optional<qint64> a = TradeBoxNumber(amount);
    if (!a)
        return std::nullopt;
    // An amount of 15 bytes is far below the range: |a| + 5 cannot overflow.
    const qint64 tenth = (*a < 0 ? -*a + 5 : *a + 5) / 10;
    return TradeAmountText(*a < 0 ? -tenth : tenth);
}
