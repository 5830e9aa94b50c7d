// The contract save over the model: the checks and their messages, the status rules, the parties'
// customer rows, the contract row, what follows it, the refresh of the opener and the one
// transaction around the writes.
#include "DelayProxy.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/app/OpenForms.h"
#include "core/app/SmsHandOff.h"
#include "core/db/DBConnect.h"
#include "core/db/RowVersion.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/text/CodeText.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/OrderRecord.h"
#include "rental/contract/save/OrderSave.h"
#include "rental/contract/save/OrderWrite.h"
#include "rental/contract/save/SetOrder.h"
#include "rental/contract/ui/OpenOrder.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <barrier>
#include <functional>
#include <thread>

namespace {

using K = OrderKey;

// A resident registration number with a valid check digit from its first twelve digits.
QString regNo(const QString& twelve, bool valid = true) {
    // The twelve digits are weighted 2 to 9 and then 2 to 5. For 800101123456 the products add up
    // to 122; 122 % 11 is 1, 11 - 1 is 10, and its last digit 0 is the check digit, giving
    // 800101-1234560.
    static const int w[12] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (twelve[i].unicode() - u'0') * w[i];
    // The remainder runs from 0 to 10, so the difference runs from 11 down to 1; the last % 10
    // turns 11 into 1 and 10 into 0 and keeps the result to one digit.
    int check = (11 - sum % 11) % 10;
    // Moving the digit on by one, with 9 wrapping to 0, always gives a wrong check digit and
    // leaves the birth date and the seventh digit as they were.
    if (!valid)
        check = (check + 1) % 10;
    return twelve.left(6) + u'-' + twelve.mid(6) + QString::number(check);
}

// The fixture holds what one contract window would hold: the model with the boxes and the vars
// that carry state from one save to the next. SetUp leaves a valid new reservation, so a test
// changes just the boxes its rule is about and then calls save().
class OrderSaveTest : public DbTest {
protected:
    MessageCapture msgs;
    OrderModel m;
    // SaveOrder reads and changes these. A test that saves twice has to set the old status and
    // dates itself where the real window would have loaded them again.
    OrderSaveVars vars;
    QList<AutoSms> sent;
    // The sender found at the first SetUp, put back by TearDown.
    AutoSmsSender previousSender;
    bool senderSet = false;
    // A fixed present two days before the planned start. Tests that compare a stored time with
    // OfficeNow() to the minute would otherwise fail now and then when the minute turns between
    // the two readings.
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(10, 15))};

    // Besides the usual run before each test, this is called by hand for each case of a table, so
    // it must bring the rows, globals, boxes, vars and captured messages back to the start every
    // time.
    void SetUp() override {
        DbTest::SetUp();
        // Many checks read a table without a WHERE, such as the Mile of the one car, and count
        // rows; they hold only when the rows of the previous case are gone.
        for (const char* t : {"RentOrder", "Customer", "Car", "OrderNoCounter"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // These globals outlive the fixture, so values left by an earlier test are reset here.
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        gRentAmt.clear();
        setup(QStringLiteral("StpType2 = '1'"));
        // A second call would get back this fixture's own lambda as the previous sender. TearDown
        // would then install a function whose captured this is already destroyed.
        if (!senderSet) // SetUp runs again inside tables of cases
            previousSender = SetAutoSmsSender([this](const AutoSms& s) { sent << s; });
        senderSet = true;
        sent.clear();
        msgs.clear();
        m.clear();
        // In this list the position happens to equal the code, but state() searches by the code,
        // so tests don't depend on the order.
        m.setItems(K::status, {{QStringLiteral("예약접수"), 0},
                               {QStringLiteral("예약취소"), 1},
                               {QStringLiteral("출차중"), 2},
                               {QStringLiteral("반납처리"), 3},
                               {QStringLiteral("대여완료"), 4},
                               {QStringLiteral("대여취소"), 5}});
        m.setText(K::rentType, QStringLiteral("0"));
        state(QStringLiteral("0"));
        // The period is exactly two days, 20 December 09:00 to 22 December 09:00, and it lies
        // after the fixed present.
        m.setText(K::startDate, QStringLiteral("2026-12-20"));
        m.setText(K::startHour, QStringLiteral("09"));
        m.setText(K::startMin, QStringLiteral("00"));
        m.setText(K::endDate, QStringLiteral("2026-12-22"));
        m.setText(K::endHour, QStringLiteral("09"));
        m.setText(K::endMin, QStringLiteral("00"));
        m.setText(K::renterName, QStringLiteral("홍길동"));
        m.setText(K::renterMobile, QStringLiteral("010-1234-5678"));
        vars = {};
        // A new contract: the next save inserts a row. stored() turns this off to test changes to
        // an existing one.
        vars.pboolAdd = true;
    }
    void TearDown() override {
        // The sender in place captures this fixture, so it has to be taken out before the fixture
        // is destroyed.
        SetAutoSmsSender(previousSender);
        CloseDB();
        DbTest::TearDown();
    }
    // Leaves exactly one Setup row with automatic contract numbers on, then applies the caller's
    // assignments. These are pasted in as SQL, so one call can set several columns and can also
    // switch AutoOrderNo off again. Whatever an earlier call had set is lost.
    void setup(const QString& assignments) {
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral(
            "INSERT INTO Setup (CompanyNm, AutoOrderNo, RegDt) VALUES ('오르베사렌트카', '1', now())"));
        shopSql(QStringLiteral("UPDATE Setup SET ") + assignments);
        // The program works from settings it has read, so a changed row has no effect until both
        // are read again. Tests that update Setup directly call ReadSmsSetup() themselves for the
        // same reason.
        ReadSetupData();
        ReadSmsSetup();
    }
    // Chooses the status by its code, as the stored column has it. A code that is not in the list
    // leaves the earlier choice standing.
    void state(const QString& code) {
        const QList<ComboItem>& items = m.items(K::status);
        for (int i = 0; i < items.size(); ++i)
            if (QString::number(items[i].data) == code)
                m.choose(K::status, i);
    }
    // Saves without hooks, so no window is asked to close; tests that need one call SaveOrder
    // themselves.
    OrderSaveEnd save() { return SaveOrder(m, vars); }
    // The reading is the caller's, the fuel starts at 50. The returned id belongs in the tag of
    // the model box, which is how a save knows its car.
    int car(qint64 mile) {
        return shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, Mile, RemainFuel) VALUES "
                                         "('12가3456', '1', ?, 50) RETURNING CarID"),
                          {mile})
            .toInt();
    }
    // The 500 points and level 7 are starting values that later checks build on: they show whether
    // a save kept them, added to them or replaced them.
    int customer(const QString& name, const QString& jumin) {
        return shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, JuminNo, UsePoint, CustLevel) "
                                         "VALUES (?, ?, 500, 7) RETURNING CustCd"),
                          {name, jumin})
            .toInt();
    }
    // A table name cannot be a bound parameter, so it is joined into the statement; pass only
    // fixed names.
    qint64 count(const QString& table) {
        return shopScalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
    }
    // Reads the contract with the highest id, the one inserted last. The column may be an
    // expression, as where date, hour and minute are joined.
    QVariant order(const QString& column) {
        return shopScalar(QStringLiteral("SELECT ") + column +
                          QStringLiteral(" FROM RentOrder ORDER BY OrderID DESC LIMIT 1"));
    }
    // A stored contract shown in the model as the loader leaves it.
    void stored(const QString& status, int carId = 0) {
        // A failed ASSERT in a helper leaves the helper only. The calling test goes on, with the
        // old values below not set.
        ASSERT_EQ(save(), OrderSaveEnd::Saved);
        vars.pboolAdd = false;
        // The save compares the boxes with these old values, so they take the values just stored;
        // a test that changes a box afterwards makes exactly that one a change.
        vars.strOldStatus = status;
        vars.strOldSDt = m.text(K::startDate);
        vars.strOldEDt = m.text(K::endDate);
        vars.strOldCarNm = m.text(K::model);
        // The tag carries the car's id and the text its name. The old name gets the same text, so
        // the car does not count as exchanged in the next save.
        if (carId) {
            m.setTag(K::model, QString::number(carId));
            m.setText(K::model, QStringLiteral("아반떼"));
            vars.strOldCarNm = QStringLiteral("아반떼");
        }
        // Status and car are written directly, which gets the contract into any state without
        // passing the checks that lead there. There is no WHERE, so call this while the table
        // holds one contract. Without a car a null of integer type is bound.
        shopSql(QStringLiteral("UPDATE RentOrder SET OrderStatus = ?, CarID = ?"),
                {status, carId ? QVariant(carId) : QVariant(QMetaType(QMetaType::Int))});
        state(status);
        // What the first save showed and sent is dropped, so a test can count from zero.
        msgs.clear();
        sent.clear();
    }
    // The database server's day as the automatic numbers carry it.
    static QString serverDay() {
        // Contract numbers take the day from the database server's clock in the office's time
        // zone. The fixed clock of the fixture has no part in it, so expected numbers must be
        // built from this and not from December 2026.
        return shopScalar(QStringLiteral("SELECT to_char(now() AT TIME ZONE ?, 'YYYYMMDD')"), {gInstall.timeZone})
            .toString();
    }
    // The window made ready for another new contract of the same renter.
    void again() {
        // The renter's tag stays, so the next contract uses the customer row already written. The
        // key and number of the last contract go.
        vars.pboolAdd = true;
        m.setTag(K::orderKey, QString());
        m.setText(K::orderNo, QString());
    }
    // The three boxes of a return: the time, the reading at departure and the reading on arrival.
    // An empty text leaves that box blank, which some tests need.
    void returned(const QString& outDt, const QString& preMile, const QString& curMile) {
        m.setText(K::returnTime, outDt);
        m.setText(K::startMile, preMile);
        m.setText(K::returnMile, curMile);
    }
};

// Every case ends as Stopped, so the result alone says nothing. The title tells which check
// stopped it: a bad time names its own box, while a good one gets as far as the missing renter
// name.
TEST_F(OrderSaveTest, HoursAndMinutesTakeTwoDigitsOnly) {
    const struct {
        K key;
        const char* text;
        const char16_t* title; // null: passes to the next check
    } cases[] = {
        {K::startHour, "9", u"대여 예정시간"},  {K::startHour, "09", nullptr},
        {K::startHour, "24", u"대여 예정시간"}, {K::endHour, "23", nullptr},
        {K::endHour, "7시", u"반납 예정시간"},  {K::startMin, "7", u"대여예정 (분)"},
        {K::startMin, "60", u"대여예정 (분)"},  {K::startMin, "07", nullptr},
        {K::startMin, "59", nullptr},           {K::startMin, "-1", u"대여예정 (분)"},
        {K::endMin, "5분", u"반납예정 (분)"},
    };
    m.setText(K::renterName, QString()); // a passing time ends at the required name
    for (const auto& c : cases) {
        // SetUp fills the name in again, so it has to be emptied once more before each case.
        SetUp();
        m.setText(K::renterName, QString());
        m.setText(c.key, QString::fromUtf8(c.text));
        msgs.clear();
        EXPECT_EQ(save(), OrderSaveEnd::Stopped);
        // Exactly one message: the save ends at the first refusal and does not go on to complain
        // about the name as well.
        ASSERT_EQ(msgs.count(), 1) << c.text;
        EXPECT_EQ(msgs.last().title, c.title ? QString::fromUtf16(c.title) : QStringLiteral("필수항목"))
            << c.text;
    }
    SetUp();
    // A single digit is refused although 9 is a valid hour; only 09 passes.
    m.setText(K::startHour, QStringLiteral("9"));
    save();
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("잘못된 대여시간입니다. 24시간제 (00~23시)의 형식으로 입력하여 주십시오.!"));
    EXPECT_EQ(count(QStringLiteral("RentOrder")), 0);
}

// Which parts of the period are required depends on status and rental type. Types 1 and 3 may be
// reserved with no end, and cancelled contracts need no period at all, but an end that is given
// must come after the start.
TEST_F(OrderSaveTest, APeriodThatFormsNoTimeIsNeverStored) {
    // The order matches the six texts f of each case, so box i is filled from f[i].
    const K keys[6] = {K::startDate, K::startHour, K::startMin, K::endDate, K::endHour, K::endMin};
    const struct {
        const char* what;
        const char* state;
        int rentType;
        const char* f[6];
        const char* title; // null: stored
        K focus;
    } cases[] = {
        {"reserved without a start", "0", 0, {"", "", "", "2026-12-22", "09", "00"}, "대여일시", K::startDate},
        {"out without a start hour", "2", 0, {"2026-12-20", "", "00", "2026-12-22", "09", "00"}, "대여시간", K::startHour},
        {"returned without an end minute", "3", 0, {"2026-12-20", "09", "00", "2026-12-22", "09", ""}, "반납시간(분)", K::endMin},
        {"completed without an end", "4", 0, {"2026-12-20", "09", "00", "", "", ""}, "반납일시", K::endDate},
        {"an end day before the start", "0", 0, {"2026-12-20", "09", "00", "2026-12-19", "09", "00"}, "반납일시", K::endDate},
        {"an end hour before the start", "0", 0, {"2026-12-20", "09", "00", "2026-12-20", "08", "50"}, "반납일시", K::endHour},
        {"an end at the start", "2", 0, {"2026-12-20", "09", "00", "2026-12-20", "09", "00"}, "반납일시", K::endHour},
        {"a replacement reserved ending before it starts", "0", 1, {"2026-12-20", "09", "00", "2026-12-20", "08", "00"}, "반납일시", K::endHour},
        {"a replacement reserved without an end", "0", 1, {"2026-12-20", "09", "00", "", "", ""}, nullptr, K::startDate},
        {"a long-term rental reserved without an end", "0", 3, {"2026-12-20", "09", "00", "", "", ""}, nullptr, K::startDate},
        {"a cancelled rental without a period", "5", 0, {"", "", "", "", "", ""}, nullptr, K::startDate},
        {"a cancelled reservation without a period", "1", 0, {"", "", "", "", "", ""}, nullptr, K::startDate},
    };
    for (const auto& c : cases) {
        SetUp();
        m.setText(K::rentType, QString::number(c.rentType));
        state(QString::fromUtf8(c.state));
        for (int i = 0; i < 6; ++i)
            m.setText(keys[i], QString::fromUtf8(c.f[i]));
        // Collects the boxes the model asks to focus; the last request is where the user ends up.
        QList<OrderKey> focus;
        // The lambda refers to a list that lives for one pass of the loop while the model lives
        // on. It has no receiver object that would end the connection, so it is cut by hand right
        // after the save.
        const auto link = QObject::connect(&m, &OrderModel::focusWanted, [&focus](OrderKey k, bool) { focus << k; });
        msgs.clear();
        const OrderSaveEnd end = save();
        QObject::disconnect(link);
        if (!c.title) {
            // The message text is added to the failure output, since a case that should have been
            // stored is otherwise hard to explain.
            EXPECT_EQ(end, OrderSaveEnd::Saved) << c.what << " " << (msgs.count() ? msgs.last().text.toStdString() : std::string());
            EXPECT_EQ(count(QStringLiteral("RentOrder")), 1) << c.what;
            continue;
        }
        EXPECT_EQ(end, OrderSaveEnd::Stopped) << c.what;
        EXPECT_EQ(count(QStringLiteral("RentOrder")), 0) << c.what;
        // One message and not a chain of them, naming the box in both title and text.
        ASSERT_EQ(msgs.count(), 1) << c.what;
        EXPECT_EQ(msgs.last().title, QString::fromUtf8(c.title)) << c.what;
        EXPECT_TRUE(msgs.last().text.contains(QString::fromUtf8(c.title))) << c.what;
        ASSERT_FALSE(focus.isEmpty()) << c.what;
        EXPECT_EQ(int(focus.last()), int(c.focus)) << c.what;
        for (int i = 0; i < 6; ++i) // nothing typed is cleared
            EXPECT_EQ(m.text(keys[i]), QString::fromUtf8(c.f[i])) << c.what << " box " << i;
    }

    // A direct registration's blank start is the present: its end must come after it.
    SetUp();
    // With pStep 2 an empty start is allowed and the save takes the present for it.
    vars.pStep = 2;
    for (K key : {K::startDate, K::startHour, K::startMin})
        m.setText(key, QString());
    const QDateTime now = OfficeNow();
    m.setText(K::endDate, DateText(now.date()));
    // The minute box still holds 00, so an hour back is before the present: at 10:15 the end would
    // be 09:00 of the same day.
    m.setText(K::endHour, now.addSecs(-3600).toString(QStringLiteral("HH")));
    EXPECT_EQ(save(), OrderSaveEnd::Stopped);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("반납일시"));
    // The present used for the check must not stay behind in the boxes after a refusal. A later
    // attempt would otherwise start from the time of the failed one.
    EXPECT_TRUE(m.text(K::startDate).isEmpty());
    // The same hour on the next day comes after the present, so nothing else has to change for the
    // save to pass.
    m.setText(K::endDate, DateText(now.date().addDays(1)));
    msgs.clear();
    EXPECT_EQ(save(), OrderSaveEnd::Saved) << (msgs.count() ? msgs.last().text.toStdString() : std::string());
    // The start is stored in three columns, joined here to compare with the present to the minute.
    EXPECT_EQ(order(QStringLiteral("S_Dt || ' ' || S_Time || ':' || S_Min")).toString(),
              now.toString(QStringLiteral("yyyy-MM-dd HH:mm")));

    // A return recorded before the dispatch is not stored either.
    SetUp();
    const int carId = car(10000);
    m.setTag(K::model, QString::number(carId));
    m.setText(K::rent, QStringLiteral("100,000"));
    stored(QStringLiteral("2"), carId);
    // Taken before the refused save, so that the check at the end shows the stored return time
    // untouched.
    const QString before = order(QStringLiteral("OutDt")).toString();
    state(QStringLiteral("3"));
    m.setText(K::dispatchTime, QStringLiteral("2026-12-20 09:00"));
    // The return comes 30 minutes before the dispatch at 09:00. The readings rise from 10,500 to
    // 10,900 and a rent is set, so the order of the two times is the only thing left to refuse.
    returned(QStringLiteral("2026-12-20 08:30"), QStringLiteral("10,500"), QStringLiteral("10,900"));
    EXPECT_EQ(save(), OrderSaveEnd::Stopped);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("반납일시 오류!!!"));
    // The row keeps status 2 although the box already shows 3.
    EXPECT_EQ(order(QStringLiteral("OrderStatus")).toString(), QStringLiteral("2"));
    EXPECT_EQ(order(QStringLiteral("OutDt")).toString(), before);
}

// Equal readings, 51,000 against 51,000, are the limit and raise no question.
TEST_F(OrderSaveTest, DispatchOdometerBelowTheCarsAsksAndYesWritesIt) {
    // The car's record against the dispatch's 51,000: asked only when the record shows more; the
    // contract is stored whatever the answer, the car's record written down only on yes.
    const struct {
        qint64 carMile;
        MsgAnswer answer;
        bool asked;
        qint64 after;
    } cases[] = {
        {52000, MsgAnswer::Yes, true, 51000},
        {52000, MsgAnswer::No, true, 52000},
        {51000, MsgAnswer::Yes, false, 51000},
        {50000, MsgAnswer::Yes, false, 50000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carMile);
        SetUp();
        // SetUp deleted the last case's car, so a new one is made and its new id goes into the
        // tag.
        const int carId = car(c.carMile);
        m.setTag(K::model, QString::number(carId));
        state(QStringLiteral("2"));
        m.setText(K::startMile, QStringLiteral("51,000"));
        // An answer is prepared only where a question is expected.
        if (c.asked)
            msgs.answer(c.answer);
        EXPECT_EQ(save(), OrderSaveEnd::Saved);
        // A finished save shows a message of its own too, so it is the title of the first box that
        // decides whether the question came.
        const bool asked =
            !msgs.shown().isEmpty() && msgs.shown()[0].title == QStringLiteral("배차시 출발계기");
        EXPECT_EQ(asked, c.asked);
        if (asked) {
            EXPECT_TRUE(msgs.shown()[0].text.startsWith(QStringLiteral(
                "배차시 출발계기 : 현재 차량정보의 주행거리 보다 배차시 출발계기가 더 작습니다.")));
            EXPECT_EQ(msgs.shown()[0].buttons, MsgButtons::YesNo);
        }
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT Mile FROM Car")).toLongLong(), c.after);
        // The contract keeps the typed reading in every case, without the comma, whatever happens
        // to the car's record.
        EXPECT_EQ(order(QStringLiteral("PreMile")).toLongLong(), 51000);
        EXPECT_EQ(count(QStringLiteral("RentOrder")), 1);
    }
}

// A rental out saved again unchanged, as the contract window saves it, through a link that counts
// round trips: the version check, the checks and the write take 14 at most.
TEST_F(OrderSaveTest, ARentalOutSavedAgainTakesAtMostFourteenRoundTrips) {
    // The typed reading equals the car's, so no odometer question comes into the measured save.
    const int carId = car(52000);
    m.setText(K::startMile, QStringLiteral("52,000"));
    stored(QStringLiteral("2"), carId);
    const TestServer& server = TestServer::get();
    // The proxy passes traffic on to the real server. With a delay of 0 it serves purely to count
    // round trips.
    DelayProxy link(server.host, server.port, 0);
    ASSERT_GT(link.port(), 0);
    // The program keeps a connection open between uses. It must be dropped first, or the next
    // OpenDB() would go on using the direct one and nothing would be counted.
    ReleaseKeptDB();
    gDBServer = QStringLiteral("127.0.0.1");
    gDBPort = QString::number(link.port());
    // The second pass saves what the first has just changed, so the limit must hold for repeated
    // saves as well.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(OpenDB());
        // The guard needs the version the row has now. The previous pass changed the row, so a
        // version read once before the loop would be out of date.
        ASSERT_EQ(ReadRowVersion({"RentOrder", "OrderID", m.tag(K::orderKey).toInt()}, &vars.guard.version),
                  WriteResult::Done);
        CloseDB();
        // The text differs in each pass, so reading it back proves that this pass wrote the row.
        m.setText(K::remark, QStringLiteral("메모 %1").arg(i));
        // Counting starts here, which leaves connecting and reading the version above out of the
        // figure.
        const long before = link.roundTrips();
        ASSERT_EQ(save(), OrderSaveEnd::Saved)
            << (msgs.count() ? msgs.last().text.toStdString() : std::string());
        EXPECT_LE(link.roundTrips() - before, 14);
        EXPECT_EQ(order(QStringLiteral("Remark")).toString(), QStringLiteral("메모 %1").arg(i));
    }
    ReleaseKeptDB(); // before the link goes
}

// The car's odometer agreed at dispatch is written with the contract and only with it: a save that
// stops before its write, or whose contract row is refused, leaves the car's record as it was. The
// question comes from the car's record as the write's lock reads it, so a save stopped by an earlier
// check asks nothing.
TEST_F(OrderSaveTest, TheAgreedOdometerGoesOnlyWithTheContract) {
    const int carId = car(52000);
    // Reads the car's record afresh each time, to compare it before and after a save.
    const auto carMile = [&] { return shopScalar(QStringLiteral("SELECT Mile FROM Car WHERE CarID = ?"), {carId}).toLongLong(); };
    m.setTag(K::model, QString::number(carId));
    state(QStringLiteral("2"));
    // 51,000 is less than the car's 52,000, so a save that gets as far as the car's record has to
    // ask.
    m.setText(K::startMile, QStringLiteral("51,000"));

    // A later check stops the save: the renter's name is missing.
    m.setText(K::renterName, QString());
    EXPECT_EQ(save(), OrderSaveEnd::Stopped);
    // The single message is the missing name. The odometer question did not come first, so the car
    // was not yet looked at.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("필수항목"));
    EXPECT_EQ(carMile(), 52000);

    // The contract row is refused inside the transaction (another workstation took the typed number
    // as the renter was written): nothing of the save stays, the car's reading included, and the
    // refusal is told once the car is no longer locked.
    setup(QStringLiteral("StpType2 = '1', AutoOrderNo = '0', AutoOrderLen = 14"));
    m.setText(K::renterName, QStringLiteral("홍길동"));
    m.setText(K::orderNo, QStringLiteral("A-77"));
    // The check for a duplicate number runs before the writes and would find nothing. This trigger
    // adds A-77 when the renter's row is inserted, so the clash appears only at the contract's own
    // insert, inside the running transaction.
    shopSql(QStringLiteral("CREATE FUNCTION test_take_number() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "INSERT INTO RentOrder (OrderNo, OrderStatus, RegDt) VALUES ('A-77', '0', now()); "
                           "RETURN NEW; END $$"));
    shopSql(QStringLiteral("CREATE TRIGGER test_take_number AFTER INSERT ON Customer FOR EACH ROW "
                           "EXECUTE FUNCTION test_take_number()"));
    bool carFreeWhileTold = false;
    QString told;
    // Takes the place of the usual capture and keeps the handler it replaces. It has to look at
    // the database at the very moment the message is on screen.
    const MsgHandler capture = SetMsgBoxHandler([&](const MsgRequest& r) {
        // A box with more than an Ok button is a question, here the odometer one; Yes makes the
        // new reading part of the write that then fails.
        if (r.buttons != MsgButtons::Ok)
            return MsgAnswer::Yes;
        told = r.title;
        // Asks for the car's row over a connection of its own. NOWAIT makes the query fail at once
        // if the save still holds the lock; waiting would hang, because the save itself is waiting
        // for this message to be answered.
        QSqlQuery q(TestConnection(shopDb()));
        q.prepare(QStringLiteral("SELECT CarID FROM Car WHERE CarID = ? FOR UPDATE NOWAIT"));
        q.addBindValue(carId);
        carFreeWhileTold = q.exec();
        return MsgAnswer::Ok;
    });
    const OrderSaveEnd end = save();
    // Put back before anything is checked, since the replacement refers to local variables.
    SetMsgBoxHandler(capture);
    shopSql(QStringLiteral("DROP TRIGGER test_take_number ON Customer"));
    shopSql(QStringLiteral("DROP FUNCTION test_take_number()"));
    EXPECT_EQ(end, OrderSaveEnd::Stopped);
    EXPECT_EQ(told, QStringLiteral("계약번호 중복"));
    EXPECT_TRUE(carFreeWhileTold);
    EXPECT_EQ(carMile(), 52000);
    // The trigger's contract belonged to the same transaction, so it went back too and the table
    // is empty.
    EXPECT_EQ(count(QStringLiteral("RentOrder")), 0);
    EXPECT_EQ(count(QStringLiteral("Customer")), 0);
    EXPECT_EQ(m.tag(K::renterName), QString()); // the code drawn in the rolled-back transaction went

    // Saved: the car takes the dispatch's reading with the contract.
    msgs.clear();
    m.setText(K::orderNo, QStringLiteral("A-78"));
    EXPECT_EQ(save(), OrderSaveEnd::Saved);
    // With the clash gone the same boxes go through, and now the car's reading follows the
    // contract's.
    EXPECT_EQ(carMile(), 51000);
    EXPECT_EQ(order(QStringLiteral("PreMile")).toLongLong(), 51000);
}

TEST_F(OrderSaveTest, BadNumbersAreRefusedBeforeAnythingIsWritten) {
    const int carId = car(52000);
    m.setTag(K::model, QString::number(carId));
    // Each text has something a loose conversion might let through or turn into 0: a hyphen or
    // slash between digits, letters, a Korean word. The status is part of the case, as the
    // departure reading is tried on a rental that is out.
    const struct {
        const char* state;
        K key;
        const char* text;
    } cases[] = {
        {"2", K::startMile, "1-2"},     {"2", K::startMile, "abc"}, {"0", K::renterInsuAge, "2/0"},
        {"0", K::driverInsuAge, "2/0"}, {"0", K::returnFuel, "반"},
    };
    for (const auto& c : cases) {
        msgs.clear();
        state(QString::fromLatin1(c.state));
        // Without a driver name, layout 1 copies the renter over the driver's boxes, and the bad
        // age typed there would be gone before it is read.
        m.setText(K::driverName, QStringLiteral("김운전"));
        m.setText(c.key, QString::fromUtf8(c.text));
        EXPECT_EQ(save(), OrderSaveEnd::Stopped) << c.text;
        ASSERT_GE(msgs.count(), 1) << c.text;
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical) << c.text;
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("숫자"))) << msgs.last().text.toStdString();
        // The cases share one model without a SetUp in between, so each bad value is removed and
        // the next case meets only its own.
        m.setText(c.key, QString());
    }
    // The renter's and driver's rows would be written with the contract, so neither table may have
    // gained one.
    EXPECT_EQ(count(QStringLiteral("RentOrder")), 0);
    EXPECT_EQ(count(QStringLiteral("Customer")), 0);
    // A name of 60 bytes keeps the box's 50; an apostrophe is stored as typed.
    msgs.clear();
    state(QStringLiteral("0"));
    // Thirty Hangul syllables at two bytes each are 60 bytes; the limit of 50 leaves 25 whole
    // syllables.
    m.setText(K::renterName, QString(30, QChar(u'가')));
    EXPECT_EQ(save(), OrderSaveEnd::Saved);
    EXPECT_EQ(order(QStringLiteral("OrderNm")).toString(), QString(25, QChar(u'가')));
    m.setText(K::renterName, QStringLiteral("O'Brien"));
    // A second booking of the car takes the days after the first.
    m.setText(K::startDate, QStringLiteral("2026-12-23"));
    m.setText(K::endDate, QStringLiteral("2026-12-25"));
    // With fresh vars and empty tags the parties count as newly typed. Keeping the renter's tag
    // would rename the first customer's row to the new name.
    vars = {};
    vars.pboolAdd = true;
    m.setTag(K::renterName, QString());
    m.setTag(K::driverName, QString());
    EXPECT_EQ(save(), OrderSaveEnd::Saved);
    EXPECT_EQ(count(QStringLiteral("RentOrder")), 2);
    EXPECT_EQ(order(QStringLiteral("OrderNm")).toString(), QStringLiteral("O'Brien"));
    // Both contracts are reservations, so the car's reading has not moved.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT Mile FROM Car")).toLongLong(), 52000);
}

TEST_F(OrderSaveTest, ReturnedWithAPeriodAndNoRentAsks) {
    // The check looks at the period's caption together with the rent: the period is filled in and
    // the rent box is left empty.
    state(QStringLiteral("3"));
    m.setText(K::period, QStringLiteral("2일 "));
    // No is given to the one question expected; the save must take it as a stop and show nothing
    // further.
    msgs.answer(MsgAnswer::No);
    EXPECT_EQ(save(), OrderSaveEnd::Stopped);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("대여등록"));
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("대여요금 : 대야요금이 없습니다.!!")));
}

// The input and party checks warn, the status rules ask; No stops the save, nothing stored.
TEST_F(OrderSaveTest, EachStagesQuestionKeepsItsIconAndNoStops) {
    // Each arrange runs after SetUp and brings about one question. The title and icon then show
    // which stage asked.
    const struct {
        const char* what;
        std::function<void()> arrange;
        const char16_t* title;
        MsgIcon icon;
    } cases[] = {
        {"no contract number",
         [&] { setup(QStringLiteral("StpType2 = '1', AutoOrderNo = '0'")); },
         u"계약번호", MsgIcon::Warning},
        {"dispatch without odometer", [&] { state(QStringLiteral("2")); }, u"배차시 출발계기", MsgIcon::Warning},
        {"a period without rent", [&] { m.setText(K::period, QStringLiteral("2일 ")); }, u"대여등록",
         MsgIcon::Warning},
        {"an invalid registration number",
         [&] { m.setText(K::renterRegNo, regNo(QStringLiteral("800101123456"), false)); },
         u"주민등록번호 형식 오류", MsgIcon::Warning},
        {"a return without its odometer",
         [&] {
             // A return needs a stored rental that is out, so this case saves one first. The rent
             // is set so that the question about a missing rent stays away.
             const int carId = car(10000);
             m.setTag(K::model, QString::number(carId));
             m.setText(K::rent, QStringLiteral("100,000"));
             stored(QStringLiteral("2"), carId);
             state(QStringLiteral("3"));
             // The return time is there and the arrival reading is blank, which is asked about and
             // not refused outright.
             returned(QStringLiteral("2026-12-22 09:00"), QStringLiteral("10,000"), QString());
         },
         u"반납처리", MsgIcon::Question},
    };
    for (const auto& c : cases) {
        SetUp();
        m.setText(K::driverName, QStringLiteral("김운전"));
        c.arrange();
        // Counted after the arrangement, because the last case has already stored a contract. The
        // number to be kept is 0 for the others and 1 there.
        const qint64 before = count(QStringLiteral("RentOrder"));
        msgs.answer(MsgAnswer::No);
        EXPECT_EQ(save(), OrderSaveEnd::Stopped) << c.what;
        ASSERT_EQ(msgs.count(), 1) << c.what;
        EXPECT_EQ(msgs.last().title, QString::fromUtf16(c.title)) << c.what;
        EXPECT_EQ(msgs.last().icon, c.icon) << c.what;
        EXPECT_EQ(count(QStringLiteral("RentOrder")), before) << c.what;
    }
}

// Goes through the checks on renter and driver one after another. SetUp separates the parts, so no
// customer row or tag is carried from one into the next.
TEST_F(OrderSaveTest, PartyChecks) {
    // An invalid number asks; Yes keeps it.
    m.setText(K::renterRegNo, regNo(QStringLiteral("800101123456"), false));
    m.setText(K::driverName, QStringLiteral("김운전"));
    // No answer was prepared here: the captured question counts as answered with Yes, and the save
    // goes on with the invalid number.
    EXPECT_EQ(save(), OrderSaveEnd::Saved);
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("주민등록번호 형식 오류"));
    EXPECT_TRUE(msgs.shown()[0].text.startsWith(QStringLiteral("예약자명 주민등록번호 오류 :")));

    // A business number that fails its check asks; blanks inside a number leave it untested.
    const struct {
        const char* number;
        const char16_t* title; // null: no question
    } numbers[] = {
        {"123-45-67890", u"사업자번호 형식 오류"}, {"123-45-67891", nullptr}, {"800101 1234567", nullptr}};
    for (const auto& n : numbers) {
        SetUp();
        m.setText(K::driverName, QStringLiteral("김운전"));
        m.setText(K::driverRegNo, QString::fromLatin1(n.number));
        msgs.answer(MsgAnswer::No);
        EXPECT_EQ(save(), n.title ? OrderSaveEnd::Stopped : OrderSaveEnd::Saved) << n.number;
        ASSERT_GE(msgs.count(), 1);
        // Where no question comes, the first box is already the one announcing the finished save.
        EXPECT_EQ(msgs.shown()[0].title,
                  n.title ? QString::fromUtf16(n.title) : QStringLiteral("대여 접수완료"))
            << n.number;
    }

    // Layout "1" with no driver: the renter is copied and "상동" ticked.
    SetUp();
    m.setText(K::renterLicenceNo, QStringLiteral("11-12-123456-01"));
    EXPECT_EQ(save(), OrderSaveEnd::Saved);
    EXPECT_EQ(m.text(K::driverName), QStringLiteral("홍길동"));
    EXPECT_EQ(m.text(K::driverLicenceNo), QStringLiteral("11-12-123456-01"));
    EXPECT_TRUE(m.isChecked(K::sameDriver));
    EXPECT_EQ(count(QStringLiteral("Customer")), 1); // the driver is the renter
    // Both codes on the contract are the same customer, so no second row was made from the copied
    // details.
    EXPECT_EQ(order(QStringLiteral("DriCustCd")), order(QStringLiteral("CustCd")));

    // Insurance age: 20 refused, 21 passes; a number of 2006 (seventh digit 3) ages from 2006.
    const struct {
        QString number;
        QString age;
        bool refused;
    } ages[] = {
        {QString(), QStringLiteral("20"), true},
        {QString(), QStringLiteral("21"), false},
        {regNo(QStringLiteral("060601312345")), QString(), true},
        {regNo(QStringLiteral("050601312345")), QString(), false},
    };
    for (const auto& a : ages) {
        SetUp();
        // The age cases run with StpType8 switched on. setup() replaces the whole row, so StpType2
        // has to be named again.
        setup(QStringLiteral("StpType2 = '1', StpType8 = '1'"));
        m.setText(K::driverName, QStringLiteral("김운전"));
        if (!a.number.isEmpty())
            m.setText(K::driverRegNo, a.number); // the box's rule writes the age
        else
            m.setText(K::driverInsuAge, a.age);
        EXPECT_EQ(save(), a.refused ? OrderSaveEnd::Stopped : OrderSaveEnd::Saved)
            << a.number.toStdString() << a.age.toStdString();
        // The count is tested first, because there is no first message to look at when nothing was
        // shown.
        EXPECT_EQ(msgs.count() > 0 && msgs.shown()[0].title == QStringLiteral("운전자 보험연령 미달"),
                  a.refused)
            << a.number.toStdString() << " " << m.text(K::driverInsuAge).toStdString();
    }
}

// Follows one contract from out to completed. The steps build on each other: what an earlier step
// typed stays in the boxes, and each step changes only what its rule needs.
TEST_F(OrderSaveTest, ReturnRules) {
    const int carId = car(10000);
    m.setTag(K::model, QString::number(carId));
    // A rent is set so that the question about a missing one does not come before the return
    // rules.
    m.setText(K::rent, QStringLiteral("100,000"));
    stored(QStringLiteral("2"), carId);

    // Status 3 is chosen with the return boxes still empty.
    state(QStringLiteral("3"));
    EXPECT_EQ(save(), OrderSaveEnd::Stopped);
    EXPECT_EQ(msgs.last().text, QStringLiteral("반납정보가 없습니다.! 반납일시를 선택하여 주십시오.!"));

    msgs.clear();
    // The arrival reading is 300 below the departure reading, which is refused and not merely
    // asked about.
    returned(QStringLiteral("2026-12-22 09:00"), QStringLiteral("10,500"), QStringLiteral("10,200"));
    EXPECT_EQ(save(), OrderSaveEnd::Stopped);
    EXPECT_EQ(
        msgs.last().text,
        QStringLiteral("주행거리 : 도착계기가 출발전 계기 보다 킬로수가 더 작습니다. 확인하여 주십시오.!!!"));

    // A balance stays returned.
    msgs.clear();
    // Corrects the arrival reading; the return time and the 10,500 at departure are still there
    // from the refused attempt.
    m.setText(K::returnMile, QStringLiteral("10,900"));
    m.setText(K::outstanding, QStringLiteral("15,000"));
    EXPECT_EQ(save(), OrderSaveEnd::Saved);
    // The unpaid amount is reported as critical and still does not stop the save: the return is
    // stored, and the contract just cannot be completed yet.
    EXPECT_TRUE(msgs.shown()[0].text.startsWith(QStringLiteral("반납처리 : 미수금이 있습니다.!")));
    EXPECT_EQ(msgs.shown()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(order(QStringLiteral("OrderStatus")).toString(), QStringLiteral("3"));
    // The car takes the arrival reading at the return, not at completion.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT Mile FROM Car")).toLongLong(), 10900);

    // Paid more than the total: what the shop owes back, as information; the return is saved and
    // waits for the refund. Completing it names the refund too.
    msgs.clear();
    // The stored contract is now a returned one, which the old status has to say before the next
    // save.
    vars.strOldStatus = QStringLiteral("3");
    // A negative balance means the customer has paid too much, here by 16,000.
    m.setText(K::outstanding, QStringLiteral("-16,000"));
    EXPECT_EQ(save(), OrderSaveEnd::Saved);
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(msgs.shown()[0].text,
              QStringLiteral("반납처리 : 환불할 금액이 있습니다 : 16,000원\r\n\r\n환불하신 금액을 입금내역에 마이너스(-) 금액으로 "
                             "등록한 뒤 대여완료로 처리하여 주십시오.!\r\n\r\n지금은 반납정보만 저장이 됩니다."));
    EXPECT_EQ(msgs.shown()[0].icon, MsgIcon::Information);
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("반납처리"));
    EXPECT_EQ(order(QStringLiteral("OrderStatus")).toString(), QStringLiteral("3"));
    msgs.clear();
    state(QStringLiteral("4"));
    m.setText(K::outstanding, QStringLiteral("-16,000"));
    // No declines the completion only. The save itself goes on and leaves the contract at status
    // 3, although 4 was chosen in the box.
    msgs.answer(MsgAnswer::No);
    EXPECT_EQ(save(), OrderSaveEnd::Saved);
    ASSERT_GE(msgs.count(), 1);
    EXPECT_TRUE(msgs.shown()[0].text.startsWith(QStringLiteral("※ 대여완료 : 환불할 금액이 16,000원 있습니다.")))
        << msgs.shown()[0].text.toStdString();
    EXPECT_EQ(order(QStringLiteral("OrderStatus")).toString(), QStringLiteral("3"));
    // Puts the box back to what is stored, so the next step starts as a returned contract.
    state(QStringLiteral("3"));

    // Nothing owed: Yes completes.
    msgs.clear();
    vars.strOldStatus = QStringLiteral("3");
    m.setText(K::outstanding, QStringLiteral("0"));
    EXPECT_EQ(save(), OrderSaveEnd::Saved);
    // With nothing owed either way, saving a returned contract offers to complete it. The captured
    // question counts as Yes, so status 4 is written although 3 was chosen.
    EXPECT_TRUE(msgs.shown()[0].text.startsWith(QStringLiteral("대여완료 : 대여완료로 진행 하시겠습니까?")));
    EXPECT_EQ(order(QStringLiteral("OrderStatus")).toString(), QStringLiteral("4"));
    // After completion the balance box is blank and does not show 0.
    EXPECT_EQ(m.text(K::outstanding), QString());
}

TEST_F(OrderSaveTest, DuplicateNumbersAreRefused) {
    // Numbers are typed by hand in this part, since a drawn number would not meet the stored one.
    setup(QStringLiteral("StpType2 = '1', AutoOrderNo = '0', AutoOrderLen = 14"));
    shopSql(
        QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, RegDt) VALUES ('2024001', '0', now())"));
    // Stored as 2024001 and typed as 2024-001: the hyphen makes no difference to the comparison.
    m.setText(K::orderNo, QStringLiteral("2024-001"));
    EXPECT_EQ(save(), OrderSaveEnd::Stopped);
    EXPECT_EQ(msgs.last().title, QStringLiteral("계약번호 중복"));
    // The contract itself does not count.
    msgs.clear();
    // Small letters are turned into capitals, and the box shows the number as it was stored.
    m.setText(K::orderNo, QStringLiteral("a-77"));
    ASSERT_EQ(save(), OrderSaveEnd::Saved);
    EXPECT_EQ(m.text(K::orderNo), QStringLiteral("A-77"));
    // As a change to the same contract, its own number is found in the table but is not a
    // duplicate.
    vars.pboolAdd = false;
    EXPECT_EQ(save(), OrderSaveEnd::Saved);

    // A typed-in renter with a stored customer's number, hyphens ignored.
    const QString known = regNo(QStringLiteral("800101123456"));
    // Layout decides which party the message names: 예약자명 in layout 1, 운전자명 in layout 0.
    for (const char* layout : {"1", "0"}) {
        SetUp();
        setup(QStringLiteral("StpType2 = '%1'").arg(QLatin1String(layout)));
        // The customer is stored without the hyphen and the box has it, so the match must ignore
        // it.
        customer(QStringLiteral("홍길동"), QString(known).remove(u'-'));
        m.setText(K::renterRegNo, known);
        EXPECT_EQ(save(), OrderSaveEnd::Stopped);
        EXPECT_EQ(msgs.last().title, QStringLiteral("기 등록된 고객"));
        EXPECT_EQ(msgs.last().text,
                  (QLatin1String(layout) == u"1" ? QStringLiteral("예약자명") : QStringLiteral("운전자명")) +
                      QStringLiteral(" 등록 : 이미 등록된 주민등록번호입니다. [고객찾기]에서 해당 고객을 "
                                     "검색하신후 선택하여 주십시오.!"));
    }
    // SetUp cleared the table for the last layout, so the one row is the customer put in by hand
    // and the refused save added none.
    EXPECT_EQ(count(QStringLiteral("Customer")), 1);
}

// Numbers that are typed and numbers that are drawn share one series. A draw that lands on a
// number already in use moves on to the next without telling the user.
TEST_F(OrderSaveTest, AHandTypedNumberAheadOfTheCounterIsPassedOver) {
    const QString day = serverDay();
    setup(QStringLiteral("StpType2 = '1', AutoOrderNo = '0', AutoOrderLen = 14"));
    // The form of an automatic number, typed by hand: the letter S, eight digits for the day and
    // five for the running number. The counter knows nothing of it.
    m.setText(K::orderNo, QStringLiteral("S") + day + QStringLiteral("00002"));
    ASSERT_EQ(save(), OrderSaveEnd::Saved);
    // Only the settings change; the contract with 00002 stays in the table.
    setup(QStringLiteral("StpType2 = '1', AutoOrderNo = '1'"));
    QStringList numbers;
    for (int i = 0; i < 4; ++i) {
        msgs.clear();
        again();
        ASSERT_EQ(save(), OrderSaveEnd::Saved) << i;
        // The finished box is the only message, so passing over 00002 happens silently.
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, QStringLiteral("대여 접수완료"));
        numbers << m.text(K::orderNo);
    }
    QStringList expected;
    // The first draw gives 00001, the second meets 00002 and takes 00003, and after that nothing
    // is in the way.
    for (const char* n : {"00001", "00003", "00004", "00005"})
        expected << QStringLiteral("S") + day + QLatin1String(n);
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(count(QStringLiteral("RentOrder")), 5);
    // The counter keeps the day and the running number without the letter, and has moved along
    // with the last number given out.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT LastCode FROM OrderNoCounter")).toString(), day + QStringLiteral("00005"));
}

// Two transactions race for one number. The save cannot see the other's row when it draws, because
// that is not yet committed, and finds out only when its own insert has to wait for it.
TEST_F(OrderSaveTest, ANumberStoredElsewhereBetweenTheDrawAndTheInsertIsDrawnAgain) {
    const QString day = serverDay();
    const QString first = QStringLiteral("S") + day + QStringLiteral("00001");
    // Another workstation stores the day's first number by hand; it commits only once this save's
    // insert waits for it, after the draw has looked.
    const TestServer& server = TestServer::get();
    const QString db = shopDb();
    // Holds this thread until the other has inserted its row. A save that started earlier could
    // simply win the number and the clash would not happen.
    std::barrier typed(2);
    QString otherError;
    std::thread other([&] {
        // A Qt database connection may be used only in the thread that made it, so this one is
        // added, used and removed here under its own name.
        const QString name = QStringLiteral("other_station");
        {
            // The inner block ends the life of the connection and query objects before
            // removeDatabase(), which requires that none is left using the name.
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            c.setHostName(server.host);
            c.setPort(server.port.toInt());
            c.setUserName(server.user);
            c.setPassword(server.password);
            c.setDatabaseName(db);
            QSqlQuery q(c);
            // BEGIN keeps the row uncommitted: invisible to the save's draw, yet blocking an
            // insert of the same number.
            bool ok = c.open() && q.exec(QStringLiteral("BEGIN")) &&
                      q.prepare(QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, RegDt) VALUES (?, '0', now())"));
            if (ok) {
                q.addBindValue(first);
                ok = q.exec();
            }
            // Reached even when the insert failed. Otherwise the main thread would wait at the
            // barrier for ever.
            typed.arrive_and_wait();
            // Until the save's insert waits on this transaction.
            for (int i = 0; ok && i < 500; ++i) {
                // PostgreSQL makes an insert that meets an uncommitted equal key wait for that
                // transaction to end, seen here as a lock on a transaction id not yet granted. The
                // search goes on for at most 500 times 20 ms, about 10 seconds, so a save that
                // never waits cannot hang the test.
                QSqlQuery w(c);
                if (w.exec(QStringLiteral("SELECT count(*) FROM pg_locks WHERE NOT granted AND locktype = 'transactionid'")) &&
                    w.next() && w.value(0).toInt() > 0)
                    break;
                QThread::msleep(20);
            }
            // The commit makes the row final. The waiting insert then fails as a duplicate and the
            // save has to draw again.
            if (!ok || !q.exec(QStringLiteral("COMMIT")))
                otherError = q.lastError().text() + c.lastError().text();
            // Lets go of the statement before its connection is closed.
            q = QSqlQuery();
            c.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    typed.arrive_and_wait();
    const OrderSaveEnd end = save();
    // Joined before the first ASSERT: a failing one returns from the test, and destroying a thread
    // not yet joined ends the program. The error text may be read from here on as well.
    other.join();
    ASSERT_TRUE(otherError.isEmpty()) << otherError.toStdString();
    ASSERT_EQ(end, OrderSaveEnd::Saved);
    // 00001 went to the other station, so the second draw gives 00002.
    EXPECT_EQ(m.text(K::orderNo), QStringLiteral("S") + day + QStringLiteral("00002"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("대여 접수완료"));
    EXPECT_EQ(count(QStringLiteral("RentOrder")), 2);
}

TEST_F(OrderSaveTest, ANumberThatKeepsCollidingIsReportedInOurWordsAndNothingStays) {
    // Every insert meets a contract that holds its number, as many times as the save tries.
    shopSql(QStringLiteral("CREATE FUNCTION collide() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE "
                           "unique_violation USING MESSAGE = 'duplicate key value violates unique constraint "
                           "\"rentorder_orderno_plain\"'; END $$"));
    // Raises the error a taken number would raise, with its error code and an index name in the
    // text, but for every insert. Drawing again never helps, so the save has to give up at some
    // point.
    shopSql(QStringLiteral("CREATE TRIGGER collide BEFORE INSERT ON RentOrder FOR EACH ROW EXECUTE FUNCTION collide()"));
    // The first case draws its number and the second takes the typed one. Only for the typed
    // number is the message a duplicate the user can correct.
    const struct {
        const char* settings;
        const char* title;
    } cases[] = {
        {"StpType2 = '1', AutoOrderNo = '1'", "계약번호"},
        {"StpType2 = '1', AutoOrderNo = '0', AutoOrderLen = 14", "계약번호 중복"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        setup(QString::fromUtf8(c.settings));
        again();
        m.setText(K::orderNo, QStringLiteral("A-77"));
        msgs.clear();
        EXPECT_EQ(save(), OrderSaveEnd::Stopped);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, QString::fromUtf8(c.title));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        // The database's own wording must not reach the user.
        EXPECT_FALSE(msgs.last().text.contains(QStringLiteral("duplicate key"))) << msgs.last().text.toStdString();
        EXPECT_EQ(count(QStringLiteral("RentOrder")), 0);
        EXPECT_EQ(count(QStringLiteral("Customer")), 0);
        // The counter's row is written in the same transaction as the contract, so an abandoned
        // save uses up no number.
        EXPECT_EQ(count(QStringLiteral("OrderNoCounter")), 0); // the numbers drawn went back
        // Still a new contract: with this turned off, the next save would try to change a row that
        // does not exist.
        EXPECT_TRUE(vars.pboolAdd);
    }
    shopSql(QStringLiteral("DROP TRIGGER collide ON RentOrder"));
    setup(QStringLiteral("StpType2 = '1', AutoOrderNo = '1'"));
    again();
    ASSERT_EQ(save(), OrderSaveEnd::Saved);
    // The first number of the day is still free, which shows that none of the failed tries took
    // it.
    EXPECT_EQ(m.text(K::orderNo), QStringLiteral("S") + serverDay() + QStringLiteral("00001"));
}

TEST_F(OrderSaveTest, PartiesCustomerRows) {
    // Levels 3 and 9 differ from each other and from the customer's 7, so the level in a row tells
    // which rule wrote it.
    setup(QStringLiteral("StpType2 = '2', StpType7 = 3, StpType11 = 9"));
    const int linked = customer(QStringLiteral("옛이름"), QStringLiteral("8001011234567"));
    // The tag links the typed renter to this row, so the save changes that customer and adds no
    // other.
    m.setTag(K::renterName, QString::number(linked));
    m.setText(K::renterAddress, QStringLiteral("서울 중구 세종대로 110"));
    m.setText(K::driverName, QStringLiteral("김운전"));
    m.setText(K::secondName, QStringLiteral("박보조"));
    m.setText(K::rentType, QStringLiteral("1")); // insurance replacement
    ASSERT_EQ(save(), OrderSaveEnd::Saved);
    QSqlQuery r =
        shopSql(QStringLiteral(
                    "SELECT CustNm, Address1, UsePoint, CustLevel, JuminNo FROM Customer WHERE CustCd = ?"),
                {linked});
    ASSERT_TRUE(r.next());
    // The name in the box replaces the stored one, while the 500 points and level 7 checked below
    // are not the contract's to change.
    EXPECT_EQ(r.value(0).toString(), QStringLiteral("홍길동"));
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("서울 중구 세종대로 110"));
    EXPECT_EQ(r.value(2).toDouble(), 500);
    EXPECT_EQ(r.value(3).toInt(), 7);
    EXPECT_TRUE(r.value(4).isNull()); // the panel's blank number clears it
    // In an insurance replacement a new driver gets the StpType11 level 9; the second driver gets
    // the StpType7 level 3.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CustLevel FROM Customer WHERE CustNm = '김운전'")).toInt(),
              9);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CustLevel FROM Customer WHERE CustNm = '박보조'")).toInt(),
              3);
    // The new row's code comes back into the tag, so a further save changes this row and does not
    // add the driver again.
    EXPECT_EQ(m.tag(K::driverName),
              shopScalar(QStringLiteral("SELECT CustCd FROM Customer WHERE CustNm = '김운전'")).toString());
    // The flag is for a renter added by this save, and this one was linked to an existing row.
    EXPECT_FALSE(vars.boolNewRenter);

    // A typed-in renter of a general rental: one row, the contract's CustCd, level StpType7.
    SetUp();
    // UsePoint is 2 here, so a new renter's starting points can be told from the 500 that
    // customer() gives.
    setup(QStringLiteral("StpType2 = '0', StpType7 = 3, StpType11 = 9, UsePoint = 2"));
    ASSERT_EQ(save(), OrderSaveEnd::Saved);
    EXPECT_TRUE(vars.boolNewRenter);
    const QVariant code = order(QStringLiteral("CustCd"));
    EXPECT_EQ(m.tag(K::renterName), code.toString());
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CustLevel FROM Customer WHERE CustCd = ?"), {code}).toInt(),
              3);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT UsePoint FROM Customer WHERE CustCd = ?"), {code}).toDouble(),
              2);
}

// Completing a rental has two effects outside the contract, points for the renter and readings for
// the car. Neither may be repeated when the completed contract is saved again.
TEST_F(OrderSaveTest, PointsOnceAndTheCarsReadingsOnce) {
    setup(QStringLiteral("StpType2 = '0', UsePoint = 1"));
    const int carId = car(10000);
    const int renter = customer(QStringLiteral("홍길동"), QStringLiteral("8001011234567"));
    m.setTag(K::renterName, QString::number(renter));
    // One percent of 1,234,000 is 12,340 points, from UsePoint = 1.
    m.setText(K::rent, QStringLiteral("1,234,000"));
    stored(QStringLiteral("2"), carId);

    state(QStringLiteral("4"));
    m.setText(K::totalPanel, QStringLiteral("1,234,000"));
    returned(QStringLiteral("2026-12-22 09:00"), QStringLiteral("10,000"), QStringLiteral("10,800"));
    m.setText(K::returnFuel, QStringLiteral("40"));
    // Goes straight from out to completed, so points and readings are both written by this one
    // save.
    ASSERT_EQ(save(), OrderSaveEnd::Saved);
    auto points = [&] {
        return shopScalar(QStringLiteral("SELECT UsePoint FROM Customer WHERE CustCd = ?"), {renter})
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(points(), 12840); // 500 + 12,340
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT Mile FROM Car")).toLongLong(), 10800);

    // The car moves on; the completed contract saved again credits nothing and leaves the car.
    shopSql(QStringLiteral("UPDATE Car SET Mile = 11500, RemainFuel = 90"));
    // Tells the next save that the contract was already completed. The points belong to the step
    // into status 4, not to each save with that status.
    vars.strOldStatus = QStringLiteral("4");
    m.setText(K::remark, QStringLiteral("비고 수정"));
    ASSERT_EQ(save(), OrderSaveEnd::Saved);
    EXPECT_DOUBLE_EQ(points(), 12840);
    // The boxes still hold 10,800 and 40, the readings of this contract. Since they have not
    // changed, the car's later 11,500 and 90 stay.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT Mile FROM Car")).toLongLong(), 11500);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT RemainFuel FROM Car")).toInt(), 90);
    // A corrected reading is written.
    m.setText(K::returnMile, QStringLiteral("10,850"));
    ASSERT_EQ(save(), OrderSaveEnd::Saved);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT Mile FROM Car")).toLongLong(), 10850);
}

// The car may be out with somebody else between return and completion, so readings written at the
// return must not be written a second time.
TEST_F(OrderSaveTest, CompletingAReturnedContractLeavesTheCarsLaterReadings) {
    setup(QStringLiteral("StpType2 = '0', UsePoint = 1"));
    const int carId = car(10000);
    stored(QStringLiteral("2"), carId);
    state(QStringLiteral("3"));
    returned(QStringLiteral("2026-12-22 09:00"), QStringLiteral("10,000"), QStringLiteral("10,800"));
    // The open 5,000 keep this contract at returned; otherwise the save would offer to complete it
    // at once.
    m.setText(K::outstanding, QStringLiteral("5,000"));
    ASSERT_EQ(save(), OrderSaveEnd::Saved);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT Mile FROM Car")).toLongLong(), 10800);
    // Stands for a later rental of the same car.
    shopSql(QStringLiteral("UPDATE Car SET Mile = 12000"));
    vars.strOldStatus = QStringLiteral("3");
    m.setText(K::outstanding, QStringLiteral("0"));
    // The captured question about completing counts as Yes, so this save moves the status from 3
    // to 4 with the return readings unchanged.
    ASSERT_EQ(save(), OrderSaveEnd::Saved);
    EXPECT_EQ(order(QStringLiteral("OrderStatus")).toString(), QStringLiteral("4"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT Mile FROM Car")).toLongLong(), 12000);
}

// The level changes when the count equals StpTypeCnt1, not from there on: a count of 3 sets level
// 8, a count of 4 leaves the customer at 7.
TEST_F(OrderSaveTest, LevelByTheRentalsCounted) {
    for (const char* used : {"3", "4"}) {
        SetUp();
        setup(QStringLiteral("StpType2 = '0', StpTypeCnt1 = 3, StpType12 = 8"));
        const int carId = car(10000);
        const int renter = customer(QStringLiteral("홍길동"), QStringLiteral("8001011234567"));
        m.setTag(K::renterName, QString::number(renter));
        stored(QStringLiteral("2"), carId);
        // The count is taken from the vars as the window would have it, not from contracts in the
        // table; the test stores just one.
        vars.strUseCnt = QLatin1String(used);
        state(QStringLiteral("3"));
        returned(QStringLiteral("2026-12-22 09:00"), QString(), QStringLiteral("10,800"));
        // Any open amount will do: it keeps the contract at returned, so completion plays no part
        // in the result.
        m.setText(K::outstanding, QStringLiteral("1"));
        ASSERT_EQ(save(), OrderSaveEnd::Saved);
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT CustLevel FROM Customer")).toInt(),
                  QLatin1String(used) == u"3" ? 8 : 7)
            << used;
    }
}

TEST_F(OrderSaveTest, MovedDatesSendTwoMessagesAndTheCompletionBoxNamesTheRenter) {
    // Both kinds of message are switched on with texts of their own. The bracketed words are
    // filled in from the contract.
    shopSql(QStringLiteral("UPDATE Setup SET SMS_Auto5 = '1', SMS_Auto6 = '1', "
                           "SMS_Msg5 = '[받는사람]님 [계약번호] 대여일 [대여예정일]', SMS_Msg6 = "
                           "'[받는사람]님 반납일 [반납예정일] [차량명칭]'"));
    ReadSmsSetup();
    // A reservation without a car, which matters for the second text below.
    stored(QStringLiteral("0"));
    // Start and end both move, and each change has its own message: kind 5 for the start and kind
    // 6 for the end.
    m.setText(K::startDate, QStringLiteral("2026-12-21"));
    m.setText(K::endDate, QStringLiteral("2026-12-24"));
    ASSERT_EQ(save(), OrderSaveEnd::Saved);
    ASSERT_EQ(sent.size(), 2);
    const QString no = m.text(K::orderNo);
    EXPECT_FALSE(no.isEmpty());
    EXPECT_EQ(sent[0].kind, QStringLiteral("5"));
    EXPECT_EQ(sent[0].text, QStringLiteral("홍길동님 ") + no + QStringLiteral(" 대여일 2026-12-21"));
    EXPECT_EQ(sent[1].kind, QStringLiteral("6"));
    // No car has been chosen, so its placeholder has no value and stays in the text as written.
    EXPECT_EQ(sent[1].text, QStringLiteral("홍길동님 반납일 2026-12-24 [차량명칭]"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 홍길동님의 대여건을 수정 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("대여 수정완료"));
}

// A save made from the payments tab has to leave the user where they are: no closing, no finished
// box, and the vars brought up to date so the next save changes the same contract.
TEST_F(OrderSaveTest, PaymentsTabSaveKeepsTheWindowAndRemembersWhatItStored) {
    // With the automatic messages switched on, an empty list at the end means that the save saw no
    // change, not that sending was off.
    shopSql(QStringLiteral("UPDATE Setup SET SMS_Auto5 = '1', SMS_Auto6 = '1', SMS_Auto7 = '1'"));
    ReadSmsSetup();
    vars.boolPaySave = true;
    bool closed = false;
    OrderSaveHooks hooks;
    hooks.closeWindow = [&] { closed = true; };
    ASSERT_EQ(SaveOrder(m, vars, hooks), OrderSaveEnd::Saved);
    // The save itself turns the new contract into an existing one. Without this the second save
    // below would insert another row.
    EXPECT_FALSE(vars.pboolAdd);
    EXPECT_FALSE(closed);
    EXPECT_EQ(msgs.count(), 0);
    // Nothing is loaded again in between, so the old dates must come from what the first save
    // remembered.
    ASSERT_EQ(SaveOrder(m, vars, hooks), OrderSaveEnd::Saved);
    EXPECT_EQ(count(QStringLiteral("RentOrder")), 1);
    EXPECT_TRUE(sent.isEmpty()); // nothing moved
}

// Stands for an open list screen and counts its refreshes. The slot keeps its odd name because
// that is the one the refresh calls. A Q_OBJECT class inside a .cpp file needs the .moc include at
// the end of the file.
class RefreshProbe : public QWidget {
    Q_OBJECT
public:
    int calls = 0;
public Q_SLOTS:
    void BtnSerch_Click() { ++calls; }
};

TEST_F(OrderSaveTest, RefreshCallsTheOpenScreenOnlyAndCreatesNone) {
    RefreshProbe list;
    list.setObjectName(QStringLiteral("frmOrder"));
    // Answers for one form only; for any other name nullptr says that the screen is not open.
    SetOpenFormLookup([&](const QString& form) -> QWidget* { return form == u"frmOrder" ? &list : nullptr; });
    vars.pFrm = QStringLiteral("ORDER");
    bool closed = false;
    OrderSaveHooks hooks;
    hooks.closeWindow = [&] { closed = true; };
    ASSERT_EQ(SaveOrder(m, vars, hooks), OrderSaveEnd::Saved);
    EXPECT_EQ(list.calls, 1);
    EXPECT_TRUE(closed);
    // The opener's name is used up by the refresh, so a later save does not refresh it again by
    // accident.
    EXPECT_TRUE(vars.pFrm.isEmpty());

    // Top-level windows are counted before and after, because a screen made just to be refreshed
    // could otherwise go unnoticed.
    const int windows = QApplication::topLevelWidgets().size();
    for (const char* frm : {"CUSTOMER", "RENTDELAY", "없는화면"}) {
        EXPECT_FALSE(RefreshOrderOpener(QString::fromUtf8(frm))) << frm;
    }
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
    EXPECT_EQ(list.calls, 1);
    // An empty name leads to frmOrder, an unknown one to frmRenter, and CUSTOMER to no form at
    // all.
    EXPECT_EQ(OpenerRefreshFor(QString()).form, QStringLiteral("frmOrder"));
    EXPECT_EQ(OpenerRefreshFor(QStringLiteral("아무거나")).form, QStringLiteral("frmRenter"));
    EXPECT_TRUE(OpenerRefreshFor(QStringLiteral("CUSTOMER")).form.isEmpty());
    // The lookup refers to the local list widget, so it is removed before that goes out of scope.
    SetOpenFormLookup({});
}

// The parties are written before the contract, so a contract row that fails comes after customer
// rows have gone in. Those must be undone in the database and in the model as well.
TEST_F(OrderSaveTest, AFailedContractRowLeavesNothingAndTheNextSaveStoresOnce) {
    setup(QStringLiteral("StpType2 = '1', UsePoint = 1"));
    // A driver with a different name means two customer rows, which makes the count after the
    // retry meaningful.
    m.setText(K::driverName, QStringLiteral("김운전"));
    m.setText(K::remark, QStringLiteral("첫 저장"));
    shopSql(QStringLiteral("CREATE FUNCTION refuse_order() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
    shopSql(QStringLiteral("CREATE TRIGGER refuse_order BEFORE INSERT ON RentOrder FOR EACH ROW EXECUTE "
                           "FUNCTION refuse_order()"));
    EXPECT_EQ(save(), OrderSaveEnd::Stopped);
    EXPECT_GE(msgs.count(), 1);
    EXPECT_EQ(count(QStringLiteral("Customer")), 0);
    EXPECT_EQ(count(QStringLiteral("RentOrder")), 0);
    EXPECT_TRUE(sent.isEmpty());
    // Codes of rows that were rolled back must not stay in the tags; the next save would take the
    // parties for stored customers and point at rows that are not there.
    EXPECT_TRUE(m.tag(K::renterName).isEmpty());
    EXPECT_TRUE(m.tag(K::driverName).isEmpty());
    EXPECT_TRUE(m.tag(K::orderKey).isEmpty());
    // What the user typed stays, so the save can be tried again without entering anything twice.
    EXPECT_EQ(m.text(K::remark), QStringLiteral("첫 저장"));
    EXPECT_TRUE(vars.pboolAdd);

    shopSql(QStringLiteral("DROP TRIGGER refuse_order ON RentOrder"));
    msgs.clear();
    EXPECT_EQ(save(), OrderSaveEnd::Saved);
    // Two customers and one contract: the second attempt wrote everything once, with nothing left
    // over from the first.
    EXPECT_EQ(count(QStringLiteral("Customer")), 2);
    EXPECT_EQ(count(QStringLiteral("RentOrder")), 1);
}

// A stored contract opened in the window reads the staff list once for its three staff boxes, each
// with the contract's own member chosen.
TEST_F(OrderSaveTest, TheWindowReadsTheStaffListOnceForItsThreeBoxes) {
    // SetUp does not empty Admin, so the two members are removed first, or another run would add
    // them twice.
    shopSql(QStringLiteral("DELETE FROM Admin WHERE LoginID IN ('kim', 'park')"));
    const int kim =
        shopScalar(
            QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, UseType) VALUES ('김배차', 'kim', '0') "
                           "RETURNING AdminCd"))
            .toInt();
    const int park =
        shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, UseType) VALUES ('박반납', 'park', "
                                  "'0') RETURNING AdminCd"))
            .toInt();
    stored(QStringLiteral("0"));
    const int key = m.tag(K::orderKey).toInt();
    // Dispatcher and returner get different members, so a box that shows the other one's choice is
    // noticed.
    shopSql(QStringLiteral("UPDATE RentOrder SET InAdminCd = ?, OutAdminCd = ? WHERE OrderID = ?"),
            {kim, park, key});
    int staffReads = 0;
    // The hook sees the statements as they are run. The one before it is kept, because this one
    // refers to a local counter and must not outlive the test.
    const StatementSeen before = SetStatementSeen([&](const QString& sql, const QVariantList&) {
        // Looks for the staff list by its ORDER BY, so other queries on Admin are not counted.
        staffReads += sql.contains(QLatin1String("FROM Admin ORDER BY")) ? 1 : 0;
    });
    const bool opened = OpenStoredOrder(key, QStringLiteral("frmRentList"));
    // Lets queued work run while the hook is still in place, so a list read late would be counted
    // too.
    QApplication::processEvents();
    // Put back before the first ASSERT, which may leave the test.
    SetStatementSeen(before);
    ASSERT_TRUE(opened);
    QPointer<dlgUpdateOrderStep2> w = dlgUpdateOrderStep2::existing();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(staffReads, 1);
    const OrderModel& wm = *w->model();
    // Gives the staff code behind the chosen line, or -1 when nothing is chosen, so a missing
    // choice fails the comparison and does not read past the list.
    const auto chosen = [&wm](K box) {
        const int at = wm.position(box);
        return at >= 0 && at < wm.items(box).size() ? wm.items(box)[at].data : -1;
    };
    EXPECT_EQ(chosen(K::dispatcher), kim);
    EXPECT_EQ(chosen(K::returner), park);
    for (K box : {K::dispatcher, K::returner, K::guaranteeStaff})
        EXPECT_GE(wm.items(box).size(), 3) << int(box); // the first item and both members
    // The window is shared through existing() and instance(), so it is deleted here and the next
    // test gets a new one.
    delete w.data();
}

// The whole way through the real window: its own model and fields, the key press, the save and the
// closing. The fixture's m and vars are not used.
TEST_F(OrderSaveTest, TheWindowSavesWithF2AndCloses) {
    QPointer<dlgUpdateOrderStep2> w = dlgUpdateOrderStep2::instance();
    w->pboolAdd = true;
    w->pStep = 2; // a direct registration: the blank start is filled as two digits
    // CUSTOMER has no form to refresh, so the save does not look for an opener.
    w->pFrm = QStringLiteral("CUSTOMER");
    w->show();
    QApplication::processEvents();
    OrderModel& wm = *w->model();
    wm.setText(K::renterName, QStringLiteral("홍길동"));
    wm.setText(K::renterMobile, QStringLiteral("010-2222-3333"));
    for (K key : {K::startDate, K::startHour, K::startMin})
        wm.setText(key, QString());
    // A planned end is part of every reservation or rental stored.
    wm.setText(K::endDate, DateText(OfficeToday().addDays(2)));
    wm.setText(K::endHour, QStringLiteral("18"));
    wm.setText(K::endMin, QStringLiteral("00"));
    msgs.clear();
    // The key goes to the window itself, as if no particular box had the focus.
    QTest::keyClick(w.data(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(count(QStringLiteral("RentOrder")), 1);
    EXPECT_EQ(order(QStringLiteral("OrderNm")).toString(), QStringLiteral("홍길동"));
    // The hour is compared as text, so an hour such as 9 must have been filled in as 09.
    EXPECT_EQ(order(QStringLiteral("S_Time")).toString(), OfficeNow().toString(QStringLiteral("HH")));
    EXPECT_EQ(order(QStringLiteral("S_Min")).toString().size(), 2);
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("대여 접수완료"));
    // The QPointer becomes null if closing deletes the window; a window that was merely hidden is
    // deleted below.
    EXPECT_TRUE(w.isNull() || !w->isVisible()); // closed after the save
    if (w)
        delete w.data();
}

// The contract row alone, as the chain calls it inside its transaction.
class SetOrderTest : public OrderSaveTest {
protected:
    // Plays the part of the save chain around the contract row: open, begin, write, commit. Only a
    // write that is Done is committed. EXPECT is used for opening because ASSERT cannot be used in
    // a function that returns a value.
    WriteResult write(bool add, int* key = nullptr) {
        EXPECT_TRUE(OpenDB());
        DbTransaction tx;
        int k = 0;
        QString no;
        const WriteResult r = Sp_SetOrder(m, add, &k, &no);
        if (r == WriteResult::Done)
            tx.commit();
        CloseDB();
        if (key)
            *key = k;
        if (r == WriteResult::Done) {
            // Key and number go back into the model, as the whole save would do it, so that
            // write(false) afterwards changes this same row.
            m.setTag(K::orderKey, QString::number(k));
            m.setText(K::orderNo, no);
        }
        return r;
    }
};

TEST_F(SetOrderTest, ValueRules) {
    // A column added to the insert or taken from it changes this figure; the check below then
    // tells whether it also has a value.
    EXPECT_EQ(OrderInsertColumns().size(), 80);
    // Every column comes from the field table but those the row itself decides.
    const QStringList own = {
        QStringLiteral("OrderDeTimeMoney"), QStringLiteral("SgInPayDt"),     QStringLiteral("InDt"),
        QStringLiteral("InAdminCd"),        QStringLiteral("AdminCd"),       QStringLiteral("RegDt"),
        QStringLiteral("UpdateAdminCd"),    QStringLiteral("CancelAdminCd"), QStringLiteral("CancelDt"),
        QStringLiteral("EditDt"),           QStringLiteral("OutAdminCd")};
    for (bool add : {true, false}) {
        // Compares the column lists with the values formed, for insert and for update. A column in
        // neither place would stand in the statement with nothing to write.
        const QVariantMap formed = OrderColumnValues(m, add).values;
        for (const QString& c : add ? OrderInsertColumns() : OrderUpdateColumns())
            EXPECT_TRUE(own.contains(c) || formed.contains(c)) << c.toStdString() << " add " << add;
    }
    // A blank amount is stored as null and a typed 0 as 0, so the two can still be told apart
    // later. The comma in 12,000 is dropped.
    const struct {
        const char* text;
        QVariant stored;
    } amounts[] = {{"12,000", 12000}, {"", QVariant()}, {"  ", QVariant()}, {"0", 0}};
    for (const auto& a : amounts) {
        m.setText(K::rent, QString::fromUtf8(a.text));
        ASSERT_EQ(write(true), WriteResult::Done);
        const QVariant v = order(QStringLiteral("OrderMoney"));
        EXPECT_EQ(v.isNull(), a.stored.isNull()) << a.text;
        if (!a.stored.isNull()) {
            EXPECT_EQ(v.toLongLong(), a.stored.toLongLong()) << a.text;
        }
    }
    // A general rental: no insurance texts, no dispatch.
    m.setText(K::claimNo, QStringLiteral("2026-1234"));
    ASSERT_EQ(write(true), WriteResult::Done);
    EXPECT_TRUE(order(QStringLiteral("InSuNo")).isNull());
    EXPECT_TRUE(order(QStringLiteral("SgInPayDt")).isNull());
    EXPECT_TRUE(order(QStringLiteral("InDt")).isNull());
    EXPECT_EQ(order(QStringLiteral("OrderMoneyType")).toString(), QStringLiteral("1"));
    // Thirteen digits after the letter: eight for the day and five for the running number.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^S\\d{13}$"))
                    .match(order(QStringLiteral("OrderNo")).toString())
                    .hasMatch())
        << order(QStringLiteral("OrderNo")).toString().toStdString();

    // An insurance replacement: its texts, the user, dispatch from the start.
    gAdminCd = 0;
    m.setText(K::rentType, QStringLiteral("1"));
    ASSERT_EQ(write(true), WriteResult::Done);
    EXPECT_EQ(order(QStringLiteral("InSuNo")).toString(), QStringLiteral("2026-1234"));
    EXPECT_EQ(order(QStringLiteral("SgInPayDt")).toString(), QStringLiteral("0"));
    // The start of the period serves as the dispatch time, although the status box still shows a
    // reservation.
    EXPECT_EQ(order(QStringLiteral("InDt")).toString(), QStringLiteral("2026-12-20 09:00"));
    EXPECT_TRUE(order(QStringLiteral("OrderNo")).toString().startsWith(QStringLiteral("B")));

    // The dispatch command: status "2", the dispatch time shown, else the start, else now.
    m.setText(K::rentType, QStringLiteral("0"));
    // The status box stays at 0; the tag alone makes the row a rental that is out.
    m.setTag(K::instantDispatchMark, QStringLiteral("1"));
    const struct {
        const char* shown;
        const char* start;
        const char* inDt;
    } dispatch[] = {{"2026-12-19 08:10", "2026-12-20", "2026-12-19 08:10"},
                    {"", "2026-12-20", "2026-12-20 09:00"},
                    {"", "", nullptr}};
    for (const auto& d : dispatch) {
        m.setText(K::dispatchTime, QString::fromLatin1(d.shown));
        m.setText(K::startDate, QString::fromLatin1(d.start));
        ASSERT_EQ(write(true), WriteResult::Done);
        EXPECT_EQ(order(QStringLiteral("OrderStatus")).toString(), QStringLiteral("2"));
        // Without a shown time and a start date the present is written. The hour box still holds
        // 09, but an hour without its date is not used.
        EXPECT_EQ(order(QStringLiteral("InDt")).toString(),
                  d.inDt ? QString::fromLatin1(d.inDt)
                         : OfficeNow().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    }
}

// The contract row shows no message: what refuses it comes back for the caller to show.
TEST_F(SetOrderTest, ARefusalComesBackUnshown) {
    m.setText(K::startMile, QStringLiteral("1-2"));
    EXPECT_TRUE(OpenDB());
    {
        // The inner block ends the transaction, which was never committed, before the connection
        // is given back.
        DbTransaction tx;
        OrderWriteError error;
        // Key and number are passed as null pointers, as a caller that needs neither may do.
        EXPECT_EQ(Sp_SetOrder(m, true, nullptr, nullptr, &error), WriteResult::Failed);
        EXPECT_TRUE(error.isSet());
        EXPECT_TRUE(error.text.contains(QStringLiteral("숫자로 읽을 수 없는 값이 있습니다"))) << error.text.toStdString();
        // The value was refused while it was being read, before the database had a say, so the
        // database part of the error stays empty.
        EXPECT_FALSE(error.db.isSet());
    }
    CloseDB();
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(count(QStringLiteral("RentOrder")), 0);
}
TEST_F(SetOrderTest, UpdateRules) {
    int key = 0;
    ASSERT_EQ(write(true, &key), WriteResult::Done);
    // Cancelled twice: the first stamp stays, the amounts go.
    state(QStringLiteral("5"));
    // The rent is filled in on purpose: cancelling must empty the stored amount whatever the box
    // shows.
    m.setText(K::rent, QStringLiteral("50,000"));
    ASSERT_EQ(write(false), WriteResult::Done);
    const QVariant first = order(QStringLiteral("CancelDt"));
    EXPECT_FALSE(first.isNull());
    EXPECT_TRUE(order(QStringLiteral("OrderMoney")).isNull());
    // Moves the stored stamp back by an hour. Two writes in quick succession could give nearly the
    // same time, whereas now a stamp written anew would clearly differ.
    shopSql(QStringLiteral("UPDATE RentOrder SET CancelDt = CancelDt - interval '1 hour'"));
    const QVariant earlier = order(QStringLiteral("CancelDt"));
    ASSERT_EQ(write(false), WriteResult::Done);
    EXPECT_EQ(order(QStringLiteral("CancelDt")), earlier);

    // An insurance replacement starts at its dispatch.
    state(QStringLiteral("2"));
    m.setText(K::rentType, QStringLiteral("1"));
    // Four days before the planned start. The dispatch replaces it, split into the three columns
    // for date, hour and minute.
    m.setText(K::dispatchTime, QStringLiteral("2026-12-16 09:30"));
    ASSERT_EQ(write(false), WriteResult::Done);
    EXPECT_EQ(order(QStringLiteral("S_Dt")).toString(), QStringLiteral("2026-12-16"));
    EXPECT_EQ(order(QStringLiteral("S_Time")).toString(), QStringLiteral("09"));
    EXPECT_EQ(order(QStringLiteral("S_Min")).toString(), QStringLiteral("30"));

    // A contract deleted elsewhere.
    shopSql(QStringLiteral("DELETE FROM RentOrder"));
    // An update that finds no row is reported as Gone and not as Failed, so the caller can tell a
    // deleted contract from a write that went wrong.
    EXPECT_EQ(write(false), WriteResult::Gone);
}

} // namespace

#include "test_ordersave.moc"
