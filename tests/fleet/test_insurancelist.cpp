// The insurance list against the real server: its columns, tabs, the fleet's counts, the premium
// total, the summary right that gates the search, the branch user and the two buttons.
#include "PurchaseListTestHelpers.h"
#include "DialogScript.h"
#include "TestClock.h"

#include "core/lists/ListPager.h"
#include "core/app/WidgetTag.h"
#include "fleet/payments/ui/CarPayDialog.h"
#include "fleet/vehicles/ui/dlgUpdateCar.h"
#include "fleet/vehicles/ui/frmCarInsu.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <utility>
#include <vector>

namespace {

// Sheet columns as GetCellText counts them, from 1. Columns without a name here are either not
// checked or, like the branch in column 8, written as a number.
enum Col {
    ColPlate = 1,
    ColState = 2,
    ColPremium = 10,
    ColEnd = 12,
    ColDays = 13,
    ColMode = 14,
    ColPayDay = 15,
    ColPaidCnt = 16,
    ColPaidAmt = 17,
    ColOpenCnt = 18,
    ColOpenAmt = 19,
    ColAge = 21,
    ColCovers = 22
};

class InsuranceListTest : public PaidCarListTest {
protected:
    void SetUp() override {
        PaidCarListTest::SetUp();
        // Payments are tied to cars by id, so leftovers would add to the paid figures. The table
        // is emptied after the base set-up and again in TearDown.
        shopSql(QStringLiteral("DELETE FROM CarInSu"));
    }
    void TearDown() override {
        // The cars go with the next set-up; their payments would hold them.
        shopSql(QStringLiteral("DELETE FROM CarInSu"));
        PaidCarListTest::TearDown();
    }
    // An insured car in service: from the start to the end, the premium in `count` instalments.
    int insured(const QString& no, const QString& start, const QString& end, qint64 premium = 1200000,
                QVariant count = 0, int agent = 0) {
        // A `count` of 0 means paid at once, a positive one the number of instalments, and an
        // invalid QVariant is turned into a NULL count. The pay day is set to 0, which shows as
        // empty. The id is returned for payments and further updates.
        const int id = addCar(no, sonata, QStringLiteral("1"), agent);
        shopSql(QStringLiteral("UPDATE Car SET InSuSDt = ?, InSuEDt = ?, InSuAmt = ?, CarInsuCnt = ?, "
                               "CarInsuPayDt = 0 WHERE CarID = ?"),
                {start, end, premium, count.isValid() ? count : QVariant(QMetaType(QMetaType::Int)), id});
        return id;
    }
    // Pays instalments 1 to n, all dated 2026-01-10. The day must lie inside the car's insurance
    // period, or the payments would not count towards it.
    void pay(int car, int n, qint64 amount) {
        for (int i = 1; i <= n; ++i)
            shopSql(QStringLiteral("INSERT INTO CarInSu (CarID, PaidDt, PaidCount, PaidAmt, RegDt) "
                                   "VALUES (?, '2026-01-10', ?, ?, now())"),
                    {car, i, amount});
    }
    // Finds the row by plate, so checks don't depend on the sort order. indexOf gives -1 for a
    // missing plate, which becomes row 0 and the text "<not listed>"; a missing car thus can't
    // pass for an empty cell.
    static QString cell(frmCarInsu& f, const QString& plate, int col) {
        const QStringList plates = column(f, ColPlate);
        const int row = int(plates.indexOf(plate)) + 1;
        return row > 0 ? GetCellText(f.grid(), col, row) : QStringLiteral("<not listed>");
    }
};

TEST_F(InsuranceListTest, EachColumnShowsWhatTheCarHolds) {
    // Three instalments of 1,200,000, with two of 400,000 paid below: 800,000 paid, one instalment
    // and 400,000 open. Its insurance ends on 2026-03-15 and is expected to have 0 days left, the
    // car ending a day earlier -1.
    const int last = insured(QStringLiteral("11가0001"), QStringLiteral("2025-03-16"), QStringLiteral("2026-03-15"),
                             1200000, 3);
    insured(QStringLiteral("11가0002"), QStringLiteral("2025-03-15"), QStringLiteral("2026-03-14"), 900000, 0);
    const int lump = insured(QStringLiteral("11가0003"), QStringLiteral("2025-06-01"), QStringLiteral("2026-05-31"),
                             800000, 0);
    // The count is NULL here and not 0: the payment mode stays empty where 0 would read "일시불",
    // while one instalment still counts as open.
    insured(QStringLiteral("11가0004"), QStringLiteral("2025-06-01"), QStringLiteral("2026-06-30"), 700000, QVariant());
    pay(last, 2, 400000);
    pay(lump, 1, 800000);
    // Covers 1, 3 and 5 are set. The two unset ones keep blank places between the slashes, so the
    // expected text is "대인Ⅰ/    /대물/    /자차".
    shopSql(QStringLiteral("UPDATE Car SET CarInuAge = 26, InuType1 = '1', InuType3 = '1', InuType5 = '1', "
                           "CarInsuPayDt = 25 WHERE CarID = ?"),
            {last});
    // An age of 0, an age of 99 and the age left unset on 11가0004 are all expected to read "전
    // 연령가능".
    shopSql(QStringLiteral("UPDATE Car SET CarInuAge = 0 WHERE CarNo = '11가0002'"));
    shopSql(QStringLiteral("UPDATE Car SET CarInuAge = 99 WHERE CarNo = '11가0003'"));
    addOrder(last, QStringLiteral("4"), QStringLiteral("2026-01-01 10:00"), QStringLiteral("2026-01-03 10:00"));
    // This contract runs from the 14th to the 20th of March and makes the car's state "출차중". The
    // car without contracts reads "대기중".
    addOrder(last, QStringLiteral("2"), QStringLiteral("2026-03-14 10:00"), QStringLiteral("2026-03-20 10:00"));
    frmCarInsu f;
    shown(f);
    // The earliest end first.
    EXPECT_EQ(column(f, ColPlate), (QStringList{"11가0002", "11가0001", "11가0003", "11가0004"}));
    const struct {
        const char* plate;
        int col;
        const char* text;
    } cases[] = {
        {"11가0001", ColDays, "0"},         {"11가0002", ColDays, "-1"},
        {"11가0001", ColMode, "3회 분할"},  {"11가0003", ColMode, "일시불"},
        {"11가0004", ColMode, ""},          {"11가0001", ColPayDay, "25일"},
        {"11가0002", ColPayDay, ""},        {"11가0001", ColPaidCnt, "2"},
        {"11가0001", ColPaidAmt, "800,000"}, {"11가0001", ColOpenCnt, "1"},
        {"11가0001", ColOpenAmt, "400,000"}, {"11가0003", ColOpenCnt, "0"},
        {"11가0002", ColPaidCnt, ""},       {"11가0002", ColPaidAmt, ""},
        {"11가0002", ColOpenCnt, "1"},      {"11가0004", ColOpenCnt, "1"},
        {"11가0002", ColOpenAmt, "900,000"}, {"11가0001", ColAge, "만 26세 이상"},
        {"11가0002", ColAge, "전 연령가능"}, {"11가0003", ColAge, "전 연령가능"},
        {"11가0004", ColAge, "전 연령가능"}, {"11가0001", ColCovers, "대인Ⅰ/    /대물/    /자차"},
        {"11가0001", ColState, "출차중"},   {"11가0002", ColState, "대기중"},
        {"11가0001", ColPremium, "1,200,000"}, {"11가0001", 8, "본사"},
    };
    // The table names its cells by plate and column, so the trace on a failure carries both.
    for (const auto& c : cases)
        EXPECT_EQ(cell(f, QString::fromUtf8(c.plate), c.col), QString::fromUtf8(c.text)) << c.plate << " col " << c.col;
    EXPECT_EQ(panel(f, 0), QStringLiteral("검색차량 : 4 대"));
    // 1,200,000 + 900,000 + 800,000 + 700,000: the full premiums, whatever has been paid.
    EXPECT_EQ(panel(f, 1), QStringLiteral("총보험료 : 3,600,000 원"));
}

// What a car has paid and still owes is that of its current insurance period: a payment of the
// period before pays none of this period's instalments, a second row of one instalment opens none
// fewer, and the premium-open tab follows the same figures.
TEST_F(InsuranceListTest, ThePaidAndOpenFiguresAreThoseOfTheCurrentPeriod) {
    struct Payment {
        const char* day;
        int count;
        qint64 amount;
    };
    struct Case {
        const char* plate;
        int count; // CarInsuCnt
        std::vector<Payment> payments;
        const char* paidCnt;
        const char* paidAmt;
        const char* openCnt;
        const char* openAmt;
    };
    // All seven cars are insured from 2025-04-01 to 2026-03-31 for 1,200,000. For 11가0002 the
    // payment of February 2025 falls before that, leaving one paid and three open. 11가0003 paid
    // instalment 1 twice: two rows and 600,000 count as paid, but just one of the four instalments
    // is settled, so three stay open. Without a payment in the period the paid cells are empty,
    // not "0".
    const Case cases[] = {
        {"11가0001", 4, {{"2025-04-10", 1, 300000}, {"2025-07-10", 2, 300000}}, "2", "600,000", "2", "600,000"},
        {"11가0002", 4, {{"2025-02-10", 4, 300000}, {"2025-04-10", 1, 300000}}, "1", "300,000", "3", "900,000"},
        {"11가0003", 4, {{"2025-04-10", 1, 300000}, {"2025-04-11", 1, 300000}}, "2", "600,000", "3", "600,000"},
        {"11가0004", 4, {}, "", "", "4", "1,200,000"},
        {"11가0005", 4,
         {{"2025-04-10", 1, 300000}, {"2025-05-10", 2, 300000}, {"2025-06-10", 3, 300000}, {"2025-07-10", 4, 300000}},
         "4", "1,200,000", "0", "0"},
        {"11가0006", 0, {{"2025-04-10", 1, 1200000}}, "1", "1,200,000", "0", "0"},
        {"11가0007", 0, {{"2024-04-10", 1, 1200000}}, "", "", "1", "1,200,000"}, // paid at once, a year ago
    };
    for (const Case& c : cases) {
        const int id = insured(QString::fromUtf8(c.plate), QStringLiteral("2025-04-01"), QStringLiteral("2026-03-31"),
                               1200000, c.count);
        for (const Payment& p : c.payments)
            shopSql(QStringLiteral("INSERT INTO CarInSu (CarID, PaidDt, PaidCount, PaidAmt, RegDt) VALUES (?, ?, ?, ?, now())"),
                    {id, QLatin1String(p.day), p.count, p.amount});
    }
    frmCarInsu f;
    shown(f);
    for (const Case& c : cases) {
        const QString plate = QString::fromUtf8(c.plate);
        // The four figures are compared as one list, so a failure shows them side by side for the
        // car.
        EXPECT_EQ((QStringList{cell(f, plate, ColPaidCnt), cell(f, plate, ColPaidAmt), cell(f, plate, ColOpenCnt),
                               cell(f, plate, ColOpenAmt)}),
                  (QStringList{QString::fromUtf8(c.paidCnt), QString::fromUtf8(c.paidAmt), QString::fromUtf8(c.openCnt),
                               QString::fromUtf8(c.openAmt)}))
            << c.plate;
    }
    // The tab keeps the five cars with something open. 11가0005, with all four instalments paid,
    // and 11가0006, paid at once in this period, drop out; 11가0007 stays because its payment is
    // from the year before.
    tab(f, 4);
    EXPECT_EQ(column(f, ColPlate), (QStringList{"11가0001", "11가0002", "11가0003", "11가0004", "11가0007"}));
}

// The period's first and last days are its own, the days either side not, and a payment without a
// day belongs to no period; a car whose insurance days spell no day counts every payment it has.
TEST_F(InsuranceListTest, ThePeriodHoldsItsFirstAndLastDayAndAPeriodThatSpellsNoDayHoldsEveryPayment) {
    struct Case {
        const char* plate;
        const char* start;
        const char* end;
        const char* paidCnt;
        const char* paidAmt;
        const char* openAmt;
    };
    // Each car pays 1,000 the day before 2025-04-01, 2,000 on it, 4,000 on 2026-03-31, 8,000 the
    // day after and 16,000 without a day.
    const Case cases[] = {
        {"11가0001", "2025-04-01", "2026-03-31", "2", "6,000", "94,000"},
        {"11가0002", "2025-03-31", "2026-04-01", "4", "15,000", "85,000"},
        {"11가0003", "2025-04-02", "2026-03-30", "", "", "100,000"},
        {"11가0004", "2025.04.01", "2026-03-31", "5", "31,000", "69,000"},
        {"11가0005", "2025-04-01", "2026-02-30", "5", "31,000", "69,000"},
    };
    // The amounts double from one payment to the next, so a sum tells which were counted: 6,000 is
    // 2,000 + 4,000, the two edge days; 15,000 is the four dated ones; 31,000 is all five. The
    // last one has a NULL day.
    const std::pair<QVariant, qint64> payments[] = {{QStringLiteral("2025-03-31"), 1000},
                                                    {QStringLiteral("2025-04-01"), 2000},
                                                    {QStringLiteral("2026-03-31"), 4000},
                                                    {QStringLiteral("2026-04-01"), 8000},
                                                    {QVariant(QMetaType(QMetaType::QString)), 16000}};
    for (const Case& c : cases) {
        // Each car owes 100,000, so the open amount is 100,000 less the sum counted, for example
        // 94,000 after 6,000. "2025.04.01" and "2026-02-30" go in as they are; neither is a day in
        // the expected form, which lifts the limits of the period.
        const int id = insured(QString::fromUtf8(c.plate), QLatin1String(c.start), QLatin1String(c.end), 100000, 4);
        int n = 0;
        for (const auto& [day, amount] : payments)
            shopSql(QStringLiteral("INSERT INTO CarInSu (CarID, PaidDt, PaidCount, PaidAmt, RegDt) VALUES (?, ?, ?, ?, now())"),
                    {id, day, ++n, amount});
    }
    frmCarInsu f;
    shown(f);
    for (const Case& c : cases) {
        const QString plate = QString::fromUtf8(c.plate);
        EXPECT_EQ((QStringList{cell(f, plate, ColPaidCnt), cell(f, plate, ColPaidAmt), cell(f, plate, ColOpenAmt)}),
                  (QStringList{QString::fromUtf8(c.paidCnt), QString::fromUtf8(c.paidAmt), QString::fromUtf8(c.openAmt)}))
            << c.plate;
    }
    // The premium tab's condition and its count read the same sums.
    tab(f, 4);
    // No car has paid the full 100,000, so all five are on the tab, and the total of 500,000 is
    // again that of the full premiums.
    EXPECT_EQ(f.pager()->rowCount(), 5);
    EXPECT_EQ(panel(f, 0), QStringLiteral("검색차량 : 5 대"));
    EXPECT_EQ(panel(f, 1), QStringLiteral("총보험료 : 500,000 원"));
}

TEST_F(InsuranceListTest, TheTabsSetTheirMonthsAndTheRenewalTabTakesTheEndedToo) {
    insured(QStringLiteral("11가0003"), QStringLiteral("2025-03-20"), QStringLiteral("2026-03-20"));
    insured(QStringLiteral("11가0004"), QStringLiteral("2025-04-10"), QStringLiteral("2026-04-10"));
    insured(QStringLiteral("11가0005"), QStringLiteral("2025-05-31"), QStringLiteral("2026-05-31"));
    // Ends on the same day and month as 11가0005, a year earlier. It must stay off the tab for May
    // 2026 and turn up on the renewal tab.
    insured(QStringLiteral("11가2025"), QStringLiteral("2024-06-01"), QStringLiteral("2025-05-31"));
    // Ends one day after May, so it shows that the range of the first month tab stops at the 31st.
    insured(QStringLiteral("11가0006"), QStringLiteral("2025-06-01"), QStringLiteral("2026-06-01"));
    frmCarInsu f;
    shown(f);
    auto* days = f.findChild<QComboBox*>(QStringLiteral("CbDays"));
    auto* from = f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"));
    auto* to = f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"));
    EXPECT_EQ(column(f, ColPlate).size(), 5);
    tab(f, 1);
    EXPECT_EQ(days->currentText(), QStringLiteral("보험종료일"));
    EXPECT_EQ(from->date(), QDate(2026, 5, 1));
    EXPECT_EQ(to->date(), QDate(2026, 5, 31));
    // A month tab fixes the date kind and the range itself and locks the fields; returning to the
    // first tab unlocks them.
    EXPECT_FALSE(days->isEnabled());
    EXPECT_FALSE(from->isEnabled());
    EXPECT_EQ(column(f, ColPlate), QStringList{"11가0005"});
    tab(f, 2);
    EXPECT_EQ(column(f, ColPlate), QStringList{"11가0004"});
    tab(f, 3);
    // The renewal tab has no lower limit: the car whose insurance ended in 2025 is listed with the
    // one ending on 20 March 2026, the earliest end first.
    EXPECT_EQ(column(f, ColPlate), (QStringList{"11가2025", "11가0003"}));
    tab(f, 0);
    EXPECT_TRUE(days->isEnabled());
    EXPECT_TRUE(to->isEnabled());
}

TEST_F(InsuranceListTest, ThePremiumTabListsWhatIsStillOpenAlsoWithoutPayments) {
    const int part = insured(QStringLiteral("11가0001"), QStringLiteral("2025-06-01"), QStringLiteral("2026-05-31"),
                             1200000, 4);
    pay(part, 2, 300000);
    const int paid = insured(QStringLiteral("11가0002"), QStringLiteral("2025-06-01"), QStringLiteral("2026-05-31"),
                             800000, 0);
    pay(paid, 1, 800000);
    insured(QStringLiteral("11가0003"), QStringLiteral("2025-06-01"), QStringLiteral("2026-05-31"), 500000, 0);
    // A premium of 0 leaves nothing open, so the car is in the full list but not on the premium
    // tab.
    insured(QStringLiteral("11가0004"), QStringLiteral("2025-06-01"), QStringLiteral("2026-05-31"), 0, 0);
    frmCarInsu f;
    shown(f);
    // The count and the listed cars' panel are one statement: the period's payments are read
    // only on the tab that asks for them.
    EXPECT_EQ(f.pager()->rowCount(), 4);
    EXPECT_EQ(panel(f, 0), QStringLiteral("검색차량 : 4 대"));
    EXPECT_EQ(panel(f, 1), QStringLiteral("총보험료 : 2,500,000 원"));
    tab(f, 4);
    // 11가0003 has no payment row at all and must still be found, so the condition can't rest on a
    // payment existing.
    EXPECT_EQ(column(f, ColPlate), (QStringList{"11가0001", "11가0003"}));
    EXPECT_EQ(cell(f, QStringLiteral("11가0003"), ColOpenAmt), QStringLiteral("500,000"));
    EXPECT_EQ(f.pager()->rowCount(), 2);
    EXPECT_EQ(panel(f, 0), QStringLiteral("검색차량 : 2 대"));
    // 1,200,000 + 500,000: the panel adds the premiums of the listed cars, not what they still
    // owe, which would be 1,100,000.
    EXPECT_EQ(panel(f, 1), QStringLiteral("총보험료 : 1,700,000 원"));
}

// A list of more than four windows numbers its far-jump anchors over the cars alone (the period's
// payments are one row a car): a far row is the one the list's order puts there, on the tab that
// reads the payments too.
TEST_F(InsuranceListTest, AFarRowOfALongListIsTheOneItsOrderPutsThere) {
    // Spreads 1,400 cars over 50 end days, k % 50 giving 28 cars to each. Many rows thus share an
    // end date, and the order within a day rests on CarID alone. Each premium is at least 1,000
    // and nothing is paid, so all the cars also qualify for the premium tab.
    shopSql(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, CarStatus, Mile, RegDt, InSuSDt, InSuEDt, InSuAmt, "
                           "CarInsuCnt, CarInsuPayDt) "
                           "SELECT '77가' || lpad(k::text, 4, '0'), ?, '1', 0, now(), '2025-06-01', "
                           "to_char(date '2026-04-01' + k % 50, 'YYYY-MM-DD'), 1000 * k, 0, 0 "
                           "FROM generate_series(1, 1400) AS k"),
            {sonata});
    // The plates in the list's order, read whole once: row N is the N-th.
    QStringList inOrder;
    // The sort must be the same as the screen's, end date and then CarID; without the second key,
    // rows of one day could come in any order and the comparison would mean nothing.
    for (QSqlQuery q = shopSql(QStringLiteral("SELECT CarNo FROM Car WHERE CarNo LIKE '77가%' ORDER BY InSuEDt, CarID"));
         q.next();)
        inOrder << q.value(0).toString();
    ASSERT_EQ(inOrder.size(), 1400);
    // Sheet rows count from 1, the list from 0.
    const auto plateAt = [&inOrder](int row) { return inOrder.at(row - 1); };
    frmCarInsu f;
    shown(f);
    ASSERT_EQ(f.pager()->rowCount(), 1400);
    // The jumps below are meant to go through the anchors, so the test stops here if they have not
    // been read.
    ASSERT_TRUE(f.pager()->anchorsRead());
    // Starts at the far end and goes back, so the first jump crosses the whole list instead of
    // continuing from a nearby row.
    for (int row : {1400, 1100, 700}) {
        SCOPED_TRACE(row);
        f.grid()->setActiveCell(ColPlate, row);
        EXPECT_EQ(GetCellText(f.grid(), ColPlate, row), plateAt(row));
    }
    // The premium tab reads the payments for its condition, its anchors too.
    tab(f, 4);
    // The same 1,400 cars remain because all have an open premium, so `inOrder` still describes
    // the list.
    ASSERT_EQ(f.pager()->rowCount(), 1400);
    f.grid()->setActiveCell(ColPlate, 1300);
    EXPECT_EQ(GetCellText(f.grid(), ColPlate, 1300), plateAt(1300));
}

TEST_F(InsuranceListTest, OnlyInsuredCarsInServiceAreListedAndTheCountsCoverTheBranchFleet) {
    insured(QStringLiteral("11가0001"), QStringLiteral("2025-06-01"), QStringLiteral("2026-05-31"));
    const int scrapped = insured(QStringLiteral("11가0004"), QStringLiteral("2025-06-01"), QStringLiteral("2026-05-31"));
    const int sold = insured(QStringLiteral("11가0005"), QStringLiteral("2025-06-01"), QStringLiteral("2026-05-31"));
    // Status 4 and 5 keep both cars off the list, yet the panels count them: the first among all
    // ages, the second under 21 and over and as the one car with own damage cover.
    shopSql(QStringLiteral("UPDATE Car SET CarStatus = '4', CarInuAge = 99 WHERE CarID = ?"), {scrapped});
    shopSql(QStringLiteral("UPDATE Car SET CarStatus = '5', CarInuAge = 21, InuType5 = '1' WHERE CarID = ?"), {sold});
    const int noStart = insured(QStringLiteral("11가0006"), QStringLiteral("2025-06-01"), QStringLiteral("2026-05-31"));
    // Without a start date the car is not listed as insured. Its age of 30 is expected under "만
    // 26세이상", so that panel takes more than the exact value 26.
    shopSql(QStringLiteral("UPDATE Car SET InSuSDt = NULL, CarInuAge = 30 WHERE CarID = ?"), {noStart});
    insured(QStringLiteral("11가0007"), QStringLiteral("2025-06-01"), QStringLiteral("2026-05-31"), 1000, 0, gimpo);
    frmCarInsu f;
    shown(f);
    EXPECT_EQ(column(f, ColPlate), (QStringList{"11가0001", "11가0007"}));
    // Counted over every car whatever its status or insurance; 99 is all ages, never 26 and over.
    EXPECT_EQ(panel(f, 2), QStringLiteral("자차 포함  : 1 대"));
    // Five cars exist and one has the cover, so four lack it. The three age panels, 1 + 1 + 3, add
    // up to the same five.
    EXPECT_EQ(panel(f, 3), QStringLiteral("자차미포함 : 4 대"));
    EXPECT_EQ(panel(f, 4), QStringLiteral("만 21세이상 : 1 대"));
    EXPECT_EQ(panel(f, 5), QStringLiteral("만 26세이상 : 1 대"));
    EXPECT_EQ(panel(f, 6), QStringLiteral("전 연령 : 3 대"));
    // A branch user's panels shrink with the list: of the five cars just the one of gimpo is
    // counted.
    gAgentCd = gimpo;
    search(f);
    EXPECT_EQ(column(f, ColPlate), QStringList{"11가0007"});
    EXPECT_EQ(panel(f, 3), QStringLiteral("자차미포함 : 1 대"));
    EXPECT_EQ(panel(f, 6), QStringLiteral("전 연령 : 1 대"));
}

TEST_F(InsuranceListTest, PremiumsPastTwoBillionWonSumExactly) {
    // Each premium fits a 32-bit integer, whose limit is 2,147,483,647, but the sum of
    // 3,000,000,000 does not. The total has to be carried in 64 bits from the query to the panel.
    insured(QStringLiteral("11가0001"), QStringLiteral("2025-06-01"), QStringLiteral("2026-05-31"), 1500000000);
    insured(QStringLiteral("11가0002"), QStringLiteral("2025-06-01"), QStringLiteral("2026-05-31"), 1500000000);
    frmCarInsu f;
    shown(f);
    EXPECT_EQ(panel(f, 1), QStringLiteral("총보험료 : 3,000,000,000 원"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(InsuranceListTest, WithoutTheSummaryRightNothingIsListedOrCountedAndNothingSaid) {
    insured(QStringLiteral("11가0001"), QStringLiteral("2025-06-01"), QStringLiteral("2026-05-31"));
    frmCarInsu f;
    shown(f);
    ASSERT_EQ(column(f, ColPlate).size(), 1);
    // Added before the right is withdrawn: a search that still ran would list two cars, so the
    // single row seen below proves that it did not run.
    insured(QStringLiteral("11가0002"), QStringLiteral("2025-06-01"), QStringLiteral("2026-05-31"));
    staff("B0003", QStringLiteral("1011110"));
    const QString before = panel(f, 0);
    search(f);
    EXPECT_EQ(column(f, ColPlate).size(), 1); // the grid keeps what it showed
    EXPECT_EQ(panel(f, 0), before);
    EXPECT_EQ(msgs.count(), 0);
    // A screen opened without the right has no earlier result to keep, so its list and its panels
    // stay empty, again without a message.
    frmCarInsu fresh;
    shown(fresh);
    EXPECT_TRUE(column(fresh, ColPlate).isEmpty());
    EXPECT_EQ(panel(fresh, 2), QString());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(InsuranceListTest, APremiumPaidFromTheListShowsAtItsRefresh) {
    const int car = insured(QStringLiteral("12가3456"), QStringLiteral("2025-06-01"), QStringLiteral("2026-05-31"),
                            1200000, 4);
    // The payment method the dialog needs; its code is returned because the method field carries
    // the name as text and the code as its tag.
    const int cash = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('03', '현금') "
                                               "RETURNING BasicCd"))
                         .toInt();
    frmCarInsu f;
    shown(f);
    QString name, caption, pFrm, key;
    {
        // Runs on the dialog that the button opens, in place of a user: it notes what the list
        // passed in, fills the method, saves, and hands back the dialog's own result. Another kind
        // of dialog is rejected at once, and the name check below then fails.
        DialogScript script([&](QDialog& d) {
            name = d.objectName();
            auto* dlg = qobject_cast<CarPayDialog*>(&d);
            if (!dlg)
                return int(QDialog::Rejected);
            caption = d.findChild<QLabel*>(QStringLiteral("PLCarNm"))->text();
            pFrm = dlg->pFrm;
            key = dlg->pHarCd;
            auto* method = d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_3"));
            method->setText(QStringLiteral("현금"));
            SetTag(method, QString::number(cash));
            dlg->BtnFunc_Click(0);
            return d.result();
        });
        // Works on the active row, here the one car of the list.
        f.BtnFunc_Click(0);
    }
    EXPECT_EQ(name, QStringLiteral("dlgUpdateInSuPay"));
    EXPECT_EQ(caption, QStringLiteral("12가3456  (쏘나타)"));
    EXPECT_EQ(pFrm, QStringLiteral("frmCarInsu"));
    EXPECT_EQ(key, QString::number(car));
    // Counts and reads the list again, so the new payment shows. The script entered no amount, and
    // the 300,000 expected is one of four instalments of 1,200,000.
    f.countRows();
    EXPECT_EQ(cell(f, QStringLiteral("12가3456"), ColPaidCnt), QStringLiteral("1"));
    EXPECT_EQ(cell(f, QStringLiteral("12가3456"), ColPaidAmt), QStringLiteral("300,000"));
    // The vehicle button opens the car with this list's key; on an empty grid nothing opens.
    {
        // The first script ended with its block, so this one alone answers the vehicle dialog. It
        // notes the caller's key and closes the dialog without saving.
        DialogScript script([&](QDialog& d) {
            if (auto* c = qobject_cast<dlgUpdateCar*>(&d))
                pFrm = c->pFrm;
            return int(QDialog::Rejected);
        });
        f.BtnFunc_Click(1);
        EXPECT_EQ(script.opened(), QStringList{QStringLiteral("dlgUpdateCar")});
    }
    // The vehicle dialog gets "CarInsu", whereas the payment dialog got "frmCarInsu"; the two keys
    // are not interchangeable.
    EXPECT_EQ(pFrm, QStringLiteral("CarInsu"));
    // No plate matches this text, so the grid becomes empty and both buttons have no car to work
    // on.
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("없는차"));
    search(f);
    DialogScript none({});
    f.BtnFunc_Click(0);
    f.BtnFunc_Click(1);
    EXPECT_TRUE(none.opened().isEmpty());
}

TEST_F(InsuranceListTest, TheFiltersNarrowTheListAndBadTextIsSearchedLiterally) {
    const int a = insured(QStringLiteral("11가0001"), QStringLiteral("2025-06-01"), QStringLiteral("2026-05-31"),
                          1200000, 3);
    insured(QStringLiteral("11가0002"), QStringLiteral("2025-06-01"), QStringLiteral("2026-05-31"), 1200000, 0);
    // The doubled quote is SQL's way of writing one, so the stored remark is 50%할인'특약, with a
    // single percent sign and a single quote.
    shopSql(QStringLiteral("UPDATE Car SET CarInsuPayDt = 25, InSuRemark = '50%할인''특약' WHERE CarID = ?"), {a});
    frmCarInsu f;
    shown(f);
    auto* payDt = f.findChild<QComboBox*>(QStringLiteral("CbPayDt"));
    // The first entry stands for no filter, and the other is the one pay day in use. The second
    // car's pay day of 0 adds no entry.
    ASSERT_EQ(payDt->count(), 2);
    EXPECT_EQ(payDt->itemText(1), QStringLiteral("25일"));
    payDt->setCurrentIndex(1);
    search(f);
    EXPECT_EQ(column(f, ColPlate), QStringList{"11가0001"});
    // Each filter is put back before the next is tried, since a search combines whatever is set.
    payDt->setCurrentIndex(0);
    auto* cnt = f.findChild<QComboBox*>(QStringLiteral("CbInSuCnt"));
    cnt->setCurrentIndex(1); // 일시불
    search(f);
    EXPECT_EQ(column(f, ColPlate), QStringList{"11가0002"});
    cnt->setCurrentIndex(0);
    f.findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(2); // special terms
    auto* text = f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"));
    // "%할인'" occurs in the remark as written. "%%" does not, as the remark has one percent sign;
    // read as wildcards it would have matched. A hundred quotes find nothing and, as the last
    // check shows, raise no message.
    for (const auto& [typed, found] : {std::pair{QStringLiteral("%할인'"), 1}, std::pair{QStringLiteral("%%"), 0},
                                       std::pair{QString(100, QLatin1Char('\'')), 0}}) {
        text->setText(typed);
        search(f);
        EXPECT_EQ(column(f, ColPlate).size(), found) << typed.toStdString();
    }
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
