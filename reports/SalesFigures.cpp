/*
 * Turns raw sums into the figures shown: VAT rounded to whole won, and utilisation as text. Rows
 * are added either by their exact VAT or by the VAT they show, and the two can differ by a won.
 */
#include "reports/SalesFigures.h"

#include "core/text/AmountRound.h"
#include "core/text/Decimal.h"

int MeasurePayItem(Measure m) {
    switch (m) {
    case MPaid2: return 2;
    case MPaid3: return 3;
    case MPaid4: return 4;
    case MPaid5: return 5;
    case MPaid6: return 6;
    case MPaid7: return 7;
    case MPaid8: return 8;
    case MPaid9: return 9;
    case MPaid10: return 10;
    case MPaid11: return 11;
    case MPaid12: return 12;
    case MPaid13: return 13;
    case MPaid14: return 14;
    case MPaid15: return 15;
    case MPaid16: return 16;
    default: return -1;
    }
}

qint64 VatShown(qint64 vat11) {
    const qint64 a = vat11 < 0 ? -vat11 : vat11;
    // Adding half the divisor rounds to nearest: 17 gives 45 / 22 = 2, 16 gives 43 / 22 = 1.
    const qint64 whole = (2 * a + 11) / 22;
    return vat11 < 0 ? -whole : whole;
}

void SalesFigures::setVatOfTotal() {
    vat11 = v[MTotalAmt];
    v[MVat] = VatShown(vat11);
}

void SalesFigures::addShown(const SalesFigures& day) {
    for (int m = 0; m < MeasureCount; ++m)
        v[m] += day.v[m];
    // Two days with a total of 16 show 1 each, so the week shows 2; addExact would show 3 for the
    // same 32.
    vat11 = 11 * v[MVat];
}

void SalesFigures::addExact(const SalesFigures& row) {
    for (int m = 0; m < MeasureCount; ++m)
        v[m] += row.v[m];
    vat11 += row.vat11;
    v[MVat] = VatShown(vat11);
}

QString RateText(qint64 count, qint64 cars) {
    if (cars <= 0)
        return QString();
    // Four decimals are more than the rounding to a tenth looks at.
    const Decimal tenth = RoundTenth(Decimal::fromUnits(count * 1000000 / cars, 4));
    const qint64 unit = PowerOfTen(tenth.scale());
    const qint64 units = tenth.units() < 0 ? -tenth.units() : tenth.units();
    const qint64 whole = units / unit;
    const qint64 tenths = (units % unit) * 10 / unit;
    QString text = tenth.units() < 0 ? QStringLiteral("-") : QString();
    // A zero whole part is left out: 1 of 200 gives ".50%".
    if (whole != 0)
        text += QString::number(whole);
    return text + QLatin1Char('.') + QString::number(tenths) + QStringLiteral("0%");
}
