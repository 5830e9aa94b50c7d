/*
 * Builds the order sheet's texts and amounts from the rental's columns, without queries or cell
 * writes. Amounts arrive as stored text and are worked out as Decimal. Functions that can meet an
 * unreadable amount report it through `bad`, which they set on failure and otherwise leave alone,
 * so the caller must pass in an empty string and test it before using the result. The slot
 * functions build on one another, so the single amounts and the sum agree on what is charged.
 */
#include "rental/print/OrderSheetRules.h"

#include "core/text/AmountRound.h"
#include "core/db/DbRecordset.h"
#include "printing/ContractCharges.h"
#include "rental/print/ContractPrintRules.h"

#include <cmath>

namespace {

QString trimmed(const DbRecordset& rs, const char* col) {
    return rs.text(QString::fromLatin1(col)).trimmed();
}

// Slot columns differ only in their last digit: "OrderAddAmt" and 3 give "OrderAddAmt3".
QString slotCol(const char* base, int slot) {
    return QString::fromLatin1(base) + QString::number(slot);
}

} // namespace

QString SheetDateText(const QString& ymd) {
    // Cut at fixed positions without a check of the separators, so leading blanks would shift all
    // three parts. An empty date leaves just the unit signs, "년 월 일".
    return ymd.mid(0, 4) + QStringLiteral("년 ") + ymd.mid(5, 2) + QStringLiteral("월 ") + ymd.mid(8, 2) +
           QStringLiteral("일");
}

QString SheetDateTime(const QDateTime& at) {
    // An invalid QDateTime gives an empty text.
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString OrderSheetPeriod(const DbRecordset& rs) {
    return SheetDateText(rs.text(u"S_Dt")) + QLatin1Char(' ') + trimmed(rs, "S_Time") + QLatin1Char(':') +
           trimmed(rs, "S_Min") + QStringLiteral(" ~ ") + SheetDateText(rs.text(u"E_Dt")) + QLatin1Char(' ') +
           trimmed(rs, "E_Time") + QLatin1Char(':') + trimmed(rs, "E_Min") + QStringLiteral(" (") +
           trimmed(rs, "OrderPeriod") + QLatin1Char(')');
}

QString OrderSheetPeriodLayout1(const DbRecordset& rs) {
    return SheetDateText(rs.text(u"S_Dt")) + QLatin1Char(' ') + trimmed(rs, "S_Time") +
           QStringLiteral("시 ") + trimmed(rs, "S_Min") + QStringLiteral("분~") +
           SheetDateText(rs.text(u"E_Dt")) + QLatin1Char(' ') + trimmed(rs, "E_Time") +
           QStringLiteral("시 ") + trimmed(rs, "E_Min") + QStringLiteral("분 (") +
           trimmed(rs, "OrderPeriod") + QLatin1Char(')');
}

QString TelFaxLine(const DbRecordset& rs) {
    return QStringLiteral("TEL)") + trimmed(rs, "C_TelNo") + QStringLiteral("  FAX)") +
           trimmed(rs, "C_FaxNo");
}

std::optional<qint64> OrderSheetDiscount(const QVariant& rate, const QVariant& rentBefore, const QVariant& rent,
                                         QString* bad) {
    auto text = [](const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); };
    const QString rateText = text(rate);
    const QString beforeText = text(rentBefore);
    const QString rentText = text(rent);
    // Without a rent before discount there is nothing to take a discount from, whatever the rate
    // says.
    if (beforeText.isEmpty())
        return std::nullopt;
    const std::optional<Decimal> m = Decimal::fromText(beforeText);
    if (!m) {
        *bad = beforeText;
        return std::nullopt;
    }
    if (!rentText.isEmpty()) {
        const std::optional<Decimal> after = Decimal::fromText(rentText);
        if (!after) {
            *bad = rentText;
            return std::nullopt;
        }
        // Both amounts are rounded before they are subtracted: 100000 and 85000 give 15000. A rent
        // above the one before discount gives a negative result.
        const qint64 off = m->rounded() - after->rounded();
        // A difference of zero is shown as 0 when a rate is stored, and left out when none is.
        if (off == 0 && rateText.isEmpty())
            return std::nullopt;
        return off;
    }
    if (rateText.isEmpty())
        return std::nullopt;
    const std::optional<Decimal> r = Decimal::fromText(rateText);
    if (!r) {
        *bad = rateText;
        return std::nullopt;
    }
    // The factor in double precision and the discounted rent to four places, as the sheet has
    // always computed it (15 % of 123,456 gives 18,518.4 before the cut).
    const double rateValue = CellNumber(*r);
    const double rentValue = CellNumber(*m);
    const double factor = (100.0 - rateValue) / 100.0;
    const double discounted = std::round(rentValue * factor * 10000.0) / 10000.0;
    // The text with four places drops the noise of the double, which could otherwise push an even
    // hundred just below itself before the cut. For 123456 at 15 %, the discounted rent is
    // 104937.6, the difference "18518.4000" and the result 18500.
    const std::optional<Decimal> off = Decimal::fromText(QString::number(rentValue - discounted, 'f', 4));
    if (!off) {
        *bad = beforeText;
        return std::nullopt;
    }
    return CutHundred(*off);
}

QVariant OrderSheetRent(const DbRecordset& rs) {
    for (const char16_t* col : {u"OrderDeMoney", u"OrderMoney"}) {
        const QVariant v = rs.value(QString::fromUtf16(col));
        // Null and blank both count as not stored, but "0" is a value: a stored 0 in OrderDeMoney
        // is printed and OrderMoney is not looked at.
        if (!v.isNull() && !v.toString().trimmed().isEmpty())
            return QVariant(v.toString().trimmed());
    }
    return QVariant();
}

bool SlotCharged(const DbRecordset& rs, int slot) {
    return ChargedSlot(rs, slot); // the contract counts a slot alike
}

std::optional<QString> ChargedSlotAmount(const DbRecordset& rs, int slot) {
    if (!SlotCharged(rs, slot))
        return std::nullopt;
    // A charged slot without an amount gives an empty text, not nullopt, so callers can tell it
    // from a slot that is not charged.
    return rs.text(slotCol("OrderAddAmt", slot)).trimmed();
}

QString OverSlotCaption(const DbRecordset& rs) {
    return ChargeSlotCaption(rs, 7);
}

Decimal ChargedSlotSum(const DbRecordset& rs, int first, int last, QString* bad) {
    qint64 units = 0;
    // Amounts are added as whole ten-thousandths, free of double rounding: 1500.5 is 15005 units
    // at scale 1, times 1000 makes 15005000.
    const int scale = 4;
    for (int slot = first; slot <= last; ++slot) {
        const std::optional<QString> amount = ChargedSlotAmount(rs, slot);
        if (!amount || amount->isEmpty())
            continue;
        const std::optional<Decimal> d = Decimal::fromText(*amount);
        // More than four decimals is refused like a text that is no number, since it could not be
        // brought to the common scale without loss. The first such slot ends the sum.
        if (!d || d->scale() > scale) {
            *bad = *amount;
            return Decimal();
        }
        units += d->units() * PowerOfTen(scale - d->scale());
    }
    return Decimal::fromUnits(units, scale);
}

std::optional<QString> MaskedTelNo(const QVariant& tel) { return MaskedTail(tel, 9, QStringLiteral("****")); }

double CellNumber(const Decimal& d) {
    // Going through the plain text gives the double nearest to the decimal as written, with no
    // scaling step to add an error.
    return d.toPlainText().toDouble();
}
