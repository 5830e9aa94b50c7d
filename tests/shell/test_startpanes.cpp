// The start page's panes: the day and month windows, the pick-ups, returns, inspections and
// free-cars panes against a real shop database, and what a double-click opens.
#include "DialogScript.h"
#include "TestClock.h"
#include "tests/fleet/CarListTestHelpers.h"

#include "widgets/grid/GridHelpers.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "fleet/status/CarAvailability.h"
#include "fleet/vehicles/ui/dlgUpdateCar.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "shell/FleetPanes.h"
#include "core/app/FormRegistry.h"
#include "shell/Screens.h"
#include "shell/OrderPanes.h"
#include "shell/StartPaneQueries.h"

#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QTimeZone>

namespace {

// Checks the start page's panes without the main window: first the rules for windows, count texts
// and statements, then DocPane3 to DocPane6 filled from a seeded shop database. A pane test
// inserts cars and contracts, calls CallData and reads the grid by column and row, both counted
// from 1. The Setup row and the globals for branch and user steer what a pane lists, so they must
// be set before CallData or the double-click that depends on them. What a double-click opens is
// looked at through a scripted dialog or the one existing contract window.
TEST(StartPaneRules, DayWindowFromTheSetting) {
    // The result is the setting plus one, with halves going to the even number after the addition:
    // 0.5 becomes 1.5 and gives 2, 1.5 becomes 2.5 and also gives 2, 2.5 becomes 3.5 and gives 4.
    // Blanks around the number don't matter; empty text, words and negative values end at one day.
    const struct {
        const char* setting;
        int days;
    } cases[] = {{"", 1},  {"0", 1},  {" 1 ", 2}, {"2", 3},  {"3", 4},
                 {"0.5", 2}, {"1.5", 2}, {"2.5", 4}, {"abc", 1}, {"-7", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(PaneDayCount(QString::fromLatin1(c.setting)), c.days);
    }
}

TEST(StartPaneRules, MonthWindowSpansThreeWholeMonths) {
    // The window runs from the first of the previous month to the last day of the next. The cases
    // cross the year's end in both directions, and 31 March has no matching day in February or
    // April, so the window can't be made by shifting the date alone.
    const struct {
        QDate today, first, last;
    } cases[] = {{{2026, 12, 16}, {2026, 11, 1}, {2027, 1, 31}},
                 {{2026, 1, 10}, {2025, 12, 1}, {2026, 2, 28}},
                 {{2024, 3, 31}, {2024, 2, 1}, {2024, 4, 30}}};
    for (const auto& c : cases) {
        const MonthWindow w = PaneMonthWindow(c.today);
        EXPECT_EQ(w.first, c.first) << qPrintable(c.today.toString());
        EXPECT_EQ(w.last, c.last) << qPrintable(c.today.toString());
    }
}

TEST(StartPaneRules, CountTextAndFreeCarCall) {
    EXPECT_EQ(PaneCountText(0), QString());
    EXPECT_EQ(PaneCountText(1), QStringLiteral("(1건)"));
    EXPECT_EQ(PaneCountText(1234), QStringLiteral("(1,234건)"));
    // Branch 0 stands for no restriction and leaves the argument out altogether; another branch is
    // bound as a parameter and not written into the text.
    const PaneStatement head = FreeCarPaneStatement(0);
    EXPECT_EQ(head.sql, QStringLiteral("SELECT * FROM sGet_MainDoc6()"));
    EXPECT_TRUE(head.params.isEmpty());
    const PaneStatement branch = FreeCarPaneStatement(12);
    EXPECT_EQ(branch.sql, QStringLiteral("SELECT * FROM sGet_MainDoc6(?)"));
    EXPECT_EQ(branch.params, QVariantList{12});
}

// The panes on 2026-12-16 at 10:00 in the office.
class StartPaneTest : public CarListTest {
protected:
    FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    DialogRunner previousRunner;

    void SetUp() override {
        CarListTest::SetUp();
        RegisterScreens(); // what a pane opens comes through the registry
        setup(QStringLiteral("0"), QStringLiteral("0"));
    }
    void TearDown() override {
        // The contract window outlives the pane that opened it. It is deleted here, before the
        // base class takes the database down and before another test asks for the existing one.
        if (dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing())
            delete w;
        // Turned on by the inspections test; the flag is global and would carry over.
        gInstall.clientClock = false;
        CarListTest::TearDown();
    }
    // Replaces the Setup row and reloads it, so it can be called again within a test. A null toDay
    // is stored as SQL NULL and not as empty text, which lets a case cover a setting that was
    // never filled in.
    static void setup(const QString& toDay, const QString& type2) {
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpTypeToDay, StpType2) VALUES ('오르베사렌트카', ?, ?)"),
                {toDay.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(toDay), type2});
        ReadSetupData();
    }
    // Days are counted from the fixture's date: 0 is 16 December 2026, -1 the day before.
    static QString day(int offset) { return QDate(2026, 12, 16).addDays(offset).toString(Qt::ISODate); }
    static QString at(int offset, const char* hm) { return day(offset) + QLatin1Char(' ') + QLatin1String(hm); }
    static QStringList column(const DocPane& pane, int col) {
        QStringList out;
        for (int row = 1; row <= pane.grid()->sheet()->maxRows(); ++row)
            out << GetCellText(pane.grid(), col, row);
        return out;
    }
    // The grid counts cells from 1 and the model from 0, hence the subtraction. A cell without a
    // colour of its own gives an invalid QColor, which the tests take as unmarked.
    static QColor ink(const DocPane& pane, int col, int row) {
        const SpreadModel* m = pane.grid()->sheet();
        return m->data(m->index(row - 1, col - 1), Qt::ForegroundRole).value<QColor>();
    }
    // Also sets the two amounts, 50,000 and 7,000, whose sum the pick-ups pane shows as 57,000 in
    // column 15.
    static void setName(int order, const QString& name) {
        shopSql(QStringLiteral("UPDATE RentOrder SET OrderNm = ?, OrderMoney = 50000, OverMoney = 7000 "
                               "WHERE OrderID = ?"),
                {name, order});
    }
    // Replaces the user's row, so a second call changes the right instead of adding another row.
    // Rights are read into memory: LoadAdminView has to run after the insert, with gAdminCd set
    // and the database open, or the pane would go on with the earlier ones.
    static void allowContracts(int adminCd, const QString& update) {
        shopSql(QStringLiteral("DELETE FROM AdminView WHERE AdminCd = ?"), {adminCd});
        shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'A0001', '1', '1', '1', ?, '1', '1', '1')"),
                {adminCd, update});
        gAdminCd = adminCd;
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
};

// Seeds one order on each side of each limit, then widens the window day by day and expects exact
// lists in order of the start time. One pane is then read cell by cell, and last the same data is
// read as a branch user.
TEST_F(StartPaneTest, PickUpsByTheDayWindow) {
    const int car = addCar(QStringLiteral("12하3456"), sonata, QStringLiteral("1"), gimpo);
    const int other = addCar(QStringLiteral("34허1201"), k5, QStringLiteral("1"), jeju);
    const int today = addOrder(car, QStringLiteral("0"), at(0, "14:00"), at(1, "14:00"));
    // Starts at 09:30, before the clock's 10:00, and is still listed: the window goes by days and
    // not by the hour. Its status 9 is accepted beside 0.
    const int early = addOrder(other, QStringLiteral("9"), at(0, "09:30"), at(0, "18:00"));
    const int tomorrow = addOrder(car, QStringLiteral("0"), at(1, "09:00"), at(3, "09:00"));
    // A null end leaves the planned return open, and the length cell of this row must then stay
    // empty.
    const int third = addOrder(car, QStringLiteral("0"), at(2, "08:00"), QString());
    addOrder(car, QStringLiteral("0"), at(3, "08:00"), at(4, "08:00"));
    addOrder(car, QStringLiteral("2"), at(0, "11:00"), at(1, "11:00")); // out already
    addOrder(car, QStringLiteral("1"), at(0, "12:00"), at(1, "12:00")); // cancelled
    addOrder(car, QStringLiteral("0"), at(-1, "12:00"), at(1, "12:00")); // yesterday's
    // Names a car model but no car, so the query must not lose the row for want of a car. Starting
    // at 16:00, it sorts after the orders of 09:30 and 14:00.
    const int noCar = shopScalar(QStringLiteral("INSERT INTO RentOrder (OrderStatus, RCarSubID, S_Dt, S_Time, "
                                                "S_Min, E_Dt, E_Time, E_Min, RegDt) VALUES ('0', ?, ?, '16', "
                                                "'00', ?, '16', '00', now()) RETURNING OrderID"),
                                 {bmw, day(0), day(2)})
                          .toInt();
    setName(today, QStringLiteral("강소연"));

    const struct {
        const char* setting;
        QList<int> orders;
    } cases[] = {{nullptr, {early, today, noCar}},
                 {"0", {early, today, noCar}},
                 {"1", {early, today, noCar, tomorrow}},
                 {"2", {early, today, noCar, tomorrow, third}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "Null");
        // The null setting must behave like "0", which is today alone.
        setup(c.setting ? QString::fromLatin1(c.setting) : QString(), QStringLiteral("0"));
        DocPane4 pane;
        pane.CallData();
        QStringList keys;
        for (int id : c.orders)
            keys << QString::number(id);
        // Compares the whole column, so a wrong order fails as well as an extra or absent row.
        EXPECT_EQ(column(pane, 1), keys);
        EXPECT_EQ(pane.countLabel()->text(), PaneCountText(int(c.orders.size())));
        EXPECT_FALSE(gBusy);
    }

    // The last case left the setting at "2", so this pane has five rows: 1 early, 2 today, 3 the
    // one without a car, 4 tomorrow, 5 the third day. The row numbers below rest on that.
    DocPane4 pane;
    pane.CallData();
    const SpreadModel* m = pane.grid()->sheet();
    // The heading of column 10 follows StpType2: this one for "0", another for "1", as the branch
    // part below checks.
    EXPECT_EQ(m->headerText(1, 10), QStringLiteral("운전자명"));
    // Today's rows red, tomorrow's blue, the third day's unmarked.
    EXPECT_EQ(ink(pane, 6, 2), QColor(Qt::red));
    EXPECT_EQ(ink(pane, 8, 2), QColor(Qt::red));
    EXPECT_EQ(ink(pane, 6, 4), QColor(Qt::blue));
    EXPECT_FALSE(ink(pane, 6, 5).isValid());
    // The contract's cells; a reservation without a car leaves the car's empty.
    const QStringList todayRow{QString::number(today), QString(), QString(), QStringLiteral("중형"),
                               QStringLiteral("쏘나타"), QStringLiteral("12하3456"), QStringLiteral("김포공항점"),
                               QStringLiteral("26-12-16~26-12-17"), QStringLiteral("1일 ")};
    for (int col = 1; col <= 9; ++col)
        EXPECT_EQ(GetCellText(pane.grid(), col, 2), todayRow[col - 1]) << col;
    EXPECT_EQ(GetCellText(pane.grid(), 10, 2), QStringLiteral("강소연"));
    EXPECT_EQ(GetCellText(pane.grid(), 15, 2), QStringLiteral("57,000"));
    EXPECT_EQ(GetCellText(pane.grid(), 9, 5), QString()); // no end date: no length
    // Row 3 is the reservation without a car.
    for (int col : {4, 5, 6, 7, 16, 17})
        EXPECT_EQ(GetCellText(pane.grid(), col, 3), QString()) << col;
    for (int col : {1, 2, 3, 20})
        EXPECT_TRUE(m->colHidden(col)) << col;

    // A branch user sees the branch's cars only, and no reservation without a car.
    gAgentCd = gimpo;
    setup(QStringLiteral("1"), QStringLiteral("1"));
    DocPane4 branchPane;
    branchPane.CallData();
    EXPECT_EQ(column(branchPane, 1), (QStringList{QString::number(today), QString::number(tomorrow)}));
    EXPECT_EQ(branchPane.grid()->sheet()->headerText(1, 10), QStringLiteral("예약자명"));
}

TEST_F(StartPaneTest, EmptyPaneAndBadValuesLeaveTheListSensible) {
    // Text that is no number counts as a window of one day, so the query still runs.
    setup(QStringLiteral("abc"), QStringLiteral("0"));
    DocPane4 pane;
    pane.CallData();
    EXPECT_EQ(pane.grid()->sheet()->maxRows(), 0);
    EXPECT_EQ(pane.countLabel()->text(), QString());
    pane.fpSpread_DblClick(); // nothing to open
    EXPECT_EQ(msgs.count(), 0);

    const int car = addCar(QStringLiteral("12하3456"), sonata);
    const int bad = addOrder(car, QStringLiteral("2"), at(-1, "10:00"), at(0, "10:00"));
    // No clock has an hour 25. The row must still be listed by its return date, only without a
    // length, and no message may appear.
    shopSql(QStringLiteral("UPDATE RentOrder SET E_Time = '25' WHERE OrderID = ?"), {bad});
    DocPane5 returns;
    // Set before CallData so that the layout has less room than it asks for; the grid's width must
    // not turn negative.
    returns.resize(40, 20); // smaller than its title line
    returns.CallData();
    EXPECT_EQ(column(returns, 1), QStringList{QString::number(bad)});
    EXPECT_EQ(GetCellText(returns.grid(), 9, 1), QString());
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_FALSE(gBusy);
    EXPECT_GE(returns.grid()->width(), 0);
}

// The window limits how far ahead a return may lie but not how far back: a rental still out a year
// after its return date is listed, and comes first because the order is by planned return.
TEST_F(StartPaneTest, ReturnsDueIncludeOverdueInReturnOrder) {
    const int car = addCar(QStringLiteral("12하3456"), sonata);
    const int due = addOrder(car, QStringLiteral("2"), at(-2, "10:00"), at(0, "18:00"));
    const int overdue = addOrder(car, QStringLiteral("2"), at(-400, "10:00"), at(-365, "10:00"));
    const int tomorrow = addOrder(car, QStringLiteral("2"), at(-1, "10:00"), at(1, "09:00"));
    const int later = addOrder(car, QStringLiteral("2"), at(-1, "10:00"), at(3, "09:00"));
    addOrder(car, QStringLiteral("2"), at(-1, "10:00"), QString());   // no planned return
    addOrder(car, QStringLiteral("3"), at(-2, "10:00"), at(0, "09:00")); // back already
    addOrder(car, QStringLiteral("0"), at(0, "10:00"), at(0, "19:00")); // a reservation

    DocPane5 pane;
    pane.CallData();
    EXPECT_EQ(column(pane, 1), (QStringList{QString::number(overdue), QString::number(due)}));
    EXPECT_EQ(ink(pane, 6, 1), QColor(Qt::red));
    EXPECT_EQ(ink(pane, 8, 2), QColor(Qt::red));

    // "3" means four days, today included, so the return three days ahead falls on the last day of
    // the window.
    setup(QStringLiteral("3"), QStringLiteral("0"));
    // The same pane is filled a second time; the exact list also shows that the old rows were
    // replaced and not added to.
    pane.CallData();
    EXPECT_EQ(column(pane, 1), (QStringList{QString::number(overdue), QString::number(due),
                                            QString::number(tomorrow), QString::number(later)}));
    EXPECT_EQ(ink(pane, 6, 3), QColor(Qt::blue));
    EXPECT_FALSE(ink(pane, 6, 4).isValid());
    // From 10:00 two days ago to 18:00 today is two days and eight hours.
    EXPECT_EQ(GetCellText(pane.grid(), 9, 2), QStringLiteral("2일 8시 "));
    EXPECT_EQ(pane.countLabel()->text(), QStringLiteral("(4건)"));
}

// With the clock at 16 December the window runs from 1 November to 31 January. Items are placed on
// both its edges and one day outside each; the others test the remark, an unreadable date, the
// status of the inspection and the status of the car.
TEST_F(StartPaneTest, InspectionsOfTheThreeMonths) {
    // Days left count from the server's date, here the workstation's clock put in its place.
    gInstall.clientClock = true;
    const int car = addCar(QStringLiteral("12하3456"), sonata, QStringLiteral("1"), gimpo);
    // A car under repair still has its inspections listed, unlike the statuses 0, 4 and 5 further
    // down.
    const int repair = addCar(QStringLiteral("45하7781"), k5, QStringLiteral("2"));
    // Without a remark the column gets SQL NULL; the remark given further down takes the item off
    // the list.
    const auto item = [](int c, const QString& due, const char* remark = nullptr) {
        return shopScalar(QStringLiteral("INSERT INTO CarRepair1 (CarID, RpType, RpCycle, RpEDt, Remark) "
                                         "VALUES (?, 1, 1, ?, ?) RETURNING CarRpID"),
                          {c, due, remark ? QVariant(QString::fromUtf8(remark)) : QVariant(QMetaType(QMetaType::QString))})
            .toInt();
    };
    // One day before the window opens. Its counterpart, 1 February, lies one day after it closes.
    item(car, QStringLiteral("2026-10-31"));
    const int first = item(car, QStringLiteral("2026-11-01"));
    const int soon = item(car, QStringLiteral("2026-12-20"));
    const int past = item(repair, QStringLiteral("2026-11-05"));
    const int last = item(car, QStringLiteral("2027-01-31"));
    item(car, QStringLiteral("2027-02-01"));
    item(car, QStringLiteral("2026-12-18"), "정상");
    item(car, QStringLiteral("not a date"));
    // Superseded by a newer inspection of its kind: due no more, open or not.
    const int superseded = item(car, QStringLiteral("2026-12-21"));
    shopSql(QStringLiteral("UPDATE CarRepair1 SET RpStatus = '1' WHERE CarRpID = ?"), {superseded});
    // Each status gets a car of its own with a due date well inside the window, so the car's
    // status is the one reason for it to stay out.
    for (const char* status : {"0", "4", "5"})
        item(addCar(QStringLiteral("99하000") + QLatin1String(status), sonata, QString::fromLatin1(status)),
             QStringLiteral("2026-12-20"));

    DocPane3 pane;
    pane.CallData();
    // By model (the Sonata before the K5), then by due date.
    EXPECT_EQ(column(pane, 1), (QStringList{QString::number(first), QString::number(soon), QString::number(last),
                                            QString::number(past)}));
    // The span runs from one month before the due date to one month after it. 31 January has no
    // counterpart in February, so its span ends on the 28th.
    EXPECT_EQ(column(pane, 8), (QStringList{QStringLiteral("2026-10-01 ~ 2026-12-01"),
                                            QStringLiteral("2026-11-20 ~ 2027-01-20"),
                                            QStringLiteral("2026-12-31 ~ 2027-02-28"),
                                            QStringLiteral("2026-10-05 ~ 2026-12-05")}));
    // Counted to the end of the span and not to the due date: from 16 December to 20 January is 35
    // days, while 5 December is 11 days past.
    EXPECT_EQ(column(pane, 9)[1], QStringLiteral("35일"));
    EXPECT_EQ(column(pane, 9)[3], QStringLiteral("-11일"));
    EXPECT_EQ(column(pane, 5), (QStringList{QStringLiteral("김포공항점"), QStringLiteral("김포공항점"),
                                            QStringLiteral("김포공항점"), QStringLiteral("본사")}));
    EXPECT_EQ(pane.countLabel()->text(), QStringLiteral("(4건)"));

    // A branch user sees the branch's cars only.
    gAgentCd = gimpo;
    // The K5 belongs to the head office and drops out, which leaves the three items of the Gimpo
    // car.
    pane.CallData();
    EXPECT_EQ(pane.grid()->sheet()->maxRows(), 3);

    // The month arithmetic keeps the day and falls back to a shorter month's end.
    gAgentCd = 0;
    // Takes over from the fixture's clock for the rest of the test. The window then runs from 1
    // February to 30 April, so the item due on 31 March is inside it.
    FixedClock march(QDateTime(QDate(2026, 3, 15), QTime(10, 0), QTimeZone("Asia/Seoul")));
    item(car, QStringLiteral("2026-03-31"));
    pane.CallData();
    EXPECT_TRUE(column(pane, 8).contains(QStringLiteral("2026-02-28 ~ 2026-04-30")));
}

TEST_F(StartPaneTest, InspectionDoubleClickOpensTheCarOfColumnTwo) {
    const int car = addCar(QStringLiteral("12하3456"), sonata);
    shopSql(QStringLiteral("INSERT INTO CarRepair1 (CarID, RpType, RpCycle, RpEDt) VALUES (?, 1, 1, '2026-12-20')"),
            {car});
    DocPane3 pane;
    pane.CallData();
    ASSERT_EQ(pane.grid()->sheet()->maxRows(), 1);
    // Stays 0 unless the script meets the car dialog, which tells a click that opened nothing from
    // one that opened the wrong car.
    int opened = 0;
    QString caption, frm;
    // Answers dialogs in place of a user. It notes which car, title and pane name the dialog was
    // given and rejects it, so nothing is saved.
    DialogScript script([&](QDialog& d) {
        auto* dlg = qobject_cast<dlgUpdateCar*>(&d);
        if (dlg) {
            opened = dlg->carId();
            caption = dlg->windowTitle();
            frm = dlg->pFrm;
        }
        return int(QDialog::Rejected);
    });
    pane.fpSpread_DblClick(); // no current row: the header is no key
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("차량 수정"));

    // The active cell is in column 3, yet the car is taken from column 2 of that row. Column 1
    // holds the inspection's own number and would open the wrong car.
    pane.grid()->setActiveCell(3, 1);
    pane.fpSpread_DblClick();
    EXPECT_EQ(opened, car);
    EXPECT_EQ(caption, QStringLiteral("차량 수정"));
    // The dialog carries the pane's name, the same kind of name by which the main window finds a
    // pane to refresh after a save.
    EXPECT_EQ(frm, QStringLiteral("DocPane3"));
}

TEST_F(StartPaneTest, FreeCarsByBranch) {
    DocPane6 pane;
    pane.CallData();
    EXPECT_EQ(pane.countLabel()->text(), QString());

    const int headCar = addCar(QStringLiteral("12하3456"), sonata);
    addCar(QStringLiteral("34허1201"), k5, QStringLiteral("1"), gimpo);
    addCar(QStringLiteral("56하2301"), bmw, QStringLiteral("1"), jeju);
    addCar(QStringLiteral("78하0001"), sonata, QStringLiteral("2"), gimpo); // under repair
    // This rental should have ended in 2020 but was never returned. The car is still out, whatever
    // its planned end says.
    const int out = addCar(QStringLiteral("78하0002"), sonata, QStringLiteral("1"), gimpo);
    addOrder(out, QStringLiteral("2"), QStringLiteral("2020-01-01 10:00"), QStringLiteral("2020-01-02 10:00"));

    pane.CallData();
    // By class, then model: the mid-size K5 and Sonata before the SUV.
    EXPECT_EQ(column(pane, 5), (QStringList{QStringLiteral("34허1201"), QStringLiteral("12하3456"),
                                            QStringLiteral("56하2301")}));
    // Row by row the same cars as in column 5, which shows that each car is matched with its own
    // branch.
    EXPECT_EQ(column(pane, 9), (QStringList{QStringLiteral("김포공항점"), QStringLiteral("본사"),
                                            QStringLiteral("제주점")}));
    EXPECT_EQ(GetCellText(pane.grid(), 8, 1), QStringLiteral("12,345"));
    EXPECT_EQ(pane.countLabel()->text(), QStringLiteral("(3건)"));
    // The car's number is the key of the row and sits in the hidden first column.
    EXPECT_EQ(GetCellText(pane.grid(), 1, 2), QString::number(headCar));
    EXPECT_TRUE(pane.grid()->sheet()->colHidden(1));

    gAgentCd = gimpo;
    // Three cars stand at Gimpo; the one under repair and the one still out are left aside, so a
    // single row remains.
    pane.CallData();
    EXPECT_EQ(column(pane, 5), QStringList{QStringLiteral("34허1201")});
    EXPECT_EQ(pane.countLabel()->text(), QStringLiteral("(1건)"));
    pane.grid()->setActiveCell(2, 1);
    pane.fpSpread_DblClick(); // the free cars open nothing
    EXPECT_EQ(msgs.count(), 0);
}

// The function's moment agrees with the car picker's rule asked for that moment.
TEST_F(StartPaneTest, FreeCarsFollowTheAvailabilityRule) {
    // Each of the eleven cars gets one contract that differs in status, start or end, so a car on
    // the wrong side points to a single rule.
    QList<int> cars;
    for (int i = 0; i < 11; ++i)
        cars << addCar(QStringLiteral("10하%1").arg(1000 + i), sonata);
    const QString t = QStringLiteral("2026-12-16 10:00");
    // Still out although its planned end passed six days earlier: busy.
    addOrder(cars[0], QStringLiteral("2"), QStringLiteral("2026-12-01 10:00"), QStringLiteral("2026-12-10 10:00"));
    addOrder(cars[1], QStringLiteral("0"), QStringLiteral("2026-12-16 09:00"), QStringLiteral("2026-12-16 12:00"));
    // Starts at the very moment asked for and counts as busy; the next car's order starts one
    // minute later and leaves it free.
    addOrder(cars[2], QStringLiteral("0"), QStringLiteral("2026-12-16 10:00"), QStringLiteral("2026-12-16 11:00"));
    addOrder(cars[3], QStringLiteral("0"), QStringLiteral("2026-12-16 10:01"), QStringLiteral("2026-12-16 11:00"));
    addOrder(cars[4], QStringLiteral("2"), QStringLiteral("2026-12-15 10:00"), QString(), QStringLiteral("1"));
    // Returned, so the car is free although the planned period covers the moment. The cancelled
    // order on the next car is treated the same way.
    addOrder(cars[5], QStringLiteral("3"), QStringLiteral("2026-12-15 10:00"), QStringLiteral("2026-12-17 10:00"));
    addOrder(cars[6], QStringLiteral("1"), QStringLiteral("2026-12-15 10:00"), QStringLiteral("2026-12-17 10:00"));
    // Ends at the very moment asked for: both ends of a period count as busy.
    addOrder(cars[7], QStringLiteral("0"), QStringLiteral("2026-12-16 08:00"), QStringLiteral("2026-12-16 10:00"));
    addOrder(cars[8], QStringLiteral("0"), QStringLiteral("2026-12-17 10:00"), QString());
    // Reserved without an end: busy from the start on.
    addOrder(cars[9], QStringLiteral("0"), QStringLiteral("2026-11-01 10:00"), QString());
    addOrder(cars[10], QStringLiteral("0"), QStringLiteral("2026-12-16 10:00"), QString());

    QSet<int> free;
    // The moment is passed in, so the result does not hang on any clock, and NULL asks for no
    // particular branch.
    for (QSqlQuery q = shopSql(QStringLiteral("SELECT CarID FROM sGet_MainDoc6(NULL, CAST(? AS timestamp))"), {t});
         q.next();)
        free << q.value(0).toInt();

    // The picker's rule for the moment, and every rental out.
    RentPeriod moment;
    moment.kind = RentPeriod::Full;
    // Start and end are equal: the picker is asked about a point in time, written as a period
    // without length.
    moment.from = moment.to = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm"));
    QSet<int> busy;
    // The picker's rule is asked twice and the results are joined. The moment alone would not find
    // the overdue rental of the first car; the default period adds the rentals that are out.
    for (const RentPeriod& p : {moment, RentPeriod{}}) {
        QVariantList params;
        const QString sql = BusyCarsSql(BusyCarRule{p}, &params);
        for (QSqlQuery q = shopSql(sql, params); q.next();)
            busy << q.value(0).toInt();
    }
    // The two answers must be opposites for each car, free in one and busy in the other. Both the
    // same means that the rules have drifted apart.
    for (int car : cars)
        EXPECT_NE(free.contains(car), busy.contains(car)) << car;
    // Fixes the expected cars as well, since the function and the picker could agree and both be
    // wrong.
    EXPECT_EQ(free, (QSet<int>{cars[3], cars[5], cars[6], cars[8]}));
}

TEST_F(StartPaneTest, ContractDoubleClickNeedsTheRightAndOpensTheDetailView) {
    const int car = addCar(QStringLiteral("12하3456"), sonata);
    addOrder(car, QStringLiteral("0"), at(0, "14:00"), at(1, "14:00"));
    DocPane4 pane;
    pane.CallData();
    pane.grid()->setActiveCell(5, 1);

    // The right is off at first, so the double-click must stop at the refusal before any window is
    // made.
    allowContracts(7, QStringLiteral("0"));
    pane.fpSpread_DblClick();
    ASSERT_EQ(msgs.count(), 1); // the refusal alone
    EXPECT_EQ(dlgUpdateOrderStep2::existing(), nullptr);

    msgs.clear();
    // Same user and same row as before; the right is all that changes between the two
    // double-clicks.
    allowContracts(7, QStringLiteral("1"));
    pane.fpSpread_DblClick();
    EXPECT_EQ(msgs.count(), 0);
    // Held through a QPointer, which turns null if the window is destroyed, so the checks cannot
    // read a deleted object.
    QPointer<dlgUpdateOrderStep2> w = dlgUpdateOrderStep2::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("대여 상세보기"));
    EXPECT_EQ(w->pFrm, QStringLiteral("DocPane4"));
    // Together with pboolAdd being false, this shows that an existing contract was opened and not
    // a new one started.
    EXPECT_EQ(w->pStep, 1);
    EXPECT_FALSE(w->pboolAdd);
    auto* medium = w->findChild<QWidget*>(QStringLiteral("OptRentType_2"));
    ASSERT_NE(medium, nullptr);
    EXPECT_FALSE(medium->isEnabled());

    // A row whose key cell is empty.
    pane.grid()->sheet()->setText(1, 1, QString());
    pane.fpSpread_DblClick();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("대여 수정"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
}

} // namespace
