// The daily and weekly sales by code: the day and week tabs, the grouped statement of every
// grouping against the real server, the window's layout per grouping, its drill-down terms, rights
// and bad input.
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "reports/ui/frmRentDayCodeSum.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

namespace {

// Text that does not match the pattern gives an invalid QDate instead of an error, so a typo in a
// date shows up only through the expectations that use it.
QDate D(const char* text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd")); }
// Noon keeps the calendar day the same in Seoul and in UTC, where it is 03:00. Midnight in Seoul
// would still be the day before in UTC.
QDateTime Seoul(const QDate& day) { return QDateTime(day, QTime(12, 0), QTimeZone("Asia/Seoul")); }

TEST(CodeSumTabs, DaysWeeksAndTheTabOfToday) {
    const QList<CodeTab> days = CodeSumTabs(D("2026-02-01"), false);
    // One tab for the whole month plus one per day: 1 + 28 for February 2026. Index 0 is therefore
    // the month and index n is day n, which the tab numbers used throughout these tests rely on.
    ASSERT_EQ(days.size(), 29);
    EXPECT_EQ(days[0].caption, QStringLiteral("2026년 02월"));
    EXPECT_EQ(days[0].first, D("2026-02-01"));
    EXPECT_EQ(days[0].last, D("2026-02-28"));
    EXPECT_EQ(days[5].caption, QStringLiteral(" 5일 "));
    EXPECT_EQ(days[5].tag, QStringLiteral("2026-02-05"));
    EXPECT_EQ(days[5].first, days[5].last);

    // 28 days from a Sunday: four weeks, the first 1 to 7 February.
    const QList<CodeTab> feb = CodeSumTabs(D("2026-02-01"), true);
    // The weekly list also keeps the month at index 0, so 1 + 4 weeks. February 2026 starts on a
    // Sunday and has 28 days, so no week reaches into another month.
    ASSERT_EQ(feb.size(), 5);
    EXPECT_EQ(feb[1].caption, QStringLiteral(" 1주차 (01,02,03,04,05,06,07) "));
    EXPECT_EQ(feb[1].first, D("2026-02-01"));
    EXPECT_EQ(feb[4].last, D("2026-02-28"));
    // 31 days from a Friday: five weeks, the last day in none.
    const QList<CodeTab> may = CodeSumTabs(D("2026-05-01"), true);
    ASSERT_EQ(may.size(), 6);
    // Weeks run from Sunday to Saturday. 1 May 2026 is a Friday, so week 1 is 26 April to 2 May
    // and week 5 is 24 to 30 May; Sunday the 31st would begin a sixth week, which gets no tab.
    EXPECT_EQ(may[5].caption, QStringLiteral(" 5주차 (24,25,26,27,28,29,30) "));
    // A December from a Tuesday.
    const QList<CodeTab> dec = CodeSumTabs(D("2026-12-01"), true);
    EXPECT_EQ(dec[1].caption, QStringLiteral(" 1주차 (29,30,01,02,03,04,05) "));
    // The tag holds all seven dates, quoted and separated by commas, while a day's tag is the bare
    // date. The dates of November are spelled out in full, as the day numbers in the caption alone
    // would not tell the month.
    EXPECT_EQ(dec[1].tag, QStringLiteral("'2026-11-29','2026-11-30','2026-12-01','2026-12-02','2026-12-03',"
                                         "'2026-12-04','2026-12-05'"));
    EXPECT_EQ(dec[1].first, D("2026-11-29"));

    // Tab 0, the month, is the fallback when today has no tab of its own. February has no day 31,
    // 31 May lies in no week, and 15 March is in no week of April or February. A found week counts
    // from 1: 13 December begins the week of the 13th to the 19th, which is week 3.
    const struct {
        const char* month;
        bool weekly;
        const char* today;
        int tab;
    } today[] = {{"2026-03-01", false, "2026-03-15", 15}, {"2026-02-01", false, "2026-03-31", 0},
                 {"2026-12-01", true, "2026-12-01", 1},   {"2026-12-01", true, "2026-12-13", 3},
                 {"2026-05-01", true, "2026-05-31", 0},   {"2026-04-01", true, "2026-03-15", 0},
                 {"2026-02-01", true, "2026-03-15", 0}};
    for (const auto& t : today)
        EXPECT_EQ(CodeSumTodayTab(D(t.month), t.weekly, D(t.today)), t.tab) << t.month << " " << t.today;
}

TEST(CodeSumRowsOf, EveryRowOfAKeyIsWrittenAndUnknownCodesAreDropped) {
    // The key "3" stands in two rows on purpose, and the empty key belongs to the head office row.
    // Records are matched to rows by key, so both the repeated and the empty key have to find
    // their figures.
    const QList<CodeRow> rows{{QStringLiteral("본사"), QString()},
                              {QStringLiteral("a"), QStringLiteral("3")},
                              {QStringLiteral("b"), QStringLiteral("4")},
                              {QStringLiteral("a again"), QStringLiteral("3")}};
    // Builds a record of one contract with the given total in a shop of 200 cars. The VAT is
    // derived from the total, so it is set after the amount.
    auto rec = [](const char* code, qint64 amount) {
        CodeSumRecord r;
        r.code = QString::fromLatin1(code);
        r.figures.v[MTotalCnt] = 1;
        r.figures.v[MTotalAmt] = amount;
        r.figures.setVatOfTotal();
        r.cars = 200;
        return r;
    };
    // The result has one entry per row in the order of the rows, not of the records, which is why
    // the checks below index it by row position.
    const QList<CodeSumRow> out = CodeSumRows(rows, {rec("", 10), rec("3", 1100), rec("9", 5000)});
    EXPECT_TRUE(out[0].filled);
    EXPECT_EQ(out[1].figures.v[MTotalAmt], 1100);
    EXPECT_EQ(out[3].figures.v[MTotalAmt], 1100);
    // Row "b" got no record, so it stays unfilled and its rate is an empty text, not a zero
    // percentage.
    EXPECT_FALSE(out[2].filled);
    EXPECT_EQ(out[2].rate(), QString());
    // The rate is contracts against cars: 1 of 200 is 0.5 percent, written without the leading
    // zero.
    EXPECT_EQ(out[1].rate(), QStringLiteral(".50%"));
    // The totals are summed over the rows, so a key that stands in two rows counts twice: 10 +
    // 1100 + 1100 = 2210.
    EXPECT_EQ(CodeSumTotals(out).v[MTotalAmt], 10 + 1100 + 1100); // the code 9 is in no row
}

TEST(CodeSumDrillFor, TermsInTheirOrderAndTheStops) {
    using T = DrillTerm;
    const QDate nov = D("2012-11-01");
    const QList<CodeTab> days = CodeSumTabs(nov, false);
    const QList<CodeTab> weeks = CodeSumTabs(D("2026-12-01"), true);
    const CodeRow head{QStringLiteral("본사"), QString()};
    auto row = [](const char* key) { return CodeRow{QStringLiteral("x"), QString::fromUtf8(key)}; };
    // The date basis is part of a term, so the expected terms must carry the basis of their case.
    const auto R = DateBasis::Registered;
    const auto B = DateBasis::Return;
    const CodeRow none{QString(), QString()};
    // The same rent kind term is expected whether the case runs on the registration or on the
    // return date, so this one value serves both.
    const T temporary{T::RentKind, R, 0, {"4"}};
    // Every row counts contracts with a car and without; the rent kind of the filter is the row's too.
    const struct {
        // Printed when a case fails, since the loop below gives no other hint of which entry it
        // was.
        const char* what;
        CodeGroup g;
        CodeBasis basis;
        int user;
        int tab;
        const char* kind;
        CodeRow row;
        // Compared as a whole, order included: first the term of the row, then the user's branch,
        // then the rent kind, and the period last.
        DrillCondition terms;
    } cases[] = {
        {"head office", CodeGroup::Branch, CodeBasis::Return, 0, 0, "", head,
         {T{T::HeadOffice}, T{T::Month, B, 0, {"2012-11"}}}},
        {"branch user on another branch", CodeGroup::Branch, CodeBasis::Return, 7, 0, "", row("3"),
         {T{T::Branch, B, 3}, T{T::UserBranch, B, 7}, T{T::Month, B, 0, {"2012-11"}}}},
        {"customer on day 5, temporary rentals", CodeGroup::Customer, CodeBasis::Registered, 0, 5, "4", row("1523"),
         {T{T::Code, R, 1523, {}, T::CustCd}, temporary, T{T::Day, R, 0, {"2012-11-05"}}}},
        {"no customer", CodeGroup::Customer, CodeBasis::Return, 0, 0, "", none,
         {T{T::NoCustomer}, T{T::Month, B, 0, {"2012-11"}}}},
        {"class", CodeGroup::CarClass, CodeBasis::Return, 0, 0, "", row("11"),
         {T{T::Code, B, 11, {}, T::CarType}, T{T::Month, B, 0, {"2012-11"}}}},
        {"class, temporary rentals", CodeGroup::CarClass, CodeBasis::Return, 0, 0, "4", row("11"),
         {T{T::Code, B, 11, {}, T::CarType}, temporary, T{T::Month, B, 0, {"2012-11"}}}},
        {"no car in the model grouping", CodeGroup::CarModel, CodeBasis::Return, 0, 0, "", none,
         {T{T::NoCar}, T{T::Month, B, 0, {"2012-11"}}}},
        {"no car in the car grouping", CodeGroup::Car, CodeBasis::Return, 0, 0, "4", none,
         {T{T::NoCar}, temporary, T{T::Month, B, 0, {"2012-11"}}}},
        {"level", CodeGroup::Level, CodeBasis::Return, 0, 0, "", row("1501"),
         {T{T::Code, B, 1501, {}, T::CustLevel}, T{T::Month, B, 0, {"2012-11"}}}},
        {"no level", CodeGroup::Level, CodeBasis::Return, 0, 0, "", none,
         {T{T::NoLevel}, T{T::Month, B, 0, {"2012-11"}}}},
        {"staff", CodeGroup::Staff, CodeBasis::Return, 0, 0, "", row("4"),
         {T{T::Code, B, 4, {}, T::PaidBy}, T{T::Month, B, 0, {"2012-11"}}}},
        {"no staff, temporary rentals", CodeGroup::Staff, CodeBasis::Return, 0, 0, "4", none,
         {T{T::NoStaff}, temporary, T{T::Month, B, 0, {"2012-11"}}}},
        {"helper", CodeGroup::Helper, CodeBasis::Return, 0, 0, "", row("O'Neil %"),
         {T{T::Helper, B, 0, {"O'Neil %"}}, T{T::Month, B, 0, {"2012-11"}}}},
        {"no helper", CodeGroup::Helper, CodeBasis::Return, 0, 0, "", none,
         {T{T::NoHelper}, T{T::Month, B, 0, {"2012-11"}}}},
    };
    for (const auto& c : cases) {
        // The tab decides the period term: tab 0 gives the month "2012-11" and tab 5 the day
        // "2012-11-05". The argument true says that the row has contracts; with false nothing
        // would open, as checked further down.
        const CodeSumDrill d = CodeSumDrillFor(c.g, c.basis, c.user, nov, c.tab, days.value(c.tab), c.row, true,
                                               QString::fromLatin1(c.kind));
        EXPECT_EQ(d.what, CodeSumDrill::Open) << c.what;
        EXPECT_EQ(d.terms, c.terms) << c.what;
    }
    // Week 1 of December reaches into November.
    const CodeSumDrill week =
        CodeSumDrillFor(CodeGroup::Car, CodeBasis::Dispatch, 0, D("2026-12-01"), 1, weeks[1], row("8"), true, QString());
    ASSERT_EQ(week.terms.size(), 2);
    EXPECT_EQ(week.terms[0], (T{T::Code, DateBasis::Dispatch, 8, {}, T::CarID}));
    // A week is passed on as its list of seven days, not as a month, because 29 and 30 November
    // would fall outside "2026-12".
    EXPECT_EQ(week.terms[1].kind, T::Days);
    EXPECT_EQ(week.terms[1].values.size(), 7);
    EXPECT_EQ(week.terms[1].values.first(), QStringLiteral("2026-11-29"));
    // The stops: no contracts, the payment groupings, the payment-date basis.
    const QString every;
    // The same kind of row that opens in the cases above yields Nothing once it has no contracts.
    EXPECT_EQ(CodeSumDrillFor(CodeGroup::Car, CodeBasis::Return, 0, nov, 0, days[0], row("8"), false, every).what,
              CodeSumDrill::Nothing);
    // Both payment groupings stop although the row has contracts, and they share one result, so
    // the window can answer them with one message.
    EXPECT_EQ(CodeSumDrillFor(CodeGroup::Method, CodeBasis::Return, 0, nov, 0, days[0], row("8"), true, every).what,
              CodeSumDrill::PaymentGrouping);
    EXPECT_EQ(CodeSumDrillFor(CodeGroup::Item, CodeBasis::Return, 0, nov, 0, days[0], row("1"), true, every).what,
              CodeSumDrill::PaymentGrouping);
    // Staff on the return date does open, as the table above shows; it is the combination with the
    // payment date that stops, and it has a result of its own.
    EXPECT_EQ(CodeSumDrillFor(CodeGroup::Staff, CodeBasis::Paid, 0, nov, 0, days[0], row("4"), true, every).what,
              CodeSumDrill::PaidBasis);
}

// Gives each test an emptied shop with one car model, one car and two branches, and helpers that
// insert contracts and payments straight into the tables. Figures are then checked either through
// read(), which calls the query alone, or through a shown window and its grid. The session globals
// are shared by the whole process, so they are reset before and after a test.
class CodeSumTest : public DbTest {
protected:
    MessageCapture msgs;
    // Shared by admin() and order() to number the logins and the contracts, so each one inserted
    // in a test gets a different value.
    int m_no = 0;
    // newCar() and moreCars() put their cars under this model, so it has to be set before they are
    // called. The car is the one order() uses unless told otherwise.
    int model = 0, car = 0;
    int gimpo = 0, jeju = 0;
    void SetUp() override {
        DbTest::SetUp();
        // Payments go before contracts, and contracts before the cars, branches and customers they
        // refer to.
        for (const char* t : {"OrderPayment", "RentOrder", "Car", "CarCode", "Agent", "Customer", "Admin", "AdminView"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Only these types are cleared and other basic codes stay. The tests add their payment
        // methods under '03' and their customer levels under '15', and the expected row counts
        // depend on no others being there.
        shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicType IN ('03', '11', '15')"));
        // With both codes at 0 no branch narrows the figures and no staff member's rights row
        // applies. A value left by an earlier test would change what the queries return.
        gAdminCd = 0;
        gApprove = QStringLiteral("0");
        gAgentCd = 0;
        gBusy = false;
        model = shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm, CarType) VALUES ('중형세단 LPG', 1) "
                                          "RETURNING CarSubID"))
                    .toInt();
        car = newCar(QStringLiteral("12가3456"));
        gimpo = branch(QStringLiteral("김포공항점"));
        jeju = branch(QStringLiteral("제주점"));
    }
    void TearDown() override {
        // The opener is static and outlives the test, while the one set below holds a reference to
        // a local list. Clearing it here also covers a test that left early at a failed ASSERT.
        frmRentDayCodeSum::setDrillOpener({});
        gAgentCd = 0;
        gAdminCd = 0;
        DbTest::TearDown();
    }
    int branch(const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus) VALUES (?, '0') RETURNING AgentCd"), {name})
            .toInt();
    }
    int newCar(const QString& plate) {
        return shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, CarSubID) VALUES (?, '1', ?) RETURNING CarID"),
                          {plate, model})
            .toInt();
    }
    // Adds cars in a single statement to raise the number the rate is divided by: with the
    // fixture's own car, 199 more make 200.
    void moreCars(int n) {
        shopSql(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, CarSubID) SELECT '99하' || g, '2', ? "
                               "FROM generate_series(1, ?) AS g"),
                {model, n});
    }
    int admin(const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, UseType) VALUES (?, ?, '0') RETURNING AdminCd"),
                          {name, QStringLiteral("s%1").arg(++m_no)})
            .toInt();
    }
    int customer(const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO Customer (CustNm) VALUES (?) RETURNING CustCd"), {name}).toInt();
    }
    // The defaults describe a live contract registered on 1 March 2026 and returned on the 5th,
    // with no branch, customer or helper. Status "5" marks one that the reports leave out.
    // Designated initializers must name the fields in the order they are declared here.
    struct Order {
        const char* status = "3";
        const char* kind = "0";
        const char* reg = "2026-03-01 10:00";
        const char* out = "2026-03-05 10:00";
        qint64 total = 0;
        // For the agent, cust and admin fields 0 means none. For the car, -1 means the fixture's
        // car and 0 means no car, because most contracts need one.
        int agent = 0, car = -1, cust = 0, admin = 0;
        const char* helper = nullptr;
    };
    // Binds a typed NULL for 0, so that "none" reaches the table as NULL and not as the code 0.
    static QVariant IntOrNull(int v) { return v ? QVariant(v) : QVariant(QMetaType(QMetaType::Int)); }
    // Inserts the contract and returns its generated OrderID, which pay() needs. The registration
    // time fills InDt as well, the rent kind goes into SgCheck and the helper into GaCarNo.
    int order(const Order& o) {
        return shopScalar(
                   QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, RegDt, InDt, OutDt, OrderToTalAmt, "
                                  "OrderAgentCd, CarID, CustCd, AdminCd, GaCarNo) VALUES (?, ?, ?, ?::timestamp, ?, ?, ?, ?, "
                                  "?, ?, ?, ?) RETURNING OrderID"),
                   {QStringLiteral("K%1").arg(++m_no), QString::fromLatin1(o.status), QString::fromLatin1(o.kind),
                    QString::fromLatin1(o.reg), QString::fromLatin1(o.reg), QString::fromLatin1(o.out), o.total,
                    IntOrNull(o.agent), IntOrNull(o.car < 0 ? car : o.car), IntOrNull(o.cust), IntOrNull(o.admin),
                    o.helper ? QVariant(QString::fromUtf8(o.helper)) : QVariant(QMetaType(QMetaType::QString))})
            .toInt();
    }
    // The item says what was paid for and the method how it was paid; each drives its own
    // grouping. A method or staff member of 0 is stored as NULL. The default day is the default
    // return day of a contract, so both date bases find it in the same period.
    void pay(int orderId, const char* item, qint64 amount, int method = 0, int by = 0, const char* day = "2026-03-05") {
        shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt, PaidType, AdminCd, PaidDt) VALUES "
                               "(?, ?, ?, ?, ?, ?)"),
                {orderId, QString::fromLatin1(item), amount, IntOrNull(method), IntOrNull(by), QString::fromLatin1(day)});
    }
    // Returns the generated code, which as text is the key of the matching row in the groupings.
    int code(const char* type, const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES (?, ?) RETURNING BasicCd"),
                          {QString::fromLatin1(type), name})
            .toInt();
    }
    // Runs the query on its own connection and keys the figures by code, the empty key being the
    // row of none. It uses EXPECT because an ASSERT can stand only in a function returning void.
    // Asking the result for an absent code gives default figures, so tests check the size or the
    // keys where absence matters.
    QHash<QString, SalesFigures> read(CodeSumQuery q) {
        QList<CodeSumRecord> out;
        EXPECT_TRUE(OpenDB());
        EXPECT_TRUE(ReadCodeSum(q, &out));
        CloseDB();
        QHash<QString, SalesFigures> byCode;
        for (const CodeSumRecord& r : out) {
            EXPECT_FALSE(byCode.contains(r.code)) << r.code.toStdString(); // one record per code
            byCode[r.code] = r.figures;
        }
        return byCode;
    }
    // Covers the whole of March 2026 with no rent kind and no user's branch; the tests change
    // single fields of the copy they get.
    static CodeSumQuery march(CodeGroup g, CodeBasis basis = CodeBasis::Return) {
        return {g, basis, D("2026-03-01"), D("2026-03-31"), QString(), 0};
    }
    // The callers set gType and pDtType before this, so that the window lays itself out for them
    // when it appears. A failed ASSERT in here leaves only this helper, not the test.
    static void shown(frmRentDayCodeSum& f) {
        f.resize(1300, 700);
        ASSERT_TRUE(ShowActivated(f));
    }
    // The column comes first, then the row, and both count from 1 with row 0 being the header.
    // Column 1 is the caption, 4 the number of contracts, 5 the total amount, 39 the rate and 40
    // the hidden code.
    static QString cell(frmRentDayCodeSum& f, int col, int row) { return f.grid()->sheet()->text(col, row); }
    // The widgets are found by object name and the result is used unchecked, so renaming one in
    // the window ends the test run in a null pointer.
    static QString summary(frmRentDayCodeSum& f) { return f.findChild<QLabel*>(QStringLiteral("PlMain_0"))->text(); }
    static QTabWidget* tabs(frmRentDayCodeSum& f) { return f.findChild<QTabWidget*>(QStringLiteral("TabControl")); }
};

TEST_F(CodeSumTest, PaymentGroupingsCountAContractOncePerMethodItemAndStaffMember) {
    const int card = code("03", QStringLiteral("카드"));
    const int cash = code("03", QStringLiteral("현금"));
    const int kim = admin(QStringLiteral("김직원"));
    const int lee = admin(QStringLiteral("이직원"));
    // The contract belongs to one staff member and its payments to another, so the staff grouping
    // shows which of the two it follows.
    const int two = order({.total = 300000, .admin = lee});
    pay(two, "1", 100000, card, kim);
    pay(two, "1", 50000, cash, kim);
    pay(two, "2", 20000, cash, kim);
    order({.total = 70000, .admin = lee}); // no payment
    order({.status = "5", .total = 999});
    order({.total = 999, .car = 0});       // no car
    const QHash<QString, SalesFigures> methods = read(march(CodeGroup::Method));
    // The contracts without a payment appear in no method, and this grouping has no row of none.
    ASSERT_EQ(methods.size(), 2);
    // A contract counts with its full total under each method that paid for it, while the paid
    // amount is split: 100000 by card and 50000 + 20000 in cash. The totals of the method rows
    // therefore add up to more than the contracts.
    EXPECT_EQ(methods[QString::number(card)].v[MTotalAmt], 300000);
    EXPECT_EQ(methods[QString::number(card)].v[MPaidIn], 100000);
    EXPECT_EQ(methods[QString::number(cash)].v[MTotalAmt], 300000);
    EXPECT_EQ(methods[QString::number(cash)].v[MPaidIn], 70000);
    EXPECT_EQ(methods[QString::number(cash)].v[MPaid2], 20000);
    const QHash<QString, SalesFigures> items = read(march(CodeGroup::Item));
    EXPECT_EQ(items.keys().size(), 2);
    // Item 1 was paid in two parts by different methods, 100000 + 50000, and still makes one
    // record.
    EXPECT_EQ(items[QStringLiteral("1")].v[MPaidIn], 150000);
    EXPECT_EQ(items[QStringLiteral("2")].v[MTotalCnt], 1);
    // The staff member on the payment, not the one on the contract; the contracts without a payment
    // are the staff's row of none.
    const QHash<QString, SalesFigures> staff = read(march(CodeGroup::Staff));
    ASSERT_EQ(staff.size(), 2);
    EXPECT_EQ(staff[QString::number(kim)].v[MTotalCnt], 1);
    EXPECT_EQ(staff[QString::number(kim)].v[MPaidIn], 170000);
    // What is owed is the contract's total less the payments: 300000 - 170000.
    EXPECT_EQ(staff[QString::number(kim)].v[MOwed], 130000);
    EXPECT_EQ(staff[QString()].v[MTotalCnt], 2);
    // 70000 + 999: the unpaid contract and the one without a car. The contract of status "5" has
    // the same 999, so counting it would show as 71998.
    EXPECT_EQ(staff[QString()].v[MTotalAmt], 70999);
    // The branch grouping has every live contract, the one without a car too.
    EXPECT_EQ(read(march(CodeGroup::Branch))[QString()].v[MTotalAmt], 370999);
}

// A contract without a car, a customer, a level, a 조력자 or a payment of a known staff member
// counts in every grouping, in its row of none where it has no code there; the staff count a
// contract once per member who took its payments.
TEST_F(CodeSumTest, EveryGroupingOfAPeriodAddsUpToItsContractsWithTheRowOfNone) {
    const int vip = code("15", QStringLiteral("VIP"));
    const int kim = customer(QStringLiteral("김고객")), lee = customer(QStringLiteral("이고객"));
    const int gone = customer(QStringLiteral("탈퇴고객"));
    shopSql(QStringLiteral("UPDATE Customer SET CustLevel = ? WHERE CustCd = ?"), {vip, kim});
    const int staff = admin(QStringLiteral("김직원"));
    pay(order({.total = 1000, .agent = gimpo, .cust = kim, .helper = "김기사"}), "1", 500, 0, staff);
    pay(order({.total = 2000, .car = 0, .cust = lee}), "1", 300); // the built-in login's payment
    order({.total = 4000, .car = 0});                             // no customer, no payment
    const int d = order({.total = 8000, .cust = gone});
    pay(d, "1", 200, 0, staff);
    pay(d, "2", 100);
    // Deleted only after the contract exists, which leaves a contract without a customer that can
    // be found. It has to count under the row of none like the one that never had a customer.
    shopSql(QStringLiteral("DELETE FROM Customer WHERE CustCd = ?"), {gone});
    order({.status = "5", .total = 16000, .car = 0});
    // The live contracts are 1000 + 2000 + 4000 + 8000 = 15000. Two have no car, two no known
    // customer, and three lack a branch, a level or a helper. For the staff the 8000 counts under
    // the member and under none, which gives 5 contracts and 23000.
    const struct {
        CodeGroup g;
        qint64 count, amount; // the rows' totals
        qint64 noneCount;     // the row of none (the head office for the branches)
    } cases[] = {
        {CodeGroup::Branch, 4, 15000, 3},  {CodeGroup::CarModel, 4, 15000, 2}, {CodeGroup::Car, 4, 15000, 2},
        {CodeGroup::Customer, 4, 15000, 2}, {CodeGroup::Level, 4, 15000, 3},   {CodeGroup::Helper, 4, 15000, 3},
        // The last contract twice: a member's payment and one of no known member.
        {CodeGroup::Staff, 5, 23000, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.g));
        ASSERT_TRUE(OpenDB());
        // The rows are read for the same basis and period as the records, since some groupings
        // list only what occurs in the period. A code without a row would be dropped from the
        // totals.
        const CodeRowList rows = ReadCodeRows(c.g, CodeBasis::Return, D("2026-03-01"), D("2026-03-31"));
        CloseDB();
        ASSERT_TRUE(rows.read);
        QList<CodeSumRecord> records;
        ASSERT_TRUE(OpenDB());
        ASSERT_TRUE(ReadCodeSum(march(c.g), &records));
        CloseDB();
        const QList<CodeSumRow> figures = CodeSumRows(rows.rows, records);
        const SalesFigures totals = CodeSumTotals(figures);
        EXPECT_EQ(totals.v[MTotalCnt], c.count);
        EXPECT_EQ(totals.v[MTotalAmt], c.amount);
        // 500 + 300 + 200 + 100. Unlike the contract totals this is the same for the staff too, as
        // a payment belongs to one row only.
        EXPECT_EQ(totals.v[MPaidIn], 1100);
        // Finds the row with the empty key, or -1 when there is none; the check after it stops the
        // test before -1 could be used as an index.
        const int none = int(CodeRowIndex(rows.rows).rowsOf(QString()).value(0, -1));
        ASSERT_GE(none, 0);
        EXPECT_EQ(figures[none].figures.v[MTotalCnt], c.noneCount);
    }
}

// A week that reaches into the month before finds the customers of its days there.
TEST_F(CodeSumTest, AWeekTabListsTheCustomersOfItsDaysInTheMonthBefore) {
    // Has to stand before the window is created, because the window takes its month and its first
    // tab from today.
    FixedClock clock{Seoul(D("2026-12-10"))};
    const int park = customer(QStringLiteral("박고객"));
    order({.out = "2026-11-30 10:00", .total = 1000, .cust = park});
    frmRentDayCodeSum f;
    f.setProperty("gType", 4);
    f.setProperty("pDtType", 1);
    shown(f);
    tabs(f)->setCurrentIndex(0);
    // The contract came back on 30 November, so the tab of the whole month of December lists no
    // customer and the row of none moves up to row 1.
    EXPECT_EQ(cell(f, 1, 1), QStringLiteral("고객없음"));
    tabs(f)->setCurrentIndex(1);
    // The customer, the row of none and the totals. Week 1 runs from 29 November to 5 December and
    // so takes in the contract.
    ASSERT_EQ(f.grid()->sheet()->maxRows(), 3);
    EXPECT_EQ(cell(f, 1, 1), QStringLiteral("박고객"));
    EXPECT_EQ(cell(f, 4, 1), QStringLiteral("1"));
    EXPECT_EQ(cell(f, 5, 3), QStringLiteral("1,000"));
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(CodeSumTest, PaymentDateBasisGivesAStaffMemberOneRecordOfThePeriodsPayments) {
    const int kim = admin(QStringLiteral("김직원"));
    // The return date in January does not matter here: on this basis the date of the payment
    // decides.
    const int a = order({.out = "2026-01-10 10:00", .total = 500000});
    pay(a, "1", 100000, 0, kim, "2026-03-02");
    pay(a, "1", 100000, 0, kim, "2026-03-09");
    pay(a, "1", 100000, 0, kim, "2026-03-30");
    pay(a, "1", 100000, 0, kim, "2026-04-01"); // another month
    const int b = order({.out = "", .total = 200000});
    pay(b, "2", 40000, 0, kim, "2026-03-09");
    const QHash<QString, SalesFigures> paid = read(march(CodeGroup::Staff, CodeBasis::Paid));
    ASSERT_EQ(paid.size(), 1);
    const SalesFigures& f = paid[QString::number(kim)];
    // Two contracts, although four payments fall in March. Each contract's total counts once,
    // 500000 + 200000, and the paid amount is 3 x 100000 + 40000.
    EXPECT_EQ(f.v[MTotalCnt], 2);
    EXPECT_EQ(f.v[MTotalAmt], 700000);
    EXPECT_EQ(f.v[MPaidIn], 340000);
    EXPECT_EQ(f.v[MPaid2], 40000);
    // A week of the month has only that week's payments.
    CodeSumQuery week = march(CodeGroup::Staff, CodeBasis::Paid);
    week.first = D("2026-03-08");
    week.last = D("2026-03-14");
    // Both payments of 9 March, 100000 + 40000. Those of the 2nd and the 30th are outside the
    // week.
    EXPECT_EQ(read(week)[QString::number(kim)].v[MPaidIn], 140000);
}

TEST_F(CodeSumTest, PeriodRentKindAndTheUsersBranchNarrowTheContracts) {
    order({.kind = "1", .total = 100, .agent = gimpo});
    order({.kind = "0", .total = 200, .agent = gimpo});
    order({.kind = "1", .total = 400, .agent = jeju});
    order({.out = "2026-02-28 10:00", .total = 800}); // before March, in the first week of March
    order({.out = "2026-04-01 10:00", .total = 1600});
    CodeSumQuery q = march(CodeGroup::Branch);
    QHash<QString, SalesFigures> all = read(q);
    EXPECT_EQ(all[QString::number(gimpo)].v[MTotalAmt], 300);
    // The two contracts without a branch were returned outside March, so the head office has no
    // record at all, not one of zero.
    EXPECT_FALSE(all.contains(QString()));
    q.kind = QStringLiteral("1");
    all = read(q);
    EXPECT_EQ(all[QString::number(gimpo)].v[MTotalAmt], 100);
    EXPECT_EQ(all[QString::number(jeju)].v[MInsureCnt], 1);
    // Cleared so that the branch is tested alone; with the kind still set the result would show
    // both limits at once.
    q.kind.clear();
    q.userAgentCd = gimpo;
    all = read(q);
    EXPECT_EQ(all.keys(), QList<QString>({QString::number(gimpo)}));
    // The last week of March reaches into April; February's last week holds no March day.
    const QList<CodeTab> weeks = CodeSumTabs(D("2026-03-01"), true);
    // March 2026 begins on a Sunday and its 31 days give five weeks, the last from 29 March to 4
    // April. That week holds the contract returned on 1 April.
    ASSERT_EQ(weeks.size(), 6);
    q = march(CodeGroup::Branch);
    q.first = weeks[5].first;
    q.last = weeks[5].last;
    EXPECT_EQ(read(q)[QString()].v[MTotalAmt], 1600);
    const QList<CodeTab> febWeeks = CodeSumTabs(D("2026-02-01"), true);
    q.first = febWeeks[4].first;
    q.last = febWeeks[4].last;
    EXPECT_EQ(read(q)[QString()].v[MTotalAmt], 800);
    // Every one of them was registered on 1 March.
    EXPECT_EQ(read(march(CodeGroup::Branch, CodeBasis::Registered))[QString()].v[MTotalAmt], 2400);
}

TEST_F(CodeSumTest, EachGroupingLaysOutItsTitleRightsHeadingAndRows) {
    FixedClock clock{Seoul(D("2026-03-15"))};
    // The fixture's car, model and branches would add rows, and the row counts below are those of
    // an empty shop.
    shopSql(QStringLiteral("DELETE FROM Car"));
    shopSql(QStringLiteral("DELETE FROM CarCode"));
    shopSql(QStringLiteral("DELETE FROM Agent"));
    const struct {
        int type;
        const char* daily;
        const char* weekly;
        // The code under which the window looks up the user's rights. Branches to customer levels
        // have one each; the others share F0000.
        const char* module;
        const char* heading;
        // Usually the row of none and the totals make 2. The methods have no codes here and no row
        // of none, so not even a totals row is drawn, while the items bring 17 rows of their own.
        // Type 12 is no known grouping and leaves the window blank.
        int rows; // with the totals row, on the empty shop
    } cases[] = {
        {0, "영업소별 일일 매출현황", "영업소별 주간 매출현황", "F0001", "영업소", 2},
        {1, "차종별 일일 매출현황", "차종별 주간 매출현황", "F0002", "차종", 2},
        {2, "차량모델별 일일 매출현황", "차량모델별 주간 매출현황", "F0003", "차량", 2},
        {3, "차량번호별 일일 매출현황", "차량번호별 주간 매출현황", "F0004", "차량", 2},
        {4, "고객별 일일 매출현황", "고객별 주간 매출현황", "F0005", "고객명", 2},
        {5, "고객구분별 일일 매출현황", "고객구분별 주간 매출현황", "F0006", "고객구분", 2},
        {6, "수납방식별 일일 매출현황", "수납방식별 주간 매출현황", "F0000", "수납방식", 0},
        {7, "입금항목별 일일 매출현황", "입금항목별 주간 매출현황", "F0000", "입금항목", 18},
        {8, "직원별 일일 매출현황", "직원별 주간 매출현황", "F0000", "직원명", 2},
        {9, "조력자 일일 매출현황", "조력자 주간 매출현황", "F0000", "조력자", 2},
        {12, "", "", "", "", 0},
    };
    for (const auto& c : cases) {
        for (int weekly : {0, 1}) {
            // A new window for each combination, as the grouping is set before the window is
            // shown.
            frmRentDayCodeSum f;
            f.setProperty("gType", c.type);
            f.setProperty("pDtType", weekly);
            shown(f);
            const QString title = QString::fromUtf8(weekly ? c.weekly : c.daily);
            const SpreadModel& s = *f.grid()->sheet();
            EXPECT_EQ(f.windowTitle(), title) << c.type;
            EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Panel1"))->text(), title) << c.type;
            EXPECT_EQ(f.module(), QString::fromLatin1(c.module)) << c.type;
            EXPECT_EQ(s.headerText(1, 1), QString::fromUtf8(c.heading)) << c.type;
            EXPECT_EQ(s.headerText(1, 4), QStringLiteral("총 매출현황")) << c.type;
            EXPECT_EQ(s.maxCols(), 40);
            // An ASSERT, because the cells read below exist only with this number of rows.
            ASSERT_EQ(s.maxRows(), c.rows) << c.type;
            EXPECT_TRUE(s.colHidden(40));
            // The choice of the payment date is open to the staff grouping alone.
            EXPECT_EQ(f.findChild<QRadioButton*>(QStringLiteral("OptType_3"))->isEnabled(), c.type == 8) << c.type;
            if (c.rows > 0) {
                EXPECT_EQ(cell(f, 1, c.rows), QStringLiteral(" -  합계  -")) << c.type;
            }
            if (c.type == 0) {
                EXPECT_EQ(cell(f, 1, 1), QStringLiteral("본사"));
                EXPECT_EQ(cell(f, 40, 1), QString());
                // The totals row prints its zeros, whereas a row without figures stays blank.
                EXPECT_EQ(cell(f, 5, 2), QStringLiteral("0"));
            }
            if (c.type == 7) {
                EXPECT_EQ(cell(f, 1, 17), QStringLiteral("기타요금"));
                EXPECT_EQ(cell(f, 40, 17), QStringLiteral("16"));
            }
            EXPECT_EQ(tabs(f)->count(), weekly ? 6 : 32) << c.type; // March 2026: the month and five weeks
            EXPECT_FALSE(gBusy);
        }
    }
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(CodeSumTest, TheWindowFillsRowsTotalsAndSummaryAndFollowsTabsAndMonths) {
    FixedClock clock{Seoul(D("2026-03-05"))};
    // Together with the fixture's car this makes 200, which gives the rates below round values.
    moreCars(199); // 200 cars
    const int kim = customer(QStringLiteral("김고객"));
    const int lee = customer(QStringLiteral("이고객"));
    // On the opening day only the first contract counts, in the month of March the first two, and
    // the third is there for the step back to February.
    order({.out = "2026-03-05 10:00", .total = 1100000, .cust = kim});
    order({.out = "2026-03-20 10:00", .total = 220000, .cust = kim});
    order({.out = "2026-02-10 10:00", .total = 5000, .cust = lee});
    frmRentDayCodeSum f;
    f.setProperty("gType", 4);
    f.setProperty("pDtType", 0);
    shown(f);
    QTabWidget* t = tabs(f);
    EXPECT_EQ(t->currentIndex(), 5); // today's day
    EXPECT_EQ(t->tabText(0), QStringLiteral("2026년 03월"));
    SpreadModel& s = *f.grid()->sheet();
    // One customer with a contract in March, the row of none and the totals. The other customer
    // has none in this month and gets no row.
    ASSERT_EQ(s.maxRows(), 3);
    EXPECT_EQ(cell(f, 1, 1), QStringLiteral("김고객"));
    EXPECT_EQ(cell(f, 40, 1), QString::number(kim));
    EXPECT_EQ(cell(f, 4, 1), QStringLiteral("1"));
    EXPECT_EQ(cell(f, 5, 1), QStringLiteral("1,100,000"));
    EXPECT_EQ(cell(f, 39, 1), QStringLiteral(".50%"));
    EXPECT_EQ(cell(f, 1, 2), QStringLiteral("고객없음"));
    // A row without contracts is kept but left blank, so it can be told apart from a counted zero.
    EXPECT_EQ(cell(f, 4, 2), QString());
    EXPECT_EQ(cell(f, 5, 3), QStringLiteral("1,100,000"));
    EXPECT_EQ(summary(f), QStringLiteral("검색조건 : 2026년 03월 5일의 총 매출합계 : 1,100,000원")); // the day
    t->setCurrentIndex(0);
    // 1100000 + 220000. Changing the tab is enough to read again; no search is pressed.
    EXPECT_EQ(cell(f, 5, 1), QStringLiteral("1,320,000"));
    EXPECT_EQ(summary(f), QStringLiteral("검색조건 : 2026년 03월의 총 매출합계 : 1,320,000원"));
    // 2 contracts against 200 cars.
    EXPECT_EQ(cell(f, 39, 1), QStringLiteral("1.00%"));
    // The rent-kind filter: 보험 has none of them.
    f.findChild<QComboBox*>(QStringLiteral("CbOrderType"))->setCurrentIndex(5);
    // All contracts here are of kind "0", so the filter empties the figures, but the customer's
    // row stays.
    EXPECT_EQ(cell(f, 4, 1), QString());
    EXPECT_EQ(cell(f, 5, 3), QStringLiteral("0"));
    // Put back before the months change, or the checks that follow would run with the filter still
    // on.
    f.findChild<QComboBox*>(QStringLiteral("CbOrderType"))->setCurrentIndex(0);

    // A month back rebuilds the customers for February.
    f.findChild<QToolButton*>(QStringLiteral("BtnMoveMonth_0"))->click();
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMonth"))->text(), QStringLiteral("2026년 02월"));
    // After a move the month tab's caption carries four leading spaces that it did not have when
    // the window opened.
    EXPECT_EQ(t->tabText(0), QStringLiteral("    2026년 02월"));
    ASSERT_EQ(s.maxRows(), 3);
    // Listed on the tab of day 5 although the contract came back on the 10th: the customers come
    // from the month and the figures from the day.
    EXPECT_EQ(cell(f, 1, 1), QStringLiteral("이고객"));
    EXPECT_EQ(t->currentIndex(), 5); // the day number of today
    // Two months back from February, then one more: December of the year before.
    f.findChild<QToolButton*>(QStringLiteral("BtnMoveMonth_0"))->click();
    f.findChild<QToolButton*>(QStringLiteral("BtnMoveMonth_0"))->click();
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMonth"))->text(), QStringLiteral("2025년 12월"));
    EXPECT_EQ(s.maxRows(), 2); // no customers then: the row of none and the totals
    EXPECT_EQ(cell(f, 4, 1), QString());
    EXPECT_EQ(summary(f), QStringLiteral("검색조건 : 2025년 12월 5일의 총 매출합계 : 0원")); // the day of today
    f.findChild<QToolButton*>(QStringLiteral("BtnMoveMonth_3"))->click();
    // This button moves a whole year, from December 2025 to December 2026.
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMonth"))->text(), QStringLiteral("2026년 12월"));
    EXPECT_FALSE(gBusy);
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(CodeSumTest, AWeeklyCarReportCaptionsItsCarsAndCountsAContractWithoutAKnownCarUnderNoCar) {
    FixedClock clock{Seoul(D("2026-12-10"))};
    // A model without a car must not add a row to a grouping by car.
    shopSql(QStringLiteral("INSERT INTO CarCode (CarSubNm, CarType) VALUES ('K5', 1)"));
    order({.out = "2026-11-30 10:00", .total = 1000});
    frmRentDayCodeSum f;
    f.setProperty("gType", 3);
    f.setProperty("pDtType", 1);
    shown(f);
    QTabWidget* t = tabs(f);
    ASSERT_EQ(t->count(), 6);
    EXPECT_EQ(t->currentIndex(), 2); // 10 December is in week 2
    EXPECT_EQ(t->tabText(1), QStringLiteral(" 1주차 (29,30,01,02,03,04,05) "));
    // The caption is the plate with the first three characters of the model's name in brackets,
    // here from 중형세단 LPG.
    EXPECT_EQ(cell(f, 1, 1), QStringLiteral("12가3456(중형세)"));
    // Week 2 is 6 to 12 December and the contract came back on 30 November, so the car's row is
    // blank.
    EXPECT_EQ(cell(f, 4, 1), QString());
    t->setCurrentIndex(1); // reaches back into November
    EXPECT_EQ(cell(f, 4, 1), QStringLiteral("1"));
    // One contract against the only car in the shop.
    EXPECT_EQ(cell(f, 39, 1), QStringLiteral("100.00%"));
    EXPECT_EQ(summary(f), QStringLiteral("검색조건 : 2026년 12월 1주차(11월 29일~12월 5일)의 총 매출합계 : 1,000원"));
    // A contract whose car is not known, or whose car has no model, counts under 차량없음.
    EXPECT_EQ(cell(f, 1, 2), QStringLiteral("차량없음"));
    EXPECT_EQ(cell(f, 4, 2), QString());
    // Changes the data behind the open window, which then has to be searched again. The contract
    // moves from the car's row to the row of none, and the totals stay the same.
    shopSql(QStringLiteral("UPDATE RentOrder SET CarID = NULL"));
    f.BtnSerch_Click();
    EXPECT_EQ(cell(f, 4, 1), QString());
    EXPECT_EQ(cell(f, 39, 1), QString());
    EXPECT_EQ(cell(f, 4, 2), QStringLiteral("1"));
    EXPECT_EQ(cell(f, 5, 3), QStringLiteral("1,000"));
    shopSql(QStringLiteral("UPDATE Car SET CarSubID = NULL"));
    shopSql(QStringLiteral("UPDATE RentOrder SET CarID = ?"), {car});
    f.BtnSerch_Click();
    // A car without a model loses its own row, so the row of none moves up from row 2 to row 1 and
    // takes the contract with it.
    EXPECT_EQ(cell(f, 1, 1), QStringLiteral("차량없음"));
    EXPECT_EQ(cell(f, 4, 1), QStringLiteral("1"));
    // Without any car the row of no car stands alone.
    shopSql(QStringLiteral("UPDATE RentOrder SET CarID = NULL"));
    shopSql(QStringLiteral("DELETE FROM Car"));
    f.BtnSerch_Click();
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 2);
    EXPECT_EQ(cell(f, 5, 2), QStringLiteral("1,000"));
    EXPECT_FALSE(gBusy);
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(CodeSumTest, RowsOpenTheirContractsOrSayWhyNot) {
    FixedClock clock{Seoul(D("2026-03-05"))};
    const int kim = admin(QStringLiteral("김직원"));
    const int vip = code("15", QStringLiteral("VIP"));
    const int cust = customer(QStringLiteral("김고객"));
    shopSql(QStringLiteral("UPDATE Customer SET CustLevel = ?"), {vip});
    // This contract fits a row of its own in the customer, level, staff and helper groupings,
    // while the next one falls into their rows of none. The helper's quote and percent sign must
    // reach the drill term unchanged.
    pay(order({.total = 1000, .cust = cust, .admin = kim, .helper = "O'Neil %"}), "1", 500, code("03", QStringLiteral("카드")), kim);
    order({.total = 2000, .agent = gimpo});
    QList<DrillCondition> opened;
    // Takes the place of the contract window and records the condition it would have been opened
    // with.
    frmRentDayCodeSum::setDrillOpener([&](const DrillCondition& c, QWidget*) { opened << c; });
    using T = DrillTerm;
    const auto B = DateBasis::Return;
    // The window opens on the tab of today in the daily view, so each drill below carries this one
    // day.
    const T day{T::Day, B, 0, {"2026-03-05"}};
    const struct {
        // Rows follow the grid from 1, so for the branches: head office, the two branches, then
        // the totals.
        int type;
        int row;
        DrillCondition terms; // empty: nothing opens
        const char* message;
    } cases[] = {
        {0, 1, {T{T::HeadOffice}, day}, ""},
        {0, 2, {T{T::Branch, B, gimpo}, day}, ""},
        {0, 3, {}, ""}, // 제주점: no contract
        {0, 4, {}, ""}, // the totals row
        {0, 0, {}, ""}, // a header
        {4, 1, {T{T::Code, B, cust, {}, T::CustCd}, day}, ""},
        {4, 2, {T{T::NoCustomer}, day}, ""}, // the contract without a customer
        {5, 1, {T{T::Code, B, vip, {}, T::CustLevel}, day}, ""},
        {5, 2, {T{T::NoLevel}, day}, ""},
        {8, 1, {T{T::Code, B, kim, {}, T::PaidBy}, day}, ""},
        {8, 2, {T{T::NoStaff}, day}, ""}, // the contract without a payment
        {9, 1, {T{T::Helper, B, 0, {"O'Neil %"}}, day}, ""},
        {9, 2, {T{T::NoHelper}, day}, ""},
        {6, 1, {}, "수납방식 및 입금타입은 대여내역은 지원하지 않습니다.!!!"},
        {7, 2, {}, "수납방식 및 입금타입은 대여내역은 지원하지 않습니다.!!!"},
    };
    for (const auto& c : cases) {
        opened.clear();
        msgs.clear();
        frmRentDayCodeSum f;
        f.setProperty("gType", c.type);
        shown(f);
        // The button works on the active row, so that is set first; the column makes no difference
        // to the terms expected.
        f.grid()->setActiveCell(4, c.row);
        f.BtnFunc_Click(0);
        if (c.terms.isEmpty()) {
            EXPECT_TRUE(opened.isEmpty()) << c.type << " row " << c.row;
        } else {
            ASSERT_EQ(opened.size(), 1) << c.type << " row " << c.row;
            EXPECT_EQ(opened[0], c.terms) << c.type << " row " << c.row;
        }
        if (*c.message) {
            ASSERT_EQ(msgs.count(), 1) << c.type;
            EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.message));
            EXPECT_EQ(msgs.last().title, QStringLiteral("대여내역"));
            EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        } else {
            // Rows without contracts, the totals and the header do nothing and say nothing. Only
            // the payment groupings explain themselves.
            EXPECT_EQ(msgs.count(), 0) << c.type << " row " << c.row;
        }
    }
    // The staff grouping on the payment date says where its payments are listed.
    msgs.clear();
    opened.clear();
    frmRentDayCodeSum f;
    f.setProperty("gType", 8);
    shown(f);
    f.findChild<QRadioButton*>(QStringLiteral("OptType_3"))->click();
    ASSERT_EQ(f.grid()->sheet()->maxRows(), 3);
    // Shows that the row has a contract, so the drill that opens nothing below is refused because
    // of the basis and not because the row is empty.
    EXPECT_EQ(cell(f, 4, 1), QStringLiteral("1"));
    f.grid()->setActiveCell(4, 1);
    f.BtnFunc_Click(0);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("입금현황"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
    // A branch user sees the own branch's figures only, and drills with the own branch.
    gAgentCd = jeju;
    frmRentDayCodeSum g;
    shown(g);
    EXPECT_EQ(cell(g, 4, 2), QString()); // 김포공항점
    g.grid()->setActiveCell(4, 2);
    opened.clear();
    g.BtnFunc_Click(0);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(CodeSumTest, WithoutTheGroupingsRightsNothingIsShownOrExported) {
    FixedClock clock{Seoul(D("2026-03-05"))};
    order({.total = 1000});
    // User 7 may do nothing in F0001 and everything in F0000, so a window that looked up the wrong
    // module would give itself away.
    shopSql(QStringLiteral("INSERT INTO AdminView (AdminCd, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, "
                           "IsDelete, IsPrint, IsEtcService) VALUES (7, 'F0001', '0', '0', '0', '0', '0', '0', '0'), "
                           "(7, 'F0000', '1', '1', '1', '1', '1', '1', '1')"));
    gAdminCd = 7;
    ASSERT_TRUE(OpenDB());
    // Reads the rights of the user in gAdminCd, so the code is set first and the connection is
    // open around it.
    LoadAdminView();
    CloseDB();
    QTemporaryDir dir;
    // Answers the folder question without a dialog. The replacement refers to dir, so the previous
    // chooser has to be put back while dir still exists.
    const FolderChooser previous = SetFolderChooser([&](QWidget*, const QString&, const QString&) { return dir.path(); });
    frmRentDayCodeSum f; // branches: F0001
    shown(f);
    // Showing the window already searches, and that gives the first refusal.
    EXPECT_EQ(msgs.count(), 1);
    // The rows are laid out in spite of the refusal: head office, two branches and the totals.
    // Only the figures are held back.
    ASSERT_EQ(f.grid()->sheet()->maxRows(), 4);
    EXPECT_EQ(cell(f, 1, 1), QStringLiteral("본사"));
    EXPECT_EQ(cell(f, 4, 1), QString());
    f.BtnSerch_Click();
    EXPECT_EQ(msgs.count(), 2);
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 4);
    QTest::keyClick(&f, Qt::Key_F6);
    QTest::keyClick(&f, Qt::Key_F7);
    // One more message for each export key, on top of the two refused searches.
    EXPECT_EQ(msgs.count(), 4);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // The payment items check F0000, which this user may read and print.
    msgs.clear();
    frmRentDayCodeSum items;
    items.setProperty("gType", 7);
    shown(items);
    EXPECT_TRUE(msgs.shown().isEmpty());
    EXPECT_EQ(cell(items, 4, 2), QStringLiteral("")); // no payments
    QTest::keyClick(&items, Qt::Key_F6);
    // The same key that was refused above writes one file here, which also shows that the folder
    // chooser works and the empty folder before was no accident.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    SetFolderChooser(previous);
}

TEST_F(CodeSumTest, BadInputLeavesASensibleGrid) {
    FixedClock clock{Seoul(D("9999-12-05"))};
    const QString longText(100, QLatin1Char('%')); // the longest text the column holds
    // A quote, a wildcard character and two names that differ only in a trailing blank. Each has
    // to remain a helper of its own.
    for (const char* h : {"O'Neil", "%", "김기사 ", "김기사"})
        order({.reg = "9999-12-01 10:00", .out = "9999-12-05 10:00", .total = 10, .helper = h});
    // The converted text is a temporary that lasts to the end of this statement. That is long
    // enough, because order() copies it before it returns.
    order({.reg = "9999-12-01 10:00", .out = "9999-12-05 10:00", .total = 10, .helper = longText.toUtf8().constData()});
    frmRentDayCodeSum f;
    f.setProperty("gType", 9);
    shown(f);
    SpreadModel& s = *f.grid()->sheet();
    // Five helpers, the row of none and the totals.
    ASSERT_EQ(s.maxRows(), 7);
    // Exactly one contract per row shows that "%" matched only itself and that the trailing blank
    // was neither cut nor merged.
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(cell(f, 4, r), QStringLiteral("1")) << cell(f, 1, r).toStdString();
    EXPECT_EQ(cell(f, 1, 6), QStringLiteral("조력자없음"));
    EXPECT_EQ(cell(f, 4, 7), QStringLiteral("5"));
    // No month after December 9999.
    for (int button : {1, 3})
        f.findChild<QToolButton*>(QStringLiteral("BtnMoveMonth_%1").arg(button))->click();
    // Both forward buttons leave the month where it was, and the checks after this show that they
    // do so without a message or a busy state left behind.
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMonth"))->text(), QStringLiteral("9999년 12월"));
    EXPECT_FALSE(gBusy);
    EXPECT_TRUE(msgs.shown().isEmpty());
}

} // namespace
