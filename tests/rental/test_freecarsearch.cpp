// The new-rental wizard's search against the real server: the busy rule with its ready-after-return
// offsets, the cars never listed, the filters as bound values and the by-model grouping.
#include "tests/fleet/CarListTestHelpers.h"

#include "TestClock.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/OfficeClock.h"
#include "fleet/cars/CarListStore.h"
#include "rental/newrental/FreeCarSearch.h"

#include <QScopeGuard>

namespace {

// Fixture for searches over one fixed period: filter() builds a search from day() and a ready
// choice, a test narrows it further, and plates() runs it and hands back the listed plates. A
// car's absence from that list is how the tests see it as busy or excluded.
class FreeCarSearchTest : public CarListTest {
protected:
    // Start and end as separate date, hour and minute texts, the form ReadRentPeriod takes. The
    // order times in the case table and the by-model test are placed around them, so changing them
    // changes the expected answers.
    RentPeriodText day() const {
        return {QStringLiteral("2025-03-10"), QStringLiteral("10"), QStringLiteral("00"),
                QStringLiteral("2025-03-10"), QStringLiteral("18"), QStringLiteral("00")};
    }
    // The plates of the search's rows.
    QStringList plates(const FreeCarFilter& f) {
        // The search leaves its rows in the shared gRs; copying the plates out lets a test run one
        // search after another and compare the results.
        QStringList out;
        // EXPECT and not ASSERT: a GoogleTest ASSERT returns without a value, which does not
        // compile in a function returning a list. A failure is recorded and the test goes on.
        EXPECT_TRUE(OpenDB());
        EXPECT_TRUE(OpenFreeCars(f));
        for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
            out << gRs.text(u"CarNo");
        CloseDB();
        return out;
    }
    // choice is the wizard's ready-after-return setting: 0 immediately, 1 one hour, 2 two hours, 3
    // a day. The other fields keep their defaults, which narrow nothing.
    FreeCarFilter filter(int choice) const {
        FreeCarFilter f;
        f.period = ReadRentPeriod(day());
        f.readyChoice = choice;
        return f;
    }
};

// The offset widens the asked period on both sides, but not equally. With choice 2 an order ending
// 08:59, 61 minutes before the start, blocks and one ending 08:58 does not; after 18:00 a start at
// 19:59 blocks and one at 20:00 does not. With choice 3 the last blocking minutes are 10:59 the
// day before and 17:59 the day after. With choices 0 and 1 the late edge itself blocks: 18:00 and
// 19:00.
TEST_F(FreeCarSearchTest, TheBusyRuleWithItsReadyAfterReturnOffsets) {
    // The asked period is 2025-03-10 10:00 to 18:00.
    const struct {
        const char* what;
        int choice;
        // Of the statuses tried, 0 and 2 can block. A 2 blocks even without overlap once its
        // planned end has passed: the rental from 18:10 starts after the 18:00 edge, yet is busy
        // because its end in 2025 lies behind the current time. A 0 starting at 18:10 leaves the
        // car free.
        const char* status;
        const char* from;
        // Without an end the order holds the car from its start onward, so one starting the day
        // before blocks, while a reservation starting after the window does not.
        const char* to; // empty: no end date
        // Differs from "0" in just two cases, both out without an end, and the car is busy in
        // both.
        const char* sg;
        bool busy;
    } cases[] = {
        {"immediately: a reservation ending at the start", 0, "0", "2025-03-10 08:00", "2025-03-10 10:00",
         "0", false},
        {"immediately: a reservation ending a minute later", 0, "0", "2025-03-10 08:00", "2025-03-10 10:01",
         "0", true},
        {"immediately: a reservation starting at the end", 0, "0", "2025-03-10 18:00", "2025-03-10 20:00",
         "0", true},
        {"immediately: a reservation starting after the end", 0, "0", "2025-03-10 18:10", "2025-03-10 20:00",
         "0", false},
        {"one hour: a reservation at 19:00 blocks", 1, "0", "2025-03-10 19:00", "2025-03-10 21:00", "0",
         true},
        {"one hour: a reservation at 19:10 does not", 1, "0", "2025-03-10 19:10", "2025-03-10 21:00", "0",
         false},
        {"one hour: a reservation ended 09:50", 1, "0", "2025-03-09 09:00", "2025-03-10 09:50", "0", false},
        {"one hour: a reservation ending 09:59", 1, "0", "2025-03-09 09:00", "2025-03-10 09:59", "0", true},
        {"two hours: ended 61 minutes before", 2, "0", "2025-03-09 09:00", "2025-03-10 08:59", "0", true},
        {"two hours: ended 62 minutes before", 2, "0", "2025-03-09 09:00", "2025-03-10 08:58", "0", false},
        {"two hours: starting 119 minutes after", 2, "0", "2025-03-10 19:59", "2025-03-11 09:00", "0", true},
        {"two hours: starting 120 minutes after", 2, "0", "2025-03-10 20:00", "2025-03-11 09:00", "0", false},
        {"a day: starting 17:59 the next day", 3, "0", "2025-03-11 17:59", "2025-03-12 09:00", "0", true},
        {"a day: starting 18:00 the next day", 3, "0", "2025-03-11 18:00", "2025-03-12 09:00", "0", false},
        {"a day: ending 10:59 the day before", 3, "0", "2025-03-08 09:00", "2025-03-09 10:59", "0", true},
        {"a day: ending 10:58 the day before", 3, "0", "2025-03-08 09:00", "2025-03-09 10:58", "0", false},
        {"a reservation covering the period", 0, "0", "2025-03-09 09:00", "2025-03-11 09:00", "0", true},
        {"status 1 never blocks", 0, "1", "2025-03-10 09:00", "2025-03-10 19:00", "0", false},
        {"status 3 never blocks", 1, "3", "2025-03-10 09:00", "2025-03-10 19:00", "0", false},
        {"status 4 never blocks", 2, "4", "2025-03-10 09:00", "2025-03-10 19:00", "0", false},
        {"status 5 never blocks", 3, "5", "2025-03-10 09:00", "2025-03-10 19:00", "0", false},
        {"status 9 never blocks", 0, "9", "2025-03-10 09:00", "2025-03-10 19:00", "0", false},
        {"an insurance replacement out without an end", 0, "2", "2024-01-01 09:00", "", "1", true},
        {"a rental out, due the day before and not returned", 3, "2", "2025-03-07 09:00", "2025-03-08 09:00",
         "0", true},
        {"a rental out and overdue, starting after the window", 0, "2", "2025-03-10 18:10", "2025-03-11 09:00",
         "0", true},
        {"no end date, starting inside the window", 0, "0", "2025-03-10 12:00", "", "0", true},
        {"no end date, starting at the window's start", 1, "0", "2025-03-10 09:59", "", "0", true},
        {"no end date, starting before the window", 0, "0", "2025-03-09 12:00", "", "0", true},
        {"no end date, out since last month", 2, "2", "2025-02-01 09:00", "", "3", true},
        {"no end date, starting after the window", 0, "0", "2025-03-10 18:10", "", "0", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Cars and orders of earlier cases stay in the tables, so each case gets its own plate:
        // 10하0001, 10하0002 and so on. The four-digit padding keeps one plate from being part of
        // another, which matters because the search matches any part of a plate.
        const QString plate = QStringLiteral("10하%1").arg(++n, 4, 10, QLatin1Char('0'));
        const int car = addCar(plate, sonata);
        addOrder(car, QString::fromUtf8(c.status), QString::fromUtf8(c.from), QString::fromUtf8(c.to),
                 QString::fromUtf8(c.sg));
        FreeCarFilter f = filter(c.choice);
        f.plateText = plate;
        // The plate text leaves one candidate car, so an empty list means that car is busy.
        EXPECT_EQ(plates(f).isEmpty(), c.busy) << c.what;
    }
}

// A car out holds its car until its planned end, the wizard's buffer after it; once that end has
// passed and it is still out, it is overdue and busy for any period.
TEST_F(FreeCarSearchTest, ACarOutIsBusyUntilItsPlannedEndAndOverdueForAnyPeriod) {
    // The database's moment is the workstation's clock, stopped.
    const FixedClock clock(QDateTime(QDate(2026, 12, 19), QTime(10, 0), Qt::LocalTime));
    gInstall.clientClock = true;
    // gInstall is global, so the setting must be put back for later tests, also when a failed
    // ASSERT leaves the body early.
    const auto clientClockOff = qScopeGuard([] { gInstall.clientClock = false; });
    const QDateTime now = WorkstationNow();
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
    auto at = [&](int minutes) { return now.addSecs(qint64(minutes) * 60); };
    // All in minutes, to be passed to at(): a day is 1440. In this test the name day hides the
    // fixture's day().
    constexpr int hour = 60, day = 24 * hour, week = 7 * day, dueInAnHour = hour;
    const struct {
        const char* what;
        const char* status;
        int from, to; // minutes from now; to 0: no end date
        int asked;    // the asked day's start, minutes from now
        // The two differ only by the wizard's margin. For a car due at 11:00, a period from 12:01
        // is 61 minutes later and still busy in the wizard, one from 12:02 is free; the picker
        // already lists the car at 12:01.
        bool busyInWizard, busyInPicker; // the wizard with two hours after return; the picker
    } cases[] = {
        {"out, due yesterday: now", "2", -3 * day, -day, 0, true, true},
        {"out, due yesterday: next week", "2", -3 * day, -day, week, true, true},
        {"out, due yesterday: before it went out", "2", -3 * day, -day, -week, true, true},
        {"out, due in an hour: now", "2", -day, dueInAnHour, 0, true, true},
        {"out, due in an hour: 61 minutes after its end", "2", -day, dueInAnHour, dueInAnHour + 61, true, false},
        {"out, due in an hour: 62 minutes after its end", "2", -day, dueInAnHour, dueInAnHour + 62, false, false},
        {"out, due in an hour: next week", "2", -day, dueInAnHour, week, false, false},
        {"out without an end: next week", "2", -day, 0, week, true, true},
        {"returned, due yesterday: now", "3", -3 * day, -day, 0, false, false},
        {"reserved for yesterday, never dispatched: now", "0", -3 * day, -day, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's index gives the plate its number, 3310 upward. This needs c to be a reference
        // into cases; a copy would make the pointer difference meaningless.
        const QString plate = QStringLiteral("67허%1").arg(3310 + int(&c - cases));
        const int car = addCar(plate, sonata);
        addOrder(car, QString::fromLatin1(c.status), at(c.from).toString(format),
                 c.to == 0 ? QString() : at(c.to).toString(format));
        // One day from the asked start. Asked a week back, it runs from 12 to 13 December, before
        // the overdue car left on the 16th, and the car must still be busy.
        const RentPeriod asked{RentPeriod::Full, at(c.asked), at(c.asked + day)};
        FreeCarFilter wizard;
        wizard.period = asked;
        wizard.readyChoice = 2;
        wizard.plateText = plate;
        EXPECT_EQ(plates(wizard).isEmpty(), c.busyInWizard);

        CarPickFilter picker;
        picker.carMode = true;
        picker.period = asked;
        DbRecordset rows;
        ASSERT_TRUE(OpenDB());
        ASSERT_TRUE(ReadCarPickList(picker, &rows));
        CloseDB();
        bool listed = false;
        // The picker is not narrowed by plate, so cars of earlier cases may be listed too; this
        // case's car is looked up by its id in the first column.
        for (int r = 0; r < rows.recordCount(); ++r)
            listed = listed || rows.cell(r, 0).toInt() == car;
        EXPECT_EQ(listed, !c.busyInPicker);
        // The start page's free cars at this moment agree.
        if (c.asked == 0) {
            // The function takes a single moment, so only cases asked for now can be compared. It
            // has no ready margin and must match the picker; expecting exactly 1 also catches a
            // car listed twice.
            EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM sGet_MainDoc6(NULL, CAST(? AS timestamp)) "
                                                "WHERE CarID = ?"),
                                 {now.toString(format), car})
                          .toInt(),
                      c.busyInPicker ? 0 : 1);
        }
    }
}

TEST_F(FreeCarSearchTest, CarsNotInServiceOrWithoutTheirModelAreNeverListed) {
    addCar(QStringLiteral("11하0001"), sonata);
    for (const char* status : {"0", "2", "3", "4", "5"})
        addCar(QStringLiteral("11하100") + QLatin1String(status), sonata, QString::fromLatin1(status));
    // In service by its status '1', so the missing model is the only thing that can keep it out.
    shopSql(QStringLiteral(
        "INSERT INTO Car (CarNo, CarSubID, CarStatus, RegDt) VALUES ('11하2000', NULL, '1', now())"));
    // Comparing the whole list checks all seven cars at once: one listed, five with other statuses
    // and one without a model left out.
    EXPECT_EQ(plates(filter(0)), QStringList{QStringLiteral("11하0001")});
}

TEST_F(FreeCarSearchTest, EveryFilterIsABoundValue) {
    const int manualDiesel = addCar(QStringLiteral("12하0001"), sonata, QStringLiteral("1"), gimpo);
    shopSql(QStringLiteral("UPDATE Car SET ChangeType = 1, FuelType = 1 WHERE CarID = ?"), {manualDiesel});
    const int autoPetrol = addCar(QStringLiteral("12하0002"), k5);
    shopSql(QStringLiteral("UPDATE Car SET ChangeType = 0, FuelType = 0 WHERE CarID = ?"), {autoPetrol});
    // The quote would end a string pasted into SQL and the "%" would act as a LIKE wildcard, so
    // this plate shows whether the search text is handled as plain data.
    addCar(QStringLiteral("12허'%9"), bmw, QStringLiteral("1"), jeju);
    const QStringList all = plates(filter(0));
    EXPECT_EQ(all.size(), 3);

    // The filter is rebuilt before most checks, so that a single condition is at work and
    // conditions do not pile up.
    FreeCarFilter f = filter(0);
    f.origin = 2;
    EXPECT_EQ(plates(f), QStringList{QStringLiteral("12허'%9")});
    f = filter(0);
    // The gear and fuel choices are one above the stored value: gear 2 finds ChangeType 1, and
    // fuel 1 below finds FuelType 0.
    f.gear = 2; // 수동
    EXPECT_EQ(plates(f), QStringList{QStringLiteral("12하0001")});
    f = filter(0);
    f.fuel = 1; // 휘발유
    EXPECT_EQ(plates(f), QStringList{QStringLiteral("12하0002")});
    f = filter(0);
    f.tabCode = QString::number(suv);
    EXPECT_EQ(plates(f), QStringList{QStringLiteral("12허'%9")});
    f = filter(0);
    f.agentItem = gimpo;
    EXPECT_EQ(plates(f), QStringList{QStringLiteral("12하0001")});
    // A branch user sees the own branch only, never head office, whatever the list says.
    f = filter(0);
    f.agentCd = jeju;
    EXPECT_EQ(plates(f), QStringList{QStringLiteral("12허'%9")});
    // agentCd is still jeju, and both conditions apply together, so choosing another branch gives
    // nothing instead of widening the view.
    f.agentItem = gimpo;
    EXPECT_TRUE(plates(f).isEmpty());
    // The search text is taken literally, quotes and "%" included.
    f = filter(0);
    f.plateText = QStringLiteral("'%");
    EXPECT_EQ(plates(f), QStringList{QStringLiteral("12허'%9")});
    // As a wildcard this would match all three cars.
    f.plateText = QStringLiteral("%");
    EXPECT_EQ(plates(f), QStringList{QStringLiteral("12허'%9")});
    f.plateText = QStringLiteral("0'; DROP TABLE Car; --");
    EXPECT_TRUE(plates(f).isEmpty());
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Car")).toInt(), 3);
    // Matches inside the plate: 12하0001 and 12하0002 contain it, the 12허 plate does not.
    f.plateText = QStringLiteral("하000");
    EXPECT_EQ(plates(f).size(), 2);
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(FreeCarSearchTest, TheByModelViewGroupsPerModelAndBranchOnTheServer) {
    const int a = addCar(QStringLiteral("13하0001"), k5, QStringLiteral("1"), gimpo);
    const int b = addCar(QStringLiteral("13하0002"), k5, QStringLiteral("1"), gimpo);
    addCar(QStringLiteral("13하0003"), k5, QStringLiteral("1"), jeju);
    addCar(QStringLiteral("13하0004"), k5);
    // At the same branch as the car before it and reserved until 12:00, inside the asked period,
    // so that branch must count 1 and not 2.
    const int busy = addCar(QStringLiteral("13하0005"), k5);
    addOrder(busy, QStringLiteral("0"), QStringLiteral("2025-03-10 09:00"),
             QStringLiteral("2025-03-10 12:00"));
    FreeCarFilter f = filter(0);
    f.byModel = true;
    // Opened directly because plates() returns one column, and the grouped rows are read here by
    // position.
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(OpenFreeCars(f));
    ASSERT_EQ(gRs.recordCount(), 3);
    ASSERT_EQ(gRs.fieldCount(), 16);
    QMap<QString, QPair<int, int>> rows; // branch name: count, highest car
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
        // The Fc constants count columns from 1 and value() from 0, hence the - 1. In this view
        // the key is the model's id, not a car's.
        EXPECT_EQ(gRs.value(FcKey - 1).toInt(), k5);
        EXPECT_EQ(gRs.value(FcCarSub - 1).toInt(), k5);
        EXPECT_EQ(gRs.text(u"CarSubIDNm"), QStringLiteral("K5"));
        EXPECT_EQ(gRs.value(FcChosen - 1).toInt(), 0);
        rows.insert(gRs.value(FcBranch - 1).toString(),
                    {gRs.value(FcCount - 1).toInt(), gRs.value(FcOneCar - 1).toInt()});
    }
    CloseDB();
    // A branch missing from the map would give 0 here, so the check also proves that its row came
    // back.
    EXPECT_EQ(rows.value(QStringLiteral("본사")).first, 1);
    // Both cars share one row: count 2, represented by the higher of the two car ids.
    EXPECT_EQ(rows.value(QStringLiteral("김포공항점")), qMakePair(2, qMax(a, b)));
    EXPECT_EQ(rows.value(QStringLiteral("제주점")).first, 1);
}

} // namespace
