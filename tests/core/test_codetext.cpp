/*
 * Checks helpers that turn a code, a date, a number of seconds or a resident number into a fixed
 * Korean text, an age or a yes or no. Most cases are tables run in a loop, with a trace that names
 * the failing row. The duration texts also depend on the global gInstall.noDayPart, which is set
 * through a rollback object so that later tests find the former value. MessageCapture collects the
 * error reports: a readable duration must cause none, an unreadable one causes one for each call.
 */
#include "MessageCapture.h"

#include "core/text/CodeText.h"
#include "core/settings/InstallSettings.h"

#include <QScopedValueRollback>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kErrTitle = QStringLiteral("Tarvano Ver3 - 오류!!!");

TEST(CodeText, OrderStatusTextsComeFromTheTableAndAnythingElseWaits) {
    // Codes are compared exactly. " 2" is not trimmed and "02" is not read as a number, so both
    // get the waiting text, like the empty code.
    const struct {
        const char16_t* code;
        const char16_t* text;
    } cases[] = {
        {u"0", u"예약접수"}, {u"1", u"예약취소"}, {u"2", u"출차중"},   {u"3", u"반납처리"},
        {u"4", u"대여완료"}, {u"5", u"대여취소"}, {u"9", u"임시예약"}, {u"6", u"대기중"},
        {u"", u"대기중"},    {u" 2", u"대기중"},  {u"02", u"대기중"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString());
        EXPECT_EQ(GetOrderStatusNm(QString::fromUtf16(c.code)), QString::fromUtf16(c.text));
    }
}

TEST(CodeText, WeekDayNamesStartOnSunday) {
    const QStringList names = {u"일요일"_s, u"월요일"_s, u"화요일"_s, u"수요일"_s,
                               u"목요일"_s, u"금요일"_s, u"토요일"_s};
    // 3 March 2024 was a Sunday, so adding i days walks through the names in order.
    const QDate sunday(2024, 3, 3);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(GetWeekDayNm(sunday.addDays(i)), names[i]);
    // The leap day exists in 2024 and has a name; the same day in 2023 does not exist and gives an
    // empty text, like an invalid QDate.
    EXPECT_EQ(GetWeekDayNm(u"2024-02-29"_s), u"목요일"_s);
    EXPECT_EQ(GetWeekDayNm(u"2024/12/25 10:30:00"_s), u"수요일"_s);
    EXPECT_EQ(GetWeekDayNm(u"2023-02-29"_s), QString());
    EXPECT_EQ(GetWeekDayNm(QDate()), QString());
}

struct TimeCase {
    const char* seconds;
    bool noDayPart;
    const char16_t* sec;
    const char16_t* shortText;
};

TEST(CodeText, DurationTextsLeaveOutEmptyUnits) {
    // 93784 is 86400 + 7200 + 180 + 4: one day, 2 hours, 3 minutes, 4 seconds. Without the day
    // part the day moves into the hours, 24 + 2 = 26. The short form shows hours and minutes, but
    // once there is a day it drops the minutes, so 86460 gives the day alone. Day, hour and minute
    // units carry a trailing space, which stays when nothing follows.
    const TimeCase cases[] = {
        {"0", false, u"", u""},
        {"59", false, u"59초", u""},
        {"60", false, u"1분 ", u"1분 "},
        {"3600", false, u"1시 ", u"1시 "},
        {"3605", false, u"1시 5초", u"1시 "},
        {"3725", false, u"1시 2분 5초", u"1시 2분 "},
        {"86400", false, u"1일 ", u"1일 "},
        {"86460", false, u"1일 1분 ", u"1일 "},
        {"93784", false, u"1일 2시 3분 4초", u"1일 2시 "},
        {"93784", true, u"26시 3분 4초", u"1일 2시 "}, // the switch is for the long form only
        {"86400", true, u"24시 ", u"1일 "},
        {"3725", true, u"1시 2분 5초", u"1시 2분 "},
        {"-93784", false, u"", u""},
        {"59.5", false, u"1분 ", u"1분 "}, // rounded to 60, half to even
        {"2.5", false, u"2초", u""},       // rounded to 2
        {" 1,000 ", false, u"16분 40초", u"16분 "},
        {"0.4", false, u"", u""},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(std::string(c.seconds) + (c.noDayPart ? " NODAYPART" : ""));
        QScopedValueRollback<bool> sw(gInstall.noDayPart, c.noDayPart);
        MessageCapture messages;
        EXPECT_EQ(GetTimeTextSec(QString::fromLatin1(c.seconds)), QString::fromUtf16(c.sec));
        EXPECT_EQ(GetTimeTextShort(QString::fromLatin1(c.seconds)), QString::fromUtf16(c.shortText));
        EXPECT_EQ(messages.count(), 0);
    }
    QScopedValueRollback<bool> sw(gInstall.noDayPart, true);
    // Hours have no upper limit when days are switched off: 40 days are 40 * 24 = 960 hours.
    EXPECT_EQ(GetTimeTextSec(qint64(40) * 86400 + 1), u"960시 1초"_s);
    EXPECT_EQ(GetTimeTextShort(qint64(93784)), u"1일 2시 "_s);
}

TEST(CodeText, DurationOfATextThatIsNoNumberIsReported) {
    // "12abc" must not pass as 12, and twenty nines are more than a 64-bit number can hold.
    for (const char* text : {"abc", "", "12abc", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        MessageCapture messages;
        EXPECT_EQ(GetTimeTextSec(QString::fromLatin1(text)), QString());
        EXPECT_EQ(GetTimeTextShort(QString::fromLatin1(text)), QString());
        // One report from each of the two functions; the assertion also guards last() below.
        ASSERT_EQ(messages.count(), 2);
        EXPECT_EQ(messages.last().title, kErrTitle);
        EXPECT_TRUE(messages.last().text.endsWith(u"☞ 에러번호 : 13"_s))
            << messages.last().text.toStdString();
    }
}

struct AgeCase {
    const char* number;
    QDate today;
    int age;
    const char* birth; // the argument afterwards
};

TEST(CodeText, AgeFromResidentNumberTakesTheCenturyFromDigitSeven) {
    // Digit 7 picks the century with or without the hyphen: 1, 2 and 5 give 19xx, 3 and 4 give
    // 20xx, 0 gives 18xx. Born 15 March 1985, a person is 2024 - 1985 = 39 on 16 March 2024, but
    // still 38 on the 15th, because the age goes up on the day after the birthday.
    const AgeCase cases[] = {
        {"850315-1234567", QDate(2024, 3, 16), 39, "1985-03-15"},
        {"850315-1234567", QDate(2024, 3, 15), 38, "1985-03-15"}, // on the birthday still the lower age
        {"850315-1234567", QDate(2024, 3, 14), 38, "1985-03-15"},
        {"8503152234567", QDate(2024, 12, 31), 39, "1985-03-15"},
        {"050101-3234567", QDate(2024, 6, 1), 19, "2005-01-01"},
        {"100505-4000000", QDate(2024, 6, 1), 14, "2010-05-05"}, // born 2010, not 1910
        {"150101-3000000", QDate(2024, 6, 1), 9, "2015-01-01"},
        {"150101-5000000", QDate(2024, 6, 1), 109, "1915-01-01"}, // foreigner born in the 1900s
        {"990101-2000000", QDate(2024, 6, 1), 25, "1999-01-01"},
        {"990101-0000000", QDate(2024, 6, 1), 125, "1899-01-01"},
        {"150101", QDate(2024, 6, 1), 109, "1915-01-01"}, // no digit 7: the old guess
        {"050101", QDate(2024, 6, 1), 19, "2005-01-01"},
        {" 850315 ", QDate(2024, 6, 1), 39, "1985-03-15"},
        {"000229-3000000", QDate(2023, 2, 28), 22, "2000-02-29"}, // common year: birthday taken as 28 Feb
        {"000229-3000000", QDate(2023, 3, 1), 23, "2000-02-29"},
        {"000229-3000000", QDate(2024, 2, 29), 23, "2000-02-29"},
        {"000229-3000000", QDate(2024, 3, 1), 24, "2000-02-29"},
        {"851315-1234567", QDate(2024, 6, 1), 0, "1985-13-15"}, // no such date: no age
        {"", QDate(2024, 6, 1), 0, ""},
        {"85031", QDate(2024, 6, 1), 0, "85031"},
        {"85a315-1234567", QDate(2024, 6, 1), 0, "85a315-1234567"},
    };
    for (const AgeCase& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " on " + c.today.toString(Qt::ISODate).toStdString());
        // The function writes the birth date back into its argument, so each case needs a copy
        // that can change.
        QString number = QString::fromLatin1(c.number);
        EXPECT_EQ(GetAgeFromJumin(number, c.today), c.age);
        // Text without six leading digits comes back as it was. Six digits are rewritten even when
        // they make no real date, as 1985-13-15 shows, so a filled-in argument does not mean that
        // an age was found.
        EXPECT_EQ(number, QString::fromLatin1(c.birth));
    }
}

TEST(CodeText, DateTextIsEmptyOrADateOfTenCharacters) {
    // Blank text counts as valid because it means no date. Otherwise both separators must be the
    // same, month and day need two digits, and the day must exist in the calendar.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"", true},
        {"   ", true},
        {"2024-02-29", true},
        {" 2024-01-05 ", true},
        {"2024/01/05", true},
        {"2024.01.05", true},
        {"2023-02-29", false},
        {"2024-01-5", false},
        {"20240105", false},
        {"2024-13-01", false},
        {"2024-01/05", false},
        {"abcd-ef-gh", false},
        {"2024-01-05 10:00", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDateTextOk(QString::fromLatin1(c.text)), c.valid) << c.text;
}

} // namespace
