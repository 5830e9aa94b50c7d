// One car is never booked twice: the contract save holds the car's row and asks the busy rule again
// inside its transaction, also when another workstation books the same car at the same moment.
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "SecondDesk.h"
#include "Stations.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "rental/contract/save/OrderCarHold.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/save/OrderSave.h"
#include "rental/tariff/RentTypeByLength.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <barrier>
#include <functional>
#include <thread>

namespace {

using K = OrderKey;

// The tests recognise a refusal for a busy car by this title, which sets it apart from other
// messages of the save.
const QString kBusyTitle = QStringLiteral("대여불가!!!");

// Each test plays one clerk's window (the model and its save variables) against contracts put
// straight into the database, then looks at the result of the save, the stored rows and the
// captured message.
class CarBookingTest : public DbTest {
protected:
    MessageCapture msgs;
    OrderModel m;
    OrderSaveVars vars;
    AutoSmsSender previousSender;
    // `others` numbers the contracts made by booking(). It runs on through the cases of a test, so
    // it always belongs to the contract booked last, which holderTold() relies on.
    int car = 0, otherCar = 0, others = 0;
    // The database's moment, which tells a rental out that is overdue: the morning before the
    // periods below.
    FixedClock clock{QDateTime(QDate(2026, 12, 19), QTime(10, 0), Qt::LocalTime)};

    // Also called by the tests at the start of each case in a table, so it must leave the same
    // state on a used database as on a new one.
    void SetUp() override {
        DbTest::SetUp();
        gInstall.clientClock = true;
        // The tests count rows over whole tables, which works only if nothing of an earlier case
        // is left in them.
        for (const char* t : {"OrderPayment", "RentOrder", "Customer", "Car", "OrderNoCounter"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        // The row has to be stored before ReadSetupData() is called, or the settings of this test
        // would not be picked up.
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, AutoOrderNo, StpType2, RegDt) "
                               "VALUES ('오르베사렌트카', '1', '1', now())"));
        ReadSetupData();
        // The sender is replaced by one that does nothing, so a successful save hands out no text
        // message.
        previousSender = SetAutoSmsSender([](const AutoSms&) {});
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        car = addCar(QStringLiteral("12가3456"));
        otherCar = addCar(QStringLiteral("34나5678"));
        // Comes after the cars are made, because fresh() puts the id in `car` into the window.
        // Tests that need another period call fresh() again.
        fresh(QStringLiteral("0"), QStringLiteral("2026-12-20 09:00"), QStringLiteral("2026-12-22 09:00"));
    }
    void TearDown() override {
        gInstall.clientClock = false;
        SetAutoSmsSender(previousSender);
        CloseDB();
        DbTest::TearDown();
    }
    // The insert itself returns the new id, so no second query has to find the row again.
    static int addCar(const QString& plate) {
        return shopScalar(
                   QStringLiteral("INSERT INTO Car (CarNo, CarStatus, Mile, RemainFuel) VALUES (?, '1', "
                                  "1000, 50) RETURNING CarID"),
                   {plate})
            .toInt();
    }
    // "YYYY-MM-DD hh:mm" into three period boxes; an empty text leaves them empty.
    void period(K date, K hour, K minute, const QString& t) {
        // "2026-12-20 09:00" is cut by position into "2026-12-20", "09" and "00". For an empty
        // text each cut is empty as well, so no case of its own is needed.
        m.setText(date, t.left(10));
        m.setText(hour, t.mid(11, 2));
        m.setText(minute, t.mid(14, 2));
    }
    // Looks for the item by its code, since code and position differ: the temporary state has code
    // 9 but stands fifth. A code that is not in the list leaves the choice as it was.
    void state(const QString& code) {
        const QList<ComboItem>& items = m.items(K::status);
        for (int i = 0; i < items.size(); ++i)
            if (QString::number(items[i].data) == code)
                m.choose(K::status, i);
    }
    // The id goes into the tag while the visible text is the same for both cars, so changing the
    // car shows in the tag alone.
    void useCar(int carId) {
        m.setTag(K::model, QString::number(carId));
        m.setText(K::model, QStringLiteral("아반떼"));
    }
    // A new contract in the window for `car`.
    void fresh(const QString& status, const QString& from, const QString& to) {
        m.clear();
        // The items must be in place before state() is called below, since that searches them for
        // the code.
        m.setItems(K::status, {{QStringLiteral("예약접수"), 0},
                               {QStringLiteral("예약취소"), 1},
                               {QStringLiteral("출차중"), 2},
                               {QStringLiteral("반납처리"), 3},
                               {QStringLiteral("임시"), 9}});
        // Only a long-term rental may be stored without an end.
        m.setText(K::rentType, to.isEmpty() ? QString::number(RentLongTerm) : QStringLiteral("0"));
        state(status);
        period(K::startDate, K::startHour, K::startMin, from);
        period(K::endDate, K::endHour, K::endMin, to);
        m.setText(K::renterName, QStringLiteral("홍길동"));
        m.setText(K::renterMobile, QStringLiteral("010-1234-5678"));
        m.setText(K::startMile, QStringLiteral("1,000"));
        useCar(car);
        // Clears what an earlier save left in the variables and marks the contract as new;
        // stored() turns that mark off once the contract has a row.
        vars = {};
        vars.pboolAdd = true;
    }
    // Another contract of a car, stored as another workstation left it.
    int booking(int carId, const QString& status, const QString& from, const QString& to,
                const QString& sg = QStringLiteral("0")) {
        // Cuts a moment into date, hour and minute by index. An empty text becomes a typed null,
        // so the columns of a contract without an end hold NULL and not an empty string.
        auto part = [](const QString& t, int i) {
            if (t.isEmpty())
                return QVariant(QMetaType(QMetaType::QString));
            return QVariant(i == 0 ? t.left(10) : i == 1 ? t.mid(11, 2) : t.mid(14, 2));
        };
        // Written by plain SQL, past the save and its busy rule; the database's own constraints
        // still apply. The X before the number lets the tests tell these contracts from those the
        // window stores.
        return shopScalar(QStringLiteral(
                              "INSERT INTO RentOrder (OrderNo, OrderStatus, CarID, SgCheck, S_Dt, S_Time, "
                              "S_Min, E_Dt, E_Time, E_Min, RegDt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                              "?, ?, now()) RETURNING OrderID"),
                          {QStringLiteral("X%1").arg(++others), status, carId, sg, part(from, 0),
                           part(from, 1), part(from, 2), part(to, 0), part(to, 1), part(to, 2)})
            .toInt();
    }
    // Earlier messages are dropped first, because refused() expects exactly one and it must come
    // from this save.
    OrderSaveEnd save() {
        msgs.clear();
        return SaveOrder(m, vars);
    }
    // The window's contract saved, then shown as the loader leaves a stored one.
    int stored() {
        // Saves a new contract and then switches the window to editing: the add mark is turned off
        // and the current state is remembered as the old one, so the next save() updates the row.
        // Returns the contract's id.
        EXPECT_EQ(save(), OrderSaveEnd::Saved);
        vars.pboolAdd = false;
        vars.strOldStatus = m.tag(K::status);
        return m.tag(K::orderKey).toInt();
    }
    static qint64 count(const QString& where) {
        return shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder WHERE ") + where).toLongLong();
    }
    // The count is tested first, so last() is not asked for when there is no message. A second
    // message beside the refusal makes this false too.
    bool refused() const { return msgs.count() == 1 && msgs.last().title == kBusyTitle; }
    // The refusal names the last contract booked here: one out by its planned return, a booking by
    // its period.
    QString holderTold(QLatin1String status, const char* from, const char* to) const {
        // Takes the number of the contract booked last, so a test must create the contract that
        // holds the car after any other.
        const QString no = QStringLiteral("X%1").arg(others), end = QString::fromLatin1(to);
        // A car that is out is named by the return it is due, or by the word for undecided when
        // there is no end; a reservation is named by its start and end.
        if (status == QLatin1String("2"))
            return QStringLiteral("차량이 아직 반납되지 않았습니다 (%1, 반납예정 %2)")
                .arg(no, end.isEmpty() ? QStringLiteral("미정") : end);
        return QStringLiteral("대여불가! : 같은 기간에 이 차량을 잡은 계약이 있습니다 (%1, %2 ~ %3)")
            .arg(no, QString::fromLatin1(from), end);
    }
};

// One contract of another desk is stored per case, then the window tries a new one. A refused save
// has to leave nothing: no contract, no customer and no used-up number.
TEST_F(CarBookingTest, ANewContractOnABusyCarIsRefusedAndNothingIsWritten) {
    // The clock stands at 2026-12-19 10:00, so a rental out until 12-15 is overdue and blocks the
    // car even for late January, while one due on 12-22 blocks it only up to then. Ends are
    // inclusive: a start at 09:00 on the day another contract ends at 09:00 is an overlap.
    // Returned, cancelled and temporary contracts hold no car, yet a new temporary one is still
    // refused on a busy car.
    const struct {
        const char* what;
        const char* status; // of the other contract; "" none
        const char* from;
        const char* to;
        const char* sg;
        const char* newStatus;
        const char* newFrom;
        const char* newTo; // "" no end yet
        bool stored;
    } cases[] = {
        {"overlapping a reservation", "0", "2026-12-20 09:00", "2026-12-22 09:00", "0", "0",
         "2026-12-21 09:00", "2026-12-23 09:00", false},
        {"starting as the other ends", "0", "2026-12-20 09:00", "2026-12-22 09:00", "0", "0",
         "2026-12-22 09:00", "2026-12-23 09:00", false},
        {"the day after a reservation", "0", "2026-12-20 09:00", "2026-12-22 09:00", "0", "0",
         "2026-12-22 10:00", "2026-12-23 09:00", true},
        {"the day after a rental out is due back", "2", "2026-12-20 09:00", "2026-12-22 09:00", "0", "0",
         "2026-12-22 10:00", "2026-12-23 09:00", true},
        {"a month after a rental out and overdue", "2", "2026-12-10 09:00", "2026-12-15 09:00", "0", "0",
         "2027-01-22 10:00", "2027-01-23 09:00", false},
        {"before a rental out starts", "2", "2026-12-20 09:00", "2026-12-22 09:00", "0", "0",
         "2026-12-18 09:00", "2026-12-19 09:00", true},
        {"after a rental returned", "3", "2026-12-20 09:00", "2026-12-22 09:00", "0", "0", "2026-12-22 10:00",
         "2026-12-23 09:00", true},
        {"temporary, on a car out", "2", "2026-12-20 09:00", "2026-12-22 09:00", "0", "9", "2026-12-21 09:00",
         "2026-12-23 09:00", false},
        {"temporary, on a reserved car", "0", "2026-12-20 09:00", "2026-12-22 09:00", "0", "9",
         "2026-12-21 09:00", "2026-12-23 09:00", false},
        {"over a temporary contract", "9", "2026-12-20 09:00", "2026-12-22 09:00", "0", "0", "2026-12-21 09:00",
         "2026-12-23 09:00", true},
        {"over a cancelled reservation", "1", "2026-12-20 09:00", "2026-12-22 09:00", "0", "0",
         "2026-12-21 09:00", "2026-12-23 09:00", true},
        {"over a returned rental", "3", "2026-12-20 09:00", "2026-12-22 09:00", "0", "0", "2026-12-21 09:00",
         "2026-12-23 09:00", true},
        {"after the start of an open-ended rental out", "2", "2026-11-20 09:00", "", "3", "0",
         "2026-12-21 09:00", "2026-12-23 09:00", false},
        {"before an open-ended reservation starts", "0", "2026-12-24 09:00", "", "0", "0", "2026-12-21 09:00",
         "2026-12-23 09:00", true},
        {"open-ended, before a later reservation", "0", "2027-03-01 09:00", "2027-03-02 09:00", "0", "0",
         "2026-12-21 09:00", "", false},
        {"open-ended, after an earlier reservation", "0", "2026-12-10 09:00", "2026-12-15 09:00", "0", "0",
         "2026-12-21 09:00", "", true},
        {"beside an insurance replacement out without an end", "2", "2026-12-01 09:00", "", "1", "0",
         "2026-12-21 09:00", "2026-12-23 09:00", false},
        {"stored as cancelled", "0", "2026-12-20 09:00", "2026-12-22 09:00", "0", "1", "2026-12-21 09:00",
         "2026-12-23 09:00", true},
        {"dispatched at once", "0", "2026-12-20 09:00", "2026-12-22 09:00", "0", "2", "2026-12-21 09:00",
         "2026-12-23 09:00", false},
        {"dispatched at once while the car is out and overdue", "2", "2026-12-10 09:00", "2026-12-15 09:00", "0",
         "2", "2026-12-21 09:00", "2026-12-23 09:00", false},
        {"on another car", "", "", "", "", "0", "2026-12-21 09:00", "2026-12-23 09:00", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // An empty status stands for a contract on the other car from 12-20 to 12-22. It overlaps
        // the new period, so a rule that forgot to compare the cars would refuse this case.
        booking(QLatin1String(c.status).isEmpty() ? otherCar : car,
                QLatin1String(c.status).isEmpty() ? QStringLiteral("0") : QString::fromLatin1(c.status),
                QString::fromLatin1(QLatin1String(c.status).isEmpty() ? "2026-12-20 09:00" : c.from),
                QString::fromLatin1(QLatin1String(c.status).isEmpty() ? "2026-12-22 09:00" : c.to),
                QString::fromLatin1(QLatin1String(c.status).isEmpty() ? "0" : c.sg));
        // Filled in after the other contract is stored; the window always takes `car`, so the two
        // meet except in the case with the other car.
        fresh(QString::fromLatin1(c.newStatus), QString::fromLatin1(c.newFrom), QString::fromLatin1(c.newTo));
        EXPECT_EQ(save(), c.stored ? OrderSaveEnd::Saved : OrderSaveEnd::Stopped);
        // Numbers without the leading X belong to the window, so this counts its contract and not
        // the one set up above.
        EXPECT_EQ(count(QStringLiteral("OrderNo NOT LIKE 'X%'")), c.stored ? 1 : 0);
        // Saving a new contract also stores its renter. A refusal has to take that row back with
        // the contract, hence the same expected count.
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt(), c.stored ? 1 : 0);
        EXPECT_EQ(refused(), !c.stored);
        if (!c.stored) {
            // The whole text is compared, so the clerk must be told the right contract and the
            // right dates, not just that the car is busy.
            EXPECT_EQ(msgs.last().text, holderTold(QLatin1String(c.status), c.from, c.to));
            EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
            // Nothing of the refused save is kept, the number of the day included.
            EXPECT_TRUE(m.tag(K::orderKey).isEmpty());
            EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM OrderNoCounter")).toInt(), 0);
        }
    }
}

// Another desk holds the car from 12-20 to 12-22 and the window's own stored contract runs from
// 12-24 to 12-26. Each case changes something and saves again; the rule has to be asked when the
// change takes the car anew, and the contract must never be refused because of its own row.
TEST_F(CarBookingTest, AStoredContractIsCheckedWhenItsCarPeriodOrStateMakesANewBooking) {
    // `change` gets the id of the window's contract, for the cases that also alter the stored row
    // behind the window's back.
    const struct {
        const char* what;
        std::function<void(int own)> change;
        bool stored;
    } cases[] = {
        {"moved onto the other's days",
         [this](int) { period(K::startDate, K::startHour, K::startMin, QStringLiteral("2026-12-21 09:00")); },
         false},
        {"moved within free days",
         [this](int) { period(K::endDate, K::endHour, K::endMin, QStringLiteral("2026-12-27 09:00")); },
         true},
        {"moved onto its own days only",
         [this](int) { period(K::startDate, K::startHour, K::startMin, QStringLiteral("2026-12-24 12:00")); },
         true},
        {"given the end removed: open-ended over the later booking",
         [this](int) {
             // The contract runs from 12-24 to 12-26 and does not reach this booking. Once its end
             // is removed it runs on without limit and covers January 10.
             booking(car, QStringLiteral("0"), QStringLiteral("2027-01-10 09:00"),
                     QStringLiteral("2027-01-11 09:00"));
             for (K k : {K::endDate, K::endHour, K::endMin})
                 m.setText(k, QString());
             m.setText(K::rentType, QString::number(RentLongTerm));
         },
         false},
        {"given the busy car",
         [this](int) {
             // The other car is out from 12-23 to 12-25, which cuts into the window's 12-24 to
             // 12-26.
             booking(otherCar, QStringLiteral("2"), QStringLiteral("2026-12-23 09:00"),
                     QStringLiteral("2026-12-25 09:00"));
             useCar(otherCar);
         },
         false},
        {"a remark on a booking whose car went overdue on another rental",
         [this](int) {
             // The car should have been back on 12-15, so it would count as busy if asked. Only a
             // remark changes here, neither car, period nor state, so the save must go through
             // without being held up by that.
             booking(car, QStringLiteral("2"), QStringLiteral("2026-12-10 09:00"),
                     QStringLiteral("2026-12-15 09:00"));
             m.setText(K::remark, QStringLiteral("카시트 요청"));
         },
         true},
        {"moved while its car is out and overdue on another rental",
         [this](int) {
             // The same overdue rental, but now the end moves to 12-27. A changed period is a new
             // claim on the car, so the rule applies.
             booking(car, QStringLiteral("2"), QStringLiteral("2026-12-10 09:00"),
                     QStringLiteral("2026-12-15 09:00"));
             period(K::endDate, K::endHour, K::endMin, QStringLiteral("2026-12-27 09:00"));
         },
         false},
        {"a cancelled one taken up again",
         [this](int own) {
             // The stored row is cancelled and moved to 12-21 in one statement; being cancelled,
             // it may lie over the other booking. The window gets the same start below, so of
             // state and start only the state differs from the row when it is saved.
             shopSql(QStringLiteral(
                         "UPDATE RentOrder SET OrderStatus = '1', S_Dt = '2026-12-21' WHERE OrderID = ?"),
                     {own});
             period(K::startDate, K::startHour, K::startMin, QStringLiteral("2026-12-21 09:00"));
         },
         false},
        {"a temporary one taken up again over a booking made meanwhile",
         [this](int own) {
             // Made temporary first, so that the contract gives up its days and the booking on
             // 12-25 can be stored over them. The window still shows a reservation, and saving it
             // claims the days again.
             shopSql(QStringLiteral("UPDATE RentOrder SET OrderStatus = '9' WHERE OrderID = ?"), {own});
             booking(car, QStringLiteral("0"), QStringLiteral("2026-12-25 09:00"),
                     QStringLiteral("2026-12-25 18:00"));
         },
         false},
        {"dispatched while another is reserved for later",
         [this](int) {
             // A later reservation on January 10 does not overlap the rental ending on 12-26, so
             // handing the car out now is allowed.
             booking(car, QStringLiteral("0"), QStringLiteral("2027-01-10 09:00"),
                     QStringLiteral("2027-01-11 09:00"));
             state(QStringLiteral("2"));
         },
         true},
        {"dispatched while the car is out and overdue on another rental",
         [this](int) {
             // The car is still out on a rental due on 12-15, so it cannot go out a second time,
             // though the two written periods do not overlap.
             booking(car, QStringLiteral("2"), QStringLiteral("2026-12-10 09:00"),
                     QStringLiteral("2026-12-15 09:00"));
             state(QStringLiteral("2"));
         },
         false},
        {"cancelled", [this](int) { state(QStringLiteral("1")); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Stored before the window's contract, so that one has to pass the rule too when it is
        // first saved: it starts two days after this one ends.
        booking(car, QStringLiteral("0"), QStringLiteral("2026-12-20 09:00"),
                QStringLiteral("2026-12-22 09:00"));
        fresh(QStringLiteral("0"), QStringLiteral("2026-12-24 09:00"), QStringLiteral("2026-12-26 09:00"));
        const int own = stored();
        ASSERT_GT(own, 0);
        // The whole row as text, so that any changed column shows. The two edit-stamp columns are
        // taken out, as they would make rows differ for no reason of interest. Their keys are in
        // lower case because PostgreSQL folds unquoted column names.
        const QString before =
            shopScalar(
                QStringLiteral("SELECT (to_jsonb(r) - 'editdt' - 'updateadmincd')::text FROM RentOrder r "
                               "WHERE OrderID = ?"),
                {own})
                .toString();
        c.change(own);
        // Taken again after the change, because some cases update the stored row themselves; a
        // refused save is measured against this state and not against the first one.
        const QString prepared =
            shopScalar(
                QStringLiteral("SELECT (to_jsonb(r) - 'editdt' - 'updateadmincd')::text FROM RentOrder r "
                               "WHERE OrderID = ?"),
                {own})
                .toString();
        EXPECT_EQ(save(), c.stored ? OrderSaveEnd::Saved : OrderSaveEnd::Stopped);
        EXPECT_EQ(refused(), !c.stored);
        const QString after =
            shopScalar(
                QStringLiteral("SELECT (to_jsonb(r) - 'editdt' - 'updateadmincd')::text FROM RentOrder r "
                               "WHERE OrderID = ?"),
                {own})
                .toString();
        if (!c.stored) {
            EXPECT_EQ(after, prepared); // the refused save left the stored row as it was
        } else {
            // Compared with the row as first stored: an accepted change must really have reached
            // the database.
            EXPECT_NE(after, before);
        }
    }
}

// The other workstation: the save's own steps on its own connection (lock the car, write the
// contract, ask the rule with its own row left out), holding its transaction open until the window's
// save waits on the car's lock, then committing.
struct Workstation {
    // The thread writes these fields and the test reads them only after join(), so they need no
    // lock. `error` keeps the first failure noted by the later steps; an empty one means that each
    // step went through.
    QString error;
    // True when the rule found the car free for this desk, which is also the condition for
    // committing.
    bool booked = false;
    bool sawWaiting = false;
};

// Opens its connections itself, since a Qt database connection may be used only in the thread that
// made it.
void OtherWorkstation(const QString& db, int car, const QString& from, const QString& to,
                      std::barrier<>& ready, Workstation* out) {
    const TestServer& s = TestServer::get();
    // Two connections are needed: one sits in the open transaction, and the other watches from
    // outside it, because PostgreSQL may keep showing the same activity snapshot within one
    // transaction.
    for (const char* name : {"booking_other", "booking_watch"}) {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QLatin1String(name));
        c.setHostName(s.host);
        c.setPort(s.port.toInt());
        c.setUserName(s.user);
        c.setPassword(s.password);
        c.setDatabaseName(db);
        if (!c.open())
            out->error = c.lastError().text();
    }
    {
        // This block ends before the connections are removed: Qt wants no QSqlDatabase or
        // QSqlQuery object of a connection to be alive by then.
        QSqlDatabase c = QSqlDatabase::database(QStringLiteral("booking_other"), false);
        QSqlQuery q(c);
        // `ok` carries the outcome from step to step. After a failure the rest is skipped, but the
        // barrier below is still reached; otherwise the test's main thread would wait there for
        // ever.
        bool ok = out->error.isEmpty() && q.exec(QStringLiteral("BEGIN"));
        if (ok) {
            // The lock is taken before anything is written and lasts until the transaction ends,
            // so a save of the same car has to queue behind it.
            q.prepare(CarRowLockSql());
            q.addBindValue(car);
            ok = q.exec();
        }
        int own = 0;
        if (ok) {
            q.prepare(QStringLiteral(
                "INSERT INTO RentOrder (OrderNo, OrderStatus, CarID, SgCheck, S_Dt, S_Time, "
                "S_Min, E_Dt, E_Time, E_Min, RegDt) VALUES ('S-OTHER', '0', ?, '0', ?, ?, ?, ?, "
                "?, ?, now()) RETURNING OrderID"));
            // The order must match the placeholders: the car, then date, hour and minute of the
            // start, then the same of the end.
            for (const QVariant& v : QVariantList{car, from.left(10), from.mid(11, 2), from.mid(14, 2),
                                                  to.left(10), to.mid(11, 2), to.mid(14, 2)})
                q.addBindValue(v);
            ok = q.exec() && q.next();
            own = ok ? q.value(0).toInt() : 0;
        }
        if (ok) {
            BusyCarRule rule;
            rule.period = {RentPeriod::Full, QDateTime::fromString(from, QStringLiteral("yyyy-MM-dd HH:mm")),
                           QDateTime::fromString(to, QStringLiteral("yyyy-MM-dd HH:mm"))};
            // The contract is already inserted at this point and visible to its own transaction.
            // Without leaving it out, it would make the car look busy to itself.
            rule.excludeOrderId = own;
            rule.excludeWholly = true;
            // The list starts with the car because its placeholder comes first in the text;
            // BusyCarsSql() then adds the values for the placeholders it writes. Both are bound in
            // that order.
            QVariantList params{car};
            q.prepare(QStringLiteral("SELECT CAST(? AS integer) IN (") + BusyCarsSql(rule, &params) +
                      QStringLiteral(")"));
            for (const QVariant& v : params)
                q.addBindValue(v);
            ok = q.exec() && q.next();
            // The query answers whether the car is among the busy ones, so a true value means not
            // booked.
            out->booked = ok && !q.value(0).toBool();
        }
        // Reached with the lock held and the contract written but not committed. Only then may the
        // window's save begin, so it cannot get to the car first.
        ready.arrive_and_wait();
        // The window's save now runs: wait until the server shows it waiting on a lock.
        QSqlQuery watch(QSqlDatabase::database(QStringLiteral("booking_watch"), false));
        QElapsedTimer timer;
        timer.start();
        // Ends after ten seconds at the latest, so a save that never waits does not hang the test;
        // `sawWaiting` then stays false and the test reports it.
        while (ok && !out->sawWaiting && timer.elapsed() < 10000) {
            // Looks at sessions of this database alone, so a wait in another test database is not
            // mistaken for the save's.
            if (watch.exec(
                    QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                   "AND wait_event_type = 'Lock'")) &&
                watch.next() && watch.value(0).toInt() > 0)
                out->sawWaiting = true;
            else
                QThread::msleep(20);
        }
        // Lets go of the watching connection before it is removed below; the same is done for the
        // other query at the end of the block.
        watch = QSqlQuery();
        // Ending the transaction frees the car's row and wakes the window's save, which then sees
        // the committed booking or, after a rollback, none.
        if (ok)
            ok = q.exec(out->booked ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
        // An error from opening a connection is kept, since it explains the failures that follow
        // from it.
        if (!ok && out->error.isEmpty())
            out->error = q.lastError().text();
        q = QSqlQuery();
    }
    for (const char* name : {"booking_other", "booking_watch"}) {
        QSqlDatabase::database(QLatin1String(name), false).close();
        QSqlDatabase::removeDatabase(QLatin1String(name));
    }
}

// The window keeps the period that SetUp() gives it, 12-20 09:00 to 12-22 09:00. The other desk's
// booking from 12-21 overlaps it, the one from 12-23 does not. In both cases the save has to wait
// for the lock; only the answer after the wait differs.
TEST_F(CarBookingTest, TwoWorkstationsBookingOneCarAtTheSameMoment) {
    const struct {
        const char* what;
        const char* otherFrom;
        const char* otherTo;
        bool bothStored;
    } cases[] = {
        {"overlapping periods", "2026-12-21 09:00", "2026-12-23 09:00", false},
        {"periods apart", "2026-12-23 09:00", "2026-12-24 09:00", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Two parties: this thread and the other workstation.
        std::barrier<> ready(2);
        Workstation other;
        std::thread t(OtherWorkstation, shopDb(), car, QString::fromLatin1(c.otherFrom),
                      QString::fromLatin1(c.otherTo), std::ref(ready), &other);
        // Returns once the other desk holds the lock on the car, so the save below is sure to run
        // into it.
        ready.arrive_and_wait();
        const OrderSaveEnd end = save();
        // Must come before `other` is read, as the thread may still be writing to it.
        t.join();
        ASSERT_TRUE(other.error.isEmpty()) << other.error.toStdString();
        EXPECT_TRUE(other.booked);
        // The window's save met the other's lock on the car instead of reading past its booking.
        EXPECT_TRUE(other.sawWaiting);
        EXPECT_EQ(end, c.bothStored ? OrderSaveEnd::Saved : OrderSaveEnd::Stopped);
        EXPECT_EQ(refused(), !c.bothStored);
        EXPECT_EQ(count(QStringLiteral("CarID = %1 AND OrderStatus = '0'").arg(car)), c.bothStored ? 2 : 1);
        // The other desk was first and keeps its contract, whatever becomes of the window's.
        EXPECT_EQ(count(QStringLiteral("OrderNo = 'S-OTHER'")), 1);
    }
}

// A writer past the car's lock books the car, or puts it out on another contract, while the window
// saves: the database refuses the save's row and the clerk reads the window's own busy message.
TEST_F(CarBookingTest, ARefusalOfTheDatabaseIsToldAsTheBusyCar) {
    // In the first case the two periods overlap. In the second they do not, 12-10 to 12-15 against
    // 12-20 to 12-22, so the refusal there comes from the car being out on two contracts at once.
    const struct {
        const char* what;
        const char* from; // the other desk's temporary contract, which it takes up as `state`
        const char* to;
        const char* state;
        const char* newStatus; // the window's new contract, 2026-12-20 09:00 to 2026-12-22 09:00
    } cases[] = {
        {"a reservation over its period", "2026-12-21 09:00", "2026-12-21 18:00", "0", "0"},
        {"the car put out on another contract", "2026-12-10 09:00", "2026-12-15 09:00", "2", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // This sets the window up first, so that the contract booked next has the last number, the
        // one holderTold() names.
        fresh(QString::fromLatin1(c.newStatus), QStringLiteral("2026-12-20 09:00"), QStringLiteral("2026-12-22 09:00"));
        // A temporary contract holds no car, so the window's own check finds the car free and the
        // save goes on to write its row.
        const int temporary =
            booking(car, QStringLiteral("9"), QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        // Declared outside the block because it is checked after the second desk has gone.
        OrderSaveEnd end = OrderSaveEnd::Saved;
        {
            // Changes the state of the temporary contract without taking the car's lock first, and
            // commits. The save can therefore not learn of it by waiting for the car's row.
            SecondDesk desk(shopDb(),
                            {{QStringLiteral("UPDATE RentOrder SET OrderStatus = ? WHERE OrderID = ?"),
                              {QString::fromLatin1(c.state), temporary}}},
                            SecondDesk::Then::Commit);
            end = save();
            desk.finish();
            EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
            // Shows that the two really met: the save was seen waiting on the second desk's change
            // before that was committed.
            EXPECT_TRUE(desk.sawWaiter());
        }
        EXPECT_EQ(end, OrderSaveEnd::Stopped);
        ASSERT_TRUE(refused());
        // The database's refusal must be turned into the message that the rule would have given,
        // with the other contract's number and dates.
        EXPECT_EQ(msgs.last().text, holderTold(QLatin1String(c.state), c.from, c.to));
        EXPECT_EQ(count(QStringLiteral("OrderNo NOT LIKE 'X%'")), 0);
    }
}

// Contracts stored before the rules that already break them are named, and each rule waits for its
// contracts to be mended.
TEST_F(CarBookingTest, TheDatabaseRulesWaitForContractsThatAlreadyBreakThem) {
    // Counts the two rules in the catalog: the constraint against overlapping holds and the index
    // for one rental out per car. The result is 2 with both in place. The names are in lower case
    // because PostgreSQL stores unquoted names that way.
    auto ruled = [] {
        return shopScalar(QStringLiteral("SELECT (SELECT count(*) FROM pg_constraint WHERE conname = "
                                         "'rentorder_carhold_excl') + (SELECT count(*) FROM pg_class WHERE "
                                         "relname = 'rentorder_oneout')"))
            .toInt();
    };
    ASSERT_EQ(ruled(), 2);
    // Both rules are taken away first, or the contracts that break them could not be stored.
    shopSql(QStringLiteral("ALTER TABLE RentOrder DROP CONSTRAINT RentOrder_CarHold_excl"));
    shopSql(QStringLiteral("DROP INDEX RentOrder_OneOut"));
    // Out from 12-14 to 12-18 and reserved from 12-17: the two holds overlap, but the car is out
    // only once, so this pair breaks just the first rule.
    booking(car, QStringLiteral("2"), QStringLiteral("2026-12-14 09:00"), QStringLiteral("2026-12-18 09:00"));
    const int over = booking(car, QStringLiteral("0"), QStringLiteral("2026-12-17 09:00"),
                             QStringLiteral("2026-12-19 09:00"));
    // Two rentals out whose periods lie apart, 12-01 to 12-05 and 12-08 to 12-12: this pair breaks
    // just the rule of one rental out per car.
    booking(otherCar, QStringLiteral("2"), QStringLiteral("2026-12-01 09:00"), QStringLiteral("2026-12-05 09:00"));
    const int twice = booking(otherCar, QStringLiteral("2"), QStringLiteral("2026-12-08 09:00"),
                              QStringLiteral("2026-12-12 09:00"));
    // False as long as either rule is still waiting.
    EXPECT_FALSE(shopScalar(QStringLiteral("SELECT dbo.sp_AddCarHoldRule()")).toBool());
    EXPECT_EQ(ruled(), 0);
    // With the second rental returned, the other car is out only once, so the index can be made
    // even though the constraint still has to wait.
    shopSql(QStringLiteral("UPDATE RentOrder SET OrderStatus = '3' WHERE OrderID = ?"), {twice});
    EXPECT_FALSE(shopScalar(QStringLiteral("SELECT dbo.sp_AddCarHoldRule()")).toBool());
    EXPECT_EQ(ruled(), 1); // a car out once; the holds still overlap
    // On the other car the reservation from 12-17 to 12-19 meets nothing, as that car's remaining
    // rental out ends on 12-05. The last overlap is gone.
    shopSql(QStringLiteral("UPDATE RentOrder SET CarID = ? WHERE OrderID = ?"), {otherCar, over});
    EXPECT_TRUE(shopScalar(QStringLiteral("SELECT dbo.sp_AddCarHoldRule()")).toBool());
    EXPECT_EQ(ruled(), 2);
    // Called once more with both rules in place, it still answers true, so it may be run
    // repeatedly.
    EXPECT_TRUE(shopScalar(QStringLiteral("SELECT dbo.sp_AddCarHoldRule()")).toBool());
}

// Two writers that take no lock and ask no rule, storing contracts at one moment: the database keeps
// one hold per car over any minute, and a car out on one contract at a time.
TEST_F(CarBookingTest, TheDatabaseKeepsOneHoldOfACarWhoeverWrites) {
    // Both ends of a period belong to it: a start at 09:00 collides with an end at 09:00, while
    // 09:01 is free. Unlike the window's rule, the constraint knows no clock, so a rental out
    // blocks its written period and nothing after it. Two rentals out of one car are refused even
    // with periods apart.
    const struct {
        const char* what;
        const char* first[3];  // state, start, end ("" no end)
        const char* second[3];
        bool sameCar;
        bool both;
    } cases[] = {
        {"two reservations overlapping", {"0", "2026-12-20 09:00", "2026-12-22 09:00"},
         {"0", "2026-12-21 09:00", "2026-12-23 09:00"}, true, false},
        {"two reservations touching at a minute", {"0", "2026-12-20 09:00", "2026-12-22 09:00"},
         {"0", "2026-12-22 09:00", "2026-12-23 09:00"}, true, false},
        {"two reservations apart", {"0", "2026-12-20 09:00", "2026-12-22 09:00"},
         {"0", "2026-12-22 09:01", "2026-12-23 09:00"}, true, true},
        {"a reservation over a rental out", {"2", "2026-12-20 09:00", "2026-12-22 09:00"},
         {"0", "2026-12-21 09:00", "2026-12-23 09:00"}, true, false},
        {"a reservation after a rental out is due back", {"2", "2026-12-20 09:00", "2026-12-22 09:00"},
         {"0", "2026-12-22 09:01", "2026-12-23 09:00"}, true, true},
        {"a reservation before a rental out", {"2", "2026-12-20 09:00", "2026-12-22 09:00"},
         {"0", "2026-12-18 09:00", "2026-12-19 09:00"}, true, true},
        {"a reservation after an open-ended rental out", {"2", "2026-12-20 09:00", ""},
         {"0", "2027-06-01 09:00", "2027-06-02 09:00"}, true, false},
        {"an open-ended reservation and a later one", {"0", "2026-12-20 09:00", ""},
         {"0", "2027-06-01 09:00", "2027-06-02 09:00"}, true, false},
        {"one car out twice, its periods apart", {"2", "2026-12-01 09:00", "2026-12-05 09:00"},
         {"2", "2026-12-20 09:00", "2026-12-22 09:00"}, true, false},
        {"two cars out", {"2", "2026-12-20 09:00", "2026-12-22 09:00"}, {"2", "2026-12-20 09:00", "2026-12-22 09:00"},
         false, true},
        {"a temporary contract beside a rental out", {"2", "2026-12-20 09:00", "2026-12-22 09:00"},
         {"9", "2026-12-21 09:00", "2026-12-23 09:00"}, true, true},
        {"a returned rental beside a reservation", {"3", "2026-12-20 09:00", "2026-12-22 09:00"},
         {"0", "2026-12-21 09:00", "2026-12-23 09:00"}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Station 0 writes for the first car and station 1 for the same or the other one,
        // depending on the case.
        const int cars[2] = {car, c.sameCar ? car : otherCar};
        const char* const* rows[2] = {c.first, c.second};
        // Atomic because both stations may raise it at the same time.
        std::atomic<int> refusedByRule{0};
        // Each station returns an empty text for success or the error's text, and only errors are
        // expected in the list. Which of the two stations loses is left open, since either may be
        // first.
        const QStringList errors = RunStationsAtOnce(2, shopDb(), [&](int i, QSqlQuery& q) {
            const QString from = QString::fromLatin1(rows[i][1]), to = QString::fromLatin1(rows[i][2]);
            auto part = [](const QString& t, int n) {
                return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                   : QVariant(n == 0 ? t.left(10) : n == 1 ? t.mid(11, 2) : t.mid(14, 2));
            };
            q.prepare(QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, CarID, S_Dt, S_Time, S_Min, E_Dt, "
                                     "E_Time, E_Min, RegDt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, now())"));
            for (const QVariant& v : QVariantList{QStringLiteral("W%1").arg(i), QString::fromLatin1(rows[i][0]),
                                                  cars[i], part(from, 0), part(from, 1), part(from, 2), part(to, 0),
                                                  part(to, 1), part(to, 2)})
                q.addBindValue(v);
            if (q.exec())
                return QString();
            // Each insert's check of the exclusion may wait for the other's row; two such waits end
            // in the server's deadlock report, which refuses one of them all the same.
            const QString state = q.lastError().nativeErrorCode();
            // These are PostgreSQL's codes for an exclusion violation, a unique violation and a
            // detected deadlock. An error with another code is not counted here, so the comparison
            // below fails for it.
            if (state == QLatin1String("23P01") || state == QLatin1String("23505") || state == QLatin1String("40P01"))
                ++refusedByRule;
            return q.lastError().text();
        });
        // Exactly one station has to fail where the two cannot both stand: two failures would mean
        // that a free car was refused to both.
        EXPECT_EQ(errors.size(), c.both ? 0 : 1) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(refusedByRule.load(), c.both ? 0 : 1);
        // The stored rows are counted as well, so the outcome does not rest on the error reports
        // alone.
        EXPECT_EQ(count(QStringLiteral("OrderNo LIKE 'W%'")), c.both ? 2 : 1);
    }
}

} // namespace
