// One car's history as the vehicle record's tabs and the history view read it, against the real
// server: the tabs' orders, the dispatches counted within the insurance period against the
// allowance, the instalment and premium status, the plate match of the accidents, the view's
// period and filters, the bulk inspections in one transaction, and the dealer's name.
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "SecondDesk.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "fleet/cars/CarCheckups.h"
#include "fleet/cars/CarFields.h"
#include "fleet/vehicles/CarStore.h"
#include "fleet/upkeep/CarHistory.h"

#include <QDate>
#include <functional>

namespace {

// The tests write rows with plain SQL and read them back through the statements that CarHistory's
// functions build, so a wrong filter, order or text in a statement shows up as a difference
// between two lists of strings. Each test starts with one car, plate 12가3456, and with the history
// tables otherwise empty. The helpers add a single row each and leave out whatever the assertions
// do not look at.
class CarHistoryTest : public DbTest {
protected:
    MessageCapture msgs;
    int car = 0;

    // Car is cleared last because payment rows refer to it and the server refuses to delete a car
    // that still has one. The session globals are zeroed so that a user or branch set by an
    // earlier test cannot narrow what is read here. OpenDB comes at the end and is matched by
    // CloseDB in TearDown.
    void SetUp() override {
        DbTest::SetUp();
        for (const char* t : {"CarRepair1", "CarRepair2", "CarRepair3", "CarRepair4", "CarAccident", "CarInSu",
                              "CarHarbu", "RentOrder", "Car"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        car = newCar(QStringLiteral("12가3456"));
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        ASSERT_TRUE(OpenDB());
    }
    void TearDown() override {
        CloseDB();
        DbTest::TearDown();
    }
    // Returns the key the server gave the new row, so a call can stand directly in another
    // helper's argument, as the tests do when they need a row that belongs to a different car.
    static int newCar(const QString& plate) {
        return shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, RegDt) VALUES (?, '1', now()) RETURNING CarID"),
                          {plate})
            .toInt();
    }
    // Column `col` (from 0) of every row the statement reads.
    static QStringList column(const SqlStatement& s, int col) {
        DbRecordset rows;
        // EXPECT is used because ASSERT can only return from a void function. After a failed read
        // the list holds whatever rows arrived, so the caller's comparison normally fails as well,
        // and the printed SQL tells which statement it was.
        EXPECT_TRUE(ReadHistoryRows(s, &rows)) << s.sql.toStdString();
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r)
            out << rows.cell(r, col).toString();
        return out;
    }
    // A carId of 0 stands for the fixture's car. Without a time a null of string type is bound, so
    // the row is stored with a day alone.
    void dispatch(const char* day, const char* time = nullptr, int carId = 0) {
        shopSql(QStringLiteral("INSERT INTO CarRepair4 (CarID, MoveDt, MoveTime, RegDt) VALUES (?, ?, ?, now())"),
                {carId ? carId : car, QLatin1String(day),
                 time ? QVariant(QLatin1String(time)) : QVariant(QMetaType(QMetaType::QString))});
    }
    // The same day goes in as start and end, since the tests tell inspections apart by their
    // start. `seq` fills RpSeq, which the tab sorts on before the date.
    void inspection(int kind, const char* start, int seq = 0) {
        shopSql(QStringLiteral("INSERT INTO CarRepair1 (CarID, RpStatus, RpSeq, RpType, RpCycle, RpSDt, RpEDt, RpAmt, "
                               "RegDt) VALUES (?, '0', ?, ?, 1, ?, ?, 0, now())"),
                {car, seq, kind, QLatin1String(start), QLatin1String(start)});
    }
    // An accident is tied to a car by the plate text alone and has no car key, which is why this
    // helper takes a plate. An agent of 0 is stored as NULL, meaning no branch.
    void accident(const QString& plate, const char* day, const char* time, int agent = 0) {
        shopSql(QStringLiteral("INSERT INTO CarAccident (CarNo, AccStatus, AccDt, AccTime, AccArea, AgentCd, RegDt) "
                               "VALUES (?, '0', ?, ?, ?, ?, now())"),
                {plate, QLatin1String(day), QLatin1String(time), QString(plate + QLatin1Char('@') + QLatin1String(day)),
                 agent ? QVariant(agent) : QVariant(QMetaType(QMetaType::Int))});
    }
};

// The rows sit on both edges: 2023-02-28 and 2024-03-01 are one day outside the period, 2023-03-01
// and 2024-02-29 are its first and last day.
TEST_F(CarHistoryTest, DispatchesCountWithinTheInsurancePeriodBothDaysIn) {
    dispatch("2023-02-28", "10:00");
    dispatch("2023-03-01", "09:00");
    dispatch("2023-03-01", "14:00");
    dispatch("2024-02-29");
    dispatch("2024-03-01", "08:00");
    // This day lies inside the period but belongs to another car, so it must be missing from the
    // filtered list and from the unfiltered count of five.
    dispatch("2023-06-01", "08:00", newCar(QStringLiteral("99하9999")));

    // Within the period, an earlier day first and the later time of a day before the earlier.
    EXPECT_EQ(column(DispatchTabSql(car, QStringLiteral(" 2023-03-01 "), QStringLiteral("2024-02-29")), 1),
              (QStringList{QStringLiteral("2023-03-01 14:00"), QStringLiteral("2023-03-01 09:00"),
                           QStringLiteral("2024-02-29 ")}));
    // A blank or no date on either end counts every dispatch of the car.
    for (const auto& [from, to] : {std::pair{"", "2024-02-29"}, std::pair{"2023-03-01", "2024-02-30"},
                                   std::pair{"2023-3-1", "2024-02-29"}})
        EXPECT_EQ(column(DispatchTabSql(car, QLatin1String(from), QLatin1String(to)), 0).size(), 5) << from << to;
}

TEST_F(CarHistoryTest, TheAllowanceLessTheDispatchesMayGoBelowZero) {
    struct Case {
        const char* allowance;
        int counted;
        const char* shown;
        int remaining;
    };
    // A blank allowance is replaced by 5, so two dispatches leave 3. Other text is shown as typed,
    // and its leading digits are the number: "3/" counts as 3 and leaves 2 after one dispatch,
    // while "-" counts as 0 and leaves -2 after two.
    const Case cases[] = {
        {"5", 2, "5", 3}, {"", 2, "5", 3}, {"  ", 0, "5", 5}, {"5", 7, "5", -2}, {"12", 3, "12", 9},
        {"-", 2, "-", -2}, {"/", 0, "/", 0}, {"3/", 1, "3/", 2},
    };
    for (const Case& c : cases) {
        const DispatchCounter d = CountDispatches(QLatin1String(c.allowance), c.counted);
        EXPECT_EQ(d.allowanceText, QLatin1String(c.shown)) << c.allowance;
        EXPECT_EQ(d.counted, c.counted);
        EXPECT_EQ(d.remaining, c.remaining) << c.allowance;
    }
}

TEST_F(CarHistoryTest, TheInstalmentTermAndWhatIsPaidAndLeft) {
    // The stored value is a position in the list of terms, which starts at 12 months and climbs by
    // 6: position 4 gives 12 + 4 × 6 = 36, position 8 gives 60. A position outside the list, a
    // null or text that is no number falls back to 60.
    const std::pair<QVariant, int> terms[] = {{0, 12}, {1, 18}, {4, 36}, {7, 54}, {8, 60}, {99, 60}, {-1, 60},
                                              {QVariant(QMetaType(QMetaType::Int)), 60}, {QVariant(), 60},
                                              {QStringLiteral("x"), 60}};
    for (const auto& [position, months] : terms)
        EXPECT_EQ(HarBuMonths(position), months) << position.toString().toStdString();
    ASSERT_EQ(HarBuMonthEntries().size(), 9); // the list those positions choose from ends on 60

    // Position 4 makes a term of 36 months, with 10,000,000 to be paid off.
    shopSql(QStringLiteral("UPDATE Car SET HarBuMonth = 4, HarBuDeAmt = 10000000 WHERE CarID = ?"), {car});
    InstalmentStatus s;
    ASSERT_EQ(ReadInstalmentStatus(car, &s), WriteResult::Done);
    // With no payment stored the four figures hold no value at all, which is different from zero,
    // and their panels stay empty even though the car has a term and a principal.
    EXPECT_FALSE(s.paidCount || s.paidAmount || s.remainCount || s.remainAmount);
    EXPECT_EQ(StatusPanelText(s.remainCount), QString());

    for (int i = 0; i < 2; ++i)
        shopSql(QStringLiteral("INSERT INTO CarHarbu (CarID, PaidDt, PaidCount, PaidAmt, RegDt) VALUES (?, ?, ?, 500000, "
                               "now())"),
                {car, QStringLiteral("2024-0%1-25").arg(i + 1), i + 1});
    // The other car's 700,000 would show up in the sums if the payments were not limited to the
    // car asked for.
    shopSql(QStringLiteral("INSERT INTO CarHarbu (CarID, PaidDt, PaidAmt, RegDt) VALUES (?, '2024-01-25', 700000, now())"),
            {newCar(QStringLiteral("34나5678"))});
    ASSERT_EQ(ReadInstalmentStatus(car, &s), WriteResult::Done);
    // Two payments of 500,000 make 1,000,000 paid, so 36 - 2 = 34 instalments and 10,000,000 -
    // 1,000,000 = 9,000,000 remain.
    EXPECT_EQ(StatusPanelText(s.paidCount), QStringLiteral("2"));
    EXPECT_EQ(StatusPanelText(s.paidAmount), QStringLiteral("1,000,000"));
    EXPECT_EQ(StatusPanelText(s.remainCount), QStringLiteral("34"));
    EXPECT_EQ(StatusPanelText(s.remainAmount), QStringLiteral("9,000,000"));

    // No principal counts as none: the remaining amount is what was paid, below zero.
    shopSql(QStringLiteral("UPDATE Car SET HarBuMonth = NULL, HarBuDeAmt = NULL WHERE CarID = ?"), {car});
    ASSERT_EQ(ReadInstalmentStatus(car, &s), WriteResult::Done);
    // A null term reads as 60 months, hence 60 - 2 = 58.
    EXPECT_EQ(*s.remainCount, 58);
    EXPECT_EQ(*s.remainAmount, -1000000);
    // No car has this key. The answer is Gone, so a caller can tell a deleted car from one that
    // simply has no payments, which gives Done with empty figures.
    EXPECT_EQ(ReadInstalmentStatus(987654, &s), WriteResult::Gone);
}

TEST_F(CarHistoryTest, ThePremiumCountsThePaymentsWithinThePeriod) {
    // The premium is passed as the text of its box, thousands separators included, and the dates
    // as text too.
    const PremiumInput in{QStringLiteral("1,200,000"), QStringLiteral("2024-03-01"), QStringLiteral("2025-02-28"), 4};
    EXPECT_TRUE(in.applies());
    // Each entry takes away one thing the calculation needs, working on a copy of the good input,
    // so a failure points at a single condition.
    const std::function<void(PremiumInput&)> offs[] = {
        [](PremiumInput& p) { p.instalments = 0; }, // paid at once
        [](PremiumInput& p) { p.start = QStringLiteral("  "); },
        [](PremiumInput& p) { p.end.clear(); },
        [](PremiumInput& p) { p.premium.clear(); },
    };
    for (const auto& off : offs) {
        PremiumInput p = in;
        off(p);
        EXPECT_FALSE(p.applies()) << p.premium.toStdString() << p.start.toStdString() << p.end.toStdString() << p.instalments;
    }
    // Five payments, but 2024-02-29 is the day before the period starts. The other four count, the
    // ones on the first and last day included: 4 - 4 = 0 instalments and 1,200,000 - 4 × 300,000 =
    // 0 remain.
    for (const char* day : {"2024-02-29", "2024-03-01", "2024-06-01", "2024-09-01", "2025-02-28"})
        shopSql(QStringLiteral("INSERT INTO CarInSu (CarID, PaidDt, PaidAmt, RegDt) VALUES (?, ?, 300000, now())"),
                {car, QLatin1String(day)});
    PremiumStatus s;
    ASSERT_TRUE(ReadPremiumStatus(car, in, &s));
    EXPECT_EQ(s.remainCount, 0);
    EXPECT_EQ(ShownAmount(s.remainCount), QString()); // four of four paid: the panel is empty
    EXPECT_EQ(s.remainAmount, 0);
    // Removing the payment made on the last day leaves three that count, so one instalment and
    // 300,000 are open again. This also shows that the payment before the period is not taken in
    // its place.
    shopSql(QStringLiteral("DELETE FROM CarInSu WHERE PaidDt = '2025-02-28'"));
    ASSERT_TRUE(ReadPremiumStatus(car, in, &s));
    EXPECT_EQ(s.remainCount, 1);
    EXPECT_EQ(s.remainAmount, 300000);
}

// The tab looks for plates that contain the given text, so a plate stored with a region in front
// or a blank behind is still found, while the shorter 12가345 is not.
TEST_F(CarHistoryTest, TheAccidentTabMatchesThePlateLiterallyAndABlankPlateNothing) {
    accident(QStringLiteral("12가3456"), "2024-05-02", "09:00");
    accident(QStringLiteral("12가3456"), "2024-05-02", "15:30");
    accident(QStringLiteral("서울12가3456 "), "2024-04-01", "10:00");
    accident(QStringLiteral("12가345"), "2024-04-02", "10:00");
    accident(QStringLiteral("12%3456"), "2024-04-03", "10:00");
    accident(QStringLiteral("12_3456"), "2024-04-04", "10:00");
    // Days run upward, and within 2024-05-02 the later time comes first, as the next check on the
    // time column shows: 15:30 before 09:00.
    EXPECT_EQ(column(AccidentTabSql(QStringLiteral(" 12가3456 ")), 1),
              (QStringList{QStringLiteral("2024-04-01"), QStringLiteral("2024-05-02"), QStringLiteral("2024-05-02")}));
    EXPECT_EQ(column(AccidentTabSql(QStringLiteral("12가3456")), 2),
              (QStringList{QStringLiteral("10:00"), QStringLiteral("15:30"), QStringLiteral("09:00")}));
    // The percent sign and the underscore are wildcards of LIKE and have to be escaped. Unescaped,
    // "12%" would also find the ordinary plates, and "2_3" would match the 2가3 inside 12가3456.
    EXPECT_EQ(column(AccidentTabSql(QStringLiteral("12%")), 1), QStringList{QStringLiteral("2024-04-03")});
    EXPECT_EQ(column(AccidentTabSql(QStringLiteral("2_3")), 1), QStringList{QStringLiteral("2024-04-04")});
    // A quote in the plate has to reach the server as data. It finds nothing, and the read still
    // succeeds.
    EXPECT_EQ(column(AccidentTabSql(QStringLiteral("12'3456")), 1), QStringList());
    // An empty search text is contained in every plate, so a blank plate must give no statement at
    // all; otherwise the tab would list the accidents of all cars.
    EXPECT_TRUE(AccidentTabSql(QStringLiteral("   ")).isEmpty());
}

TEST_F(CarHistoryTest, TheTabsListTheCarsRowsInTheirOrderWithTheKeyFirst) {
    // RpSeq sorts before the start date: the two rows with 0 come first by date, 2021 then 2023,
    // and the 2022 row with 1 comes last although it is older than the second.
    inspection(1, "2022-01-01", 1);
    inspection(0, "2023-01-01", 0);
    inspection(1, "2021-01-01", 0);
    shopSql(QStringLiteral("INSERT INTO CarRepair1 (CarID, RpSeq, RpType, RpSDt, RegDt) VALUES (?, 0, 0, '2020-01-01', now())"),
            {newCar(QStringLiteral("99하0001"))});
    EXPECT_EQ(column(InspectionTabSql(car), 3),
              (QStringList{QStringLiteral("2021-01-01"), QStringLiteral("2023-01-01"), QStringLiteral("2022-01-01")}));
    EXPECT_EQ(column(InspectionTabSql(car), 1),
              (QStringList{QStringLiteral("정기검사"), QStringLiteral("연장검사"), QStringLiteral("정기검사")}));
    // The grid's edit and delete need the row's key, so column 0 has to be the CarRpID of that
    // same row. Looking up the first key must lead back to the 2021 inspection.
    const QStringList keys = column(InspectionTabSql(car), 0);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT RpSDt FROM CarRepair1 WHERE CarRpID = ?"), {keys[0].toInt()}).toString(),
              QStringLiteral("2021-01-01"));

    // The consumable is stored as a code of BasicCode, and the tab shows the code's name. The two
    // exchanges go in newest first, so the ascending order below cannot come from the order of
    // insertion.
    const int oil = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('20', '엔진오일') "
                                              "RETURNING BasicCd"))
                        .toInt();
    for (const char* day : {"2024-05-01", "2024-01-01"})
        shopSql(QStringLiteral("INSERT INTO CarRepair2 (CarID, RpStatus, RpCycleDt, RpTypeCd, RpSCnt, RpECnt, RpAmt, "
                               "RegDt) VALUES (?, '0', ?, ?, 1000, 6000, 65000, now())"),
                {car, QLatin1String(day), oil});
    EXPECT_EQ(column(ExchangeTabSql(car), 2), (QStringList{QStringLiteral("2024-01-01"), QStringLiteral("2024-05-01")}));
    EXPECT_EQ(column(ExchangeTabSql(car), 1), (QStringList{QStringLiteral("엔진오일"), QStringLiteral("엔진오일")}));

    const int garage = shopScalar(QStringLiteral("INSERT INTO Company (CorpNm, RegDt) VALUES ('강서모터스', now()) "
                                                 "RETURNING CorpCd"))
                           .toInt();
    // The second repair has neither an end date nor a garage. It must still be listed: its period
    // ends in a bare "~" and its garage name is empty. A join that insisted on a Company row would
    // lose it.
    shopSql(QStringLiteral("INSERT INTO CarRepair3 (CarID, RpType, RpSDt, RpEDt, CorpCd, TotalRpAmt, RegDt) VALUES "
                           "(?, '1', '2024-03-01', '2024-03-05', ?, 500000, now()), "
                           "(?, '0', '2024-01-10', NULL, NULL, NULL, now())"),
            {car, garage, car});
    EXPECT_EQ(column(RepairTabSql(car), 2),
              (QStringList{QStringLiteral("2024-03-01~2024-03-05"), QStringLiteral("2024-01-10~")}));
    EXPECT_EQ(column(RepairTabSql(car), 3), (QStringList{QStringLiteral("강서모터스"), QString()}));
    EXPECT_EQ(column(RepairTabSql(car), 1), (QStringList{QStringLiteral("사고수리"), QStringLiteral("일반정비")}));
    EXPECT_EQ(HistoryCountText(HistoryKind::Repairs, 0), QStringLiteral("※ 정비내역 : 0회"));
    EXPECT_EQ(HistoryCountText(HistoryKind::Inspections, 1234), QStringLiteral("※ 점검내역 : 1,234회"));
}

TEST_F(CarHistoryTest, TheViewsPeriodAndFilters) {
    // With this day the view starts on 1 January two years back. Inspections reach ten years
    // ahead, to 2036-12-31, because their periods are entered in advance; dispatches stop at the
    // end of the current year.
    const QDate today(2026, 12, 18);
    EXPECT_EQ(HistoryViewStart(today), QDate(2024, 1, 1));
    EXPECT_EQ(HistoryViewEnd(HistoryKind::Inspections, today), QDate(2036, 12, 31));
    EXPECT_EQ(HistoryViewEnd(HistoryKind::Dispatches, today), QDate(2026, 12, 31));

    // One inspection of each kind from 0 to 6, on the first of January to July 2025. The temporary
    // byte array lives until the call ends, so the pointer taken from it stays valid for the
    // insert.
    for (int kind = 0; kind <= 6; ++kind)
        inspection(kind, QStringLiteral("2025-0%1-01").arg(kind + 1).toLatin1().constData());
    // The period below runs from 2024-01-01 to 2026-12-31. Of these three rows only the first is
    // inside, on the last day, which together with the seven above makes 8.
    inspection(1, "2026-12-31");
    inspection(1, "2027-01-01");
    inspection(1, "2023-12-31");
    HistoryViewFilter f;
    f.carId = car;
    f.from = QDate(2024, 1, 1);
    f.to = QDate(2026, 12, 31);
    const QStringList all = column(HistoryViewSql(HistoryKind::Inspections, f), 3);
    EXPECT_EQ(all.size(), 8);
    EXPECT_EQ(all.first(), QStringLiteral("2026-12-31")); // newest first, the end day in
    ASSERT_EQ(InspectionFilterEntries().size(), 6);
    EXPECT_EQ(InspectionFilterEntries()[3], QStringLiteral("정밀"));
    // The entry is a position in the filter's list and not the stored kind: entry 3 selects the
    // rows of kind 2. Entry 0 sets no filter.
    f.entry = 3;
    EXPECT_EQ(column(HistoryViewSql(HistoryKind::Inspections, f), 1), QStringList{QStringLiteral("정밀검사")});

    dispatch("2026-12-31", "23:50");
    dispatch("2027-01-01", "00:10");
    // The same filter object serves the whole test, so the inspection kind has to be taken out
    // before the dispatches are read.
    f.entry = 0;
    EXPECT_EQ(column(HistoryViewSql(HistoryKind::Dispatches, f), 1), QStringList{QStringLiteral("2026-12-31 23:50")});

    // Repairs are the car's, whatever the period.
    shopSql(QStringLiteral("INSERT INTO CarRepair3 (CarID, RpType, RpSDt, RegDt) VALUES (?, '0', '2010-01-01', now())"),
            {car});
    EXPECT_EQ(column(HistoryViewSql(HistoryKind::Repairs, f), 0).size(), 1);

    // The plate equal, the branch's own for a branch user; the whole record in 45 columns.
    accident(QStringLiteral("12가3456"), "2025-01-02", "10:00", 0);
    accident(QStringLiteral("12가3456"), "2025-01-03", "10:00", 7);
    accident(QStringLiteral("12가3456 "), "2025-01-04", "10:00", 7);
    accident(QStringLiteral("12가3456"), "2023-12-31", "10:00", 7);
    f.carNo = QStringLiteral("12가3456");
    DbRecordset rows;
    ASSERT_TRUE(ReadHistoryRows(HistoryViewSql(HistoryKind::Accidents, f), &rows));
    EXPECT_EQ(rows.fieldCount(), 45);
    EXPECT_EQ(rows.recordCount(), 2);
    // A branch user sees the rows of the own branch, so the accident stored without one drops out
    // and only 2025-01-03 is left.
    f.userAgentCd = 7;
    EXPECT_EQ(column(HistoryViewSql(HistoryKind::Accidents, f), 5), QStringList{QStringLiteral("2025-01-03")});
    // The statement returns one field more than there are column definitions. The two lists have
    // to change together, or the view's cells slide under the wrong captions.
    EXPECT_EQ(AccidentViewColumns().size() + 1, 45);
}

TEST_F(CarHistoryTest, TheBulkRuleGivesTwoYearsUpToEightSeats) {
    auto d = [](const char* t) { return QDate::fromString(QLatin1String(t), Qt::ISODate); };
    struct Case {
        const char* first;
        const char* seats;
        const char* firstEnd;
        int firstCycle;
    };
    // Two years need a seat count that reads as a whole number up to 8. An empty text, a word, a
    // number too large for an integer and "8.5" all get one year. For 2016-02-29 two years later
    // is 2018-02-28, since that year has no 29th, and the period ends the day before.
    const Case cases[] = {
        {"2015-03-10", "5", "2017-03-09", 2},  {"2015-03-10", "8", "2017-03-09", 2},
        {"2015-03-10", "9", "2016-03-09", 1},  {"2015-03-10", "", "2016-03-09", 1},
        {"2015-03-10", "다섯", "2016-03-09", 1}, {"2015-03-10", "12345678901234567890", "2016-03-09", 1},
        {"2015-03-10", "8.5", "2016-03-09", 1}, {"2016-02-29", "5", "2018-02-27", 2},
    };
    for (const Case& c : cases) {
        const QList<InspectionPeriod> p =
            AutomaticInspections(d(c.first), QString::fromUtf8(c.seats), FirstPeriodRule::UpToEightSeats);
        ASSERT_EQ(p.size(), 10) << c.seats;
        EXPECT_EQ(p[0].end, d(c.firstEnd)) << c.first << c.seats;
        EXPECT_EQ(p[0].cycle, c.firstCycle) << c.seats;
        // After the first period each lasts one year and starts the day after the one before it
        // ends, so the series has neither gaps nor overlaps.
        for (int i = 1; i < 10; ++i) {
            EXPECT_EQ(p[i].cycle, 1);
            EXPECT_EQ(p[i].start, p[i - 1].end.addDays(1));
        }
    }
    const QList<InspectionPeriod> leap = AutomaticInspections(d("2016-02-29"), QStringLiteral("5"), FirstPeriodRule::UpToEightSeats);
    // Later periods are reckoned from the shifted day: the second starts on 28 February 2018 and
    // ends on 27 February 2019.
    EXPECT_EQ(leap[1].start, d("2018-02-28"));
    EXPECT_EQ(leap[1].end, d("2019-02-27"));
    const QList<InspectionPeriod> five = AutomaticInspections(d("2015-03-10"), QStringLiteral("5"), FirstPeriodRule::UpToEightSeats);
    // The first period ends in 2017 and eight more one-year periods follow before the tenth, which
    // therefore starts in 2017 + 8 = 2025.
    EXPECT_EQ(five.last().start, d("2025-03-10"));
    EXPECT_EQ(five.last().end, d("2026-03-09"));
    // The new car's own rule gives seven and eight seats one year.
    EXPECT_EQ(AutomaticInspections(d("2015-03-10"), QStringLiteral("7")).first().cycle, 1);
}

TEST_F(CarHistoryTest, TheBulkSeriesGoesInWholeOrNotAtAll) {
    const QList<InspectionPeriod> p = AutomaticInspections(QDate(2015, 3, 10), QStringLiteral("5"),
                                                           FirstPeriodRule::UpToEightSeats);
    gAdminCd = 3;
    ASSERT_EQ(InsertInspectionSeries(car, p), WriteResult::Done);
    // The series is not checked against rows already there: a second call adds another ten, which
    // gives the 20 counted below.
    ASSERT_EQ(InsertInspectionSeries(car, p), WriteResult::Done);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair1 WHERE CarID = ? AND RpSeq = 0 AND RpType = 1 "
                                        "AND RpStatus = '0' AND RpAmt = 0 AND Remark IS NULL AND AdminCd = 3"),
                         {car})
                  .toInt(),
              20);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT RpCycle::text || ' ' || RpEDt FROM CarRepair1 WHERE CarID = ? "
                                        "ORDER BY RpSDt LIMIT 1"),
                         {car})
                  .toString(),
              QStringLiteral("2 2017-03-09"));

    shopSql(QStringLiteral("DELETE FROM CarRepair1"));
    // The periods start in 2015, 2017, 2018, 2019, 2020 and 2021, so the trigger stops the sixth
    // of ten. A count of 0 afterwards then proves that the whole series was rolled back.
    shopSql(QStringLiteral("CREATE FUNCTION fail_seventh() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "IF NEW.RpSDt = '2021-03-10' THEN RAISE EXCEPTION 'disk full'; END IF; RETURN NEW; END $$"));
    shopSql(QStringLiteral("CREATE TRIGGER fail_seventh BEFORE INSERT ON CarRepair1 FOR EACH ROW EXECUTE FUNCTION "
                           "fail_seventh()"));
    EXPECT_EQ(InsertInspectionSeries(car, p), WriteResult::Failed);
    ASSERT_EQ(msgs.count(), 1); // one report for the series
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("disk full"))) << msgs.last().text.toStdString();
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair1")).toInt(), 0);
    shopSql(QStringLiteral("DROP TRIGGER fail_seventh ON CarRepair1"));
    ASSERT_TRUE(OpenDB());
    // The trigger is gone by now, so the missing car is the one thing left that can stop the
    // series. It gives Gone and no rows.
    EXPECT_EQ(InsertInspectionSeries(987654, p), WriteResult::Gone);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair1")).toInt(), 0);
}

// A car deleted at another desk while the series waits for it leaves no rows without their car.
TEST_F(CarHistoryTest, TheBulkSeriesWaitsForADeleteOfItsCarAndWritesNothing) {
    const QList<InspectionPeriod> p = AutomaticInspections(QDate(2015, 3, 10), QStringLiteral("5"),
                                                           FirstPeriodRule::UpToEightSeats);
    // Starts as Done so that the check for Gone can pass only on what the call returned.
    WriteResult result = WriteResult::Done;
    {
        // The second desk deletes the car in a transaction of its own and commits it. `sawWaiter`
        // proves that the series really was held up by that delete; without this check the test
        // would also pass if the car had been gone before the series began.
        SecondDesk desk(shopDb(), {{QStringLiteral("DELETE FROM Car WHERE CarID = ?"), {car}}},
                        SecondDesk::Then::Commit);
        result = InsertInspectionSeries(car, p);
        desk.finish();
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
        EXPECT_TRUE(desk.sawWaiter());
    }
    EXPECT_EQ(result, WriteResult::Gone);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair1")).toInt(), 0);
}

TEST_F(CarHistoryTest, AStoredCarNamesItsDealer) {
    const int dealer = shopScalar(QStringLiteral("INSERT INTO Company (CorpNm, RegDt) VALUES ('기아 김포대리점', now()) "
                                                 "RETURNING CorpCd"))
                           .toInt();
    shopSql(QStringLiteral("UPDATE Car SET CarBuyAgent = ? WHERE CarID = ?"), {dealer, car});
    DbRecordset row;
    // The car stores the dealer's key alone, and ReadCar adds the name from Company as
    // CarBuyAgentNm. With the key set to NULL further down, the car must still be found, with an
    // empty name.
    ASSERT_EQ(ReadCar(car, &row), WriteResult::Done);
    EXPECT_EQ(row.text(u"CarBuyAgentNm"), QStringLiteral("기아 김포대리점"));
    shopSql(QStringLiteral("UPDATE Car SET CarBuyAgent = NULL WHERE CarID = ?"), {car});
    ASSERT_EQ(ReadCar(car, &row), WriteResult::Done);
    EXPECT_EQ(row.text(u"CarBuyAgentNm"), QString());
}

TEST_F(CarHistoryTest, APaymentKeepsItsCar) {
    shopSql(QStringLiteral("INSERT INTO CarInSu (CarID, PaidDt, PaidAmt, RegDt) VALUES (?, '2024-03-01', 1, now())"), {car});
    DbError error;
    // The rule is kept by the database: the payment's reference to its car blocks the delete. The
    // quiet call reports the failure through its result and `error`, which is what the test looks
    // at.
    EXPECT_FALSE(ExecSQLQuiet(QStringLiteral("DELETE FROM Car WHERE CarID = ?"), {car}, nullptr, &error));
    // PaidDt is text, yet the server turns down a month 13, so the statements that compare these
    // dates as text can rely on their form.
    EXPECT_FALSE(ExecSQLQuiet(QStringLiteral("INSERT INTO CarHarbu (CarID, PaidDt) VALUES (?, '2024-13-01')"), {car},
                              nullptr, &error));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Car WHERE CarID = ?"), {car}).toInt(), 1);
}

} // namespace
