// The rules of the dispatch and return time panel, the money of a return and the one-month
// extension, as plain functions: the panel's checks, the worked examples of the overtime and the
// refund (the engine's price given), and the period moved on by a month.
#include "QStringPrint.h"

#include "core/text/CodeText.h"
#include "core/settings/InstallSettings.h"
#include "rental/contract/InOutRules.h"

#include <QFile>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using K = OrderKey;

const QString kWrongDate = QStringLiteral("날짜형식 오류!!! : 잘못된 일시형식입니다. 다시 입력하여 주십시오!");
const QString kWrongTime = QStringLiteral("시간형식 오류!!! : 잘못된 시간형식입니다. 다시 입력하여 주십시오!");

// The date is judged before the time, so a panel with both boxes empty complains about the date
// alone. Digits must be complete ("9:5" fails) and in range ("24:00" fails), while blanks around
// the date are accepted.
TEST(InOutRules, PanelChecks) {
    const struct {
        const char* date;
        const char* time;
        const char* message; // null: passes
        // The box that the message is about; in rows that pass, this and the next field are mere
        // fillers and are not compared.
        MomentBox box;
        // A wrong entry is to be emptied, a missing one has nothing to empty.
        bool clear;
    } cases[] = {
        {"2024-02-30", "10:00", "날짜형식 오류!!! : 잘못된 일시형식입니다. 다시 입력하여 주십시오!", MomentBox::Date, true},
        {"2024-2-3", "10:00", "날짜형식 오류!!! : 잘못된 일시형식입니다. 다시 입력하여 주십시오!", MomentBox::Date, true},
        {"", "", "날짜형식 오류!!! : 일시정보가 없습니다. 다시 입력하여 주십시오!", MomentBox::Date, false},
        {"2024-03-01", "", "시간형식 오류!!! : 시간정보가 없습니다. 다시 입력하여 주십시오!", MomentBox::Time, false},
        {"2024-03-01", "24:00", "시간형식 오류!!! : 잘못된 시간형식입니다. 다시 입력하여 주십시오!", MomentBox::Time, true},
        {"2024-03-01", "12:60", "시간형식 오류!!! : 잘못된 시간형식입니다. 다시 입력하여 주십시오!", MomentBox::Time, true},
        {"2024-03-01", "9:5", "시간형식 오류!!! : 잘못된 시간형식입니다. 다시 입력하여 주십시오!", MomentBox::Time, true},
        {"2024-03-01", "ab:cd", "시간형식 오류!!! : 잘못된 시간형식입니다. 다시 입력하여 주십시오!", MomentBox::Time, true},
        {"2024-03-01", "-1:00", "시간형식 오류!!! : 잘못된 시간형식입니다. 다시 입력하여 주십시오!", MomentBox::Time, true},
        {"2024-03-01", "00:00", nullptr, MomentBox::Date, false},
        {" 2024-03-01 ", "23:59", nullptr, MomentBox::Date, false},
        {"2024-03-01", "12.30", nullptr, MomentBox::Date, false},
    };
    for (const auto& c : cases) {
        const MomentCheck r = CheckInOutMoment(QString::fromUtf8(c.date), QString::fromUtf8(c.time));
        EXPECT_EQ(r.ok, c.message == nullptr) << c.date << " " << c.time;
        if (!c.message)
            continue;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.date << " " << c.time;
        // The title is derived from the box that was returned; the box itself is compared with the
        // table in the next check.
        EXPECT_EQ(r.title, r.box == MomentBox::Date ? QStringLiteral("날짜형식 오류!!!") : QStringLiteral("시간형식 오류!!!"));
        EXPECT_EQ(r.box, c.box) << c.date << " " << c.time;
        EXPECT_EQ(r.clear, c.clear) << c.date << " " << c.time;
    }
    // A pasted time with another separator is written as the clock writes it.
    EXPECT_EQ(MomentTimeText(QStringLiteral("12.30")), QStringLiteral("12:30"));
    EXPECT_EQ(MomentTimeText(QStringLiteral("09:05")), QStringLiteral("09:05"));
}

// Equal moments pass and a return one minute earlier fails. If either moment is missing or
// unreadable, the order cannot be judged and the check passes.
TEST(InOutRules, AReturnNeverLiesBeforeItsDispatch) {
    const struct {
        const char* dispatch;
        const char* ret;
        // The side being written decides whose title the error bears: the same pair of moments is
        // a return error from one side and a dispatch error from the other.
        MomentSide applying;
        const char* title; // null: passes
    } cases[] = {
        {"2024-05-04 10:00", "2024-05-03 09:05", MomentSide::Return, "반납일시 오류!!!"},
        {"2024-05-04 10:00", "2024-05-04 09:59", MomentSide::Return, "반납일시 오류!!!"},
        {"2024-05-04 10:00", "2024-05-04 10:00", MomentSide::Return, nullptr},
        {"2024-05-04 10:00", "2024-05-06 18:00", MomentSide::Return, nullptr},
        {"", "2024-05-03 09:05", MomentSide::Return, nullptr},    // no dispatch recorded
        {"2024-05-04 10:00", "", MomentSide::Dispatch, nullptr},  // no return recorded
        {"2024-05-04 10:00", "2024-05-03 09:05", MomentSide::Dispatch, "배차일시 오류!!!"},
        {"2024-05-04 1O:00", "2024-05-03 09:05", MomentSide::Return, nullptr}, // unreadable: no claim
    };
    for (const auto& c : cases) {
        const MomentCheck r =
            CheckMomentOrder(QString::fromUtf8(c.dispatch), QString::fromUtf8(c.ret), c.applying);
        EXPECT_EQ(r.ok, c.title == nullptr) << c.dispatch << " / " << c.ret;
        if (!c.title)
            continue;
        EXPECT_EQ(r.title, QString::fromUtf8(c.title));
        EXPECT_EQ(r.box, MomentBox::Date);
        // Both texts are well formed and only their order is wrong, so the entry stays for the
        // user to correct.
        EXPECT_FALSE(r.clear);
    }
    // The message names the other moment.
    EXPECT_EQ(CheckMomentOrder(QStringLiteral("2024-05-04 10:00"), QStringLiteral("2024-05-03 09:05"),
                               MomentSide::Return)
                  .message,
              QStringLiteral("반납일시 오류!!! : 반납일시는 배차일시(2024-05-04 10:00)보다 앞설 수 없습니다. 다시 "
                             "입력하여 주십시오!"));
}

// The current time is proposed unless the dispatch lies later. Then the planned end is taken, and
// if that is missing or earlier than the dispatch, the dispatch itself. The proposal therefore
// passes the order check above.
TEST(InOutRules, TheReturnPanelProposesAMomentAfterTheDispatch) {
    // The 42 seconds are dropped from the proposed text, and a dispatch at 09:05 in the same
    // minute does not count as later.
    const QDateTime now(QDate(2024, 5, 3), QTime(9, 5, 42));
    const struct {
        const char* what;
        const char* dispatch;
        // Date, hour and minute of the planned end, as separate texts.
        const char* end[3];
        const char* date;
        const char* time;
    } cases[] = {
        {"no dispatch recorded: now", "", {"2024-05-06", "18", "00"}, "2024-05-03", "09:05"},
        {"out since yesterday: now", "2024-05-02 10:00", {"2024-05-06", "18", "00"}, "2024-05-03", "09:05"},
        {"out this very minute: now", "2024-05-03 09:05", {"2024-05-06", "18", "00"}, "2024-05-03", "09:05"},
        {"out tomorrow: the planned end", "2024-05-04 10:00", {"2024-05-06", "18", "00"}, "2024-05-06", "18:00"},
        {"out tomorrow, no planned end: the dispatch", "2024-05-04 10:00", {"", "", ""}, "2024-05-04", "10:00"},
        {"out after the planned end: the dispatch", "2024-05-07 10:00", {"2024-05-06", "18", "00"}, "2024-05-07", "10:00"},
    };
    for (const auto& c : cases) {
        const MomentTexts t = ProposedReturnMoment(now, QString::fromUtf8(c.dispatch), QString::fromUtf8(c.end[0]),
                                                   QString::fromUtf8(c.end[1]), QString::fromUtf8(c.end[2]));
        EXPECT_EQ(t.date, QString::fromUtf8(c.date)) << c.what;
        EXPECT_EQ(t.time, QString::fromUtf8(c.time)) << c.what;
    }
}

// The worked examples: planned 2024-03-01 10:00 to 2024-03-03 10:00, rent 144,000, rate 10.
struct Example {
    // Filled by the constructor with a planned period of 48 hours; a test changes single fields
    // before it calls run.
    ReturnMoneyInput in;
    // Grows with every call of run, and stays empty when the calculation ends before it needs a
    // price.
    QList<int> asked; // the minutes the engine was asked for

    // The rent of 144,000 is what a price of 160,000 leaves after the 10 percent discount, which
    // makes the amounts below easy to follow.
    Example(const char* returnDate, const char* returnTime, bool extra = true) {
        in.startDate = QStringLiteral("2024-03-01");
        in.startHour = QStringLiteral("10");
        in.startMin = QStringLiteral("00");
        in.endDate = QStringLiteral("2024-03-03");
        in.endHour = QStringLiteral("10");
        in.endMin = QStringLiteral("00");
        in.returnDate = QString::fromLatin1(returnDate);
        in.returnTime = QString::fromLatin1(returnTime);
        in.hasCar = true;
        in.rent = QStringLiteral("144,000");
        in.rate = QStringLiteral("10");
        if (extra) {
            in.slotItem[0] = 1;
            in.slotAmt[0] = QStringLiteral("10,000");
        }
    }
    // Stands in for the tariff engine: it notes the minutes asked for and answers with the given
    // price and hour part whatever the period, so no database is needed and the price in a test
    // need not fit any tariff.
    ReturnMoney run(const char* price, const char* hour = "") {
        return ComputeReturnMoney(in, [this, price, hour](int minutes) {
            asked << minutes;
            return PricedPeriod{QString::fromLatin1(price), QString::fromLatin1(hour)};
        });
    }
};

TEST(InOutRules, OvertimeAndRefundOfTheWorkedExamples) {
    // The expected amounts, cut to whole hundreds, hold with coarseRound off. The rollback
    // restores the shared setting at the end of the test.
    QScopedValueRollback<bool> coarse(gInstall.coarseRound, false);
    // The extra charge of slot 0 changes neither amount: the total adds it once on its own.
    for (bool extra : {true, false}) {
        // The engine is asked for the whole period used, not for the excess: 51 hours are 3060
        // minutes. 161,500 less 10 percent is 145,350, which is 1,350 above the rent and is cut to
        // 1,300. The overtime shown is the 3 hours after the planned end, 10800 seconds.
        Example late("2024-03-03", "13:00", extra);
        const ReturnMoney o = late.run("161,500");
        EXPECT_EQ(o.path, ReturnPath::Overtime);
        EXPECT_EQ(late.asked, QList<int>{3060});
        EXPECT_EQ(o.overTime, GetTimeTextSec(10800));
        EXPECT_EQ(o.timeCaption, QStringLiteral("초과시간"));
        EXPECT_EQ(o.moneyCaption, QStringLiteral("초과요금"));
        EXPECT_EQ(o.kind, QStringLiteral("1"));
        EXPECT_EQ(o.amount, QStringLiteral("1,300")) << extra;
        // Overtime also hands back the rent, while a refund leaves this value unset.
        EXPECT_EQ(o.rent, std::optional<QString>(QStringLiteral("144,000")));

        // 26 hours used are 1560 minutes. 84,000 less 10 percent is 75,600, so 68,400 of the rent
        // goes back and the amount is negative. The time shown is what remains up to the planned
        // end: 22 hours, or 79200 seconds.
        Example early("2024-03-02", "12:00", extra);
        const ReturnMoney r = early.run("84,000");
        EXPECT_EQ(r.path, ReturnPath::Refund);
        EXPECT_EQ(early.asked, QList<int>{1560});
        EXPECT_EQ(r.overTime, GetTimeTextSec(79200));
        EXPECT_EQ(r.timeCaption, QStringLiteral("환불시간"));
        EXPECT_EQ(r.moneyCaption, QStringLiteral("환불요금"));
        EXPECT_EQ(r.kind, QStringLiteral("2"));
        EXPECT_EQ(r.amount, QStringLiteral("-68,400")) << extra;
        EXPECT_FALSE(r.rent.has_value());
    }
}

// Each row changes the return, the rent, the rate or the engine's answer, and expects the path as
// well as the amount.
TEST(InOutRules, EdgesOfTheReturnMoney) {
    QScopedValueRollback<bool> coarse(gInstall.coarseRound, false);
    const struct {
        const char* date;
        const char* time;
        // The rent is rounded up to the next hundred before it is compared: 144,005 becomes
        // 144,100, and 150,000 less that is 5,900. An empty rent means that there is nothing to
        // compare with, and then the rate is not applied either: 161,550 is only cut to 161,500.
        const char* rent;
        // A percentage from 0 to 100. Empty counts as no discount, whereas a text that is no
        // number, or 150, makes the input unusable.
        const char* rate;
        const char* price;
        // With an hour part of 10,000 the discount applies to 151,500 only, giving 136,350. Less
        // the rent that is -7,650, cut towards zero to -7,600, and with the 10,000 added back it
        // comes to 2,400.
        const char* hour;
        ReturnPath path;
        // A difference of zero gives an empty text, not "0". In a refund the discounted price is
        // taken from the rent: 170,000 becomes 153,000, and 144,000 less that is already -9,000,
        // so the sign stays.
        const char* amount;
        const char* why;
    } cases[] = {
        // At the planned end: overtime of 0 minutes; the same price as the rent leaves no amount.
        {"2024-03-03", "10:00", "144,000", "10", "160,000", "", ReturnPath::Overtime, "", "at the end"},
        // No rate: the price is compared undiscounted.
        {"2024-03-03", "13:00", "144,000", "", "150,000", "", ReturnPath::Overtime, "6,000", "no rate"},
        // A rent to round up first, then the comparison with it.
        {"2024-03-03", "13:00", "144,005", "", "150,000", "", ReturnPath::Overtime, "5,900", "rent rounded"},
        // The hour part is taken off before the discount and added back after (-7,650 cut to -7,600).
        {"2024-03-03", "13:00", "144,000", "10", "161,500", "10,000", ReturnPath::Overtime, "2,400", "hour part"},
        // No rent: the whole price of the period used.
        {"2024-03-03", "13:00", "", "10", "161,550", "", ReturnPath::Overtime, "161,500", "no rent"},
        // A shorter period that is not cheaper: the comparison stays as it is, not negated.
        {"2024-03-02", "12:00", "144,000", "10", "170,000", "", ReturnPath::Refund, "-9,000", "not cheaper"},
        {"2024-03-02", "12:00", "144,000", "10", "160,000", "", ReturnPath::Refund, "", "as dear"},
        {"2024-03-02", "12:00", "", "", "84,000", "", ReturnPath::Refund, "-84,000", "refund without rent"},
        // Texts that are no numbers change no amount.
        {"2024-03-03", "13:00", "abc", "10", "161,500", "", ReturnPath::Unusable, "", "rent"},
        {"2024-03-03", "13:00", "144,000", "x", "161,500", "", ReturnPath::Unusable, "", "rate"},
        {"2024-03-03", "13:00", "144,000", "150", "161,500", "", ReturnPath::Unusable, "", "rate beyond 100"},
        // A return before the rental began prices nothing.
        {"2024-02-29", "13:00", "144,000", "10", "161,500", "", ReturnPath::Unusable, "", "before the start"},
    };
    for (const auto& c : cases) {
        Example e(c.date, c.time);
        e.in.rent = QString::fromUtf8(c.rent);
        e.in.rate = QString::fromUtf8(c.rate);
        const ReturnMoney r = e.run(c.price, c.hour);
        EXPECT_EQ(r.path, c.path) << c.why;
        EXPECT_EQ(r.amount, QString::fromUtf8(c.amount)) << c.why;
        if (c.path == ReturnPath::Unusable) {
            // Unusable input is recognised before the engine is asked for a price.
            EXPECT_TRUE(e.asked.isEmpty()) << c.why;
        }
    }

    // A return before the recorded dispatch changes nothing either.
    Example before("2024-03-03", "13:00");
    // By the planned end alone this return would be overtime; the recorded dispatch, one hour
    // after the return, makes it unusable.
    before.in.dispatchTime = QStringLiteral("2024-03-03 14:00");
    EXPECT_EQ(before.run("161,500").path, ReturnPath::Unusable);
    // Without a car only the labels come: no price is asked, no amount written.
    Example noCar("2024-03-02", "12:00");
    // The path and its captions follow from the times alone, so they come without a car.
    noCar.in.hasCar = false;
    const ReturnMoney labels = noCar.run("84,000");
    EXPECT_EQ(labels.path, ReturnPath::Refund);
    EXPECT_FALSE(labels.priced);
    EXPECT_TRUE(noCar.asked.isEmpty());
    EXPECT_EQ(labels.moneyCaption, QStringLiteral("환불요금"));
    // Without a planned end the previous amount goes.
    Example noEnd("2024-03-02", "12:00");
    // A missing end date has a path of its own, distinct from unusable input, so that a caller can
    // tell the two apart.
    noEnd.in.endDate.clear();
    EXPECT_EQ(noEnd.run("84,000").path, ReturnPath::NoPeriod);
    // Hours and minutes written with their units count as the numbers.
    Example units("2024-03-03", "13:00");
    units.in.endHour = QStringLiteral("10시");
    units.in.endMin = QStringLiteral("00분");
    // The same amount as in the worked example, so the units have not shifted the planned end.
    EXPECT_EQ(units.run("161,500").amount, QStringLiteral("1,300"));
}

// The new period begins at the old end, on the same day and at the same time, and ends a month
// later less one day: from 14 March to 13 April.
TEST(InOutRules, OneMonthExtension) {
    const PeriodTexts feb{QStringLiteral("2024-02-15"), QStringLiteral("10"), QStringLiteral("00"),
                          QStringLiteral("2024-03-14"), QStringLiteral("10"), QStringLiteral("00")};
    ExtendResult r = ExtendOneMonth(feb, false);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.period.startDate, QStringLiteral("2024-03-14"));
    EXPECT_EQ(r.period.startHour, QStringLiteral("10"));
    EXPECT_EQ(r.period.startMin, QStringLiteral("00"));
    EXPECT_EQ(r.period.endDate, QStringLiteral("2024-04-13"));
    EXPECT_EQ(r.period.endHour, QStringLiteral("10"));
    EXPECT_EQ(r.period.endMin, QStringLiteral("00"));
    // With the second argument true the start stays at 15 February and only the end moves, to the
    // same day as before.
    r = ExtendOneMonth(feb, true);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.period.startDate, QStringLiteral("2024-02-15"));
    EXPECT_EQ(r.period.endDate, QStringLiteral("2024-04-13"));
    EXPECT_EQ(r.period.endHour, QStringLiteral("10"));

    // The month is added first, limited to the last day of the target month, and then one day is
    // taken off: 31 March gives 30 April and so 29 April; 31 January gives 29 February in 2024 and
    // so the 28th, but the 27th in 2023.
    const struct {
        const char* from;
        const char* to;
    } months[] = {{"2024-03-15", "2024-04-14"}, {"2024-03-31", "2024-04-29"}, {"2024-01-31", "2024-02-28"},
                  {"2023-01-31", "2023-02-27"}, {"2024-12-20", "2025-01-19"}};
    for (const auto& m : months) {
        EXPECT_EQ(DateText(MonthLater(DateFromText(QString::fromLatin1(m.from)))), QString::fromLatin1(m.to)) << m.from;
        // The new end depends on the old end alone, so both modes must agree.
        for (bool keep : {false, true}) {
            PeriodTexts p = feb;
            p.endDate = QString::fromLatin1(m.from);
            EXPECT_EQ(ExtendOneMonth(p, keep).period.endDate, QString::fromLatin1(m.to)) << m.from << keep;
        }
    }

    const struct {
        // A short code for the field of the period that is spoiled, resolved in the loop below.
        const char* field;
        const char* value;
        const char* message;
        const char* title;
        // The entry field that the caller should return the cursor to.
        K focus;
        // Only a wrong date is emptied; a missing entry, a lone blank included, is left as it is.
        bool clear;
    } checks[] = {
        {"sd", "", "대여일시를 입력하여 주십시오!", "대여일시", K::startDate, false},
        {"ed", "", "반납일시를 입력하여 주십시오!", "반납일시", K::endDate, false},
        {"sd", "2024-3-1", "잘못된 대여일시입니다. 다시 입력하여 주십시오!", "대여일시", K::startDate, true},
        {"ed", "2024-3-14", "잘못된 반납일시입니다. 다시 입력하여 주십시오!", "반납일시", K::endDate, true},
        {"sd", "2024-02-30", "잘못된 대여일시입니다. 다시 입력하여 주십시오!", "대여일시", K::startDate, true},
        {"ed", "2024-13-01", "잘못된 반납일시입니다. 다시 입력하여 주십시오!", "반납일시", K::endDate, true},
        {"sh", " ", "대여시간를 입력하여 주십시오!", "대여시간", K::startHour, false},
        {"sm", "", "대여시간(분)를 입력하여 주십시오!", "대여시간(분)", K::startMin, false},
        {"eh", "", "반납시간를 입력하여 주십시오!", "반납시간", K::endHour, false},
        {"em", "", "반납시간(분)를 입력하여 주십시오!", "반납시간(분)", K::endMin, false},
    };
    for (const auto& c : checks) {
        // Every row starts from the valid period and spoils one field, so the message can only
        // come from that field.
        PeriodTexts p = feb;
        const QString v = QString::fromUtf8(c.value);
        // The chain of conditions below yields the field itself, not a copy, so the assignment
        // writes into the period. A code that matches none of the tests ends at endMin.
        const QString f = QString::fromLatin1(c.field);
        (f == u"sd" ? p.startDate : f == u"ed" ? p.endDate : f == u"sh" ? p.startHour : f == u"sm" ? p.startMin
                                                            : f == u"eh" ? p.endHour : p.endMin) = v;
        const ExtendResult e = ExtendOneMonth(p, false);
        EXPECT_FALSE(e.ok) << c.field;
        EXPECT_EQ(e.message, QString::fromUtf8(c.message)) << c.field;
        EXPECT_EQ(e.title, QString::fromUtf8(c.title)) << c.field;
        EXPECT_EQ(e.focus, c.focus) << c.field;
        EXPECT_EQ(e.clear, c.clear) << c.field;
    }
}

// LoadInstallSettings returns an error, or nothing on success, which is why a good load is
// asserted as false.
TEST(InOutRules, TheSwitchesAreInstallationSettingsOffByDefault) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Orvessa.conf"));
    // Rewrites the whole file on each call, so no switch survives from the call before. The check
    // inside is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    const auto load = [&](const QByteArray& extra, InstallSettings* out) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Install]\nDBSERVER=127.0.0.1\nDBPORT=5432\nDBNAME=shop\nDBUSER=u\n" + extra);
        // Closing writes out the buffered text, which must be in the file before the settings are
        // read from it.
        f.close();
        return LoadInstallSettings(file, *out);
    };
    InstallSettings s;
    ASSERT_FALSE(load("", &s));
    EXPECT_FALSE(s.manualOverMoney || s.extendKeepStart || s.claimSerialNo);
    // The three spellings 1, on and true all switch a setting on.
    ASSERT_FALSE(load("SwitchManualOverMoney=1\nSwitchExtendKeepStart=on\nVariantClaimSerialNo=true\n", &s));
    EXPECT_TRUE(s.manualOverMoney && s.extendKeepStart && s.claimSerialNo);
    // Another number is not taken as true: 2 is refused, and the error names the key concerned.
    const auto error = load("VariantClaimSerialNo=2\n", &s);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->key, QStringLiteral("VariantClaimSerialNo"));
}

} // namespace
