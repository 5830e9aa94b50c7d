// The contracts behind a figure: the typed terms against the real server, the list's columns and
// totals row, its own date filter, its windows over a long list, and the shared instance that the
// car buttons keep.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/grid/SpreadModel.h"
#include "reports/ui/dlgRentSumList.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QTimer>
#include <QSqlQuery>
#include <QTest>
#include <QTimeZone>

namespace {

// QDate::fromString gives an invalid date for text that does not match the pattern, so a mistyped
// literal raises no error here and shows up only as a wrong selection.
QDate D(const char* text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd")); }

// Each test starts with no contracts, payments, cars or branches of its own, and builds what it
// needs through model(), car(), order() and pay(). Contracts are numbered in the order they are
// created, so an expected "R0002" always means the second order() call of that test. A test that
// adds or moves an order() call must renumber its expectations.
class RentSumTest : public DbTest {
protected:
    MessageCapture msgs;
    // GoogleTest builds a new fixture object for each test, so the count restarts at 0, and
    // order() raises it before use: the first contract is R0001.
    int m_no = 0;
    // Filled from RETURNING in SetUp(), because the database hands out the codes and tests cannot
    // count on fixed values.
    int gimpo = 0, jeju = 0;
    void SetUp() override {
        DbTest::SetUp();
        // Runs from the rows that refer to others down to the rows they name: payments before
        // their contracts, contracts before cars, cars before branches.
        for (const char* t : {"OrderPayment", "RentOrder", "Car", "Agent"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        setup("0", "0");
        // These are globals of the process and would otherwise carry a value over from an earlier
        // test.
        gAgentCd = 0;
        gBusy = false;
        gimpo = shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus, RegDt) VALUES ('김포공항점', '0', now()) "
                                          "RETURNING AgentCd"))
                    .toInt();
        jeju = shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus, RegDt) VALUES ('제주점', '0', now()) "
                                         "RETURNING AgentCd"))
                   .toInt();
    }
    // The shared list outlives the test body if a test fails before closing it. It is deleted
    // outright, since close() may need the event loop to finish, and before the base class takes
    // its own part down.
    void TearDown() override {
        if (dlgRentSumList* open = dlgRentSumList::Shown())
            delete open;
        DbTest::TearDown();
    }
    // Replaces the single settings row. stp2 decides the heading of the name column ("0" gives
    // 운전자명, "1" gives 예약자명) and stp5 the way periods are written. Call it before building a list
    // that should follow the new values.
    void setup(const char* stp2, const char* stp5) {
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType2, StpType5, RegDt) VALUES ('오르베사렌트카', ?, ?, now())"),
                {QString::fromLatin1(stp2), QString::fromLatin1(stp5)});
        // Must follow the insert, so that the settings held in memory come from the new row and
        // not from the one just deleted.
        ReadSetupData();
    }
    int model(const char* name, int carType) {
        return shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm, CarType, KorType, CarAmtType, RegDt) "
                                         "VALUES (?, ?, '1', '0', now()) RETURNING CarSubID"),
                          {QString::fromUtf8(name), carType})
            .toInt();
    }
    // A subId or agent of 0 is stored as NULL, not as 0. A car without a branch is a case of its
    // own: the list shows 본사 as its owner.
    int car(const char* no, int subId, int agent) {
        return shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, CarSubID, AgentCd, RegDt) VALUES "
                                         "(?, '1', ?, ?, now()) RETURNING CarID"),
                          {QString::fromUtf8(no), subId ? QVariant(subId) : QVariant(QMetaType(QMetaType::Int)),
                           agent ? QVariant(agent) : QVariant(QMetaType(QMetaType::Int))})
            .toInt();
    }
    // Tests set only the fields that matter to them, with designated initializers. C++ requires
    // those in declaration order, so reordering these fields breaks the callers. A null pointer or
    // a 0 code is written as NULL by order().
    struct Order {
        const char* status = "3";
        const char* start = "2024-05-10";
        const char* reg = "2024-05-01 09:00";
        // Dispatch and return keep these dates even when a test moves start. An order with only
        // start = "2024-06-01" still counts as dispatched on 2024-05-10, so tests of dispatch or
        // return dates set them explicitly.
        const char* in = "2024-05-10 10:30";
        const char* out = "2024-05-12 10:30";
        int car = 0;
        int agent = 0;
        qint64 total = 100000;
        const char* helper = nullptr;
        int cust = 0;
        int admin = 0;
    };
    // The planned period runs from 10:30 on the start day to 10:30 two days later, so a start of
    // 2024-05-10 ends on 2024-05-12. The total is bound twice, as the contract's total and as its
    // rent, with nothing for OverMoney.
    int order(const Order& o) {
        // A typed null, so that the driver knows an integer column is meant even though no value
        // is given.
        const QVariant none(QMetaType(QMetaType::Int));
        return shopScalar(
                   QStringLiteral(
                       "INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, RegDt, "
                       "InDt, OutDt, CarID, OrderAgentCd, OrderToTalAmt, OrderMoney, OverMoney, GaCarNo, CustCd, "
                       "AdminCd, OrderNm) VALUES (?, ?, ?, '10', '30', ?, '10', '30', ?::timestamp, ?, ?, ?, ?, ?, ?, "
                       "0, ?, ?, ?, '홍길동') RETURNING OrderID"),
                   {QStringLiteral("R%1").arg(++m_no, 4, 10, QLatin1Char('0')), QString::fromLatin1(o.status),
                    QString::fromLatin1(o.start), QDate::fromString(QString::fromLatin1(o.start), Qt::ISODate).addDays(2).toString(Qt::ISODate),
                    QString::fromLatin1(o.reg), o.in ? QVariant(QString::fromLatin1(o.in)) : QVariant(QMetaType(QMetaType::QString)),
                    o.out ? QVariant(QString::fromLatin1(o.out)) : QVariant(QMetaType(QMetaType::QString)),
                    o.car ? QVariant(o.car) : none, o.agent ? QVariant(o.agent) : none, o.total, o.total,
                    o.helper ? QVariant(QString::fromUtf8(o.helper)) : QVariant(QMetaType(QMetaType::QString)),
                    o.cust ? QVariant(o.cust) : none, o.admin ? QVariant(o.admin) : none})
            .toInt();
    }
    // The item code matters to the sums: "1" counts as money paid, while "13" lowers what is owed
    // without counting as paid.
    void pay(int orderId, const char* item, qint64 amount) {
        shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt, PaidDt) VALUES (?, ?, ?, '2024-05-12')"),
                {orderId, QString::fromLatin1(item), amount});
    }
    // The contract numbers the terms select, in the list's order.
    QStringList selected(const DrillCondition& terms, int days = 0, const char* from = nullptr, const char* to = nullptr) {
        // Runs the list's statement directly, without a window, so the terms are tested apart from
        // the grid. It relies on the contract number being the statement's first column. With days
        // at 0 no date filter applies.
        RentSumFilter f;
        f.terms = terms;
        f.days = days;
        // The two ends go together: to is read only when from is given.
        if (from)
            f.from = D(from), f.to = D(to);
        const ListQuery q = RentSumListQuery(f);
        QSqlQuery rows = shopSql(q.sql(), q.params);
        QStringList out;
        while (rows.next())
            out << rows.value(0).toString();
        return out;
    }
    // The grid takes the column first and then the row. Data rows start at 1, and the totals row
    // comes after the last contract.
    static QString cell(dlgRentSumList& l, int col, int row) { return l.grid()->sheet()->text(col, row); }
    // Includes the totals row, so two contracts give 3, but an empty list gives 0. Tests call
    // countRows() first so that the number is settled.
    static int rows(dlgRentSumList& l) { return l.grid()->sheet()->maxRows(); }
};

// Three contracts are listable and differ in branch, car, dates, customer and helper, so that a
// term can single one out. R0004 and R0005, with status 1 and 5, share the car, branch and
// registration month of R0001. They appear in no expected list, which proves that the statement
// leaves those statuses out whatever the terms are.
TEST_F(RentSumTest, EachKindOfTermSelectsExactlyItsContracts) {
    const int sedan = 1001, suv = 1002;
    const int k5 = model("K5", sedan), sorento = model("쏘렌토", suv);
    const int car1 = car("12가1234", k5, gimpo), car2 = car("34나5678", sorento, 0);
    const int a = order({.reg = "2024-05-01 09:00", .in = "2024-05-10 10:30", .out = "2024-05-12 10:30", .car = car1,
                         .agent = gimpo, .cust = 7, .admin = 3});
    // No branch is given, so this is the head office contract. The helper's name holds a quote, a
    // backslash and a percent sign; R0003 has the same name without the last two and must not
    // match it.
    const int b = order({.start = "2024-05-11", .reg = "2024-05-02 14:20", .in = "2024-05-11 08:05",
                         .out = "2024-06-01 09:00", .car = car2, .helper = "O'Neil\\%", .cust = 8});
    order({.start = "2024-06-03", .reg = "2023-12-31 23:00", .in = "2024-06-03 10:00", .out = nullptr, .agent = jeju,
           .helper = "O'Neil"});
    order({.status = "1", .reg = "2024-05-01 10:00", .car = car1, .agent = gimpo});
    order({.status = "5", .reg = "2024-05-01 11:00", .car = car1, .agent = gimpo});
    // B's customer is of level 1501; a payment of A was entered by staff member 5, one of B by 6,
    // who is no longer on the staff.
    shopSql(QStringLiteral("INSERT INTO Customer (CustCd, CustNm, CustLevel) VALUES (8, '박고객', 1501), "
                           "(7, '김고객', 1502)"));
    shopSql(QStringLiteral("INSERT INTO Admin (AdminCd, AdminNm, LoginID, UseType) VALUES (5, '김직원', 'kim5', '0')"));
    // R0001 gets two payments from the same staff member. A selection that simply joined the
    // payments would list it twice, and the comparison would fail.
    shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt, AdminCd) VALUES (?, '1', 10, 5), "
                           "(?, '1', 10, 6), (?, '2', 10, 5)"),
            {a, b, a});
    // order() does not write this column, so R0001 is the one contract that the rent kind "4" can
    // find.
    shopSql(QStringLiteral("UPDATE RentOrder SET SgCheck = '4' WHERE OrderID = ?"), {a});
    const QString A = QStringLiteral("R0001"), B = QStringLiteral("R0002"), C = QStringLiteral("R0003");
    using T = DrillTerm;
    // Terms are filled by position: kind, date basis, number, texts, and for Code the column to
    // compare. R also holds the basis place in terms that name no date, such as Car or Helper.
    const auto R = DateBasis::Registered, In = DateBasis::Dispatch, Out = DateBasis::Return;
    // Weekdays count from Sunday as 1: R0001 returns on Sunday 2024-05-12 and R0002 on Saturday
    // 2024-06-01, so "1,7" finds both. Values that cannot match, such as month 2024-13 or year 0,
    // must select nothing rather than drop the condition. In the same way an empty Orders term
    // selects nothing, while having no terms at all selects everything listable. An Orders entry
    // that is no number is passed over.
    const struct {
        const char* what;
        DrillCondition terms;
        // The order counts as well. The contracts start on 2024-05-10, 2024-05-11 and 2024-06-03,
        // so A, B, C is the list's order by start.
        QStringList expect;
    } cases[] = {
        {"nothing", {}, {A, B, C}},
        {"head office", {T{T::HeadOffice}}, {B}},
        {"branch", {T{T::Branch, R, gimpo}}, {A}},
        {"user's branch", {T{T::UserBranch, R, jeju}}, {C}},
        {"registered month", {T{T::Month, R, 0, {QStringLiteral("2024-05")}}}, {A, B}},
        {"dispatch month", {T{T::Month, In, 0, {QStringLiteral("2024-06")}}}, {C}},
        {"return month", {T{T::Month, Out, 0, {QStringLiteral("2024-06")}}}, {B}},
        {"registered day", {T{T::Day, R, 0, {QStringLiteral("2024-05-02")}}}, {B}},
        {"dispatch days", {T{T::Days, In, 0, {QStringLiteral("2024-05-10"), QStringLiteral("2024-06-03")}}}, {A, C}},
        {"registered days", {T{T::Days, R, 0, {QStringLiteral("2023-12-31")}}}, {C}},
        {"registered year", {T{T::Year, R, 2023}}, {C}},
        {"dispatch year", {T{T::Year, In, 2024}}, {A, B, C}},
        {"return year", {T{T::Year, Out, 2024}}, {A, B}},
        {"registered year, its branch and rent kind", {T{T::Year, R, 2024}, T{T::Branch, R, gimpo}, T{T::RentKind, R, 0, {QStringLiteral("4")}}}, {A}},
        {"a year that is none", {T{T::Year, Out, 0}}, {}},
        {"dispatch hour", {T{T::Hour, In, 8}}, {B}},
        {"registered hour", {T{T::Hour, R, 23}}, {C}},
        // 2024-05-10 is a Friday (6), 2024-05-11 a Saturday (7).
        {"dispatch weekdays", {T{T::Weekdays, In, 0, {QStringLiteral("6")}}}, {A}},
        {"return weekdays", {T{T::Weekdays, Out, 0, {QStringLiteral("7")}}}, {B}},
        {"return weekdays, two", {T{T::Weekdays, Out, 0, {QStringLiteral("1,7")}}}, {A, B}},
        {"car", {T{T::Car, R, car2}}, {B}},
        {"car class", {T{T::Code, R, sedan, {}, T::CarType}}, {A}},
        {"car model", {T{T::Code, R, sorento, {}, T::CarSubID}}, {B}},
        {"contract's car", {T{T::Code, R, car1, {}, T::CarID}}, {A}},
        {"customer", {T{T::Code, R, 8, {}, T::CustCd}}, {B}},
        {"staff", {T{T::Code, R, 3, {}, T::AdminCd}}, {A}},
        {"customer level", {T{T::Code, R, 1501, {}, T::CustLevel}}, {B}},
        {"staff on a payment", {T{T::Code, R, 5, {}, T::PaidBy}}, {A}},
        {"staff on no payment", {T{T::Code, R, 3, {}, T::PaidBy}}, {}},
        {"helper with quotes and wildcards", {T{T::Helper, R, 0, {QStringLiteral("O'Neil\\%")}}}, {B}},
        {"helper of 200 letters", {T{T::Helper, R, 0, {QString(200, QLatin1Char('%'))}}}, {}},
        {"contracts", {T{T::Orders, R, 0, {QString::number(a), QString::number(b), QStringLiteral("x")}}}, {A, B}},
        {"no contracts", {T{T::Orders, R, 0, {}}}, {}},
        {"rent kind", {T{T::RentKind, R, 0, {QStringLiteral("4")}}}, {A}},
        {"without a car and its model", {T{T::NoCar}}, {C}},
        {"no known customer", {T{T::NoCustomer}}, {C}},
        {"no payment, or one of no known staff member", {T{T::NoStaff}}, {B, C}},
        {"no helper", {T{T::NoHelper}}, {A}},
        {"in order: branch then month", {T{T::Branch, R, gimpo}, T{T::Month, R, 0, {QStringLiteral("2024-06")}}}, {}},
        {"in order: head office, dispatch day",
         {T{T::HeadOffice}, T{T::Day, In, 0, {QStringLiteral("2024-05-11")}}}, {B}},
        {"a month that is none", {T{T::Month, R, 0, {QStringLiteral("2024-13")}}}, {}},
    };
    // EXPECT lets the loop go on after a failure, and the case's text tells which term went wrong.
    for (const auto& c : cases)
        EXPECT_EQ(selected(c.terms), c.expect) << c.what;
}

// Three contracts cover a car with a branch, a car without one and no car at all. The first owes
// 300,000 - 100,000 - 20,000 = 180,000. The totals follow: 300,000 + 50,000 + 70,000 = 420,000 in
// all, 100,000 paid, and 180,000 + 50,000 + 70,000 = 300,000 owed. The claim loss is therefore
// missing from both the paid and the owed total.
TEST_F(RentSumTest, TheListShowsEachContractsColumnsAndTheTotalsOfEveryRow) {
    const int k5 = model("K5", 1001);
    const int owned = car("12가1234", k5, gimpo), headCar = car("34나5678", k5, 0);
    const int paid = order({.car = owned, .total = 300000});
    pay(paid, "1", 100000);
    pay(paid, "13", 20000); // a claim loss: owed less, nothing paid
    order({.start = "2024-05-11", .out = nullptr, .car = headCar, .total = 50000});
    order({.start = "2024-05-12", .total = 70000}); // no car
    dlgRentSumList list(nullptr);
    list.Sp_ShowRentData({});
    list.countRows();
    // Three contracts and the totals row. ASSERT stops here on a wrong count, because the checks
    // below address rows by number.
    ASSERT_EQ(rows(list), 4);
    EXPECT_EQ(cell(list, RsOrderNo, 1), QStringLiteral("R0001"));
    EXPECT_EQ(cell(list, RsCarNo, 1), QStringLiteral("12가1234"));
    EXPECT_EQ(cell(list, RsCarModel, 1), QStringLiteral("K5"));
    EXPECT_EQ(cell(list, RsOwner, 1), QStringLiteral("김포공항점"));
    EXPECT_EQ(cell(list, RsPeriod, 1), QStringLiteral("24년 05월 10일 10시 30분~24년 05월 12일 10시 30분"));
    EXPECT_EQ(cell(list, RsRealPeriod, 1), QStringLiteral("24년 05월 10일 10시 30분~24년 05월 12일 10시 30분"));
    EXPECT_EQ(cell(list, RsPaid, 1), QStringLiteral("100,000"));
    EXPECT_EQ(cell(list, RsOwed, 1), QStringLiteral("180,000"));
    // Not returned; a car without a branch.
    EXPECT_EQ(cell(list, RsRealPeriod, 2), QString());
    EXPECT_EQ(cell(list, RsOwner, 2), QStringLiteral("본사"));
    // A contract without payments shows an empty cell, not "0".
    EXPECT_EQ(cell(list, RsPaid, 2), QString());
    EXPECT_EQ(cell(list, RsOwed, 2), QStringLiteral("50,000"));
    // Without a car.
    for (int col : {int(RsCarType), int(RsCarModel), int(RsCarNo), int(RsOwner)})
        EXPECT_EQ(cell(list, col, 3), QString()) << col;
    EXPECT_EQ(cell(list, RsTotal, 3), QStringLiteral("70,000"));
    EXPECT_EQ(cell(list, RsOrderNo, 4), RentSumTotalsLabel());
    EXPECT_EQ(cell(list, RsTotal, 4), QStringLiteral("420,000"));
    EXPECT_EQ(cell(list, RsPaid, 4), QStringLiteral("100,000"));
    EXPECT_EQ(cell(list, RsOwed, 4), QStringLiteral("300,000"));
    EXPECT_EQ(list.grid()->sheet()->headerText(1, RsName), QStringLiteral("운전자명"));
    // An empty list has no totals row.
    list.Sp_ShowRentData({DrillTerm{DrillTerm::Car, DateBasis::Registered, 999999}});
    list.countRows();
    EXPECT_EQ(rows(list), 0);
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// A staff row counts the payments its member took: its list shows them alone, paid and owed.
TEST_F(RentSumTest, AStaffMembersListShowsThePaymentsThatMemberTook) {
    const int k5 = model("K5", 1001);
    const int a = order({.car = car("12가1234", k5, 0), .total = 300000});
    shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt, PaidDt, AdminCd) VALUES "
                           "(?, '1', 100000, '2024-05-12', 5), (?, '1', 50000, '2024-05-12', 6), "
                           "(?, '13', 20000, '2024-05-12', 5)"),
            {a, a, a});
    // The contract is for 300,000. Member 5 took 100,000 and entered the 20,000 loss, leaving
    // 180,000; member 6 took 50,000, leaving 250,000. With no member, both payments and the loss
    // count: 300,000 - 150,000 - 20,000 = 130,000.
    const struct {
        int member; // 0: every payment
        const char *paid, *owed;
    } cases[] = {{5, "100,000", "180,000"}, {6, "50,000", "250,000"}, {0, "150,000", "130,000"}};
    // One list serves the three cases, so each call must replace the terms of the one before. The
    // last case, without terms, would fail if the narrowing to one member stayed behind.
    dlgRentSumList list(nullptr);
    for (const auto& c : cases) {
        DrillCondition terms;
        if (c.member)
            terms << DrillTerm{DrillTerm::Code, DateBasis::Registered, c.member, {}, DrillTerm::PaidBy};
        list.Sp_ShowRentData(terms);
        list.countRows();
        ASSERT_EQ(rows(list), 2) << c.member;
        // With a single contract the totals row must repeat its figures, which shows that the
        // totals are narrowed to the member's payments too.
        for (int row : {1, 2}) {
            EXPECT_EQ(cell(list, RsPaid, row), QString::fromLatin1(c.paid)) << c.member << " row " << row;
            EXPECT_EQ(cell(list, RsOwed, row), QString::fromLatin1(c.owed)) << c.member << " row " << row;
        }
    }
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(RentSumTest, TheDateOptionWritesThePeriodsAndSizesTheirColumns) {
    order({.start = "2023-05-01"});
    // An option outside the known ones, here "9", is written in the style of "1" but has a column
    // width of its own, 24 instead of 26.5.
    const struct {
        const char* stp5;
        const char* period;
        double width;
    } cases[] = {{"0", "23년 05월 01일 10시 30분~23년 05월 03일 10시 30분", 38},
                 {"1", "2023-05-01 10:30~2023-05-03 10:30", 26.5},
                 {"2", "23-05-01 10:30~23-05-03 10:30", 23},
                 {"9", "2023-05-01 10:30~2023-05-03 10:30", 24}};
    for (const auto& c : cases) {
        setup("1", c.stp5);
        // Built anew for each option, after setup(), so that headings and periods come from the
        // settings just read.
        dlgRentSumList list(nullptr);
        list.Sp_ShowRentData({});
        list.countRows();
        EXPECT_EQ(cell(list, RsPeriod, 1), QString::fromUtf8(c.period)) << c.stp5;
        EXPECT_DOUBLE_EQ(RentSumPeriodWidth(QString::fromLatin1(c.stp5)), c.width);
        EXPECT_EQ(list.grid()->sheet()->headerText(1, RsName), QStringLiteral("예약자명"));
    }
    EXPECT_EQ(RentSumDateStyle(QStringLiteral("7")), QStringLiteral("1"));
}

TEST_F(RentSumTest, TheDateFilterTakesBothPickedDaysAndKeepsTheCallersCondition) {
    // Must be in place before the list is built, because the pickers get their first values then:
    // the first day of the clock's month, 2024-06-01, and its current day, 2024-06-20.
    FixedClock clock{QDateTime(QDate(2024, 6, 20), QTime(12, 0), QTimeZone("Asia/Seoul"))};
    // The first two contracts start on the first and last day of the range picked below, the third
    // one day after it, and the fourth inside it but at another branch. Planned ends fall two days
    // after the start, so the end day check on 2024-06-03 finds the third alone.
    order({.start = "2024-05-01", .agent = gimpo});
    order({.start = "2024-05-31", .agent = gimpo});
    order({.start = "2024-06-01", .agent = gimpo});
    order({.start = "2024-05-15", .agent = jeju});
    dlgRentSumList list(nullptr);
    auto* days = list.findChild<QComboBox*>(QStringLiteral("CbDays"));
    auto* from = list.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"));
    auto* to = list.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"));
    // findChild returns null when no child has that object name, so renaming a control stops the
    // test here instead of crashing it.
    ASSERT_TRUE(days && from && to);
    EXPECT_EQ(days->currentText(), QStringLiteral("- 일시검색 -"));
    EXPECT_EQ(from->date(), QDate(2024, 6, 1));
    EXPECT_EQ(to->date(), QDate(2024, 6, 20));
    list.Sp_ShowRentData({DrillTerm{DrillTerm::Branch, DateBasis::Registered, gimpo}});
    list.countRows();
    EXPECT_EQ(rows(list), 4); // three and the totals
    days->setCurrentIndex(1);
    from->setDate(QDate(2024, 5, 1));
    to->setDate(QDate(2024, 5, 31));
    // Index 1 filters by start day, with both ends included. The dispatch dates are all
    // 2024-05-10, so a filter on those would have let R0003 in. R0004 stays out only because the
    // branch term still applies beside the filter.
    list.BtnSerch_Click();
    list.countRows();
    ASSERT_EQ(rows(list), 3);
    EXPECT_EQ(cell(list, RsOrderNo, 1), QStringLiteral("R0001"));
    EXPECT_EQ(cell(list, RsOrderNo, 2), QStringLiteral("R0002"));
    // The end before the start: nothing.
    from->setDate(QDate(2024, 6, 1));
    list.BtnSerch_Click();
    list.countRows();
    EXPECT_EQ(rows(list), 0);
    // The pickers still hold the reversed range; at index 0 they are ignored, and the branch's
    // three contracts come back with their totals.
    days->setCurrentIndex(0);
    list.BtnSerch_Click();
    list.countRows();
    EXPECT_EQ(rows(list), 4);
    // The end day filter.
    EXPECT_EQ(selected({}, 2, "2024-06-03", "2024-06-03"), QStringList{QStringLiteral("R0003")});
    EXPECT_FALSE(gBusy);
}

TEST_F(RentSumTest, TheCarButtonsKeepTheOpenListAndItsFilterAReportStartsAfresh) {
    const int k5 = model("K5", 1001);
    const int car1 = car("12가1234", k5, 0), car2 = car("34나5678", k5, 0);
    order({.start = "2024-05-01", .car = car1});
    order({.start = "2024-05-02", .car = car2});
    order({.start = "2024-04-02", .car = car2});
    QWidget main;
    main.show();
    // The parent is not modal, so the list opens beside it and the call returns the list at once.
    dlgRentSumList* list = dlgRentSumList::OpenKeeping({DrillTerm{DrillTerm::Car, DateBasis::Registered, car1}}, &main);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(list->isModal());
    // The filter is set but no search is started. The next OpenKeeping() must pick it up from the
    // controls.
    list->findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(1);
    list->findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(QDate(2024, 5, 1));
    list->findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(QDate(2024, 5, 31));
    EXPECT_EQ(dlgRentSumList::OpenKeeping({DrillTerm{DrillTerm::Car, DateBasis::Registered, car2}}, &main), list);
    list->countRows();
    // The second car has contracts in May and April. The kept May filter leaves R0002 and the
    // totals row; a lost filter would give 3 rows.
    ASSERT_EQ(rows(*list), 2);
    EXPECT_EQ(cell(*list, RsOrderNo, 1), QStringLiteral("R0002"));
    // A report's figure replaces it with a fresh list.
    dlgRentSumList* fresh = dlgRentSumList::OpenFresh({DrillTerm{DrillTerm::Car, DateBasis::Registered, car2}}, &main);
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(dlgRentSumList::Shown(), fresh);
    EXPECT_EQ(fresh->findChild<QComboBox*>(QStringLiteral("CbDays"))->currentIndex(), 0);
    fresh->countRows();
    // Both contracts of the second car and the totals, since the new list starts without a date
    // filter.
    EXPECT_EQ(rows(*fresh), 3);
    fresh->close();
    // Closing may finish only once the event loop runs, so the test waits for the shared pointer
    // to clear instead of checking it straight away.
    EXPECT_TRUE(QTest::qWaitFor([] { return dlgRentSumList::Shown() == nullptr; }));
}

// A modal dialog blocks input to other windows, so the list has to run in a modal dialog on top of
// it. OpenKeeping() then returns only after that dialog has ended, and gives null because no open
// list is left to hand back.
TEST_F(RentSumTest, OverAModalDialogTheListRunsAsADialogOfItsOwn) {
    order({});
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    QString host;
    QWidget* hostParent = nullptr;
    int listed = 0;
    // Has to be set up before OpenKeeping(), which does not return while the dialog is open. What
    // the script sees is copied into the variables above and checked afterwards, when dialog and
    // list are closed.
    DialogScript script([&](QDialog& d) {
        host = d.objectName();
        hostParent = d.parentWidget();
        dlgRentSumList* open = dlgRentSumList::Shown();
        // If the list is not inside this dialog, the script ends the dialog and listed stays 0, so
        // the test fails on the count instead of hanging.
        if (!open || open->window() != &d)
            return int(QDialog::Rejected);
        open->countRows();
        listed = rows(*open);
        open->close(); // the list's own close ends its dialog
        return d.result();
    });
    EXPECT_EQ(dlgRentSumList::OpenKeeping({}, &dialog), nullptr);
    EXPECT_EQ(host, QStringLiteral("dlgRentSumListHost"));
    EXPECT_EQ(hostParent, &dialog);
    EXPECT_EQ(listed, 2);
    EXPECT_TRUE(QTest::qWaitFor([] { return dlgRentSumList::Shown() == nullptr; }));
}

// Every tenth of the 111,111 contracts has status 1, which drops 11,111 and leaves 100,000. The
// start time follows from the start day, so each day in the list holds 370 or 371 contracts with
// the same date and time. Their order rests on OrderID alone, and windows that broke such ties
// differently would repeat or skip rows.
TEST_F(RentSumTest, AHundredThousandContractsAreWalkedWindowByWindowInTheStatementsOrder) {
    shopSql(QStringLiteral(
        "INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, OrderToTalAmt, OrderMoney, OverMoney) "
        "SELECT 'B' || g, CASE WHEN g % 10 = 0 THEN '1' ELSE '3' END, "
        "to_char(date '2024-01-01' + (g % 300), 'YYYY-MM-DD'), lpad((g % 3)::text, 2, '0'), '00', g % 1000, 10, 1 "
        "FROM generate_series(1, 111111) AS g"));
    // Payments also go to contracts of status 1, so a paid total that forgot to leave those out
    // would come out too high.
    shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt) SELECT OrderID, '1', 5 FROM RentOrder "
                           "WHERE OrderNo LIKE 'B%' AND OrderID % 2 = 0"));
    QSqlQuery expect = shopSql(QStringLiteral("SELECT OrderNo FROM RentOrder WHERE OrderStatus NOT IN ('1', '5') "
                                              "ORDER BY S_Dt, S_Time, S_Min, OrderID"));
    dlgRentSumList list(nullptr);
    list.Sp_ShowRentData({});
    list.countRows();
    ASSERT_EQ(rows(list), 100001);
    int r = 0;
    // Counted rather than checked row by row, so that a shifted window gives one failure and not
    // thousands.
    int mismatches = 0;
    while (expect.next())
        if (cell(list, RsOrderNo, ++r) != expect.value(0).toString())
            ++mismatches;
    EXPECT_EQ(r, 100000);
    EXPECT_EQ(mismatches, 0);
    // After the walk through the whole list the pager must hold fewer rows than it has shown,
    // which proves that it lets windows go.
    EXPECT_LT(list.pager()->heldRows(), 100000);
    // Leaving out status 1 is enough here, because this test creates contracts of status 1 and 3
    // only.
    const qint64 total = shopScalar(QStringLiteral("SELECT sum(OrderToTalAmt) FROM RentOrder WHERE OrderStatus <> '1'")).toLongLong();
    const qint64 paid = shopScalar(QStringLiteral("SELECT sum(PaidAmt) FROM OrderPayment P JOIN RentOrder R USING (OrderID) "
                                                  "WHERE R.OrderStatus <> '1'")).toLongLong();
    // Reads the raw values; the cell text has thousands separators and would not convert.
    EXPECT_EQ(list.grid()->sheet()->value(RsTotal, 100001).toLongLong(), total);
    EXPECT_EQ(list.grid()->sheet()->value(RsPaid, 100001).toLongLong(), paid);
    EXPECT_EQ(list.grid()->sheet()->value(RsOwed, 100001).toLongLong(), total - paid);
    // 100,000 contracts at 10 each. The 1 of OverMoney on each contract must stay out of the rent,
    // or the sum would be 1,100,000.
    EXPECT_EQ(list.grid()->sheet()->value(RsRent, 100001).toLongLong(), 1000000);
}

} // namespace
