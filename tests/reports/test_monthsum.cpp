// The monthly sales report: its grouped statement on each of the five month bases against the real
// server, the window's year, tabs, headers, messages and drill-down terms.
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "reports/ui/frmRentMonthSum.h"
#include "widgets/grid/SpreadGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

namespace {

// Fills a shop database with contracts, payments and statements, then checks the monthly figures
// two ways: straight from ReadMonthSum, and as cells, captions and drill-down terms in the window.
// Each fixture test starts from emptied tables and reset session globals, because both would
// otherwise carry over from the test before. The insert helpers hand back the new keys, which tie
// payments and statement lines to their contracts. The window tests fix the clock and insert their
// rows before the window is shown, since it loads the current year when it is activated.
class MonthSumTest : public DbTest {
protected:
    MessageCapture msgs;
    int m_no = 0;
    int seoul = 0;
    void SetUp() override {
        DbTest::SetUp();
        // Rows that name others go first: lines before statements, payments before contracts,
        // contracts before branches. No step then leaves a row pointing at a deleted one. The
        // names are joined into the text because a table name cannot be a bound parameter.
        for (const char* t : {"EstimateSub", "EstimateMst", "OrderPayment", "RentOrder", "Car", "Agent", "AdminView"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        gAdminCd = 0;
        gApprove = QStringLiteral("0");
        gAgentCd = 0;
        gBusy = false;
        // The one branch there is. Its key is kept for the branch filters, and its name appears on
        // the window's third tab.
        seoul = shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus, RegDt) VALUES ('서울점', '0', now()) "
                                          "RETURNING AgentCd"))
                    .toInt();
    }
    void TearDown() override {
        // The opener installed by a test captures that test's local list by reference, so it must
        // not outlive the test.
        frmRentMonthSum::setDrillOpener({});
        gAgentCd = 0;
        DbTest::TearDown();
    }
    // The number of cars is the divisor of the rate: 2 contracts over 40 cars give 5.00%.
    void cars(int n) {
        shopSql(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, RegDt) SELECT '12가' || g, '1', now() "
                               "FROM generate_series(1, ?) AS g"),
                {n});
    }
    // The defaults describe a contract that counts: registered in January, dispatched and returned
    // in February, running from the 1st at 10:00 to the 3rd at 13:00. Tests name just the fields
    // they change, and designated initializers must keep the order of declaration.
    struct Order {
        const char* status = "3";
        const char* kind = "0";
        const char* reg = "2024-01-20 10:00";
        const char* in = "2024-02-01 10:00";
        const char* out = "2024-02-03 13:00";
        const char* start = "2024-02-01";
        const char* startHour = "10";
        qint64 total = 0, standard = 0;
        int agent = 0;
    };
    // The start day is bound twice, as S_Dt and as the base of E_Dt, which is two days later at
    // 13:00. The total goes into both OrderToTalAmt and OrderMoney. An agent of 0 is stored as
    // NULL, which the head-office filter looks for.
    int order(const Order& o) {
        return shopScalar(
                   QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, RegDt, InDt, OutDt, S_Dt, "
                                  "S_Time, S_Min, E_Dt, E_Time, E_Min, OrderToTalAmt, OrderDeMoney, OrderMoney, "
                                  "OrderRateAmt, OrderAgentCd) VALUES (?, ?, ?, ?::timestamp, ?, ?, ?, ?, '00', "
                                  "(?::date + 2)::text, '13', '00', ?, ?, ?, 0, ?) RETURNING OrderID"),
                   {QStringLiteral("M%1").arg(++m_no), QString::fromLatin1(o.status), QString::fromLatin1(o.kind),
                    QString::fromLatin1(o.reg), QString::fromLatin1(o.in), QString::fromLatin1(o.out),
                    QString::fromLatin1(o.start), QString::fromLatin1(o.startHour), QString::fromLatin1(o.start),
                    o.total, o.standard, o.total,
                    o.agent ? QVariant(o.agent) : QVariant(QMetaType(QMetaType::Int))})
            .toInt();
    }
    // The day is bound as given, so a test can also store an incomplete one such as "2024-1".
    void pay(int orderId, const char* item, qint64 amount, const char* day) {
        shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt, PaidDt) VALUES (?, ?, ?, ?)"),
                {orderId, QString::fromLatin1(item), amount, QString::fromLatin1(day)});
    }
    // Lines are numbered from 1 in the order given, and one contract may stand on several of them.
    // Each statement has the same EstNo; the returned EstCd is what joins the lines to it.
    int statement(const char* day, const QList<QPair<int, qint64>>& lines) {
        const int est = shopScalar(QStringLiteral("INSERT INTO EstimateMst (EstDt, EstNo, RegDt) VALUES (?, 'E1', now()) "
                                                  "RETURNING EstCd"),
                                   {QString::fromLatin1(day)})
                            .toInt();
        int seq = 0;
        for (const auto& l : lines)
            shopSql(QStringLiteral("INSERT INTO EstimateSub (EstCd, EstSeq, OrderID, OTAmt) VALUES (?, ?, ?, ?)"),
                    {est, ++seq, l.first, l.second});
        return est;
    }
    // Keyed by month, so keys() comes out ascending and lacks the months that returned no record.
    // The checks are EXPECT because gtest's ASSERT macros need a function returning void.
    QMap<int, MonthSumRecord> read(MonthBasis basis, int year = 2024, BranchChoice tab = {}, int user = 0) {
        MonthSumQuery q;
        q.basis = basis;
        q.year = year;
        q.tab = tab;
        q.userAgentCd = user;
        QList<MonthSumRecord> list;
        EXPECT_TRUE(OpenDB());
        EXPECT_TRUE(ReadMonthSum(q, &list));
        CloseDB();
        QMap<int, MonthSumRecord> out;
        for (const MonthSumRecord& r : list)
            out.insert(r.month, r);
        return out;
    }
    static qint64 v(const MonthSumRecord& r, Measure m) { return r.figures.v[m]; }
};

// The year reports' moves: a year back and on, within the four digits a date holds; the far
// moves of the period reports are no move of a year.
TEST(MonthSumYear, MovesAYearWithinFourDigits) {
    // Button 0 goes back and 1 goes on. Both ends are tried from either side: 2 moves to 1 but 1
    // stays, 9998 moves to 9999 but 9999 stays.
    const struct {
        int year, button;
        int to; // 0: the move is ignored
    } cases[] = {{2024, 0, 2023}, {2024, 1, 2025}, {2, 0, 1},    {9998, 1, 9999}, {1, 0, 0},
                 {9999, 1, 0},    {2024, 2, 0},    {2024, 3, 0}, {2024, -1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MoveYear(c.year, c.button).value_or(0), c.to) << c.year << " " << c.button;
}

TEST_F(MonthSumTest, ContractDatesCountAContractOnceWithAllItsPayments) {
    cars(40);
    const int a = order({.total = 1100000, .standard = 1200000});
    // Three payments in three different months, none of them January. On a contract-date basis
    // they all follow the contract into its own month.
    pay(a, "1", 500000, "2024-02-01");
    pay(a, "6", 30000, "2024-05-02");
    pay(a, "13", 10000, "2024-07-01");
    order({.kind = "4", .reg = "2024-01-21 09:00", .in = "2024-03-01 10:00", .out = "2024-03-02 10:00", .total = 50000});
    // Statuses "5" and "1" are left out: January's total stays 1,100,000 + 50,000.
    order({.status = "5", .total = 999});
    order({.status = "1", .total = 999});
    // Registered a minute before 2024, so missing from the registered basis, yet dispatched in
    // February. The empty return date keeps it out of the return basis as well.
    order({.reg = "2023-12-31 23:59", .in = "2024-02-10 10:00", .out = "", .start = "2024-02-10", .startHour = "25",
           .total = 100000});
    const auto reg = read(MonthBasis::Registered);
    ASSERT_EQ(reg.keys(), (QList<int>{1}));
    EXPECT_EQ(v(reg[1], MTotalCnt), 2);
    EXPECT_EQ(v(reg[1], MTotalAmt), 1150000);
    EXPECT_EQ(v(reg[1], MTempCnt), 1);
    EXPECT_EQ(v(reg[1], MGeneralAmt), 1100000);
    // Items "1" and "6" make up the 530,000. Item "13" is not part of it but is still taken off
    // what is owed, leaving 610,000.
    EXPECT_EQ(v(reg[1], MPaidIn), 530000);
    EXPECT_EQ(v(reg[1], MPaid6), 30000);
    EXPECT_EQ(v(reg[1], MPaid13), 10000);
    EXPECT_EQ(v(reg[1], MOwed), 1150000 - 530000 - 10000);
    EXPECT_EQ(reg[1].rate(), QStringLiteral("5.00%"));
    const auto in = read(MonthBasis::Dispatch);
    ASSERT_EQ(in.keys(), (QList<int>{2, 3}));
    EXPECT_EQ(v(in[2], MTotalCnt), 2);
    // The totals include the tax, so it is an eleventh of them.
    EXPECT_EQ(v(in[2], MVat), 100000 + 9091); // 1,100,000 and 100,000: 100,000 and 9,090.9
    // The stored hour "25" adds no time; the other contract runs two days and three hours.
    EXPECT_EQ(in[2].gap, QStringLiteral("2일 3:00:00"));
    const auto out = read(MonthBasis::Return);
    ASSERT_EQ(out.keys(), (QList<int>{2, 3}));
    EXPECT_EQ(v(out[2], MTotalCnt), 1);
    EXPECT_EQ(v(out[2], MVat), 100000);
    EXPECT_EQ(v(out[2], MStandard), 1200000);
    // Branch tabs and the user's branch.
    order({.in = "2024-02-05 10:00", .total = 7000, .agent = seoul});
    // A tab and the user's own branch narrow the rows separately. Head office is the contracts
    // with no agent, 1,100,000 + 100,000, while the user's branch finds its single contract even
    // with no tab chosen.
    EXPECT_EQ(v(read(MonthBasis::Dispatch, 2024, {BranchChoice::Branch, seoul})[2], MTotalAmt), 7000);
    EXPECT_EQ(v(read(MonthBasis::Dispatch, 2024, {BranchChoice::HeadOffice})[2], MTotalAmt), 1200000);
    EXPECT_EQ(v(read(MonthBasis::Dispatch, 2024, {}, seoul)[2], MTotalCnt), 1);
    // The contract registered in December 2023 was dispatched in 2024, so it does not bring 2023 a
    // month here.
    EXPECT_TRUE(read(MonthBasis::Dispatch, 2023).isEmpty());
}

TEST_F(MonthSumTest, PaymentMonthsCountAContractInEachMonthWithThatMonthsPayments) {
    cars(3);
    const int a = order({.total = 300000, .standard = 320000});
    pay(a, "1", 100000, "2024-01-05");
    pay(a, "1", 50000, "2024-01-25");
    pay(a, "2", 20000, "2024-03-10");
    pay(a, "13", 5000, "2024-03-11");
    pay(a, "1", 70000, "2024-04-01");
    // Neither of these may show: one falls in the next year, the other has no complete month.
    // Their amounts of 1 and 2 would be visible in any sum they slipped into.
    pay(a, "1", 1, "2025-01-01");
    pay(a, "1", 2, "2024-1");
    order({.total = 9000}); // no payments
    const auto paid = read(MonthBasis::Payment);
    ASSERT_EQ(paid.keys(), (QList<int>{1, 3, 4}));
    EXPECT_EQ(v(paid[1], MTotalCnt), 1);
    // On this basis the total is the money received in the month, 100,000 + 50,000, not the
    // contract's 300,000.
    EXPECT_EQ(v(paid[1], MTotalAmt), 150000);
    EXPECT_EQ(v(paid[1], MPaidIn), 150000);
    EXPECT_EQ(v(paid[3], MTotalAmt), 20000);
    EXPECT_EQ(v(paid[3], MPaid2), 20000);
    // Item "13" does not add to the month's total, but it reduces what is owed to 15,000.
    EXPECT_EQ(v(paid[3], MOwed), 20000 - 5000);
    // The contract's own amounts and time repeat in every month.
    for (int m : {1, 3, 4}) {
        EXPECT_EQ(v(paid[m], MStandard), 320000) << m;
        EXPECT_EQ(paid[m].gap, QStringLiteral("2일 3:00:00")) << m;
        // One contract over three cars is 33.33 percent; the rate is rounded to a tenth and then
        // shown with two decimals.
        EXPECT_EQ(paid[m].rate(), QStringLiteral("33.30%")) << m;
    }
}

TEST_F(MonthSumTest, StatementMonthsCountEveryLineAndAContractsMonthPaymentsOnce) {
    cars(1);
    const int a = order({.kind = "1", .total = 500000});
    const int b = order({.kind = "2", .total = 200000});
    const int cancelled = order({.status = "1", .total = 1});
    pay(a, "1", 80000, "2024-05-03");
    // Paid in June, when this contract has no statement line, so it must appear in neither May nor
    // June.
    pay(a, "1", 1000, "2024-06-03");
    statement("2024-05-31", {{a, 300000}, {a, 200000}, {b, 150000}, {cancelled, 7}});
    statement("2024-06-30", {{b, 50000}});
    const auto billed = read(MonthBasis::Statement);
    ASSERT_EQ(billed.keys(), (QList<int>{5, 6}));
    // Lines are counted, not contracts or statements: two for a and one for b. The cancelled
    // contract's line adds neither to the count nor its 7 to the amount.
    EXPECT_EQ(v(billed[5], MTotalCnt), 3);
    EXPECT_EQ(v(billed[5], MTotalAmt), 650000);
    EXPECT_EQ(v(billed[5], MInsureCnt), 2);
    EXPECT_EQ(v(billed[5], MInsureAmt), 500000);
    EXPECT_EQ(v(billed[5], MMediumAmt), 150000);
    EXPECT_EQ(v(billed[5], MPaidIn), 80000); // once, though the contract is on two lines
    EXPECT_EQ(v(billed[5], MOwed), 650000 - 80000);
    EXPECT_EQ(v(billed[6], MTotalCnt), 1);
    EXPECT_EQ(v(billed[6], MPaidIn), 0);
    EXPECT_EQ(MonthSumTotals(billed.values()).v[MTotalAmt], 700000);
}

TEST_F(MonthSumTest, TheWindowOpensOnThisYearAndMovesDrillsAndRefuses) {
    FixedClock clock{QDateTime(QDate(2024, 6, 15), QTime(12, 0), QTimeZone("Asia/Seoul"))};
    cars(40);
    // Chosen for round figures in May: 3,300,000 in total, 300,000 of it tax, and 3 of 40 cars for
    // 7.50%.
    for (int i = 0; i < 3; ++i)
        order({.reg = "2024-05-02 10:00", .in = "2024-05-03 10:00", .out = "2024-05-05 10:00", .total = 1100000});
    QList<DrillCondition> drilled;
    // Records the terms in place of opening the rental list, so the drill-down can be compared as
    // data.
    frmRentMonthSum::setDrillOpener([&](const DrillCondition& terms, QWidget*) { drilled << terms; });
    frmRentMonthSum f;
    f.resize(1300, 700);
    ASSERT_TRUE(ShowActivated(f));
    ASSERT_EQ(f.activateCount(), 1);
    auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("TabControl"));
    auto* year = f.findChild<QLabel*>(QStringLiteral("PlMonth"));
    SpreadModel* s = f.grid()->sheet();
    EXPECT_EQ(year->text(), QStringLiteral("2024년"));
    EXPECT_EQ(GetTag(year), QStringLiteral("2024"));
    EXPECT_TRUE(f.findChild<QRadioButton*>(QStringLiteral("OptType_2"))->isChecked());
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("    전 체    "));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("    서울점   "));
    // text() takes the column first and then the row, where rows 1 to 12 are the months and row 13
    // the totals. headerText() takes the header row first.
    EXPECT_EQ(s->text(4, 5), QStringLiteral("3"));
    EXPECT_EQ(s->text(5, 5), QStringLiteral("3,300,000"));
    EXPECT_EQ(s->text(38, 5), QStringLiteral("300,000"));
    EXPECT_EQ(s->text(39, 5), QStringLiteral("7.50%"));
    EXPECT_EQ(s->text(5, 13), QStringLiteral("3,300,000"));
    EXPECT_EQ(s->text(4, 6), QString());
    EXPECT_EQ(s->headerText(1, 40), QStringLiteral("운행시간"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMain_0"))->text(),
              QStringLiteral("검색조건 : 2024년의 총 매출합계 : 3,300,000원"));
    // The totals row and an empty month open nothing.
    f.grid()->setActiveCell(4, 13);
    f.BtnFunc_Click(0);
    f.grid()->setActiveCell(4, 6);
    f.BtnFunc_Click(0);
    EXPECT_TRUE(drilled.isEmpty());
    // A branch user (7) drilling on the booking basis, from tab 0 and from the head-office tab.
    f.findChild<QRadioButton*>(QStringLiteral("OptType_0"))->click();
    // The branch is set just around each drill. Choosing a basis or a tab reloads the grid, and a
    // reload as branch 7, which has no contracts, would empty May and leave nothing to open.
    gAgentCd = 7;
    f.grid()->setActiveCell(4, 5);
    f.BtnFunc_Click(0);
    gAgentCd = 0;
    tabs->setCurrentIndex(1);
    gAgentCd = 7;
    f.grid()->setActiveCell(4, 5);
    f.BtnFunc_Click(0);
    gAgentCd = 0;
    using T = DrillTerm;
    const T month{T::Month, DateBasis::Registered, 0, {QStringLiteral("2024-05")}};
    ASSERT_EQ(drilled.size(), 2);
    // The terms run from the tab's branch to the user's branch to the month; tab 0 adds no term of
    // its own.
    EXPECT_EQ(drilled[0], (DrillCondition{T{T::UserBranch, DateBasis::Registered, 7}, month}));
    EXPECT_EQ(drilled[1], (DrillCondition{T{T::HeadOffice}, T{T::UserBranch, DateBasis::Registered, 7}, month}));
    tabs->setCurrentIndex(0);
    // Sorted by the amount going down, May's row comes first, the totals row (equal, laid out
    // later) second; May's row still opens May, the totals row nothing.
    QHeaderView* header = f.grid()->horizontalHeader();
    // Header sections count from 0 and grid columns from 1, so section 4 is the amount in column
    // 5. The first click sorts upwards, the second downwards.
    Q_EMIT header->sectionClicked(4);
    Q_EMIT header->sectionClicked(4);
    ASSERT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(s->text(1, 1), QStringLiteral("5월"));
    EXPECT_EQ(s->text(5, 1), QStringLiteral("3,300,000"));
    EXPECT_EQ(s->text(1, 2), QStringLiteral(" -  합계  -"));
    f.grid()->setActiveCell(4, 2);
    f.BtnFunc_Click(0);
    f.grid()->setActiveCell(4, 1);
    f.BtnFunc_Click(0);
    ASSERT_EQ(drilled.size(), 3);
    EXPECT_EQ(drilled[2], DrillCondition{month});
    // Back to two entries, so the count further down shows that the two message bases opened
    // nothing.
    drilled.removeLast();
    // The statement and payment bases answer with their messages, never the list.
    f.findChild<QRadioButton*>(QStringLiteral("OptType_3"))->click();
    EXPECT_EQ(s->headerText(1, 4), QStringLiteral("총 청구현황"));
    EXPECT_EQ(s->headerText(1, 14), QStringLiteral("보험대차 청구현황"));
    EXPECT_EQ(s->headerText(1, 6), QStringLiteral("임시 현황"));
    f.BtnFunc_Click(0);
    f.findChild<QRadioButton*>(QStringLiteral("OptType_4"))->click();
    EXPECT_EQ(s->headerText(1, 4), QStringLiteral("총 매출현황"));
    f.BtnFunc_Click(0);
    ASSERT_EQ(msgs.shown().size(), 2);
    EXPECT_EQ(msgs.shown()[0].text, QStringLiteral("청구월 기준 : 청구현황은 발행하신 거래명세서 관리에서 확인이 가능합니다.!!!"));
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("청구현황"));
    EXPECT_EQ(msgs.shown()[1].text, QStringLiteral("입금월 기준 : 입금현황 발행하신 입금내역에서 확인이 가능합니다.!!!"));
    EXPECT_EQ(msgs.shown()[1].title, QStringLiteral("입금현황"));
    EXPECT_EQ(drilled.size(), 2);
    // A year back.
    f.findChild<QToolButton*>(QStringLiteral("BtnMoveMonth_0"))->click();
    EXPECT_EQ(year->text(), QStringLiteral("2023년"));
    // The first tab reads "전 체" for the opening year, but names the year once the window has moved
    // to another.
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("    2023년도    "));
    EXPECT_EQ(s->text(4, 5), QString());
    EXPECT_FALSE(gBusy);
}

TEST_F(MonthSumTest, WithoutCarsInServiceTheRateStaysEmptyAndTheRestFills) {
    FixedClock clock{QDateTime(QDate(2024, 6, 15), QTime(12, 0), QTimeZone("Asia/Seoul"))};
    // Registered in January but dispatched and returned in February, so the opening basis puts it
    // in row 2. With no cars the rate has no divisor and its cell stays blank.
    order({.out = "2024-02-03 13:00", .total = 1000});
    frmRentMonthSum f;
    ASSERT_TRUE(ShowActivated(f));
    EXPECT_EQ(f.grid()->sheet()->text(5, 2), QStringLiteral("1,000"));
    EXPECT_EQ(f.grid()->sheet()->text(39, 2), QString());
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(MonthSumTest, TheLastYearMovesNoFurther) {
    FixedClock clock{QDateTime(QDate(9999, 6, 15), QTime(12, 0), QTimeZone("Asia/Seoul"))};
    frmRentMonthSum f;
    ASSERT_TRUE(ShowActivated(f));
    f.findChild<QToolButton*>(QStringLiteral("BtnMoveMonth_1"))->click();
    // The refused move leaves the year as it was, and the step back that follows shows the window
    // still responds.
    EXPECT_EQ(f.year(), 9999);
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMonth"))->text(), QStringLiteral("9999년"));
    f.findChild<QToolButton*>(QStringLiteral("BtnMoveMonth_0"))->click();
    EXPECT_EQ(f.year(), 9998);
    // A year without contracts still gets its summary line, with a total of 0 rather than a blank.
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMain_0"))->text(),
              QStringLiteral("검색조건 : 9998년의 총 매출합계 : 0원"));
    EXPECT_TRUE(msgs.shown().isEmpty());
    EXPECT_FALSE(gBusy);
}

} // namespace
