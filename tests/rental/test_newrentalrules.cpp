// The new-rental wizard's plain rules: the rent type by length, the period check on Enter and the
// confirm's checks, the ready-after-return offsets and the two installation switches.
#include "QStringPrint.h"

#include "core/settings/InstallSettings.h"
#include "rental/newrental/FreeCarSearch.h"
#include "rental/tariff/RentTypeByLength.h"
#include "rental/newrental/RentalPeriodChecks.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The bounds are in minutes: 43200 is 30 days and 524160 is 364 days. Below 43200 the result is
// RentGeneral, and from there up to 524159 it is RentMediumTerm, whatever type is held in the rows
// tried. Exactly 524160 hands back the current type, so RentInsurance stays RentInsurance, while
// 524161 gives RentLongTerm. Turning either comparison from strict to inclusive would break one of
// these edge rows.
TEST(RentTypeByLength, ThirtyDaysAndAYearWithTheEdgeLeftAsItWas) {
    const struct {
        qint64 minutes;
        // The type held before the call. It decides the result only in the rows at 524160 minutes;
        // at 0 minutes even RentLongTerm falls back to RentGeneral.
        int current;
        int expected;
    } cases[] = {
        {0, RentLongTerm, RentGeneral},        {43190, RentMediumTerm, RentGeneral},
        {43199, RentGeneral, RentGeneral},     {43200, RentGeneral, RentMediumTerm},
        {524159, RentGeneral, RentMediumTerm}, {524160, RentGeneral, RentGeneral},
        {524160, RentLongTerm, RentLongTerm},  {524160, RentInsurance, RentInsurance},
        {524161, RentGeneral, RentLongTerm},   {36000000, RentMediumTerm, RentLongTerm},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RentTypeByLength(c.minutes, c.current), c.expected) << c.minutes << " from " << c.current;
}

// Takes the parts in the order the braces fill PeriodFields: start date, hour, minute, then end
// date, hour, minute. All six are strings, so reordering the members of PeriodFields would still
// compile and silently swap the values in both tables below.
PeriodFields period(const char* sd, const char* sh, const char* sm, const char* ed, const char* eh,
                    const char* em) {
    return {QString::fromUtf8(sd), QString::fromUtf8(sh), QString::fromUtf8(sm),
            QString::fromUtf8(ed), QString::fromUtf8(eh), QString::fromUtf8(em)};
}

// Missing and malformed parts are told apart here: a blank one, even a single space, is only
// focused, while a malformed one is also emptied. Hours need two digits, so "9" is refused just
// like "24". An end equal to the start fails, and ten minutes later on the same day passes.
TEST(RentalPeriodChecks, ThePeriodCheckOnEnter) {
    const struct {
        PeriodFields f;
        // Lifts the ten-minute step: minutes 05 and 15 pass when true, while 05 or 15 is refused
        // when false.
        bool anyMinute;
        const char* message; // empty: passes
        // The part whose text is to be cleared, or -1 when nothing is cleared, which includes a
        // part that was blank already.
        int emptied;
        int focus;
    } cases[] = {
        {period("2025-03-10", "09", "00", "2025-03-11", "09", "00"), false, "", -1, -1},
        {period("", "09", "00", "2025-03-11", "09", "00"), false, "대여일시를 입력하여 주십시오!", -1,
         StartDatePart},
        {period("2025-03-10", "09", "00", " ", "09", "00"), false, "반납일시를 입력하여 주십시오!", -1,
         EndDatePart},
        {period("2025-3-10", "09", "00", "2025-03-11", "09", "00"), false,
         "잘못된 대여일시입니다. 다시 입력하여 주십시오!", StartDatePart, StartDatePart},
        {period("2025-03-10", "09", "00", "2025-02-30", "09", "00"), false,
         "잘못된 반납일시입니다. 다시 입력하여 주십시오!", EndDatePart, EndDatePart},
        {period("2024/13/45", "09", "00", "2025-03-11", "09", "00"), false,
         "잘못된 대여일시입니다. 다시 입력하여 주십시오!", StartDatePart, StartDatePart},
        // The date order names the start but empties and focuses the end.
        {period("2025-03-12", "09", "00", "2025-03-11", "09", "00"), false,
         "잘못된 대여일시입니다. 다시 입력하여 주십시오!", EndDatePart, EndDatePart},
        {period("2025-03-10", "", "00", "2025-03-11", "09", "00"), false, "대여시간를 입력하여 주십시오!", -1,
         StartHourPart},
        {period("2025-03-10", "09", "00", "2025-03-11", "09", ""), false, "반납시간(분)를 입력하여 주십시오!",
         -1, EndMinPart},
        {period("2025-03-10", "9", "00", "2025-03-11", "09", "00"), false,
         "잘못된 대여시간!. 24시간제 (00~23시)의 형식으로 입력!", StartHourPart, StartHourPart},
        {period("2025-03-10", "24", "00", "2025-03-11", "09", "00"), false,
         "잘못된 대여시간!. 24시간제 (00~23시)의 형식으로 입력!", StartHourPart, StartHourPart},
        {period("2025-03-10", "09", "00", "2025-03-11", "ab", "00"), false,
         "잘못된 반납시간!. 24시간제 (00~23시)의 형식으로 입력!", EndHourPart, EndHourPart},
        {period("2025-03-10", "09", "05", "2025-03-11", "09", "00"), false,
         "잘못된 대여(분)!. 00,10,20,30,40,50분의 형식으로 입력!", StartMinPart, StartMinPart},
        {period("2025-03-10", "09", "05", "2025-03-11", "09", "15"), true, "", -1, -1},
        {period("2025-03-10", "09", "00", "2025-03-11", "09", "15"), false,
         "잘못된 반납(분)!. 00,10,20,30,40,50분의 형식으로 입력!", EndMinPart, EndMinPart},
        // An end on the start's day before its time, or at it, is refused with the end hour emptied.
        {period("2025-03-10", "14", "00", "2025-03-10", "09", "00"), false,
         "잘못된 반납일시입니다. 다시 입력하여 주십시오!", EndHourPart, EndHourPart},
        {period("2025-03-10", "14", "00", "2025-03-10", "14", "00"), false,
         "잘못된 반납일시입니다. 다시 입력하여 주십시오!", EndHourPart, EndHourPart},
        {period("2025-03-10", "14", "00", "2025-03-10", "14", "10"), false, "", -1, -1},
    };
    for (const auto& c : cases) {
        const PeriodFault r = CheckPeriodParts(c.f, c.anyMinute);
        // The outer QString turns the concatenation into a real string before toStdString, which
        // matters if Qt's string builder makes + yield an expression type. The trace names the
        // failing row, for example "2025-03-10 0900 ~ 2025-03-11 0900", but not its anyMinute
        // value.
        SCOPED_TRACE(QString(c.f.startDate + QLatin1Char(' ') + c.f.startHour + c.f.startMin +
                             QStringLiteral(" ~ ") + c.f.endDate + QLatin1Char(' ') + c.f.endHour +
                             c.f.endMin)
                         .toStdString());
        // The expected ok is derived from the message, so a row cannot expect a refusal without a
        // text.
        EXPECT_EQ(r.ok, QString::fromUtf8(c.message).isEmpty());
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        EXPECT_EQ(r.emptied, c.emptied);
        EXPECT_EQ(r.focus, c.focus);
    }
}

// The confirm words its messages differently from the Enter check and adds a title. It also
// differs on reversed dates: the start date gets the focus here, the end date there. The length
// limit is bracketed by two rows: 2025 to 2091, 24106 days, passes and 2025 to 2095, 25567 days,
// is refused with the focus on the end date.
TEST(RentalPeriodChecks, TheConfirmsChecksWithTheirTitles) {
    const struct {
        PeriodFields f;
        bool anyMinute;
        const char* message;
        const char* title;
        int focus;
    } cases[] = {
        {period("2025-03-10", "09", "00", "2025-03-11", "09", "00"), false, "", "", -1},
        {period("", "09", "00", "2025-03-11", "09", "00"), false, "대여일시를 선택하여 주십시오!", "대여일시",
         StartDatePart},
        {period("2025-03-10", "09", "00", "2025-0311", "09", "00"), false,
         "잘못된 반납일시입니다. 다시 선택하여 주십시오!", "반납일시", EndDatePart},
        {period("2025-03-12", "09", "00", "2025-03-11", "09", "00"), false,
         "잘못된 대여일시입니다. 다시 선택하여 주십시오!", "대여일시", StartDatePart},
        {period("2025-03-10", "09", "", "2025-03-11", "09", "00"), false, "대여시간(분)를 선택하여 주십시오!",
         "대여시간(분)", StartMinPart},
        {period("2025-03-10", "25", "00", "2025-03-11", "09", "00"), false,
         "잘못된 대여시간입니다. 24시간제 (00~23시)의 형식으로 입력하여 주십시오.!", "대여시간",
         StartHourPart},
        {period("2025-03-10", "09", "05", "2025-03-11", "09", "00"), false,
         "잘못된 대여시간(분)입니다. 00,10,20,30,40,50분의 형식으로 입력하여 주십시오.!", "대여시간(분)",
         StartMinPart},
        {period("2025-03-10", "09", "05", "2025-03-11", "09", "00"), true, "", "", -1},
        // Any minute allowed, but one beyond 59 forms no time and cannot be priced.
        {period("2025-03-10", "09", "00", "2025-03-11", "09", "99"), true,
         "잘못된 반납시간(분)입니다. 00,10,20,30,40,50분의 형식으로 입력하여 주십시오.!", "반납시간(분)",
         EndMinPart},
        {period("2025-03-10", "14", "00", "2025-03-10", "09", "00"), false,
         "잘못된 반납일시입니다. 다시 선택하여 주십시오!", "반납일시", EndHourPart},
        // Seventy years do not fit the length caption.
        {period("2025-03-10", "09", "00", "2095-03-10", "09", "00"), false,
         "대여기간이 너무 깁니다. 반납일시를 다시 선택하여 주십시오!", "반납일시", EndDatePart},
        {period("2025-03-10", "09", "00", "2091-03-10", "09", "00"), false, "", "", -1},
    };
    for (const auto& c : cases) {
        const PeriodFault r = CheckConfirmParts(c.f, c.anyMinute);
        SCOPED_TRACE(QString(c.f.startDate + QLatin1Char(' ') + c.f.startHour + c.f.startMin +
                             QStringLiteral(" ~ ") + c.f.endDate + QLatin1Char(' ') + c.f.endHour +
                             c.f.endMin)
                         .toStdString());
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        EXPECT_EQ(r.title, QString::fromUtf8(c.title));
        EXPECT_EQ(r.focus, c.focus);
    }
    // The table has no column for the emptied part, so it is checked here for one case: an end
    // earlier on the start's own day clears the end hour.
    EXPECT_EQ(CheckConfirmParts(period("2025-03-10", "14", "00", "2025-03-10", "09", "00"), false).emptied,
              EndHourPart);
}

TEST(RentalPeriodChecks, PastDays) {
    // A fixed day is passed in, so the result does not depend on the clock. The day itself does
    // not count as past.
    const QDate today(2025, 3, 10);
    EXPECT_TRUE(IsPastDay(QStringLiteral("2025-03-09"), today));
    EXPECT_FALSE(IsPastDay(QStringLiteral("2025-03-10"), today));
    EXPECT_FALSE(IsPastDay(QStringLiteral(" 2025-03-11 "), today));
}

// Choices 0 to 3 each have their own pair, and -1 and 4 stand for values outside the list, which
// give 0 and 0. Choice 0 is the odd one: its start, 1, lies after its end, 0, so it must not be
// mistaken for the unknown case.
TEST(FreeCarSearchRules, ReadyAfterReturnOffsetsAsListed) {
    const struct {
        int choice, start, end;
    } cases[] = {{0, 1, 0}, {1, -1, 60}, {2, -61, 119}, {3, -1381, 1439}, {-1, 0, 0}, {4, 0, 0}};
    for (const auto& c : cases) {
        const ReadyOffsets o = ReadyAfterReturn(c.choice);
        EXPECT_EQ(o.start, c.start) << c.choice;
        EXPECT_EQ(o.end, c.end) << c.choice;
    }
}

// Both ends must be readable and clear of the calendar's extremes: a start on 0001-01-01 or an end
// on 9999-12-31 is refused, while 0002-01-01 to 9998-12-31 is accepted.
TEST(FreeCarSearchRules, OnlyAWholePeriodWithinTheCalendarIsSearched) {
    const struct {
        const char *from, *to;
        bool searchable;
    } cases[] = {
        {"2025-03-10 10:00", "2025-03-11 10:00", true},  {"0002-01-01 00:00", "9998-12-31 23:50", true},
        {"0001-01-01 00:30", "2025-03-11 10:00", false}, {"2025-03-10 10:00", "9999-12-31 18:00", false},
        {"2025-03-10 10:00", "2025-03-11 ab:00", false}, {"2025-03-10 10:00", "", false},
    };
    for (const auto& c : cases) {
        const QString from = QString::fromUtf8(c.from), to = QString::fromUtf8(c.to);
        // Cuts fixed positions, so "2025-03-10 10:00" becomes "2025-03-10", "10" and "00". For the
        // empty end, left and mid give empty strings, which makes that row a period with no end
        // parts.
        const RentPeriodText t{from.left(10), from.mid(11, 2), from.mid(14, 2),
                               to.left(10),   to.mid(11, 2),   to.mid(14, 2)};
        EXPECT_EQ(SearchablePeriod(ReadRentPeriod(t)), c.searchable) << c.from << " ~ " << c.to;
    }
}

TEST(NewRentalSwitches, AreInstallationSettingsOffByDefault) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Orvessa.conf"));
    // Each call rewrites the whole file, so keys from an earlier call do not linger. The extra
    // lines come last and therefore fall under [Install]. The result tests true on an error and
    // false on success.
    const auto load = [&](const QByteArray& extra, InstallSettings* out) {
        QFile f(file);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // lambda has to return the load result.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Install]\nDBSERVER=127.0.0.1\nDBPORT=5432\nDBNAME=shop\nDBUSER=u\n" + extra);
        // Closing flushes the buffered text, so the loader reads the complete file.
        f.close();
        return LoadInstallSettings(file, *out);
    };
    InstallSettings s;
    ASSERT_FALSE(load("", &s));
    EXPECT_FALSE(s.anyMinutePeriod);
    EXPECT_FALSE(s.immediateReadyDefault);
    // The same settings object is loaded again, going from both switches off to both on. "1" and
    // "on" are both accepted as true.
    ASSERT_FALSE(load("AnyMinutePeriod=1\nImmediateReadyDefault=on\n", &s));
    EXPECT_TRUE(s.anyMinutePeriod);
    EXPECT_TRUE(s.immediateReadyDefault);
    const auto error = load("AnyMinutePeriod=yes\n", &s);
    // Must be fatal, since the next line dereferences the error. "yes" is refused rather than read
    // as off, and the error carries the offending key.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->key, QStringLiteral("AnyMinutePeriod"));
}

} // namespace
