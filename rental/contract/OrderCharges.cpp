/*
 * Recalculates a contract's rent, discount and total on plain texts, apart from window and
 * database. RecalcAmtRate derives the rent from the standard or typed base, RecalcOrderTotal takes
 * the rent as it stands; both add the extras and finish in writeTotal, which rounds the sum and
 * works out what is still owed. The texts are checked before the first field is written, so a
 * BadInput result leaves the struct as it came.
 */
#include "rental/contract/OrderCharges.h"

#include "core/text/AmountRound.h"
#include "core/text/Decimal.h"
#include "core/settings/InstallSettings.h"
#include "printing/ClaimRules.h"

#include <cstdlib>
#include <optional>

namespace {

// Keeps the products below within 64 bits: at four decimals 100 - R is at most 2,000,000 units (R
// = -100), and a base under 2 x 10^12 then gives less than 4 x 10^18.
constexpr int kMaxRateDecimals = 4;

const QString kAmtTitle = QStringLiteral("금액 확인");
const QString kRateTitle = QStringLiteral("할인율 확인");

ChargeResult badAmount(const QString& what) {
    return {ChargeOutcome::BadInput,
            what + QStringLiteral(" : 금액을 숫자로 입력하여 주십시오. (1조원 미만)"), kAmtTitle};
}

ChargeResult badRate() {
    return {ChargeOutcome::BadInput,
            QStringLiteral("할인율 : -100 에서 100 사이의 숫자로 입력하여 주십시오."), kRateTitle};
}

// The total and the payments side from the rent and the sum of the extras.
ChargeResult writeTotal(OrderCharges& c, qint64 rent, qint64 extras, bool userField) {
    const ChargeAmount paid = ReadChargeAmount(c.paid);
    if (!paid.ok)
        return badAmount(QStringLiteral("입금금액"));
    const Decimal sum(rent + extras);
    const qint64 total = c.insurance ? RoundUpAmt100(sum) : RoundUpAmt1000(sum);
    c.total = FormatChargeAmt(total);
    c.totalTag = QString::number(total);
    c.totalPanel = FormatChargeAmt(total);
    c.outstanding = FormatChargeAmt(total - paid.value.value_or(0));
    // A claim number that the numbered claim stored there stays.
    if (userField && gInstall.useTxt1FromTotal && !c.total.isEmpty() && !HoldsClaimNumber(c.userText1))
        c.userText1 = FormatChargeAmt(RoundUpAmt1000(Decimal::fromUnits(total * 18, 3))); // x 0.9 x 0.2 x 0.1
    return {};
}

} // namespace

ChargeAmount ReadChargeAmount(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const std::optional<Decimal> d = Decimal::fromText(t);
    // The limit is tested on the rounded value without its sign, so negative amounts pass as well.
    if (!d || std::llabs(d->rounded()) >= kMaxChargeAmount)
        return {false, std::nullopt};
    return {true, d->rounded()};
}

QString FormatChargeAmt(qint64 amount) {
    return amount == 0 ? QString() : GroupThousands(amount);
}

qint64 ExtraChargeSum(const OrderCharges& c, bool* tooLarge) {
    qint64 sum = 0;
    for (int i = 0; i < kChargeSlots; ++i) {
        if (c.slotItem[size_t(i)] <= 0)
            continue;
        const ChargeAmount a = ReadChargeAmount(c.slotAmt[size_t(i)]);
        // A text that is no number adds nothing and raises no error; a number outside the amount
        // range sets tooLarge. The flag is not cleared here, so the caller starts it at false.
        if (a.value)
            sum += *a.value;
        else if (!a.ok && tooLarge && Decimal::fromText(c.slotAmt[size_t(i)].trimmed()))
            *tooLarge = true; // a number, but no amount
    }
    return sum;
}

ChargeResult RecalcOrderTotal(OrderCharges& c) {
    const ChargeAmount rent = ReadChargeAmount(c.rent);
    if (!rent.ok)
        return badAmount(QStringLiteral("대여요금"));
    bool tooLarge = false;
    const qint64 extras = ExtraChargeSum(c, &tooLarge);
    if (tooLarge)
        return badAmount(QStringLiteral("추가요금"));
    return writeTotal(c, rent.value.value_or(0), extras, true);
}

ChargeResult RecalcAmtRate(OrderCharges& c) {
    const ChargeAmount hourText = ReadChargeAmount(c.hourPart);
    if (!hourText.ok)
        return badAmount(QStringLiteral("시간요금"));
    const qint64 hour = c.insurance ? 0 : hourText.value.value_or(0);
    // Checked here although writeTotal checks it again: the discount and rent are written before
    // writeTotal runs, and a failure there would leave them changed.
    if (!ReadChargeAmount(c.paid).ok)
        return badAmount(QStringLiteral("입금금액"));
    // Past this test the text is not blank, so an ok result below holds a value and may be
    // dereferenced.
    if (c.standardRent.trimmed().isEmpty())
        return {ChargeOutcome::Unchanged, {}, {}};
    const ChargeAmount standard = ReadChargeAmount(c.standardRent);
    if (!standard.ok)
        return badAmount(QStringLiteral("표준요금"));

    // The base: the standard rent, or the rent as the user typed it, each without the hour part,
    // so that a second run gives what the first gave.
    qint64 base = *standard.value - hour;
    // An empty typed rent keeps the standard rent as the base.
    if (!c.standardBase) {
        const ChargeAmount typed = ReadChargeAmount(c.typedRent);
        if (!typed.ok)
            return badAmount(QStringLiteral("대여요금"));
        if (typed.value)
            base = *typed.value - hour;
    }
    bool tooLarge = false;
    const qint64 extras = ExtraChargeSum(c, &tooLarge);
    if (tooLarge)
        return badAmount(QStringLiteral("추가요금"));

    qint64 rent = 0;
    QString discount = c.discountAmt;
    // A rate wins over a discount amount. With base 100,000 and R = 12.5 (125 units at scale 1), p
    // is 10: kept is 100,000 x 875 / 1000 = 87,500 and off is 100,000 x 125 / 1000 = 12,500. A
    // negative rate raises the rent.
    if (!c.rate.trimmed().isEmpty()) {
        const std::optional<Decimal> r = Decimal::fromText(c.rate.trimmed());
        if (!r || r->scale() > kMaxRateDecimals || std::llabs(r->units()) > 100 * PowerOfTen(r->scale()))
            return badRate();
        const qint64 p = PowerOfTen(r->scale());
        // base x (100 - R) / 100 and base x R / 100, exact.
        const Decimal kept = Decimal::fromUnits(base * (100 * p - r->units()), r->scale() + 2);
        const Decimal off = Decimal::fromUnits(base * r->units(), r->scale() + 2);
        discount = FormatChargeAmt(CutHundred(off));
        rent = c.insurance ? RoundUpAmt100(kept) : RoundUpAmt1000(kept);
    } else if (!c.discountAmt.trimmed().isEmpty()) {
        const ChargeAmount d = ReadChargeAmount(c.discountAmt);
        if (!d.ok)
            return badAmount(QStringLiteral("할인금액"));
        rent = RoundUpAmt1000(Decimal(base - *d.value));
    } else {
        rent = RoundUpAmt1000(Decimal(base));
        discount.clear();
    }
    // A rent discounted to nothing stays 0: the hour part is part of what the rate took away.
    if (rent != 0)
        rent += hour;
    c.discountAmt = discount;
    c.rent = FormatChargeAmt(rent);
    return writeTotal(c, rent, extras, false);
}
