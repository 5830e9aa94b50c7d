/*
 * Breaks a rental record's amounts into captioned lines that add up to the stored total when there
 * is one. The rent comes first, split into standard rent and discount where something was taken
 * off, then the charged slots, while a running sum follows what has been listed. The difference
 * between that sum and the stored total becomes the last line. Printing goes through a variant
 * that turns an unreadable amount into a print failure, and a separate step folds a long list into
 * the rows a form has.
 */
#include "printing/ContractCharges.h"

#include "core/db/DbRecordset.h"
#include "core/text/Decimal.h"
#include "printing/DocumentPrint.h"

#include <optional>

namespace {

// The contract window's names of the extra-charge slots; slot 7 is named by its item.
const char16_t* const kSlotCaptions[] = {u"배/회차요금", u"보험료",      u"네비게이션", u"편도요금",
                                         u"유류비용",    u"사고/수리등", u"기타요금"};

struct Amount {
    bool ok = true;
    std::optional<qint64> won; // nullopt: nothing stored
};

// Keeps three outcomes apart: blank text is ok without a value, a number is ok and rounded to
// whole won, and other text fails and is left in *bad. Success does not clear *bad, so the caller
// must pass it in empty.
Amount amountOf(const DbRecordset& rs, const QString& col, QString* bad) {
    const QString t = rs.text(col).trimmed();
    if (t.isEmpty())
        return {};
    const std::optional<Decimal> d = Decimal::fromText(t);
    if (!d) {
        *bad = t;
        return {false, std::nullopt};
    }
    return {true, d->rounded()};
}

QString rateText(const DbRecordset& rs) {
    const QString rate = rs.text(u"OrderRate").trimmed();
    const std::optional<Decimal> r = Decimal::fromText(rate);
    if (!r || r->units() == 0)
        return QString();
    QString shown = r->toPlainText(); // numeric(9,2): "5.00" reads "5"
    // Zeros are cut only behind a decimal point: "5.50" becomes "5.5", but a plain "10" must not
    // shrink to "1".
    if (shown.contains(u'.')) {
        while (shown.endsWith(u'0'))
            shown.chop(1);
        if (shown.endsWith(u'.'))
            shown.chop(1);
    }
    return QStringLiteral(" (") + shown + QStringLiteral("%)");
}

// Blank or non-integer text reads as item 0, which ChargedSlot takes as not charged.
int slotItem(const DbRecordset& rs, int slot) {
    bool ok = false;
    const int item = rs.text(QStringLiteral("OrderAddChk%1").arg(slot)).trimmed().toInt(&ok);
    return ok ? item : 0;
}

} // namespace

bool ChargedSlot(const DbRecordset& rs, int slot) {
    return slotItem(rs, slot) > 0;
}

QString ChargeSlotCaption(const DbRecordset& rs, int slot) {
    // The caption table has seven entries, so slot 7 must not index it; a negative slot would be
    // out of range.
    if (slot < 7)
        return QString::fromUtf16(kSlotCaptions[slot]);
    return slotItem(rs, slot) == 2 ? QStringLiteral("환불요금") : QStringLiteral("초과요금");
}

QList<ChargeLine> PrintedChargeLines(const DbRecordset& rs) {
    QString bad;
    QList<ChargeLine> lines = ContractChargeLines(rs, &bad);
    // A failed conversion puts non-empty text here, so an empty text means the list is valid even
    // if it has no lines.
    if (!bad.isEmpty())
        throw PrintFailure::notANumber(bad);
    return lines;
}

QList<ChargeLine> ContractChargeLines(const DbRecordset& rs, QString* bad) {
    QList<ChargeLine> lines;
    const auto add = [&lines](const QString& caption, qint64 amount, bool isRent = false) {
        if (amount != 0)
            lines.append({caption, amount, isRent});
    };
    const Amount standard = amountOf(rs, QStringLiteral("OrderDeMoney"), bad);
    const Amount rent = amountOf(rs, QStringLiteral("OrderMoney"), bad);
    const Amount total = amountOf(rs, QStringLiteral("OrderToTalAmt"), bad);
    if (!standard.ok || !rent.ok || !total.ok)
        return {};
    // The standard rent and what the discount took off it; a rent typed above the standard is
    // the rent itself, no discount.
    const qint64 after = rent.won.value_or(0);
    // A standard of 100000 and a rent of 90000 give 100000 and -10000, which together are the
    // rent.
    if (standard.won && rent.won && *standard.won > after) {
        add(QStringLiteral("기본요금"), *standard.won, true);
        add(QStringLiteral("할인") + rateText(rs), after - *standard.won);
    } else {
        add(QStringLiteral("대여요금"), rent.won ? after : standard.won.value_or(0), true);
    }
    // Starts from the rent after discount. With 90000 here, one slot of 10000 and a stored total
    // of 99000, the sum reaches 100000 and the closing line is -1000.
    qint64 sum = rent.won ? after : standard.won.value_or(0);
    for (int slot = 0; slot < 8; ++slot) {
        if (!ChargedSlot(rs, slot))
            continue; // not charged, whatever amount the slot still holds
        const Amount a = amountOf(rs, QStringLiteral("OrderAddAmt%1").arg(slot), bad);
        if (!a.ok)
            return {};
        add(ChargeSlotCaption(rs, slot), a.won.value_or(0));
        sum += a.won.value_or(0);
    }
    // A rental without a stored total has nothing to reconcile with.
    if (total.won)
        if (const auto rest = RestOfTotal(*total.won, sum))
            lines.append(*rest);
    return lines;
}

QList<ChargeLine> FitChargeLines(QList<ChargeLine> lines, int rows) {
    // A row count of 0 or less means no limit.
    if (rows <= 0 || lines.size() <= rows)
        return lines;
    ChargeLine rest{QStringLiteral("그 밖의 요금"), 0};
    // Five lines in three rows keep the first two and merge the other three; the merging must come
    // before the resize drops them.
    for (qsizetype i = rows - 1; i < lines.size(); ++i)
        rest.amount += lines[i].amount;
    lines.resize(rows - 1);
    lines.append(rest);
    return lines;
}

std::optional<ChargeLine> RestOfTotal(qint64 total, qint64 printed) {
    if (total == printed)
        return std::nullopt;
    return ChargeLine{QStringLiteral("조정금액"), total - printed};
}
