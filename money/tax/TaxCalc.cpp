/*
 * Computes line amounts and totals of a tax invoice and converts between numbers and the texts of
 * the editor's cells. Cell texts become exact decimals, are multiplied in a wide integer and are
 * rounded only at the end, so no floating point takes part. TaxTotals and TaxStoredTotals share
 * totalsView for the digit boxes and differ in how they write zero and where the grand total comes
 * from. The functions keep no state between calls.
 */
#include "money/tax/TaxCalc.h"

#include "core/text/Decimal.h"

#include <limits>

namespace {

using Wide = WideInt;

// Rounds the magnitude and puts the sign back, so both signs behave alike. Twice the remainder is
// compared with the divisor to find a half without fractions: 25 / 10 leaves 2 with a doubled
// remainder of 10 and stays at the even 2, while 35 / 10 goes from 3 to 4. The divisor must be
// positive.
Wide roundWide(Wide n, Wide d) {
    const bool negative = n < 0;
    const Wide a = negative ? -n : n;
    Wide q = a / d;
    const Wide r2 = (a % d) * 2;
    if (r2 > d || (r2 == d && (q % 2) != 0))
        ++q;
    return negative ? -q : q;
}

// A whole number as the boxes take it: 64 bits, no fraction left after rounding.
std::optional<qint64> wholeOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return qint64(0);
    const std::optional<Decimal> d = Decimal::fromText(t);
    if (!d)
        return std::nullopt;
    return d->rounded();
}

} // namespace

TaxMode TaxModeOf(bool exempt, bool vatIncluded) {
    if (exempt)
        return TaxMode::Exempt;
    return vatIncluded ? TaxMode::VatIncluded : TaxMode::VatSeparate;
}

qint64 RoundHalfEven(qint64 n, qint64 d) {
    return qint64(roundWide(n, d));
}

std::optional<TaxLineAmounts> ComputeTaxLine(const QString& quantity, const QString& unitPrice,
                                             TaxMode mode) {
    if (quantity.trimmed().isEmpty() || unitPrice.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Decimal> q = Decimal::fromText(quantity.trimmed());
    const std::optional<Decimal> p = Decimal::fromText(unitPrice.trimmed());
    if (!q || !p)
        return std::nullopt;
    // Q x P exactly: units multiply, scales add.
    const Wide units = Wide(q->units()) * p->units();
    const int scale = q->scale() + p->scale();
    if (scale > 18)
        return std::nullopt;
    const Wide unitScale = PowerOfTen(scale);
    TaxLineAmounts out;
    Wide supply = 0;
    switch (mode) {
    case TaxMode::Exempt:
        supply = roundWide(units, unitScale);
        break;
    case TaxMode::VatSeparate:
        supply = roundWide(units, unitScale);
        // The VAT is a tenth of the rounded supply, not of the exact product: a supply of 25 gives
        // 2.5 and so 2.
        out.vat = qint64(roundWide(supply, 10));
        break;
    case TaxMode::VatIncluded: {
        // T / 1.1 = 10 T / 11.
        supply = roundWide(units * 10, unitScale * 11);
        // The VAT is what the supply leaves of the price, not a tenth of its own, so a whole total
        // splits without loss: 1000 gives 909 and 91.
        out.vat = qint64(roundWide(units - supply * unitScale, unitScale));
        break;
    }
    }
    // A line beyond 64 bits is no amount the boxes can hold.
    if (supply > std::numeric_limits<qint64>::max() / 2 || supply < -(std::numeric_limits<qint64>::max() / 2))
        return std::nullopt;
    out.supply = qint64(supply);
    return out;
}

QString TaxAmtText(qint64 value) {
    return value == 0 ? QString() : GroupThousands(value);
}

std::optional<qint64> TaxAmtValue(const QString& text) {
    return wholeOf(text);
}

std::optional<qint32> TaxLineNumber(const QString& text) {
    const std::optional<qint64> v = wholeOf(text);
    if (!v || *v < std::numeric_limits<qint32>::min() || *v > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(*v);
}

// With five boxes, -120 fills them as blank, minus, 1, 2, 0. Zero still takes one box.
std::optional<QStringList> TaxDigitBoxes(qint64 value, int boxes) {
    const QString digits = QString::number(value);
    if (digits.size() > boxes)
        return std::nullopt;
    QStringList out;
    for (int i = 0; i < boxes - digits.size(); ++i)
        out << QString();
    for (const QChar c : digits)
        out << QString(c);
    return out;
}

namespace {

TaxTotalsView totalsView(qint64 supply, qint64 vat, bool storedCount) {
    TaxTotalsView v;
    const std::optional<QStringList> s = TaxDigitBoxes(supply, 11);
    const std::optional<QStringList> t = TaxDigitBoxes(vat, 10);
    // The extra entry in front shifts the digits to index 1, so that list index and box number
    // agree.
    v.amt = QStringList(1, QString()) + s.value_or(QStringList(11, QString()));
    v.vatAmt = QStringList(1, QString()) + t.value_or(QStringList(10, QString()));
    if (s) {
        // A supply of 1234567 uses 7 of the 11 boxes and leaves 4; a minus sign counts as a used
        // box.
        const int blank = 11 - int(QString::number(supply).size());
        v.amt[0] = storedCount ? QString::number(blank) : TaxAmtText(blank);
    }
    return v;
}

} // namespace

TaxTotalsView TaxTotals(qint64 supply, qint64 vat) {
    TaxTotalsView v = totalsView(supply, vat, false);
    v.supplyTag = TaxAmtText(supply);
    v.vatTag = TaxAmtText(vat);
    v.totalText = TaxAmtText(supply + vat);
    return v;
}

TaxTotalsView TaxStoredTotals(qint64 supply, qint64 vat, qint64 total) {
    TaxTotalsView v = totalsView(supply, vat, true);
    // As the loader shows amounts: "0" for 0, separators otherwise.
    auto shown = [](qint64 x) { return x == 0 ? QStringLiteral("0") : GroupThousands(x); };
    v.supplyTag = shown(supply);
    v.vatTag = shown(vat);
    // The stored total is shown as given and not recomputed from supply and VAT.
    v.totalText = shown(total);
    return v;
}

std::optional<QDate> TaxCellDate(const QString& text, int year) {
    const QString t = text.trimmed();
    if (t.size() != 4)
        return std::nullopt;
    // isDigit() also accepts digits of other scripts, so the second test narrows it to 0 to 9.
    for (const QChar c : t)
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    // The year decides about leap days: "0229" is a day in 2024 and none in 2023.
    const QDate d(year, t.left(2).toInt(), t.mid(2).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString TaxCellDateText(const QString& date) {
    const QString t = date.trimmed();
    if (t.size() < 7)
        return t;
    return t.mid(5, 2) + QLatin1Char('-') + t.right(2);
}

int TaxCellByteLimit(int column) {
    static const int limits[7] = {5, 40, 5, 7, 15, 15, 15};
    return column >= 0 && column < 7 ? limits[column] : 0;
}

bool TaxCellDigitsOnly(int column) {
    return column == 0 || column >= 3;
}

QStringList TaxBookBoxes(const QDate& day) {
    return {QString::number(day.year()).rightJustified(4, QLatin1Char('0')),
            QStringLiteral("00") + QString::number(day.month()).rightJustified(2, QLatin1Char('0'))};
}

QStringList TaxSerialBoxes(const QString& proposal) {
    // The zeros guarantee six characters: "12" becomes 000012, and "1234567" keeps 234567.
    const QString t = QString(QStringLiteral("000000") + proposal.trimmed()).right(6);
    QStringList out;
    for (const QChar c : t)
        out << QString(c);
    return out;
}
