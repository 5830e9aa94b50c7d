// The vehicle record dialog against the real server: a new car with its inspections in one save,
// the load of a stored car, input while typing, the save's checks and its bad input.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"
#include "TypeText.h"

#include "core/db/DBConnect.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "fleet/vehicles/ui/dlgUpdateCar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Gives each test emptied tables and a small set of seed rows, whose generated keys stay in the
// members below. Message boxes go to msgs, so a test counts and reads them instead of a user
// closing them. A question with no answer scripted is taken as agreed, which is how a plain save
// gets its inspections.
class VehicleRecordTest : public DbTest {
protected:
    MessageCapture msgs;
    int cls = 0, model = 0, insurer = 0, lender = 0, branch = 0, staff = 0;
    // Counts calls of the refresh callback, which shows whether a save told its caller to reload.
    int refreshed = 0;

    void SetUp() override {
        DbTest::SetUp();
        // Rows that name a car go before the cars, and cars before the models they name, so
        // references never point at a row already deleted. A table name cannot be a bound
        // parameter, hence the concatenation.
        for (const char* t : {"CarRepair1", "RentOrder", "Car", "CarCode", "AdminView"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Just the seeded login is removed; other Admin rows stay in place.
        shopSql(QStringLiteral("DELETE FROM Admin WHERE LoginID = 'kim'"));
        shopSql(QStringLiteral("DELETE FROM Agent"));
        cls = code("11", QStringLiteral("중형"));
        insurer = code("12", QStringLiteral("삼성화재"));
        lender = code("13", QStringLiteral("현대캐피탈"));
        model = shopScalar(QStringLiteral(
                               "INSERT INTO CarCode (CarSubNm, CarType, RegDt) VALUES ('쏘나타', ?, now()) "
                               "RETURNING CarSubID"),
                           {cls})
                    .toInt();
        branch =
            shopScalar(QStringLiteral(
                           "INSERT INTO Agent (AgentNm, AgStatus, RegDt) VALUES ('김포공항점', '0', now()) "
                           "RETURNING AgentCd"))
                .toInt();
        staff = shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, Approve, UseType, RegDt) "
                                          "VALUES ('김담당', 'kim', '1', '0', now()) RETURNING AdminCd"))
                    .toInt();
        // These globals outlive a single test, so each test starts from known values. A gBusy left
        // set by an earlier test would silence the dialog's handlers and make its loads return
        // false.
        gAdminCd = 0;
        gAdminNm = QStringLiteral("관리자");
        gApprove = QStringLiteral("0");
        gAgentCd = 0;
        gBusy = false;
    }
    void TearDown() override {
        // rights() may have switched the user; the reset keeps that user from leaking into later
        // tests.
        gAdminCd = 0;
        DbTest::TearDown();
    }
    // Stores one BasicCode row and returns its generated key, which the car and model rows then
    // refer to.
    int code(const char* type, const QString& name) {
        return shopScalar(QStringLiteral(
                              "INSERT INTO BasicCode (BasicType, Value1) VALUES (?, ?) RETURNING BasicCd"),
                          {QLatin1String(type), name})
            .toInt();
    }
    // Finds a field by its numbered object name. The lookup also checks the type, so number 21, a
    // QPlainTextEdit, gives null here and has to be fetched by its full name.
    static QLineEdit* box(QWidget& d, int i) {
        return d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i));
    }
    static QComboBox* combo(QWidget& d, const char* name) {
        return d.findChild<QComboBox*>(QLatin1String(name));
    }
    // Shown and active, so that the focus the tests follow is the window's.
    static void shown(QDialog& d) {
        d.show();
        d.activateWindow();
        // A failed ASSERT leaves this helper, not the test that called it, so the test goes on and
        // its focus checks fail as well.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    // The required fields of a new car, set as a user would leave them.
    void fillNew(dlgUpdateCar& d, const QString& plate, const QString& seats = QStringLiteral("5"),
                 const QString& firstReg = {}) {
        // setText raises the same change signals as typing, so the dialog's rules run on these
        // values unless gBusy is set.
        box(d, 0)->setText(plate);
        // The model is handed over as keys and names together, in place of a choice made by the
        // user. Empty strings clear it again, as the test of required fields does.
        d.SetCarModel(QString::number(cls), QStringLiteral("중형"), QString::number(model),
                      QStringLiteral("쏘나타"));
        box(d, 2)->setText(seats);
        box(d, 3)->setText(QStringLiteral("2024"));
        // An empty first registration date means that the save does not ask about inspections, so
        // most tests leave firstReg out to get a single message.
        box(d, 24)->setText(firstReg);
    }
    // Passing true opens the dialog for a new car, false for an edit. The caller owns the result
    // and the callback refers to this fixture, so the dialog must not outlive the test.
    dlgUpdateCar* newDialog() {
        auto* d = new dlgUpdateCar(true);
        d->setRefresh([this] { ++refreshed; });
        return d;
    }
    int carCount() { return shopScalar(QStringLiteral("SELECT count(*) FROM Car")).toInt(); }
    int inspectionCount() { return shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair1")).toInt(); }
    // Writes a car straight to the table, past the dialog's checks, and returns its key. The
    // registration time is fixed so that a label can be compared letter for letter. extraSets is
    // the bare assignment list of an UPDATE, such as "Mile = 45210", without SET or WHERE.
    int storeCar(const QString& plate, const QString& extraSets = {}) {
        const int id =
            shopScalar(
                QStringLiteral("INSERT INTO Car (CarNo, CarStatus, CarSubID, LimitNo, CarYear, AgentCd, "
                               "CarAdmin, AdminCd, RegDt) VALUES (?, '2', ?, 5, '2023', ?, ?, ?, "
                               "'2024-01-02 09:30:00') RETURNING CarID"),
                {plate, model, branch, staff, staff})
                .toInt();
        if (!extraSets.isEmpty())
            shopSql(QStringLiteral("UPDATE Car SET ") + extraSets + QStringLiteral(" WHERE CarID = ?"), {id});
        return id;
    }
    // Makes adminCd the current user and reloads the rights. With flags given it first stores them
    // for 'B0002'; with empty flags nothing is inserted, which is how a test goes back to user 0.
    void rights(int adminCd, const QString& flags) {
        gAdminCd = adminCd;
        if (!flags.isEmpty()) {
            // The statement below has eight placeholders: the user and one per flag. The flags
            // must therefore be exactly seven characters long.
            QVariantList p{adminCd};
            for (QChar c : flags)
                p << QString(c);
            shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'B0002', ?, ?, ?, ?, ?, ?, ?)"), p);
        }
        // The rights are read from the table by this call, so it has to follow the insert and the
        // change of gAdminCd. It runs between OpenDB and CloseDB.
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
};

TEST_F(VehicleRecordTest, ANewCarShowsItsDefaults) {
    std::unique_ptr<dlgUpdateCar> d(newDialog());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("차량 등록"));
    EXPECT_EQ(combo(*d, "CbCarStatus")->currentText(), QStringLiteral("정상"));
    EXPECT_EQ(combo(*d, "CbChangeType")->currentText(), QStringLiteral("자동"));
    EXPECT_EQ(combo(*d, "CbFuelType")->currentText(), QStringLiteral("휘발유"));
    EXPECT_EQ(combo(*d, "CbInsuAge")->currentText(), QStringLiteral("만 21세 이상"));
    EXPECT_EQ(combo(*d, "CbHarBuCnt")->currentText(), QStringLiteral("12개월"));
    EXPECT_EQ(combo(*d, "CbInSuCnt")->currentText(), QStringLiteral("4회 분할"));
    EXPECT_EQ(combo(*d, "CbHarbuPayDt")->currentIndex(), 0);
    EXPECT_EQ(combo(*d, "CBAgent")->currentText(), QStringLiteral(" ----  영업소 ----"));
    // Entry 0 of the list is a heading, not a branch, so the seeded branch is entry 1.
    EXPECT_EQ(combo(*d, "CBAgent")->itemText(1), QStringLiteral("김포공항점"));
    EXPECT_EQ(combo(*d, "CbCarAdmin")->currentText(), QStringLiteral("- 담당자 -"));
    EXPECT_EQ(combo(*d, "CbCarDriver")->currentText(), QStringLiteral(" ----  운행자 ----"));
    EXPECT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("OptType_0"))->isChecked());
    // The first four insurance boxes start ticked and the fifth does not.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(d->findChild<QCheckBox*>(QStringLiteral("ChkInsu_%1").arg(i))->isChecked(), i < 4) << i;
    // The rental button needs a stored car's key, which a new car does not have yet.
    EXPECT_FALSE(d->findChild<QPushButton*>(QStringLiteral("BtnFunc_2"))->isEnabled());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(VehicleRecordTest, ANewCarIsSavedWithItsInspectionsInOneGo) {
    std::unique_ptr<dlgUpdateCar> d(newDialog());
    fillNew(*d, QStringLiteral("12하3456"), QStringLiteral("5"), QStringLiteral("2020-03-15"));
    box(*d, 1)->setText(QStringLiteral("KMHE341DBLA123456"));
    combo(*d, "CBAgent")->setCurrentIndex(1);
    // Entry 7 is stored as the age 48, so the column holds the age itself and not the position in
    // the list.
    combo(*d, "CbInsuAge")->setCurrentIndex(7);
    combo(*d, "CbHarBuCnt")->setCurrentIndex(8);
    box(*d, 37)->setText(QStringLiteral("1000000"));
    // The box shows the insurer's name while its tag holds the key. The InSuCorp check further
    // down expects the key, so setting the text alone would not be enough.
    box(*d, 7)->setText(QStringLiteral("삼성화재"));
    SetTag(box(*d, 7), QString::number(insurer));
    d->findChild<QCheckBox*>(QStringLiteral("ChkEtc_12"))->setChecked(true);
    d->BtnFunc_Click(0);

    // Two messages are expected in this order: the question about inspections, raised by the
    // registration date, then the report of success.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("차량 정기검사 등록"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 차량을 등록 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("차량 등록완료"));
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // The dialog takes on the new key after the insert, so it can be used to find the stored row.
    const int id = d->carId();
    // The columns are read by position below, so a change to this list moves the indexes of the
    // checks.
    QSqlQuery car =
        shopSql(QStringLiteral("SELECT CarNo, CarStatus, CarSubID, AgentCd, LimitNo, CarInuAge, HarBuMonth, "
                               "TaxReg, InSuCorp, CarEtc6, CarEtc12, InuType5, BuyType, BuyPayDay, CarMile, "
                               "AdminCd, RegDt IS NOT NULL FROM (SELECT *, Mile AS CarMile FROM Car) c "
                               "WHERE CarID = ?"),
                {id});
    ASSERT_TRUE(car.next());
    EXPECT_EQ(car.value(0).toString(), QStringLiteral("12하3456"));
    EXPECT_EQ(car.value(1).toString(), QStringLiteral("1"));
    EXPECT_EQ(car.value(2).toInt(), model);
    EXPECT_EQ(car.value(3).toInt(), branch);
    EXPECT_EQ(car.value(4).toInt(), 5);
    EXPECT_EQ(car.value(5).toInt(), 48);
    EXPECT_EQ(car.value(6).toInt(), 8);
    // The amount was set as 1000000 and the box groups its digits; the stored value must be the
    // plain number again.
    EXPECT_EQ(car.value(7).toLongLong(), 1000000);
    EXPECT_EQ(car.value(8).toInt(), insurer);
    EXPECT_EQ(car.value(9).toString(), QStringLiteral("0"));
    EXPECT_EQ(car.value(10).toString(), QStringLiteral("1"));
    EXPECT_EQ(car.value(11).toString(), QStringLiteral("0"));
    EXPECT_EQ(car.value(12).toString(), QStringLiteral("0"));
    EXPECT_EQ(car.value(13).toInt(), 0);
    // A mileage left empty is stored as NULL, not as 0.
    EXPECT_TRUE(car.value(14).isNull());
    EXPECT_TRUE(car.value(16).toBool());

    // Sorting by start date makes the first, second and last periods below predictable.
    QSqlQuery rows =
        shopSql(QStringLiteral("SELECT CarID, RpStatus, RpSeq, RpType, RpCycle, RpSDt, RpEDt, Remark, RpAmt "
                               "FROM CarRepair1 ORDER BY RpSDt"));
    QStringList periods;
    while (rows.next()) {
        EXPECT_EQ(rows.value(0).toInt(), id);
        EXPECT_EQ(rows.value(1).toString(), QStringLiteral("0"));
        EXPECT_EQ(rows.value(2).toInt(), 0);
        EXPECT_EQ(rows.value(3).toInt(), 1);
        EXPECT_TRUE(rows.value(7).isNull());
        EXPECT_EQ(rows.value(8).toInt(), 0);
        periods << rows.value(4).toString() + u' ' + rows.value(5).toString() + u' ' +
                       rows.value(6).toString();
    }
    // The first period runs two years and the nine after it one year each, so ten rows cover
    // eleven years, from 2020-03-15 to 2031-03-14. Each period ends the day before the next one
    // starts.
    ASSERT_EQ(periods.size(), 10);
    EXPECT_EQ(periods.first(), QStringLiteral("2 2020-03-15 2022-03-14"));
    EXPECT_EQ(periods[1], QStringLiteral("1 2022-03-15 2023-03-14"));
    EXPECT_EQ(periods.last(), QStringLiteral("1 2030-03-15 2031-03-14"));
}

TEST_F(VehicleRecordTest, NoOrNoRegistrationDateWritesTheCarAlone) {
    {
        std::unique_ptr<dlgUpdateCar> d(newDialog());
        fillNew(*d, QStringLiteral("12하1111"), QStringLiteral("7"), QStringLiteral("2020-03-15"));
        // No declines the inspections but not the save: the car is still written.
        msgs.answer(MsgAnswer::No);
        d->BtnFunc_Click(0);
        EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("차량 정기검사 등록"));
        EXPECT_EQ(d->result(), QDialog::Accepted);
    }
    msgs.clear();
    {
        std::unique_ptr<dlgUpdateCar> d(newDialog());
        fillNew(*d, QStringLiteral("12하2222"));
        d->BtnFunc_Click(0);
        // Without a registration date there is nothing to ask, so the success message is the only
        // one.
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, QStringLiteral("차량 등록완료"));
    }
    EXPECT_EQ(carCount(), 2);
    EXPECT_EQ(inspectionCount(), 0);
}

TEST_F(VehicleRecordTest, AFailingInspectionRowLeavesNeitherTheCarNorAnyRow) {
    // The periods start in 2020, then yearly from 2022, so 2027-03-15 belongs to the seventh row.
    // The failure thus comes after the car and six inspections have already been sent.
    shopSql(QStringLiteral(
        "CREATE FUNCTION fail_seventh() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF NEW.RpSDt = '2027-03-15' THEN RAISE EXCEPTION 'disk full'; END IF; RETURN NEW; END $$"));
    shopSql(QStringLiteral(
        "CREATE TRIGGER fail_seventh BEFORE INSERT ON CarRepair1 FOR EACH ROW EXECUTE FUNCTION "
        "fail_seventh()"));
    std::unique_ptr<dlgUpdateCar> d(newDialog());
    shown(*d);
    fillNew(*d, QStringLiteral("12하3456"), QStringLiteral("5"), QStringLiteral("2020-03-15"));
    d->BtnFunc_Click(0);
    // Both counts at zero show that the car and its inspections share one transaction: rolling
    // back just the inspections would leave a car behind.
    EXPECT_EQ(carCount(), 0);
    EXPECT_EQ(inspectionCount(), 0);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("disk full"))) << msgs.last().text.toStdString();
    EXPECT_EQ(refreshed, 0);
    // The dialog stays open with its input, so the user can try again without typing it anew.
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(box(*d, 0)->text(), QStringLiteral("12하3456"));

    // Saving again once the fault is gone stores the car once, with its ten rows.
    shopSql(QStringLiteral("DROP TRIGGER fail_seventh ON CarRepair1"));
    // The trigger depends on the function, and PostgreSQL refuses to drop a function still in use,
    // so this comes second.
    shopSql(QStringLiteral("DROP FUNCTION fail_seventh()"));
    msgs.clear();
    d->BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().title, QStringLiteral("차량 등록완료"));
    EXPECT_EQ(carCount(), 1);
    EXPECT_EQ(inspectionCount(), 10);
}

// One car's contracts in the order they are inserted, and the text expected in the state label.
// The order matters when two end dates are equal, since the later insert has the higher number.
struct StateCase {
    QList<std::pair<const char*, const char*>> contracts; // OrderStatus, E_Dt (nullptr: none)
    QString shown;
};

// The latest contract: a rental out before any booking; one reserved without an end date runs on past
// every dated end; else the latest end date; a finished or cancelled one without an end date after
// every dated one.
TEST_F(VehicleRecordTest, TheStateShownIsThatOfTheLatestContract) {
    // In the third case the rental out ends before the cancelled contract and still wins, as
    // status "2" goes ahead of dates. In the sixth, status "1" without an end date loses to the
    // finished contract with one. A car without contracts shows an empty label.
    const StateCase cases[] = {
        {{}, QString()},
        {{{"3", "2024-05-10"}, {"5", "2024-06-01"}}, QStringLiteral("대여취소")},
        {{{"2", "2024-05-10"}, {"5", "2024-06-01"}}, QStringLiteral("출차중")},
        {{{"2", nullptr}, {"4", "2024-03-01"}}, QStringLiteral("출차중")},
        {{{"4", "2024-03-01"}, {"0", nullptr}}, QStringLiteral("예약접수")},
        {{{"1", nullptr}, {"4", "2024-03-01"}}, QStringLiteral("대여완료")},
        {{{"2", nullptr}}, QStringLiteral("출차중")},
        {{{"4", "2024-03-01"}, {"3", "2024-03-01"}}, QStringLiteral("반납처리")}, // the higher number
        // A car out with bookings after it, dated or open, is out.
        {{{"2", "2024-03-05"}, {"0", "2024-03-10"}}, QStringLiteral("출차중")},
        {{{"0", "2024-04-10"}, {"2", "2024-03-05"}, {"0", nullptr}}, QStringLiteral("출차중")},
    };
    for (const StateCase& c : cases) {
        // Contracts are cleared for each case but the cars are not, so several share one plate.
        // The load goes by key and is not confused by that.
        shopSql(QStringLiteral("DELETE FROM RentOrder"));
        const int id = storeCar(QStringLiteral("12하3456"));
        // The start date is the same for each contract, so it cannot decide the result. A missing
        // end date is bound as a typed null.
        for (const auto& [status, end] : c.contracts)
            shopSql(QStringLiteral("INSERT INTO RentOrder (OrderStatus, CarID, S_Dt, E_Dt, RegDt) "
                                   "VALUES (?, ?, '2024-01-01', ?, now())"),
                    {QLatin1String(status), id,
                     end ? QVariant(QLatin1String(end)) : QVariant(QMetaType(QMetaType::QString))});
        dlgUpdateCar d(false);
        ASSERT_TRUE(d.Sp_GetCar(id));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("PlRentStatus"))->text(), c.shown);
    }
}

TEST_F(VehicleRecordTest, ALoadedCarShowsItsStoredValues) {
    // The values are picked for their display rules: zero amounts, a NULL dispatch allowance, keys
    // that must turn into names, and numbers that must gain separators.
    const int id = storeCar(
        QStringLiteral("12하3456"),
        QStringLiteral("BuyPayDay = 25, CarMoveCnt = NULL, TaxReg = 100000, TaxChe = 50000, TaxGong = 0, "
                       "InSuCorp = %1, HarBuCorp = %2, CarInuAge = 30, BuyType = '0', CarEtc12 = '1', "
                       "InuAmt5 = 0, InuAmt1 = 123456, Mile = 45210, EditDt = '2024-02-03 10:00:00', "
                       "UpdateAdminCd = %3")
            .arg(insurer)
            .arg(lender)
            .arg(staff));
    dlgUpdateCar d(false);
    ASSERT_TRUE(d.Sp_GetCar(id));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("차량 수정"));
    EXPECT_EQ(d.carId(), id);
    EXPECT_EQ(combo(d, "CbCarStatus")->currentText(), QStringLiteral("수리중"));
    EXPECT_EQ(combo(d, "CbHarbuPayDt")->currentText(), QStringLiteral("25 일"));
    EXPECT_EQ(combo(d, "CbInsuAge")->currentText(), QStringLiteral("만 30세 이상"));
    EXPECT_EQ(combo(d, "CBAgent")->currentText(), QStringLiteral("김포공항점"));
    EXPECT_EQ(combo(d, "CbCarAdmin")->currentText(), QStringLiteral("김담당"));
    EXPECT_EQ(combo(d, "CbCarDriver")->currentIndex(), 0);
    // The allowance was stored as NULL, and the dialog fills in 5.
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtMoveCnt"))->text(), QStringLiteral("5"));
    EXPECT_EQ(box(d, 37)->text(), QStringLiteral("100,000"));
    // A stored zero is shown as an empty box, here and in box 53.
    EXPECT_EQ(box(d, 39)->text(), QString());
    EXPECT_EQ(box(d, 53)->text(), QString());
    EXPECT_EQ(box(d, 54)->text(), QStringLiteral("123,456"));
    EXPECT_EQ(box(d, 4)->text(), QStringLiteral("45,210"));
    // The totals are not stored by this test but worked out on loading: 100,000 + 50,000 + 0 =
    // 150,000. The second group has no amounts, so its total in box 44 stays empty and the grand
    // total in box 45 equals the first.
    EXPECT_EQ(box(d, 41)->text(), QStringLiteral("150,000"));
    EXPECT_EQ(box(d, 44)->text(), QString());
    EXPECT_EQ(box(d, 45)->text(), QStringLiteral("150,000"));
    EXPECT_EQ(box(d, 7)->text(), QStringLiteral("삼성화재"));
    EXPECT_EQ(GetTag(box(d, 7)), QString::number(insurer));
    EXPECT_EQ(box(d, 15)->text(), QStringLiteral("현대캐피탈"));
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtUpdateCar_0"))->text(), QStringLiteral("중형"));
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtUpdateCar_1"))->text(), QStringLiteral("쏘나타"));
    EXPECT_TRUE(d.findChild<QRadioButton*>(QStringLiteral("OptType_0"))->isChecked());
    EXPECT_TRUE(d.findChild<QCheckBox*>(QStringLiteral("ChkEtc_12"))->isChecked());
    EXPECT_FALSE(d.findChild<QCheckBox*>(QStringLiteral("ChkEtc_6"))->isChecked());
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LblRegDt_0"))->text(),
              QStringLiteral("(등록자 : 김담당), 등록일시 : 2024-01-02 09:30:00"));
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LblRegDt_1"))->text(),
              QStringLiteral("(수정자 : 김담당), 수정일시 : 2024-02-03 10:00:00"));
    EXPECT_TRUE(d.findChild<QPushButton*>(QStringLiteral("BtnFunc_2"))->isEnabled());
    EXPECT_EQ(msgs.count(), 0);
    // The load must lower the busy flag again, or the handlers would ignore the user's typing
    // afterwards.
    EXPECT_FALSE(gBusy);
}

TEST_F(VehicleRecordTest, TheInspectionTabListsTheCarsRows) {
    std::unique_ptr<dlgUpdateCar> d(newDialog());
    fillNew(*d, QStringLiteral("12하3456"), QStringLiteral("5"), QStringLiteral("2020-03-15"));
    d->BtnFunc_Click(0);
    // A second dialog reads the rows back from the database, so the count does not come from what
    // the first one still holds in memory.
    dlgUpdateCar e(false);
    ASSERT_TRUE(e.Sp_GetCar(d->carId()));
    EXPECT_EQ(e.findChild<QLabel*>(QStringLiteral("LblRepairCnt"))->text(),
              QStringLiteral("※ 점검내역 : 10회"));
}

TEST_F(VehicleRecordTest, AFailedLoadDoesNotOpen) {
    dlgUpdateCar d(false);
    // No car has this key. The load reports it once, returns false, leaves the key at 0 and does
    // not leave the busy flag raised.
    EXPECT_FALSE(d.Sp_GetCar(987654));
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(d.carId(), 0);
    EXPECT_FALSE(gBusy);
    gBusy = true;
    msgs.clear();
    // This car does exist, so it is the raised flag alone that turns the load away, and it does so
    // without a message.
    EXPECT_FALSE(d.Sp_GetCar(storeCar(QStringLiteral("12하1"))));
    EXPECT_EQ(msgs.count(), 0);
    gBusy = false;
}

TEST_F(VehicleRecordTest, DatesAreFormedAsTypedAndCheckedWhenComplete) {
    std::unique_ptr<dlgUpdateCar> d(newDialog());
    shown(*d);
    QLineEdit* start = box(*d, 9);
    start->setFocus();
    TypeText(start, QStringLiteral("20240315"));
    // Focus moves on once the eighth digit completes a valid date; waiting allows for a move that
    // happens through the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return box(*d, 10)->hasFocus(); }));
    EXPECT_EQ(start->text(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(msgs.count(), 0);

    box(*d, 10)->setText(QStringLiteral("2025-03-14"));
    box(*d, 10)->setFocus();
    TypeText(box(*d, 10), QStringLiteral("\b"));
    QLineEdit* buy = box(*d, 12);
    buy->setFocus();
    TypeText(buy, QStringLiteral("2024-03-1"));
    // Seven digits are not yet a date, so the typed dashes are taken out and the text stays bare.
    // The next digit makes it eight, and 20240313 becomes 2024-03-13.
    EXPECT_EQ(buy->text(), QStringLiteral("2024031"));
    TypeText(buy, QStringLiteral("3"));
    EXPECT_EQ(buy->text(), QStringLiteral("2024-03-13"));
    EXPECT_TRUE(box(*d, 13)->hasFocus());

    QLineEdit* end = box(*d, 18);
    end->setText(QString());
    TypeText(end, QStringLiteral("20241345"));
    // Month 13 is caught once the eighth digit arrives. A count of one also shows that the
    // backspace and the unfinished date before it raised no message.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("올바른 일시가 아닙니다. 다시 입력하여 주십시오.! 형식 (YYYY-MM-DD)"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("잘못된 날짜형식"));
    EXPECT_EQ(end->text(), QString());

    // A valid garage end date moves on to the save button.
    d->findChild<QTabWidget*>(QStringLiteral("TabControl"))->setCurrentIndex(3);
    // A widget on a hidden tab cannot take the focus, so the tab has to be selected before this.
    box(*d, 49)->setFocus();
    TypeText(box(*d, 49), QStringLiteral("20251231"));
    EXPECT_TRUE(d->findChild<QPushButton*>(QStringLiteral("BtnFunc_0"))->hasFocus());
}

TEST_F(VehicleRecordTest, AmountsTotalsAndLimitsWhileTyping) {
    std::unique_ptr<dlgUpdateCar> d(newDialog());
    shown(*d);
    // Box 14 takes whole numbers and drops the point, so 1.5 becomes 15. Box 20 takes decimals,
    // and letters typed into it leave the text as it was.
    TypeText(box(*d, 14), QStringLiteral("1.5"));
    EXPECT_EQ(box(*d, 14)->text(), QStringLiteral("15"));
    TypeText(box(*d, 20), QStringLiteral("1.5"));
    EXPECT_EQ(box(*d, 20)->text(), QStringLiteral("1.5"));
    TypeText(box(*d, 20), QStringLiteral("abc"));
    EXPECT_EQ(box(*d, 20)->text(), QStringLiteral("1.5"));
    TypeText(box(*d, 37), QStringLiteral("1000000"));
    TypeText(box(*d, 42), QStringLiteral("500000"));
    EXPECT_EQ(box(*d, 37)->text(), QStringLiteral("1,000,000"));
    // Box 41 totals the group of box 37, box 44 that of box 42, and box 45 adds the two: 1,000,000
    // + 500,000 = 1,500,000.
    EXPECT_EQ(box(*d, 41)->text(), QStringLiteral("1,000,000"));
    EXPECT_EQ(box(*d, 44)->text(), QStringLiteral("500,000"));
    EXPECT_EQ(box(*d, 45)->text(), QStringLiteral("1,500,000"));
    box(*d, 37)->clear();
    box(*d, 42)->clear();
    // With nothing left to add, the total goes back to empty rather than to 0.
    EXPECT_EQ(box(*d, 45)->text(), QString());
    TypeText(box(*d, 54), QStringLiteral("300000"));
    TypeText(box(*d, 53), QStringLiteral("200000"));
    EXPECT_EQ(box(*d, 8)->text(), QStringLiteral("500,000"));

    // The limits count characters, not bytes: a Hangul syllable takes three bytes in UTF-8, yet 25
    // of them fit here and 10 in the plate.
    TypeText(box(*d, 1), QString(26, QChar(u'가')));
    EXPECT_EQ(box(*d, 1)->text(), QString(25, QChar(u'가')));
    TypeText(box(*d, 0), QString(11, QChar(u'가')));
    EXPECT_EQ(box(*d, 0)->text(), QString(10, QChar(u'가')));

    // Enter in the deposit moves to the instalment tab's lender.
    box(*d, 30)->setFocus();
    QTest::keyClick(box(*d, 30), Qt::Key_Return);
    EXPECT_EQ(d->findChild<QTabWidget*>(QStringLiteral("TabControl"))->currentIndex(), 1);
    EXPECT_TRUE(box(*d, 15)->hasFocus());
    // The pay button rests until the payments exist: Enter passes it for the next field.
    d->findChild<QTabWidget*>(QStringLiteral("TabControl"))->setCurrentIndex(1);
    box(*d, 32)->setFocus();
    QTest::keyClick(box(*d, 32), Qt::Key_Return);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(VehicleRecordTest, NothingRunsWhileTheBusyFlagIsSet) {
    std::unique_ptr<dlgUpdateCar> d(newDialog());
    shown(*d);
    // setText still raises its signals while the flag is set. The handlers have to check it
    // themselves, as a load fills the boxes in the same way.
    gBusy = true;
    box(*d, 9)->setText(QStringLiteral("20241345"));
    box(*d, 37)->setText(QStringLiteral("1000000"));
    box(*d, 1)->setText(QString(26, QChar(u'가')));
    gBusy = false;
    // Lowering the flag does not make up for skipped work: the impossible date, the ungrouped
    // amount, the empty total and the overlong text all stay.
    EXPECT_EQ(box(*d, 9)->text(), QStringLiteral("20241345"));
    EXPECT_EQ(box(*d, 37)->text(), QStringLiteral("1000000"));
    EXPECT_EQ(box(*d, 41)->text(), QString());
    EXPECT_EQ(box(*d, 1)->text().size(), 26);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(VehicleRecordTest, TheSaveRequiresItsFieldsAndValidDates) {
    std::unique_ptr<dlgUpdateCar> d(newDialog());
    shown(*d);
    fillNew(*d, QStringLiteral("12하3456"));
    box(*d, 3)->clear();
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    // The message is built from the field's label, spaces included, and the label alone is its
    // title.
    EXPECT_EQ(msgs.last().text, QStringLiteral("연    식은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("연    식"));
    EXPECT_TRUE(box(*d, 3)->hasFocus());

    box(*d, 3)->setText(QStringLiteral("2024"));
    gBusy = true; // as a load would leave it: the save's own check meets the short date
    box(*d, 12)->setText(QStringLiteral("2024-1-5"));
    gBusy = false;
    d->BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("잘못된 날짜형식 : 올바른 날짜형식이 아닙니다. 다시 확인하여 주십시오."));
    // The save empties the malformed date. An empty date is allowed, so the next save gets past it
    // and stops at the missing model instead.
    EXPECT_EQ(box(*d, 12)->text(), QString());

    d->SetCarModel({}, {}, {}, {});
    d->BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().title, QStringLiteral("차량분류"));
    EXPECT_EQ(carCount(), 0);
    EXPECT_EQ(refreshed, 0);
}

TEST_F(VehicleRecordTest, AStoredPlateIsAskedAboutButNotTheCarsOwn) {
    const int stored = storeCar(QStringLiteral("12하3456"));
    {
        std::unique_ptr<dlgUpdateCar> d(newDialog());
        shown(*d);
        // The spaces around the plate must be ignored in the comparison, or the stored car would
        // not be found and no question asked.
        fillNew(*d, QStringLiteral(" 12하3456 "));
        msgs.answer(MsgAnswer::No);
        d->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text,
                  QStringLiteral("이미 등록된 차량번호입니다. 그래도 등록을 계속 진행하시겠습니까?"));
        EXPECT_EQ(msgs.last().title, QStringLiteral("이미 등록된 차량번호"));
        // Declining keeps the dialog open with the focus in the plate box and writes nothing.
        // Agreeing then stores a second car with the same plate, so a duplicate is questioned but
        // not forbidden.
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(box(*d, 0)->hasFocus());
        EXPECT_EQ(carCount(), 1);
        msgs.answer(MsgAnswer::Yes);
        d->BtnFunc_Click(0);
        EXPECT_EQ(carCount(), 2);
    }
    msgs.clear();
    dlgUpdateCar e(false);
    e.setRefresh([this] { ++refreshed; });
    ASSERT_TRUE(e.Sp_GetCar(stored));
    box(e, 22)->setText(QStringLiteral("흰색"));
    e.BtnFunc_Click(0);
    // The other car with this plate is asked about; the car's own row is not.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 차량을 수정 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("차량 수정완료"));
    // With the other car gone, the plate matches the edited car's own row alone. Saving it again
    // must therefore bring the success message and no question.
    shopSql(QStringLiteral("DELETE FROM Car WHERE CarID <> ?"), {stored});
    msgs.clear();
    dlgUpdateCar f(false);
    ASSERT_TRUE(f.Sp_GetCar(stored));
    f.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("차량 수정완료"));
    // The colour came from the first edit and the second save did not touch it, so a load followed
    // by a save must carry it through unchanged.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CarColor FROM Car WHERE CarID = ?"), {stored}).toString(),
              QStringLiteral("흰색"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT UpdateAdminCd FROM Car WHERE CarID = ?"), {stored}).toInt(),
              0);
}

TEST_F(VehicleRecordTest, AnEditNeedsTheUpdateRightAndACarStillThere) {
    const int id = storeCar(QStringLiteral("12하3456"));
    rights(staff, QStringLiteral("1110111")); // every right but the update
    {
        dlgUpdateCar d(false);
        // Loading works without the update right; the refusal comes on saving.
        ASSERT_TRUE(d.Sp_GetCar(id));
        box(d, 22)->setText(QStringLiteral("검정"));
        d.BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("권한"))) << msgs.last().text.toStdString();
        // The colour was NULL when the car was stored, so NULL here means that the refused save
        // wrote nothing.
        EXPECT_TRUE(shopScalar(QStringLiteral("SELECT CarColor FROM Car WHERE CarID = ?"), {id}).isNull());
    }
    rights(0, {});
    msgs.clear();
    dlgUpdateCar d(false);
    d.setRefresh([this] { ++refreshed; });
    ASSERT_TRUE(d.Sp_GetCar(id));
    // The car disappears between load and save, as if another user had deleted it. The update then
    // finds no row, which must be reported and not taken for success.
    shopSql(QStringLiteral("DELETE FROM Car WHERE CarID = ?"), {id});
    d.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_NE(msgs.last().title, QStringLiteral("차량 수정완료"));
    // The save must not bring the car back as a new row, nor ask the caller to refresh.
    EXPECT_EQ(carCount(), 0);
    EXPECT_EQ(refreshed, 0);
}

// One faulty entry and the title of the message it must raise. Besides the codes below, -3 sets a
// garage period: a fixed start in box 48 and the text as its end in box 49.
struct BadInput {
    int box; // -1: the remark, -2: the dispatch allowance
    QString text;
    QString title;
};

TEST_F(VehicleRecordTest, BadInputKeepsTheDialogAndWritesNothing) {
    // The entries fail in different ways: a lone minus or 1-2 is not a number, 2024-13-45 has the
    // shape of a date but no such month, and the garage period ends one day before its start on
    // 2026-05-15.
    const BadInput cases[] = {
        {37, QStringLiteral("-"), QStringLiteral("등록세")},
        {14, QStringLiteral("1-2"), QStringLiteral("최종차량대금")},
        {2, QStringLiteral("다섯"), QStringLiteral("승차정원")},
        {10, QStringLiteral("2024-13-45"), QStringLiteral("잘못된 날짜형식")},
        {-1, QString(128, QChar(u'가')), QStringLiteral("비고사항")},
        {-2, QStringLiteral("-"), QStringLiteral("연간출동")},
        {47, QStringLiteral("999,999,999,999"), QStringLiteral("차고지금액")}, // past the amount boxes' bound
        {-3, QStringLiteral("2026-05-14"), QStringLiteral("계약종료일")},      // a garage end before its start
    };
    for (const BadInput& c : cases) {
        msgs.clear();
        // A new dialog for each case keeps the faults apart, so the one message expected can come
        // from this entry alone.
        std::unique_ptr<dlgUpdateCar> d(newDialog());
        shown(*d);
        fillNew(*d, QStringLiteral("12하3456"));
        gBusy = true; // set as a paste or a load leaves it, past the typing rules
        if (c.box == -1)
            d->findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_21"))->setPlainText(c.text);
        else if (c.box == -2)
            d->findChild<QLineEdit*>(QStringLiteral("txtMoveCnt"))->setText(c.text);
        else if (c.box == -3) {
            box(*d, 48)->setText(QStringLiteral("2026-05-15"));
            box(*d, 49)->setText(c.text);
        }
        else
            box(*d, c.box)->setText(c.text);
        gBusy = false;
        d->BtnFunc_Click(0);
        // One message means that the save stops at the fault: neither a second complaint nor a
        // success message follows.
        ASSERT_EQ(msgs.count(), 1) << c.text.toStdString();
        EXPECT_EQ(msgs.last().title, c.title) << c.text.toStdString();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(box(*d, 0)->text(), QStringLiteral("12하3456"));
        EXPECT_EQ(carCount(), 0) << c.text.toStdString();
    }
    // Apostrophes are only text.
    msgs.clear();
    std::unique_ptr<dlgUpdateCar> d(newDialog());
    // No registration date is given, so the save runs through without asking. The plate must come
    // back with its apostrophes exactly as entered.
    fillNew(*d, QStringLiteral("12'하'34"));
    d->BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().title, QStringLiteral("차량 등록완료"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CarNo FROM Car")).toString(), QStringLiteral("12'하'34"));
}

TEST_F(VehicleRecordTest, TheRentalButtonHandsTheCarsKeyToItsOpener) {
    const int id = storeCar(QStringLiteral("12하3456"));
    int opened = 0;
    // The opener is set on the class, not on one dialog, and the lambda refers to a local
    // variable. It is therefore taken out at the end, before that variable goes away.
    dlgUpdateCar::setRentListOpener([&](int carId, QWidget*) { opened = carId; });
    dlgUpdateCar d(false);
    ASSERT_TRUE(d.Sp_GetCar(id));
    // Button 2 is the one that a loaded car enables; it passes on the key and leaves the opening
    // of the list to the callback.
    d.BtnFunc_Click(2);
    EXPECT_EQ(opened, id);
    dlgUpdateCar::setRentListOpener({});
}

} // namespace
