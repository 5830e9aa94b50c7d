// The accident record's value rules without a screen or a server: the kinds of the column table,
// the stored time and its reading, the fault ratios together, and the amounts shown on a load.
#include "QStringPrint.h"

#include "fleet/incidents/AccidentRecord.h"

#include <gtest/gtest.h>

namespace {

// Pins the column table by its size, its two ends and a few entries looked up by name, so an
// inserted or moved column shows up here.
TEST(AccidentRecord, TheColumnTableHoldsTheFortyFiveColumnsInTheSaveOrder) {
    const QList<AccidentColumn>& cols = AccidentColumns();
    ASSERT_EQ(cols.size(), 45);
    EXPECT_STREQ(cols.first().column, "AccStatus");
    EXPECT_STREQ(cols.last().column, "AcImgPath");
    EXPECT_EQ(cols[AccidentColumnIndex("AcReqAmt")].control, 28);
    EXPECT_EQ(cols[AccidentColumnIndex("AcPaidAmt")].control, 31);
    EXPECT_EQ(cols[AccidentColumnIndex("AccArea")].bytes, 200);
    EXPECT_EQ(cols[AccidentColumnIndex("Remark")].bytes, 500);
    // An unknown name gives -1, which must not be used as an index. The accident key is
    // deliberately checked as absent: the table holds the saved values, not the key.
    EXPECT_EQ(AccidentColumnIndex("CarAcKey"), -1);
}

TEST(AccidentRecord, ValueKinds) {
    struct Case {
        const char* text;
        bool ok;
        QVariant amount;
    };
    // A null value that still has the 64-bit integer type, standing for an amount stored as NULL.
    const QVariant none = QVariant(QMetaType(QMetaType::LongLong));
    // Commas are dropped wherever they stand, so "1,5" is 15. Blanks are accepted and give NULL,
    // while "0" stays a real zero. 12345678901 does not fit 32 bits and must come through whole.
    for (const Case& c : {Case{"1,234,000", true, qint64(1234000)}, Case{"0", true, qint64(0)}, Case{"  ", true, none},
                          Case{"-", false, none}, Case{"1.2.3", false, none}, Case{"12345678901", true, qint64(12345678901)},
                          Case{"1,5", true, qint64(15)}}) {
        QVariant v;
        EXPECT_EQ(AccAmountValue(QString::fromUtf8(c.text), &v), c.ok) << c.text;
        // The value is checked only for accepted text; for a refused one just the return value
        // counts.
        if (c.ok) {
            EXPECT_EQ(v.isNull(), c.amount.isNull()) << c.text;
            if (!c.amount.isNull()) {
                EXPECT_EQ(v.toLongLong(), c.amount.toLongLong()) << c.text;
            }
        }
    }
    QVariant rate;
    EXPECT_TRUE(AccRateValue(QStringLiteral("0"), &rate));
    EXPECT_EQ(rate.toString(), QStringLiteral("0"));
    // `rate` still holds "0" from the call above, so the empty text has to overwrite it with NULL.
    EXPECT_TRUE(AccRateValue(QString(), &rate));
    EXPECT_TRUE(rate.isNull());
    EXPECT_FALSE(AccRateValue(QStringLiteral("1.2.3"), &rate));
    // Texts as typed, blanks at both ends gone; empty is NULL.
    EXPECT_EQ(AccTextValue(QStringLiteral(" O'Neil ")).toString(), QStringLiteral("O'Neil"));
    EXPECT_TRUE(AccTextValue(QStringLiteral("   ")).isNull());
    // The payment method: NULL without a name whatever the code, 0 with a name but no code.
    EXPECT_TRUE(AccPaidTypeValue(QString(), QStringLiteral("17")).isNull());
    EXPECT_EQ(AccPaidTypeValue(QStringLiteral("현금"), QString()).toInt(), 0);
    EXPECT_EQ(AccPaidTypeValue(QStringLiteral("현금"), QStringLiteral(" 17 ")).toInt(), 17);
    QVariant key;
    // An empty key is valid input and gives NULL, not 0.
    EXPECT_TRUE(AccKeyValue(QString(), &key));
    EXPECT_TRUE(key.isNull());
    EXPECT_TRUE(AccKeyValue(QStringLiteral(" 501 "), &key));
    EXPECT_EQ(key.toInt(), 501);
}

// Fills the least a screen needs: state, day, time, place and a car number without a rental behind
// it. The first call fails on one bad box, and the same screen then passes once that box is empty.
TEST(AccidentRecord, AScreenWithoutARentalGivesNullRentalColumnsAndTheStatusAndTime) {
    AccidentScreen s;
    s.status = 1;
    // The blank at the end must not reach AccDt.
    s.dayTag = QStringLiteral("2024-05-10 ");
    s.hour = 9;
    s.minute = 5;
    s.box[0] = QStringLiteral("강남대로");
    s.rentCaption[1] = QStringLiteral("12가3456");
    s.box[4] = QStringLiteral("-");
    QVariantList values;
    // Starts at a value that is no box index, so a call that leaves it untouched is noticed.
    int bad = -2;
    EXPECT_FALSE(AccidentValues(s, &values, &bad));
    // On a refusal the index of the offending box comes back, here 4 for the lone "-".
    EXPECT_EQ(bad, 4);
    s.box[4].clear();
    ASSERT_TRUE(AccidentValues(s, &values, &bad));
    EXPECT_EQ(values[AccidentColumnIndex("AccStatus")].toString(), QStringLiteral("1"));
    EXPECT_EQ(values[AccidentColumnIndex("AccDt")].toString(), QStringLiteral("2024-05-10"));
    // Hour 9 and minute 5 are each padded to two digits.
    EXPECT_EQ(values[AccidentColumnIndex("AccTime")].toString(), QStringLiteral("09시:05분"));
    EXPECT_EQ(values[AccidentColumnIndex("CarNo")].toString(), QStringLiteral("12가3456"));
    for (const char* c : {"OrderID", "CustCd", "AgentCd", "CarNm", "CustNm", "AgentNm", "TelNo", "HTelNo", "AcImgPath"})
        EXPECT_TRUE(values[AccidentColumnIndex(c)].isNull()) << c;
    // An empty day is stored as the empty text, never NULL.
    s.dayTag.clear();
    ASSERT_TRUE(AccidentValues(s, &values, &bad));
    EXPECT_FALSE(values[AccidentColumnIndex("AccDt")].isNull());
    EXPECT_EQ(values[AccidentColumnIndex("AccDt")].toString(), QString());
}

TEST(AccidentRecord, TheStoredTimeAndItsReading) {
    EXPECT_EQ(AccidentTimeText(0, 0), QStringLiteral("00시:00분"));
    EXPECT_EQ(AccidentTimeText(23, 59), QStringLiteral("23시:59분"));
    int h = -1, m = -1;
    EXPECT_TRUE(ParseAccidentTime(QStringLiteral("09시:45분"), &h, &m));
    EXPECT_EQ(h, 9);
    EXPECT_EQ(m, 45);
    // Covers an empty text, one that is too short, an hour past 23, and letters in place of
    // digits. Hour and minute still hold 9 and 45 when the loop starts, so the zeros after the
    // first text prove that a failure resets both.
    for (const char* bad : {"", "9시", "25시:00분", "ab시:cd분"}) {
        EXPECT_FALSE(ParseAccidentTime(QString::fromUtf8(bad), &h, &m)) << bad;
        EXPECT_EQ(h, 0);
        EXPECT_EQ(m, 0);
    }
}

TEST(AccidentRecord, FaultRatiosTogether) {
    struct Case {
        const char* a;
        const char* b;
        FaultRatio want;
    };
    // Up to 100 together is allowed, and an empty box counts as 0. Traced: 50.5 becomes 50, plus
    // 50 is 100, Ok; 51.5 becomes 52, plus 48.6 is 100.6, rounded to 101, Over; 60 plus 40.5 is
    // 100.5, rounded to the even 100, Ok; 60 plus 41.5 is 101.5, rounded to 102, Over. Text that
    // is no number is reported by the box it stands in.
    for (const Case& c : {Case{"60", "40", FaultRatio::Ok}, Case{"60", "41", FaultRatio::Over}, Case{"", "", FaultRatio::Ok},
                          Case{"", "100", FaultRatio::Ok}, Case{"100", "", FaultRatio::Ok}, Case{"101", "", FaultRatio::Over},
                          // Box 3 whole first (half to even), then the sum half to even.
                          Case{"50.5", "50", FaultRatio::Ok}, Case{"51.5", "48.6", FaultRatio::Over},
                          Case{"60", "40.5", FaultRatio::Ok}, Case{"60", "41.5", FaultRatio::Over},
                          Case{"1.2.3", "0", FaultRatio::NotNumber1}, Case{"10", "-", FaultRatio::NotNumber2}}) {
        EXPECT_EQ(CheckFaultRatios(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.want) << c.a << " " << c.b;
    }
}

// Zero and NULL both load as an empty box, so the screen does not tell them apart. Rates lose
// their trailing zeros: "60.00" shows as 60 and "12.50" as 12.5. The day text gets its weekday
// from the date.
TEST(AccidentRecord, LoadedAmountsRatesAndDays) {
    EXPECT_EQ(AccidentAmountText(QVariant(qint64(1234000))), QStringLiteral("1,234,000"));
    EXPECT_EQ(AccidentAmountText(QVariant(qint64(0))), QString());
    EXPECT_EQ(AccidentAmountText(QVariant(QMetaType(QMetaType::LongLong))), QString());
    EXPECT_EQ(AccidentRateText(QVariant(QStringLiteral("60.00"))), QStringLiteral("60"));
    EXPECT_EQ(AccidentRateText(QVariant(QStringLiteral("12.50"))), QStringLiteral("12.5"));
    EXPECT_EQ(AccidentDayText(QStringLiteral("2024-05-10")), QStringLiteral("2024년 05월 10일 금요일"));
    EXPECT_EQ(AccidentDayText(QString()), QString());
}

} // namespace
