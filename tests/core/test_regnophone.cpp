/*
 * Pins down the text helpers of RegNoPhone.h by tables of input and expected output: check digits
 * of resident, foreigner and business numbers, grouping of phone and registration numbers,
 * amounts, dates and file names. Each table is walked by a loop that names the row with
 * SCOPED_TRACE, so a failure points at its input. Where a helper may show a message, a
 * MessageCapture made for the row or the test counts what was raised. The expected count is part
 * of the contract, since some helpers refuse quietly and others report a type mismatch.
 */
#include "MessageCapture.h"

#include "core/text/RegNoPhone.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Compared with endsWith, so the tests fix how the message closes and leave open what stands
// before it.
const QString kTypeMismatch = u"☞ 에러번호 : 13"_s;

// A reported row expects false as the result and one message as well; a row that is merely invalid
// expects silence.
struct CheckCase {
    const char* number;
    bool valid;
    bool reported;
};

// The first twelve digits are weighted 2 to 9 and then 2 to 5, and the check digit is 11 minus the
// sum modulo 11, last digit only. For 850315-123456 the sum is 181, the remainder 5 and the check
// digit 6, so ...566 passes and ...567 fails.
TEST(RegNoPhone, ChkJuminNo) {
    const CheckCase cases[] = {
        {"850315-1234566", true, false},  {"8503151234566", true, false},   {"850315-1234567", false, false},
        {"900101-2345670", true, false},                                    // remainder 1 gives check digit 0
        {"850315-1234530", true, false},  {"010203-3123451", true, false},  // remainder 0 gives check digit 1
        {"850315-1234551", true, false},  {"850000-1234567", true, false},  // month and day 00 pass
        {"850315-0123454", true, false},  {"850315-5123463", false, false}, // digit 7 of a foreigner
        {"850315-9123459", false, false}, {"851315-1234567", false, false}, // month 13
        {"850332-1234564", false, false},                                   // day 32
        {"851315-12345ab", false, false}, // the month decides before the letters are read
        {"850315123456", false, false},   {"85031512345667", false, false}, {"", false, false},
        {"850315-123456X", false, true},  {"85a315-1234566", false, true},  {"850315-1a34566", false, true},
        {"850315 1234566", false, false}, // 14 characters
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.number);
        // Made anew for each row, so the count below belongs to this number alone.
        MessageCapture messages;
        EXPECT_EQ(ChkJuminNo(QString::fromLatin1(c.number)), c.valid);
        // ASSERT rather than EXPECT: last() is read next and needs a captured message.
        ASSERT_EQ(messages.count(), c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_TRUE(messages.last().text.endsWith(kTypeMismatch));
        }
    }
}

// Same weighted sum as for residents, with 2 added to the check digit. For 900101-500197 the sum
// is 144, the remainder 1, 11 - 1 = 10 gives 0, and 0 + 2 = 2. Digits 8-9 must form an even
// number. Unlike ChkJuminNo, a letter raises no message here.
TEST(RegNoPhone, ChkForeignNo) {
    const CheckCase cases[] = {
        {"900101-5001972", true, false},                                   // remainder 1 gives 2
        {"9001015001972", true, false},   {"900101-5001673", true, false}, // remainder 0 gives 3
        {"900101-5001971", false, false}, {"850315-5123465", true, false},
        {"900101-5001053", false, false}, // digit 12 is 5
        {"900101-5011073", false, false}, // digits 8-9 odd
        {"9001015001A74", true, false},   // a letter counts as 0, unreported
        {"900101-50019", false, false},   {"", false, false},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.number);
        MessageCapture messages;
        EXPECT_EQ(ChkForeignNo(QString::fromLatin1(c.number)), c.valid);
        EXPECT_EQ(messages.count(), 0);
    }
    // This number passes in the table above; ChkJuminNo refuses it for its seventh digit, 5.
    EXPECT_FALSE(ChkJuminNo(u"850315-5123465"_s)); // the two checks do not overlap
}

// Weights 1 3 7 1 3 7 1 3 5, plus the tens of the ninth product. For 123456789 the sum is 165, the
// ninth product 45 adds 4, and 169 leaves check digit 1. Leaving out that 4 would give 5, the row
// that must fail. Other characters are skipped before the ten digits are counted, so a number
// buried in text still passes.
TEST(RegNoPhone, IsValidOwnRegNo) {
    const struct {
        QString number;
        bool valid;
    } cases[] = {
        {u"123-45-67891"_s, true},  {u"1234567891"_s, true},   {u"220-81-62517"_s, true},
        {u"0000000000"_s, true},    {u"0000000015"_s, true},   {u"0000000091"_s, true},
        {u"사업자 123 45 67891"_s, true}, {u" 123.45.67891 "_s, true}, {u"a1b2c3d4e5f6g7h8i9j1"_s, true},
        {u"123-45-67895"_s, false}, // right only without the tens of the ninth product
        {u"123-45-67890"_s, false}, {u"0000000090"_s, false},  {u"123-45-6789"_s, false},
        {u"123-45-678912"_s, false}, {u"123-45-6789A"_s, false},
        {u"１２３-４５-６７８９１"_s, false}, // full-width digits as a Hangul input mode types them
        {u""_s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        EXPECT_EQ(IsValidOwnRegNo(c.number), c.valid);
    }
    // Only ASCII digits survive: the full-width one is dropped, not converted, which is why a
    // number typed in full width fails above.
    EXPECT_EQ(DigitsOnly(u" 사업자 １2-3 "_s), u"23"_s);
}

struct FormatCase {
    const char* text;
    const char* shown;
};

// Runs one formatter over its table. The texts are read as Latin-1, so rows must stay within that
// range.
void expectFormats(QString (*format)(const QString&), std::initializer_list<FormatCase> cases) {
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.text);
        const QString once = format(QString::fromLatin1(c.text));
        EXPECT_EQ(once, QString::fromLatin1(c.shown));
        // A formatted value may be formatted again, so the second pass must neither regroup it nor
        // drop its separators.
        EXPECT_EQ(format(once), once); // its own output is left alone
    }
}

// The last four digits form the final group; the area code decides the first, with 02 taking two
// digits and 0505 four. Thirteen digits stay ungrouped, while fourteen are grouped from the right
// and lose a leading zero. An opening bracket is kept and blocks the grouping, whereas a closing
// one is removed. Texts too short to group come back with their own hyphens.
TEST(RegNoPhone, FormatTelNoGroupsByLengthAndAreaCode) {
    expectFormats(&FormatTelNo, {
                                    {"0212345678", "02-1234-5678"},
                                    {"0311234567", "031-123-4567"},
                                    {"01012345678", "010-1234-5678"},
                                    {"05051234567", "0505-123-4567"},
                                    {"15881234", "1588-1234"},
                                    {"021234567", "02-123-4567"},
                                    {"1234567", "123-4567"},
                                    {"050512345678", "0505-1234-5678"},
                                    {" 02-1234-5678 ", "02-1234-5678"},
                                    {"0101234", "010-1234"},
                                    {"123456", "123456"},
                                    {"12-34", "12-34"},
                                    {"", ""},
                                    {"0505123456789", "0505123456789"},
                                    {"12345678901234", "123456-7890-1234"},
                                    {"01012345678901", "10123-4567-8901"},
                                    {"123456789012345", "123456789012345"},
                                    {"(02)1234-5678", "(0212345678"},
                                    {"010-1234-567a", "0101234567a"},
                                    {"02)1234-5678", "02-1234-5678"},
                                });
}

// Ten digits are split 3-2-5, and eleven to thirteen after the sixth. Other lengths stay as typed,
// but a letter in a long number costs it its hyphen and leaves it ungrouped.
TEST(RegNoPhone, FormatRegNoGroupsBusinessAndResidentNumbers) {
    expectFormats(&FormatRegNo, {
                                    {"1234567890", "123-45-67890"},
                                    {"1234561234567", "123456-1234567"},
                                    {"0101011234567", "010101-1234567"},
                                    {"12345678901", "123456-78901"},
                                    {"123456789012", "123456-789012"},
                                    {"123", "123"},
                                    {"123-45", "123-45"},
                                    {"", ""},
                                    {"12345678901234", "12345678901234"},
                                    {"123456-123456a", "123456123456a"},
                                });
}

TEST(RegNoPhone, FormatAmtStr) {
    const struct {
        const char* value;
        const char* flag;
        const char* result;
    } cases[] = {
        {"", "1", "0"},
        {"0", "1", "0"},
        {"", "", "0"},
        {"0", "", "0"},
        {"1234567", "1", "1,234,567"},
        {"-5000", "1", "-5,000"},
        {"1,234", "", "1234"},
        {"12.50", "", "12.5"},
        {"12.345", "", "12.345"},
        {"-0.50", "", "-0.5"},
        {"0.3", "1", ""},
        {"00", "1", ""},
        {"00", "", "0"},
        {"-0.3", "1", ""},
        {"1234.5", "1", "1,234"},
        {"1235.5", "1", "1,236"},
        {"1,2345", "Y", "12,345"},
        {" 999999999 ", "1", "999,999,999"},
        {"12,345,678,901", "1", "12,345,678,901"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " / " + c.flag);
        MessageCapture messages;
        // Starts as the opposite of what is expected, so the test notices if the function leaves
        // it untouched.
        bool ok = false;
        EXPECT_EQ(FormatAmtStr(QString::fromLatin1(c.value), QString::fromLatin1(c.flag), &ok),
                  QString::fromLatin1(c.result));
        EXPECT_TRUE(ok);
        EXPECT_EQ(FormatAmt(QString::fromLatin1(c.value), QString::fromLatin1(c.flag)),
                  QString::fromLatin1(c.result));
        EXPECT_EQ(messages.count(), 0);
    }
}

// Both forms return an empty text for bad input. FormatAmtStr tells the caller through ok, and
// FormatAmt shows the message itself. An empty result alone proves no error, as 0.3 with the flag
// gives one too.
TEST(RegNoPhone, AmountTextThatIsNoNumber) {
    for (const char* value : {"abc", "12원", "1.2.3", "-"}) {
        SCOPED_TRACE(value);
        MessageCapture messages;
        bool ok = true;
        // UTF-8 here, unlike the table above, because one of the values holds a Hangul letter.
        EXPECT_EQ(FormatAmtStr(QString::fromUtf8(value), u"1"_s, &ok), QString());
        EXPECT_FALSE(ok);
        EXPECT_EQ(messages.count(), 0); // left to the caller
        EXPECT_EQ(FormatAmt(QString::fromUtf8(value), u"1"_s), QString());
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.last().text.endsWith(kTypeMismatch));
    }
}

// The years cover the leap rule: 2000 is divisible by 400 and has 29 days in February, 2100 only
// by 100 and has 28.
TEST(RegNoPhone, GetLastDay) {
    const struct {
        const char* month;
        const char* last;
    } cases[] = {
        {"2024-02", "29"}, {"2023-02", "28"}, {"2000-02", "29"}, {"2100-02", "28"},
        {"2024-12", "31"}, {"2024-04", "30"}, {"2024-01", "31"}, {"202402", "29"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        QString month = QString::fromLatin1(c.month);
        EXPECT_EQ(GetLastDay(month), QString::fromLatin1(c.last));
        // An ordinary month must come back unchanged from the argument that "Now" overwrites
        // below.
        EXPECT_EQ(month, QString::fromLatin1(c.month));
    }
    // "Now" stands for the month of the date passed in, and the variable is rewritten to that
    // month. The match is case-sensitive: "now" is among the refused texts below.
    QString now = u"Now"_s;
    EXPECT_EQ(GetLastDay(now, QDate(2024, 2, 10)), u"29"_s);
    EXPECT_EQ(now, u"2024-02"_s);

    for (const char* bad : {"2024-13", "2024-00", "abcd-ef", "", "2024-2", "now"}) {
        SCOPED_TRACE(bad);
        MessageCapture messages;
        QString month = QString::fromLatin1(bad);
        EXPECT_EQ(GetLastDay(month), QString());
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.last().text.endsWith(kTypeMismatch));
    }
}

TEST(RegNoPhone, WeekAndFileNames) {
    // One capture serves the whole test, so the counts add up: none after the two real dates, one
    // after 30 February.
    MessageCapture messages;
    EXPECT_EQ(GetWeekNm(u"2024-03-03"_s), u"일요일"_s);
    EXPECT_EQ(GetWeekNm(u"2024-03-09"_s), u"토요일"_s);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(GetWeekNm(u"2024-02-30"_s), QString());
    EXPECT_EQ(messages.count(), 1);

    const struct {
        const char* path;
        const char* name;
    } files[] = {
        {"C:\\a\\b.txt", "b.txt"}, {"b.txt", "b.txt"}, {"C:\\a\\", ""}, {"/home/u/b.txt", "b.txt"}, {"", ""}};
    // Both kinds of slash separate folders, and a path that ends in one has an empty name.
    for (const auto& f : files)
        EXPECT_EQ(GetFileNm(QString::fromLatin1(f.path)), QString::fromLatin1(f.name)) << f.path;
}

} // namespace
