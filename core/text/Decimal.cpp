/*
 * Holds the arithmetic of exact decimals: a qint64 count of units and the power of ten that
 * divides it. Text is cut to its significant digits, then passes through fromUnits, which drops
 * trailing decimal zeros; comparison and printing count on that form. The conversions to whole
 * numbers all divide by PowerOfTen of the scale and differ only in what they do with the
 * remainder.
 */
#include "core/text/Decimal.h"

#include <cstdlib>

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Drops trailing zeros of the decimals, so that equal values are stored alike.
void normalise(qint64& units, int& scale) {
    // Stopping at scale 0 keeps the zeros of whole numbers: 1200 at scale 1 becomes 120 at scale
    // 0, not 12. Zero loses its whole scale, so "0.00" equals 0.
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
}

} // namespace

qint64 PowerOfTen(int n) {
    static constexpr qint64 table[] = {1LL,
                                       10LL,
                                       100LL,
                                       1000LL,
                                       10000LL,
                                       100000LL,
                                       1000000LL,
                                       10000000LL,
                                       100000000LL,
                                       1000000000LL,
                                       10000000000LL,
                                       100000000000LL,
                                       1000000000000LL,
                                       10000000000000LL,
                                       100000000000000LL,
                                       1000000000000000LL,
                                       10000000000000000LL,
                                       100000000000000000LL,
                                       1000000000000000000LL};
    Q_ASSERT(n >= 0 && n <= Decimal::kMaxDigits);
    return table[n];
}

Decimal Decimal::fromUnits(qint64 units, int scale) {
    Q_ASSERT(scale >= 0 && scale <= kMaxDigits);
    Decimal d;
    normalise(units, scale);
    d.m_units = units;
    d.m_scale = scale;
    return d;
}

std::optional<Decimal> Decimal::fromText(QStringView text) {
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    QString whole, decimals;
    for (; i < t.size() && t[i] != u'.'; ++i) {
        // A comma passes only with an ASCII digit on both sides: "1,,2", ",5" and "1," are no
        // numbers.
        if (isAsciiDigit(t[i]))
            whole += t[i];
        else if (t[i] == u',' && i > 0 && isAsciiDigit(t[i - 1]) && i + 1 < t.size() &&
                 isAsciiDigit(t[i + 1]))
            continue;
        else
            return std::nullopt;
    }
    if (i < t.size()) {
        for (++i; i < t.size(); ++i) {
            if (!isAsciiDigit(t[i]))
                return std::nullopt;
            decimals += t[i];
        }
    }
    if (whole.isEmpty() && decimals.isEmpty())
        return std::nullopt;

    // Zeros that add nothing go before the length check, so they don't use up the 18 digits. The
    // same check keeps the scale within PowerOfTen's table.
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (decimals.endsWith(u'0'))
        decimals.chop(1);
    if (whole.size() + decimals.size() > kMaxDigits)
        return std::nullopt;

    qint64 units = 0;
    for (QChar c : QString(whole + decimals))
        units = units * 10 + (c.unicode() - u'0');
    return fromUnits(negative ? -units : units, int(decimals.size()));
}

// The quotient is cut toward zero, so a step goes away from zero. -2.5 is -25 at scale 1: q is -2,
// twice the remainder equals p, and q is even, so it stays -2; -3.5 has the odd q -3 and becomes
// -4.
qint64 Decimal::rounded() const {
    const qint64 p = PowerOfTen(m_scale);
    qint64 q = m_units / p;
    const qint64 twice = 2 * std::llabs(m_units % p);
    if (twice > p || (twice == p && q % 2 != 0))
        q += m_units < 0 ? -1 : 1;
    return q;
}

qint64 Decimal::cut() const {
    return m_units / PowerOfTen(m_scale);
}

// Division already cuts negatives upward (-1.5 gives -1), so only a positive remainder adds one.
qint64 Decimal::ceil() const {
    const qint64 q = cut();
    return m_units > 0 && m_units % PowerOfTen(m_scale) != 0 ? q + 1 : q;
}

QString Decimal::toPlainText() const {
    if (m_scale == 0)
        return QString::number(m_units);
    const qint64 p = PowerOfTen(m_scale);
    const qint64 magnitude = std::llabs(m_units);
    // The sign is written apart because -0.5 has the whole part 0, and the remainder is padded to
    // the scale: 105 at scale 2 is "1.05".
    return QLatin1String(m_units < 0 ? "-" : "") + QString::number(magnitude / p) + u'.' +
           QStringLiteral("%1").arg(magnitude % p, m_scale, 10, QLatin1Char('0'));
}

bool operator==(const Decimal& a, const Decimal& b) {
    return a.m_units == b.m_units && a.m_scale == b.m_scale;
}

QString GroupThousands(qint64 value) {
    // Negating as unsigned also gives the magnitude of the lowest qint64, which has no positive
    // counterpart. Commas then go in from the right, so the positions still to come don't shift.
    QString digits = QString::number(value < 0 ? 0 - quint64(value) : quint64(value));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return value < 0 ? u'-' + digits : digits;
}
