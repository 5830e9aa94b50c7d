// The day's dispatch and return list and the rental list by rent type against the real server:
// counters and tabs under the two clocks (the server's through a getdate() that the test sets, the
// workstation's through the suite's fixed clock), filters, durations and date forms, the commands,
// and the refresh of every open window after a contract save.
#include "EventWaits.h"
#include "tests/fleet/CarListTestHelpers.h"

#include "TestClock.h"

#include "core/settings/AppPaths.h"
#include "core/text/CodeText.h"
#include "core/files/Desktop.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/IniFile.h"
#include "core/lists/ListPager.h"
#include "core/app/OpenForms.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "rental/lists/DayListStore.h"
#include "rental/contract/save/OrderSave.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "rental/lists/ui/dlgUpdateView.h"
#include "rental/lists/ui/frmRenterType.h"
#include "rental/lists/ui/frmRenterTypeSub.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

// Seeds contracts, cars, payments and settings in the test database, opens the day list or the
// rent type list over them, and checks the grid, counters, titles and messages that come back. A
// test sets clocks, settings, branch and rights before it builds a window, then drives the window
// through the helper templates, which find controls by object name and call countRows before rows
// are read. Expected lists are mostly given as the names in column 11, in the order of planned
// start. Clocks, the branch, the user and the print and lookup hooks are state outside the window,
// so a test that changes them affects what is opened afterwards.
const QTimeZone kSeoul("Asia/Seoul");

// Fixture for both lists. It adds to CarListTest the two settable clocks, contract seeding and
// helpers that work on either window type, since both use the same object names for their
// controls.
class DayListTest : public CarListTest {
protected:
    // The directory lives as long as the fixture object and is removed with it, so files written
    // under it do not reach the next test.
    QTemporaryDir home;
    // Holds the workstation's time while it is set; TearDown resets it before the base class
    // cleans up.
    std::unique_ptr<FixedClock> clock;
    // Copy of the global install settings taken in SetUp, because a test may change gInstall in
    // place; TearDown writes it back.
    InstallSettings installBefore;

    void SetUp() override {
        // The base comes first because the shopSql calls below work on what it prepares; TearDown
        // runs in the opposite order.
        CarListTest::SetUp();
        qputenv("ORVESSA_HOME", home.path().toUtf8());
        installBefore = gInstall;
        // The server's clock: getdate() reads the time this suite sets, or the real one.
        shopSql(QStringLiteral("CREATE TABLE IF NOT EXISTS TestServerClock (Now timestamp)"));
        // The table has to exist before this, as PostgreSQL checks the body of an SQL function
        // when it is created. With no row the subselect gives null and coalesce falls through to
        // localtimestamp, so emptying the table is enough to return to real time.
        shopSql(QStringLiteral("CREATE OR REPLACE FUNCTION getdate() RETURNS timestamp LANGUAGE sql STABLE AS "
                               "$$ SELECT coalesce((SELECT Now FROM TestServerClock LIMIT 1), localtimestamp) $$"));
        // This is the time a test starts with unless it calls at() or serverAt() itself; the plain
        // dates of 17 December in the tests rely on it.
        at(QStringLiteral("2026-12-17 10:05"));
        shopSql(QStringLiteral("DELETE FROM OrderPayment"));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType2, StpType5, RegDt) "
                               "VALUES ('오르베사렌트카', '1', '1', now())"));
        // The settings are held in memory, so the new Setup row has an effect only after this
        // read. A test that updates Setup has to call it again.
        ReadSetupData();
    }
    void TearDown() override {
        // These windows are opened by the commands and not owned by the test. One left over would
        // be found by existing() in the next test, where some checks expect a null pointer.
        if (dlgUpdateView* v = dlgUpdateView::existing())
            delete v;
        if (dlgUpdateOrderStep2* c = dlgUpdateOrderStep2::existing())
            delete c;
        // Objects released with deleteLater go only when their deferred delete event is handled.
        // Sending those events here destroys them while the clock, the hooks and the base fixture
        // are still in place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The lookups and print hooks may hold lambdas that capture locals of the test body by
        // reference. Those locals are gone by now, so the hooks are emptied before anything can
        // call them.
        SetOpenFormLookup({});
        SetOpenFormsLookup({});
        RentDayList::setContractPrint({});
        RentDayList::setClaimPrint({});
        RentDayList::setDemandLetterPrint({});
        gInstall = installBefore;
        clock.reset();
        // Needs the base fixture still set up, hence before CarListTest::TearDown. The getdate()
        // function itself stays and now answers with the real time.
        shopSql(QStringLiteral("DELETE FROM TestServerClock"));
        qunsetenv("ORVESSA_HOME");
        CarListTest::TearDown();
    }
    // Both clocks at "YYYY-MM-DD HH:MM" in Seoul.
    void at(const QString& stamp) {
        const QDateTime t = QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd HH:mm"));
        // Without this, make_unique would build the new FixedClock while the old one is alive, and
        // the old one's destructor would run after the new constructor.
        clock.reset();
        // The stamp is parsed as plain local time and only its date and time are reused, so the
        // instant is Seoul's whatever zone the test machine runs in.
        clock = std::make_unique<FixedClock>(QDateTime(t.date(), t.time(), kSeoul));
        serverAt(stamp);
    }
    // Moves the server alone, leaving the workstation's clock as it was. The row is replaced, not
    // added to, since getdate() takes one row without an order.
    void serverAt(const QString& stamp) {
        shopSql(QStringLiteral("DELETE FROM TestServerClock"));
        shopSql(QStringLiteral("INSERT INTO TestServerClock VALUES (?::timestamp)"), {stamp});
    }
    // A null that still carries the integer type, for binding to integer columns.
    static QVariant nullInt() { return QVariant(QMetaType(QMetaType::Int)); }
    // A contract: state, planned start and end "YYYY-MM-DD HH:MM", name, rent type, contract branch.
    int contract(int car, const QString& status, const QString& start, const QString& end,
                 const QString& name = QStringLiteral("홍길동"), const QString& type = QStringLiteral("0"),
                 int agent = 0) {
        // Cuts the stamp at fixed positions: "2026-12-17 10:40" gives "2026-12-17" from 0, "10"
        // from 11 and "40" from 14. The stamp must therefore be zero-padded. An empty stamp gives
        // null for all three parts, which makes a contract without a planned start or end.
        auto part = [](const QString& t, int from, int len) {
            return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t.mid(from, len));
        };
        // Returns the new OrderID. Car 0 and agent 0 are stored as null, the registration time is
        // the same fixed one for each contract, and actual times are left unset; set() fills in or
        // changes what a case needs.
        return shopScalar(QStringLiteral("INSERT INTO RentOrder (OrderStatus, CarID, SgCheck, S_Dt, S_Time, S_Min, "
                                         "E_Dt, E_Time, E_Min, OrderNm, OrderAgentCd, RegDt) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2026-12-01 09:00') RETURNING OrderID"),
                          {status, car ? QVariant(carFor(car, status)) : nullInt(), type, part(start, 0, 10), part(start, 11, 2),
                           part(start, 14, 2), part(end, 0, 10), part(end, 11, 2), part(end, 14, 2), name,
                           agent ? QVariant(agent) : nullInt()})
            .toInt();
    }
    // The assignments are joined into the statement as they stand, so they are SQL text, with a ?
    // for each entry of values. The id is appended last because its placeholder comes last, in the
    // WHERE clause.
    void set(int id, const QString& assignments, const QVariantList& values = {}) {
        QVariantList p = values;
        p << id;
        shopSql(QStringLiteral("UPDATE RentOrder SET ") + assignments + QStringLiteral(" WHERE OrderID = ?"), p);
    }
    // A failed ASSERT leaves only this helper, not the calling test, and needs a function
    // returning void. countRows runs once the window is activated, so that the counts are there
    // for the checks that follow.
    template <class F> static void shown(F& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    template <class F> static QString panel(F& f, int i) {
        return f.template findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text();
    }
    // Reads a column top to bottom; row 0 is the header, so data starts at 1. Cells are trimmed,
    // and an empty cell stays in the result as an empty string, so the length is the number of
    // rows.
    template <class F> static QStringList column(F& f, int col) {
        f.countRows();
        QStringList out;
        for (int row = 1; row <= f.grid()->sheet()->maxRows(); ++row)
            out << GetCellText(f.grid(), col, row).trimmed();
        return out;
    }
    // Qt emits no change for an index that is already current, so choosing the open tab again only
    // recounts and does not list anew.
    template <class F> static void tab(F& f, int t) {
        f.template findChild<QTabWidget*>(QStringLiteral("TabControl"))->setCurrentIndex(t);
        f.countRows();
    }
    template <class F> static QComboBox* combo(F& f, const char* name) {
        return f.template findChild<QComboBox*>(QLatin1String(name));
    }
    // The field is an index into CbSerch: the tests use 0 for the name and 1 for the telephone
    // number. The click is called directly, so the new text is searched at once and a date filter
    // set earlier is left as it stands.
    template <class F> static void search(F& f, int field, const QString& text) {
        combo(f, "CbSerch")->setCurrentIndex(field);
        f.template findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(text);
        f.BtnSerch_Click();
        f.countRows();
    }
    // The kind is an index into CbDays, and the two windows number their kinds differently:
    // registration is 3 in the day list and 5 in the rent type list. Both dates are set before the
    // click so that the query sees the whole period.
    template <class F> static void days(F& f, int kind, const QDate& from, const QDate& to) {
        combo(f, "CbDays")->setCurrentIndex(kind);
        f.template findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(from);
        f.template findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(to);
        f.BtnSerch_Click();
        f.countRows();
    }
    // A user with the given A0001 rights: read, read-sum, insert, update, delete, print, etc.
    void user(const QString& flags) {
        // Each call adds a new employee, so a test may call this several times to switch between
        // sets of rights.
        const int cd = shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm) VALUES ('직원') RETURNING AdminCd")).toInt();
        // The employee code is bound first, then one value for each flag. The insert below has
        // seven places for flags, so the string must have exactly seven characters.
        QVariantList p{cd};
        for (QChar c : flags)
            p << QString(c);
        shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'A0001', ?, ?, ?, ?, ?, ?, ?)"), p);
        // LoadAdminView takes no argument, so the current user has to be set before it is called.
        // Windows should be built after this, as in the tests below.
        gAdminCd = cd;
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
};

TEST_F(DayListTest, DurationTextOfTheServerMatchesTheClientRule) {
    // The duration columns are worked out in the statement; they read as GetTimeTextShort reads.
    struct Case {
        qint64 minutes;
        const char* text;
    } cases[] = {{1500, "1일 1시 "}, {90, "1시 30분 "}, {45, "45분 "}, {60, "1시 "},
                 {2880, "2일 "},     {0, ""},           {-30, ""},    {1441, "1일 "}};
    // The same minutes go through both functions. 1500 minutes are one day and one hour, "1일 1시 ";
    // 1441 are one day and one minute, but the minute is dropped once there is a day. Each unit is
    // followed by a blank, and zero or a negative length gives an empty text.
    for (const Case& c : cases) {
        // The client function takes seconds and the server function minutes, hence the factor of
        // 60 on this side only.
        EXPECT_EQ(GetTimeTextShort(c.minutes * 60), QString::fromUtf8(c.text)) << c.minutes;
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT dbo.func_TimeTextShort(?)"), {c.minutes}).toString(),
                  QString::fromUtf8(c.text))
            << c.minutes;
    }
    // A missing length stays null on the server and does not turn into the empty text that zero
    // gives.
    EXPECT_TRUE(shopScalar(QStringLiteral("SELECT dbo.func_TimeTextShort(NULL)")).isNull());
}

// One reservation for today and one from yesterday, one overdue rental, one returned this morning
// and one dispatched today cover the eight counters. The same rows are then read at three times of
// the day.
TEST_F(DayListTest, CountersAndTabsUnderTheTwoClocks) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    const int today = contract(car, QStringLiteral("0"), QStringLiteral("2026-12-17 10:40"),
                               QStringLiteral("2026-12-19 10:40"), QStringLiteral("오늘예약"));
    contract(car, QStringLiteral("0"), QStringLiteral("2026-12-16 09:00"), QStringLiteral("2026-12-18 09:00"),
             QStringLiteral("어제예약"));
    const int late = contract(car, QStringLiteral("2"), QStringLiteral("2026-12-10 09:00"),
                              QStringLiteral("2026-12-15 09:00"), QStringLiteral("늦은반납"));
    set(late, QStringLiteral("InDt = '2026-12-10 09:00'"));
    const int back = contract(car, QStringLiteral("3"), QStringLiteral("2026-12-12 09:00"),
                              QStringLiteral("2026-12-17 09:00"), QStringLiteral("오늘반납"));
    set(back, QStringLiteral("InDt = '2026-12-12 09:00', OutDt = '2026-12-17 08:30'"));
    const int out = contract(car, QStringLiteral("2"), QStringLiteral("2026-12-17 08:00"),
                             QStringLiteral("2026-12-17 18:00"), QStringLiteral("오늘배차"));
    set(out, QStringLiteral("InDt = '2026-12-17 08:10'"));

    // The late rules compare hours, not minutes. The reservation for 10:40 is not late at 09:55,
    // but is late at 10:05, because hour 10 has been reached. In the same way the return planned
    // for 18:00 joins the late returns at 18:30, which raises that counter from 1 to 2.
    struct Case {
        const char* now;
        std::array<const char*, 8> panels;
        std::array<QStringList, 4> tabs;
    } cases[] = {
        // Each counter counts its tab's rows: 반납예정 and 반납지연 the late return of the 15th too.
        {"2026-12-17 10:05",
         {"전체배차 : 2건", "배차예정 : 1건", "배차완료 : 1건", "배차지연 : 2건", "전체반납 : 3건", "반납예정 : 2건",
          "반납완료 : 1건", "반납지연 : 1건"},
         {QStringList{QStringLiteral("오늘배차"), QStringLiteral("오늘예약")},
          QStringList{QStringLiteral("늦은반납"), QStringLiteral("오늘배차")},
          QStringList{QStringLiteral("어제예약"), QStringLiteral("오늘예약")}, QStringList{QStringLiteral("늦은반납")}}},
        {"2026-12-17 09:55",
         {"전체배차 : 2건", "배차예정 : 1건", "배차완료 : 1건", "배차지연 : 1건", "전체반납 : 3건", "반납예정 : 2건",
          "반납완료 : 1건", "반납지연 : 1건"},
         {QStringList{QStringLiteral("오늘배차"), QStringLiteral("오늘예약")},
          QStringList{QStringLiteral("늦은반납"), QStringLiteral("오늘배차")}, QStringList{QStringLiteral("어제예약")},
          QStringList{QStringLiteral("늦은반납")}}},
        {"2026-12-17 18:30",
         {"전체배차 : 2건", "배차예정 : 1건", "배차완료 : 1건", "배차지연 : 2건", "전체반납 : 3건", "반납예정 : 2건",
          "반납완료 : 1건", "반납지연 : 2건"},
         {QStringList{QStringLiteral("오늘배차"), QStringLiteral("오늘예약")},
          QStringList{QStringLiteral("늦은반납"), QStringLiteral("오늘배차")},
          QStringList{QStringLiteral("어제예약"), QStringLiteral("오늘예약")},
          QStringList{QStringLiteral("늦은반납"), QStringLiteral("오늘배차")}}},
    };
    for (const Case& c : cases) {
        at(QString::fromLatin1(c.now));
        // A new window for each time, built after the clocks are set, so nothing listed under the
        // previous time can remain.
        frmRenterTypeSub f;
        shown(f);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(panel(f, i), QString::fromUtf8(c.panels[size_t(i)])) << c.now << " panel " << i;
        // The counter of each tab (전체배차, 반납예정, 배차지연, 반납지연) is its list's length.
        const int counterOfTab[4] = {0, 5, 3, 7};
        for (int t = 0; t < 4; ++t) {
            tab(f, t);
            EXPECT_EQ(column(f, 11), c.tabs[size_t(t)]) << c.now << " tab " << t;
            // The blank before the number is part of the comparison: without it an expected 2
            // would also match a counter that ends in 12.
            EXPECT_TRUE(panel(f, counterOfTab[t]).endsWith(QStringLiteral(" %1건").arg(c.tabs[size_t(t)].size())))
                << c.now << " tab " << t;
        }
        // The loop above ends on tab 3, and the window title follows the tab.
        EXPECT_EQ(f.windowTitle(), QStringLiteral("반납지연"));
    }
    Q_UNUSED(today)
}

// Keeps the two clocks apart to show which one each rule reads. The single reservation starts at
// 10:40 on the 17th, so at hour 09 it is still on time and at hour 10 it would be late.
TEST_F(DayListTest, ServerDayAndWorkstationHourMeetOnTheLateTabs) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    contract(car, QStringLiteral("0"), QStringLiteral("2026-12-17 10:40"), QStringLiteral("2026-12-18 10:40"),
             QStringLiteral("오늘예약"));
    // The workstation says 09:55 of the 17th, the server already 10:05: the hour is the workstation's.
    at(QStringLiteral("2026-12-17 09:55"));
    serverAt(QStringLiteral("2026-12-17 10:05"));
    frmRenterTypeSub f;
    shown(f);
    EXPECT_EQ(panel(f, 3), QStringLiteral("배차지연 : 0건")); // the counter reads as its list does
    tab(f, 2);
    EXPECT_TRUE(column(f, 11).isEmpty());
    // The server a day on: its day says the start has passed, whatever the workstation's hour.
    serverAt(QStringLiteral("2026-12-18 00:30"));
    // Moving the server's clock changes nothing in an open window; the search has to run again to
    // bring the rows and counters up to date.
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(column(f, 11), QStringList{QStringLiteral("오늘예약")});
    EXPECT_EQ(panel(f, 3), QStringLiteral("배차지연 : 1건"));
    // Today's dispatches are the workstation's day, list and counter alike.
    EXPECT_EQ(panel(f, 1), QStringLiteral("배차예정 : 1건"));
}

TEST_F(DayListTest, DateKindListsEveryStateAndATabChangeResetsIt) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    const char* states[] = {"0", "1", "2", "3", "4", "5"};
    // Spreads the six states over the days 18, 19, 20, 18, 19, 20, so the period checked below has
    // contracts on both its first and its last day.
    int n = 0;
    for (const char* s : states)
        contract(car, QLatin1String(s), QStringLiteral("2026-12-%1 09:00").arg(18 + n++ % 3),
                 QStringLiteral("2026-12-25 09:00"), QStringLiteral("상태%1").arg(QLatin1String(s)));
    // Starts one day after the period ends, so it shows that the upper date is a real limit.
    contract(car, QStringLiteral("0"), QStringLiteral("2026-12-21 09:00"), QString(), QStringLiteral("범위밖"));
    frmRenterTypeSub f;
    shown(f);
    EXPECT_TRUE(column(f, 11).isEmpty()); // none starts today
    days(f, 1, QDate(2026, 12, 18), QDate(2026, 12, 20));
    QStringList names = column(f, 11);
    // The list comes in order of planned start; sorting by name leaves only the question of which
    // states are listed.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("상태0"), QStringLiteral("상태1"), QStringLiteral("상태2"),
                                  QStringLiteral("상태3"), QStringLiteral("상태4"), QStringLiteral("상태5")}));
    // Reversed: nothing, and no error.
    days(f, 1, QDate(2026, 12, 20), QDate(2026, 12, 18));
    EXPECT_TRUE(column(f, 11).isEmpty());
    EXPECT_EQ(msgs.count(), 0);
    // A filter that finds rows is put back first. After the reversed period the list is empty
    // anyway, and the tab change could not be seen to drop the filter.
    days(f, 1, QDate(2026, 12, 18), QDate(2026, 12, 20));
    tab(f, 1);
    EXPECT_EQ(combo(f, "CbDays")->currentIndex(), 0);
    EXPECT_EQ(combo(f, "CbDays")->currentText(), QStringLiteral("- 일시검색 -"));
    EXPECT_TRUE(column(f, 11).isEmpty()); // tab 1's own rule again
    EXPECT_EQ(f.windowTitle(), QStringLiteral("금일반납"));
}

// The registrations of a period in the order of planned start, whichever day a contract starts on:
// before the day it was registered (entered afterwards), on no day, on it or after; none registered
// outside the period. Read a window at a time, the list holds every one once.
TEST_F(DayListTest, RegistrationsOfAPeriodInTheOrderOfTheirStart) {
    // The contracts share one car, so they can differ only in state, start and registration, the
    // things under test.
    const int car = addCar(QStringLiteral("12가0002"), sonata);
    struct Row {
        const char* name;
        const char* start;
        const char* reg;
    };
    // The period searched is 1 to 10 December. The last two rows are registered at 23:59 on the
    // day before it and at 00:00 on the day after it, the nearest minutes outside, so an upper
    // limit that took in midnight of the 11th would show up.
    const Row rows[] = {
        {"나중입력", "2026-11-20 09:00", "2026-12-05 10:00"}, // started before it was entered
        {"날짜없음", "", "2026-12-06 10:00"},
        {"당일", "2026-12-07 08:00", "2026-12-07 07:00"},
        {"예약", "2026-12-30 09:00", "2026-12-02 10:00"},
        {"기간전", "2026-12-08 09:00", "2026-11-30 23:59"},
        {"기간후", "2026-12-09 09:00", "2026-12-11 00:00"},
    };
    for (const Row& r : rows) {
        const int id = contract(car, QStringLiteral("2"), QLatin1String(r.start), QStringLiteral("2027-01-05 09:00"),
                                QString::fromUtf8(r.name));
        set(id, QStringLiteral("RegDt = ?::timestamp"), {QLatin1String(r.reg)});
    }
    // Past a window of the pager: contracts started on the period's days, registered the day before.
    for (int i = 0; i < 300; ++i) {
        // These 300 have the same planned start, so the start alone cannot tell the list where one
        // window of rows ends and the next begins.
        const int id = contract(car, QStringLiteral("4"), QStringLiteral("2026-12-03 09:00"),
                                QStringLiteral("2026-12-04 09:00"), QStringLiteral("많음"));
        set(id, QStringLiteral("RegDt = '2026-12-02 09:00'"));
    }
    frmRenterTypeSub f;
    shown(f);
    days(f, 3, QDate(2026, 12, 1), QDate(2026, 12, 10));
    const QStringList names = column(f, 11);
    // Four of the named rows lie inside the period, and with the 300 others that makes 304. A row
    // lost or read twice at a window's edge would change this number.
    ASSERT_EQ(names.size(), 304);
    // The contract without a start comes first, although a plain ascending sort in PostgreSQL puts
    // nulls last.
    EXPECT_EQ(names.mid(0, 2), (QStringList{QStringLiteral("날짜없음"), QStringLiteral("나중입력")}));
    EXPECT_EQ(names.count(QStringLiteral("많음")), 300);
    EXPECT_EQ(names.mid(302), (QStringList{QStringLiteral("당일"), QStringLiteral("예약")}));
}

// The branch of the contract and the branch of its car are crossed on purpose, so a list narrowed
// by the wrong one would show the other customer.
TEST_F(DayListTest, BranchUserCountsAndListsByCar) {
    const int gimpoCar = addCar(QStringLiteral("12가0001"), sonata, QStringLiteral("1"), gimpo);
    const int jejuCar = addCar(QStringLiteral("12가0002"), k5, QStringLiteral("1"), jeju);
    // Taken at Gimpo with a Jeju car; taken at Jeju with a Gimpo car; taken at Gimpo without a car.
    contract(jejuCar, QStringLiteral("0"), QStringLiteral("2026-12-17 11:00"), QString(), QStringLiteral("김포접수"),
             QStringLiteral("0"), gimpo);
    contract(gimpoCar, QStringLiteral("0"), QStringLiteral("2026-12-17 12:00"), QString(), QStringLiteral("제주접수"),
             QStringLiteral("0"), jeju);
    const int noCar = contract(0, QStringLiteral("0"), QStringLiteral("2026-12-17 13:00"), QString(),
                               QStringLiteral("차없음"), QStringLiteral("0"), gimpo);
    set(noCar, QStringLiteral("CarID = NULL, RCarSubID = ?"), {sonata});
    // Set before the window is built, which then fixes the branch combo to Gimpo and disables it.
    gAgentCd = gimpo;
    frmRenterTypeSub f;
    shown(f);
    // The counter narrows as the list does: by the car's branch, not the contract's.
    EXPECT_EQ(panel(f, 1), QStringLiteral("배차예정 : 1건"));
    EXPECT_EQ(column(f, 11), QStringList{QStringLiteral("제주접수")});
    EXPECT_FALSE(combo(f, "CBAgent")->isEnabled());
    EXPECT_EQ(combo(f, "CBAgent")->currentData().toInt(), gimpo);
    gAgentCd = 0;
    // A second window, because the first was built for the branch user; with gAgentCd at 0 the new
    // one covers every branch and also the contract without a car.
    frmRenterTypeSub all;
    shown(all);
    EXPECT_EQ(panel(all, 1), QStringLiteral("배차예정 : 3건"));
    EXPECT_EQ(column(all, 11).size(), 3);
    // A head-office user sees the car-less row with empty car columns.
    const int row = column(all, 11).indexOf(QStringLiteral("차없음")) + 1;
    for (int col : {5, 6, 7, 26, 27, 28})
        EXPECT_EQ(GetCellText(all.grid(), col, row), QString()) << col;
    // Row 1 is the 11:00 contract, taken at Gimpo with a Jeju car. The cell shows Jeju, so the
    // column gives the car's branch.
    EXPECT_EQ(GetCellText(all.grid(), 26, 1), QStringLiteral("제주점"));
}

TEST_F(DayListTest, DurationsAndDateFormsFollowTheSettings) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    // Planned 09:30 to 10:30 on the next day is 25 hours, shown as "1일 1시 ". The actual times,
    // 09:30 to 11:00, give "1시 30분 ", so the planned and actual duration columns cannot be
    // confused.
    const int a = contract(car, QStringLiteral("2"), QStringLiteral("2024-05-01 09:30"),
                           QStringLiteral("2024-05-02 10:30"), QStringLiteral("가"));
    set(a, QStringLiteral("InDt = '2024-05-01 09:30', OutDt = '2024-05-01 11:00'"));
    const int b = contract(car, QStringLiteral("2"), QStringLiteral("2024-05-03 09:00"),
                           QStringLiteral("2024-05-03 09:45"), QStringLiteral("나"));
    set(b, QStringLiteral("InDt = '2024-05-03 09:00'"));
    struct Case {
        const char* style;
        const char* start;
        double width;
    } cases[] = {{"2", "24-05-01 09:30", 11}, {"0", "24년 05월 01일 09시 30분", 18}, {"1", "2024-05-01 09:30", 13}};
    // StpType5 picks the date form, and the column width goes with it: 11 characters for the short
    // form, 13 with a four-digit year, 18 for the written-out one. The setting is saved and read
    // again before each window is built.
    for (const Case& c : cases) {
        shopSql(QStringLiteral("UPDATE Setup SET StpType5 = ?"), {QLatin1String(c.style)});
        ReadSetupData();
        frmRenterTypeSub f;
        shown(f);
        // The contracts lie in 2024, outside what the first tab lists for today, so a search by
        // planned start is needed to see them.
        days(f, 1, QDate(2024, 5, 1), QDate(2024, 5, 3));
        ASSERT_EQ(column(f, 11), (QStringList{QStringLiteral("가"), QStringLiteral("나")}));
        EXPECT_EQ(GetCellText(f.grid(), 8, 1), QString::fromUtf8(c.start)) << c.style;
        EXPECT_EQ(GetCellText(f.grid(), 14, 1), QString::fromUtf8(c.start)) << c.style;
        // Columns 8, 10, 14 and 16 take their width from the form; half a character of difference
        // is allowed.
        for (int col : {8, 10, 14, 16})
            EXPECT_NEAR(f.grid()->colWidthChars(col), c.width, 0.5) << c.style << " col " << col;
        EXPECT_EQ(GetCellText(f.grid(), 9, 1), QStringLiteral("1일 1시 "));
        EXPECT_EQ(GetCellText(f.grid(), 15, 1), QStringLiteral("1시 30분 "));
        EXPECT_EQ(GetCellText(f.grid(), 9, 2), QStringLiteral("45분 "));
        EXPECT_EQ(GetCellText(f.grid(), 15, 2), QString()); // not returned
    }
}

// Stored dates and times are text, so a row can hold values that are no valid time. The list has
// to show such a row, leave its durations empty and raise no message, and the row beside it must
// still get its own.
TEST_F(DayListTest, MalformedRowsAndSearchTextsGiveASensibleList) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    const int bad = contract(car, QStringLiteral("2"), QStringLiteral("2026-12-17 09:00"),
                             QStringLiteral("2026-12-18 09:00"), QStringLiteral("O'Brien 100%"));
    set(bad, QStringLiteral("S_Time = '7', InDt = '2024-2-3', OutDt = '2026-12-17 09:00', TelNo = '010-1234-5678'"));
    contract(car, QStringLiteral("2"), QStringLiteral("2026-12-17 11:00"), QStringLiteral("2026-12-18 09:00"),
             QStringLiteral("보통"));
    frmRenterTypeSub f;
    shown(f);
    // The hour "7" sorts as text, after "11".
    ASSERT_EQ(column(f, 11), (QStringList{QStringLiteral("보통"), QStringLiteral("O'Brien 100%")}));
    EXPECT_EQ(GetCellText(f.grid(), 9, 2), QString());
    EXPECT_EQ(GetCellText(f.grid(), 15, 2), QString());
    // The text is shown as stored when it cannot be read as a date, so the user can still see what
    // was entered.
    EXPECT_EQ(GetCellText(f.grid(), 14, 2), QStringLiteral("2024-2-3"));
    // From 11:00 to 09:00 on the next day is 22 hours; the malformed neighbour does not disturb
    // this row.
    EXPECT_EQ(GetCellText(f.grid(), 9, 1), QStringLiteral("22시 "));
    search(f, 0, QStringLiteral("O'Brien"));
    EXPECT_EQ(column(f, 11), QStringList{QStringLiteral("O'Brien 100%")});
    search(f, 0, QStringLiteral("100%"));
    EXPECT_EQ(column(f, 11), QStringList{QStringLiteral("O'Brien 100%")});
    // The percent sign is searched as an ordinary character. Taken as a wildcard it would match
    // both customers, and the list would have two rows.
    search(f, 0, QStringLiteral("%"));
    EXPECT_EQ(column(f, 11), QStringList{QStringLiteral("O'Brien 100%")});
    // The stored number is 010-1234-5678. Hyphens do not count on either side, so digits alone, a
    // beginning that breaks off inside a group and a piece from the middle all find it.
    for (const char* phone : {"01012345", "010-1234-5", "1234-5678"}) {
        search(f, 1, QLatin1String(phone));
        EXPECT_EQ(column(f, 11), QStringList{QStringLiteral("O'Brien 100%")}) << phone;
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(DayListTest, CommandsGuardRowsAndRights) {
    frmRenterTypeSub f;
    shown(f);
    QString printed;
    // Each hook records a letter of its own before the key, so one string shows both which print
    // was called and for which contract.
    RentDayList::setContractPrint([&](const QString& key, QWidget*) { printed = QStringLiteral("c") + key; });
    RentDayList::setClaimPrint([&](const QString& key, QWidget*) { printed = QStringLiteral("i") + key; });
    RentDayList::setDemandLetterPrint([&](const QString& key, QWidget*) { printed = QStringLiteral("d") + key; });
    for (int i : {0, 1, 2, 4, 6, 8, 9, 10})
        f.BtnFunc_Click(i);
    EXPECT_EQ(msgs.count(), 0); // an empty grid: the row commands do nothing
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(dlgUpdateOrderStep2::existing(), nullptr);

    const int car = addCar(QStringLiteral("12가0001"), sonata);
    const int id = contract(car, QStringLiteral("0"), QStringLiteral("2026-12-16 09:00"),
                            QStringLiteral("2026-12-18 09:00"), QStringLiteral("지연고객"));
    // The contract was added after the window had opened; changing the tab runs the list again and
    // brings it in. Its start is yesterday, so it is on the late dispatch tab.
    tab(f, 2);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("배차지연"));
    ASSERT_EQ(column(f, 11), QStringList{QStringLiteral("지연고객")});
    const QString key = QString::number(id);
    f.BtnFunc_Click(4);
    EXPECT_EQ(printed, QStringLiteral("c") + key);
    f.BtnFunc_Click(9);
    EXPECT_EQ(printed, QStringLiteral("i") + key);
    // Emptied so that the next check can tell a refused print from the text left by the one
    // before.
    printed.clear();
    // With this switched off the command explains itself in a seven-line message instead of
    // calling the print hook, and the last line carries makerSiteName. Switched on, the same
    // command prints.
    gInstall.useDemandLetter = false;
    gInstall.makerSiteName = QStringLiteral("퀼론");
    f.BtnFunc_Click(10);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("최고서 출력"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    const QStringList lines = msgs.last().text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("최고서 출력 : 해당 업체에 대한 계약서 양식이 없습니다."));
    EXPECT_EQ(lines[4], QStringLiteral("※ 업체별 최고서 양식이 전부 상이하여 양식을 보내주시면 처리하여 드립니다. "));
    EXPECT_EQ(lines[6], QStringLiteral("※ 차후 퀼론홈페이지 자료실에 표준양식을 올려 드립니다.!!!!!"));
    EXPECT_TRUE(printed.isEmpty());
    gInstall.useDemandLetter = true;
    f.BtnFunc_Click(10);
    EXPECT_EQ(printed, QStringLiteral("d") + key);

    // The Excel file is titled by the tab.
    QTemporaryDir out;
    // Replaces the folder dialog with the temporary directory, and the opener below with one that
    // only reports success, so the export neither waits for a user nor starts a program. Both
    // setters return the previous hook, which is put back right after the command.
    const FolderChooser chooser = SetFolderChooser([&](QWidget*, const QString&, const QString&) { return out.path(); });
    const UrlOpener opener = SetUrlOpener([](const QUrl&) { return true; });
    f.BtnFunc_Click(3);
    SetFolderChooser(chooser);
    SetUrlOpener(opener);
    const QStringList files = QDir(out.path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    // The file name is the tab's title followed by the date to which the clocks are set.
    EXPECT_EQ(files[0], QStringLiteral("배차지연20261217.xlsx"));

    // Open: the contract window for this list, and the remembered row.
    f.BtnFunc_Click(1);
    dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("대여정보 상세보기"));
    EXPECT_EQ(w->pFrm, QStringLiteral("frmRenterTypeSub"));
    EXPECT_EQ(w->pStep, 1);
    EXPECT_FALSE(w->pboolAdd);
    // The grid row from which the contract was opened, kept so that the list can return to it
    // after a refresh.
    EXPECT_EQ(f.nLastRow, 1);

    // The column view asks the update right here: print alone is not enough.
    msgs.clear();
    // The fourth flag is the update right and the only one missing here; print, the sixth, is
    // granted. The column view therefore stays closed and one message appears.
    user(QStringLiteral("1110111"));
    f.BtnFunc_Click(11);
    EXPECT_EQ(dlgUpdateView::existing(), nullptr);
    ASSERT_EQ(msgs.count(), 1);
    user(QStringLiteral("1111111"));
    f.BtnFunc_Click(11);
    ASSERT_NE(dlgUpdateView::existing(), nullptr);
    EXPECT_EQ(dlgUpdateView::existing()->nType, 3);
}

// The list with its key column read empty, as a row whose key is lost would show.
class KeylessDispatchList : public frmRenterTypeSub {
protected:
    // Swaps the key in the text of the base query and keeps the column's integer type. If the base
    // select no longer began with this text, replace would change nothing; the test's check that
    // column 1 is empty would then fail.
    ListQuery listQuery() const override {
        ListQuery q = frmRenterTypeSub::listQuery();
        q.select.replace(QStringLiteral("SELECT P.OrderID,"), QStringLiteral("SELECT NULL::integer AS OrderID,"));
        return q;
    }
};

TEST_F(DayListTest, AnEmptyKeyAsksForASelectionUnderTheCommandsTitle) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    contract(car, QStringLiteral("0"), QStringLiteral("2026-12-17 11:00"), QString());
    KeylessDispatchList f;
    shown(f);
    ASSERT_EQ(column(f, 1), QStringList{QString()});
    bool printed = false;
    RentDayList::setContractPrint([&](const QString&, QWidget*) { printed = true; });
    // The edit command warns, while the three print commands report an error. Each case is checked
    // for one message with its own title, so a command that used another's text would be noticed.
    struct Case {
        int index;
        const char* title;
        const char* text;
        MsgIcon icon;
    } cases[] = {
        {1, "대여 수정", "수정확인 : 수정할 대상을 선택하여 주십시오.", MsgIcon::Warning},
        {4, "계약서 출력", "계약서 출력 : 출력하실 대상을 선택하여 주십시오.", MsgIcon::Critical},
        {9, "청구서 출력", "청구서 출력 : 출력하실 대상을 선택하여 주십시오.", MsgIcon::Critical},
        {10, "최고서 출력", "최고서 출력 : 출력하실 대상을 선택하여 주십시오.", MsgIcon::Critical},
    };
    for (const Case& c : cases) {
        msgs.clear();
        f.BtnFunc_Click(c.index);
        ASSERT_EQ(msgs.count(), 1) << c.index;
        EXPECT_EQ(msgs.last().title, QString::fromUtf8(c.title));
        EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(msgs.last().icon, c.icon);
    }
    // The message ends the command: no contract print was called and no contract window was
    // opened.
    EXPECT_FALSE(printed);
    EXPECT_EQ(dlgUpdateOrderStep2::existing(), nullptr);
}

TEST_F(DayListTest, ColumnViewMaskRent3) {
    // The mask is written and the file closed before the window is built, so that it is there when
    // the window reads it.
    QFile ini(AppFile(QStringLiteral("ZodUdir.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[VIEW]\nRENT3=1011111111111111111\n");
    ini.close();
    frmRenterTypeSub f;
    // The only 0 in the mask stands in second place, and column 2 is hidden. Columns 1, 17 and 36
    // are hidden without a 0 for them, so a mask of ones does not bring them out.
    SpreadModel* s = f.grid()->sheet();
    EXPECT_TRUE(s->colHidden(2));
    EXPECT_TRUE(s->colHidden(17)); // never shown
    EXPECT_TRUE(s->colHidden(1));
    EXPECT_FALSE(s->colHidden(25));
    EXPECT_TRUE(s->colHidden(36));
}

// Adds nothing to the fixture; the separate name lets the tests of the rent type list be reported
// and selected as their own suite.
class RentTypeListTest : public DayListTest {};

TEST_F(RentTypeListTest, TabsStatesDatesAndCounters) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    const int car2 = addCar(QStringLiteral("12가0002"), k5, QStringLiteral("1"), gimpo);
    const int general = contract(car, QStringLiteral("2"), QStringLiteral("2026-05-01 09:00"),
                                 QStringLiteral("2026-05-03 09:00"), QStringLiteral("일반운행"));
    set(general, QStringLiteral("InDt = '2026-05-01 09:00', OrderToTalAmt = 100000"));
    // The second payment has a type that is not counted as paid but does reduce what is owed:
    // 100,000 less 50,000 less 20,000 leaves 30,000, while the paid column shows 50,000.
    shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt) VALUES (?, '1', 50000), (?, '13', 20000)"),
            {general, general});
    contract(car, QStringLiteral("0"), QStringLiteral("2026-05-02 09:00"), QString(), QStringLiteral("일반예약"));
    contract(car, QStringLiteral("5"), QStringLiteral("2026-05-02 10:00"), QString(), QStringLiteral("일반취소"));
    // This contract and the two after it sit on the edges of May. Returns on 1 May at 08:00 and 31
    // May at 22:00 belong to the month, one on 1 June at 00:00 does not; registration at 31 May
    // 23:59 is in and at 1 June 00:00 is out.
    const int first = contract(car, QStringLiteral("3"), QStringLiteral("2026-04-28 09:00"),
                               QStringLiteral("2026-05-01 09:00"), QStringLiteral("1일반납"));
    set(first, QStringLiteral("OutDt = '2026-05-01 08:00', RegDt = '2026-05-31 23:59'"));
    const int last = contract(car, QStringLiteral("4"), QStringLiteral("2026-05-20 09:00"),
                              QStringLiteral("2026-05-31 09:00"), QStringLiteral("31일반납"));
    set(last, QStringLiteral("OutDt = '2026-05-31 22:00', RegDt = '2026-06-01 00:00'"));
    const int june = contract(car, QStringLiteral("3"), QStringLiteral("2026-05-30 09:00"),
                              QStringLiteral("2026-06-01 09:00"), QStringLiteral("6월반납"));
    set(june, QStringLiteral("OutDt = '2026-06-01 00:00'"));
    contract(car2, QStringLiteral("2"), QStringLiteral("2026-05-04 09:00"), QString(), QStringLiteral("장기운행"),
             QStringLiteral("3"), gimpo);
    // The rent type code is not the tab number: code 0 is listed on tab 1, code 1 on tab 4 and
    // code 3 on tab 3. This contract has no branch of its own, only its car's.
    contract(car2, QStringLiteral("2"), QStringLiteral("2026-05-05 09:00"), QString(), QStringLiteral("임시운행"),
             QStringLiteral("4"));
    contract(0, QStringLiteral("2"), QStringLiteral("2026-05-06 09:00"), QString(), QStringLiteral("차없는보험"),
             QStringLiteral("1"), gimpo);

    frmRenterType f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("임시운행현황"));
    tab(f, 1); // the ribbon's tab before the first activation
    EXPECT_EQ(f.windowTitle(), QStringLiteral("일반현황"));
    shown(f);
    const QStringList panels{QStringLiteral("전체운행 건수 : 4건"), QStringLiteral("임시운행 건수 : 1건"),
                             QStringLiteral("일반운행 건수 : 1건"), QStringLiteral("중기운행 건수 : 0건"),
                             QStringLiteral("장기운행 건수 : 1건"), QStringLiteral("보험대차 건수 : 1건")};
    // Only contracts with status 2 are counted, four in all, so the general count is 1 although
    // six general contracts exist.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(panel(f, i), panels[i]) << i;
    EXPECT_EQ(combo(f, "CbOrderType")->currentText(), QStringLiteral("운행중"));
    ASSERT_EQ(column(f, 11), QStringList{QStringLiteral("일반운행")});
    EXPECT_EQ(GetCellText(f.grid(), 23, 1), QStringLiteral("50,000"));
    EXPECT_EQ(GetCellText(f.grid(), 24, 1), QStringLiteral("30,000"));

    // State 0 lists every state and state 1 those under way. Kind 0 is no date search, so its row
    // leaves the dates invalid and the loop puts in an arbitrary day that has no effect.
    struct Case {
        int state;
        int kind;
        QDate from, to;
        QStringList names;
    } cases[] = {
        {0, 0, {}, {}, {QStringLiteral("1일반납"), QStringLiteral("일반운행"), QStringLiteral("일반예약"),
                        QStringLiteral("일반취소"), QStringLiteral("31일반납"), QStringLiteral("6월반납")}},
        {0, 2, QDate(2026, 5, 1), QDate(2026, 5, 31), {QStringLiteral("1일반납"), QStringLiteral("31일반납")}},
        {0, 5, QDate(2026, 5, 1), QDate(2026, 5, 31), {QStringLiteral("1일반납")}},
        {1, 1, QDate(2026, 5, 1), QDate(2026, 5, 1), {QStringLiteral("일반운행")}},
    };
    for (const Case& c : cases) {
        combo(f, "CbOrderType")->setCurrentIndex(c.state);
        days(f, c.kind, c.from.isValid() ? c.from : QDate(2026, 12, 17), c.to.isValid() ? c.to : QDate(2026, 12, 17));
        EXPECT_EQ(column(f, 11), c.names) << c.state << " " << c.kind;
        // The counters do not follow the filters: they keep their first values whatever state or
        // period the list is narrowed to.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(panel(f, i), panels[i]);
    }
    // A contract without payments: nothing paid, its total outstanding.
    combo(f, "CbOrderType")->setCurrentIndex(0);
    // Back to the unfiltered list, whose first row is the contract with the earliest start. It has
    // no payments and no total, so the paid cell is empty, while the outstanding one reads 0.
    days(f, 0, QDate(2026, 12, 17), QDate(2026, 12, 17));
    EXPECT_EQ(GetCellText(f.grid(), 23, 1), QString());
    EXPECT_EQ(GetCellText(f.grid(), 24, 1), QStringLiteral("0"));

    // A branch user never sees a contract without a car.
    tab(f, 4);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("보험대차현황"));
    EXPECT_EQ(column(f, 11), QStringList{QStringLiteral("차없는보험")});
    // Set before the second window is built. The insurance contract was taken at Gimpo but has no
    // car, so it drops out of both list and counter; the two contracts on the Gimpo car remain.
    gAgentCd = gimpo;
    frmRenterType b;
    tab(b, 4);
    shown(b);
    EXPECT_TRUE(column(b, 11).isEmpty());
    EXPECT_EQ(panel(b, 0), QStringLiteral("전체운행 건수 : 2건"));
    tab(b, 3);
    EXPECT_EQ(column(b, 11), QStringList{QStringLiteral("장기운행")});
    EXPECT_FALSE(combo(b, "CBAgent")->isEnabled());
}

TEST_F(RentTypeListTest, SearchKindsKeysAndManyCounted) {
    // Read again before the window is built, since the search items are already checked before it
    // is shown.
    shopSql(QStringLiteral("UPDATE Setup SET StpType2 = '3'"));
    ReadSetupData();
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    // Inserts the contracts in one statement, each on its own twin of the car. generate_series and
    // PostgreSQL arrays both start at 1, so g runs over the ids directly. 1,234 rows are enough to
    // need the thousands separator in the counter.
    shopSql(QStringLiteral("WITH ") + twinCars(car, 1234, "a") +
                QStringLiteral(" INSERT INTO RentOrder (OrderStatus, CarID, SgCheck, S_Dt, S_Time, S_Min, OrderNm) "
                               "SELECT '2', a.ids[g], '0', '2026-12-01', '09', '00', '고객' || g "
                               "FROM generate_series(1, 1234) AS g, a"),
            {car});
    frmRenterType f;
    EXPECT_EQ(combo(f, "CbSerch")->itemText(0), QStringLiteral("운"));
    EXPECT_EQ(f.grid()->sheet()->text(11, 0), QStringLiteral("예약자명"));
    shown(f);
    EXPECT_EQ(panel(f, 0), QStringLiteral("전체운행 건수 : 1,234건"));
    EXPECT_EQ(panel(f, 1), QStringLiteral("임시운행 건수 : 0건"));
    // F2 and F4 do nothing; the Excel title is the list's own.
    f.BtnFunc_Click(0);
    f.BtnFunc_Click(2);
    EXPECT_EQ(msgs.count(), 0);
    tab(f, 1);
    // The full number of rows has to be reached in the grid too, not just in the counter.
    EXPECT_EQ(column(f, 11).size(), 1234);
    QTemporaryDir out;
    const FolderChooser chooser = SetFolderChooser([&](QWidget*, const QString&, const QString&) { return out.path(); });
    const UrlOpener opener = SetUrlOpener([](const QUrl&) { return true; });
    f.BtnFunc_Click(3);
    SetFolderChooser(chooser);
    SetUrlOpener(opener);
    EXPECT_EQ(QDir(out.path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files),
              QStringList{QStringLiteral("대여현황20261217.xlsx")});
}

// Two windows of the same kind each open a contract from a different row, then a save is played
// through by adding a contract and refreshing by form name.
TEST_F(RentTypeListTest, ASaveRefreshesEveryOpenWindowOnItsOwnRow) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    for (int i = 0; i < 12; ++i)
        contract(car, QStringLiteral("2"), QStringLiteral("2026-12-%1 09:00").arg(1 + i, 2, 10, QLatin1Char('0')),
                 QStringLiteral("2026-12-25 09:00"), QStringLiteral("고객%1").arg(i));
    frmRenterType one, two;
    tab(one, 1);
    tab(two, 1);
    // The contract window keeps only the name of the form that opened it, so this lookup turns the
    // name into the open windows. It captures them by reference, and TearDown drops it after they
    // are gone.
    SetOpenFormsLookup([&](const QString& form) {
        return form == u"frmRenterType" ? QList<QWidget*>{&one, &two} : QList<QWidget*>{};
    });
    shown(one);
    shown(two);
    one.grid()->setActiveCell(1, 4);
    one.BtnFunc_Click(1);
    two.grid()->setActiveCell(1, 9);
    two.BtnFunc_Click(1);
    EXPECT_EQ(one.mLastRow, 4);
    EXPECT_EQ(two.mLastRow, 9);
    dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->pFrm, QStringLiteral("frmRenterType"));
    // The cursors are moved away first; otherwise rows 4 and 9 would still be active even if the
    // refresh restored nothing.
    one.grid()->setActiveCell(1, 1);
    two.grid()->setActiveCell(1, 1);
    // Starts before the other twelve and so becomes the first row. What is restored is the row
    // number: row 4 held 고객3 before and holds 고객2 after the refresh.
    contract(car, QStringLiteral("2"), QStringLiteral("2026-11-30 09:00"), QString(), QStringLiteral("새고객"));
    EXPECT_TRUE(RefreshOrderOpener(w->pFrm));
    EXPECT_EQ(column(one, 11).size(), 13);
    EXPECT_EQ(column(two, 11).size(), 13);
    EXPECT_EQ(one.grid()->activeRow(), 4);
    EXPECT_EQ(two.grid()->activeRow(), 9);
}

// The same missing right acts differently: the day list shows neither rows nor counters, while the
// rent type list keeps its rows and leaves only the counters blank.
TEST_F(RentTypeListTest, WithoutTheSumRightOnlyTheDayListStaysEmpty) {
    const int car = addCar(QStringLiteral("12가0001"), sonata);
    contract(car, QStringLiteral("2"), QStringLiteral("2026-12-17 09:00"), QStringLiteral("2026-12-18 09:00"),
             QStringLiteral("운행고객"));
    user(QStringLiteral("1011111")); // read, no read-sum
    frmRenterTypeSub day;
    shown(day);
    EXPECT_TRUE(column(day, 11).isEmpty());
    EXPECT_TRUE(panel(day, 0).isEmpty());
    frmRenterType type;
    tab(type, 1);
    shown(type);
    EXPECT_EQ(column(type, 11), QStringList{QStringLiteral("운행고객")});
    EXPECT_TRUE(panel(type, 0).isEmpty());
    EXPECT_EQ(msgs.count(), 0); // both silent
    // Without the read right the counters still fill, the list refuses once and stays empty.
    user(QStringLiteral("0111111"));
    // A new window after the change of user. The counters need the sum right, which this user has,
    // and the rows need the read right; the single message shows that the refusal is not repeated.
    frmRenterType refused;
    shown(refused);
    EXPECT_EQ(panel(refused, 0), QStringLiteral("전체운행 건수 : 1건"));
    EXPECT_TRUE(column(refused, 11).isEmpty());
    EXPECT_EQ(msgs.count(), 1);
}

} // namespace
