// The monthly report by grouping: its grouped statement against the real server (what counts, the
// payment groups, the bases and periods, the installation's return switch), the drill-down terms of
// a row and what they select, and the window's rows, figures, moves and messages.
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "reports/RentSum.h"
#include "reports/RentSumListStore.h"
#include "reports/ui/frmPrintMonthSum.h"
#include "reports/ui/frmRentSum.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>
#include <memory>

namespace {

// Fixture for tests that go straight to the reading and drill-down functions. The insert helpers
// return the server's own ids, read() runs the grouped statement, and selected() runs the list
// statement that a drill-down leads to, so a test can compare what a row counts with what it
// opens.
class RentSumStoreTest : public DbTest {
protected:
    MessageCapture msgs;
    // Numbers the contracts G1, G2 and so on in the order a test inserts them. The test framework
    // builds a new fixture object for each test, so the count restarts and a test can name its
    // contracts by position.
    int m_no = 0;
    int seoul = 0, sedan = 0, k5 = 0, car1 = 0, car2 = 0;
    void SetUp() override {
        DbTest::SetUp();
        // Rows that refer to others go first: payments before contracts, contracts before the cars
        // and branches they name. Customer, Admin, BasicCode and CarCode are not emptied here, so
        // a test should not assume that its own rows are alone in those tables.
        for (const char* t : {"EstimateSub", "EstimateMst", "OrderPayment", "RentOrder", "Car", "Agent"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Both are globals that outlive a test. A test that stopped halfway could leave a branch
        // user or the busy flag set and so change the results of the next one.
        gAgentCd = 0;
        gBusy = false;
        seoul = shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus, RegDt) VALUES ('서울점', '0', now()) "
                                          "RETURNING AgentCd"))
                    .toInt();
        // The order of these inserts matters: the model below stores this class code as its
        // CarType, and car() stores the model id k5 in every car it inserts.
        sedan = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('11', '중형') "
                                          "RETURNING BasicCd"))
                    .toInt();
        k5 = shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm, CarType, KorType, CarAmtType, RegDt) "
                                       "VALUES ('K5', ?, '1', '0', now()) RETURNING CarSubID"),
                        {sedan})
                 .toInt();
        car1 = car("12가1234");
        car2 = car("34나5678");
    }
    // Status 1 is a car that counts towards the rental rate. The first test sets the cars to
    // status 2 and the rate then comes back empty.
    int car(const char* no, const char* status = "1") {
        return shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, CarSubID, RegDt) VALUES (?, ?, ?, now()) "
                                         "RETURNING CarID"),
                          {QString::fromUtf8(no), QString::fromLatin1(status), k5})
            .toInt();
    }
    // A level of 0 is stored as NULL, not as the number 0, which puts the customer in the level
    // grouping's row of none.
    int customer(const char* name, int level) {
        return shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, CustLevel, RegDt) VALUES (?, ?, now()) "
                                         "RETURNING CustCd"),
                          {QString::fromUtf8(name), level ? QVariant(level) : QVariant(QMetaType(QMetaType::Int))})
            .toInt();
    }
    // A contract with usable defaults: status 3 is counted, and dispatch on 6 March and return on
    // 8 March 2012 at the same hour give a period of exactly two days. Tests set fields by
    // designated initializers, which must follow the declaration order, so moving a field here can
    // break their compilation.
    struct Order {
        const char* status = "3";
        const char* kind = "0";
        const char* reg = "2012-03-05 10:00";
        const char* in = "2012-03-06 10:00";
        const char* out = "2012-03-08 10:00";
        int car = -1; // -1 the first car, 0 none
        // For the branch, customer and member codes 0 means none and is stored as NULL. A contract
        // without a branch belongs to the head office.
        int agent = 0;
        int cust = 0;
        int admin = 0;
        // A null pointer is stored as NULL, which is how a contract without a helper reaches the
        // row of none.
        const char* helper = nullptr;
        qint64 total = 100000;
    };
    // Inserts one contract and returns its OrderID. The same total goes into three amount columns
    // and the rate amount is 0, so a test controls the money with one number. The planned start
    // and end are fixed; the tests vary the registration, dispatch and return times instead. Those
    // last two are bound as plain text without a cast, which lets a test store an incomplete
    // return date such as 2012-1.
    int order(const Order& o) {
        // A NULL that still carries the integer type, so that the driver binds it as a missing
        // number rather than as a value of unknown type.
        const QVariant none(QMetaType(QMetaType::Int));
        const int carId = o.car < 0 ? car1 : o.car;
        return shopScalar(
                   QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, RegDt, InDt, OutDt, S_Dt, S_Time, "
                                  "S_Min, E_Dt, E_Time, E_Min, CarID, OrderAgentCd, CustCd, AdminCd, GaCarNo, "
                                  "OrderToTalAmt, OrderDeMoney, OrderMoney, OrderRateAmt) VALUES (?, ?, ?, ?::timestamp, "
                                  "?, ?, '2012-03-06', '10', '00', '2012-03-08', '10', '00', ?, ?, ?, ?, ?, ?, ?, ?, 0) "
                                  "RETURNING OrderID"),
                   {QStringLiteral("G%1").arg(++m_no), QString::fromLatin1(o.status), QString::fromLatin1(o.kind),
                    QString::fromLatin1(o.reg), QString::fromLatin1(o.in), QString::fromLatin1(o.out),
                    carId ? QVariant(carId) : none, o.agent ? QVariant(o.agent) : none,
                    o.cust ? QVariant(o.cust) : none, o.admin ? QVariant(o.admin) : none,
                    o.helper ? QVariant(QString::fromUtf8(o.helper)) : QVariant(QMetaType(QMetaType::QString)),
                    o.total, o.total, o.total})
            .toInt();
    }
    // Records one payment of a contract. The item goes into PayType, which the item grouping uses
    // as its key; the method goes into PaidType. A method or member of 0 becomes NULL, and a
    // payment without a member counts in the staff grouping's row of none.
    void pay(int orderId, const char* item, qint64 amount, const char* day = "2012-03-08", int method = 0,
             int admin = 0) {
        const QVariant none(QMetaType(QMetaType::Int));
        shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt, PaidDt, PaidType, AdminCd) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {orderId, QString::fromLatin1(item), amount, QString::fromLatin1(day),
                 method ? QVariant(method) : none, admin ? QVariant(admin) : none});
    }
    // Runs the grouped statement and indexes its records by key. Month 0 means the whole year, an
    // empty rent kind means all kinds and user 0 means no branch limit. Qt compares a null and an
    // empty string as equal, so QString() finds the row of none.
    QMap<QString, RentSumRecord> read(SumGroup g, SumBasis basis = SumBasis::Return, int month = 0,
                                      const QString& kind = {}, int user = 0, bool anyDate = false, int year = 2012) {
        RentSumQuery q;
        q.group = g;
        q.basis = basis;
        q.year = year;
        q.month = month;
        q.rentKind = kind;
        q.userAgentCd = user;
        q.returnAnyDate = anyDate;
        QList<RentSumRecord> list;
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns one. After a failure the function therefore carries on to CloseDB.
        EXPECT_TRUE(OpenDB());
        EXPECT_TRUE(ReadRentSum(q, &list));
        CloseDB();
        QMap<QString, RentSumRecord> out;
        for (const RentSumRecord& r : list) {
            // Checked before the insert, because QMap would silently replace the earlier record
            // and hide a grouping that returns the same key twice.
            EXPECT_FALSE(out.contains(r.key)) << qPrintable(r.key);
            out.insert(r.key, r);
        }
        return out;
    }
    static qint64 v(const RentSumRecord& r, Measure m) { return r.figures.v[m]; }
    // A set, for comparisons where the order has no meaning: the map sorts its keys as text, so
    // the id 10 would come before 9.
    static QSet<QString> keys(const QMap<QString, RentSumRecord>& records) {
        return {records.keyBegin(), records.keyEnd()};
    }
    // A member of staff with the code `code`, that the payments name.
    void staffMember(int code, const char* name) {
        shopSql(QStringLiteral("INSERT INTO Admin (AdminCd, AdminNm, LoginID, UseType) VALUES (?, ?, ?, '0')"),
                {code, QString::fromUtf8(name), QStringLiteral("m%1").arg(code)});
    }
    // Turns drill-down terms into the list statement, runs it with its bound parameters and
    // returns the first column, the order numbers, in the order the statement gives them.
    QStringList selected(const DrillCondition& terms) {
        RentSumFilter f;
        f.terms = terms;
        const ListQuery q = RentSumListQuery(f);
        QSqlQuery rows = shopSql(q.sql(), q.params);
        QStringList out;
        while (rows.next())
            out << rows.value(0).toString();
        return out;
    }
};

// One paid contract in the branch, with a member and a method on each payment, stands against
// unpaid head office contracts. The amounts differ enough that a wrong join shows at once:
// counting the paid contract once per payment would give 900,000 instead of 300,000.
TEST_F(RentSumStoreTest, ContractsCountOncePerGroupAndPaymentGroupsOncePerPaymentKind) {
    staffMember(7, "칠직원");
    staffMember(8, "팔직원");
    const int kim = customer("김철수", 0);
    const int a = order({.agent = seoul, .cust = kim, .total = 300000});
    pay(a, "0", 100000, "2012-03-05", 11, 7);
    pay(a, "1", 150000, "2012-03-08", 12, 7);
    pay(a, "13", 20000, "2012-03-08", 12, 8);
    order({.kind = "4", .car = car2, .total = 50000}); // no payments, head office
    // Statuses 1 and 5 must stay out. The head office count below is 2, not 4, because of these
    // two contracts.
    order({.status = "1", .total = 9});
    order({.status = "5", .total = 9});
    // This one has the counted status and no car. Its total of 9 can be recognised in the sums
    // below, as in 50,000 + 9 = 50,009 for the staff's row of none.
    order({.car = 0, .total = 9});
    const auto branches = read(SumGroup::Branch);
    // Stops the test if a row is missing, since reading an absent key from the map would give an
    // empty record and misleading failures further down. The null key sorts first.
    ASSERT_EQ(branches.keys(), (QStringList{QString(), QString::number(seoul)}));
    EXPECT_EQ(v(branches[QString()], MTotalCnt), 2); // the contract without a car too
    // The 50,000 is the contract of rent kind 4 alone; the contract without a car has kind 0 and
    // adds nothing to this figure.
    EXPECT_EQ(v(branches[QString()], MTempAmt), 50000);
    EXPECT_EQ(v(branches[QString()], MPaidIn), 0);
    const RentSumRecord& s = branches[QString::number(seoul)];
    EXPECT_EQ(v(s, MTotalAmt), 300000);
    // Items 0 and 1 add up here, 100,000 + 150,000. Item 13 has a figure of its own, and both are
    // taken off the total to give what is owed: 30,000.
    EXPECT_EQ(v(s, MPaidIn), 250000);
    EXPECT_EQ(v(s, MPaid13), 20000);
    EXPECT_EQ(v(s, MOwed), 300000 - 250000 - 20000);
    // One eleventh of the total: 300,000 / 11 = 27,272.7, rounded to 27,273.
    EXPECT_EQ(v(s, MVat), 27273);
    EXPECT_EQ(s.gap, QStringLiteral("2일 0:00:00"));
    // Both cars in service count here although the branch rented out one of them, so the rate is 1
    // of 2, or 50 percent.
    EXPECT_EQ(s.cars, 2);
    EXPECT_EQ(s.rate(), QStringLiteral("50.00%"));
    // The contract without a car is in the car grouping's row of no car alone.
    EXPECT_EQ(keys(read(SumGroup::Car)), (QSet<QString>{QString(), QString::number(car1), QString::number(car2)}));
    EXPECT_EQ(v(read(SumGroup::CarModel)[QString()], MTotalAmt), 9);
    EXPECT_EQ(keys(read(SumGroup::Customer)), (QSet<QString>{QString(), QString::number(kim)}));
    // Two methods: the contract twice, each time with its full total; the unpaid one nowhere.
    const auto methods = read(SumGroup::Method);
    // The totals of a payment grouping must not be added together: the one contract of 300,000
    // would come to 600,000 over its two methods.
    ASSERT_EQ(methods.keys(), (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
    EXPECT_EQ(v(methods[QStringLiteral("11")], MTotalAmt), 300000);
    EXPECT_EQ(v(methods[QStringLiteral("11")], MPaidIn), 100000);
    EXPECT_EQ(v(methods[QStringLiteral("12")], MTotalAmt), 300000);
    EXPECT_EQ(v(methods[QStringLiteral("12")], MPaid13), 20000);
    EXPECT_EQ(read(SumGroup::Item).keys(), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("13")}));
    // The staff's row of none holds the two contracts without a payment.
    const auto staff = read(SumGroup::Staff);
    ASSERT_EQ(keys(staff), (QSet<QString>{QStringLiteral("7"), QStringLiteral("8"), QString()}));
    // Member 7 took two payments on the same contract, 100,000 and 150,000, and they come together
    // in one record.
    EXPECT_EQ(v(staff[QStringLiteral("7")], MPaidIn), 250000);
    EXPECT_EQ(v(staff[QString()], MTotalCnt), 2);
    EXPECT_EQ(v(staff[QString()], MTotalAmt), 50009);
    // A payment of no known member: the built-in login's.
    pay(a, "2", 3000, "2012-03-08");
    // The same contract now counts for members 7 and 8 and in the row of none as well, so that row
    // goes from 2 to 3.
    EXPECT_EQ(v(read(SumGroup::Staff)[QString()], MTotalCnt), 3);
    EXPECT_EQ(v(read(SumGroup::Staff)[QString()], MPaid2), 3000);
    // The rent kind and the user's branch.
    EXPECT_EQ(read(SumGroup::Branch, SumBasis::Return, 0, QStringLiteral("4")).keys(), (QStringList{QString()}));
    EXPECT_EQ(read(SumGroup::Branch, SumBasis::Return, 0, {}, seoul).keys(), (QStringList{QString::number(seoul)}));
    // The branch limit also cuts the car rows: car2 was rented by the head office, and the
    // contract without a car has no branch, so car1 is left alone.
    EXPECT_EQ(read(SumGroup::Car, SumBasis::Return, 0, {}, seoul).keys(), (QStringList{QString::number(car1)}));
    // No car in service: the rate stays empty, the figures do not.
    shopSql(QStringLiteral("UPDATE Car SET CarStatus = '2'"));
    const RentSumRecord idle = read(SumGroup::Branch).value(QString::number(seoul));
    EXPECT_EQ(idle.rate(), QString());
    EXPECT_EQ(v(idle, MTotalAmt), 300000);
}

// Each grouping of a month adds up to its contracts: a contract without a car, a customer, a level,
// a 조력자 or a payment of a known member in the grouping's row of none (the Null key); the staff
// count a contract once per member who took its payments.
TEST_F(RentSumStoreTest, EveryGroupingOfAMonthAddsUpToItsContractsWithTheRowOfNone) {
    // The contract totals double from 1,000 to 16,000, so a sum shows which contracts are in it:
    // 15,000 is the first four, without the last one, whose status 5 is not counted.
    staffMember(7, "칠직원");
    const int vip = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('15', 'VIP') "
                                              "RETURNING BasicCd"))
                        .toInt();
    const int kim = customer("김철수", vip), lee = customer("이영희", 0);
    pay(order({.agent = seoul, .cust = kim, .helper = "김기사", .total = 1000}), "1", 500, "2012-03-08", 0, 7);
    pay(order({.car = 0, .cust = lee, .total = 2000}), "1", 300); // the built-in login's payment
    order({.car = 0, .total = 4000});                             // no customer, no payment
    // The customer code has no row in Customer. The contract must still appear, in the row of none
    // of both the customer and the level groupings; an inner join would lose it and the sums would
    // fall to 7,000.
    const int d = order({.cust = 999999, .total = 8000});         // a customer since gone
    pay(d, "1", 200, "2012-03-08", 0, 7);
    pay(d, "2", 100);
    order({.status = "5", .car = 0, .total = 16000});
    // Expected count and amount over all rows, then the count in the row of none. The staff come
    // to 5 contracts and 23,000 because the 8,000 contract was paid to member 7 and also to the
    // built-in login, so it counts twice: 15,000 + 8,000.
    const struct {
        SumGroup g;
        qint64 count, amount, noneCount;
    } cases[] = {
        {SumGroup::Branch, 4, 15000, 3},   {SumGroup::CarModel, 4, 15000, 2}, {SumGroup::Car, 4, 15000, 2},
        {SumGroup::Customer, 4, 15000, 2}, {SumGroup::Level, 4, 15000, 3},    {SumGroup::Helper, 4, 15000, 3},
        {SumGroup::Staff, 5, 23000, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.g));
        // March on the return basis takes in all the contracts, as they share the default return
        // date of 8 March.
        const auto records = read(c.g, SumBasis::Return, 3);
        qint64 count = 0, amount = 0;
        for (const RentSumRecord& r : records)
            count += v(r, MTotalCnt), amount += v(r, MTotalAmt);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(amount, c.amount);
        EXPECT_EQ(v(records.value(QString()), MTotalCnt), c.noneCount);
    }
}

// The totals 1, 10 and 100 make each sum spell out its contracts: 110 is the second and third, 111
// is all three. The dates sit on the edges of a month or year, one minute before or exactly at
// midnight.
TEST_F(RentSumStoreTest, EachBasisReadsItsYearOrMonthAndTheSwitchOpensTheReturnMonth) {
    const int a = order({.reg = "2012-03-31 23:59", .in = "2012-02-28 10:00", .out = "2013-01-01 09:00", .total = 1});
    const int b = order({.reg = "2012-04-01 00:00", .in = "2012-03-01 00:00", .out = "2012-03-31 23:00", .total = 10});
    // The return date is the unfinished text 2012-1. It counts in the year 2012, giving 110, but
    // in no month checked here except when the switch lifts the month.
    order({.reg = "2011-12-31 23:59", .in = "2011-12-31 10:00", .out = "2012-1", .total = 100});
    // None of the contracts names a branch, so the head office row carries the whole sum. A
    // missing row reads as 0.
    auto amount = [&](SumBasis basis, int month, bool anyDate = false) {
        return v(read(SumGroup::Branch, basis, month, {}, 0, anyDate).value(QString()), MTotalAmt);
    };
    const struct {
        SumBasis basis;
        qint64 year, march;
    } cases[] = {
        {SumBasis::Registered, 11, 1},
        {SumBasis::Dispatch, 11, 10},
        {SumBasis::Return, 110, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(amount(c.basis, 0), c.year) << int(c.basis);
        EXPECT_EQ(amount(c.basis, 3), c.march) << int(c.basis);
        // The switch affects the return basis alone, and there it lifts the year too: 111 includes
        // the contract returned in 2013.
        EXPECT_EQ(amount(c.basis, 3, true), c.basis == SumBasis::Return ? 111 : c.march) << int(c.basis);
    }
    // On the year tab the switch has no effect, so the contract returned in 2013 stays out.
    EXPECT_EQ(amount(SumBasis::Return, 0, true), 110);
    // The payment month: the period's payments, column 5 what was received; a staff member paid
    // in three months has one record for the year with its sums.
    staffMember(7, "칠직원");
    // Five payments to one member over two contracts. Those of 2012 are 1,000 + 2,000 + 4,000 +
    // 8,000 = 15,000; the 16,000 on 1 January 2013 falls outside.
    pay(a, "1", 1000, "2012-01-10", 0, 7);
    pay(a, "1", 2000, "2012-03-10", 0, 7);
    pay(b, "2", 4000, "2012-03-11", 0, 7);
    pay(b, "1", 8000, "2012-11-30", 0, 7);
    pay(b, "1", 16000, "2013-01-01", 0, 7);
    const auto year = read(SumGroup::Staff, SumBasis::Paid);
    ASSERT_EQ(year.keys(), (QStringList{QStringLiteral("7")}));
    EXPECT_EQ(v(year[QStringLiteral("7")], MTotalCnt), 2);
    EXPECT_EQ(v(year[QStringLiteral("7")], MTotalAmt), 15000);
    // The contracts' own totals, 1 + 10, each taken once however many payments the contract had in
    // the period.
    EXPECT_EQ(v(year[QStringLiteral("7")], MSettled), 11);
    EXPECT_EQ(v(year[QStringLiteral("7")], MPaid2), 4000);
    const auto march = read(SumGroup::Staff, SumBasis::Paid, 3);
    // March holds 2,000 + 4,000, one payment from each contract.
    EXPECT_EQ(v(march[QStringLiteral("7")], MTotalAmt), 6000);
    EXPECT_TRUE(read(SumGroup::Staff, SumBasis::Paid, 2).isEmpty());
}

// Checks a drill-down in two steps: the terms built from a row's key, and the contracts those
// terms then select from the database. Terms that look right but select other contracts than the
// row counted would fail the second step.
TEST_F(RentSumStoreTest, ARowsDrillDownNamesItsCodeUserBranchAndPeriodAndSelectsThem) {
    const int vip = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('15', 'VIP') "
                                              "RETURNING BasicCd"))
                        .toInt();
    const int kim = customer("김철수", vip), lee = customer("이영희", 0);
    staffMember(7, "칠직원");
    // The apostrophe would end a text literal if the name were pasted into the statement, and the
    // percent sign is a wildcard in LIKE. The second contract's helper has the same name without
    // the last characters and must not be selected with this one.
    const int a = order({.cust = kim, .admin = 3, .helper = "O'Neil %"});
    order({.car = car2, .agent = seoul, .cust = lee, .admin = 7, .helper = "O'Neil"});
    order({.kind = "4", .cust = kim, .helper = "O'Neil %"}); // another rent kind
    order({.car = 0, .cust = kim, .admin = 3});                 // no car
    // The sole payment of this test. The second contract was registered by member 7 but not paid
    // to him, so the staff row of 7 selects the first contract and leaves the second to the row of
    // none.
    pay(a, "1", 1000, "2012-03-08", 0, 7);
    // G3, the contract of the other rent kind, is absent from every expected list, because the
    // rent kind term must hold it back.
    const QString A = QStringLiteral("G1"), B = QStringLiteral("G2"), D = QStringLiteral("G4");
    using T = DrillTerm;
    const auto Out = DateBasis::Return;
    const T march{T::Month, Out, 0, {QStringLiteral("2012-03")}};
    const T general{T::RentKind, DateBasis::Registered, 0, {QStringLiteral("0")}};
    RentSumQuery q;
    q.year = 2012;
    q.month = 3;
    q.rentKind = QStringLiteral("0"); // the row's rent kind
    // Every row counts the contracts with a car and without, those of its rent kind.
    const struct {
        SumGroup group;
        QString key;
        T code;
        QStringList expect;
    } cases[] = {
        {SumGroup::Branch, QString(), T{T::HeadOffice}, {A, D}},
        {SumGroup::Branch, QString::number(seoul), T{T::Branch, DateBasis::Registered, seoul}, {B}},
        {SumGroup::Customer, QString::number(kim), T{T::Code, DateBasis::Registered, kim, {}, T::CustCd}, {A, D}},
        {SumGroup::Car, QString::number(car2), T{T::Code, DateBasis::Registered, car2, {}, T::CarID}, {B}},
        {SumGroup::Car, QString(), T{T::NoCar}, {D}},
        {SumGroup::CarModel, QString(), T{T::NoCar}, {D}},
        {SumGroup::CarClass, QString::number(sedan), T{T::Code, DateBasis::Registered, sedan, {}, T::CarType}, {A, B}},
        {SumGroup::Level, QString::number(vip), T{T::Code, DateBasis::Registered, vip, {}, T::CustLevel}, {A, D}},
        {SumGroup::Level, QString(), T{T::NoLevel}, {B}},
        // The contracts whose payments the member took, as the row counts them; those without one.
        {SumGroup::Staff, QStringLiteral("7"), T{T::Code, DateBasis::Registered, 7, {}, T::PaidBy}, {A}},
        {SumGroup::Staff, QString(), T{T::NoStaff}, {B, D}},
        {SumGroup::Helper, QStringLiteral("O'Neil %"), T{T::Helper, DateBasis::Registered, 0, {QStringLiteral("O'Neil %")}},
         {A}},
        {SumGroup::Helper, QString(), T{T::NoHelper}, {D}},
    };
    for (const auto& c : cases) {
        q.group = c.group;
        // The third argument is the text of the count cell and the last one tells whether the row
        // is the totals row. Either can stop the drill-down, as the checks further down show.
        const RentSumDrill d = RentSumDrillTerms(q, c.key, QStringLiteral("1"), false);
        ASSERT_EQ(d.outcome, RentSumDrill::Terms) << qPrintable(c.key);
        // The comparison covers the order too: the row's own code first, then the rent kind, then
        // the period.
        EXPECT_EQ(d.terms, (DrillCondition{c.code, general, march})) << int(c.group) << qPrintable(c.key);
        EXPECT_EQ(selected(d.terms), c.expect) << int(c.group) << qPrintable(c.key);
    }
    // The user's branch, the year tab on the booking basis.
    q.group = SumGroup::Car;
    // With month 0 the period becomes a year term, and with the rent kind cleared its term
    // disappears. The user's branch takes the place between the code and the period.
    q.month = 0;
    q.basis = SumBasis::Registered;
    q.userAgentCd = seoul;
    q.rentKind.clear();
    EXPECT_EQ(RentSumDrillTerms(q, QString::number(car2), QStringLiteral("1"), false).terms,
              (DrillCondition{T{T::Code, DateBasis::Registered, car2, {}, T::CarID},
                              T{T::UserBranch, DateBasis::Registered, seoul}, T{T::Year, DateBasis::Registered, 2012}}));
    // The totals row and an empty count open nothing; the payment groupings and basis refuse.
    EXPECT_EQ(RentSumDrillTerms(q, QString::number(car2), QStringLiteral("1"), true).outcome, RentSumDrill::Nothing);
    // A cell holding a single space counts as empty.
    EXPECT_EQ(RentSumDrillTerms(q, QString::number(car2), QStringLiteral(" "), false).outcome, RentSumDrill::Nothing);
    for (SumGroup g : {SumGroup::Method, SumGroup::Item}) {
        q.group = g;
        EXPECT_EQ(RentSumDrillTerms(q, QStringLiteral("1"), QStringLiteral("1"), false).outcome,
                  RentSumDrill::PaymentGroup);
    }
    // The staff grouping can drill down on the other bases, so this refusal comes from the payment
    // basis and not from the grouping.
    q.group = SumGroup::Staff;
    q.basis = SumBasis::Paid;
    EXPECT_EQ(RentSumDrillTerms(q, QStringLiteral("7"), QStringLiteral("1"), false).outcome, RentSumDrill::PaidBasis);
}

} // namespace

namespace {

// Adds the window itself to the database fixture. Tests open it for one grouping, work its real
// controls and read the sheet back, with the totals row kept apart from the data rows.
class RentSumWindowTest : public RentSumStoreTest {
protected:
    void SetUp() override {
        RentSumStoreTest::SetUp();
        gInstall.returnBasisNoMonthFilter = false;
    }
    // The drill opener and the status sink hold lambdas that refer to a test's local variables.
    // Those are gone once the test body ends, so both must be cleared before another test opens a
    // window.
    void TearDown() override {
        frmRentSum::setDrillOpener({});
        SetStatusSink({});
        gInstall.returnBasisNoMonthFilter = false;
        RentSumStoreTest::TearDown();
    }
    // Unlike staffMember(), this leaves the code to the server. A use type of 1 marks someone who
    // has left, and such a member gets no row on the payment basis.
    int staff(const char* name, const char* use = "0") {
        return shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, UseType) VALUES (?, ?) RETURNING AdminCd"),
                          {QString::fromUtf8(name), QString::fromLatin1(use)})
            .toInt();
    }
    // The grouping is a dynamic property and has to be set before the window is shown, because
    // opening already builds the headings and runs the first search.
    std::unique_ptr<frmRentSum> open(int gType) {
        auto f = std::make_unique<frmRentSum>();
        f->setProperty("gType", gType);
        f->resize(1300, 700);
        EXPECT_TRUE(ShowActivated(*f));
        return f;
    }
    // Column 1 and the key of every data row, the totals row left out.
    static QList<QPair<QString, QString>> rows(frmRentSum& f) {
        QList<QPair<QString, QString>> out;
        // The sheet takes the column first and then the row, both counted from 1. The totals are
        // in the last row until a header click moves them, so these helpers suit an unsorted grid;
        // an empty sheet gives an empty list.
        SpreadModel* s = f.grid()->sheet();
        for (int r = 1; r < s->maxRows(); ++r)
            out.append({s->text(1, r), s->text(41, r)});
        return out;
    }
    // The data row that carries `key`, 0 for none.
    static int rowOf(frmRentSum& f, const QString& key) {
        const auto listed = rows(f);
        for (int r = 0; r < listed.size(); ++r)
            if (listed[r].second == key)
                return r + 1;
        return 0;
    }
    static QTabWidget* tabs(frmRentSum& f) { return f.findChild<QTabWidget*>(QStringLiteral("TabControl")); }
    // Button 0 is the registration basis, 2 the return basis and 3 the payment month.
    static QRadioButton* opt(frmRentSum& f, int i) {
        return f.findChild<QRadioButton*>(QStringLiteral("OptType_%1").arg(i));
    }
};

TEST_F(RentSumWindowTest, EachGroupingHasItsCaptionHeadingAndRows) {
    // Fixes today's date, since the window opens on the current year and month; without it the
    // rows would depend on the day the tests run.
    FixedClock clock{QDateTime(QDate(2012, 3, 15), QTime(12, 0), QTimeZone("Asia/Seoul"))};
    // Removes the branch that SetUp inserted, so the head office row can be checked on its own.
    shopSql(QStringLiteral("DELETE FROM Agent"));
    const struct {
        int gType;
        const char* caption;
        const char* heading;
    } cases[] = {
        {0, "영업소별 월별 매출현황", "영업소"},   {1, "차종별 월별 매출현황", "차종"},
        {2, "차량모델별 월별 매출현황", "차량"},   {3, "고객별 월별 매출현황", "고객명"},
        {4, "차량번호별 월별 매출현황", "차량"},   {5, "고객구분별 월별 매출현황", "고객구분"},
        {6, "수납방식 월별 매출현황", "수납방식"}, {7, "입금항목 월별 매출현황", "입금항목"},
        {8, "직원별 월별 매출현황", "직원별"},     {9, "조력자 월별 매출현황", "조력자"},
    };
    for (const auto& c : cases) {
        auto f = open(c.gType);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.caption)) << c.gType;
        EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Panel1"))->text(), QString::fromUtf8(c.caption)) << c.gType;
        EXPECT_EQ(f->grid()->sheet()->headerText(1, 1), QString::fromUtf8(c.heading)) << c.gType;
        EXPECT_EQ(f->grid()->sheet()->maxCols(), 41) << c.gType;
        EXPECT_TRUE(f->grid()->sheet()->colHidden(41)) << c.gType;
        EXPECT_TRUE(f->grid()->sheet()->colHidden(0)) << c.gType;
        // The payment month basis can be chosen in the staff grouping alone.
        EXPECT_EQ(opt(*f, 3)->isEnabled(), c.gType == 8) << c.gType;
    }
    // Without branches the head office and the totals row; the payment items always 17 and 18.
    auto branches = open(0);
    EXPECT_EQ(rows(*branches), (QList<QPair<QString, QString>>{{QStringLiteral("본사"), QString()}}));
    EXPECT_EQ(branches->grid()->sheet()->text(1, 2), QStringLiteral(" -  합계  -"));
    auto items = open(7);
    SpreadModel* s = items->grid()->sheet();
    // The rows come from the list of items and not from payments, as this test has none: 17 items
    // with the codes 0 to 16, then the totals.
    ASSERT_EQ(s->maxRows(), 18);
    EXPECT_EQ(s->text(1, 1), QStringLiteral("계약금"));
    EXPECT_EQ(s->text(41, 1), QStringLiteral("0"));
    EXPECT_EQ(s->text(1, 17), QStringLiteral("기타요금"));
    EXPECT_EQ(s->text(41, 17), QStringLiteral("16"));
    EXPECT_EQ(s->text(1, 18), QStringLiteral(" -  합계  -"));
    // A code group without codes: the header rows alone, and no crash for a grouping that is none.
    shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicType = '03'"));
    EXPECT_EQ(open(6)->grid()->sheet()->maxRows(), 0);
    auto none = open(11);
    EXPECT_EQ(none->grid()->sheet()->maxRows(), 0);
    EXPECT_EQ(none->grid()->sheet()->headerText(1, 1), QString());
    // The early way out for an unknown grouping must also release the busy flag.
    EXPECT_FALSE(gBusy);
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// The year decides which customers are listed and the month tab decides which figures they show,
// so the row count and the sums are checked separately as each control changes.
TEST_F(RentSumWindowTest, TheCustomerReportOpensOnThisMonthOnceAndFollowsBasisTabAndYear) {
    FixedClock clock{QDateTime(QDate(2012, 3, 15), QTime(12, 0), QTimeZone("Asia/Seoul"))};
    const int kim = customer("김철수", 0), lee = customer("이영희", 0), park = customer("박민수", 0);
    order({.reg = "2012-03-02 10:00", .in = "2012-03-03 10:00", .out = "2012-03-05 10:00", .cust = kim, .total = 1250000});
    order({.reg = "2012-01-02 10:00", .in = "2012-01-03 10:00", .out = "2012-01-05 10:00", .cust = lee, .total = 7000});
    order({.reg = "2012-12-30 10:00", .in = "2012-12-31 10:00", .out = "2013-01-02 10:00", .cust = park, .total = 5});
    QStringList lines;
    SetStatusSink([&](const QString& line) { lines << line; });
    auto f = open(3);
    ASSERT_EQ(f->activateCount(), 1);
    // Opening must search once. A second search, for example from setting the month tab or the
    // basis in code, would show here.
    EXPECT_EQ(f->searchCount(), 1);
    EXPECT_EQ(tabs(*f)->currentIndex(), 3);
    EXPECT_EQ(tabs(*f)->tabText(0), QStringLiteral("       전 체       "));
    EXPECT_EQ(tabs(*f)->tabText(3), QStringLiteral("    3 월    "));
    EXPECT_EQ(tabs(*f)->tabText(12), QStringLiteral("    12월    "));
    EXPECT_TRUE(opt(*f, 2)->isChecked());
    SpreadModel* s = f->grid()->sheet();
    // Returned in 2012: 김철수 and 이영희; March's figures are 김철수's alone.
    const auto listed = rows(*f);
    ASSERT_EQ(listed.size(), 3);
    // The test leaves open which of the two customers comes first and finds the row instead; 3 -
    // kimRow below is then the other one, 2 for 1 and 1 for 2.
    const int kimRow = listed[0].first == QStringLiteral("김철수") ? 1 : 2;
    EXPECT_EQ(s->text(41, kimRow), QString::number(kim));
    EXPECT_EQ(s->text(5, kimRow), QStringLiteral("1,250,000"));
    EXPECT_EQ(s->text(4, 3 - kimRow), QString());
    EXPECT_EQ(s->text(39, kimRow), QStringLiteral("50.00%"));
    EXPECT_EQ(s->text(40, kimRow), QStringLiteral("2일 0:00:00"));
    EXPECT_EQ(listed[2], (QPair<QString, QString>{QStringLiteral("고객없음"), QString()}));
    EXPECT_EQ(s->text(5, 4), QStringLiteral("1,250,000"));
    // The caption names the year although the sum is that of the chosen month, March.
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("PlMain_0"))->text(),
              QStringLiteral("검색조건 : 2012년의 총 매출합계 : 1,250,000원"));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().contains(QStringLiteral("검색된 데이터는 1 건"))) << qPrintable(lines.last());
    // The booking basis lists 박민수 too; the year tab shows every figure.
    opt(*f, 0)->click();
    EXPECT_EQ(rows(*f).size(), 4);
    tabs(*f)->setCurrentIndex(0);
    // The three contracts together: 1,250,000 + 7,000 + 5.
    EXPECT_EQ(s->text(5, s->maxRows()), QStringLiteral("1,257,005"));
    // A year back: the captions, the tab kept, no contracts and a count of 0.
    tabs(*f)->setCurrentIndex(3);
    f->findChild<QToolButton*>(QStringLiteral("BtnMoveMonth_0"))->click();
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("PlMonth"))->text(), QStringLiteral("2011년"));
    EXPECT_EQ(tabs(*f)->tabText(0), QStringLiteral("    2011년도    "));
    EXPECT_EQ(tabs(*f)->currentIndex(), 3);
    // The sheet pointer taken before is still valid: a new search refills the same model.
    EXPECT_EQ(s->maxRows(), 2); // the row of none and the totals
    EXPECT_TRUE(lines.last().contains(QStringLiteral("검색된 데이터는 0 건"))) << qPrintable(lines.last());
    // The rate view keeps the name, the rate and the time.
    f->findChild<QToolButton*>(QStringLiteral("BtnMoveMonth_1"))->click();
    f->findChild<QCheckBox*>(QStringLiteral("ChkRate"))->click();
    EXPECT_TRUE(s->colHidden(5));
    EXPECT_FALSE(s->colHidden(39));
    EXPECT_FALSE(s->colHidden(40));
    EXPECT_FALSE(gBusy);
}

// The grid reads the figures where the window holds them: a header click puts those rows in order,
// the totals row keeps its colour wherever it lands, and a row drills into its own customer.
TEST_F(RentSumWindowTest, AHeaderClickSortsTheHeldRowsAndARowStillDrillsIntoItsOwnCode) {
    FixedClock clock{QDateTime(QDate(2012, 3, 15), QTime(12, 0), QTimeZone("Asia/Seoul"))};
    const int kim = customer("김철수", 0), lee = customer("이영희", 0);
    order({.reg = "2012-03-02 10:00", .in = "2012-03-03 10:00", .out = "2012-03-05 10:00", .cust = kim, .total = 1250000});
    order({.reg = "2012-01-02 10:00", .in = "2012-01-03 10:00", .out = "2012-01-05 10:00", .cust = lee, .total = 7000});
    QList<DrillCondition> drilled;
    frmRentSum::setDrillOpener([&](const DrillCondition& terms, QWidget*) { drilled << terms; });
    auto f = open(3);
    // On the year tab both customers have figures; on March the second would be blank, and a blank
    // count opens nothing.
    tabs(*f)->setCurrentIndex(0);
    SpreadModel* s = f->grid()->sheet();
    ASSERT_EQ(s->maxRows(), 4);
    // The sheet keeps no cells of its own and asks the window for each figure. A count above 0,
    // here or after the sorting, would mean that copies were made which could go out of step with
    // the rows.
    EXPECT_EQ(s->storedCellCount(), 0);
    const QColor totalsBack(204, 255, 204);
    const auto back = [s](int col, int row) { return s->data(s->index(row - 1, col - 1), Qt::BackgroundRole).value<QColor>(); };
    QHeaderView* header = f->grid()->horizontalHeader();
    // The totals row is sorted like any other. Being the largest amount it ends last when
    // ascending and first when descending, so its colour must follow the row and not a fixed
    // position. The order of the cases matters: the first click sorts ascending, the second turns
    // it round.
    const struct {
        Qt::SortOrder order;
        QStringList names; // column 1 from the top
        int totalsRow;
    } cases[] = {
        {Qt::AscendingOrder,
         {QStringLiteral("고객없음"), QStringLiteral("이영희"), QStringLiteral("김철수"), QStringLiteral(" -  합계  -")}, 4},
        {Qt::DescendingOrder,
         {QStringLiteral(" -  합계  -"), QStringLiteral("김철수"), QStringLiteral("이영희"), QStringLiteral("고객없음")}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.order));
        // Header sections count from 0, so section 4 is the sheet's column 5.
        Q_EMIT header->sectionClicked(4); // 총 매출현황 금액
        EXPECT_EQ(header->sortIndicatorOrder(), c.order);
        QStringList names;
        for (int r = 1; r <= 4; ++r)
            names << s->text(1, r);
        EXPECT_EQ(names, c.names);
        // Rows are looked up by name because rows() and rowOf() expect the totals at the bottom,
        // which the descending case breaks.
        const int kimRow = names.indexOf(QStringLiteral("김철수")) + 1, leeRow = names.indexOf(QStringLiteral("이영희")) + 1;
        EXPECT_EQ(s->text(5, kimRow), QStringLiteral("1,250,000"));
        EXPECT_EQ(s->text(41, kimRow), QString::number(kim));
        EXPECT_EQ(s->text(5, leeRow), QStringLiteral("7,000"));
        EXPECT_EQ(s->text(5, c.totalsRow), QStringLiteral("1,257,000"));
        EXPECT_EQ(back(5, c.totalsRow), totalsBack);
        EXPECT_NE(back(5, leeRow), totalsBack);
        // The row shown drills into its own customer; the totals row into nothing.
        drilled.clear();
        f->grid()->setActiveCell(4, leeRow);
        f->BtnFunc_Click(0);
        f->grid()->setActiveCell(4, c.totalsRow);
        f->BtnFunc_Click(0);
        // Two clicks, one drill-down: the customer's row opened and the totals row did not.
        ASSERT_EQ(drilled.size(), 1);
        ASSERT_FALSE(drilled[0].isEmpty());
        EXPECT_EQ(drilled[0][0], (DrillTerm{DrillTerm::Code, DateBasis::Registered, lee, {}, DrillTerm::CustCd}));
    }
    EXPECT_EQ(s->storedCellCount(), 0);
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// The members who registered the contracts and the one who took the payment differ on purpose, so
// the rows show which role a basis goes by.
TEST_F(RentSumWindowTest, StaffRowsFollowTheBasisAndTheDrillDownAnswersPerGrouping) {
    FixedClock clock{QDateTime(QDate(2012, 3, 15), QTime(12, 0), QTimeZone("Asia/Seoul"))};
    const int kang = staff("강감찬"), yoon = staff("윤봉길"), gone = staff("퇴사자", "1");
    const int a = order({.reg = "2012-02-01 10:00", .admin = kang});
    order({.reg = "2011-12-01 10:00", .admin = yoon});
    pay(a, "1", 50000, "2012-03-08", 0, yoon);
    QList<DrillCondition> drilled;
    frmRentSum::setDrillOpener([&](const DrillCondition& terms, QWidget*) { drilled << terms; });
    auto f = open(8);
    // Returned in 2012: both contracts, registered by 강감찬 and 윤봉길, and the row of none.
    EXPECT_EQ(rows(*f).size(), 3);
    // Registered in 2012: 강감찬's contract, whose payment 윤봉길 took.
    opt(*f, 0)->click();
    EXPECT_EQ(rows(*f), (QList<QPair<QString, QString>>{{QStringLiteral("강감찬"), QString::number(kang)},
                                                        {QStringLiteral("윤봉길"), QString::number(yoon)},
                                                        {QStringLiteral("직원없음"), QString()}}));
    // The payment month: every working member; the row counts the payments taken.
    opt(*f, 3)->click();
    // Looked up by code, since the payment basis lists every working member and other rows may
    // stand between these two.
    const int kangRow = rowOf(*f, QString::number(kang)), yoonRow = rowOf(*f, QString::number(yoon));
    ASSERT_GT(kangRow, 0);
    ASSERT_GT(yoonRow, 0);
    EXPECT_EQ(rowOf(*f, QString::number(gone)), 0);
    SpreadModel* s = f->grid()->sheet();
    EXPECT_EQ(s->text(5, yoonRow), QStringLiteral("50,000"));
    // Column 5 holds the 50,000 received, while this column holds the full total of the contract
    // it was paid on.
    EXPECT_EQ(s->text(16, yoonRow), QStringLiteral("100,000"));
    EXPECT_EQ(s->text(4, kangRow), QString());
    f->grid()->setActiveCell(4, yoonRow);
    f->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("입금월 기준 : 입금현황 발행하신 입금내역에서 확인이 가능합니다.!!!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("입금현황"));
    // On the return basis the member's row opens the contracts whose payments he took.
    opt(*f, 2)->click();
    f->grid()->setActiveCell(4, rowOf(*f, QString::number(yoon)));
    f->BtnFunc_Click(0);
    // The last row is the totals row. It must open nothing, which is why one drill-down is
    // expected below and not two.
    f->grid()->setActiveCell(4, s->maxRows());
    f->BtnFunc_Click(0);
    using T = DrillTerm;
    ASSERT_EQ(drilled.size(), 1);
    EXPECT_EQ(drilled[0], (DrillCondition{T{T::Code, DateBasis::Registered, yoon, {}, T::PaidBy},
                                          T{T::Month, DateBasis::Return, 0, {QStringLiteral("2012-03")}}}));
    // Runs the captured terms against the database. The contract he registered himself has no
    // payment and is not among the results.
    EXPECT_EQ(selected(drilled[0]), QStringList{QStringLiteral("G1")});
    // The payment groupings refuse.
    auto methods = open(6);
    methods->grid()->setActiveCell(4, 1);
    methods->BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().text, QStringLiteral("수납방식 및 입금타입은 대여내역은 지원하지 않습니다.!!!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("대여내역"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_EQ(drilled.size(), 1);
}

TEST_F(RentSumWindowTest, ABranchUserSeesEveryBranchRowWithFiguresInTheOwnAlone) {
    FixedClock clock{QDateTime(QDate(2012, 3, 15), QTime(12, 0), QTimeZone("Asia/Seoul"))};
    order({.agent = seoul, .total = 3000});
    order({.total = 9000});
    gAgentCd = seoul;
    auto f = open(0);
    // The branch limit applies to the first search alone. The later search reads the global again,
    // now 0, and so shows the head office's figures.
    gAgentCd = 0;
    SpreadModel* s = f->grid()->sheet();
    EXPECT_EQ(rows(*f), (QList<QPair<QString, QString>>{{QStringLiteral("본사"), QString()},
                                                         {QStringLiteral("서울점"), QString::number(seoul)}}));
    EXPECT_EQ(s->text(5, 1), QString());
    EXPECT_EQ(s->text(5, 2), QStringLiteral("3,000"));
    // The totals add up what the user may see, 3,000, and not the 12,000 of both branches.
    EXPECT_EQ(s->text(5, 3), QStringLiteral("3,000"));
    // The installation's switch: the return basis on a month tab counts contracts of any date.
    order({.out = "2010-07-01 10:00", .total = 40});
    // The switch is read at the time of a search, so the open window picks it up without being
    // reopened. The contract returned in 2010 joins the March figures: 9,000 + 40.
    gInstall.returnBasisNoMonthFilter = true;
    f->BtnSerch_Click();
    EXPECT_EQ(s->text(5, 1), QStringLiteral("9,040"));
    EXPECT_FALSE(gBusy);
}

// December 9999 is the last month with a four-digit year; the month after it would already need
// five digits. The contract returns on its last day, to show that the end of the period still
// takes it in.
TEST_F(RentSumWindowTest, TheLastYearMovesNoFurtherInEitherWindow) {
    FixedClock clock{QDateTime(QDate(9999, 12, 15), QTime(12, 0), QTimeZone("Asia/Seoul"))};
    order({.reg = "9999-12-01 10:00", .in = "9999-12-02 10:00", .out = "9999-12-31 23:00", .total = 700});
    auto f = open(0);
    f->findChild<QToolButton*>(QStringLiteral("BtnMoveMonth_1"))->click();
    EXPECT_EQ(f->year(), 9999);
    EXPECT_EQ(f->grid()->sheet()->text(5, 1), QStringLiteral("700"));
    // The registration basis reads another column, a timestamp rather than text, so it is tried at
    // the same limit.
    opt(*f, 0)->click();
    EXPECT_EQ(f->grid()->sheet()->text(5, 1), QStringLiteral("700"));
    frmPrintMonthSum p;
    ASSERT_TRUE(ShowActivated(p));
    p.findChild<QToolButton*>(QStringLiteral("BtnMoveMonth_1"))->click();
    EXPECT_EQ(p.year(), 9999);
    EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("PlMonth"))->text(), QStringLiteral("9999년"));
    EXPECT_TRUE(msgs.shown().isEmpty());
    EXPECT_FALSE(gBusy);
}

// Needs no database, so it stands outside the fixtures and works on its own settings object and a
// temporary directory that is deleted at the end.
TEST(RentSumSwitch, ReturnBasisNoMonthFilterIsOffUnlessTheSettingsSayOne) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Orvessa.conf"));
    // Writes a complete settings file with the extra line at the end, where it still belongs to
    // the Install section. The file is truncated on each call and closed before loading, so that
    // the loader reads the whole of the new text.
    const auto load = [&](const QByteArray& extra, InstallSettings* out) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Install]\nDBSERVER=127.0.0.1\nDBPORT=5432\nDBNAME=shop\nDBUSER=u\n" + extra);
        f.close();
        return LoadInstallSettings(file, *out);
    };
    InstallSettings s;
    // The loader's result tests false when the settings were read, as with an error that is
    // absent. Both loads fill the same object, so the second check shows the value going from off
    // to on.
    ASSERT_FALSE(load("", &s));
    EXPECT_FALSE(s.returnBasisNoMonthFilter);
    ASSERT_FALSE(load("ReturnBasisNoMonthFilter=1\n", &s));
    EXPECT_TRUE(s.returnBasisNoMonthFilter);
}

} // namespace
