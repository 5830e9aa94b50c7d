// Dispatch and return in the contract window against the real server: the time panel and its
// checks, the dispatch commands with their marks read by the save, the return with its status,
// staff and money, the one-month extension and the print buttons' checks (widgets offscreen,
// messages captured, dialogs scripted).
#include "DialogScript.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "TypeText.h"

#include "core/text/AmountRound.h"
#include "core/text/CodeText.h"
#include "core/db/DBConnect.h"
#include "core/text/Decimal.h"
#include "core/settings/InstallSettings.h"
#include "core/db/Migrations.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "core/app/WidgetTag.h"
#include "rental/tariff/GetRentAmt.h"
#include "rental/contract/ui/OpenOrder.h"
#include "rental/print/ui/OrderPrintButtons.h"
#include "rental/contract/WizardReopen.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "rental/newrental/ui/dlgUpdateOrderStep1.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTest>

namespace {

using K = OrderKey;

// Checks that a press in the contract window changes what it should and nothing more, first in the
// window's model and then in the stored row. SetUp leaves one model, one car and one renter;
// order() stores a contract for them and load() opens it, while fresh() and newContract() build an
// unsaved one. The tests call the window's button handlers directly, then read the fields through
// m() and the database through stored(). The window is a single shared instance, and gBusy,
// gAdminCd, gInstall and the rights are program-wide, so TearDown has to put each back before the
// next test starts.
class DispatchReturnTest : public DbTest {
protected:
    MessageCapture msgs;
    // Holds the office time at 2024-05-03 09:05 for the whole fixture. The fixed dates depend on
    // it: a dispatch on 2024-05-04 10:00 lies in the future only because of this value.
    FixedClock clock{QDateTime(QDate(2024, 5, 3), QTime(9, 5))};
    // Copied when the fixture is constructed, before a test can turn on manualOverMoney,
    // extendKeepStart or claimSerialNo; TearDown writes the copy back.
    InstallSettings installBefore = gInstall;
    AutoSmsSender smsBefore;
    int model = 0, car = 0, renter = 0, seq = 0;
    // Becomes null by itself when the window is destroyed, so a test may delete the window midway
    // and TearDown's check still holds.
    QPointer<dlgUpdateOrderStep2> w;

    void SetUp() override {
        DbTest::SetUp();
        SetWizardReopener(&dlgUpdateOrderStep1::Reopen); // the program's wiring of the wizard
        // The order runs from the referring rows to the ones referred to: an order names a car and
        // a car names its model, so CarCode is emptied last.
        for (const char* t : {"OrderPayment", "RentOrder", "Car", "CarCode"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType1, StpType6, StpType2, AutoOrderNo, LongPayType, "
                               "RegDt) VALUES ('오르베사렌터카', '0', '0', '0', '1', '0', now())"));
        // Has to follow the insert above, since the program works from the settings read here and
        // not from the new Setup row directly.
        ReadSetupData();
        // The setter returns the sender it replaces, which is kept for TearDown. The empty one
        // swallows whatever text message a save would hand off.
        smsBefore = SetAutoSmsSender([](const AutoSms&) {});
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        gRentAmt.clear();
        model = shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm, CarAmtType, RentAmtT6, RentAmtD1, InsuRentAmtT6, "
                                          "InsuRentAmtD1, RegDt) VALUES ('쏘나타', '0', 60000, 72000, 50000, 60000, now()) "
                                          "RETURNING CarSubID"))
                    .toInt();
        // The keys come from RETURNING and are kept in the fixture, because the DELETEs above do
        // not make the numbering start again at 1.
        car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, CarStatus, Mile, RegDt) "
                                        "VALUES ('12가3456', ?, '1', 1000, now()) RETURNING CarID"),
                         {model})
                  .toInt();
        renter = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, JuminNo, HPhoneNo, LicenType, InsuAge) "
                                           "VALUES ('김대여', '800101-1234567', '010-1111-2222', 1, 44) RETURNING CustCd"))
                     .toInt();
        InstallOrderPrintButtons();
    }
    void TearDown() override {
        if (w)
            delete w.data();
        // Carries out pending deleteLater() calls now. Without an event loop running between
        // tests, such widgets would outlive the database connections closed below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The tests install lambdas that hold references to their own local lists. Those lists are
        // gone once the test body ends, so the hooks are emptied before anything can call them
        // again.
        SetOrderClaimPrint({});
        SetOrderStatementOpener({});
        SetAutoSmsSender(smsBefore);
        gInstall = installBefore;
        gBusy = false;
        gAdminCd = 0;
        // Comes after gAdminCd is back at 0, because rights are loaded for the current user; the
        // rights given to a test's member of staff must not reach the next test.
        LoadAdminView();
        CloseDB();
        CloseDB2();
        DbTest::TearDown();
    }
    // A stored contract with the renter and the car: status, rent type, planned start and end
    // "YYYY-MM-DD HH:MM", then `set` (fixed SQL of the test).
    int order(const QString& status, const QString& type, const QString& from, const QString& to,
              const QString& set = {}) {
        // The moments are cut by position, so they must be exactly "YYYY-MM-DD HH:MM": "2024-05-03
        // 10:00" gives the date from its first ten characters, "10" from position 11 and "00" from
        // position 14. The number is padded to three digits, so the first order is S2024050300001,
        // with the letter S whatever the rent type. The money is fixed too: a standard rent of
        // 160,000, and a rent and total of 144,000, which is 10 % less.
        const int id = shopScalar(
                           QStringLiteral(
                               "INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, S_Dt, S_Time, S_Min, E_Dt, E_Time, "
                               "E_Min, CarID, CustCd, OrderNm, HTelNo, OrderMoney, OrderDeMoney, "
                               "OrderToTalAmt, OrderAddChk0, OrderAddChk1, OrderAddChk2, OrderAddChk3, OrderAddChk4, "
                               "OrderAddChk5, OrderAddChk6, OrderAddChk7, AdminCd, RegDt) VALUES (?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, '김대여', '010-1111-2222', 144000, 160000, 144000, '0', '0', '0', '0', "
                               "'0', '0', '0', '0', 0, now()) RETURNING OrderID"),
                           {QStringLiteral("S2024050300%1").arg(++seq, 3, 10, QChar(u'0')), status, type, from.left(10),
                            from.mid(11, 2), from.mid(14, 2), to.left(10), to.mid(11, 2), to.mid(14, 2), car, renter})
                           .toInt();
        // Runs after the insert, so it can also replace the fixed values above, as the overtime
        // test does with a total of 154,000. The text goes into the statement as it is; only the
        // key is bound.
        if (!set.isEmpty())
            shopSql(QStringLiteral("UPDATE RentOrder SET ") + set + QStringLiteral(" WHERE OrderID = ?"), {id});
        return id;
    }
    // Returns null when the order does not open, and callers assert on that before going on,
    // because m(), dt() and panel() all go through w. Calling it again for the same order is how a
    // test sees what was really stored.
    dlgUpdateOrderStep2* load(int id) {
        if (!OpenStoredOrder(id, QStringLiteral("frmRentList")))
            return nullptr;
        // Lets events queued by the opening run first, so that a test does not read a window that
        // is still settling.
        QApplication::processEvents();
        w = dlgUpdateOrderStep2::existing();
        return w;
    }
    // Opens the window for a contract that has no row yet. The two step fields are set before
    // show(), so the window is already in its adding state when it appears.
    dlgUpdateOrderStep2* fresh() {
        w = dlgUpdateOrderStep2::instance();
        w->pboolAdd = true;
        w->pStep = 2;
        w->show();
        QApplication::processEvents();
        return w;
    }
    OrderModel& m() { return *w->model(); }
    // The messages shown, for a failure's report.
    std::string said() const {
        QStringList out;
        for (const MsgRequest& r : msgs.shown())
            out << r.title + QStringLiteral(": ") + r.text;
        return out.join(u'\n').toStdString();
    }
    QLineEdit* dt(int i) { return w->findChild<QLineEdit*>(QStringLiteral("DTPInoutDt_%1").arg(i)); }
    QGroupBox* panel() { return w->findChild<QGroupBox*>(QStringLiteral("PlInOutDt")); }
    // A column name cannot be a bound parameter, so it is put into the text; callers pass literals
    // only. The QVariant is returned unconverted so that a test can tell Null from 0 or an empty
    // text.
    QVariant stored(int id, const char* column) {
        return shopScalar(QStringLiteral("SELECT %1 FROM RentOrder WHERE OrderID = ?").arg(QLatin1String(column)), {id});
    }
    // Sets the text directly, without the shaping that typed keys get, so malformed values reach
    // the check. Nothing is judged until BtnUpdateFunc_Click(0) applies the panel.
    void moment(const QString& date, const QString& time) {
        dt(0)->setText(date);
        dt(1)->setText(time);
    }
    // The renter, the car and the period of a new contract.
    void newContract() {
        m().setText(K::renterName, QStringLiteral("김대여"));
        m().setTag(K::renterName, QString::number(renter));
        m().setText(K::renterMobile, QStringLiteral("010-1111-2222"));
        // The period arrives in six separate steps. With gBusy raised, the window does not react
        // to a half-filled period in between; the flag falls back when the function returns.
        QScopedValueRollback<bool> busy(gBusy, true);
        m().setText(K::startDate, QStringLiteral("2024-05-03"));
        m().setText(K::startHour, QStringLiteral("10"));
        m().setText(K::startMin, QStringLiteral("00"));
        m().setText(K::endDate, QStringLiteral("2024-05-05"));
        m().setText(K::endHour, QStringLiteral("10"));
        m().setText(K::endMin, QStringLiteral("00"));
    }
    void assignCar() {
        m().setText(K::carNo, QStringLiteral("12가3456"));
        // The two tags cross over: the car number's tag carries the model's key, and the model's
        // tag below carries the car's key. Swapping them to match the field names would assign the
        // wrong car.
        m().setTag(K::carNo, QString::number(model));
        m().setText(K::model, QStringLiteral("쏘나타"));
        m().setTag(K::model, QString::number(car));
    }
};

// The index given to BtnSelect_Click picks the moment, 0 for the dispatch and 1 for the return,
// and the panel's tag repeats it. In BtnUpdateFunc_Click, 0 applies the boxes, 1 removes the
// recorded moment, 2 fills in the present one and 4 the planned one. No dispatch command is given
// in this test, so applying a moment must stay inside the window.
TEST_F(DispatchReturnTest, ThePanelOpensChecksAndAppliesADispatchMomentWithoutSaving) {
    fresh();
    newContract();
    w->BtnSelect_Click(0);
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->title(), QStringLiteral("배차일시"));
    EXPECT_EQ(GetTag(panel()), QStringLiteral("0"));
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("BtnUpdateFunc_4"))->text(), QStringLiteral("대여예정반영"));
    EXPECT_EQ(dt(0)->text(), OfficeNow().toString(QStringLiteral("yyyy-MM-dd"))); // nothing recorded: now
    EXPECT_EQ(dt(1)->text(), OfficeNow().toString(QStringLiteral("HH:mm")));

    const struct {
        const char* date;
        const char* time;
        int box; // the box emptied and focused
        const char* message;
    } refused[] = {
        {"2024-02-30", "10:00", 0, "날짜형식 오류!!! : 잘못된 일시형식입니다. 다시 입력하여 주십시오!"},
        {"2024-2-3", "10:00", 0, "날짜형식 오류!!! : 잘못된 일시형식입니다. 다시 입력하여 주십시오!"},
        {"2024-03-01", "24:00", 1, "시간형식 오류!!! : 잘못된 시간형식입니다. 다시 입력하여 주십시오!"},
        {"2024-03-01", "12:60", 1, "시간형식 오류!!! : 잘못된 시간형식입니다. 다시 입력하여 주십시오!"},
    };
    // Each case breaks one rule. February 30 does not exist, "2024-2-3" is a real day in the wrong
    // shape, and 24:00 and 12:60 lie one step past the last hour and minute. The panel must stay
    // open with the dispatch time still empty.
    for (const auto& c : refused) {
        moment(QString::fromLatin1(c.date), QString::fromLatin1(c.time));
        msgs.clear();
        w->BtnUpdateFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1) << c.date << c.time;
        EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.message));
        EXPECT_TRUE(dt(c.box)->text().isEmpty()) << c.date << c.time;
        // 1 - c.box is the other of the two boxes. What was right in it stays, so the clerk types
        // only the faulty part again.
        EXPECT_FALSE(dt(1 - c.box)->text().isEmpty()) << c.date << c.time;
        EXPECT_TRUE(panel()->isVisible());
        EXPECT_TRUE(m().text(K::dispatchTime).isEmpty());
    }
    // The two ends of the day are the closest valid neighbours of the refused times above.
    for (const char* ok : {"00:00", "23:59"}) {
        moment(QStringLiteral("2024-05-03"), QString::fromLatin1(ok));
        msgs.clear();
        w->BtnUpdateFunc_Click(0);
        EXPECT_EQ(msgs.count(), 0) << ok;
        EXPECT_EQ(m().text(K::dispatchTime), QStringLiteral("2024-05-03 ") + QString::fromLatin1(ok));
        EXPECT_FALSE(panel()->isVisible());
        // Applying closed the panel, so it is opened again, both to see the recorded time come
        // back and to leave it open for the typing that follows.
        w->BtnSelect_Click(0);
        // The recorded moment comes back into the boxes.
        EXPECT_EQ(dt(1)->text(), QString::fromLatin1(ok));
    }

    // Typed digits are shaped as dates and times; letters do not reach the boxes.
    dt(0)->clear();
    dt(0)->setFocus();
    TypeText(dt(0), QStringLiteral("2024a0315"));
    EXPECT_EQ(dt(0)->text(), QStringLiteral("2024-03-15"));
    // A full date does not move the focus on here, unlike the end date of the contract's period,
    // which jumps to its hour box.
    EXPECT_TRUE(dt(0)->hasFocus());
    dt(1)->clear();
    TypeText(dt(1), QStringLiteral("0930"));
    EXPECT_EQ(dt(1)->text(), QStringLiteral("09:30"));
    // "대여예정반영" with a planned minute missing leaves the boxes; with it, the planned start.
    m().setText(K::startMin, QString());
    w->BtnUpdateFunc_Click(4);
    EXPECT_EQ(dt(0)->text(), QStringLiteral("2024-03-15"));
    {
        // Restored under gBusy, so that filling in the minute does not itself set off the window's
        // reactions; only the button press that follows is being tested.
        QScopedValueRollback<bool> busy(gBusy, true);
        m().setText(K::startMin, QStringLiteral("00"));
    }
    w->BtnUpdateFunc_Click(4);
    EXPECT_EQ(dt(0)->text(), QStringLiteral("2024-05-03"));
    EXPECT_EQ(dt(1)->text(), QStringLiteral("10:00"));
    // Enter in the time box applies; without the dispatch command nothing is saved.
    dt(1)->setFocus();
    msgs.clear();
    QTest::keyClick(dt(1), Qt::Key_Return);
    EXPECT_EQ(m().text(K::dispatchTime), QStringLiteral("2024-05-03 10:00"));
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(msgs.count(), 0);
    // The table was emptied in SetUp and fresh() stores nothing, so a single row here would mean
    // that Enter had saved the contract.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder")).toInt(), 0);
    // "취소" removes the recorded moment.
    w->BtnSelect_Click(0);
    w->BtnUpdateFunc_Click(1);
    EXPECT_TRUE(m().text(K::dispatchTime).isEmpty());
    EXPECT_FALSE(panel()->isVisible());
}

// The dispatch command only sets a mark and opens the panel. Leaving the panel has to clear the
// mark, or a later ordinary save would send the car out; applying the panel with the mark set
// saves at once.
TEST_F(DispatchReturnTest, TheDispatchCommandSavesOnlyAConfirmedMoment) {
    const int id = order(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2024-05-03 10:00"),
                         QStringLiteral("2024-05-05 10:00"));
    ASSERT_NE(load(id), nullptr);
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("BtnFunc_4"))->isHidden());

    // While another procedure is busy the command does nothing.
    {
        QScopedValueRollback<bool> busy(gBusy, true);
        w->BtnFunc_Click(4);
    }
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(m().tag(K::dispatchMark).isEmpty());

    // Left with Escape or "취소": the mark goes, and a later save stores the reservation as it was.
    w->BtnFunc_Click(4);
    ASSERT_TRUE(panel()->isVisible()) << said();
    EXPECT_TRUE(dt(0)->hasFocus());
    // The one mark can be read in two places, as the button's tag and as the model's dispatchMark.
    // The test looks at both, since the save works from the model.
    EXPECT_EQ(GetTag(w->findChild<QWidget*>(QStringLiteral("BtnFunc_4"))), QStringLiteral("1"));
    QTest::keyClick(dt(0), Qt::Key_Escape);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(w->isVisible()); // Escape in the panel closes the panel, not the window
    EXPECT_TRUE(m().tag(K::dispatchMark).isEmpty());
    w->BtnFunc_Click(4);
    EXPECT_EQ(m().tag(K::dispatchMark), QStringLiteral("1"));
    w->BtnUpdateFunc_Click(1);
    EXPECT_TRUE(m().tag(K::dispatchMark).isEmpty());
    EXPECT_TRUE(GetTag(w->findChild<QWidget*>(QStringLiteral("BtnFunc_4"))).isEmpty());
    msgs.clear();
    w->BtnFunc_Click(0);
    // order() leaves EditDt unset, so a value here shows that the save really ran. Without this
    // check, the unchanged status below would prove nothing.
    EXPECT_FALSE(stored(id, "EditDt").isNull()) << said(); // saved
    EXPECT_EQ(stored(id, "OrderStatus").toString(), QStringLiteral("0"));
    EXPECT_TRUE(stored(id, "InDt").isNull());

    // Confirmed: saved out on rent with that moment and the user as dispatcher.
    // A member of staff with the contract window's rights.
    const int staff = shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES ('박배차', 'park') "
                                                "RETURNING AdminCd"))
                          .toInt();
    // There is no column list, so the values go in by the table's column order. The code 'A0001'
    // ties the row to the contract window, and the ones after it grant its rights.
    shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'A0001', '1', '1', '1', '1', '1', '1', '1')"), {staff});
    gAdminCd = staff;
    // The user is switched before this, because LoadAdminView reads the rights of whoever gAdminCd
    // names at that moment.
    ASSERT_TRUE(OpenDB());
    LoadAdminView();
    CloseDB();
    ASSERT_NE(load(id), nullptr);
    w->BtnFunc_Click(4);
    ASSERT_TRUE(panel()->isVisible());
    moment(QStringLiteral("2024-05-03"), QStringLiteral("09:40"));
    msgs.clear();
    // The same press that only recorded a time in the panel test saves here, because
    // BtnFunc_Click(4) left its mark. One click takes the status from 0 to 2 and stores both the
    // moment and the dispatcher.
    w->BtnUpdateFunc_Click(0);
    EXPECT_EQ(stored(id, "OrderStatus").toString(), QStringLiteral("2")) << said();
    EXPECT_EQ(stored(id, "InDt").toString(), QStringLiteral("2024-05-03 09:40"));
    EXPECT_EQ(stored(id, "InAdminCd").toInt(), staff);
}

TEST_F(DispatchReturnTest, DispatchCommandsWithoutACarOpenTheCarChoice) {
    fresh();
    newContract();
    for (int button : {3, 4}) {
        // Must exist before the click, since the wizard opens and is answered within it. Rejecting
        // stands for a clerk who closes the choice without taking a car. A new script for each
        // button keeps opened() to that button's dialog.
        DialogScript script([](QDialog&) { return int(QDialog::Rejected); });
        msgs.clear();
        w->BtnFunc_Click(button);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, QStringLiteral("차량 배차처리"));
        EXPECT_EQ(msgs.last().text,
                  QStringLiteral("차량미지정 : 차량이 지정되지 않은 예약건입니다.!!! 차량을 선택하여 주십시오."));
        EXPECT_EQ(script.opened(), QStringList{QStringLiteral("dlgUpdateOrderStep1")}) << button;
        // Neither mark may remain after the choice is abandoned, or the next plain save would
        // count as a dispatch without a car.
        EXPECT_TRUE(m().tag(K::instantDispatchMark).isEmpty());
        EXPECT_TRUE(m().tag(K::dispatchMark).isEmpty());
        EXPECT_FALSE(panel()->isVisible());
    }
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder")).toInt(), 0);
}

// Button 3 dispatches at once: it moves the planned start to the recorded dispatch moment and then
// saves. The test makes that save fail and checks that the intention lasts until a plain save
// succeeds.
TEST_F(DispatchReturnTest, ImmediateDispatchStartsAtTheRecordedMomentAndSurvivesARefusedSave) {
    fresh();
    newContract();
    assignCar();
    w->BtnSelect_Click(0);
    moment(QStringLiteral("2024-05-03"), QStringLiteral("09:05"));
    w->BtnUpdateFunc_Click(0);
    // The first save is refused for a missing name; the mark stays for the corrected save.
    m().setText(K::renterName, QString());
    msgs.clear();
    w->BtnFunc_Click(3);
    EXPECT_EQ(m().text(K::startDate), QStringLiteral("2024-05-03"));
    EXPECT_EQ(m().text(K::startHour), QStringLiteral("09"));
    EXPECT_EQ(m().text(K::startMin), QStringLiteral("05"));
    // The start moves from 10:00 back to 09:05 while the end stays at 10:00 two days later. That
    // makes 2 days and 55 minutes, or 2,935 minutes, given here as 176,100 seconds.
    EXPECT_EQ(m().text(K::period), GetTimeTextSec((2 * 24 * 60 + 55) * 60));
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder")).toInt(), 0);
    EXPECT_EQ(m().tag(K::instantDispatchMark), QStringLiteral("1"));
    m().setText(K::renterName, QStringLiteral("김대여"));
    m().setTag(K::renterName, QString::number(renter));
    m().setText(K::renterMobile, QStringLiteral("010-1111-2222"));
    msgs.clear();
    // This is the ordinary save, not the dispatch button. The order is still stored with status 2,
    // because instantDispatchMark outlived the refused attempt.
    w->BtnFunc_Click(0);
    ASSERT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder")).toInt(), 1) << said();
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT OrderStatus FROM RentOrder")).toString(), QStringLiteral("2"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT InDt FROM RentOrder")).toString(), QStringLiteral("2024-05-03 09:05"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT S_Dt || ' ' || S_Time || ':' || S_Min FROM RentOrder")).toString(),
              QStringLiteral("2024-05-03 09:05"));
}

// A wrong end is caught at two points: when the clerk leaves the period boxes, and again when
// saving or dispatching, for values that got in without the first check. At neither point may the
// start be altered or the stored row touched.
TEST_F(DispatchReturnTest, AnEndTypedBeforeTheStartIsNeitherStoredNorDispatched) {
    const int id = order(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2024-05-04 10:00"),
                         QStringLiteral("2024-05-06 10:00"));
    ASSERT_NE(load(id), nullptr);
    // The clerk types an end day before the start and leaves the box: the end is the box in error.
    auto* endDay = w->findChild<QLineEdit*>(QStringLiteral("txtEDt_0"));
    endDay->setFocus();
    endDay->selectAll();
    msgs.clear();
    QTest::keyClicks(endDay, QStringLiteral("20240503"));
    // A whole date moves on to the hour by itself; the check runs when the clerk leaves the hour.
    EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("txtEDt_1"))->hasFocus());
    w->findChild<QLineEdit*>(QStringLiteral("txtEDt_2"))->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(msgs.count(), 1) << said();
    EXPECT_EQ(msgs.last().title, QStringLiteral("반납일시"));
    EXPECT_EQ(m().text(K::startDate), QStringLiteral("2024-05-04")); // what the clerk did not touch stays
    EXPECT_EQ(m().text(K::startHour), QStringLiteral("10"));
    // The date in error is emptied, which is why the refusals below ask for a return date instead
    // of calling the date wrong.
    EXPECT_TRUE(m().text(K::endDate).isEmpty());

    // Saving or dispatching it now is refused, naming the box, and stores nothing.
    const QVariant editedBefore = stored(id, "EditDt");
    msgs.clear();
    w->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1) << said();
    EXPECT_EQ(msgs.last().title, QStringLiteral("반납일시"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("반납일시를 입력하여 주십시오!"));
    EXPECT_TRUE(w->isVisible());
    msgs.clear();
    // The dispatch checks the period before it opens the panel, so the clerk is not asked for a
    // moment on a contract that could not be saved. No mark remains either.
    w->BtnFunc_Click(4);
    ASSERT_EQ(msgs.count(), 1) << said();
    EXPECT_EQ(msgs.last().title, QStringLiteral("반납일시"));
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(m().tag(K::dispatchMark).isEmpty());
    EXPECT_EQ(stored(id, "EditDt"), editedBefore);
    EXPECT_EQ(stored(id, "E_Dt").toString(), QStringLiteral("2024-05-06"));
    EXPECT_EQ(stored(id, "OrderStatus").toString(), QStringLiteral("0"));

    // An end on the start's day but before its hour, typed without a car's re-check, is refused as well.
    {
        QScopedValueRollback<bool> busy(gBusy, true);
        m().setText(K::endDate, QStringLiteral("2024-05-04"));
        m().setText(K::endHour, QStringLiteral("09"));
    }
    for (int button : {0, 4}) {
        msgs.clear();
        w->BtnFunc_Click(button);
        ASSERT_EQ(msgs.count(), 1) << said();
        EXPECT_EQ(msgs.last().text,
                  QStringLiteral("잘못된 반납일시입니다. 반납일시는 대여일시 이후여야 합니다. 다시 입력하여 주십시오!"));
        // The rejected hour stays in its box at this check, while the check on leaving the boxes
        // emptied the date.
        EXPECT_EQ(m().text(K::endHour), QStringLiteral("09"));
    }
    EXPECT_EQ(stored(id, "EditDt"), editedBefore);
}

TEST_F(DispatchReturnTest, AReturnBeforeTheDispatchIsRefusedAndChangesNothing) {
    // Dispatched for tomorrow morning (the clock says 2024-05-03 09:05).
    const int id = order(QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("2024-05-04 10:00"),
                         QStringLiteral("2024-05-06 18:00"), QStringLiteral("InDt = '2024-05-04 10:00'"));
    ASSERT_NE(load(id), nullptr);
    const QString statusBefore = m().text(K::status);
    const QString totalBefore = m().text(K::total);
    w->BtnSelect_Click(1);
    // "Now" lies before the dispatch: the planned end is proposed.
    EXPECT_EQ(dt(0)->text(), QStringLiteral("2024-05-06"));
    EXPECT_EQ(dt(1)->text(), QStringLiteral("18:00"));

    // The clerk takes "현재" anyway, or types a moment before the dispatch: refused, nothing changes.
    for (const auto& typed : {std::pair{QString(), QString()},
                              std::pair{QStringLiteral("2024-05-04"), QStringLiteral("09:50")}}) {
        // An empty pair stands for pressing "현재", which gives 2024-05-03 09:05, the day before the
        // dispatch. The second pair is typed and misses the dispatch by ten minutes. Both must be
        // refused in the same way.
        if (typed.first.isEmpty())
            w->BtnUpdateFunc_Click(2);
        else
            moment(typed.first, typed.second);
        // Read after the boxes are filled and before applying, so it is the value that the refusal
        // must leave standing.
        const QString shown = dt(0)->text();
        msgs.clear();
        w->BtnUpdateFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1) << said();
        EXPECT_EQ(msgs.last().title, QStringLiteral("반납일시 오류!!!"));
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("2024-05-04 10:00"))) << said();
        EXPECT_TRUE(panel()->isVisible());
        EXPECT_EQ(dt(0)->text(), shown);
        EXPECT_TRUE(m().text(K::returnTime).isEmpty());
        EXPECT_EQ(m().text(K::status), statusBefore);
        EXPECT_TRUE(m().text(K::overtimeCharge).isEmpty());
        // The return is checked before status, overtime and total are worked out, so a refusal
        // leaves no half-applied return behind.
        EXPECT_EQ(m().text(K::total), totalBefore);
    }
    // At the dispatch moment itself the return is taken.
    moment(QStringLiteral("2024-05-04"), QStringLiteral("10:00"));
    msgs.clear();
    w->BtnUpdateFunc_Click(0);
    EXPECT_EQ(m().text(K::returnTime), QStringLiteral("2024-05-04 10:00")) << said();
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(stored(id, "OrderStatus").toString(), QStringLiteral("2")); // applied in the window only
}

TEST_F(DispatchReturnTest, AReturnSetsStatusStaffAndTheOvertimeIntoTheTotal) {
    const int id = order(QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("2024-03-01 10:00"),
                         QStringLiteral("2024-03-03 10:00"),
                         QStringLiteral("OrderRate = 10, OrderAddChk0 = '1', OrderAddAmt0 = 10000, "
                                        "InDt = '2024-03-01 10:00', OrderToTalAmt = 154000"));
    ASSERT_NE(load(id), nullptr);
    w->BtnSelect_Click(1);
    EXPECT_EQ(panel()->title(), QStringLiteral("반납일시"));
    EXPECT_EQ(GetTag(panel()), QStringLiteral("1"));
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("BtnUpdateFunc_4"))->text(), QStringLiteral("반납예정반영"));
    w->BtnUpdateFunc_Click(4);
    EXPECT_EQ(dt(0)->text(), QStringLiteral("2024-03-03"));
    EXPECT_EQ(dt(1)->text(), QStringLiteral("10:00"));
    // Three hours after the planned end. Together with the planned two days that makes 2,880 + 180
    // = 3,060 minutes of use, and 10,800 seconds of overtime.
    moment(QStringLiteral("2024-03-03"), QStringLiteral("13:00"));
    w->BtnUpdateFunc_Click(0);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("CbStatus"))->currentText(), QStringLiteral("반납처리"));
    EXPECT_EQ(m().text(K::returnTime), QStringLiteral("2024-03-03 13:00"));
    // The built-in login returns under its own code.
    EXPECT_EQ(m().tag(K::returnerFrame), QStringLiteral("0"));
    auto* returner = w->findChild<QComboBox*>(QStringLiteral("CbAdmin_1"));
    EXPECT_EQ(returner->currentIndex(), 1);
    // No member of staff has the code 0, so the box shows the code itself where a name would
    // stand.
    EXPECT_EQ(returner->currentText(), QStringLiteral("0"));
    EXPECT_EQ(m().position(K::returner), 1);
    EXPECT_EQ(m().tag(K::returner), QStringLiteral("0"));

    // What the engine asks for the 3,060 minutes used, discounted by 10 % and compared with the rent.
    const qint64 price = GetRentAmt(QStringLiteral("0"), 3060, car, {}, {}, {}, QStringLiteral("2024-03-01"))
                             .remove(u',')
                             .toLongLong();
    // gRentAmt is a global that goes with the latest pricing, so it is read straight after the
    // call above, before another GetRentAmt can replace it.
    const qint64 hour = gRentAmt.trimmed().toLongLong();
    ASSERT_GT(price, 0);
    // The hourly part is taken out before the 10 % discount and added back whole. Times 90 with
    // two decimal places is 90 % without floating point. Say the price is 190,000 with 10,000 of
    // it hourly: 180,000 becomes 162,000, less the rent of 144,000 leaves 18,000, and the hourly
    // part brings the overtime to 28,000.
    const qint64 over = CutHundred(Decimal(RoundUpAmt1000(Decimal::fromUnits((price - hour) * 90, 2)) - 144000)) + hour;
    EXPECT_EQ(m().text(K::overTime), GetTimeTextSec(10800));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("LblTitle_18"))->text(), QStringLiteral("초과시간"));
    EXPECT_EQ(m().text(K::overtimeKind), QStringLiteral("초과요금"));
    EXPECT_EQ(m().text(K::overtimeCharge), GroupThousands(over));
    // The overtime also fills the last of the extra charges, where position 1 means an added
    // charge and position 2 a refund. This is how it enters the total below.
    EXPECT_EQ(m().position(K::extraKind7), 1);
    EXPECT_EQ(m().text(K::extraAmount7), GroupThousands(over));
    EXPECT_EQ(m().text(K::total), GroupThousands(RoundUpAmt1000(Decimal(144000 + 10000 + over))));

    // Stored with the user's code 0 as returning staff.
    msgs.clear();
    w->BtnFunc_Click(0);
    EXPECT_EQ(stored(id, "OutDt").toString(), QStringLiteral("2024-03-03 13:00")) << said();
    EXPECT_EQ(stored(id, "OutAdminCd").toInt(), 0);
    // toInt() gives 0 for Null as well, so the check above cannot tell the built-in user from
    // nobody; this one does.
    EXPECT_FALSE(stored(id, "OutAdminCd").isNull());
    EXPECT_EQ(stored(id, "OverMoney").toLongLong(), over);

    // Removing the return moment empties the moment, the staff code and the amount.
    ASSERT_NE(load(id), nullptr);
    w->BtnSelect_Click(1);
    EXPECT_EQ(dt(0)->text(), QStringLiteral("2024-03-03"));
    EXPECT_EQ(dt(1)->text(), QStringLiteral("13:00"));
    w->BtnUpdateFunc_Click(1);
    EXPECT_TRUE(m().text(K::returnTime).isEmpty());
    EXPECT_TRUE(m().tag(K::returnerFrame).isEmpty());
    EXPECT_TRUE(m().text(K::overtimeCharge).isEmpty());
    EXPECT_TRUE(m().text(K::overTime).isEmpty());
    // Back to the rent of 144,000 plus the 10,000 extra charge: removing the return also takes the
    // overtime out of the total.
    EXPECT_EQ(m().text(K::total), QStringLiteral("154,000"));
}

// Two desks return one car: the second is told of the first's save before the odometer and unpaid
// questions, and its No leaves the stored return as the first desk wrote it.
TEST_F(DispatchReturnTest, AReturnSavedAtAnotherDeskIsToldBeforeAnyQuestion) {
    const int id = order(QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("2024-03-01 10:00"),
                         QStringLiteral("2024-03-03 10:00"), QStringLiteral("InDt = '2024-03-01 10:00'"));
    ASSERT_NE(load(id), nullptr);
    w->BtnSelect_Click(1);
    moment(QStringLiteral("2024-03-03"), QStringLiteral("13:00"));
    w->BtnUpdateFunc_Click(0);
    ASSERT_EQ(m().text(K::returnTime), QStringLiteral("2024-03-03 13:00"));
    ASSERT_TRUE(m().text(K::returnMile).trimmed().isEmpty()); // the odometer question would come
    // Writes past the open window, as another desk would. It has to come after load(), so that the
    // window still holds the earlier state of the row.
    shopSql(QStringLiteral("UPDATE RentOrder SET OrderStatus = '3', OutDt = '2024-03-03 12:00' WHERE OrderID = ?"),
            {id});
    msgs.clear();
    msgs.answer(MsgAnswer::No);
    w->BtnFunc_Click(0);
    // Exactly one message. With no return mileage entered, a second one would mean that the
    // odometer question was asked as well.
    ASSERT_EQ(msgs.count(), 1) << said();
    EXPECT_EQ(msgs.last().title, QStringLiteral("대여 수정"));
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("수정확인 : 이 창을 연 뒤에 다른 곳에서"))) << said();
    EXPECT_EQ(stored(id, "OutDt").toString(), QStringLiteral("2024-03-03 12:00"));
    EXPECT_EQ(stored(id, "OrderStatus").toString(), QStringLiteral("3"));
}

TEST_F(DispatchReturnTest, AnEarlyReturnRefundsAndBadAmountsChangeNothing) {
    const int id = order(QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("2024-03-01 10:00"),
                         QStringLiteral("2024-03-03 10:00"), QStringLiteral("OrderRate = 10"));
    ASSERT_NE(load(id), nullptr);
    w->BtnSelect_Click(1);
    // 22 hours before the planned end of 2024-03-03 10:00, which is the 79,200 seconds expected as
    // refund time.
    moment(QStringLiteral("2024-03-02"), QStringLiteral("12:00"));
    w->BtnUpdateFunc_Click(0);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("LblTitle_18"))->text(), QStringLiteral("환불시간"));
    EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("LblOrder_8"))->styleSheet().contains(QStringLiteral("255,0,0")));
    EXPECT_EQ(m().text(K::overTime), GetTimeTextSec(79200));
    EXPECT_TRUE(m().text(K::overtimeCharge).startsWith(u'-')) << m().text(K::overtimeCharge).toStdString();
    EXPECT_EQ(m().position(K::extraKind7), 2);

    // A rent that is no number: the return is recorded, the amounts stay.
    const QString before = m().text(K::overtimeCharge);
    m().setText(K::rent, QStringLiteral("abc"));
    w->BtnSelect_Click(1);
    moment(QStringLiteral("2024-03-02"), QStringLiteral("15:00"));
    msgs.clear();
    // The return moment and the money are handled apart: the time moves to 15:00, while the
    // earlier refund stays because no new one can be worked out from "abc".
    w->BtnUpdateFunc_Click(0);
    EXPECT_EQ(m().text(K::returnTime), QStringLiteral("2024-03-02 15:00"));
    EXPECT_EQ(m().text(K::overtimeCharge), before);
    EXPECT_FALSE(panel()->isVisible());

    // A member of staff returning is preselected as the returning staff.
    const int staff = shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES ('이반납', 'lee') "
                                                "RETURNING AdminCd"))
                          .toInt();
    gAdminCd = staff;
    // No moment is typed this time; the panel opens with the recorded 15:00 and applies it again.
    // The member was added after the window was loaded, and the staff box still has to show the
    // name.
    w->BtnSelect_Click(1);
    w->BtnUpdateFunc_Click(0);
    EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("CbAdmin_1"))->currentText(), QStringLiteral("이반납"));
    EXPECT_EQ(m().tag(K::returner), QString::number(staff));
    EXPECT_EQ(m().tag(K::returnerFrame), QString::number(staff));
    gAdminCd = 0;

    // Under SwitchManualOverMoney the time is shown and the amount left to the user.
    gInstall.manualOverMoney = true;
    m().setText(K::rent, QStringLiteral("144,000"));
    w->BtnSelect_Click(1);
    moment(QStringLiteral("2024-03-02"), QStringLiteral("12:00"));
    w->BtnUpdateFunc_Click(0);
    EXPECT_EQ(m().text(K::overTime), GetTimeTextSec(79200));
    // The refund worked out earlier is emptied and not kept, so an old amount cannot pass for one
    // the user entered.
    EXPECT_TRUE(m().text(K::overtimeCharge).isEmpty());
    EXPECT_TRUE(m().text(K::extraAmount7).isEmpty());
}

// A contract in status 2 is moved to "반납처리" when its return is applied. This one is already
// returned, so correcting its time from 09:00 to 11:00 must leave the status choice alone.
TEST_F(DispatchReturnTest, AReturnOfAReturnedContractKeepsItsStatusChoice) {
    const int id = order(QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("2024-03-01 10:00"),
                         QStringLiteral("2024-03-03 10:00"), QStringLiteral("OutDt = '2024-03-03 09:00'"));
    ASSERT_NE(load(id), nullptr);
    auto* status = w->findChild<QComboBox*>(QStringLiteral("CbStatus"));
    const int before = status->currentIndex();
    const QString text = status->currentText();
    w->BtnSelect_Click(1);
    EXPECT_EQ(dt(0)->text(), QStringLiteral("2024-03-03"));
    EXPECT_EQ(dt(1)->text(), QStringLiteral("09:00"));
    moment(QStringLiteral("2024-03-03"), QStringLiteral("11:00"));
    w->BtnUpdateFunc_Click(0);
    EXPECT_EQ(status->currentIndex(), before);
    EXPECT_EQ(status->currentText(), text);
    EXPECT_EQ(m().text(K::returnTime), QStringLiteral("2024-03-03 11:00"));
}

// An insurance replacement has no overtime. Its planned end moves to the actual return and the
// whole rental is priced again, here for three days, or 4,320 minutes, in place of two. The
// overtime fields therefore stay empty.
TEST_F(DispatchReturnTest, AnInsuranceReplacementIsPricedToItsReturn) {
    const int id = order(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2024-03-01 10:00"),
                         QStringLiteral("2024-03-03 10:00"), QStringLiteral("InDt = '2024-03-01 10:00'"));
    ASSERT_NE(load(id), nullptr);
    w->BtnSelect_Click(1);
    moment(QStringLiteral("2024-03-04"), QStringLiteral("10:00"));
    w->BtnUpdateFunc_Click(0);
    EXPECT_EQ(m().text(K::endDate), QStringLiteral("2024-03-04"));
    EXPECT_EQ(m().text(K::endHour), QStringLiteral("10"));
    EXPECT_EQ(m().text(K::endMin), QStringLiteral("00"));
    const QString price = GetRentAmt(QStringLiteral("1"), 3 * 24 * 60, car, {}, {}, {}, QStringLiteral("2024-03-01"));
    // The tag holds plain digits while GetRentAmt returns grouped ones, so the commas are removed
    // before comparing.
    EXPECT_EQ(m().tag(K::standardRent), QString(price).remove(u','));
    EXPECT_EQ(m().text(K::period), GetTimeTextSec(3 * 24 * 3600));
    EXPECT_TRUE(m().text(K::overtimeCharge).isEmpty());
    EXPECT_TRUE(m().text(K::overTime).isEmpty());
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(DispatchReturnTest, TheOneMonthExtensionMovesOnlyThePeriod) {
    fresh();
    {
        QScopedValueRollback<bool> busy(gBusy, true);
        const char* f[6] = {"2024-02-15", "10", "00", "2024-03-14", "10", "00"};
        const K keys[6] = {K::startDate, K::startHour, K::startMin, K::endDate, K::endHour, K::endMin};
        for (int i = 0; i < 6; ++i)
            m().setText(keys[i], QString::fromLatin1(f[i]));
        m().setText(K::period, QStringLiteral("28일"));
    }
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("BtnContinue")), Qt::LeftButton);
    // The new period starts at the old end. Its own end is a month further on less one day:
    // 2024-03-14 leads to 2024-04-14 and so to 2024-04-13.
    EXPECT_EQ(m().text(K::startDate), QStringLiteral("2024-03-14"));
    EXPECT_EQ(m().text(K::startHour), QStringLiteral("10"));
    EXPECT_EQ(m().text(K::endDate), QStringLiteral("2024-04-13"));
    EXPECT_EQ(m().text(K::endHour), QStringLiteral("10"));
    EXPECT_EQ(m().text(K::period), QStringLiteral("28일")); // recomputed only when the user goes on
    EXPECT_EQ(msgs.count(), 0);

    // With this switch the start stays where it is and only the end moves, by the same rule: from
    // 2024-04-13 to 2024-05-12.
    gInstall.extendKeepStart = true;
    w->BtnContinue_Click();
    EXPECT_EQ(m().text(K::startDate), QStringLiteral("2024-03-14"));
    EXPECT_EQ(m().text(K::endDate), QStringLiteral("2024-05-12"));

    // A start date of eight characters is refused and emptied; a busy window does nothing.
    {
        QScopedValueRollback<bool> busy(gBusy, true);
        m().setText(K::startDate, QStringLiteral("2024-3-1"));
        // Called while gBusy is still raised, so the malformed date goes unnoticed; the same call
        // after the block is the one that refuses it.
        w->BtnContinue_Click();
    }
    EXPECT_EQ(msgs.count(), 0);
    w->BtnContinue_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("잘못된 대여일시입니다. 다시 입력하여 주십시오!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("대여일시"));
    EXPECT_TRUE(m().text(K::startDate).isEmpty());
    // The refusal comes before the end is moved, so a rejected start does not lengthen the
    // contract.
    EXPECT_EQ(m().text(K::endDate), QStringLiteral("2024-05-12"));
}

TEST_F(DispatchReturnTest, PrintsNeedAContractNumberAndTheClaimReadsItsSerialBack) {
    fresh();
    QStringList claimed;
    SetOrderClaimPrint([&claimed](const QString& key, QWidget*) { claimed << key; });
    const struct {
        int button;
        const char* title;
    } prints[] = {{2, "계약서 출력"}, {5, "예약서 출력"}, {6, "청구서 출력"}};
    for (const auto& p : prints) {
        msgs.clear();
        w->BtnFunc_Click(p.button);
        ASSERT_EQ(msgs.count(), 1) << p.button;
        EXPECT_EQ(msgs.last().title, QString::fromUtf8(p.title));
        EXPECT_EQ(msgs.last().text,
                  QString::fromUtf8(p.title).left(3) + QStringLiteral(" 출력 : 출력하실 대상을 선택하여 주십시오. 저장후 출력가능!!!"));
    }
    EXPECT_TRUE(claimed.isEmpty());
    // Ends the unsaved contract, so that the stored one opens in a new window. The fixture's
    // pointer turns null here and load() sets it again.
    delete w.data();

    // A stored contract: the claim prints, then under VariantClaimSerialNo its number comes back.
    const int id = order(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2024-03-01 10:00"),
                         QStringLiteral("2024-03-03 10:00"));
    ASSERT_NE(load(id), nullptr);
    // Takes the place of the earlier hook and writes a serial number to the row, as claim printing
    // does in the program. The window can only show that number by reading the row again after the
    // print.
    SetOrderClaimPrint([&](const QString& key, QWidget*) {
        claimed << key;
        shopSql(QStringLiteral("UPDATE RentOrder SET UseTxt1 = 'C-2024-0042' WHERE OrderID = ?"), {key.toInt()});
    });
    msgs.clear();
    w->BtnFunc_Click(6);
    EXPECT_EQ(claimed, QStringList{QString::number(id)});
    EXPECT_TRUE(m().text(K::userText1).isEmpty()); // the switch is off
    gInstall.claimSerialNo = true;
    w->BtnFunc_Click(6);
    EXPECT_EQ(m().text(K::userText1), QStringLiteral("C-2024-0042"));
    // The text box is checked as well as the model, because the number arrives from the database
    // and not from typing.
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtUpdate_66"))->text(), QStringLiteral("C-2024-0042"));
    EXPECT_EQ(msgs.count(), 0);

    // "명세서" hands the renter's name as typed and the contract number to the statement editor.
    QStringList handed;
    SetOrderStatementOpener([&handed](const QString& name, const QString& no, QWidget*) { handed << name << no; });
    w->BtnFunc_Click(7);
    EXPECT_EQ(handed, (QStringList{QStringLiteral("김대여"), m().text(K::orderNo)}));
}

// The demo shop: its reservation of today goes out, its overdue rental comes back.
class DemoDispatchReturnTest : public DbTest {
protected:
    MessageCapture msgs;
    AutoSmsSender smsBefore;
    void SetUp() override {
        DbTest::SetUp();
        smsBefore = SetAutoSmsSender([](const AutoSms&) {});
        gAdminCd = 0;
        gBusy = false;
        // An Agent row means that the demo shop is already in this database, and its script is not
        // run over its own rows.
        if (shopScalar(QStringLiteral("SELECT count(*) FROM Agent")).toInt() > 0)
            return;
        ASSERT_TRUE(OpenDB());
        const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        // Closed before the result is asserted, because a failing ASSERT leaves SetUp at once and
        // would otherwise keep the connection open.
        CloseDB();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        ReadSetupData();
    }
    void TearDown() override {
        if (dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing())
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetAutoSmsSender(smsBefore);
        CloseDB();
        CloseDB2();
        DbTest::TearDown();
    }
    // Gives the lowest key that fits, so a test picks the same contract each time. When no row
    // fits, the result is 0, which the callers rule out with ASSERT_GT.
    int first(const QString& where) {
        return shopScalar(QStringLiteral("SELECT OrderID FROM RentOrder WHERE ") + where +
                          QStringLiteral(" ORDER BY OrderID LIMIT 1"))
            .toInt();
    }
    dlgUpdateOrderStep2* load(int id) {
        if (!OpenStoredOrder(id, QStringLiteral("frmRentList")))
            return nullptr;
        QApplication::processEvents();
        return dlgUpdateOrderStep2::existing();
    }
};

// There is no fixed clock here: both contracts are found by comparing their dates with the
// database's own day. The dates are texts in year-month-day order, so comparing them as text also
// compares them as days.
TEST_F(DemoDispatchReturnTest, TheReservationOfTodayGoesOutAndTheOverdueRentalComesBack) {
    const int reserved = first(QStringLiteral("OrderStatus = '0' AND CarID IS NOT NULL AND S_Dt = "
                                              "to_char(getdate(), 'YYYY-MM-DD')"));
    ASSERT_GT(reserved, 0);
    dlgUpdateOrderStep2* w = load(reserved);
    ASSERT_NE(w, nullptr);
    w->BtnFunc_Click(4);
    // Nothing is typed; the moment the panel proposes is applied as it stands, and the dispatch
    // mark makes this press save.
    w->BtnUpdateFunc_Click(0);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT OrderStatus FROM RentOrder WHERE OrderID = ?"), {reserved}).toString(),
              QStringLiteral("2"));
    EXPECT_FALSE(shopScalar(QStringLiteral("SELECT InDt FROM RentOrder WHERE OrderID = ?"), {reserved}).isNull());

    const int overdue = first(QStringLiteral("OrderStatus = '2' AND SgCheck = '0' AND E_Dt < "
                                             "to_char(getdate(), 'YYYY-MM-DD')"));
    ASSERT_GT(overdue, 0);
    // The window is asked for again and not reused, since the pointer from the first contract need
    // not outlast its save.
    w = load(overdue);
    ASSERT_NE(w, nullptr);
    w->BtnSelect_Click(1);
    w->BtnUpdateFunc_Click(0);
    EXPECT_EQ(w->model()->text(OrderKey::overtimeKind), QStringLiteral("초과요금"));
    EXPECT_FALSE(w->model()->text(OrderKey::overtimeCharge).isEmpty());
    // Applying the return stayed in the window, as no dispatch mark was set; this press is what
    // stores it.
    w->BtnFunc_Click(0);
    EXPECT_FALSE(shopScalar(QStringLiteral("SELECT OutDt FROM RentOrder WHERE OrderID = ?"), {overdue}).isNull());
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT OutAdminCd FROM RentOrder WHERE OrderID = ?"), {overdue}).toInt(), 0);
    // How late the car is depends on when the test runs, so only the presence of an amount can be
    // checked, not its size.
    EXPECT_NE(shopScalar(QStringLiteral("SELECT OverMoney FROM RentOrder WHERE OrderID = ?"), {overdue}).toLongLong(), 0);
}

} // namespace
