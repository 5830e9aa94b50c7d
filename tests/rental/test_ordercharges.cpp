// The contract's charge arithmetic: discount, rent, total and outstanding amount, by table.
#include "QStringPrint.h"

#include "core/settings/InstallSettings.h"
#include "rental/contract/OrderCharges.h"

#include <QScopedValueRollback>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Gives a contract whose discountable part is 80,000: the standard rent of 100,000 less the hour
// part of 20,000. At rate 10 that means a discount of 8,000 and a rent of 92,000, the figures that
// come back in several tests below.
OrderCharges standard(const char* rate) {
    OrderCharges c;
    c.standardRent = QStringLiteral("100000");
    c.hourPart = QStringLiteral("20000");
    c.rate = QString::fromLatin1(rate);
    c.rent = QStringLiteral("100,000");
    return c;
}

TEST(OrderCharges, DiscountsTheStandardRentWithoutItsHourPart) {
    // gInstall is shared by the whole process. The rollback restores the old value when the test
    // ends, also after an early return, so coarse rounding doesn't leak into other tests.
    QScopedValueRollback<bool> coarse(gInstall.coarseRound, true);
    OrderCharges c = standard("10");
    const ChargeResult r = RecalcAmtRate(c);
    EXPECT_EQ(r.outcome, ChargeOutcome::Done);
    // (100,000 - 20,000) x 10% = 8,000; the hour part stays in the rent in full.
    EXPECT_EQ(c.discountAmt, QStringLiteral("8,000"));
    EXPECT_EQ(c.rent, QStringLiteral("92,000"));
    EXPECT_EQ(c.total, QStringLiteral("92,000"));
    // The tag keeps the total as bare digits, while the box and the panel show it with group
    // commas.
    EXPECT_EQ(c.totalTag, QStringLiteral("92000"));
    EXPECT_EQ(c.totalPanel, QStringLiteral("92,000"));
    EXPECT_EQ(c.outstanding, QStringLiteral("92,000"));

    c.paid = QStringLiteral("100,000");
    // A second run starts from the standard rent again, not from the discounted 92,000, so the
    // rent doesn't shrink. 92,000 less 100,000 paid gives a negative outstanding amount.
    RecalcAmtRate(c);
    EXPECT_EQ(c.outstanding, QStringLiteral("-8,000"));

    // Without a rate, a typed discount amount; without either, the standard rent again.
    c.rate.clear();
    // This replaces the 8,000 that the earlier runs wrote here. A typed amount comes off the whole
    // standard rent: 100,000 - 15,000 = 85,000.
    c.discountAmt = QStringLiteral("15,000");
    RecalcAmtRate(c);
    EXPECT_EQ(c.rent, QStringLiteral("85,000"));
    EXPECT_EQ(c.discountAmt, QStringLiteral("15,000"));
    // With neither input the rent must return to 100,000 and not stay at the 85,000 of the last
    // run.
    c.discountAmt.clear();
    RecalcAmtRate(c);
    EXPECT_EQ(c.rent, QStringLiteral("100,000"));
    EXPECT_TRUE(c.discountAmt.isEmpty());
}

TEST(OrderCharges, AnInsuranceReplacementRoundsTheRatePathByHundreds) {
    QScopedValueRollback<bool> coarse(gInstall.coarseRound, true);
    OrderCharges c;
    c.standardRent = QStringLiteral("123456");
    c.hourPart = QStringLiteral("20000"); // no hour part for an insurance replacement
    c.insurance = true;
    c.rate = QStringLiteral("10");
    RecalcAmtRate(c);
    EXPECT_EQ(c.rent, QStringLiteral("111,200")); // 111,110.4 up to the hundred
    // 10% of 123,456 is 12,345.6, shown as 12,300. Rent and discount are rounded separately, so
    // together they make 123,500 and not the standard rent.
    EXPECT_EQ(c.discountAmt, QStringLiteral("12,300"));
    EXPECT_EQ(c.total, QStringLiteral("111,200"));

    c.rate.clear();
    c.discountAmt = QStringLiteral("10,000");
    RecalcAmtRate(c);
    EXPECT_EQ(c.rent, QStringLiteral("114,000")); // 113,456 up to the thousand
    EXPECT_EQ(c.total, QStringLiteral("114,000"));

    // The same rent and rate as an ordinary contract. The hour part is cleared so that the base is
    // again the full 123,456 and only the insurance flag differs: 111,110.4 now goes up to the
    // thousand.
    OrderCharges general = c;
    general.insurance = false;
    general.hourPart.clear();
    general.discountAmt.clear();
    general.rate = QStringLiteral("10");
    RecalcAmtRate(general);
    EXPECT_EQ(general.rent, QStringLiteral("112,000"));
}

TEST(OrderCharges, TheTotalCountsOnlySlotsWithAnItem) {
    OrderCharges c;
    c.rent = QStringLiteral("50,000");
    // A slot's amount counts only when its item is not 0, and which item it is makes no
    // difference: 50,000 + 5,000 - 1,000 = 54,000.
    c.slotAmt[0] = QStringLiteral("30,000"); // no item
    c.slotItem[1] = 1;
    c.slotAmt[1] = QStringLiteral("5,000");
    c.slotItem[2] = 1;
    // An unreadable extra is left out of the sum and the outcome is still Done, whereas an
    // unreadable rent is refused as BadInput.
    c.slotAmt[2] = QStringLiteral("abc"); // skipped
    c.slotItem[7] = 2;
    c.slotAmt[7] = QStringLiteral("-1,000"); // a refund
    EXPECT_EQ(RecalcOrderTotal(c).outcome, ChargeOutcome::Done);
    EXPECT_EQ(c.total, QStringLiteral("54,000"));

    // An empty rent counts as 0: the total follows the extras.
    c.rent.clear();
    // 5,000 - 1,000 = 4,000 in total, less 1,000 paid leaves 3,000 outstanding.
    c.paid = QStringLiteral("1,000");
    RecalcOrderTotal(c);
    EXPECT_EQ(c.total, QStringLiteral("4,000"));
    EXPECT_EQ(c.totalPanel, QStringLiteral("4,000"));
    EXPECT_EQ(c.outstanding, QStringLiteral("3,000"));
}

TEST(OrderCharges, ARateOfAHundredLeavesNoRentAndRecomputesTheTotal) {
    OrderCharges c = standard("100");
    // An outdated total, so that a run which empties the rent but skips the total would be
    // noticed. The only charge left is the extra of 10,000.
    c.total = QStringLiteral("120,000");
    c.totalPanel = QStringLiteral("120,000");
    c.slotItem[0] = 1;
    c.slotAmt[0] = QStringLiteral("10,000");
    RecalcAmtRate(c);
    // The rent is emptied as a whole, hour part included, though the discount shown covers just
    // the 80,000.
    EXPECT_TRUE(c.rent.isEmpty());
    EXPECT_EQ(c.discountAmt, QStringLiteral("80,000"));
    EXPECT_EQ(c.total, QStringLiteral("10,000"));
    EXPECT_EQ(c.totalPanel, QStringLiteral("10,000"));

    // With no rent and no counted slot the sum is 0: box and panel go blank, but the tag still
    // reads "0".
    c.slotItem[0] = 0;
    RecalcAmtRate(c);
    EXPECT_TRUE(c.total.isEmpty());
    EXPECT_EQ(c.totalTag, QStringLiteral("0"));
    EXPECT_TRUE(c.totalPanel.isEmpty());
}

TEST(OrderCharges, TheTypedRentAsBaseGivesTheSameRentOnEveryRun) {
    OrderCharges c = standard("10");
    // The base is now typedRent, which a run leaves alone, and not rent, which it overwrites.
    // Taken from rent, the second run would start at 83,000 and give 76,700 before rounding.
    c.standardBase = false;
    c.typedRent = QStringLiteral("90,000");
    c.rent = c.typedRent;
    QStringList rents;
    for (int run = 0; run < 3; ++run) {
        RecalcAmtRate(c);
        rents << c.rent;
    }
    EXPECT_EQ(rents, QStringList(3, QStringLiteral("83,000"))); // (90,000 - 20,000) x 0.9 + 20,000

    // Nothing typed: the standard rent is the base.
    c.typedRent.clear();
    RecalcAmtRate(c);
    EXPECT_EQ(c.rent, QStringLiteral("92,000"));
}

TEST(OrderCharges, TextsThatAreNoUsableNumberChangeNothing) {
    // Each row spoils one text of a valid contract and names the title expected for it, one for
    // the rate and one for amounts. The discount amount row clears the rate first, because a typed
    // amount is used only without a rate. Group commas pass in amounts but not in a rate, and a
    // rate above 100 or a rent of two trillion is refused though it is a number.
    const struct {
        const char* name;
        void (*set)(OrderCharges&);
        const char* title;
    } cases[] = {
        {"rate abc", [](OrderCharges& c) { c.rate = QStringLiteral("abc"); }, "할인율 확인"},
        {"rate -", [](OrderCharges& c) { c.rate = QStringLiteral("-"); }, "할인율 확인"},
        {"rate 1/2", [](OrderCharges& c) { c.rate = QStringLiteral("1/2"); }, "할인율 확인"},
        {"rate 1,000", [](OrderCharges& c) { c.rate = QStringLiteral("1,000"); }, "할인율 확인"},
        {"rate 100.5", [](OrderCharges& c) { c.rate = QStringLiteral("100.5"); }, "할인율 확인"},
        {"standard rent", [](OrderCharges& c) { c.standardRent = QStringLiteral("12a"); }, "금액 확인"},
        {"discount amount", [](OrderCharges& c) { c.rate.clear(); c.discountAmt = QStringLiteral("1-2"); }, "금액 확인"},
        {"paid", [](OrderCharges& c) { c.paid = QStringLiteral("x"); }, "금액 확인"},
        {"hour part", [](OrderCharges& c) { c.hourPart = QStringLiteral("?"); }, "금액 확인"},
        {"a rent of two trillion", [](OrderCharges& c) { c.standardRent = QStringLiteral("2000000000000"); }, "금액 확인"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        OrderCharges c = standard("10");
        // This total doesn't match the rent, so a run that recomputed it before finding the bad
        // text would fail the comparison with the copy.
        c.total = QStringLiteral("1,234");
        k.set(c);
        const OrderCharges before = c;
        const ChargeResult r = RecalcAmtRate(c);
        EXPECT_EQ(r.outcome, ChargeOutcome::BadInput);
        EXPECT_EQ(r.title, QString::fromUtf8(k.title));
        EXPECT_FALSE(r.message.isEmpty());
        EXPECT_TRUE(c == before);
    }
    // A pasted rent with odd separators is still a number; an empty standard rent changes nothing.
    OrderCharges c;
    // The commas are dropped wherever they stand, giving 12,345, which the total shows to the ten
    // as 12,350.
    c.rent = QStringLiteral("12,34,5");
    EXPECT_EQ(RecalcOrderTotal(c).outcome, ChargeOutcome::Done);
    EXPECT_EQ(c.total, QStringLiteral("12,350"));
    c.rent = QStringLiteral("12만원");
    const OrderCharges before = c;
    EXPECT_EQ(RecalcOrderTotal(c).outcome, ChargeOutcome::BadInput);
    EXPECT_TRUE(c == before);
    OrderCharges none = standard("10");
    // An empty standard rent is no error: the outcome is Unchanged, and even the rate of 10 has no
    // effect.
    none.standardRent.clear();
    const OrderCharges untouched = none;
    EXPECT_EQ(RecalcAmtRate(none).outcome, ChargeOutcome::Unchanged);
    EXPECT_TRUE(none == untouched);
}

TEST(OrderCharges, UserFieldOneFollowsTheTotalOnlyUnderItsSwitch) {
    OrderCharges c;
    c.rent = QStringLiteral("92,000");
    c.userText1 = QStringLiteral("메모");
    RecalcOrderTotal(c);
    EXPECT_EQ(c.userText1, QStringLiteral("메모"));
    // The runs above this line happen with the switch off, the ones below with it on.
    QScopedValueRollback<bool> sw(gInstall.useTxt1FromTotal, true);
    RecalcOrderTotal(c);
    EXPECT_EQ(c.userText1, QStringLiteral("1,660")); // 92,000 x 0.018 = 1,656, up to the ten
    c.userText1 = QStringLiteral("메모");
    // The total is the same 92,000 and the switch is still on, but RecalcAmtRate leaves the field
    // alone; only RecalcOrderTotal fills it.
    OrderCharges rate = standard("10");
    rate.userText1 = c.userText1;
    RecalcAmtRate(rate);
    EXPECT_EQ(rate.userText1, QStringLiteral("메모"));
}

TEST(OrderCharges, ANumberedClaimKeepsItsNumberWhenUserFieldOneFollowsTheTotal) {
    QScopedValueRollback<bool> sw(gInstall.useTxt1FromTotal, true);
    QScopedValueRollback<QString> layout(gInstall.claimTemplate, QStringLiteral("InsuB"));
    OrderCharges c;
    c.rent = QStringLiteral("92,000");
    c.userText1 = QStringLiteral("030006");
    RecalcOrderTotal(c);
    EXPECT_EQ(c.userText1, QStringLiteral("030006"));
    // What is no claim number still follows the total, and so does the number without the layout.
    for (const char* other : {"130006", "03006", "메모"}) {
        // Set afresh on each pass, because the run before has replaced it with 1,660. Six digits
        // alone don't make a claim number: 130006 is overwritten too.
        c.userText1 = QString::fromUtf8(other);
        RecalcOrderTotal(c);
        EXPECT_EQ(c.userText1, QStringLiteral("1,660")) << other;
    }
    // A plain assignment is enough here, since the rollback above restores the setting at the end
    // of the test.
    gInstall.claimTemplate = QStringLiteral("Insu3");
    c.userText1 = QStringLiteral("030006");
    RecalcOrderTotal(c);
    EXPECT_EQ(c.userText1, QStringLiteral("1,660"));
}

} // namespace
