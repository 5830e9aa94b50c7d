// "반영" beside the odometer and the fuel at dispatch against the real server: both rows or none,
// the update right of the contract window, and the refusals of a new contract and of bad input.
#include "tests/fleet/CarListTestHelpers.h"

#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "rental/contract/CarReadingStore.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include <QApplication>
#include <QScopedValueRollback>

namespace {

using K = OrderKey;

// The failure tests only check that the last message differs from this text, so they prove
// something only as long as it matches the dialog's wording, which the first test pins.
const QString kMileDone = QStringLiteral("출발계기 변경완료!!!  : 정상적으로 차량 및 예약정보의 출발계기를 변경하였습니다.!!!");

// A test starts with one car and one contract for it that agree on odometer 500 and fuel 40, so a
// write to either table shows up in stored().
class CarReadingTest : public CarListTest {
protected:
    void SetUp() override {
        CarListTest::SetUp();
        car = addCar(QStringLiteral("12가3456"), sonata); // Mile 12345
        // The helper's 12345 is the very odometer the tests type later; left in place, a write of
        // "12,345" to the car could not be told from no write.
        shopSql(QStringLiteral("UPDATE Car SET Mile = 500, RemainFuel = 40 WHERE CarID = ?"), {car});
        order = addOrder(car, QStringLiteral("0"), QStringLiteral("2024-01-15 09:00"), QStringLiteral("2024-01-16 09:00"));
        shopSql(QStringLiteral("UPDATE RentOrder SET PreMile = 500, PreOil = 40 WHERE OrderID = ?"), {order});
        gBusy = false;
        gAdminCd = 0;
        w = dlgUpdateOrderStep2::instance();
        w->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The QPointer turns null if the dialog is already destroyed, so it isn't deleted twice.
        // The dialog goes before the connection is closed and the base class tears down.
        if (w)
            delete w.data();
        gBusy = false;
        gAdminCd = 0;
        CloseDB();
        CarListTest::TearDown();
    }
    // Fills the dialog's model directly instead of loading a contract. With stored false the order
    // key stays empty, as for a contract not yet saved. gBusy is true only while the fields are
    // set; the guard puts the old value back before a test clicks.
    void contract(bool stored, const QString& mile, const QString& fuel) {
        QScopedValueRollback<bool> busy(gBusy, true);
        w->model()->setTag(K::model, QString::number(car));
        w->model()->setTag(K::orderKey, stored ? QString::number(order) : QString());
        w->model()->setText(K::startMile, mile);
        w->model()->setText(K::startFuel, fuel);
    }
    // Car.Mile, RentOrder.PreMile, Car.RemainFuel, RentOrder.PreOil.
    QList<int> stored() {
        return {shopScalar(QStringLiteral("SELECT Mile FROM Car WHERE CarID = ?"), {car}).toInt(),
                shopScalar(QStringLiteral("SELECT PreMile FROM RentOrder WHERE OrderID = ?"), {order}).toInt(),
                shopScalar(QStringLiteral("SELECT RemainFuel FROM Car WHERE CarID = ?"), {car}).toInt(),
                shopScalar(QStringLiteral("SELECT PreOil FROM RentOrder WHERE OrderID = ?"), {order}).toInt()};
    }
    int car = 0, order = 0;
    QPointer<dlgUpdateOrderStep2> w;
};

TEST_F(CarReadingTest, BothReadingsGoIntoTheCarAndTheContract) {
    contract(true, QStringLiteral("12,345"), QStringLiteral("75"));
    // Index 0 applies the odometer and 1 the fuel. Both boxes are filled, so the fuel staying at
    // 40 after this click shows that a click writes only its own reading.
    w->BtnCarApply_Click(0);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("출발계기 변경"));
    EXPECT_EQ(msgs.shown()[0].icon, MsgIcon::Question);
    EXPECT_EQ(msgs.last().text, kMileDone);
    EXPECT_EQ(msgs.last().title, QStringLiteral("변경완료"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
    EXPECT_EQ(stored(), (QList<int>{12345, 12345, 40, 40}));

    msgs.clear();
    w->BtnCarApply_Click(1);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("출발주유량 변경"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("변경완료"));
    EXPECT_EQ(stored(), (QList<int>{12345, 12345, 75, 75}));

    // No: nothing written.
    msgs.clear();
    // 20,000 differs from the stored 12345, so a write despite the No would be seen.
    contract(true, QStringLiteral("20,000"), QStringLiteral("75"));
    msgs.answer(MsgAnswer::No);
    w->BtnCarApply_Click(0);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(stored(), (QList<int>{12345, 12345, 75, 75}));
}

TEST_F(CarReadingTest, RefusalsWriteNothing) {
    const struct {
        const char* what;
        bool car, stored;
        const char* mile;
        const char* fuel;
        int index;
        const char* title; // "" no message at all
    } cases[] = {
        {"no car comes first", false, true, "", "", 0, "차량 미선택"},
        {"a new contract", true, false, "12,345", "", 0, "예약접수"},
        {"a blank box", true, true, "", "", 0, ""},
        {"an odometer 1-2", true, true, "1-2", "", 0, "출발계기 변경"},
        {"an odometer -5", true, true, "-5", "", 0, "출발계기 변경"},
        {"a fuel of 150", true, true, "", "150", 1, "출발주유량 변경"},
        {"a fuel of -5", true, true, "", "-5", 1, "출발주유량 변경"},
        {"a fuel 5/1", true, true, "", "5/1", 1, "출발주유량 변경"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        msgs.clear();
        contract(c.stored, QString::fromUtf8(c.mile), QString::fromUtf8(c.fuel));
        // contract() puts the car in every time, so this case blanks it afterwards. Its odometer
        // box is blank too, which alone gives no message, so the message about the car proves that
        // the car is checked first.
        if (!c.car) {
            QScopedValueRollback<bool> busy(gBusy, true);
            w->model()->setTag(K::model, QString());
        }
        w->BtnCarApply_Click(c.index);
        if (*c.title) {
            // The single message is already the refusal: bad input is turned down before the user
            // is asked to confirm.
            ASSERT_EQ(msgs.count(), 1);
            EXPECT_EQ(msgs.last().title, QString::fromUtf8(c.title));
            EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        } else {
            EXPECT_EQ(msgs.count(), 0);
        }
        EXPECT_EQ(stored(), (QList<int>{500, 500, 40, 40}));
    }
    msgs.clear();
    contract(false, QStringLiteral("12,345"), QString());
    w->BtnCarApply_Click(0);
    EXPECT_EQ(msgs.last().text, QStringLiteral("예약접수 : 예약접수를 하신후에 해당 차량에 대한 정보를 변경하시길 바랍니다."));
}

TEST_F(CarReadingTest, AUserWithoutTheUpdateRightIsRefused) {
    const int clerk = shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES ('김직원', 'kim') RETURNING AdminCd")).toInt();
    // The values go in by column position, so the place of the single '0' matters: it is the right
    // this test takes away.
    shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'A0001', '1', '1', '1', '0', '1', '1', '1')"), {clerk});
    gAdminCd = clerk;
    ASSERT_TRUE(OpenDB());
    LoadAdminView();
    CloseDB();
    contract(true, QStringLiteral("12,345"), QString());
    w->BtnCarApply_Click(0);
    ASSERT_EQ(msgs.count(), 1); // the refusal, no question
    EXPECT_NE(msgs.last().icon, MsgIcon::Question);
    EXPECT_EQ(stored(), (QList<int>{500, 500, 40, 40}));
}

TEST_F(CarReadingTest, AFailedContractStatementLeavesTheCarAsItWas) {
    shopSql(QStringLiteral("CREATE FUNCTION refuse_premile() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION 'PreMile refused'; END $$"));
    // The trigger fires for an UPDATE that names PreMile, even with an unchanged value, and its
    // exception fails that statement. The car must still read 500, whichever of the two updates
    // runs first.
    shopSql(QStringLiteral("CREATE TRIGGER refuse_premile BEFORE UPDATE OF PreMile ON RentOrder "
                           "FOR EACH ROW EXECUTE FUNCTION refuse_premile()"));
    contract(true, QStringLiteral("12,345"), QString());
    w->BtnCarApply_Click(0);
    ASSERT_EQ(msgs.count(), 2); // the question, then the error
    EXPECT_NE(msgs.last().text, kMileDone);
    EXPECT_EQ(stored(), (QList<int>{500, 500, 40, 40}));
    // A contract deleted meanwhile: told, and the car keeps its reading too.
    shopSql(QStringLiteral("DROP TRIGGER refuse_premile ON RentOrder"));
    // An UPDATE that matches no row is no SQL error, so the missing contract has to be noticed
    // separately from a failed statement. The model still holds the deleted order's key.
    shopSql(QStringLiteral("DELETE FROM RentOrder WHERE OrderID = ?"), {order});
    msgs.clear();
    w->BtnCarApply_Click(0);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_NE(msgs.last().text, kMileDone);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT Mile FROM Car WHERE CarID = ?"), {car}).toInt(), 500);
}

} // namespace
