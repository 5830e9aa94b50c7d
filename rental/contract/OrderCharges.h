// The money of a contract as its window shows it: standard rent, discount, rent, eight extra-charge
// slots, total and outstanding amount. The two recalculations work on these texts only, so that
// the window binds its fields to them and the rules are tested without a window.
#pragma once

#include <QString>
#include <array>
#include <optional>

constexpr int kChargeSlots = 8;

struct OrderCharges {
    QString standardRent;     // PlOrder(8).Tag, plain number
    QString hourPart;         // gRentAmt: the hour part of the standard rent, never discounted
    bool insurance = false;   // OptRentType(1): insurance replacement, no hour part, finer round-up
    bool standardBase = true; // ChkDeFaultAmt: discount the standard rent; off: the rent as typed
    QString typedRent;        // the rent as the user last typed it (the base when standardBase is off)
    QString rate;             // txtUpdate(2), percent
    QString discountAmt;      // txtUpdate(57)
    QString rent;             // txtUpdate(3)
    std::array<int, kChargeSlots> slotItem{};  // CbAddAmt(i) list index, 0 no item
    std::array<QString, kChargeSlots> slotAmt; // txtUpdateRentAmt(i)
    QString total, totalTag;                   // txtUpdate(58): shown and plain
    QString totalPanel;                        // PlOrder(14)
    QString paid;                              // PlOrder(16)
    QString outstanding;                       // PlOrder(17)
    QString userText1;                         // txtUpdate(66)

    friend bool operator==(const OrderCharges&, const OrderCharges&) = default;
};

enum class ChargeOutcome {
    Done,
    Unchanged, // no standard rent: nothing to discount
    BadInput,  // a text that is no usable number: nothing changed, `message` says which
};

struct ChargeResult {
    ChargeOutcome outcome = ChargeOutcome::Done;
    QString message, title;
};

// Amounts beyond this are no amounts a rental has (and would leave 64 bits once multiplied).
constexpr qint64 kMaxChargeAmount = 1'000'000'000'000LL;

// An amount text: empty is none (ok, no value); a number is rounded to whole won (halves to even);
// anything else, or an amount beyond kMaxChargeAmount, is not ok.
struct ChargeAmount {
    bool ok = true;
    std::optional<qint64> value;
};
ChargeAmount ReadChargeAmount(const QString& text);

// "#,###,###": separators, no decimals, empty for 0.
QString FormatChargeAmt(qint64 amount);

// The sum of the slots that have an item and a numeric amount.
qint64 ExtraChargeSum(const OrderCharges& c, bool* tooLarge = nullptr);

// Total from the rent (empty counts as 0) and the extra charges, then the payments side; under
// TXT1FROMTOTAL user field 1 as well.
ChargeResult RecalcOrderTotal(OrderCharges& c);

// Rent and discount amount from the standard rent and the rate (or the discount amount), the hour
// part added back undiscounted, then the total as RecalcOrderTotal (without user field 1).
ChargeResult RecalcAmtRate(OrderCharges& c);
