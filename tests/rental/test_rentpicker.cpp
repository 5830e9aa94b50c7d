// The rental picker against the real server: the search (period overlap on real times, words,
// customer, states, payments), the three requests, the day boxes and their calendar, and the
// select that writes into the editor that opened it; the office clock fixed, widgets offscreen.
#include "tests/fleet/CarListTestHelpers.h"

#include "DialogScript.h"
#include "TestClock.h"

#include "widgets/grid/GridHelpers.h"
#include "core/lists/BackgroundRead.h"
#include "core/lists/ListPager.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "rental/picker/RentPickSearch.h"
#include "rental/picker/RentPickWriteBack.h"
#include "rental/picker/ui/RunRentPicker.h"
#include "rental/picker/ui/dlgSerchRentList.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>
#include <atomic>
#include <set>

namespace {

// Thursday 2026-12-17, 10:00 in Seoul: the default period runs from 2025-06-01 to 2026-12-31.
const QDateTime kNow(QDate(2026, 12, 17), QTime(10, 0), QTimeZone("Asia/Seoul"));

// One rental contract as the tests describe it, with text fields that add() turns into table
// columns. The defaults make a contract with a car and without a customer, so a test spells out
// just what its case is about. Tests fill it by position, so the order of the fields matters.
struct Contract {
    QString name;
    QString status = QStringLiteral("3");
    // add() cuts these by position: characters 0 to 9 are the day, 11 and 12 the hour, 14 and 15
    // the minute. An empty "to" becomes NULL in its three columns, while "from" is bound without
    // that conversion and has to be given in full.
    QString from, to;   // planned "YYYY-MM-DD HH:MM"
    // The real times, as opposed to the planned ones above. A contract with "in" and no "out" is
    // still on the road, and the search then goes on matching it after its planned end.
    QString in, out;    // InDt, OutDt; empty: none
    int cust = 0;       // 0: none
    // False stores a NULL CarID, which the picker is expected to leave out of its list.
    bool car = true;
    QString tel, htel;
    // Goes into both OrderToTalAmt and OrderMoney, so the tests can't tell which of the two a
    // result was taken from.
    qint64 total = 0;
    QString sgCheck = QStringLiteral("0");
};

class RentPickerTest : public CarListTest {
protected:
    // Holds the office time at kNow for as long as the object lives. SetUp creates it before a
    // test builds a dialog, because the default period is worked out from today.
    std::unique_ptr<FixedClock> clock;
    int car1 = 0, car2 = 0;
    // CustCd values of the three customers. park has no JuminNo.
    int kim = 0, lee = 0, park = 0;

    void SetUp() override {
        CarListTest::SetUp();
        clock = std::make_unique<FixedClock>(kNow);
        // Payments and customers are emptied here, so the ids and amounts a test sees come from
        // its own inserts.
        shopSql(QStringLiteral("DELETE FROM OrderPayment"));
        shopSql(QStringLiteral("DELETE FROM Customer"));
        setStpType2(QStringLiteral("1"));
        // The monthly rent of car1's model. SelectWritesIntoTheOpenerAndCloses expects this amount
        // as the unit price of a monthly line, with 100,000 of it as VAT.
        shopSql(QStringLiteral("UPDATE CarCode SET RentAmtM1 = 1100000 WHERE CarSubID = ?"), {sonata});
        car1 = addCar(QStringLiteral("12가3456"), sonata, QStringLiteral("1"), gimpo);
        car2 = addCar(QStringLiteral("34나5678"), k5);
        kim = addCustomer(QStringLiteral("김민수"), QStringLiteral("800101-1234567"));
        lee = addCustomer(QStringLiteral("이영희"), QStringLiteral("850505-2234567"));
        park = addCustomer(QStringLiteral("박지성"), QString());
    }
    void TearDown() override {
        // The clock goes before the base class tears down, the reverse of the order in SetUp.
        clock.reset();
        gBusy = false;
        CarListTest::TearDown();
    }
    // Replaces the Setup row and reads it again through ReadSetupData(), since the row alone would
    // not reach settings already read. The value picks the captions: "1" gives 예약자 and "0" gives
    // 운전자. Call it before constructing the dialog whose captions are checked.
    void setStpType2(const QString& v) {
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType2, RegDt) VALUES ('오르베사렌트카', ?, now())"),
                {v});
        ReadSetupData();
    }
    // Returns the new CustCd through RETURNING. An empty jumin is bound as a typed null, so the
    // column holds NULL and not an empty string.
    int addCustomer(const QString& name, const QString& jumin) {
        return shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, JuminNo, ZipCode, Address1, Address2) "
                                         "VALUES (?, ?, '07505', '서울 강서구 공항대로 1', '101호') RETURNING CustCd"),
                          {name, jumin.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(jumin)})
            .toInt();
    }
    // A QVariant built from a QMetaType alone is null but keeps its type, so the driver binds SQL
    // NULL as text. An empty QString passed directly is not the same thing as this null.
    static QVariant textOrNull(const QString& t) {
        return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
    }
    // Inserts the contract and returns its OrderID; car 0 means car1. OrderNo draws its own value
    // from the sequence behind OrderID, so it is unique, but its number is not the id of the row.
    // The remark is the constant 테스트, which lets a test list its contracts by searching the remark
    // (field 4) for that word.
    int add(const Contract& c, int car = 0) {
        return shopScalar(
                   QStringLiteral(
                       "INSERT INTO RentOrder (OrderNo, OrderStatus, CarID, SgCheck, CustCd, OrderNm, TelNo, HTelNo, "
                       "S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, InDt, OutDt, OrderToTalAmt, OrderMoney, "
                       "Remark, RegDt) VALUES ('N-' || nextval(pg_get_serial_sequence('RentOrder', 'orderid')), "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '테스트', now()) RETURNING OrderID"),
                   {c.status, c.car ? QVariant(carFor(car ? car : car1, c.status)) : QVariant(QMetaType(QMetaType::Int)), c.sgCheck,
                    c.cust ? QVariant(c.cust) : QVariant(QMetaType(QMetaType::Int)), c.name, textOrNull(c.tel),
                    textOrNull(c.htel), c.from.left(10), c.from.mid(11, 2), c.from.mid(14, 2),
                    textOrNull(c.to.left(10)), textOrNull(c.to.mid(11, 2)), textOrNull(c.to.mid(14, 2)),
                    textOrNull(c.in), textOrNull(c.out), c.total, c.total})
            .toInt();
    }
    // The type decides where the money shows: "13" is a claim loss, which lowers the balance but
    // stays out of the paid amount.
    void pay(int order, const QString& type, qint64 amount) {
        shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt, PaidDt) VALUES (?, ?, ?, "
                               "'2026-03-05')"),
                {order, type, amount});
    }
    // The names listed for the filter, through the picker's own windowed read.
    static std::multiset<QString> names(const RentPickFilter& f, std::vector<QVariantList>* rows = nullptr) {
        // Only start() is called here, not count(), so a list longer than the first window yields
        // just that window. ACommonNameWalksTheOrderWhateverLiesPastThePeriod relies on this and
        // expects 256 names of 300.
        ListPager pager(RentPickQuery(f));
        DbError error;
        // EXPECT and not ASSERT, because a fatal gtest assertion can be used only in a function
        // returning void.
        EXPECT_TRUE(pager.start(&error)) << error.description.toStdString();
        std::multiset<QString> out;
        for (int i = 0; i < pager.rowCount(); ++i) {
            const SpreadRow r = pager.row(i);
            QVariantList v;
            // Row fields count from 1 and the list from 0, so field 8, the name, is v[7] below,
            // and the tests' r[29] is field 30.
            for (int c = 1; c <= pager.fieldCount(); ++c)
                v << r.value(c);
            out.insert(v[7].toString());
            // The rows keep the list's order, which the returned multiset loses. Pass a vector
            // when order or cell values matter.
            if (rows)
                rows->push_back(v);
        }
        return out;
    }
    // The same period the dialog proposes at kNow, written out so that the search cases do not
    // depend on the default calculation. The word is left empty for the caller to set.
    static RentPickFilter defaults() {
        RentPickFilter f;
        f.from = QStringLiteral("2025-06-01");
        f.to = QStringLiteral("2026-12-31");
        return f;
    }
};

using Names = std::multiset<QString>;

} // namespace

// One set of contracts serves every case in the table, so a contract added here can change the
// expected names of several cases. The contracts are placed just inside or just outside a
// condition: the period, the cancelled states, the missing car.
TEST_F(RentPickerTest, SearchOneTableOfCases) {
    const int a = add({QStringLiteral("김민수"), QStringLiteral("3"), QStringLiteral("2026-03-02 09:00"),
                       QStringLiteral("2026-03-05 18:00"), QStringLiteral("2026-03-02 09:00"),
                       QStringLiteral("2026-03-05 18:00"), kim, true, QStringLiteral("010-1234-5678"), QString(),
                       300000});
    // Came back in February 2025, before the default period starts on 1 June 2025. It shares its
    // name with the contract above, so a search that let it through would return 김민수 twice.
    add({QStringLiteral("김민수"), QStringLiteral("4"), QStringLiteral("2025-02-01 10:00"),
         QStringLiteral("2025-02-03 10:00"), QStringLiteral("2025-02-01 10:00"), QStringLiteral("2025-02-03 10:00"),
         kim});
    // Planned for January 2025 but not returned, so it overlaps periods long after its planned end
    // and is expected even in March 2026. It runs on car2, which makes it the one hit for the car
    // number 5678, and its phone is stored without dashes.
    const int c = add({QStringLiteral("이영희"), QStringLiteral("2"), QStringLiteral("2025-01-10 10:00"),
                       QStringLiteral("2025-01-20 10:00"), QStringLiteral("2025-01-10 10:00"), QString(), lee, true,
                       QString(), QStringLiteral("01012345678"), 200000},
                      car2);
    // Has neither real time, so the search has to fall back on its planned days. No payment is
    // added for it, which gives the empty paid cell checked at the end.
    const int d = add({QStringLiteral("박지성"), QStringLiteral("0"), QStringLiteral("2026-12-20 10:00"),
                       QStringLiteral("2026-12-22 10:00"), QString(), QString(), park, true, QString(), QString(),
                       90000});
    // Statuses 1 and 5 are the cancelled ones. Both lie inside the default period, so it is the
    // status alone that keeps 최강 out.
    add({QStringLiteral("최강"), QStringLiteral("1"), QStringLiteral("2026-03-02 09:00"),
         QStringLiteral("2026-03-05 18:00")});
    add({QStringLiteral("최강"), QStringLiteral("5"), QStringLiteral("2026-03-02 09:00"),
         QStringLiteral("2026-03-05 18:00"), QStringLiteral("2026-03-02 09:00"), QStringLiteral("2026-03-02 10:00")});
    // Equal to the first contract except for the missing car, so a listed copy would show up as a
    // second 김민수.
    Contract noCar{QStringLiteral("김민수"), QStringLiteral("3"), QStringLiteral("2026-03-02 09:00"),
                   QStringLiteral("2026-03-05 18:00"), QStringLiteral("2026-03-02 09:00"),
                   QStringLiteral("2026-03-05 18:00"), kim};
    noCar.car = false;
    add(noCar);
    // Around a short period from 1 to 10 March 2026.
    add({QStringLiteral("정우성"), QStringLiteral("3"), QStringLiteral("2026-02-20 10:00"),
         QStringLiteral("2026-03-20 10:00"), QStringLiteral("2026-02-20 10:00"), QStringLiteral("2026-03-20 10:00")});
    // Starts at 15:00 on the last day of the short period, so it is found only if the end day
    // counts as a whole.
    add({QStringLiteral("한지민"), QStringLiteral("3"), QStringLiteral("2026-03-10 15:00"),
         QStringLiteral("2026-03-12 10:00"), QStringLiteral("2026-03-10 15:00"), QStringLiteral("2026-03-12 10:00")});
    // Back at 23:59 on 28 February, one minute before the short period begins.
    add({QStringLiteral("조인성"), QStringLiteral("3"), QStringLiteral("2026-02-01 10:00"),
         QStringLiteral("2026-02-28 23:59"), QStringLiteral("2026-02-01 10:00"), QStringLiteral("2026-02-28 23:59")});
    // Leaves at 00:01 on 11 March, one minute after the short period's upper bound of 11 March
    // 00:00.
    add({QStringLiteral("송혜교"), QStringLiteral("3"), QStringLiteral("2026-03-11 00:01"),
         QStringLiteral("2026-03-12 10:00"), QStringLiteral("2026-03-11 00:01"), QStringLiteral("2026-03-12 10:00")});
    add({QStringLiteral("공유"), QStringLiteral("0"), QStringLiteral("2026-03-04 10:00"),
         QStringLiteral("2026-03-06 10:00")});
    // This contract gets an agent and the others get none. Its row must then read 김포공항점, while the
    // one on car2 reads 본사.
    shopSql(QStringLiteral("UPDATE RentOrder SET OrderAgentCd = ? WHERE OrderID = ?"), {gimpo, a});
    // Of 300,000 the first contract has 100,000 paid and 50,000 as a claim loss, leaving 150,000.
    // The other has a claim loss of 30,000 alone, leaving 170,000 of 200,000 with 0 paid.
    pay(a, QStringLiteral("1"), 100000);
    pay(a, QStringLiteral("13"), 50000);
    pay(c, QStringLiteral("13"), 30000);

    // A case starts from defaults() and "set" changes just what it is about. "expect" is a
    // multiset: a name listed twice fails the case, while the order of the rows plays no part.
    struct Case {
        const char* what;
        std::function<void(RentPickFilter&)> set;
        Names expect;
    };
    // Captured by value in the lambdas below; the filter takes the customer code as text.
    const QString k = QString::number(kim), l = QString::number(lee);
    const Case cases[] = {
        {"tax invoice: the counterpart's rentals of the year",
         [k](RentPickFilter& f) {
             // With the end left at 2026-12-31 the period is the calendar year. The customer code
             // replaces the word, and the contract without a car stays out although it is the same
             // customer's.
             f.from = QStringLiteral("2026-01-01");
             f.custCd = k;
             f.fromTime = f.toTime = QStringLiteral("0000");
         },
         {QStringLiteral("김민수")}},
        {"customer code and word both apply", [l](RentPickFilter& f) { f.custCd = l, f.word = QStringLiteral("김"); }, {}},
        {"word alone, no contract without a car", [](RentPickFilter& f) { f.word = QStringLiteral("김민"); },
         {QStringLiteral("김민수")}},
        {"car number", [](RentPickFilter& f) { f.word = QStringLiteral("5678"); }, {QStringLiteral("이영희")}},
        {"phone with dashes finds both forms",
         [](RentPickFilter& f) { f.field = 1, f.word = QStringLiteral("010-12"); },
         {QStringLiteral("김민수"), QStringLiteral("이영희")}},
        {"phone without dashes finds both forms",
         [](RentPickFilter& f) { f.field = 1, f.word = QStringLiteral("01012"); },
         {QStringLiteral("김민수"), QStringLiteral("이영희")}},
        {"cancelled ones never", [](RentPickFilter& f) { f.word = QStringLiteral("최강"); }, {}},
        {"reservations only", [](RentPickFilter& f) { f.field = 4, f.word = QStringLiteral("테스트"), f.state = QStringLiteral("0"); },
         {QStringLiteral("박지성"), QStringLiteral("공유")}},
        {"out on rent only", [](RentPickFilter& f) { f.field = 4, f.word = QStringLiteral("테스트"), f.state = QStringLiteral("2"); },
         {QStringLiteral("이영희")}},
        {"a short period: covering, starting on the end day, a reservation inside",
         [](RentPickFilter& f) {
             // The upper bound is the start of 11 March. That lets in 한지민, who starts on the 10th
             // at 15:00, and leaves out 송혜교 one minute past it. 이영희 is in because her car is still
             // out.
             f.from = QStringLiteral("2026-03-01"), f.to = QStringLiteral("2026-03-10");
             f.field = 4, f.word = QStringLiteral("테스트");
         },
         {QStringLiteral("김민수"), QStringLiteral("정우성"), QStringLiteral("한지민"), QStringLiteral("공유"),
          QStringLiteral("이영희")}},
        {"quotes and percent match literally", [](RentPickFilter& f) { f.word = QStringLiteral("'%"); }, {}},
        {"a period that ends before it starts",
         [](RentPickFilter& f) { f.from = QStringLiteral("2026-12-31"), f.to = QStringLiteral("2026-01-01"), f.word = QStringLiteral("김"); },
         {}},
    };
    for (const Case& cs : cases) {
        RentPickFilter f = defaults();
        cs.set(f);
        // Each filter has to pass the request check first, so an empty result is the query's own
        // answer. The reversed period passes too; PostgreSQL raises an error for a range whose
        // lower bound is above its upper one, and names() expects the read to start without an
        // error.
        ASSERT_EQ(CheckRentPickRequest(f), RentPickAsk::Ok) << cs.what;
        EXPECT_EQ(names(f), cs.expect) << cs.what;
    }

    // The amounts: paid apart from the claim loss; no payments, an empty paid cell.
    RentPickFilter f = defaults();
    // The remark search again: it lists the default period's contracts whatever their name, phone
    // or customer.
    f.field = 4;
    f.word = QStringLiteral("테스트");
    std::vector<QVariantList> rows;
    names(f, &rows);
    // Must stop the test when nothing was listed, since front() on an empty vector is undefined.
    ASSERT_FALSE(rows.empty());
    // Newest planned end first.
    EXPECT_EQ(rows.front()[7].toString(), u"박지성");
    for (const QVariantList& r : rows) {
        // Guards the fixed indexes below, the highest of which is 29. A column added to or dropped
        // from the query shows here first.
        ASSERT_EQ(r.size(), 30);
        const int id = r[0].toInt();
        // Amounts are compared for three contracts, found by id; the other rows pass through with
        // just the column count checked.
        if (id == a) {
            EXPECT_EQ(r[15].toLongLong(), 100000);
            // 300,000 less 100,000 paid and less the 50,000 claim loss.
            EXPECT_EQ(r[16].toLongLong(), 150000);
            EXPECT_EQ(r[3].toString(), u"2026-03-02일 ~2026-03-05일");
            // Shown masked as every list shows it; the whole number rides in the hidden last column.
            EXPECT_EQ(r[10].toString(), u"800101-1******");
            EXPECT_EQ(r[29].toString(), u"800101-1234567");
            EXPECT_EQ(r[22].toString(), u"김포공항점");
        } else if (id == c) {
            EXPECT_EQ(r[15].toLongLong(), 0); // only a claim loss: paid 0
            // 0 and NULL mean different things here: a contract with some payment row shows 0, one
            // without payments shows an empty cell.
            EXPECT_FALSE(r[15].isNull());
            EXPECT_EQ(r[16].toLongLong(), 170000);
            EXPECT_EQ(r[22].toString(), u"본사");
        } else if (id == d) {
            // No payment rows at all, so the paid cell is NULL, and the balance is still the full
            // 90,000 and not NULL as well.
            EXPECT_TRUE(r[15].isNull());
            EXPECT_EQ(r[16].toLongLong(), 90000);
        }
    }
}

// A long-term rental without an end is listed with its start, as the writeback reads it back.
TEST_F(RentPickerTest, ARentalWithoutAnEndShowsItsStart) {
    // The empty end reaches E_Dt as NULL. The period text must still show the start, because
    // joining text with a NULL in SQL would otherwise give NULL for the whole cell.
    add({QStringLiteral("김민수"), QStringLiteral("2"), QStringLiteral("2026-03-02 09:00"), QString(),
         QStringLiteral("2026-03-02 09:00"), QString(), kim});
    add({QStringLiteral("김민수"), QStringLiteral("2"), QStringLiteral("2026-03-04 09:00"),
         QStringLiteral("2026-03-06 18:00"), QStringLiteral("2026-03-04 09:00"), QString(), kim});
    RentPickFilter f = defaults();
    f.word = QStringLiteral("김민수");
    std::vector<QVariantList> rows;
    names(f, &rows);
    QStringList periods;
    for (const QVariantList& r : rows)
        periods << r[3].toString();
    // Sorted as text, so the test is about the wording of the period and not about where a missing
    // end stands in the list.
    periods.sort();
    EXPECT_EQ(periods, (QStringList{QStringLiteral("2026-03-02일 ~"), QStringLiteral("2026-03-04일 ~2026-03-06일")}));
}

// A search word found in many of the newest contracts walks the list's order; one found in few is
// read through its matches and sorted. Either way every window holds the plain statement's rows in
// its order.
TEST_F(RentPickerTest, SearchesReadThePlainStatementsRowsWhicheverPlan) {
    // 6,000 contracts, the newest planned ends last: "김민준" on every fifth of the newest half,
    // "박서연" on a few of the oldest, every eleventh without an end, some cancelled, every ninth on
    // the second car, phones with dashes.
    shopSql(QStringLiteral("WITH ") + twinCars(car2, 668, "b") + QStringLiteral(", ") + twinCars(car1, 6000, "a") +
            QStringLiteral(
                " INSERT INTO RentOrder (OrderNo, OrderStatus, CarID, SgCheck, OrderNm, TelNo, HTelNo, S_Dt, S_Time, "
                "S_Min, E_Dt, E_Time, E_Min, InDt, OutDt, RegDt) SELECT 'G' || g, "
                "(ARRAY['2', '3', '4', '4', '1', '5', '0', '3'])[1 + g % 8], CASE WHEN g % 9 = 0 THEN b.ids[1 + g / 9] ELSE a.ids[g] END, '0', "
                "CASE WHEN g > 3000 AND g % 5 = 0 THEN '김민준' WHEN g < 300 AND g % 7 = 0 THEN '박서연' "
                "ELSE '고객' || g END, '02-555-' || lpad((g % 100)::text, 4, '0'), '010-77' || lpad(g::text, 2, '0'), "
                "to_char(date '2025-01-01' + g / 8, 'YYYY-MM-DD'), '09', '00', "
                "CASE WHEN g % 11 = 0 THEN NULL ELSE to_char(date '2025-01-03' + g / 8, 'YYYY-MM-DD') END, '18', '00', "
                "CASE WHEN g % 4 = 0 THEN to_char(date '2025-01-01' + g / 8, 'YYYY-MM-DD') || ' 10:00' END, "
                "CASE WHEN g % 8 = 0 THEN to_char(date '2025-01-04' + g / 8, 'YYYY-MM-DD') || ' 12:00' END, now() "
                "FROM generate_series(1, 6000) g, a, b"),
            {car2, car1});
    // Refreshes the planner's statistics after the bulk insert, so that estimates rest on the
    // 6,000 new rows.
    shopSql(QStringLiteral("ANALYZE RentOrder"));
    struct Case {
        const char* word;
        int field; // CbSerch: 0 name or car, 1 phone, 3 number
        const char* state;
    };
    // One and two letters as well: common, rare, found nowhere, with a dash.
    const Case cases[] = {{"민준", 0, ""},    {"김민준", 0, "3"}, {"박서연", 0, ""},     {"윤지우", 0, ""},
                          {"서연", 0, "4"},    {"5678", 0, ""},    {"010-771", 1, ""}, {"02-555-0012", 1, "2"},
                          {"G59", 3, ""},      {"박서", 0, ""},    {"없음", 0, ""},     {"박", 0, "4"},
                          {"쀍", 0, ""},       {"78", 0, ""},      {"-9", 1, ""},      {"G5", 3, ""},
                          {"없", 3, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " " + std::to_string(c.field) + " " + c.state);
        RentPickFilter f = defaults();
        f.word = QString::fromUtf8(c.word);
        f.field = c.field;
        f.state = QString::fromLatin1(c.state);
        // One containsPattern() serves both the picker's query and this statement, so the two
        // agree on how wildcards in a word are escaped. Phone words lose their dashes first, as
        // the stored numbers do in the condition below.
        const QString pattern = ListQuery::containsPattern(f.word);
        const QString digits = ListQuery::containsPattern(QString(f.word).remove(QLatin1Char('-')));
        // Indexed by the case's field. Entry 2 is empty because no case uses it. Each used entry
        // has exactly two placeholders, so one list of bound values fits them all.
        const QString words[] = {QStringLiteral("(P.OrderNm ILIKE ? OR P.CarID IN (SELECT CarID FROM Car WHERE CarNo ILIKE ?))"),
                                 QStringLiteral("(replace(P.TelNo, '-', '') ILIKE ? OR replace(P.HTelNo, '-', '') ILIKE ?)"),
                                 QString(), QStringLiteral("(P.OrderNo ILIKE ? OR P.OrderNo ILIKE ?)")};
        // The reference result, written without windows or plan choice. A null state makes the
        // coalesce compare the status with itself, so it filters nothing. The range ends at
        // 2027-01-01, the upper bound of an end day 2026-12-31. There is no condition on the car,
        // which holds while each generated contract has one: the second car's list is read up to
        // index 1 + 5994 / 9 = 667 of its 668.
        QSqlQuery rs = shopSql(
            QStringLiteral("SELECT P.OrderID FROM RentOrder P WHERE P.OrderStatus NOT IN ('1', '5') AND ") +
                words[c.field] +
                QStringLiteral(" AND P.OrderStatus = coalesce(CAST(? AS text), P.OrderStatus) "
                               "AND dbo.func_RentPickSpan(P.InDt, P.OutDt, P.RentPeriod) && "
                               "tsrange('2025-06-01', '2027-01-01', '[]') ORDER BY P.E_Dt DESC NULLS LAST, P.OrderID DESC"),
            {c.field == 1 ? digits : pattern, c.field == 1 ? digits : pattern,
             f.state.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(f.state)});
        // Ids as text, in the order the server returns them. OrderID breaks ties between equal
        // planned ends, so the order is fully determined and can be compared row by row.
        QStringList plain;
        while (rs.next())
            plain << rs.value(0).toString();
        // Small windows, so that the rows past the first are sought from their edge rows.
        ListPager pager(RentPickQuery(f), 40);
        DbError error;
        ASSERT_TRUE(pager.start(&error)) << error.description.toStdString();
        // A list that fits the first window is counted already; otherwise count() must run, or
        // rowCount() would stop at the first window and the comparison would miss the rest.
        ASSERT_TRUE(pager.counted() || pager.count(&error)) << error.description.toStdString();
        QStringList listed;
        // Reading from top to bottom makes the pager fetch window after window, where a row lost
        // or repeated at an edge would show up.
        for (int i = 0; i < pager.rowCount(); ++i)
            listed << pager.row(i).value(1).toString();
        EXPECT_EQ(listed, plain);
    }
}

// A common name walks the list's order even when the newest planned ends are bookings past the
// period: the head is taken under the period, so a name in every tenth contract of it is no rare
// word whose matches would all be read and sorted.
TEST_F(RentPickerTest, ACommonNameWalksTheOrderWhateverLiesPastThePeriod) {
    // 4,500 reservations from February 2027 on, whose planned ends are later than those of the
    // contracts below. They fill the head of the list's order if that head is taken without regard
    // to the period.
    shopSql(QStringLiteral("WITH ") + twinCars(car2, 4500, "a") + QStringLiteral(
        " INSERT INTO RentOrder (OrderNo, OrderStatus, CarID, SgCheck, OrderNm, S_Dt, S_Time, S_Min, E_Dt, E_Time, "
        "E_Min, RegDt) SELECT 'F-' || g, '0', a.ids[g], '0', '최서연', to_char(d, 'YYYY-MM-DD'), '10', '00', "
        "to_char(d + 1, 'YYYY-MM-DD'), '10', '00', now() FROM a, generate_series(1, 4500) g "
        "CROSS JOIN LATERAL (SELECT date '2027-02-01' + g % 300 AS d) x"),
        {car2});
    // 3,000 contracts inside the default period, going back from 20 December 2026 by a day for
    // every eight, to 10 December 2025. Every tenth is 김민준, which makes 300, more than one window
    // of 256.
    shopSql(QStringLiteral(
        "INSERT INTO RentOrder (OrderNo, OrderStatus, CarID, SgCheck, OrderNm, S_Dt, S_Time, S_Min, E_Dt, E_Time, "
        "E_Min, RegDt) SELECT 'P-' || g, '4', ?, '0', CASE WHEN g % 10 = 0 THEN '김민준' ELSE '이서준' END, "
        "to_char(d, 'YYYY-MM-DD'), '10', '00', to_char(d + 1, 'YYYY-MM-DD'), '10', '00', now() "
        "FROM generate_series(1, 3000) g CROSS JOIN LATERAL (SELECT date '2026-12-20' - g / 8 AS d) x"),
        {car1});
    // The choice between the two orders depends on how common a word is, so the statistics have to
    // know the rows just added.
    shopSql(QStringLiteral("ANALYZE RentOrder"));
    RentPickFilter f = defaults();
    f.word = QStringLiteral("민준");
    const ListQuery q = RentPickQuery(f);
    // The order text tells which way the query was built: this plain order means the list is
    // walked, another one means that the matches are read and sorted.
    EXPECT_EQ(q.order, QStringLiteral("P.E_Dt DESC NULLS LAST, P.OrderID DESC"));
    // Its first window: the newest 256 of the 300.
    const Names found = names(f);
    EXPECT_EQ(found.size(), 256u);
    EXPECT_EQ(found.count(QStringLiteral("김민준")), 256u);
    // A name none of them holds still reads its matches.
    f.word = QStringLiteral("없는이름");
    // The query is built anew for the new word, as the order is settled while building it. With no
    // match at all, walking the list would read the whole period for nothing.
    EXPECT_NE(RentPickQuery(f).order, QStringLiteral("P.E_Dt DESC NULLS LAST, P.OrderID DESC"));
}

// A history longer than the first window shows that window at once and takes its count from a read
// on a connection of its own, so the picker answers keys while the server counts.
TEST_F(RentPickerTest, ALongHistoryIsCountedOffTheScreensThread) {
    // 300 contracts on days from 6 January to 1 November 2026, so the period typed below holds
    // them all. The number has to stay above ListPager::kWindowRows, or there would be nothing
    // left to count.
    shopSql(QStringLiteral(
        "INSERT INTO RentOrder (OrderNo, OrderStatus, CarID, SgCheck, OrderNm, S_Dt, S_Time, S_Min, E_Dt, E_Time, "
        "E_Min, RegDt) SELECT 'L-' || g, '4', ?, '0', '김민준', to_char(d, 'YYYY-MM-DD'), '10', '00', "
        "to_char(d, 'YYYY-MM-DD'), '18', '00', now() "
        "FROM generate_series(1, 300) g CROSS JOIN LATERAL (SELECT date '2026-01-05' + g AS d) x"),
        {car1});
    // Atomic because the hook may be called from the thread that does the reading.
    std::atomic<int> sent{0};
    // The hook is static and keeps a reference to the local "sent", which is why it is emptied
    // again before the test ends.
    BackgroundRead::setStepHook([&](BackgroundRead::Step s) {
        if (s == BackgroundRead::Step::Sending)
            ++sent;
    });
    dlgSerchRentList dlg(nullptr);
    dlg.txtDay(0)->setText(QStringLiteral("2026-01-01"));
    dlg.txtDay(1)->setText(QStringLiteral("2026-12-31"));
    dlg.TxtSerch()->setText(QStringLiteral("김민준"));
    QTest::keyClick(dlg.TxtSerch(), Qt::Key_F5);
    // Checked straight after the key press, before the event loop runs again: the first window
    // stands there without waiting for the count.
    EXPECT_EQ(dlg.grid()->sheet()->maxRows(), ListPager::kWindowRows);
    // QTRY_COMPARE keeps processing events while it waits, which lets the background count arrive
    // and lengthen the sheet.
    QTRY_COMPARE(dlg.grid()->sheet()->maxRows(), 300);
    // One search sends exactly one background read.
    EXPECT_EQ(sent.load(), 1);
    BackgroundRead::setStepHook({});
    EXPECT_EQ(msgs.count(), 0);
}

// A traffic violation's moment puts the car's rentals that had it on the road then first, each part
// in the list's order, read in windows across the parts' edge; without a moment the order is the
// plain one.
TEST_F(RentPickerTest, AViolationsMomentPutsTheRentalsOutThenFirst) {
    // Builds a contract from plain literals; an empty "in" or "out" ends up as NULL in add().
    auto contract = [](const char* name, const char* status, const char* from, const char* to, const char* in,
                       const char* out) {
        Contract c;
        c.name = QString::fromUtf8(name);
        c.status = QString::fromLatin1(status);
        c.from = QString::fromLatin1(from);
        c.to = QString::fromLatin1(to);
        c.in = QString::fromLatin1(in);
        c.out = QString::fromLatin1(out);
        return c;
    };
    // The moment is 2026-03-10 12:00.
    add(contract("반납후", "4", "2026-03-12 09:00", "2026-03-14 09:00", "2026-03-12 09:00", "2026-03-14 09:00"));
    // Returned at 12:00 exactly, the moment itself, and still expected among the rentals on the
    // road: the return time is included.
    add(contract("운행중", "3", "2026-03-09 10:00", "2026-03-11 10:00", "2026-03-09 10:00", "2026-03-10 12:00"));
    // Left one minute after the moment, so it belongs to the second part although it starts on the
    // same day.
    add(contract("직후출차", "4", "2026-03-10 12:01", "2026-03-12 08:00", "2026-03-10 12:01", "2026-03-12 08:00"));
    // The planned days cover the moment, but without a real departure the car was not out on this
    // contract.
    add(contract("예약만", "0", "2026-03-10 09:00", "2026-03-13 09:00", "", ""));
    // Still out since before the moment, its planned end long past: on the road until now.
    add(contract("연체중", "2", "2026-03-01 09:00", "2026-03-05 09:00", "2026-03-01 09:00", ""));
    add(contract("지난달", "4", "2026-02-01 09:00", "2026-02-03 09:00", "2026-02-01 09:00", "2026-02-03 09:00"));
    RentPickFilter f = defaults();
    // The full number of car1, searched in the default field for name or car.
    f.word = QStringLiteral("12가3456");
    // Takes f by reference, so the second call sees the moment set in between. With windows of two
    // rows and two rentals out at the moment, the first window ends exactly where the first part
    // does, and the next one has to be sought across that edge.
    auto listed = [&] {
        ListPager pager(RentPickQuery(f), 2);
        DbError error;
        EXPECT_TRUE(pager.start(&error)) << error.description.toStdString();
        EXPECT_TRUE(pager.counted() || pager.count(&error)) << error.description.toStdString();
        QStringList out;
        for (int i = 0; i < pager.rowCount(); ++i)
            out << pager.row(i).value(8).toString();
        return out;
    };
    // Planned ends from the newest: 14, 13, 12, 11 and 5 March, then 3 February.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("반납후"), QStringLiteral("예약만"), QStringLiteral("직후출차"),
                                     QStringLiteral("운행중"), QStringLiteral("연체중"), QStringLiteral("지난달")}));
    f.outAt = QDateTime(QDate(2026, 3, 10), QTime(12, 0));
    // 운행중 and 연체중 move to the front and keep their order between themselves; the other four follow
    // in the same order as before.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("운행중"), QStringLiteral("연체중"), QStringLiteral("반납후"),
                                     QStringLiteral("예약만"), QStringLiteral("직후출차"), QStringLiteral("지난달")}));
}

// The checks have an order: with start and end both blank it is the start that is asked for. A
// field of blanks counts as empty, a customer code makes the word unnecessary, and a day has to
// exist and be written with its zeros, so 2024-02-30 and 2026-1-1 are both refused.
TEST_F(RentPickerTest, RequestsAndBadDays) {
    const struct {
        const char* from;
        const char* to;
        const char* word;
        const char* cust;
        RentPickAsk ask;
    } cases[] = {
        {"", "2026-12-31", "김", "", RentPickAsk::NoStart},
        {" ", "", "김", "", RentPickAsk::NoStart},
        {"2026-01-01", "  ", "김", "", RentPickAsk::NoEnd},
        {"2026-01-01", "2026-12-31", "  ", "", RentPickAsk::NoWord},
        {"2026-01-01", "2026-12-31", "", "7", RentPickAsk::Ok},
        {"2024-02-30", "2026-12-31", "김", "", RentPickAsk::BadStart},
        {"2026-01-01", "2026-1-1", "김", "", RentPickAsk::BadEnd},
    };
    for (const auto& c : cases) {
        RentPickFilter f;
        f.from = QString::fromUtf8(c.from);
        f.to = QString::fromUtf8(c.to);
        f.word = QString::fromUtf8(c.word);
        f.custCd = QString::fromUtf8(c.cust);
        EXPECT_EQ(CheckRentPickRequest(f), c.ask) << c.from << "|" << c.to << "|" << c.word;
    }
    // The end day counts as a whole, so the bound is the following day at the given time: 28
    // February 2026 with 0930 gives 1 March, 09:30.
    EXPECT_EQ(PickUpperBound(QStringLiteral("2026-02-28"), QStringLiteral("0930")),
              QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
    // The lower bound stays on its own day, and an empty time means midnight.
    EXPECT_EQ(PickLowerBound(QStringLiteral("2026-02-28"), QString()), QDateTime(QDate(2026, 2, 28), QTime(0, 0)));
    EXPECT_EQ(DefaultPickFrom(QDate(2026, 12, 17)), QDate(2025, 6, 1));
    // The proposed end is the last day of the current month, not today.
    EXPECT_EQ(DefaultPickTo(QDate(2026, 2, 3)), QDate(2026, 2, 28));

    // In the window: each request says so under its title, and nothing is queried.
    add({QStringLiteral("김민수"), QStringLiteral("3"), QStringLiteral("2026-03-02 09:00"),
         QStringLiteral("2026-03-05 18:00"), QStringLiteral("2026-03-02 09:00"), QStringLiteral("2026-03-05 18:00")});
    dlgSerchRentList dlg(nullptr);
    EXPECT_EQ(dlg.txtDay(0)->text(), u"2025-06-01");
    EXPECT_EQ(dlg.txtDay(1)->text(), u"2026-12-31");
    dlg.TxtSerch()->setText(QStringLiteral("김"));
    // This successful search leaves one row in the grid. The refused requests below must leave
    // that row in place, which shows that they stop before the list is touched.
    dlg.BtnSerch_Click();
    ASSERT_EQ(dlg.grid()->sheet()->maxRows(), 1);
    const struct {
        const char* from;
        const char* to;
        const char* word;
        const char* text;
        const char* title;
    } asks[] = {
        {"", "2026-12-31", "김", "대여일시 : 대여 시작일을 입력하여 주십시오.!", "대여기간"},
        {"2025-06-01", "", "김", "대여일시 : 대여 종료일을 입력하여 주십시오.!", "대여기간"},
        {"2025-06-01", "2026-12-31", "", "검색어 : 검색 하실 대상을 입력하여 주십시오.!", "대여내역"},
    };
    for (const auto& a : asks) {
        // Cleared for each request, so the count of 1 below belongs to this request alone.
        msgs.clear();
        dlg.txtDay(0)->setText(QString::fromUtf8(a.from));
        dlg.txtDay(1)->setText(QString::fromUtf8(a.to));
        dlg.TxtSerch()->setText(QString::fromUtf8(a.word));
        dlg.BtnSerch_Click();
        ASSERT_EQ(msgs.count(), 1) << a.text;
        EXPECT_EQ(msgs.last().text, QString::fromUtf8(a.text));
        EXPECT_EQ(msgs.last().title, QString::fromUtf8(a.title));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_EQ(dlg.grid()->sheet()->maxRows(), 1) << a.text;
    }
    // A word of quotes and percent signs: no rows, no error.
    msgs.clear();
    dlg.txtDay(0)->setText(QStringLiteral("2025-06-01"));
    dlg.txtDay(1)->setText(QStringLiteral("2026-12-31"));
    dlg.TxtSerch()->setText(QStringLiteral("'\"%_\\"));
    dlg.BtnSerch_Click();
    // The sheet still held one row until now, so 0 also proves that the search really ran.
    EXPECT_EQ(dlg.grid()->sheet()->maxRows(), 0);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(RentPickerTest, TaxPresetSearchesBeforeShowingAndLeavesTheFocus) {
    add({QStringLiteral("김민수"), QStringLiteral("3"), QStringLiteral("2026-03-02 09:00"),
         QStringLiteral("2026-03-05 18:00"), QStringLiteral("2026-03-02 09:00"), QStringLiteral("2026-03-05 18:00"),
         kim});
    // The same customer in December 2025: inside the default period but outside the invoice's
    // year, so it would make a second row if the preset left the period alone.
    add({QStringLiteral("김민수"), QStringLiteral("3"), QStringLiteral("2025-12-02 09:00"),
         QStringLiteral("2025-12-05 18:00"), QStringLiteral("2025-12-02 09:00"), QStringLiteral("2025-12-05 18:00"),
         kim});
    add({QStringLiteral("이영희"), QStringLiteral("3"), QStringLiteral("2026-03-02 09:00"),
         QStringLiteral("2026-03-05 18:00"), QStringLiteral("2026-03-02 09:00"), QStringLiteral("2026-03-05 18:00"),
         lee});
    // These starting values fail the checks below if the dialog doesn't open and the script
    // doesn't run.
    int rows = -1;
    bool focusMoved = true;
    QString from, to, tag, timeTag, caption, field;
    // Runs while the picker is open and copies out what the checks need, because the dialog may be
    // gone once RunRentPicker() returns. The static_cast relies on the picker being the dialog
    // that opens, which script.opened() confirms.
    DialogScript script([&](QDialog& d) {
        auto& dlg = static_cast<dlgSerchRentList&>(d);
        // Nothing has been clicked yet, so these rows come from the preset's own search.
        rows = dlg.grid()->sheet()->maxRows();
        focusMoved = dlg.focusWidget() == dlg.grid() || dlg.focusWidget() == dlg.TxtSerch();
        from = dlg.txtDay(0)->text();
        to = dlg.txtDay(1)->text();
        tag = GetTag(&dlg);
        // The end box carries the time of day of the period's end in its tag, beside the day in
        // its text.
        timeTag = GetTag(dlg.txtDay(1));
        caption = dlg.grid()->sheet()->headerText(1, 8);
        field = dlg.CbSerch()->itemText(0);
        return int(QDialog::Rejected);
    });
    QWidget caller;
    // OfficeToday() follows the FixedClock, which makes the year 2026.
    RunRentPicker(&caller, TaxLinePickPreset(2, QString::number(kim), OfficeToday()));
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("dlgSerchRentList")});
    EXPECT_EQ(rows, 1);
    EXPECT_FALSE(focusMoved);
    EXPECT_EQ(from, u"2026-01-01");
    EXPECT_EQ(to, u"2026-12-31");
    EXPECT_EQ(tag, u"TAX2");
    EXPECT_EQ(timeTag, u"0000");
    EXPECT_EQ(caption, u"예약자명");
    EXPECT_EQ(field, u"예약자/차량");
    EXPECT_EQ(msgs.count(), 0);

    setStpType2(QStringLiteral("0"));
    // A second dialog is built after the setting has changed, and its captions are the ones
    // checked for the other value.
    dlgSerchRentList driver(nullptr);
    EXPECT_EQ(driver.grid()->sheet()->headerText(1, 8), u"운전자명");
    EXPECT_EQ(driver.CbSerch()->itemText(0), u"운전자/차량");
    EXPECT_EQ(driver.CbOrderType()->count(), 5);
    EXPECT_EQ(driver.grid()->colsFrozen(), 4);
    EXPECT_EQ(driver.windowTitle(), u"차량대여 내역");
}

TEST_F(RentPickerTest, TheStatementPresetListsTheCustomersRentalsAtOnceAndF5Searches) {
    const auto contract = [&](const QString& name, int cust) {
        add({name, QStringLiteral("3"), QStringLiteral("2026-03-02 09:00"), QStringLiteral("2026-03-05 18:00"),
             QStringLiteral("2026-03-02 09:00"), QStringLiteral("2026-03-05 18:00"), cust});
    };
    contract(QStringLiteral("김민수"), kim);
    contract(QStringLiteral("김민수"), kim);
    contract(QStringLiteral("이영희"), lee);
    const struct {
        // An empty name gives the preset no word to search for. The list then stays empty, and
        // msgs at the end shows that the picker did not ask for a word on its own.
        QString name;   // the editor's customer
        int atOnce;     // rows listed as the picker shows
    } cases[] = {{QStringLiteral("김민수"), 2}, {QStringLiteral("이영희"), 1}, {QString(), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        int shown = -1, afterF5 = -1;
        DialogScript script([&](QDialog& d) {
            auto& dlg = static_cast<dlgSerchRentList&>(d);
            // Read before the box is changed, so it holds what the preset listed.
            shown = dlg.grid()->sheet()->maxRows();
            // F5 searches, from the search box as from the list.
            dlg.TxtSerch()->setText(QStringLiteral("이영희"));
            // The key goes to the grid while the word stands in the search box, so the shortcut
            // has to work from both.
            QTest::keyClick(dlg.grid(), Qt::Key_F5);
            afterF5 = dlg.grid()->sheet()->maxRows();
            return int(QDialog::Rejected);
        });
        QWidget caller;
        RunRentPicker(&caller, StatementPickPreset(QDate(2026, 3, 10), c.name));
        EXPECT_EQ(shown, c.atOnce);
        // One row in each case, also when the picker opened for 김민수: the preset's customer must
        // not go on narrowing a search for another name.
        EXPECT_EQ(afterF5, 1);
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(RentPickerTest, DayBoxesAndTheirCalendar) {
    dlgSerchRentList dlg(nullptr);
    // The window is shown and active because QApplication::focusWidget() returns nothing for a
    // window that is not active, and this test is largely about where the focus goes.
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    QLineEdit* start = dlg.txtDay(0);
    QLineEdit* end = dlg.txtDay(1);

    start->clear();
    start->setFocus();
    // Eight digits are typed and the box puts in the dashes itself. The last digit completes the
    // day and sends the focus on to the end box, whose text is selected so that typing replaces
    // it.
    QTest::keyClicks(start, QStringLiteral("20240513"));
    EXPECT_EQ(start->text(), u"2024-05-13");
    EXPECT_EQ(QApplication::focusWidget(), end);
    EXPECT_EQ(end->selectedText(), end->text());

    start->clear();
    start->setFocus();
    // There is no month 13: the box is emptied and keeps the focus, so the day can be typed again
    // at once.
    QTest::keyClicks(start, QStringLiteral("20241301"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, u"올바른 일시가 아닙니다. 다시 입력하여 주십시오.! 형식 (YYYY-MM-DD)");
    EXPECT_EQ(msgs.last().title, u"잘못된 날짜형식");
    EXPECT_EQ(start->text(), u"");
    EXPECT_EQ(QApplication::focusWidget(), start);

    // Letters and blanks are refused; a pasted day that does not exist is refused as typed.
    QTest::keyClicks(start, QStringLiteral("a 2b0"));
    EXPECT_EQ(start->text(), u"20");
    msgs.clear();
    // Set by code and not typed, so the check must also react to changes that don't come from
    // keys. One message, and not a second one when the box is emptied in turn.
    start->setText(QStringLiteral("2024-02-30"));
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(start->text(), u"");

    // The calendar: years after the shown one, a year button keeps month and day.
    MonthViewPanel* panel = dlg.monthView();
    auto* drop0 = dlg.findChild<QPushButton*>(QStringLiteral("BtnItemSelect_0"));
    auto* drop1 = dlg.findChild<QPushButton*>(QStringLiteral("BtnItemSelect_1"));
    // The panel opens on the day in the box, not on today.
    start->setText(QStringLiteral("2024-05-10"));
    drop0->click();
    ASSERT_TRUE(panel->isVisible());
    // The panel's tag holds the index of the box it was opened for, which decides where a chosen
    // day is written.
    EXPECT_EQ(GetTag(panel), u"0");
    EXPECT_EQ(panel->calendar()->selectedDate(), QDate(2024, 5, 10));
    // The seven buttons start one year after the shown 2024, so button 3 stands for 2028.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(panel->findChild<QPushButton*>(QStringLiteral("BtnYear_%1").arg(i))->text(),
                  QStringLiteral("%1년").arg(2025 + i));
    panel->findChild<QPushButton*>(QStringLiteral("BtnYear_3"))->click();
    EXPECT_EQ(panel->calendar()->selectedDate(), QDate(2028, 5, 10));
    // Goes back to 2024, which makes button 0 mean 2025 again. 29 February does not exist there,
    // so the day becomes 28 February.
    panel->setDate(QDate(2024, 2, 29));
    panel->findChild<QPushButton*>(QStringLiteral("BtnYear_0"))->click();
    EXPECT_EQ(panel->calendar()->selectedDate(), QDate(2025, 2, 28));

    // A second click on a drop-down closes the panel and writes nothing.
    const QString before = start->text();
    // The panel is open for the start box and the button belongs to the end box. The click just
    // closes the panel and does not move it over; a further click is needed to open it there.
    drop1->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(start->text(), before);

    // "오늘로" for the end box: today, then the search word.
    msgs.clear();
    drop1->click();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(GetTag(panel), u"1");
    panel->findChild<QPushButton*>(QStringLiteral("btnMonthView_0"))->click();
    EXPECT_FALSE(panel->isVisible());
    // Today comes from the FixedClock, not from the computer's date.
    EXPECT_EQ(end->text(), u"2026-12-17");
    EXPECT_EQ(QApplication::focusWidget(), dlg.TxtSerch());
    // A day clicked for the start box goes there, and on to the end box.
    drop0->click();
    // The signal is emitted directly, which spares the test from finding the day's cell in the
    // calendar.
    emit panel->dateTaken(QDate(2026, 1, 5));
    EXPECT_EQ(start->text(), u"2026-01-05");
    EXPECT_EQ(QApplication::focusWidget(), end);
    EXPECT_EQ(msgs.count(), 0);

    // Searches after the first activation move the focus: the grid with rows, the word without.
    dlg.TxtSerch()->setText(QStringLiteral("없는이름"));
    QTest::keyClick(dlg.TxtSerch(), Qt::Key_Return);
    EXPECT_EQ(dlg.grid()->sheet()->maxRows(), 0);
    EXPECT_EQ(QApplication::focusWidget(), dlg.TxtSerch());
    // Added while the dialog is open and found by the next search, so a search reads the server
    // anew. March lies within the period the boxes now hold, 5 January to 17 December 2026.
    add({QStringLiteral("김민수"), QStringLiteral("3"), QStringLiteral("2026-03-02 09:00"),
         QStringLiteral("2026-03-05 18:00"), QStringLiteral("2026-03-02 09:00"), QStringLiteral("2026-03-05 18:00")});
    dlg.TxtSerch()->setText(QStringLiteral("김민수"));
    QTest::keyClick(dlg.TxtSerch(), Qt::Key_Return);
    EXPECT_EQ(dlg.grid()->sheet()->maxRows(), 1);
    EXPECT_EQ(QApplication::focusWidget(), dlg.grid());
}

namespace {

// A statement editor reduced to what the picker writes.
class FakeStatement : public QWidget, public StatementRentTarget {
public:
    QString rentPickIssueDate() const override { return issue; }
    bool rentPickMonthly() const override { return monthly; }
    // Follows the lines already taken, and the picker numbers the next line from it: the first
    // pick gets seq 1, the second seq 2.
    int rentPickLineCount() const override { return int(lines.size()); }
    void appendRentPickLine(const StatementRentLine& line) override { lines.push_back(line); }
    void setRentPickHeader(const StatementRentHeader& h) override { header = h; }
    // Counts its calls, so the test can see that the total is renewed once per pick.
    void SetTotalAmt() override { ++totals; }

    // Falls in the rental month from 15 May to 14 June of the contract that starts on 15 March
    // 2024, which fixes the days of the first line.
    QString issue = QStringLiteral("2024-05-20");
    bool monthly = true;
    std::vector<StatementRentLine> lines;
    StatementRentHeader header;
    int totals = 0;
};

// An accident editor reduced to the one value set it receives. Like the statement it is a widget
// and a target at once, so it can be passed as the picker's caller.
class FakeAccident : public QWidget, public AccidentRentTarget {
public:
    void setRentPick(const AccidentRentValues& v) override { got = v; }
    // Empty until the picker writes, so a pick that wrote nothing differs from one that wrote
    // blanks.
    std::optional<AccidentRentValues> got;
};

} // namespace

TEST_F(RentPickerTest, SelectWritesIntoTheOpenerAndCloses) {
    // A medium-term rental from 15 March to 14 September 2024, not returned, on a model whose
    // monthly rent is 1,100,000; a second, returned one of another renter.
    Contract m{QStringLiteral("김민수"), QStringLiteral("2"), QStringLiteral("2024-03-15 10:00"),
               QStringLiteral("2024-09-14 10:00"), QStringLiteral("2024-03-15 10:00"), QString(), kim};
    // Comes back as the line's orderType.
    m.sgCheck = QStringLiteral("2");
    m.total = 6600000;
    const int first = add(m);
    // Same name as the first contract but another customer, so both are found by the word, and the
    // header shows whose code was taken.
    Contract r{QStringLiteral("김민수"), QStringLiteral("3"), QStringLiteral("2024-04-01 10:00"),
               QStringLiteral("2024-04-10 10:00"), QStringLiteral("2024-04-01 10:00"),
               QStringLiteral("2024-04-08 10:00"), lee, true, QStringLiteral("02-555-1234")};
    r.total = 100000;
    const int second = add(r, car2);

    FakeStatement statement;
    // Makes a script that searches, selects the given row and presses the select button. "row" is
    // captured by value because the script runs after this lambda has returned.
    auto pickRow = [&](int row) {
        return DialogScript([row](QDialog& d) {
            auto& dlg = static_cast<dlgSerchRentList&>(d);
            dlg.BtnSerch_Click();
            QCoreApplication::processEvents();
            // With fewer rows than asked for, the active cell stays where it is and the checks
            // after the pick report the difference.
            if (dlg.grid()->sheet()->maxRows() >= row)
                dlg.grid()->setActiveCell(2, row);
            dlg.BtnFunc_Click(0);
            return d.result();
        });
    };
    {
        auto script = pickRow(1); // newest planned end first: the medium-term rental
        EXPECT_EQ(RunRentPicker(&statement, StatementPickPreset(QDate(2024, 5, 20), QStringLiteral("김민수"))),
                  int(QDialog::Accepted));
    }
    ASSERT_EQ(statement.lines.size(), 1u);
    const StatementRentLine& l1 = statement.lines[0];
    EXPECT_EQ(l1.seq, 1);
    // Rental months run from the 15th to the 14th, and the issue date of 20 May lies in the one
    // from 15 May to 14 June.
    EXPECT_EQ(l1.startDay, u"2024-05-15");
    EXPECT_EQ(l1.endDay, u"2024-06-14");
    EXPECT_EQ(l1.unit, u"1100000");
    ASSERT_TRUE(l1.vat.has_value());
    // The unit price includes the tax, so VAT is one eleventh: 1,100,000 / 11.
    EXPECT_EQ(l1.vat->toPlainText(), u"100000");
    EXPECT_EQ(l1.orderId, QString::number(first));
    EXPECT_EQ(l1.orderType, u"2");
    EXPECT_EQ(statement.header.custCd, QString::number(kim));
    {
        // Planned to end on 10 April, so it stands below the one ending in September.
        auto script = pickRow(2);
        RunRentPicker(&statement, StatementPickPreset(QDate(2024, 5, 20), QStringLiteral("김민수")));
    }
    ASSERT_EQ(statement.lines.size(), 2u);
    const StatementRentLine& l2 = statement.lines[1];
    EXPECT_EQ(l2.seq, 2);
    EXPECT_EQ(l2.startDay, u"2024-04-01");
    EXPECT_EQ(l2.endDay, u"2024-04-08"); // returned: the return day
    // The contract's own total with a thousands separator, unlike the plain digits of the monthly
    // price above.
    EXPECT_EQ(l2.unit, u"100,000");
    // 100,000 / 11, kept to four decimal places and not rounded to whole won.
    EXPECT_EQ(l2.vat->toPlainText(), u"9090.9091");
    EXPECT_EQ(l2.orderId, QString::number(second));
    // The header is replaced with each pick, so it now names the second contract's customer.
    EXPECT_EQ(statement.header.custCd, QString::number(lee));
    EXPECT_EQ(statement.header.telNo, u"02-555-1234");
    EXPECT_EQ(statement.totals, 2);

    // An empty grid keeps the picker open; an accident opener gets the accident's values.
    FakeAccident accident;
    {
        DialogScript script([](QDialog& d) {
            auto& dlg = static_cast<dlgSerchRentList&>(d);
            dlg.BtnFunc_Click(0); // nothing listed yet
            // Result 0 means that the dialog has not been accepted; the select without a row must
            // leave it open for the search that follows.
            EXPECT_EQ(d.result(), 0);
            dlg.BtnSerch_Click();
            dlg.grid()->setActiveCell(2, 1);
            // F2 does the same as the select button used above.
            QTest::keyClick(&dlg, Qt::Key_F2);
            return d.result();
        });
        // The accident of 5 April lies within the second contract's days out, 1 to 8 April, and
        // the car number is that of its car.
        EXPECT_EQ(RunRentPicker(&accident, AccidentPickPreset(QDate(2024, 4, 5), QStringLiteral("1030"),
                                                             QStringLiteral("34나5678"))),
                  int(QDialog::Accepted));
    }
    ASSERT_TRUE(accident.got.has_value());
    EXPECT_EQ(accident.got->orderId, QString::number(second));
    EXPECT_EQ(accident.got->carNo, u"34나5678");
    EXPECT_EQ(accident.got->agentNm, u"본사");

    // A mode of nobody: the select closes and writes nothing.
    FakeStatement untouched;
    {
        auto script = pickRow(1);
        RentPickerPreset p = StatementPickPreset(QDate(2024, 5, 20), QStringLiteral("김민수"));
        // The tag tells the picker which editor it serves. With a tag it does not serve, the
        // opener is left alone even though it could take a statement line.
        p.tag = QStringLiteral("frmRenter");
        EXPECT_EQ(RunRentPicker(&untouched, p), int(QDialog::Accepted));
    }
    EXPECT_TRUE(untouched.lines.empty());
    EXPECT_EQ(untouched.totals, 0);
}
