// The rules of the recipient lists: one recipient per number whatever its separators, the send
// page's running numbers, and a sheet's rows read as recipients.
#include "sms/RecipientRules.h"

#include <gtest/gtest.h>

namespace {

// Dashes, dots, slashes and outer blanks are removed to make the key, so both spellings give the
// same eleven digits.
TEST(RecipientRules, NumbersDifferingOnlyBySeparatorsAreOneRecipient) {
    EXPECT_EQ(RecipientNumberKey(QStringLiteral(" 010-1234-5678 ")), QStringLiteral("01012345678"));
    EXPECT_EQ(RecipientNumberKey(QStringLiteral("010.1234/5678")), QStringLiteral("01012345678"));
    EXPECT_NE(RecipientNumberKey(QStringLiteral("010 1234 5678")), QStringLiteral("01012345678"))
        << "a blank inside stays: the number is not the same text";
}

// Two digits are shown, the remainder after dividing by 100: 101 gives 01 and 66000 gives 00.
TEST(RecipientRules, TheRunningNumberWrapsAtAHundred) {
    const struct {
        int n;
        const char* text;
    } cases[] = {{1, "01"}, {9, "09"}, {99, "99"}, {100, "00"}, {101, "01"}, {66000, "00"}};
    for (const auto& c : cases)
        EXPECT_EQ(RecipientRowNumber(c.n), QString::fromLatin1(c.text)) << c.n;
}

// The heading row is treated like any other and dropped, as its second cell is no number. With the
// landline, the short number and the row without a second cell that makes four dropped. Three are
// taken, and the same person listed twice stays twice. The blank name in the eighth row ends the
// reading, so the good row behind it isn't seen.
TEST(RecipientRules, ASheetIsReadUpToItsFirstEmptyNameAndItsBadNumbersAreCounted) {
    const QList<QStringList> rows = {
        {QStringLiteral("이름"), QStringLiteral("전화번호")},
        {QStringLiteral(" 김민준 "), QStringLiteral(" 010-000-0000 ")},
        {QStringLiteral("이서연"), QStringLiteral("02-000-0000")},
        {QStringLiteral("박지호"), QStringLiteral("010-0000")},
        {QStringLiteral("최유나")},
        {QStringLiteral("정하준"), QStringLiteral("01012345678"), QStringLiteral("메모")},
        {QStringLiteral("정하준"), QStringLiteral("01012345678")},
        {QStringLiteral("  "), QStringLiteral("010-9999-9999")},
        {QStringLiteral("뒤에 있는 행"), QStringLiteral("010-8888-8888")},
    };
    QList<int> seen;
    // The total is already 7 at the first call, so the end of the list is found before any row is
    // weighed. Each call comes after its row was counted, which is why taken and dropped add up to
    // the row number.
    const RecipientImport got = ImportRecipientRows(rows, [&](int row, int all, int taken, int dropped) {
        EXPECT_EQ(all, 7);
        EXPECT_EQ(taken + dropped, row);
        seen << row;
    });
    EXPECT_EQ(got.read, 7);
    EXPECT_EQ(got.dropped, 4);
    EXPECT_EQ(got.taken, (QList<RecipientEntry>{{QStringLiteral("김민준"), QStringLiteral("010-000-0000")},
                                                {QStringLiteral("정하준"), QStringLiteral("01012345678")},
                                                {QStringLiteral("정하준"), QStringLiteral("01012345678")}}));
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 4, 5, 6, 7}));

    // An empty name in the very first row means nothing is read, even though its number is good.
    EXPECT_EQ(ImportRecipientRows({{QString(), QStringLiteral("010-1234-5678")}}).read, 0);
    EXPECT_FALSE(ImportRecipientRows({}).tooMany());
}

// A spreadsheet keeps a typed 01012345678 as the number 1012345678: the zero comes back, but only
// to a cell of digits that then makes a mobile number.
TEST(RecipientRules, ANumberCellThatLostItsLeadingZeroIsTakenWithIt) {
    const struct {
        const char* cell;
        const char* taken; // nullptr: dropped
    } cases[] = {{"1033334444", "01033334444"}, {"101234567", "0101234567"}, {" 1112345678 ", "01112345678"},
                 {"1512345678", nullptr},      {"10333344", nullptr},        {"10-3333-4444", nullptr},
                 {"103333444455", nullptr}};
    // With the zero put back, 1033334444 makes eleven digits and 101234567 makes ten, and both are
    // taken. 1512345678 would start with 015, 10333344 would have only nine digits, and
    // 103333444455 would have thirteen. The cell with dashes is text and not a number that lost
    // its zero.
    for (const auto& c : cases) {
        const RecipientImport got = ImportRecipientRows({{QStringLiteral("이서아"), QString::fromLatin1(c.cell)}});
        if (c.taken) {
            ASSERT_EQ(got.taken.size(), 1) << c.cell;
            EXPECT_EQ(got.taken[0].phone, QString::fromLatin1(c.taken)) << c.cell;
        } else {
            EXPECT_EQ(got.dropped, 1) << c.cell;
        }
    }
}

// A list of exactly the limit is still imported. One row more and nothing is taken and no progress
// is reported, but the count is still given.
TEST(RecipientRules, MoreRowsThanTheImportTakesAreOnlyCounted) {
    QList<QStringList> rows(kMaxImportRows, {QStringLiteral("홍길동"), QStringLiteral("010-1234-5678")});
    EXPECT_FALSE(ImportRecipientRows(rows).tooMany());
    rows.append({QStringLiteral("한 줄 더"), QStringLiteral("010-1234-5678")});
    int calls = 0;
    const RecipientImport got = ImportRecipientRows(rows, [&](int, int, int, int) { ++calls; });
    EXPECT_TRUE(got.tooMany());
    EXPECT_EQ(got.read, kMaxImportRows + 1);
    EXPECT_TRUE(got.taken.isEmpty());
    EXPECT_EQ(calls, 0);
}

} // namespace
