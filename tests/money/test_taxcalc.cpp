/*
 * Pins down the arithmetic and text rules of a tax invoice by calling free functions with fixed
 * inputs and comparing the results. Quantity and price texts become supply and VAT, totals become
 * digit boxes with a count of the blank ones, and typed dates, numbers, books and serials become
 * what cells and columns hold. Rounding to the even neighbour shows up in the line amounts and in
 * the line numbers alike. The tests set up nothing for one another, so they can run in any order.
 */
#include "QStringPrint.h"

#include "money/tax/TaxCalc.h"

#include <gtest/gtest.h>

namespace {

// Where computed is false the amounts are not compared, so those rows carry 0 and nullopt as
// fillers.
struct LineCase {
    const char* name;
    QString qty, price;
    TaxMode mode;
    bool computed;
    qint64 supply;
    std::optional<qint64> vat;
};

TEST(TaxCalc, LineAmountsUnderTheThreeModes) {
    // Separate VAT is a tenth of the supply, rounded half to even: 25 gives 2.5 and so 2, 35 gives
    // 3.5 and so 4. Included VAT first takes 10/11 of the gross as supply and leaves the rest as
    // VAT, so the two add up again: 1,000 gives 909 and 91. The large product has 18 digits, more
    // than a double can hold exactly; the last one, near 10^19, exceeds the 64-bit limit of about
    // 9.22 x 10^18 and gives no amount.
    const LineCase cases[] = {
        {"separate 3 x 10,000", QStringLiteral("3"), QStringLiteral("10,000"), TaxMode::VatSeparate, true,
         30000, 3000},
        {"included 1 x 11,000", QStringLiteral("1"), QStringLiteral("11,000"), TaxMode::VatIncluded, true,
         10000, 1000},
        {"included 1 x 1,000", QStringLiteral("1"), QStringLiteral("1,000"), TaxMode::VatIncluded, true, 909,
         91},
        {"separate supply 25", QStringLiteral("1"), QStringLiteral("25"), TaxMode::VatSeparate, true, 25, 2},
        {"separate supply 35", QStringLiteral("1"), QStringLiteral("35"), TaxMode::VatSeparate, true, 35, 4},
        {"separate supply 15", QStringLiteral("1"), QStringLiteral("15"), TaxMode::VatSeparate, true, 15, 2},
        {"included 1 x 55: 50 and 5", QStringLiteral("1"), QStringLiteral("55"), TaxMode::VatIncluded, true,
         50, 5},
        {"exempt has no VAT", QStringLiteral("2"), QStringLiteral("7,500"), TaxMode::Exempt, true, 15000,
         std::nullopt},
        {"quantity without price", QStringLiteral("3"), QString(), TaxMode::VatSeparate, false, 0,
         std::nullopt},
        {"price without quantity", QStringLiteral(" "), QStringLiteral("100"), TaxMode::VatSeparate, false, 0,
         std::nullopt},
        {"quantity 1-2 is no number", QStringLiteral("1-2"), QStringLiteral("100"), TaxMode::VatSeparate,
         false, 0, std::nullopt},
        {"a large product stays exact", QStringLiteral("9,999,999"), QStringLiteral("99,999,999,999"),
         TaxMode::VatSeparate, true, 999999899990000001LL, 99999989999000000LL},
        {"beyond 64 bits is no amount", QStringLiteral("9,999,999"), QStringLiteral("999,999,999,999"),
         TaxMode::VatSeparate, false, 0, std::nullopt},
    };
    for (const LineCase& c : cases) {
        const std::optional<TaxLineAmounts> a = ComputeTaxLine(c.qty, c.price, c.mode);
        ASSERT_EQ(a.has_value(), c.computed) << c.name;
        // Rows rightly without amounts stop here, as there is nothing to dereference.
        if (!a)
            continue;
        EXPECT_EQ(a->supply, c.supply) << c.name;
        // Two optionals are compared, so an exempt line must have no VAT at all; a VAT of 0 would
        // fail.
        EXPECT_EQ(a->vat, c.vat) << c.name;
    }
}

TEST(TaxCalc, ModeOfTheOptions) {
    // The first flag outranks the second: an exempt invoice stays exempt whether or not VAT is
    // marked as included.
    EXPECT_EQ(TaxModeOf(true, true), TaxMode::Exempt);
    EXPECT_EQ(TaxModeOf(true, false), TaxMode::Exempt);
    EXPECT_EQ(TaxModeOf(false, true), TaxMode::VatIncluded);
    EXPECT_EQ(TaxModeOf(false, false), TaxMode::VatSeparate);
}

TEST(TaxCalc, HalvesGoToTheEvenNeighbour) {
    // Sign does not change the rule: -2.5 goes to -2 and -3.5 to -4. Only exact halves look at
    // evenness, so 2.6 goes up to 3 and 10000/11, about 909.09, down to 909.
    const struct {
        qint64 n, d, want;
    } cases[] = {{25, 10, 2}, {35, 10, 4}, {15, 10, 2},      {-25, 10, -2}, {-35, 10, -4},
                 {26, 10, 3}, {24, 10, 2}, {10000, 11, 909}, {0, 10, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.n, c.d), c.want) << c.n << "/" << c.d;
}

TEST(TaxCalc, TotalsSplitIntoDigitBoxes) {
    {
        const TaxTotalsView v = TaxTotals(30000, 3000);
        // Entry 0 counts the blank boxes and entries 1 to 11 hold the digits, right-aligned: 30000
        // has five digits, so 11 - 5 = 6 boxes stay blank.
        const QStringList amt{QStringLiteral("6"),
                              {},
                              {},
                              {},
                              {},
                              {},
                              {},
                              QStringLiteral("3"),
                              QStringLiteral("0"),
                              QStringLiteral("0"),
                              QStringLiteral("0"),
                              QStringLiteral("0")};
        EXPECT_EQ(v.amt, amt);
        // The VAT list is one entry shorter than the supply list: 3,000 ends at index 10, not 11.
        EXPECT_EQ(v.vatAmt.mid(7), (QStringList{QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0"),
                                                QStringLiteral("0")}));
        EXPECT_TRUE(v.vatAmt.mid(1, 6).join(QString()).isEmpty());
        EXPECT_EQ(v.supplyTag, QStringLiteral("30,000"));
        EXPECT_EQ(v.vatTag, QStringLiteral("3,000"));
        EXPECT_EQ(v.totalText, QStringLiteral("33,000"));
    }
    {
        // Nothing at all: a lone 0 in the units, ten blank columns, empty tags and total.
        const TaxTotalsView v = TaxTotals(0, 0);
        EXPECT_EQ(v.amt[11], QStringLiteral("0"));
        EXPECT_EQ(v.amt[0], QStringLiteral("10"));
        EXPECT_EQ(v.vatAmt[10], QStringLiteral("0"));
        EXPECT_TRUE(v.totalText.isEmpty());
        EXPECT_TRUE(v.supplyTag.isEmpty());
        EXPECT_TRUE(v.vatTag.isEmpty());
    }
    {
        // Eleven digits use every box; the count is then empty.
        const TaxTotalsView v = TaxTotals(12345678901LL, 0);
        EXPECT_EQ(v.amt.mid(1).join(QString()), QStringLiteral("12345678901"));
        EXPECT_TRUE(v.amt[0].isEmpty());
        EXPECT_EQ(v.totalText, QStringLiteral("12,345,678,901"));
    }
    {
        // Too long for the boxes: boxes and count stay empty, the total still shows.
        const TaxTotalsView v = TaxTotals(123456789012LL, 0);
        EXPECT_TRUE(v.amt.join(QString()).isEmpty());
        EXPECT_EQ(v.totalText, QStringLiteral("123,456,789,012"));
    }
}

TEST(TaxCalc, StoredTotalsShowTheCountAsAPlainNumber) {
    // The third argument is the total to show; it is not summed from the others, which would give
    // 1,357,400. The count is 11 - 7 = 4 for the seven digits of 1234000.
    const TaxTotalsView v = TaxStoredTotals(1234000, 123400, 1000);
    EXPECT_EQ(v.amt.mid(5).join(QLatin1Char(',')), QStringLiteral("1,2,3,4,0,0,0"));
    EXPECT_TRUE(v.amt.mid(1, 4).join(QString()).isEmpty());
    EXPECT_EQ(v.amt[0], QStringLiteral("4"));
    EXPECT_EQ(v.supplyTag, QStringLiteral("1,234,000"));
    EXPECT_EQ(v.totalText, QStringLiteral("1,000")); // as stored, even when it does not add up
    // Eleven digits leave no blank box, and here that is written as 0, where TaxTotals leaves the
    // count empty.
    EXPECT_EQ(TaxStoredTotals(12345678901LL, 0, 0).amt[0], QStringLiteral("0"));
    EXPECT_EQ(TaxStoredTotals(0, 0, 0).vatAmt[10], QStringLiteral("0"));
}

TEST(TaxCalc, DateCellsTakeMonthAndDayOfTheYear) {
    const struct {
        QString text;
        bool valid;
        QDate want;
    } cases[] = {{QStringLiteral("0315"), true, QDate(2024, 3, 15)},
                 {QStringLiteral("0229"), true, QDate(2024, 2, 29)},
                 {QStringLiteral("1345"), false, {}},
                 {QStringLiteral("0230"), false, {}},
                 {QStringLiteral("031"), false, {}},
                 {QStringLiteral("03-15"), false, {}},
                 {QStringLiteral("a315"), false, {}}};
    for (const auto& c : cases) {
        const std::optional<QDate> d = TaxCellDate(c.text, 2024);
        ASSERT_EQ(d.has_value(), c.valid) << c.text.toStdString();
        // Refused texts reach this point with an empty optional, so the date is read only when
        // there is one.
        if (d) {
            EXPECT_EQ(*d, c.want);
        }
    }
    // The year argument decides 29 February: the same text is a date in 2024 and none in 2025.
    EXPECT_FALSE(TaxCellDate(QStringLiteral("0229"), 2025));
    EXPECT_EQ(TaxCellDateText(QStringLiteral("2024-03-05")), QStringLiteral("03-05"));
}

TEST(TaxCalc, LineNumbersFitTheirColumns) {
    const struct {
        QString text;
        std::optional<qint32> want;
    } cases[] = {{QString(), 0},
                 {QStringLiteral("1,234"), 1234},
                 {QStringLiteral("2.5"), 2},
                 {QStringLiteral("3.5"), 4},
                 {QStringLiteral("2,147,483,647"), 2147483647},
                 {QStringLiteral("2,147,483,648"), std::nullopt},
                 {QStringLiteral("1-2"), std::nullopt},
                 {QStringLiteral("abc"), std::nullopt}};
    // An empty text counts as 0, while text that is no number gives nullopt. Fractions round half
    // to even, 2.5 to 2 and 3.5 to 4, and 2,147,483,648 is refused as one more than a qint32
    // holds.
    for (const auto& c : cases)
        EXPECT_EQ(TaxLineNumber(c.text), c.want) << c.text.toStdString();
    EXPECT_EQ(TaxAmtValue(QStringLiteral("33,000")), 33000);
    EXPECT_EQ(TaxAmtValue(QString()), 0);
    // Zero is shown as an empty text, and an empty text reads back as 0, so a blank box survives
    // the round trip.
    EXPECT_EQ(TaxAmtText(0), QString());
    EXPECT_EQ(TaxAmtText(1500000), QStringLiteral("1,500,000"));
}

TEST(TaxCalc, BookAndSerialBoxes) {
    // The book is the year and the month padded to four digits; the day plays no part.
    EXPECT_EQ(TaxBookBoxes(QDate(2024, 3, 31)),
              (QStringList{QStringLiteral("2024"), QStringLiteral("0003")}));
    EXPECT_EQ(TaxBookBoxes(QDate(2024, 12, 1)),
              (QStringList{QStringLiteral("2024"), QStringLiteral("0012")}));
    // Serials fill six boxes: short ones get leading zeros, and of longer ones the last six digits
    // remain, so 1234567 becomes 234567.
    EXPECT_EQ(TaxSerialBoxes(QStringLiteral("17")).join(QString()), QStringLiteral("000017"));
    EXPECT_EQ(TaxSerialBoxes(QStringLiteral("000121")).join(QString()), QStringLiteral("000121"));
    EXPECT_EQ(TaxSerialBoxes(QStringLiteral("1234567")).join(QString()), QStringLiteral("234567"));
    EXPECT_EQ(TaxCellByteLimit(0), 5);
    EXPECT_EQ(TaxCellByteLimit(1), 40);
    EXPECT_EQ(TaxCellByteLimit(3), 7);
    EXPECT_EQ(TaxCellByteLimit(6), 15);
}

} // namespace
