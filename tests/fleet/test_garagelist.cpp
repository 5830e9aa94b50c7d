// The garage contract list against the real server: the rows it shows (newest contract's state,
// branch, days left, the order), the search fields and periods, the tabs with the bracketed
// past-due alternative, the branch user, the totals under the summary right, the print right,
// and the ways into the garage editor and the vehicle record.
#include "DialogScript.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/text/CodeText.h"
#include "core/db/DBConnect.h"
#include "core/files/Desktop.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "fleet/vehicles/ui/dlgUpdateCar.h"
#include "fleet/upkeep/GarageStore.h"
#include "fleet/upkeep/ui/dlgUpdateCarLocation.h"
#include "fleet/upkeep/ui/frmCarLocation.h"
#include "fleet/vehicles/ui/FleetOpeners.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimeZone>

namespace {

// Field order matters: the tests fill this struct by position, as in {no, agent, start, end,
// amount}. A new field goes after the ones filled that way, or the values shift. Whatever stays
// unset (agent 0, an invalid QVariant, empty text) is stored by addCar as NULL.
struct GarageCarSpec {
    QString no;
    int agent = 0;
    QVariant parkSDt, parkEDt;
    QVariant amount;
    QString status = QStringLiteral("1");
    // False leaves only the insurance start NULL, since addCar writes the end 2026-12-31 in either
    // case. The tests use such a car as one that the list must leave out.
    bool insured = true;
    QString parkNm;
    QString remark;
};

// Each test writes its own cars and contracts with SQL, then drives the real screen through its
// slots and through widgets found by object name. The ids of the two branches and the model are
// made anew in SetUp, so the tests hold no fixed keys.
class GarageListTest : public DbTest {
protected:
    // The month tabs are reckoned from this date: with 15 May 2026 the tab cases expect July, June
    // and May. Moving the clock means moving the ends of the cars in those cases as well.
    FixedClock clock{QDateTime(QDate(2026, 5, 15), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;
    int gimpo = 0, jeju = 0, model = 0;

    void SetUp() override {
        DbTest::SetUp();
        InstallFleetOpeners();
        // RentOrder is emptied before Car and Car before Agent, because contracts carry a CarID
        // and cars an AgentCd. Keep that order when adding a table. The exact row counts in the
        // tests rely on starting with no cars.
        for (const char* t : {"CarRepair1", "RentOrder", "Car", "AdminView", "Agent"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        gimpo = branch(QStringLiteral("김포공항점"));
        jeju = branch(QStringLiteral("제주점"));
        model = shopScalar(QStringLiteral("INSERT INTO CarCode (KorType, CarSubNm) VALUES ('0', '쏘나타 DN8') "
                                          "RETURNING CarSubID"))
                    .toInt();
        // These globals outlive a single test, so each test starts from known values. With
        // gAgentCd at 0 the list covers the head office and every branch; a branch code narrows it
        // to that branch.
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
    }
    // The user globals go back to 0 here too, so a branch or staff code set in a test does not
    // reach whatever runs next in the same process.
    void TearDown() override {
        gAgentCd = 0;
        gAdminCd = 0;
        DbTest::TearDown();
    }
    int branch(const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus, RegDt) VALUES (?, '0', now()) "
                                         "RETURNING AgentCd"),
                          {name})
            .toInt();
    }
    // A null that still carries the string type, so the parameter is bound as a text NULL and not
    // as an untyped value.
    static QVariant noText() { return QVariant(QMetaType(QMetaType::QString)); }
    // Inserts one car and returns its CarID. The values are bound in the order of the column list,
    // with InSuEDt and RegDt written straight into the SQL, so a new column needs its place in
    // both lists. Every car shares the fixture's one model.
    int addCar(const GarageCarSpec& c) {
        const QVariant insured = c.insured ? QVariant(QStringLiteral("2026-01-01")) : noText();
        return shopScalar(
                   QStringLiteral(
                       "INSERT INTO Car (CarNo, CarStatus, CarSubID, AgentCd, InSuSDt, InSuEDt, ParkNm, ParkAmt, "
                       "ParkSDt, ParkEDt, CarDriverRemark, RegDt) VALUES (?, ?, ?, ?, ?, '2026-12-31', ?, ?, ?, ?, ?, "
                       "now()) RETURNING CarID"),
                   {c.no, c.status, model, c.agent ? QVariant(c.agent) : QVariant(QMetaType(QMetaType::Int)), insured,
                    c.parkNm.isEmpty() ? noText() : QVariant(c.parkNm),
                    c.amount.isValid() ? c.amount : QVariant(QMetaType(QMetaType::LongLong)),
                    c.parkSDt.isValid() ? c.parkSDt : noText(), c.parkEDt.isValid() ? c.parkEDt : noText(),
                    c.remark.isEmpty() ? noText() : QVariant(c.remark)})
            .toInt();
    }
    // The end is handed on as a valid QVariant even when the text is empty, so addCar does not
    // swap it for noText(). A test that needs a real NULL end sets it afterwards with an UPDATE.
    int carWithEnd(const QString& no, const QString& end, int agent = 0, const QString& status = "1") {
        GarageCarSpec c;
        c.no = no;
        c.agent = agent;
        c.parkEDt = end;
        c.status = status;
        return addCar(c);
    }
    // A contract here has only a state and a car. Several for one car therefore differ just in
    // state and in the order they were added.
    void rent(int car, const QString& status) {
        shopSql(QStringLiteral("INSERT INTO RentOrder (OrderStatus, CarID) VALUES (?, ?)"), {status, car});
    }
    static int rows(ListScreen& f) { return f.grid()->sheet()->maxRows(); }
    // Column comes before row, and rows count from 1. The text is trimmed, so padding in a cell
    // does not count in the comparisons.
    static QString cell(ListScreen& f, int col, int row) { return GetCellText(f.grid(), col, row).trimmed(); }
    static QStringList column(ListScreen& f, int col) {
        QStringList out;
        for (int r = 1; r <= rows(f); ++r)
            out << cell(f, col, r);
        return out;
    }
    // countRows() comes after the screen is activated and before any row is read; search() keeps
    // the same order. The ASSERT leaves only this helper when it fails, and it needs a function
    // that returns void.
    static void shown(ListScreen& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    static void search(ListScreen& f) {
        f.BtnSerch_Click();
        f.countRows();
    }
    // DtpDt_0 is the first day of the period and DtpDt_1 the last. The names must match the
    // screen's object names, since findChild gives null for an unknown one and the result is used
    // unchecked.
    static void setDates(QWidget& f, const QDate& a, const QDate& b) {
        f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(a);
        f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(b);
    }
    // Panel 0 holds the number of cars found and panel 1 the sum of their fees.
    static QString panel(QWidget& f, int i) {
        return f.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text().trimmed();
    }
    // Makes a staff user with the given rights and loads them as the current user's. The flags
    // must be exactly seven characters, one for each placeholder after the staff code and 'C0000':
    // "1011100" binds 1, 0, 1, 1, 1, 0, 0. The INSERT names no columns, so it follows the table's
    // column order.
    void rights(const QString& flags) {
        shopSql(QStringLiteral("DELETE FROM Admin WHERE LoginID = 'park'"));
        const int staff = shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, Approve, UseType, RegDt) "
                                                    "VALUES ('박직원', 'park', '1', '0', now()) RETURNING AdminCd"))
                              .toInt();
        // Set before LoadAdminView() runs, so that the rights are loaded with the new staff member
        // as the current user.
        gAdminCd = staff;
        QVariantList p{staff};
        for (QChar c : flags)
            p << QString(c);
        shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'C0000', ?, ?, ?, ?, ?, ?, ?)"), p);
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
};

// Eight cars go in and five come out. The uninsured car and those with status 4 and 5 are left
// out, although their ends of 1 June would place them ahead of 10 June.
TEST_F(GarageListTest, TheRowsShowTheNewestStateTheOwnerAndTheDaysLeftInTheEndOrder) {
    const int never = carWithEnd(QStringLiteral("11가1111"), QStringLiteral("2026-06-10"), gimpo);
    const int cancelled = carWithEnd(QStringLiteral("22나2222"), QStringLiteral("2026-06-20"), gimpo);
    // Two contracts for one car, state 2 and then state 5, so that the state column has to choose
    // between them. The name expected below is that of the first.
    rent(cancelled, QStringLiteral("2"));
    rent(cancelled, QStringLiteral("5"));
    carWithEnd(QStringLiteral("33다3333"), QStringLiteral("2026-06-20"));             // head office, same end
    const int open = carWithEnd(QStringLiteral("44라4444"), QString(), jeju);          // no end: first
    carWithEnd(QStringLiteral("55마5555"), QStringLiteral("2026-06-3x"), jeju);        // spells no day
    GarageCarSpec uninsured{QStringLiteral("66바6666"), gimpo, {}, QStringLiteral("2026-06-01")};
    uninsured.insured = false;
    addCar(uninsured);
    carWithEnd(QStringLiteral("77사7777"), QStringLiteral("2026-06-01"), gimpo, QStringLiteral("4"));
    carWithEnd(QStringLiteral("88아8888"), QStringLiteral("2026-06-01"), gimpo, QStringLiteral("5"));
    // carWithEnd stored an empty text for this car; the NULL makes it a car with no end at all,
    // which must sort first.
    shopSql(QStringLiteral("UPDATE Car SET ParkEDt = NULL WHERE CarID = ?"), {open});

    frmCarLocation f;
    shown(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("차고지관리"));
    ASSERT_EQ(rows(f), 5);
    // Without an end first, then by end and branch (head office before a branch), the key last.
    EXPECT_EQ(column(f, GarageColCarNo),
              (QStringList{QStringLiteral("44라4444"), QStringLiteral("11가1111"), QStringLiteral("33다3333"),
                           QStringLiteral("22나2222"), QStringLiteral("55마5555")}));
    EXPECT_EQ(cell(f, GarageColEnd, 1), QString());
    EXPECT_EQ(cell(f, GarageColDaysLeft, 1), QString());
    EXPECT_EQ(cell(f, GarageColDaysLeft, 5), QString()); // a text that spells no day
    // The expected number comes from the server's own date, so the check holds on whatever day
    // getdate() returns and does not depend on the fixed clock.
    const int left = shopScalar(QStringLiteral("SELECT DATE '2026-06-10' - getdate()::date")).toInt();
    EXPECT_EQ(cell(f, GarageColDaysLeft, 2), QString::number(left));
    // The latest contract's state by name as the vehicle list picks it (a rental out before a later
    // cancelled booking), "대기중" without one.
    EXPECT_EQ(cell(f, GarageColRentState, 2), QStringLiteral("대기중"));
    EXPECT_EQ(cell(f, GarageColRentState, 4), QStringLiteral("출차중"));
    EXPECT_EQ(cell(f, GarageColAgentNm, 3), QStringLiteral("본사"));
    EXPECT_EQ(cell(f, GarageColAgentNm, 2), QStringLiteral("김포공항점"));
    // The hidden work of the row depends on this key: it must be the CarID that the INSERT
    // returned, not a row number.
    EXPECT_EQ(cell(f, GarageColCarId, 2), QString::number(never));
    EXPECT_EQ(cell(f, 3, 2), QStringLiteral("국산"));
    EXPECT_EQ(cell(f, GarageColModel, 2), QStringLiteral("쏘나타 DN8"));

    // A head-office car is listed only without a branch, for the user or in the filter.
    auto* agent = f.findChild<QComboBox*>(QStringLiteral("CBAgent"));
    // The branch is found by its code in the item data, so the test does not depend on the order
    // of the combo. Index 0, used afterwards, is the entry without a branch filter.
    agent->setCurrentIndex(agent->findData(gimpo));
    search(f);
    EXPECT_EQ(column(f, GarageColCarNo), (QStringList{QStringLiteral("11가1111"), QStringLiteral("22나2222")}));
    agent->setCurrentIndex(0);
    // The user's branch changes while the screen is open. The next search must take it up, with
    // the filter combo still on no branch.
    gAgentCd = jeju;
    search(f);
    EXPECT_EQ(column(f, GarageColCarNo), (QStringList{QStringLiteral("44라4444"), QStringLiteral("55마5555")}));
    EXPECT_EQ(msgs.count(), 0);
}

// The state name exists twice, in the SQL of the list and in GetOrderStatusNm. Running all ten
// digits through both makes a change to just one of them fail here, also for digits that stand for
// no state.
TEST_F(GarageListTest, TheServersStateNamesAgreeWithTheProgramsForEveryCode) {
    const int car = carWithEnd(QStringLiteral("11가1111"), QStringLiteral("2026-06-10"));
    for (const char* digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
        const QString code = QLatin1String(digit);
        // Without the delete, the contract of the previous digit would compete with the new one
        // for the state shown.
        shopSql(QStringLiteral("DELETE FROM RentOrder WHERE CarID = ?"), {car}); // the one contract
        rent(car, code);
        GarageListFilter none;
        const ListQuery q = GarageListQuery(none);
        // The list query is used as a subquery, so it has to stay a plain SELECT that exposes
        // RentStatusNm under that name. The parameters stay in their order because the wrapper
        // adds none.
        const QString shown =
            shopScalar(QStringLiteral("SELECT RentStatusNm FROM (") + q.sql() + QStringLiteral(") AS L"), q.params)
                .toString();
        EXPECT_EQ(shown, GetOrderStatusNm(code)) << digit;
    }
}

// orv_spells_day must say true exactly where orv_day returns a day. The two are compared with each
// other, so the texts need no expected answers. They cover leap years (2000 has a 29 February,
// 1900 has none), months and days out of range, missing zeros, other separators and trailing text.
TEST_F(GarageListTest, TheListsDayTestReadsTextsAsTheDayFunctionDoes) {
    for (const char* t : {"2026-05-15", "2024-02-29", "2023-02-29", "2000-02-29", "1900-02-29", "2026-04-31",
                          "2026-04-30", "2026-12-31", "2026-13-01", "2026-00-10", "2026-05-00", "2026-05-32",
                          "0000-01-01", "2026-5-15", "2026/05/15", "", "2026-05-15x", "abcd-ef-gh"}) {
        const QString text = QLatin1String(t);
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT dbo.orv_spells_day(?)"), {text}).toBool(),
                  !shopScalar(QStringLiteral("SELECT dbo.orv_day(?)"), {text}).isNull())
            << t;
    }
    EXPECT_FALSE(shopScalar(QStringLiteral("SELECT dbo.orv_spells_day(NULL)")).toBool());

    // The past-due alternative beside a period that starts after tomorrow: both, nothing between.
    for (const char* end : {"2026-05-15", "2026-05-16", "2026-06-30", "2026-07-01", "2026-07-31", "2026-08-01"})
        carWithEnd(QLatin1String(end), QLatin1String(end));
    GarageListFilter f;
    // The value 2 is the period on the contract's end, the same number as the CbDays index that
    // the month tabs set.
    f.days = 2;
    // With today at 15 May and July as the period, an end passes if it is on or before today or
    // lies within July. So 15 May, 1 July and 31 July stay, while 16 May, 30 June and 1 August
    // fall out.
    f.pastDue = true;
    f.today = QDate(2026, 5, 15);
    f.from = QDate(2026, 7, 1);
    f.to = QDate(2026, 7, 31);
    const ListQuery q = GarageListQuery(f);
    // The ORDER BY inside string_agg fixes the order of the joined text, which would otherwise not
    // be guaranteed.
    const QString cars = shopScalar(QStringLiteral("SELECT string_agg(CarNo, ',' ORDER BY CarNo) FROM (") + q.sql() +
                                        QStringLiteral(") AS L"),
                                    q.params)
                             .toString();
    EXPECT_EQ(cars, QStringLiteral("2026-05-15,2026-07-01,2026-07-31"));
}

// Three cars with known starts, fees, parking names and remarks. The quotes and the percent sign
// in the texts are deliberate: a search has to find them as plain characters.
TEST_F(GarageListTest, TheSearchFieldsThePeriodsAndTheFeeTotal) {
    GarageCarSpec a{QStringLiteral("11가1111"), gimpo, QStringLiteral("2026-05-01"), QStringLiteral("2027-04-30"),
                    qint64(150000)};
    a.parkNm = QStringLiteral("김포 '제1' 주차장");
    a.remark = QStringLiteral("B2층 50% 구역");
    addCar(a);
    GarageCarSpec b{QStringLiteral("22나2222"), gimpo, QStringLiteral("2026-05-31"), QStringLiteral("2027-05-30"),
                    qint64(100000)};
    b.parkNm = QStringLiteral("공항 주차타워");
    addCar(b);
    GarageCarSpec c{QStringLiteral("33다3333"), gimpo, QStringLiteral("2026-06-01"), QStringLiteral("2027-05-31")};
    addCar(c); // no fee
    frmCarLocation f;
    shown(f);
    ASSERT_EQ(rows(f), 3);
    EXPECT_EQ(panel(f, 0), QStringLiteral("검색차량 : 3 대"));
    // 150,000 and 100,000 make 250,000. The third car has a NULL fee, which adds nothing and must
    // not empty the sum.
    EXPECT_EQ(panel(f, 1), QStringLiteral("총이용료 : 250,000 원"));
    EXPECT_EQ(cell(f, GarageColFee, 1), QStringLiteral("150,000"));

    // "계약시작일" from 1 to 31 May takes both days and not 1 June.
    auto* days = f.findChild<QComboBox*>(QStringLiteral("CbDays"));
    days->setCurrentIndex(1);
    setDates(f, QDate(2026, 5, 1), QDate(2026, 5, 31));
    search(f);
    EXPECT_EQ(column(f, GarageColCarNo), (QStringList{QStringLiteral("11가1111"), QStringLiteral("22나2222")}));
    // Back to no period before the text searches, or the car that starts on 1 June would be
    // missing from the "dn8" case.
    days->setCurrentIndex(0);

    struct Case {
        int field;
        const char16_t* text;
        QStringList cars;
    };
    // The fields are 0 car number, 1 model, 2 parking name and 3 remark. "dn8" finds "DN8", so
    // case does not count. Read as a wildcard, "5%" would match "B2층 50% 구역" and "%" would match
    // all three cars; both must find nothing.
    const Case cases[] = {
        {0, u"2222", {QStringLiteral("22나2222")}},
        {1, u"dn8", {QStringLiteral("11가1111"), QStringLiteral("22나2222"), QStringLiteral("33다3333")}},
        {2, u"'제1'", {QStringLiteral("11가1111")}},
        {2, u"타워", {QStringLiteral("22나2222")}},
        {3, u"50%", {QStringLiteral("11가1111")}},
        {3, u"5%", {}},
        {0, u"%", {}},
    };
    auto* field = f.findChild<QComboBox*>(QStringLiteral("CbSerch"));
    auto* text = f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"));
    for (const Case& k : cases) {
        field->setCurrentIndex(k.field);
        text->setText(QString::fromUtf16(k.text));
        search(f);
        EXPECT_EQ(column(f, GarageColCarNo), k.cars) << k.field << " " << QString::fromUtf16(k.text).toStdString();
    }
    // The totals follow the list's conditions.
    field->setCurrentIndex(2);
    // Only the second car is parked at a 타워, so the count drops to 1 and the total to its own
    // 100,000.
    text->setText(QStringLiteral("타워"));
    search(f);
    EXPECT_EQ(panel(f, 0), QStringLiteral("검색차량 : 1 대"));
    EXPECT_EQ(panel(f, 1), QStringLiteral("총이용료 : 100,000 원"));
    EXPECT_EQ(msgs.count(), 0);
}

// Thirteen cars go in. The first tab lists ten: all but the one with status 4, the one with status
// 5 and the uninsured one. The car whose end spells no day still counts there, but it belongs to
// no month tab.
TEST_F(GarageListTest, TheTabsPickTheEndMonthsAndTheLastTakesEveryEarlierEndUnderAllConditions) {
    carWithEnd(QStringLiteral("71가0701"), QStringLiteral("2026-07-01"), gimpo);
    carWithEnd(QStringLiteral("73가0731"), QStringLiteral("2026-07-31"), gimpo);
    carWithEnd(QStringLiteral("80가0801"), QStringLiteral("2026-08-01"), gimpo);
    carWithEnd(QStringLiteral("61가0601"), QStringLiteral("2026-06-01"), jeju);
    carWithEnd(QStringLiteral("63가0630"), QStringLiteral("2026-06-30"), gimpo);
    carWithEnd(QStringLiteral("51가0501"), QStringLiteral("2026-05-01"), gimpo);
    carWithEnd(QStringLiteral("53가0531"), QStringLiteral("2026-05-31"), jeju);
    carWithEnd(QStringLiteral("25가1201"), QStringLiteral("2025-12-01"), jeju);
    carWithEnd(QStringLiteral("24가0101"), QStringLiteral("2024-01-01"), gimpo);
    carWithEnd(QStringLiteral("99가0000"), QStringLiteral("2025-13-01"), gimpo);              // no day
    carWithEnd(QStringLiteral("44폐4444"), QStringLiteral("2025-03-01"), jeju, QStringLiteral("4")); // scrapped
    carWithEnd(QStringLiteral("55매5555"), QStringLiteral("2026-05-02"), jeju, QStringLiteral("5")); // sold
    GarageCarSpec uninsured{QStringLiteral("66보6666"), jeju, {}, QStringLiteral("2026-01-10")};
    uninsured.insured = false;
    addCar(uninsured);

    frmCarLocation f;
    shown(f);
    EXPECT_EQ(rows(f), 10);
    auto* tabs = f.findChild<QTabWidget*>();
    auto* days = f.findChild<QComboBox*>(QStringLiteral("CbDays"));
    struct Case {
        int tab;
        QDate from, to;
        QStringList cars;
    };
    // Tab 1 is two months after the clock's month, tab 2 the next month and tab 3 the current one.
    // Tab 3 also takes what is already past due: 24가0101 and 25가1201 come in that way, while
    // 53가0531 ends after the 15th and comes in through the period. 99가0000 stays out although its
    // text sorts before 2026.
    const Case cases[] = {
        {1, {2026, 7, 1}, {2026, 7, 31}, {QStringLiteral("71가0701"), QStringLiteral("73가0731")}},
        {2, {2026, 6, 1}, {2026, 6, 30}, {QStringLiteral("61가0601"), QStringLiteral("63가0630")}},
        {3,
         {2026, 5, 1},
         {2026, 5, 31},
         {QStringLiteral("24가0101"), QStringLiteral("25가1201"), QStringLiteral("51가0501"),
          QStringLiteral("53가0531")}},
    };
    for (const Case& k : cases) {
        // No search() follows, because the change of tab has to load the list by itself.
        tabs->setCurrentIndex(k.tab);
        f.countRows();
        // The tab fills in the end period and its dates and locks the controls, so the user sees
        // the period but cannot alter it.
        EXPECT_EQ(days->currentIndex(), 2) << k.tab;
        EXPECT_FALSE(days->isEnabled());
        EXPECT_FALSE(f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->isEnabled());
        EXPECT_EQ(f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->date(), k.from) << k.tab;
        EXPECT_EQ(f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->date(), k.to) << k.tab;
        EXPECT_EQ(column(f, GarageColCarNo), k.cars) << k.tab;
    }
    // On the last tab a branch user sees only the branch's cars, never a scrapped or sold one, and
    // the search text holds for the past-due cars too.
    gAgentCd = jeju;
    search(f);
    EXPECT_EQ(column(f, GarageColCarNo), (QStringList{QStringLiteral("25가1201"), QStringLiteral("53가0531")}));
    // The search field is still at its first entry, the car number. 53가0531 ends within the period
    // but does not match, so one car remains.
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("1201"));
    search(f);
    EXPECT_EQ(column(f, GarageColCarNo), QStringList{QStringLiteral("25가1201")});
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->clear();
    // Cleared, like the search text, before the first tab is checked again; otherwise the ten cars
    // of both branches would not come back.
    gAgentCd = 0;
    // Back on the first tab: no period, the controls enabled again.
    tabs->setCurrentIndex(0);
    f.countRows();
    EXPECT_EQ(days->currentIndex(), 0);
    EXPECT_TRUE(days->isEnabled());
    EXPECT_EQ(rows(f), 10);
    EXPECT_EQ(msgs.count(), 0);
}

// The user may read the list but has neither the totals nor the print right. The same screen then
// serves for the row buttons, first on a row without a car number and then on one with it.
TEST_F(GarageListTest, TheSummaryAndPrintRightsAndTheRowButtons) {
    carWithEnd(QStringLiteral("11가1111"), QStringLiteral("2026-06-10"));
    // The car without a number gets the later end, which places it in row 2.
    carWithEnd(QString(), QStringLiteral("2026-06-20"));
    rights(QStringLiteral("1011100")); // read, no totals, no print
    int opened = 0;
    // Counts the addresses the screen asks to open instead of opening them. The function refers to
    // a local variable, so the earlier opener is kept and put back when the test finishes.
    const UrlOpener previous = SetUrlOpener([&](const QUrl&) {
        ++opened;
        return true;
    });
    // Closes every dialog as rejected and records its class name, so the test can check what was
    // opened and in which order without saving anything.
    DialogScript dialogs([](QDialog&) { return int(QDialog::Rejected); });
    frmCarLocation f;
    shown(f);
    ASSERT_EQ(rows(f), 2);
    // isHidden() asks for the widget's own hidden flag, which tells a panel hidden on purpose from
    // one whose window merely is not on screen.
    EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("PlMain_0"))->isHidden());
    EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("PlMain_1"))->isHidden());
    // Both print buttons must stop at one message about the right. The counts after the loop show
    // that neither an address nor a dialog was opened.
    for (int b : {3, 4}) {
        msgs.clear();
        f.BtnFunc_Click(b);
        ASSERT_EQ(msgs.count(), 1) << b;
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("[출력권한]"))) << b;
    }
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(dialogs.opened().isEmpty());

    // A row without a car number: the warnings, nothing opens; F3 is button 0.
    f.grid()->setActiveCell(1, 2);
    const struct {
        int button;
        const char16_t* text;
    } warnings[] = {{0, u"수정확인 : 수정할 차량을 선택하여 주십시오."}, {1, u"수정확인 : 수정할 대상을 선택하여 주십시오."}};
    for (const auto& w : warnings) {
        msgs.clear();
        f.BtnFunc_Click(w.button);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QString::fromUtf16(w.text));
        EXPECT_EQ(msgs.last().title, QStringLiteral("차량 수정"));
    }
    msgs.clear();
    // The key goes to the grid, where the focus is while a user works in the list, and must give
    // the same warning as button 0.
    QTest::keyClick(f.grid(), Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QString::fromUtf16(warnings[0].text));
    EXPECT_TRUE(dialogs.opened().isEmpty());

    // With a car: the garage editor (no update right needed) and the vehicle record.
    msgs.clear();
    f.grid()->setActiveCell(1, 1);
    f.BtnFunc_Click(0);
    // The model's index counts from 0, so row 0 here is row 1 of the grid. A double click opens
    // the garage editor just as button 0 does, which is why that name comes twice in the expected
    // list.
    emit f.grid()->doubleClicked(f.grid()->model()->index(0, 2));
    f.BtnFunc_Click(1);
    EXPECT_EQ(dialogs.opened(), (QStringList{QStringLiteral("dlgUpdateCarLocation"),
                                             QStringLiteral("dlgUpdateCarLocation"), QStringLiteral("dlgUpdateCar")}));
    EXPECT_EQ(msgs.count(), 0);
    SetUrlOpener(previous);
}

// Checks the whole round trip: the editor saves a new end, the list loads again in its new order,
// and the active row follows the car and not the old position.
TEST_F(GarageListTest, AfterTheEditorSavesTheListSearchesAgainAndKeepsTheEditedCarActive) {
    carWithEnd(QStringLiteral("11가1111"), QStringLiteral("2026-06-10"));
    const int moved = carWithEnd(QStringLiteral("22나2222"), QStringLiteral("2026-06-20"));
    carWithEnd(QStringLiteral("33다3333"), QStringLiteral("2026-06-30"));
    QString frm;
    DialogScript dialogs([&](QDialog& d) {
        // Two kinds of dialog open in this test. The vehicle record is recognised here, its pFrm
        // is noted and it is closed unsaved. Anything else is taken to be the garage editor by an
        // unchecked cast, so a third kind would need its own branch first.
        if (auto* car = qobject_cast<dlgUpdateCar*>(&d)) {
            frm = car->pFrm;
            return int(QDialog::Rejected);
        }
        auto& g = static_cast<dlgUpdateCarLocation&>(d);
        // Button 1 makes the contract's end the date that takeDate() fills. Button 0 then saves,
        // and the dialog's own result is returned to the screen as if a user had closed it.
        g.BtnDtSelect_Click(1);
        g.takeDate(QDate(2026, 6, 5)); // moves the car to the top
        g.BtnFunc_Click(0);
        return g.result();
    });
    frmCarLocation f;
    shown(f);
    f.grid()->setActiveCell(1, 2);
    f.BtnFunc_Click(0);
    // Only the rows are counted here. The screen must have searched again on its own after the
    // save.
    f.countRows();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 해당 차량에 대한 차고지 및 위치정보를 수정 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("차량정보 수정완료!!!"));
    // The end moved from 20 June to 5 June, ahead of the 10 June of the first car, so the edited
    // car goes from row 2 to row 1.
    EXPECT_EQ(cell(f, GarageColCarNo, 1), QStringLiteral("22나2222"));
    EXPECT_EQ(f.activeKey().toInt(), moved);
    EXPECT_EQ(f.grid()->activeRow(), 1);
    // The active row is still the edited car, so the record opens for it. The dialog is told which
    // screen it was opened from.
    f.BtnFunc_Click(1);
    EXPECT_EQ(frm, QStringLiteral("frmCarLocation"));
}

} // namespace
