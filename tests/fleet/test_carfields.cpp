// The forming of the vehicle columns from the record's fields, the showing of stored values, and
// the automatic inspection periods: plain functions, no database.
#include "QStringPrint.h"

#include "fleet/cars/CarFields.h"
#include "fleet/cars/CarCheckups.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Forms one column's value as an insert, or as an edit when add is false. A null QVariant is a
// valid result and means Null in the column; an empty optional means the input could not be
// formed, and fails the test.
QVariant formed(const char* column, const FieldInput& in, bool add = true) {
    const CarField* f = FindCarField(QString::fromLatin1(column));
    EXPECT_NE(f, nullptr) << column;
    const std::optional<QVariant> v = FormCarValue(*f, in, add);
    EXPECT_TRUE(v.has_value()) << column;
    return v.value_or(QVariant());
}

// The tag carries the code that goes with the shown text, as for an insurer's name and its number.
FieldInput text(const QString& t, const QString& tag = {}) {
    FieldInput in;
    in.text = t;
    in.tag = tag;
    return in;
}

// A list choice has both a position and the data of its entry; the column decides which of the two
// is stored.
FieldInput pick(int position, const QVariant& data = {}) {
    FieldInput in;
    in.position = position;
    in.itemData = data;
    return in;
}

// The positions count from 0, so InuAmt5 at 38 is the 39th column. Moving, adding or dropping a
// column in the table breaks these numbers.
TEST(CarFields, TheTableHoldsTheWrittenColumnsOnceInTheInsertsOrder) {
    const QStringList columns = CarColumns();
    EXPECT_EQ(columns.size(), 89);
    EXPECT_EQ(columns.first(), QStringLiteral("CarNo"));
    EXPECT_EQ(columns.last(), QStringLiteral("CarInsuPayDt"));
    EXPECT_EQ(columns.indexOf(QStringLiteral("InuAmt5")), 38);
    EXPECT_EQ(columns.indexOf(QStringLiteral("TaxSentAmt")), 77);
    // A set drops duplicates, so equal sizes prove that no column is listed twice.
    EXPECT_EQ(QSet<QString>(columns.begin(), columns.end()).size(), columns.size());
    EXPECT_EQ(QLatin1String(FindCarField(u"InuAmt5")->control), QLatin1String("txtUpdate_53"));
}

struct FormCase {
    const char* column;
    FieldInput input;
    QVariant expected; // a null QVariant of any type means Null
    bool add = true;
};

TEST(CarFields, FieldsBecomeTheirColumnValuesByKind) {
    const QList<int> ages = InsuAgeData();
    // Blank text forms Null, while a typed 0 stays 0. CarInuAge and AgentCd store the entry's
    // data, with 99 and 9999 in the first entry giving Null; BuyPayDay and HarBuMonth store the
    // position, so their first entry is a real 0. InSuCorp follows the tag and ignores the name.
    // For HarBuCorp a name without a code is Null on insert but 0 on edit, and an empty name on
    // edit is Null even with a code.
    const FormCase cases[] = {
        {"CarNo", text(QStringLiteral("   ")), QVariant()},
        {"CarNo", text(QStringLiteral(" 12가 3456 ")), QStringLiteral("12가 3456")},
        {"Mile", text(QStringLiteral("1,234,567")), qlonglong(1234567)},
        {"TaxReg", text(QStringLiteral("0")), qlonglong(0)},
        {"TaxReg", text(QString()), QVariant()},
        {"LimitNo", text(QStringLiteral(" 5 ")), qlonglong(5)},
        {"InSuSDt", text(QStringLiteral("2024-03-15")), QStringLiteral("2024-03-15")},
        {"InSuSDt", text(QStringLiteral("  ")), QVariant()},
        {"CarInuAge", pick(0, 99), QVariant()},
        {"CarInuAge", pick(7, 48), qlonglong(48)},
        {"AgentCd", pick(0, 9999), QVariant()},
        {"CarAdmin", pick(2, 17), qlonglong(17)},
        {"BuyPayDay", pick(0), 0},
        {"CarInsuPayDt", pick(31), 31},
        {"CarInsuCnt", pick(0), 0},
        {"HarBuMonth", pick(8), 8},
        {"CarStatus", pick(4), QStringLiteral("4")},
        {"HarBuRate", text(QStringLiteral("1.5")), QStringLiteral("1.5")},
        {"InSuCorp", text(QStringLiteral("삼성화재"), QStringLiteral("12")), qlonglong(12)},
        {"InSuCorp", text(QStringLiteral("삼성화재"), QString()), QVariant()},
        // The lender: the insert goes by the code, an edit by the name shown.
        {"HarBuCorp", text(QStringLiteral("현대캐피탈"), QString()), QVariant(), true},
        {"HarBuCorp", text(QStringLiteral("현대캐피탈"), QString()), qlonglong(0), false},
        {"HarBuCorp", text(QString(), QStringLiteral("7")), QVariant(), false},
        {"HarBuCorp", text(QStringLiteral("KB캐피탈"), QStringLiteral("7")), qlonglong(7), false},
    };
    for (const FormCase& c : cases) {
        const QVariant v = formed(c.column, c.input, c.add);
        // Null is tested apart because a null QVariant also reads as empty text. The other values
        // are compared as text, so a difference in integer type does not count.
        if (c.expected.isNull())
            EXPECT_TRUE(v.isNull()) << c.column << " " << c.input.text.toStdString();
        else
            EXPECT_EQ(v.toString(), c.expected.toString()) << c.column << " " << c.input.text.toStdString();
    }
}

TEST(CarFields, FlagsAreNeverNullAndEachBoxFeedsItsOwnColumn) {
    // An unticked box must give "0" and not Null for each of CarEtc0 to CarEtc14.
    for (int i = 0; i < 15; ++i) {
        const QVariant v = formed(QStringLiteral("CarEtc%1").arg(i).toLatin1().constData(), FieldInput{});
        EXPECT_EQ(v.toString(), QStringLiteral("0")) << i;
    }
    FieldInput ticked;
    ticked.checked = true;
    // The column and its check box share the number 12, so a shift by one in the table would show
    // here.
    EXPECT_EQ(formed("CarEtc12", ticked).toString(), QStringLiteral("1"));
    EXPECT_EQ(QLatin1String(FindCarField(u"CarEtc12")->control), QLatin1String("ChkEtc_12"));
    // Paid in full is the first option; the flag column is fed by the second.
    EXPECT_EQ(formed("BuyType", FieldInput{}).toString(), QStringLiteral("0"));
    EXPECT_EQ(formed("BuyType", ticked).toString(), QStringLiteral("1"));
}

// The result must be an empty optional, not Null: unreadable input has to be told apart from an
// empty field. "1.5" fails for these whole-number columns, though HarBuRate accepts the same text.
TEST(CarFields, NumbersThatDoNotReadAsWholeNumbersFormNothing) {
    for (const char* bad : {"-", "1-2", "1.2.3", "다섯", "1.5"}) {
        for (const char* column : {"TaxReg", "LimitNo", "CarMoveCnt"}) {
            const CarField* f = FindCarField(QString::fromLatin1(column));
            EXPECT_FALSE(FormCarValue(*f, text(QString::fromUtf8(bad)), true).has_value())
                << column << " " << bad;
        }
    }
}

TEST(CarFields, StoredValuesShowAndSelectAsTheLoaderShowsThem) {
    const CarField& amount = *FindCarField(u"TaxReg");
    // A stored 0 and a Null both show as an empty amount field.
    EXPECT_EQ(ShownCarText(amount, QVariant(qlonglong(0))), QString());
    EXPECT_EQ(ShownCarText(amount, QVariant()), QString());
    EXPECT_EQ(ShownCarText(amount, QVariant(qlonglong(1234567))), QStringLiteral("1,234,567"));
    EXPECT_EQ(ShownCarText(*FindCarField(u"LimitNo"), QVariant(5)), QStringLiteral("5"));
    // Null shows the default of 5 for this column, but a stored 0 is a real value and stays 0.
    EXPECT_EQ(ShownCarText(*FindCarField(u"CarMoveCnt"), QVariant()), QStringLiteral("5"));
    EXPECT_EQ(ShownCarText(*FindCarField(u"CarMoveCnt"), QVariant(0)), QStringLiteral("0"));

    const CarField& payDay = *FindCarField(u"BuyPayDay");
    EXPECT_EQ(CarListIndex(payDay, QStringLiteral("25")), 25);
    // The stored day may carry its unit; "25일" selects the same entry as "25".
    EXPECT_EQ(CarListIndex(payDay, QStringLiteral("25일")), 25);
    EXPECT_EQ(CarListIndex(payDay, QString()), 0);
    EXPECT_EQ(PayDayEntries().at(25), QStringLiteral("25 일"));
    const CarField& age = *FindCarField(u"CarInuAge");
    // The index is the place of the age in the list, not the age itself: 30 is entry 4. An age
    // that has no entry falls back to entry 0, as empty text does.
    EXPECT_EQ(CarListIndex(age, QStringLiteral("30")), 4);
    EXPECT_EQ(CarListIndex(age, QStringLiteral("50")), 0);
    EXPECT_EQ(CarListIndex(age, QString()), 0);
    // For this column the stored number is already the position, and entry 8 reads "60개월".
    EXPECT_EQ(CarListIndex(*FindCarField(u"HarBuMonth"), QStringLiteral("8")), 8);
    EXPECT_EQ(HarBuMonthEntries().at(8), QStringLiteral("60개월"));
    EXPECT_EQ(InsuCntEntries().at(4), QStringLiteral("4회 분할"));
}

TEST(CarFields, TotalsCountTheTermsThatAreNumbers) {
    // Empty text and a lone dash are skipped rather than spoiling the sum: 100,000 + 50,000 =
    // 150,000.
    EXPECT_EQ(
        SumOfAmounts({QStringLiteral("100,000"), QStringLiteral("50,000"), QString(), QStringLiteral("-")}),
        150000);
    // With no readable term the sum is 0, which shows as empty.
    EXPECT_EQ(ShownAmount(SumOfAmounts({QString(), QStringLiteral(" ")})), QString());
}

TEST(CarCheckups, TenPeriodsFromTheFirstRegistration) {
    auto d = [](const char* t) { return QDate::fromString(QLatin1String(t), Qt::ISODate); };
    {
        // With five seats the first period lasts two years and the other nine one year each, 11
        // years in all: from 2020-03-15 to 2031-03-14. Each period ends the day before the next
        // one starts.
        const QList<InspectionPeriod> p = AutomaticInspections(d("2020-03-15"), QStringLiteral("5"));
        ASSERT_EQ(p.size(), 10);
        EXPECT_EQ(p[0], (InspectionPeriod{2, d("2020-03-15"), d("2022-03-14")}));
        EXPECT_EQ(p[1], (InspectionPeriod{1, d("2022-03-15"), d("2023-03-14")}));
        EXPECT_EQ(p[9], (InspectionPeriod{1, d("2030-03-15"), d("2031-03-14")}));
    }
    // Seven seats or more, and also an empty or unreadable seat count, give one-year periods from
    // the start, so ten of them end a year earlier, on 2030-03-14.
    for (const char* seats : {"7", "11", "", "다섯"}) {
        const QList<InspectionPeriod> p = AutomaticInspections(d("2020-03-15"), QString::fromUtf8(seats));
        ASSERT_EQ(p.size(), 10) << seats;
        EXPECT_EQ(p[0], (InspectionPeriod{1, d("2020-03-15"), d("2021-03-14")})) << seats;
        EXPECT_EQ(p[9], (InspectionPeriod{1, d("2029-03-15"), d("2030-03-14")})) << seats;
    }
    // Six seats still get the two-year first period, so the limit lies between 6 and 7.
    EXPECT_EQ(AutomaticInspections(d("2020-03-15"), QStringLiteral("6")).at(0).cycle, 2);
    {
        // Two years after 29 February 2020 there is no such day, so the next start becomes
        // 2022-02-28 and the first period ends on the 27th. Later starts are counted from the
        // previous start, not from the registration date.
        const QList<InspectionPeriod> p = AutomaticInspections(d("2020-02-29"), QStringLiteral("5"));
        EXPECT_EQ(p[0], (InspectionPeriod{2, d("2020-02-29"), d("2022-02-27")}));
        EXPECT_EQ(p[1], (InspectionPeriod{1, d("2022-02-28"), d("2023-02-27")}));
        // 2024 has a 29 February, but the periods go on from the 28th.
        EXPECT_EQ(p[3], (InspectionPeriod{1, d("2024-02-28"), d("2025-02-27")}));
    }
}

} // namespace
