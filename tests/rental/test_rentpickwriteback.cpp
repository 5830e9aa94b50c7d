// The rental picker's write-back as plain mappings, by table: the picked row's displayed texts to
// the values of the fine, the accident, the tax-invoice line and the statement line, the VAT split
// in exact four-decimal arithmetic, and the modes that write nothing.
#include "QStringPrint.h"

#include "core/stores/RentPickTargets.h"
#include "rental/picker/RentPickWriteBack.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace {

// Columns are counted from one as in the picker, and the cells from zero, so {16, ...} lands in
// cells[15]. Nothing checks the range: a column outside 1 to 30 would index past the list.
RentPickRow rowOf(std::initializer_list<std::pair<int, const char*>> cells) {
    RentPickRow r;
    // The thirty cells must exist before the loop below assigns by index; a column that the caller
    // leaves out stays empty.
    for (int i = 0; i < 30; ++i)
        r.cells << QString();
    for (const auto& [col, text] : cells)
        r.cells[col - 1] = QString::fromUtf8(text);
    return r;
}

// A medium-term rental from 15 March to 14 September 2024, paid 55,000.
RentPickRow sample() {
    // Column 11 holds the masked number and column 30 the whole one, so a mapping that reads the
    // wrong column shows up. Column 28, the return time, is left out, which means not returned.
    // The paid amount in column 16 carries blanks on purpose.
    return rowOf({{1, "501"}, {2, "중기"}, {4, "2024-03-15일 ~2024-09-14일"}, {5, "240315-0007"},
                  {6, "쏘나타 DN8"}, {7, "12가3456"}, {8, "김민수"}, {9, "02-123-4567"}, {10, "010-1234-5678"},
                  {11, "800101-1******"}, {13, "3,300,000"}, {14, "3,000,000"}, {16, " 55,000 "}, {20, "2"},
                  {21, "77"}, {22, "3"}, {23, "김포공항점"}, {24, "07505"}, {25, "서울 강서구 공항대로 1"},
                  {26, "101호"}, {29, "12"}, {30, "800101-1234567"}});
}

} // namespace

TEST(RentPickMode, TagsOfTheFourEditors) {
    const struct {
        const char* tag;
        RentPickMode mode;
        int line;
    } cases[] = {
        {"", RentPickMode::Rule, 0},           {"  ", RentPickMode::Rule, 0},
        {"CarAcc", RentPickMode::Accident, 0}, {"TAX3", RentPickMode::Tax, 3},
        {" TAX1 ", RentPickMode::Tax, 1},      {"TAX", RentPickMode::Tax, 0},
        {"TAX9", RentPickMode::Tax, 0},        {"dlgUpdateRentPrint", RentPickMode::Statement, 0},
        {"carAcc", RentPickMode::None, 0},     {"frmRenter", RentPickMode::None, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RentPickModeOf(QString::fromUtf8(c.tag)), c.mode) << c.tag;
        EXPECT_EQ(TaxLineOfMode(QString::fromUtf8(c.tag)), c.line) << c.tag;
    }
}

TEST(RentPickWriteBack, TrafficFineAndAccident) {
    const RuleRentValues rule = MapRuleRent(sample());
    EXPECT_EQ(rule.orderId, u"501");
    // The dates are optional; value_or turns a missing one into empty text, so the comparison
    // fails plainly instead of reading an empty optional.
    EXPECT_EQ(rule.startDay.value_or(QString()), u"2024-03-15");
    EXPECT_EQ(rule.endDay.value_or(QString()), u"2024-09-14");
    EXPECT_EQ(rule.carNo, u"12가3456");
    EXPECT_EQ(rule.carNm, u"쏘나타 DN8");
    EXPECT_EQ(rule.custNm, u"김민수");
    EXPECT_EQ(rule.agentNm, u"김포공항점");
    // The list shows the number masked; the record takes the whole one.
    EXPECT_EQ(rule.juminNo, u"800101-1234567");
    EXPECT_EQ(rule.telNo, u"010-1234-5678"); // the mobile number
    EXPECT_EQ(rule.orderNo, u"240315-0007");
    // Columns 24, 25 and 26, the postal code and the two address parts, joined by single blanks.
    EXPECT_EQ(rule.address, u"07505 서울 강서구 공항대로 1 101호");

    // The period text decides which date boxes change.
    const struct {
        const char* period;
        const char* start; // "" none
        const char* end;
    } periods[] = {
        {"", "", ""},                                       // both boxes keep their dates
        {"2024-03-15일 ~", "2024-03-15", ""},                // 12 characters or fewer: the start only
        {"2024-03-15일 ~2024-09-14일", "2024-03-15", "2024-09-14"},
        {"2024-03-15 ~2024-09-14", "2024-03-15", ""},       // without its "일": no end date, box unchanged
        {"2024-02-30일 ~2024-03-31일", "", "2024-03-31"},    // no such start day
    };
    for (const auto& p : periods) {
        RentPickRow r = sample();
        // cells[3] is column 4, the period; the rest of the sample row stays as it was.
        r.cells[3] = QString::fromUtf8(p.period);
        const RuleRentValues v = MapRuleRent(r);
        EXPECT_EQ(v.startDay.value_or(QString()), QString::fromUtf8(p.start)) << p.period;
        EXPECT_EQ(v.endDay.value_or(QString()), QString::fromUtf8(p.end)) << p.period;
        // value_or alone cannot tell a missing date from an optional holding empty text, so
        // presence is checked as well. *p.start is the terminator, and so zero, when "" is
        // expected.
        EXPECT_EQ(v.startDay.has_value(), *p.start != 0) << p.period;
        // A period without a usable date must not stop the other values from being mapped.
        EXPECT_EQ(v.carNo, u"12가3456") << p.period;
    }
    RentPickRow noAddress = sample();
    // Three empty parts still leave their two separators, hence the two blanks expected next.
    noAddress.cells[23] = noAddress.cells[24] = noAddress.cells[25] = QString();
    EXPECT_EQ(MapRuleRent(noAddress).address, u"  ");

    const AccidentRentValues acc = MapAccidentRent(sample());
    // The whole struct is compared, so its order matters: 501 is column 1, 77 column 21 and 3
    // column 22, then car number, car name, customer, branch and the two phone numbers.
    EXPECT_EQ(acc, (AccidentRentValues{QStringLiteral("501"), QStringLiteral("77"), QStringLiteral("3"),
                                       QStringLiteral("12가3456"), QStringLiteral("쏘나타 DN8"),
                                       QStringLiteral("김민수"), QStringLiteral("김포공항점"),
                                       QStringLiteral("02-123-4567"), QStringLiteral("010-1234-5678")}));
}

// The tax here is a tenth added to the paid amount, not a share contained in it: 55,000 gives
// 5500, where SplitVat takes 5000 out of the same 55,000.
TEST(RentPickWriteBack, TaxLineByPaidAmount) {
    const struct {
        const char* paid;
        const char* tax;
    } cases[] = {
        {"55,000", "5500"}, {"12,345", "1234.5"}, {"", ""}, {"abc", ""}, {"0", "0"}, {"-10,000", "-1000"},
    };
    for (const auto& c : cases) {
        RentPickRow r = sample();
        // cells[15] is column 16, the paid amount.
        r.cells[15] = QString::fromUtf8(c.paid);
        const TaxLineValues v = MapTaxLine(r, QStringLiteral("2024-05-20"));
        // One invoice date gives two texts: month and day for the visible cell, and the form with
        // a two-digit year for dateTag.
        EXPECT_EQ(v.text[0], u"05-20") << c.paid;
        EXPECT_EQ(v.dateTag, u"24-05-20") << c.paid;
        EXPECT_EQ(v.text[1], u"차량대여") << c.paid;
        EXPECT_EQ(v.text[2], u"") << c.paid;
        EXPECT_EQ(v.text[3], u"1") << c.paid;
        // Cells 4 and 5 take the paid text exactly as displayed, with its comma and even when it
        // is "abc". Only the tax is calculated; it stays empty for text that is no number, while
        // "0" gives "0".
        EXPECT_EQ(v.text[4], QString::fromUtf8(c.paid)) << c.paid;
        EXPECT_EQ(v.text[5], QString::fromUtf8(c.paid)) << c.paid;
        EXPECT_EQ(v.text[6], QString::fromUtf8(c.tax)) << c.paid;
    }
}

TEST(RentPickWriteBack, VatInFourDecimals) {
    // The amounts include the tax, so supply is amount / 1.1 and the tax is the rest, rounded to
    // four decimals: 100,000 gives 90,909.0909... and 9,090.9091.
    const struct {
        qint64 amount;
        double supply;
        const char* vat;
    } cases[] = {
        {100000, 90909.0909090909, "9090.9091"},
        {55000, 50000.0, "5000"},
        {1100000, 1000000.0, "100000"},
        {1, 0.909090909, "0.0909"},
        {0, 0.0, "0"},
    };
    for (const auto& c : cases) {
        // Starting at -1 makes a call that leaves supply unwritten fail even in the case where 0
        // is expected.
        double supply = -1;
        Decimal vat;
        ASSERT_TRUE(SplitVat(Decimal(c.amount), &supply, &vat)) << c.amount;
        // Supply is a double and needs a tolerance; the tax is a Decimal and is compared as exact
        // text.
        EXPECT_NEAR(supply, c.supply, 1e-6) << c.amount;
        EXPECT_EQ(vat.toPlainText(), QString::fromUtf8(c.vat)) << c.amount;
    }
    double supply = 0;
    Decimal vat;
    // The overload for text accepts thousands separators and must agree with the first case of the
    // table. Text that is no number, or empty, is reported by false.
    EXPECT_TRUE(SplitVat(QStringLiteral("100,000"), &supply, &vat));
    EXPECT_EQ(vat.toPlainText(), u"9090.9091");
    EXPECT_FALSE(SplitVat(QStringLiteral("abc"), &supply, &vat));
    EXPECT_FALSE(SplitVat(QString(), &supply, &vat));
}

TEST(RentPickWriteBack, StatementLines) {
    // One row sets the picker's cells, the issue date, the tick and the model's monthly rent,
    // where 0 stands for no rent; the last four fields are the expected line.
    struct Case {
        const char* what;
        const char* kind;
        const char* period;
        const char* returned;
        const char* issue;
        bool checked;
        qint64 rent;
        const char* total; // picker column 13
        const char* charge; // picker column 14
        const char* start;
        const char* end;
        const char* unit;
        const char* vat; // "" none
    };
    // A monthly line starts on the rental's day of the month within the issue month: from the
    // 15th, issued 2024-05-20, it runs 05-15 to 06-14. June has no 31st, so that rental starts on
    // 06-30. An earlier planned end cuts the line short, as with 05-25. The amount is the model's
    // rent, or else the charge of column 14; plain billing takes the total of column 13.
    const Case cases[] = {
        {"plain billing", "일반", "2024-03-15일 ~2024-03-20일", "", "2024-05-20", true, 0, "100,000", "90,000",
         "2024-03-15", "2024-03-20", "100,000", "9090.9091"},
        {"returned, plain", "일반", "2024-03-15일 ~2024-03-20일", "2024-03-18 10:00", "2024-05-20", false, 0,
         "100,000", "", "2024-03-15", "2024-03-18", "100,000", "9090.9091"},
        {"medium term unchecked is plain", "중기", "2024-03-15일 ~2024-09-14일", "", "2024-05-20", false, 1100000,
         "3,300,000", "3,000,000", "2024-03-15", "2024-09-14", "3,300,000", "300000"},
        {"monthly at the model's rent", "중기", "2024-03-15일 ~2024-09-14일", "", "2024-05-20", true, 1100000,
         "3,300,000", "3,000,000", "2024-05-15", "2024-06-14", "1100000", "100000"},
        {"monthly from the 31st", "장기", "2024-01-31일 ~2025-01-30일", "", "2024-06-20", true, 1100000,
         "", "", "2024-06-30", "2024-07-29", "1100000", "100000"},
        {"monthly, returned", "장기", "2024-01-31일 ~2025-01-30일", "2024-06-10 09:00", "2024-06-20", true, 1100000,
         "", "", "2024-06-30", "2024-06-10", "1100000", "100000"},
        {"monthly, planned end inside the month", "중기", "2024-03-15일 ~2024-05-25일", "", "2024-05-20", true,
         1100000, "", "", "2024-05-15", "2024-05-25", "1100000", "100000"},
        {"monthly without a model rent takes the charge", "중기", "2024-03-15일 ~2024-09-14일", "", "2024-05-20",
         true, 0, "3,300,000", "2,200,000", "2024-05-15", "2024-06-14", "2,200,000", "200000"},
        {"monthly, started within the month", "중기", "2024-05-18일 ~2024-09-14일", "", "2024-05-20", true, 550000,
         "", "", "2024-05-18", "2024-06-17", "550000", "50000"},
        {"an amount that is none", "일반", "2024-03-15일 ~2024-03-20일", "", "2024-05-20", false, 0, "abc", "",
         "2024-03-15", "2024-03-20", "abc", ""},
    };
    for (const Case& c : cases) {
        RentPickRow r = sample();
        // From zero: cells[1] is the kind, cells[3] the period, cells[27] the return time, and
        // cells[12] and cells[13] the total and the charge.
        r.cells[1] = QString::fromUtf8(c.kind);
        r.cells[3] = QString::fromUtf8(c.period);
        r.cells[27] = QString::fromUtf8(c.returned);
        r.cells[12] = QString::fromUtf8(c.total);
        r.cells[13] = QString::fromUtf8(c.charge);
        // Kind and tick decide together: a medium-term rental that is not ticked is billed
        // plainly. The answer goes into MapStatementLine, which does not get the tick itself.
        const bool monthly = StatementBillsMonthly(r, c.checked);
        const StatementRentLine line = MapStatementLine(r, 2, QString::fromUtf8(c.issue), monthly, c.rent);
        EXPECT_EQ(line.seq, 2) << c.what;
        EXPECT_EQ(line.carNo, u"12가3456") << c.what;
        EXPECT_EQ(line.carNm, u"쏘나타 DN8") << c.what;
        EXPECT_EQ(line.startDay, QString::fromUtf8(c.start)) << c.what;
        EXPECT_EQ(line.endDay, QString::fromUtf8(c.end)) << c.what;
        EXPECT_EQ(line.unit, QString::fromUtf8(c.unit)) << c.what;
        // A statement line stands for one rental, so its total repeats the unit text, commas
        // included.
        EXPECT_EQ(line.total, QString::fromUtf8(c.unit)) << c.what;
        // Supply and tax appear or are missing together. For "abc" both are missing, yet the line
        // keeps the text and its dates.
        EXPECT_EQ(line.vat.has_value(), *c.vat != 0) << c.what;
        EXPECT_EQ(line.supply.has_value(), *c.vat != 0) << c.what;
        // Reading through an empty optional would be undefined, and the check above does not stop
        // the test.
        if (line.vat) {
            EXPECT_EQ(line.vat->toPlainText(), QString::fromUtf8(c.vat)) << c.what;
        }
        EXPECT_EQ(line.orderId, u"501") << c.what;
        EXPECT_EQ(line.orderType, u"2") << c.what;
    }
    EXPECT_EQ(MapStatementHeader(sample()),
              (StatementRentHeader{QStringLiteral("77"), QStringLiteral("김민수"), QStringLiteral("240315-0007"),
                                   QStringLiteral("02-123-4567"), QStringLiteral("010-1234-5678")}));
}

namespace {

struct FakeRule : RuleRentTarget {
    // Optional, so a call that was never made differs from a call with empty values.
    std::optional<RuleRentValues> got;
    void setRentPick(const RuleRentValues& v) override { got = v; }
};
struct FakeTax : TaxLineRentTarget {
    // Real lines count from 1, so a 0 left here proves that nothing was written.
    int line = 0;
    TaxLineValues got;
    QString rentPickInvoiceDate() const override { return QStringLiteral("2024-05-20"); }
    void setRentPickLine(int n, const TaxLineValues& v) override {
        line = n;
        got = v;
    }
};

} // namespace

TEST(RentPickWriteBack, ModesReachOnlyTheirKindOfEditor) {
    FakeRule rule;
    FakeTax tax;
    // An empty tag is the fine's mode, so this first call must reach the target.
    EXPECT_TRUE(ApplyRentPick(QString(), &rule, sample()));
    EXPECT_TRUE(rule.got.has_value());
    // Cleared so that the last check on this target can only see a write made by the refused
    // calls.
    rule.got.reset();
    // A tax mode for a fine, an unknown mode, no editor: nothing written.
    EXPECT_FALSE(ApplyRentPick(QStringLiteral("TAX2"), &rule, sample()));
    EXPECT_FALSE(ApplyRentPick(QStringLiteral("frmRenter"), &rule, sample()));
    EXPECT_FALSE(ApplyRentPick(QString(), nullptr, sample()));
    EXPECT_FALSE(rule.got.has_value());
    // The editor fits the mode, but "TAX" names no line, and that alone is enough to refuse.
    EXPECT_FALSE(ApplyRentPick(QStringLiteral("TAX"), &tax, sample()));
    EXPECT_EQ(tax.line, 0);
    EXPECT_TRUE(ApplyRentPick(QStringLiteral("TAX3"), &tax, sample()));
    EXPECT_EQ(tax.line, 3);
    // 55,000 / 10, although the sample's text has blanks on both sides.
    EXPECT_EQ(tax.got.text[6], u"5500");
}
