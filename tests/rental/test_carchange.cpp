// Changing a contract's car or tariff against the real server: the re-check of the car with its
// rent type by length, the free cars of the model, the rent priced again, and the window's car
// buttons with their pickers (widgets offscreen, dialogs scripted, messages captured).
#include "tests/fleet/CarListTestHelpers.h"
#include "DialogScript.h"
#include "TestClock.h"

#include "core/text/CodeText.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/app/WidgetTag.h"
#include "fleet/models/ui/dlgCarAmtSelect.h"
#include "fleet/vehicles/ui/dlgCarSelect.h"
#include "rental/contract/CarRecheck.h"
#include "rental/newrental/FreeCarSearch.h"
#include "rental/tariff/GetRentAmt.h"
#include "rental/contract/RentReprice.h"
#include "rental/tariff/RentTypeByLength.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "wiring/FeatureScreens.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTest>
#include <QTreeWidget>

namespace {

using K = OrderKey;

// Same order as the six strings that period() cuts out of its two times: date, hour and minute of
// the start, then of the end. The two arrays are paired by index, so a change of order here has to
// be made there too.
const K kKeys[6] = {K::startDate, K::startHour, K::startMin, K::endDate, K::endHour, K::endMin};

// Fixture shared by the tests below. They fill an OrderModel by hand, with gBusy raised for the
// writes and put back when the scope ends, and then call the code under test with the flag down
// again.
class CarChangeTest : public CarListTest {
protected:
    // The base fixture goes first, because its tables and the model keys sonata and k5 are used
    // here. The Setup row has to be in place before ReadSetupData() reads it, and the old rows are
    // deleted so that this one stands alone.
    void SetUp() override {
        CarListTest::SetUp();
        RegisterFeatureScreens(); // the program's wiring of the fleet's pickers
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType1, StpType6, StpType2, RegDt) "
                               "VALUES ('오르베사렌트카', '0', '0', '2', now())"));
        ReadSetupData();
        // Six hours cost the T6 cell under scheme "0".
        shopSql(QStringLiteral("UPDATE CarCode SET RentAmtT6 = 100000, RentAmtD1 = 150000, InsuRentAmtT6 = 100000 WHERE CarSubID = ?"), {sonata});
        // K5 is kept 10,000 below the sonata, at 90,000 against 100,000, so an amount in a later
        // check tells which model was priced. The insurance cell equals the general one for both
        // models, so the same figures serve the insurance tests.
        shopSql(QStringLiteral("UPDATE CarCode SET RentAmtT6 = 90000, RentAmtD1 = 130000, InsuRentAmtT6 = 90000 WHERE CarSubID = ?"), {k5});
    }
    // The window goes before the connections are closed and before the base fixture takes down its
    // own part.
    void TearDown() override {
        if (w)
            delete w.data();
        CloseDB();
        CloseDB2();
        CarListTest::TearDown();
    }
    // Cuts "yyyy-MM-dd HH:mm" by fixed positions and checks nothing, so a test can pass on purpose
    // a text that forms no time: "2024-01-15 16:7." gives the minute "7.". An empty text empties
    // its three fields.
    static void period(OrderModel& m, const QString& from, const QString& to) {
        QScopedValueRollback<bool> busy(gBusy, true);
        const QString f[6] = {from.left(10), from.mid(11, 2), from.mid(14, 2), to.left(10), to.mid(11, 2), to.mid(14, 2)};
        for (int i = 0; i < 6; ++i)
            m.setText(kKeys[i], f[i]);
    }
    // The tags are crossed against their names: K::model carries the key of the car and K::carNo
    // the key of its model. A car or order of 0 is written as an empty tag, which stands for none.
    static void carOf(OrderModel& m, int car, int model, int order = 0) {
        QScopedValueRollback<bool> busy(gBusy, true);
        m.setTag(K::model, car ? QString::number(car) : QString());
        m.setTag(K::carNo, QString::number(model));
        m.setTag(K::orderKey, order ? QString::number(order) : QString());
    }
    // pboolAdd is set before the window is shown, and the pending events are run so that the
    // showing is done with before a test writes into the window's model.
    dlgUpdateOrderStep2* open() {
        w = dlgUpdateOrderStep2::instance();
        w->pboolAdd = true;
        w->show();
        QApplication::processEvents();
        return w;
    }
    // A QPointer turns null when the window is destroyed elsewhere, so TearDown() does not delete
    // it twice.
    QPointer<dlgUpdateOrderStep2> w;
};

// Puts one stored contract on the car per case and asks whether the car is free for another
// period. Both ends count as taken: a contract ending at 10:00 blocks a start at 10:00 but not one
// at 10:10. With status "2" the planned end does not free the car, so even a period a week later
// is refused.
TEST_F(CarChangeTest, TheReCheckOfTheCarToTheMinute) {
    // The window's period starts 2024-05-10 10:00 unless a case says otherwise.
    const struct {
        const char* what;
        const char* status;
        const char* from;
        // Empty in the two cases of a car that is out with no return time.
        const char* to;
        const char* sg;
        // True hands the stored contract's own key to the model, as if that contract were the one
        // being edited. It lifts the block for the plain contract but not for the insurance
        // replacement that is out without a return.
        bool own;
        // The period asked for, start and end, while from and to above belong to the stored
        // contract.
        const char* asked[2];
        bool free;
    } cases[] = {
        {"the own contract never blocks", "0", "2024-05-10 09:00", "2024-05-11 09:00", "0", true, {"2024-05-10 10:00", "2024-05-10 18:00"}, true},
        {"another ending at 10:00 blocks a start at 10:00", "0", "2024-05-09 09:00", "2024-05-10 10:00", "0", false, {"2024-05-10 10:00", "2024-05-10 18:00"}, false},
        {"another ending at 10:00 leaves 10:10 free", "0", "2024-05-09 09:00", "2024-05-10 10:00", "0", false, {"2024-05-10 10:10", "2024-05-10 18:00"}, true},
        {"a rental out due at 10:00 blocks 10:10: it is not returned", "2", "2024-05-09 09:00", "2024-05-10 10:00", "0", false, {"2024-05-10 10:10", "2024-05-10 18:00"}, false},
        {"... and a week later", "2", "2024-05-09 09:00", "2024-05-10 10:00", "0", false, {"2024-05-17 10:00", "2024-05-17 18:00"}, false},
        {"a period ending at another's start is busy", "0", "2024-05-10 18:00", "2024-05-11 09:00", "0", false, {"2024-05-10 10:00", "2024-05-10 18:00"}, false},
        {"status 1 never blocks", "1", "2024-05-10 09:00", "2024-05-11 09:00", "0", false, {"2024-05-10 10:00", "2024-05-10 18:00"}, true},
        {"status 3 never blocks", "3", "2024-05-10 09:00", "2024-05-11 09:00", "0", false, {"2024-05-10 10:00", "2024-05-10 18:00"}, true},
        {"status 4 never blocks", "4", "2024-05-10 09:00", "2024-05-11 09:00", "0", false, {"2024-05-10 10:00", "2024-05-10 18:00"}, true},
        {"status 5 never blocks", "5", "2024-05-10 09:00", "2024-05-11 09:00", "0", false, {"2024-05-10 10:00", "2024-05-10 18:00"}, true},
        {"status 9 never blocks", "9", "2024-05-10 09:00", "2024-05-11 09:00", "0", false, {"2024-05-10 10:00", "2024-05-10 18:00"}, true},
        {"an insurance replacement out without return blocks", "2", "2024-01-01 09:00", "", "1", false, {"2024-05-10 10:00", "2024-05-10 18:00"}, false},
        {"... also when it is the own contract", "2", "2024-01-01 09:00", "", "1", true, {"2024-05-10 10:00", "2024-05-10 18:00"}, false},
    };
    // The cases share one plate and one database, so contracts and car are removed at the end of a
    // pass. Otherwise the contract of one case could decide the next.
    for (const auto& c : cases) {
        shopSql(QStringLiteral("DELETE FROM RentOrder"));
        const int car = addCar(QStringLiteral("12가3456"), sonata);
        const int order = addOrder(car, QString::fromUtf8(c.status), QString::fromUtf8(c.from), QString::fromUtf8(c.to),
                                   QString::fromUtf8(c.sg));
        OrderModel m;
        period(m, QString::fromUtf8(c.asked[0]), QString::fromUtf8(c.asked[1]));
        carOf(m, car, sonata, c.own ? order : 0);
        EXPECT_EQ(CheckCarFree(m), c.free) << c.what;
        // The check has to leave the flag down whether it says free or busy, since a flag left up
        // would carry over to the next case.
        EXPECT_FALSE(gBusy) << c.what;
        shopSql(QStringLiteral("DELETE FROM RentOrder"));
        shopSql(QStringLiteral("DELETE FROM Car"));
    }
    // The check answers through its return value alone; telling the user is left to the caller.
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// Walks the edges at which the length changes the rent type. 43200 minutes are 30 days and 524160
// are 364 days. One minute short of 30 days makes a medium term general, and 30 days exactly make
// a general rental medium term. At exactly 364 days the type stays as it was, general or long
// term, and one minute more makes it long term. An insurance rental keeps its type.
TEST_F(CarChangeTest, AFreeCarGetsItsRentTypeByLengthAndItsRent) {
    const int car = addCar(QStringLiteral("12가3456"), sonata);
    const QDateTime start(QDate(2024, 1, 15), QTime(10, 0));
    const struct {
        qint64 minutes;
        // Rent type in the field before the check and the one expected after it.
        int before, after;
    } cases[] = {
        {43199, RentMediumTerm, RentGeneral},   {43200, RentGeneral, RentMediumTerm},
        {524159, RentGeneral, RentMediumTerm},  {524160, RentGeneral, RentGeneral},
        {524160, RentLongTerm, RentLongTerm},   {524161, RentGeneral, RentLongTerm},
        {43199, RentTemporary, RentGeneral},    {43199, RentInsurance, RentInsurance},
    };
    for (const auto& c : cases) {
        OrderModel m;
        // Counted from 2024-01-15 10:00, so 43200 minutes end on 2024-02-14 10:00.
        const QDateTime end = start.addSecs(c.minutes * 60);
        period(m, start.toString(QStringLiteral("yyyy-MM-dd HH:mm")), end.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        carOf(m, car, sonata);
        {
            QScopedValueRollback<bool> busy(gBusy, true);
            m.setText(K::rentType, QString::number(c.before));
        }
        ASSERT_TRUE(CheckCarFree(m)) << c.minutes;
        EXPECT_EQ(m.text(K::rentType), QString::number(c.after)) << c.minutes << " from " << c.before;
        // The period text has to come from the same length that chose the type; it is compared
        // with the formatter's own result for that many seconds.
        EXPECT_EQ(m.text(K::period), GetTimeTextSec(c.minutes * 60)) << c.minutes;
        // Only shows that pricing ran for this length. The amount itself is checked below on the
        // six-hour rental.
        EXPECT_FALSE(m.tag(K::standardRent).isEmpty()) << c.minutes;
    }
    // Six hours of a general rental: the car's own model prices it, and the rent and total follow.
    OrderModel m;
    period(m, QStringLiteral("2024-01-15 10:00"), QStringLiteral("2024-01-15 16:00"));
    carOf(m, car, sonata);
    {
        QScopedValueRollback<bool> busy(gBusy, true);
        m.setText(K::rentType, QStringLiteral("0"));
    }
    ASSERT_TRUE(CheckCarFree(m));
    EXPECT_EQ(m.text(K::standardRent), QStringLiteral("100,000"));
    // The text carries the thousands separator and the tag the bare digits, so the two are
    // compared separately.
    EXPECT_EQ(m.tag(K::standardRent), QStringLiteral("100000"));
    EXPECT_EQ(m.text(K::rent), QStringLiteral("100,000"));
    EXPECT_EQ(m.text(K::total), QStringLiteral("100,000"));

    // No car, a busy window or a period that forms no times: false and nothing changed.
    OrderModel none;
    // No carOf() here: the period is good, but the model holds no car key.
    period(none, QStringLiteral("2024-01-15 10:00"), QStringLiteral("2024-01-15 16:00"));
    EXPECT_FALSE(CheckCarFree(none));
    OrderModel bad;
    period(bad, QStringLiteral("2024-01-15 10:00"), QStringLiteral("2024-01-15 16:7."));
    carOf(bad, car, sonata);
    EXPECT_FALSE(CheckCarFree(bad));
    // An empty rent shows that the refusal came before anything was priced.
    EXPECT_TRUE(bad.text(K::standardRent).isEmpty());
}

// Seven conditions meet in six cars: two should be listed for the branch, and the other four fail
// on branch, status, model or an overlapping contract.
TEST_F(CarChangeTest, TheTreeListsFreeCarsInServiceOfTheModelAndBranchByPlate) {
    const int a = addCar(QStringLiteral("33하0003"), sonata, QStringLiteral("1"), gimpo);
    // ChangeType 0 reads 자동 and 1 수동, FuelType 0 reads 휘발유 and 1 경유. The node shows the fuel first
    // and the gear second.
    shopSql(QStringLiteral("UPDATE Car SET ChangeType = 0, FuelType = 0 WHERE CarID = ?"), {a});
    const int b = addCar(QStringLiteral("33하0001"), sonata, QStringLiteral("1"), gimpo);
    shopSql(QStringLiteral("UPDATE Car SET ChangeType = 1, FuelType = 1 WHERE CarID = ?"), {b});
    addCar(QStringLiteral("33하0002"), sonata, QStringLiteral("1"), jeju);
    addCar(QStringLiteral("33하0004"), sonata, QStringLiteral("3"), gimpo); // not in service
    addCar(QStringLiteral("33하0005"), k5, QStringLiteral("1"), gimpo);     // another model
    // Its plate would sort first, so a booking that was overlooked would show at once in nodes[0].
    // The contract starts at 12:00, inside the asked 10:00 to 18:00.
    const int busy = addCar(QStringLiteral("33하0000"), sonata, QStringLiteral("1"), gimpo);
    addOrder(busy, QStringLiteral("0"), QStringLiteral("2024-05-10 12:00"), QStringLiteral("2024-05-11 12:00"));
    OrderModel m;
    period(m, QStringLiteral("2024-05-10 10:00"), QStringLiteral("2024-05-10 18:00"));
    // The contract's present car is one of the listed ones: it is free and is not left out for
    // being the current choice.
    carOf(m, a, sonata);
    QList<FreeCarNode> nodes;
    ASSERT_TRUE(ReadFreeCarTree(m, gimpo, &nodes));
    ASSERT_EQ(nodes.size(), 2);
    // The node's key is the letter M followed by the car's key. Car b comes first although it was
    // added later, because the order is by plate.
    EXPECT_EQ(nodes[0].key, QStringLiteral("M%1").arg(b));
    EXPECT_EQ(nodes[0].text, QStringLiteral("33하0001 (경유/수동)"));
    EXPECT_EQ(nodes[1].text, QStringLiteral("33하0003 (휘발유/자동)"));
    // Head office sees every branch.
    ASSERT_TRUE(ReadFreeCarTree(m, 0, &nodes));
    // Only the Jeju car joins; status, model and booking still keep the others out. Three rather
    // than five also shows that the list is replaced on a second read and not added to.
    EXPECT_EQ(nodes.size(), 3);
}

// SetRentAmtChange() takes a car key or a model key. Bad hours are reported and emptied, other
// unusable input leaves the amounts alone, and good input rewrites standard rent, rent and total.
TEST_F(CarChangeTest, TheRentPricedAgain) {
    const int car = addCar(QStringLiteral("12가3456"), sonata);
    // Starts from a valid six-hour period and then overwrites only the hours. The amounts begin at
    // 55,000, which is neither model's rate, so an amount that was left untouched can be told from
    // one that was priced.
    auto fresh = [&](OrderModel& m, const char* sHour, const char* eHour) {
        period(m, QStringLiteral("2024-01-15 10:00"), QStringLiteral("2024-01-15 16:00"));
        QScopedValueRollback<bool> busy(gBusy, true);
        m.setText(K::startHour, QString::fromUtf8(sHour));
        m.setText(K::endHour, QString::fromUtf8(eHour));
        m.setText(K::rentType, QStringLiteral("0"));
        m.setTag(K::model, QString::number(car));
        m.setText(K::standardRent, QStringLiteral("55,000"));
        m.setText(K::rent, QStringLiteral("55,000"));
    };
    // An hour has to be two digits from 00 to 23: "24" is out of range, "7" lacks a digit and "9시"
    // holds a letter. The box is titled after the faulty field, and that field alone is checked to
    // be emptied.
    const struct {
        const char* sHour;
        const char* eHour;
        const char* title; // nullptr: no box
        K emptied;
    } bad[] = {{"24", "16", "대여시간", K::startHour}, {"7", "16", "대여시간", K::startHour},
               {"9시", "16", "대여시간", K::startHour}, {"10", "24", "반납시간", K::endHour}};
    for (const auto& c : bad) {
        OrderModel m;
        fresh(m, c.sHour, c.eHour);
        // Cleared per case because exactly one box is expected each time.
        msgs.clear();
        SetRentAmtChange(m, car, QString());
        ASSERT_EQ(msgs.count(), 1) << c.sHour;
        EXPECT_EQ(msgs.last().title, QString::fromUtf8(c.title));
        EXPECT_TRUE(m.text(c.emptied).isEmpty());
        EXPECT_EQ(m.text(K::rent), QStringLiteral("55,000"));
    }
    // A length of 0, a minute that forms no time, no key, a deleted model: nothing changes.
    {
        OrderModel m;
        // 10:00 to 10:00, a length of 0 built from two valid hours.
        fresh(m, "10", "10");
        SetRentAmtChange(m, car, QString());
        OrderModel dot;
        fresh(dot, "10", "16");
        {
            QScopedValueRollback<bool> busy(gBusy, true);
            dot.setText(K::endMin, QStringLiteral("7."));
        }
        SetRentAmtChange(dot, car, QString());
        SetRentAmtChange(dot, 0, QStringLiteral(" "));
        OrderModel gone;
        fresh(gone, "10", "16");
        // No model has this key, which gives the same situation as a model deleted in the
        // meantime.
        SetRentAmtChange(gone, 0, QStringLiteral("999999"));
        for (OrderModel* x : {&m, &dot, &gone}) {
            EXPECT_EQ(x->text(K::standardRent), QStringLiteral("55,000"));
            EXPECT_EQ(x->text(K::rent), QStringLiteral("55,000"));
        }
        // Drops whatever the calls above put up, so that the empty list checked at the end speaks
        // only for the calls that follow.
        msgs.clear();
    }
    // A model key with car 0 prices that model while the car stays; the car's key its own model.
    OrderModel m;
    fresh(m, "10", "16");
    // Only the amounts change. K::model keeps the car's key, as checked below, so a contract can
    // be priced by another model without changing its car.
    SetRentAmtChange(m, 0, QString::number(k5));
    EXPECT_EQ(m.text(K::standardRent), QStringLiteral("90,000"));
    EXPECT_EQ(m.tag(K::standardRent), QStringLiteral("90000"));
    EXPECT_EQ(m.text(K::rent), QStringLiteral("90,000"));
    EXPECT_EQ(m.tag(K::rent), QStringLiteral("90000"));
    EXPECT_EQ(m.text(K::total), QStringLiteral("90,000"));
    EXPECT_EQ(m.tag(K::model), QString::number(car));
    SetRentAmtChange(m, car, QString());
    EXPECT_EQ(m.text(K::standardRent), QStringLiteral("100,000"));
    // Returns the amount as a plain number instead of writing it into the fields. Here it is asked
    // for K5 while the field shows the sonata's rent.
    EXPECT_EQ(GetPeriodRentAmt(m, 0, QString::number(k5)), 90000);
    {
        QScopedValueRollback<bool> busy(gBusy, true);
        m.setText(K::endDate, QString());
    }
    // Without an end date there is no length to price; the answer is 0 and no box comes up.
    EXPECT_EQ(GetPeriodRentAmt(m, car, QString()), 0);
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// One button opens and closes the list. It needs a complete return time and a model, and at least
// one free car, before the panel appears.
TEST_F(CarChangeTest, TheCarNumberButtonAsksForAReturnAndToggles) {
    const int car = addCar(QStringLiteral("12가3456"), sonata);
    addCar(QStringLiteral("12가0001"), sonata);
    open();
    OrderModel& m = *w->model();
    period(m, QStringLiteral("2024-05-10 10:00"), QStringLiteral("2024-05-10 18:00"));
    carOf(m, car, sonata);
    {
        QScopedValueRollback<bool> busy(gBusy, true);
        // Emptying the hour alone is enough for the message, though the return date and minute are
        // still there.
        m.setText(K::endHour, QString());
    }
    auto* panel = w->findChild<QWidget*>(QStringLiteral("PlTreeView_0"));
    ASSERT_NE(panel, nullptr);
    // Clicked as the user would, which also proves that the button is connected; the later steps
    // call the handler directly.
    w->findChild<QPushButton*>(QStringLiteral("BtnChangeRentCar"))->click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("반납예정일 : 반납 예정일이 없습니다.  반납일시를 기재 하신후 차량번호 변경을 "
                                               "하시길 바랍니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("차량 변경"));
    EXPECT_FALSE(panel->isVisible());
    {
        QScopedValueRollback<bool> busy(gBusy, true);
        m.setText(K::endHour, QStringLiteral("18"));
    }
    w->BtnChangeRentCar_Click();
    ASSERT_TRUE(panel->isVisible());
    auto* tree = w->findChild<QTreeWidget*>(QStringLiteral("TreeView_0"));
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    // Neither gear nor fuel was stored for these cars, so the brackets hold only the slash.
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("12가0001 (/)"));
    w->BtnChangeRentCar_Click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(msgs.count(), 1);

    // No free car of the model: no list, and a word why. No model: nothing at all.
    shopSql(QStringLiteral("UPDATE Car SET CarStatus = '3'"));
    // The second call closed the panel, so this one would open it, but with status 3 on the cars
    // nothing is left to list.
    w->BtnChangeRentCar_Click();
    EXPECT_FALSE(panel->isVisible());
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("변경 가능한 차량이 없습니다"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("차량 변경"));
    {
        QScopedValueRollback<bool> busy(gBusy, true);
        // The return hour is emptied along with the model key. As the message count stays at 2,
        // the missing model ends the click before the return time is looked at.
        m.setTag(K::carNo, QString());
        m.setText(K::endHour, QString());
    }
    w->BtnChangeRentCar_Click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(msgs.count(), 2);
}

// The rent type and pStep decide which dialog opens: a general rental gets the wizard at step 2
// and at step 1, a temporary one at step 2 goes straight to the car picker.
TEST_F(CarChangeTest, TheWizardOrTheCarPickerForANewPeriodAndCar) {
    // Holds the current time still, the day before the rental starts, so the outcome does not
    // depend on when the test runs.
    FixedClock clock(QDateTime(QDate(2024, 5, 9), QTime(15, 0)));
    open();
    OrderModel& m = *w->model();
    auto fields = [&](const char* sMin, const char* eDt, const char* eHour, const char* eMin, int type) {
        QScopedValueRollback<bool> busy(gBusy, true);
        m.setText(K::startDate, QStringLiteral("2024-05-10"));
        m.setText(K::startHour, QStringLiteral("10"));
        m.setText(K::startMin, QString::fromUtf8(sMin));
        m.setText(K::endDate, QString::fromUtf8(eDt));
        m.setText(K::endHour, QString::fromUtf8(eHour));
        m.setText(K::endMin, QString::fromUtf8(eMin));
        m.setText(K::rentType, QString::number(type));
    };
    QStringList seen;
    // Notes what the wizard shows when it opens, the six period fields followed by the tags of the
    // dialog and of the return date, and then rejects it so that no choice is written back.
    auto read = [&seen](QDialog& d) {
        seen.clear();
        for (const char* n : {"txtSDt_0", "txtSDt_1", "txtSDt_2", "txtEDt_0", "txtEDt_1", "txtEDt_2"})
            seen << d.findChild<QLineEdit*>(QLatin1String(n))->text();
        seen << GetTag(&d) << GetTag(d.findChild<QLineEdit*>(QStringLiteral("txtEDt_0")));
        return int(QDialog::Rejected);
    };
    {
        DialogScript script(read);
        fields("35", "", "", "", RentGeneral);
        w->pStep = 2;
        w->BtnOrderSelectCar_Click();
        EXPECT_EQ(script.opened(), QStringList{"dlgUpdateOrderStep1"});
        // With no return given, the wizard proposes 09:00 on the day after the start, and the
        // start minute 35 becomes 30. The return date is kept in its field's tag as well.
        EXPECT_EQ(seen, (QStringList{"2024-05-10", "10", "30", "2024-05-11", "09", "00", "RESET", "2024-05-11"}));
    }
    {
        DialogScript script(read);
        fields("35", "2024-05-12", "18", "45", RentGeneral);
        w->pStep = 1;
        w->BtnOrderSelectCar_Click();
        // With a full period in the contract the minutes 35 and 45 are taken over as they are.
        EXPECT_EQ(seen, (QStringList{"2024-05-10", "10", "35", "2024-05-12", "18", "45", "RESET", "2024-05-12"}));
    }
    {
        DialogScript script([](QDialog& d) {
            // The tag on the title label tells the picker that it is choosing a car for a rental.
            EXPECT_EQ(GetTag(d.findChild<QLabel*>(QStringLiteral("PLTitle"))), QStringLiteral("Rent"));
            return int(QDialog::Rejected);
        });
        fields("30", "2024-05-12", "18", "40", RentTemporary);
        w->pStep = 2;
        w->BtnOrderSelectCar_Click();
        EXPECT_EQ(script.opened(), QStringList{"dlgCarSelect"});
    }
}

// Follows a pick from the dialog into the contract's fields, the window's label and the rent, once
// for a car with full data and once for one lacking its fuel.
TEST_F(CarChangeTest, ThePickedCarIsWrittenAndPriced) {
    const int car = addCar(QStringLiteral("12가3456"), sonata);
    shopSql(QStringLiteral("UPDATE Car SET ChangeType = 0, FuelType = 0, Mile = 0 WHERE CarID = ?"), {car});
    const int manual = addCar(QStringLiteral("12가7777"), k5);
    // The gear is the same as the first car's. What differs is the missing fuel, the mileage and
    // the model, and the checks on the second pick look at those three.
    shopSql(QStringLiteral("UPDATE Car SET ChangeType = 0, FuelType = NULL, Mile = 45000 WHERE CarID = ?"), {manual});
    open();
    OrderModel& m = *w->model();
    period(m, QStringLiteral("2024-01-15 10:00"), QStringLiteral("2024-01-15 16:00"));
    {
        QScopedValueRollback<bool> busy(gBusy, true);
        m.setText(K::rentType, QString::number(RentTemporary));
    }
    w->pStep = 2;
    // The car picker in Rent mode picks the car by its plate.
    auto pickCar = [](const QString& plate) {
        // The plate is held by value because the handler runs later, when the dialog opens, and
        // pickCar's argument is gone by then.
        return [plate](QDialog& d) {
            auto& picker = static_cast<dlgCarSelect&>(d);
            // Called by hand before the tree is searched, so the list is filled whatever the
            // offscreen window does about activation.
            picker.Form_Activate();
            auto* tree = picker.findChild<QTreeWidget*>(QStringLiteral("TreeView"));
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                if (tree->topLevelItem(i)->text(0).contains(plate))
                    tree->setCurrentItem(tree->topLevelItem(i));
            }
            // Button 0 accepts the selected row. The picker's own result is handed back, so a pick
            // that was refused is not reported as accepted.
            picker.BtnFunc_Click(0);
            return picker.result();
        };
    };
    {
        DialogScript script(pickCar(QStringLiteral("12가3456")));
        w->BtnOrderSelectCar_Click();
        EXPECT_EQ(script.opened(), QStringList{"dlgCarSelect"});
    }
    EXPECT_EQ(m.text(K::fuelGear), QStringLiteral("자동  /  휘발유"));
    // The tag holds the fuel alone, without the gear shown in front of it.
    EXPECT_EQ(m.tag(K::fuelGear), QStringLiteral("휘발유"));
    // A mileage of 0 leaves the field empty instead of showing a zero; 45000 on the second car is
    // written as "45,000".
    EXPECT_TRUE(m.text(K::startMile).isEmpty());
    EXPECT_EQ(m.text(K::carNo), QStringLiteral("12가3456"));
    EXPECT_EQ(m.tag(K::carNo), QString::number(sonata));
    EXPECT_EQ(m.tag(K::model), QString::number(car));
    // The claimed model's tag starts out as the rented car's own model.
    EXPECT_EQ(m.tag(K::claimModel), QString::number(sonata));
    EXPECT_EQ(m.text(K::standardRent), QStringLiteral("100,000"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("PlOrder_5"))->text(), QStringLiteral("자동  /  휘발유"));

    {
        DialogScript script(pickCar(QStringLiteral("12가7777")));
        w->BtnOrderSelectCar_Click();
    }
    // Without a fuel the separator is dropped too, leaving just the gear.
    EXPECT_EQ(m.text(K::fuelGear), QStringLiteral("자동"));
    EXPECT_EQ(m.text(K::startMile), QStringLiteral("45,000"));
    EXPECT_EQ(m.text(K::standardRent), QStringLiteral("90,000"));
}

// The claimed model's rent is compared with that of the rented car. Only a lower one raises the
// question: 90,000 against 100,000 asks, 100,000 against 100,000 does not.
TEST_F(CarChangeTest, AClaimedCarCheaperThanTheRentedOneIsQuestioned) {
    const int car = addCar(QStringLiteral("12가3456"), sonata);
    open();
    OrderModel& m = *w->model();
    period(m, QStringLiteral("2024-01-15 10:00"), QStringLiteral("2024-01-15 16:00"));
    {
        QScopedValueRollback<bool> busy(gBusy, true);
        m.setText(K::rentType, QString::number(RentInsurance));
        m.setTag(K::model, QString::number(car));
        m.setTag(K::carNo, QString::number(sonata));
    }
    // The tariff picker in claimed-car mode picks the cheaper model.
    auto pickModel = [](int model) {
        return [model](QDialog& d) {
            auto& picker = static_cast<dlgCarAmtSelect&>(d);
            // This value puts the picker in claimed-car mode; the model tariff button opens the
            // same dialog with nType empty.
            EXPECT_EQ(picker.nType, QStringLiteral("SG1"));
            picker.Form_Activate();
            SpreadGrid* g = picker.grid();
            // Rows count from 1 to maxRows() inclusive. Column 1 holds the model key, and the cell
            // calls take the column before the row.
            for (int r = 1; r <= g->sheet()->maxRows(); ++r) {
                if (GetCellText(g, 1, r) == QString::number(model))
                    g->setActiveCell(4, r);
            }
            picker.BtnFunc_Click(0);
            return picker.result();
        };
    };
    {
        DialogScript script(pickModel(k5));
        // Set before the click, because the question comes up inside it and has to find its answer
        // waiting.
        msgs.answer(MsgAnswer::No);
        w->BtnEtcSelect_Click(1);
        EXPECT_EQ(script.opened(), QStringList{"dlgCarAmtSelect"});
    }
    EXPECT_EQ(m.text(K::claimModel), QStringLiteral("K5"));
    EXPECT_EQ(m.tag(K::claimModel), QString::number(k5));
    // The label's tag has to follow the field's tag, or the window would hold two different
    // claimed models.
    EXPECT_EQ(GetTag(w->findChild<QLabel*>(QStringLiteral("LblOrder_19"))), QString::number(k5));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("청구차량 요금 확인요망!!!"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("청구차량 요금이 대여차량 요금보다 작습니다. 확인하여 주십시오.!!!\n\n"
                                               "그래도 계속 진행 하시겠습니까?"));
    EXPECT_EQ(msgs.last().buttons, MsgButtons::YesNo);
    // The pick itself priced the claimed model; the answer No leaves it.
    EXPECT_EQ(m.text(K::standardRent), QStringLiteral("90,000"));

    // Priced by the car again, then Yes prices by the claimed model key.
    w->SetRentAmtChange(car, QString());
    EXPECT_EQ(m.text(K::standardRent), QStringLiteral("100,000"));
    {
        // The picker is cancelled this time. The K5 picked earlier is still the claimed model, so
        // the comparison runs again and the question returns.
        DialogScript script([](QDialog&) { return int(QDialog::Rejected); });
        msgs.clear();
        msgs.answer(MsgAnswer::Yes);
        w->BtnEtcSelect_Click(1);
    }
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(m.text(K::standardRent), QStringLiteral("90,000"));

    // Same rate: no question. Cancelling empties the field and keeps the price.
    {
        // The claimed model is now the rented car's own, so the rates are equal. No answer is
        // scripted because no question may come.
        DialogScript script(pickModel(sonata));
        msgs.clear();
        w->BtnEtcSelect_Click(1);
    }
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(m.text(K::standardRent), QStringLiteral("100,000"));
    // Index 1 stands for the claimed car here as in BtnEtcSelect_Click(). Text and tag go
    // together, so no key stays behind an empty field.
    w->BtnEtcCancel_Click(1);
    EXPECT_TRUE(m.text(K::claimModel).isEmpty());
    EXPECT_TRUE(m.tag(K::claimModel).isEmpty());
    EXPECT_EQ(m.text(K::standardRent), QStringLiteral("100,000"));
}

// Prices the contract by a model picked from the tariff list while plate and car key stay, first
// with a normal pick and then with a model that disappears while the list is open.
TEST_F(CarChangeTest, TheModelTariffButtonPricesAnotherModelAndKeepsTheCar) {
    const int car = addCar(QStringLiteral("12가3456"), sonata);
    open();
    OrderModel& m = *w->model();
    period(m, QStringLiteral("2024-01-15 10:00"), QStringLiteral("2024-01-15 16:00"));
    {
        QScopedValueRollback<bool> busy(gBusy, true);
        m.setText(K::rentType, QStringLiteral("0"));
        m.setTag(K::model, QString::number(car));
        m.setTag(K::carNo, QString::number(sonata));
        m.setText(K::carNo, QStringLiteral("12가3456"));
    }
    DialogScript script([&](QDialog& d) {
        auto& picker = static_cast<dlgCarAmtSelect&>(d);
        // An empty nType is the plain tariff choice, without the claimed-car mode.
        EXPECT_TRUE(picker.nType.isEmpty());
        picker.Form_Activate();
        SpreadGrid* g = picker.grid();
        for (int r = 1; r <= g->sheet()->maxRows(); ++r) {
            if (GetCellText(g, 1, r) == QString::number(k5))
                g->setActiveCell(4, r);
        }
        // Picks with the Return key on the grid, the keyboard's way to the same result as button
        // 0.
        QTest::keyClick(g, Qt::Key_Return);
        return picker.result();
    });
    w->findChild<QPushButton*>(QStringLiteral("BtmChangeRentAmt"))->click();
    EXPECT_EQ(script.opened(), QStringList{"dlgCarAmtSelect"});
    EXPECT_EQ(m.text(K::standardRent), QStringLiteral("90,000"));
    EXPECT_EQ(m.text(K::rent), QStringLiteral("90,000"));
    EXPECT_EQ(m.text(K::carNo), QStringLiteral("12가3456"));
    EXPECT_EQ(m.tag(K::model), QString::number(car));

    // A model deleted after the list was read: the picker closes, the amounts stay.
    DialogScript again([&](QDialog& d) {
        auto& picker = static_cast<dlgCarAmtSelect&>(d);
        picker.Form_Activate();
        SpreadGrid* g = picker.grid();
        for (int r = 1; r <= g->sheet()->maxRows(); ++r) {
            if (GetCellText(g, 1, r) == QString::number(bmw))
                g->setActiveCell(4, r);
        }
        // Deleted after the list was filled and before the pick, so the row still offers a key
        // that no longer finds a tariff.
        shopSql(QStringLiteral("DELETE FROM CarCode WHERE CarSubID = ?"), {bmw});
        picker.BtnFunc_Click(0);
        return picker.result();
    });
    w->BtmChangeRentAmt_Click();
    // Still K5's price from the first pick: a model that is not found neither clears the amounts
    // nor puts up a box.
    EXPECT_EQ(m.text(K::standardRent), QStringLiteral("90,000"));
    EXPECT_EQ(m.text(K::rent), QStringLiteral("90,000"));
    EXPECT_TRUE(msgs.shown().isEmpty());
}

} // namespace

namespace {

// The free car search counts the contract being edited as a booking until its key is given in
// excludeOrderId, and that key lifts only this one contract.
TEST_F(CarChangeTest, TheWizardLeavesTheOpenContractsOwnBookingOut) {
    const int car = addCar(QStringLiteral("12가3456"), sonata);
    const int own = addOrder(car, QStringLiteral("0"), QStringLiteral("2024-05-10 10:00"), QStringLiteral("2024-05-11 10:00"));
    FreeCarFilter f;
    // 10 May 11:00 to 11 May 12:00 overlaps the own booking, which runs until 11 May 10:00.
    f.period = ReadRentPeriod({QStringLiteral("2024-05-10"), QStringLiteral("11"), QStringLiteral("00"),
                               QStringLiteral("2024-05-11"), QStringLiteral("12"), QStringLiteral("00")});
    // Takes the filter by reference, so the excludeOrderId set later counts in the next call. The
    // plates are copied out of the shared gRs before the connection is closed. EXPECT is used
    // because ASSERT cannot return from a lambda that yields a value.
    auto plates = [&] {
        QStringList out;
        EXPECT_TRUE(OpenDB());
        EXPECT_TRUE(OpenFreeCars(f));
        for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
            out << gRs.text(u"CarNo");
        CloseDB();
        return out;
    };
    EXPECT_TRUE(plates().isEmpty());
    f.excludeOrderId = own;
    EXPECT_EQ(plates(), QStringList{"12가3456"});
    // Another contract still blocks.
    addOrder(car, QStringLiteral("2"), QStringLiteral("2024-05-11 11:00"), QStringLiteral("2024-05-12 10:00"));
    // The other contract starts at 11:00 on 11 May, an hour before the asked period ends, and the
    // excluded key does not cover it.
    EXPECT_TRUE(plates().isEmpty());
}

// The damaged car's model is only a note on the contract: picking it fills text and tag and leaves
// the rent alone.
TEST_F(CarChangeTest, TheDamagedCarsModelIsPickedWithoutPricing) {
    const int car = addCar(QStringLiteral("12가3456"), sonata);
    open();
    OrderModel& m = *w->model();
    period(m, QStringLiteral("2024-01-15 10:00"), QStringLiteral("2024-01-15 16:00"));
    {
        QScopedValueRollback<bool> busy(gBusy, true);
        m.setText(K::rentType, QString::number(RentInsurance));
        m.setTag(K::model, QString::number(car));
        // An amount that is neither model's rate, so a pricing run by mistake would show.
        m.setText(K::standardRent, QStringLiteral("55,000"));
    }
    DialogScript script([this](QDialog& d) {
        auto& picker = static_cast<dlgCarSelect&>(d);
        EXPECT_EQ(picker.nFrm, QStringLiteral("SG"));
        // Out of car mode the tree lists models, so the row is found below by the full model name
        // and not by part of a plate.
        EXPECT_FALSE(picker.carMode());
        picker.Form_Activate();
        auto* tree = picker.findChild<QTreeWidget*>(QStringLiteral("TreeView"));
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (tree->topLevelItem(i)->text(0) == QStringLiteral("BMW X3"))
                tree->setCurrentItem(tree->topLevelItem(i));
        }
        picker.BtnFunc_Click(0);
        return picker.result();
    });
    // Index 0 stands for the damaged car, where 1 is the claimed one that does lead to pricing.
    w->BtnEtcSelect_Click(0);
    EXPECT_EQ(m.text(K::victimModel), QStringLiteral("BMW X3"));
    EXPECT_EQ(m.tag(K::victimModel), QString::number(bmw));
    EXPECT_EQ(m.text(K::standardRent), QStringLiteral("55,000"));
    w->BtnEtcCancel_Click(0);
    EXPECT_TRUE(m.text(K::victimModel).isEmpty());
    EXPECT_TRUE(m.tag(K::victimModel).isEmpty());
}

} // namespace
