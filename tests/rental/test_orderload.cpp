// The contract loader through the window offscreen: what a stored contract shows, a second contract
// loaded into the same window (nothing of the first shows or would be saved), the payments side,
// the opener the other screens use, and stored values the window cannot read.
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/text/CodeText.h"
#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "rental/contract/ui/OpenOrder.h"
#include "rental/contract/OrderLoad.h"
#include "rental/contract/OrderPartyRows.h"
#include "rental/contract/OrderRecord.h"
#include "rental/contract/RentOrderStore.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <functional>

namespace {

using K = OrderKey;

// The Korean literals in this source are UTF-8, so text that may hold them goes through fromUtf8;
// QLatin1String would turn each byte into a character of its own. It is left for SQL, object names
// and column names that are plain ASCII.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Rebuilds the same small shop before each test: two staff members, an agent, a model, a car and
// three customers. A test then stores a contract with order(), opens it with load() and reads the
// controls through child(), items() and red(). The window outlives the call that opened it, so a
// test deletes it when it wants a fresh one, and TearDown takes care of one still open.
class OrderLoadTest : public DbTest {
public:
    // Number of contracts stored so far in this test. It numbers them and also tells order()
    // whether the fixture's own car is still free.
    int m_seq = 0;
    // Takes the messages the program would show. Most tests end by expecting a count of 0, so a
    // load that complains fails even when the controls look right.
    MessageCapture msgs;
    // Database keys of the rows SetUp inserts. The order of insertion matters: staffB is the
    // newest member, which a case finds again as max(AdminCd), and driver and second follow
    // renter, so that CustCd + 1 and CustCd + 2 in a contract's SQL name them.
    int staffA = 0, staffB = 0, agent = 0, model = 0, car = 0, renter = 0, driver = 0, second = 0;

    void SetUp() override {
        DbTest::SetUp();
        // Statement lines and payments carry the key of a contract or statement, so they are
        // removed before the rows they point to.
        for (const char* t : {"EstimateSub", "EstimateMst", "OrderPayment", "RentOrder"})
            shopSql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // The baseline that a case with a null setup relies on. WhatAStoredContractShows puts the
        // same three values back after each case that changed them.
        setup(QStringLiteral("StpType2 = '2', AutoOrderNo = '1', LongPayType = '0'"));
        // Both are globals of the process and would carry over from an earlier test. A gBusy left
        // true would make the opener refuse without a message.
        gBusy = false;
        gAdminCd = 0;
        staffA = staff(u("박배차"));
        staffB = staff(u("이반납"));
        agent = shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus) VALUES ('수원역점', '0') "
                                          "RETURNING AgentCd"))
                    .toInt();
        model = shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm) VALUES ('아반떼') RETURNING CarSubID")).toInt();
        car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, ChangeType, FuelType, InSuRemark) "
                                        "VALUES ('12가3456', ?, 0, 0, '만 21세 이상') RETURNING CarID"),
                         {model})
                  .toInt();
        // The three licence classes differ on purpose: Null, '2' and an empty string. The window
        // tells Null from empty, so neither may be tidied into the other.
        renter = customer(u("김예약"), u("NULL"));
        driver = customer(u("이운전"), u("'2'"));
        second = customer(u("최두번"), u("''"));
    }
    void TearDown() override {
        // The window is a single shared instance, and a test that stops at a failed ASSERT leaves
        // it open. It has to go before the next test, which would otherwise load into a window
        // that already showed a contract.
        if (dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing())
            delete w;
        gBusy = false;
        DbTest::TearDown();
    }
    // Replaces the whole Setup row, so a column that `assignments` does not name falls back to the
    // table's default and keeps nothing of the previous case. The text goes into the statement as
    // it is and must be valid SQL assignments. ReadSetupData comes last because the program works
    // from the values read there, not from the table.
    void setup(const QString& assignments) {
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm) VALUES ('오르베사렌터카')"));
        shopSql(QStringLiteral("UPDATE Setup SET ") + assignments);
        ReadSetupData();
    }
    // The login is derived from the name, so members with different names also get different
    // logins.
    int staff(const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES (?, ?) RETURNING AdminCd"),
                          QVariantList{QVariant(name), QVariant(name + QStringLiteral("id"))})
            .toInt();
    }
    // `licenTypeSql` is spliced in as SQL, not bound, which lets a caller pass NULL without quotes
    // or a quoted value such as '2'. The insurance age is 45 for each customer;
    // TheStoredInsuranceAgeIsShownAndKept counts on that number.
    int customer(const QString& name, const QString& licenTypeSql) {
        return shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, JuminNo, TelNo, HPhoneNo, LicenType, LicenNo, "
                                         "ZipCode, Address1, Address2, InsuAge) VALUES (?, '800101-1234567', "
                                         "'031-222-3333', '010-1111-2222', %1, '11-22-333333-44', '16455', "
                                         "'경기도 수원시 팔달구', '101동', 45) RETURNING CustCd")
                              .arg(licenTypeSql),
                          {name})
            .toInt();
    }
    // A contract of a plain rental out today, with `set` (fixed SQL of the test) applied on top.
    int order(const QString& set = {}) {
        // The first on `car`, each further one on a car of its own like it: a car is out once.
        const int own = m_seq == 0 ? car
                                   : shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, ChangeType, FuelType, "
                                                               "InSuRemark) SELECT CarNo, CarSubID, ChangeType, FuelType, "
                                                               "InSuRemark FROM Car WHERE CarID = ? RETURNING CarID"),
                                                {car})
                                         .toInt();
        // The counter goes up here, after the car was chosen, and that order matters: the first
        // call sees 0, takes `car` and becomes S2026121800001, the second sees 1, takes a copy of
        // the car and becomes S2026121800002. Incrementing earlier would give the first contract a
        // copy too.
        const int id =
            shopScalar(QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, S_Dt, S_Time, S_Min, E_Dt, "
                                      "E_Time, E_Min, CarID, CustCd, OrderNm, TelNo, HTelNo, OrderMoney, "
                                      "OrderToTalAmt, OrderAddChk0, OrderAddChk1, OrderAddChk2, OrderAddChk3, "
                                      "OrderAddChk4, OrderAddChk5, OrderAddChk6, OrderAddChk7, AdminCd, RegDt) "
                                      "VALUES (?, '2', '0', '2026-12-18', '10', '00', '2026-12-20', "
                                      "'10', '00', ?, ?, '김예약', '031-222-3333', '010-1111-2222', 120000, 132000, "
                                      "'0', '0', '0', '0', '0', '0', '0', '0', ?, '2026-12-18 09:30') "
                                      "RETURNING OrderID"),
                       {QStringLiteral("S20261218%1").arg(++m_seq, 5, 10, QChar(u'0')), own, renter, staffA})
                .toInt();
        // Applied as an UPDATE after the insert so that `set` can refer to the stored row. The
        // right-hand sides read the values from before the update, so DriCustCd = CustCd makes the
        // renter the driver.
        if (!set.isEmpty())
            shopSql(QStringLiteral("UPDATE RentOrder SET ") + set + QStringLiteral(" WHERE OrderID = ?"), {id});
        return id;
    }
    // Goes the way the other screens go, through OpenStoredOrder, and returns null when that
    // refuses. Pending events are run before the window is handed out, so the checks see it after
    // they have taken effect. The caller deletes the window or leaves it to TearDown.
    dlgUpdateOrderStep2* load(int id) {
        if (!OpenStoredOrder(id, QStringLiteral("frmRentList")))
            return nullptr;
        QApplication::processEvents();
        return dlgUpdateOrderStep2::existing();
    }
    // Finds a control by object name and type, so a control of another class under the right name
    // counts as missing too. The failure prints the name, which tells which lookup went wrong. The
    // default QWidget is enough for checks of hidden, enabled or style.
    template <class T = QWidget> static T* child(dlgUpdateOrderStep2* w, const char* name) {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Entry texts in list order, so that a comparison covers the order and the number of the
    // entries as well.
    static QStringList items(dlgUpdateOrderStep2* w, const char* combo) {
        QStringList out;
        auto* c = child<QComboBox>(w, combo);
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // Looks for the colour as text in the style sheet. It depends on the notation without blanks;
    // "255, 0, 0" would not be found.
    static bool red(dlgUpdateOrderStep2* w, const char* label) {
        return child(w, label)->styleSheet().contains(QStringLiteral("255,0,0"));
    }
};

// Runs a table of contracts, each in a window of its own. A case gives the settings, the columns
// that differ from the plain rental and a check of the controls; the loop adds what must hold for
// all of them: the window is visible, it carries the contract's key, no message appeared and gBusy
// is down again.
TEST_F(OrderLoadTest, WhatAStoredContractShows) {
    struct Case {
        const char* name;
        const char* setup; // Setup assignments, or null for the fixture's
        const char* set;   // the contract's columns over the plain rental
        // The lambdas capture nothing and get the fixture as an argument, since keys such as
        // `staffB` or `renter` are known only once SetUp has run.
        std::function<void(OrderLoadTest&, dlgUpdateOrderStep2*)> check;
    };
    const QList<Case> cases = {
        {"reservation", nullptr, "OrderStatus = '0'",
         [](OrderLoadTest&, dlgUpdateOrderStep2* w) {
             // The status list depends on the stored status: a reservation can stay one or be
             // cancelled, while a returned contract offers three other entries. The stored status
             // is the first entry, hence index 0 below.
             EXPECT_EQ(items(w, "CbStatus"), (QStringList{u("예약접수"), u("예약취소")}));
             EXPECT_EQ(child<QComboBox>(w, "CbStatus")->currentIndex(), 0);
             // isHidden asks for the control's own state, whereas isVisible would also be false
             // when a parent is not shown.
             EXPECT_FALSE(child(w, "BtnFunc_4")->isHidden());
             EXPECT_TRUE(child<QRadioButton>(w, "OptDriverType_0")->isChecked());
         }},
        {"returned", nullptr, "OrderStatus = '3'",
         [](OrderLoadTest&, dlgUpdateOrderStep2* w) {
             EXPECT_EQ(items(w, "CbStatus"), (QStringList{u("반납처리"), u("출차중"), u("대여완료")}));
             EXPECT_TRUE(child(w, "BtnFunc_4")->isHidden());
         }},
        {"unknown status", nullptr, "OrderStatus = '7'",
         [](OrderLoadTest&, dlgUpdateOrderStep2* w) {
             // No list belongs to status '7', so the box stays empty. The last check of this case
             // matters for a save: the model still holds 7 and writes it back, so opening and
             // saving does not lose the stored status.
             EXPECT_TRUE(items(w, "CbStatus").isEmpty());
             EXPECT_EQ(child<QLineEdit>(w, "txtUpdate_4")->text(), u("김예약")); // the load went on
             EXPECT_EQ(OrderColumnValues(*w->model(), false).values.value(QStringLiteral("OrderStatus")), u("7"));
         }},
        {"empty status", nullptr, "OrderStatus = ''",
         [](OrderLoadTest&, dlgUpdateOrderStep2* w) { EXPECT_TRUE(items(w, "CbStatus").isEmpty()); }},
        {"early return", nullptr, "OrderStatus = '3', OutDt = '2026-12-19 10:00', OverTime = '1일', OverMoney = -50000",
         [](OrderLoadTest&, dlgUpdateOrderStep2* w) {
             // Due on 2026-12-20 at 10:00 and returned on 2026-12-19 at 10:00, a day early. Time
             // and charge are then worded as a refund, both labels turn red, and the stored -50000
             // shows with its sign as -50,000.
             EXPECT_EQ(child<QLabel>(w, "LblTitle_18")->text(), u("환불시간"));
             EXPECT_EQ(child<QLabel>(w, "LblOrder_8")->text(), u("환불요금"));
             EXPECT_TRUE(red(w, "LblTitle_18"));
             EXPECT_TRUE(red(w, "LblOrder_8"));
             EXPECT_EQ(child<QLineEdit>(w, "txtUpdate_8")->text(), u("-50,000"));
         }},
        {"late return", nullptr, "OrderStatus = '3', OutDt = '2026-12-20 10:00', OverTime = '0시', OverMoney = 5000",
         [](OrderLoadTest&, dlgUpdateOrderStep2* w) {
             // The return time equals the due time exactly, which is not early, so the overtime
             // wording stays and nothing turns red.
             EXPECT_EQ(child<QLabel>(w, "LblTitle_18")->text(), u("초과시간"));
             EXPECT_FALSE(red(w, "LblOrder_8"));
             EXPECT_EQ(child<QLineEdit>(w, "txtUpdate_8")->text(), QString()); // "0시" empties the charge
         }},
        {"licence classes", nullptr, "DriCustCd = {second}",
         [](OrderLoadTest&, dlgUpdateOrderStep2* w) {
             EXPECT_EQ(child<QComboBox>(w, "CbLiseType_0")->currentText(), u("1종보통")); // Null
             EXPECT_EQ(child<QComboBox>(w, "CbLiseType_1")->currentText(), u("1종대형")); // ""
             // The driver is `second` and not the renter, so the box for "renter drives" stays
             // off.
             EXPECT_FALSE(child<QCheckBox>(w, "ChkCust")->isChecked());
         }},
        {"deleted dispatcher", nullptr, "InAdminCd = 424242, OrderAgentCd = (SELECT max(AgentCd) FROM Agent)",
         [](OrderLoadTest& t, dlgUpdateOrderStep2* w) {
             // No Admin row has the key 424242. The selected entry still carries it as its data,
             // while the first entry remains the placeholder. Without that a save would replace
             // the stored dispatcher by nobody.
             auto* c = child<QComboBox>(w, "CbAdmin_0");
             EXPECT_EQ(c->currentData().toInt(), 424242);
             EXPECT_EQ(c->itemText(0), u("  --  배차자  --"));
             // The contract took max(AgentCd), which is the agent SetUp has just inserted.
             EXPECT_EQ(child<QComboBox>(w, "CBAgent")->currentData().toInt(), t.agent);
             const QVariantMap saved = OrderColumnValues(*w->model(), false).values;
             EXPECT_EQ(saved.value(QStringLiteral("InAdminCd")).toInt(), 424242);
             EXPECT_EQ(saved.value(QStringLiteral("OrderAgentCd")).toInt(), t.agent);
         }},
        {"number locked by automatic numbering", nullptr, "OrderNo = NULL",
         [](OrderLoadTest&, dlgUpdateOrderStep2* w) {
             // A contract without a number shows an empty box that still cannot be typed into,
             // since AutoOrderNo is '1' in the baseline.
             EXPECT_EQ(child<QLineEdit>(w, "lblOrderNo")->text(), QString());
             EXPECT_TRUE(child<QLineEdit>(w, "lblOrderNo")->isReadOnly());
         }},
        {"number open under manual numbering", "StpType2 = '2', AutoOrderNo = '0', AutoOrderLen = '14'", "OrderNo = 'A-100'",
         [](OrderLoadTest&, dlgUpdateOrderStep2* w) {
             EXPECT_EQ(child<QLineEdit>(w, "lblOrderNo")->text(), u("A-100"));
             EXPECT_FALSE(child<QLineEdit>(w, "lblOrderNo")->isReadOnly());
         }},
        {"period computed, amounts grouped", nullptr,
         "OrderPeriod = NULL, S_Dt = '2024-03-01', S_Time = '09', S_Min = '00', E_Dt = '2024-03-03', E_Time = '12', "
         "E_Min = '30', OrderToTalAmt = 1234567, OrderMoney = 0, OrderRateAmt = NULL",
         [](OrderLoadTest&, dlgUpdateOrderStep2* w) {
             // From 2024-03-01 09:00 to 2024-03-03 12:30 are two days and three and a half hours:
             // 2880 + 210 = 3090 minutes. GetTimeTextSec takes seconds, hence the factor 60. The
             // stored period is Null, so the text can come only from the two dates.
             EXPECT_EQ(w->model()->text(K::period), GetTimeTextSec(qint64(3090) * 60));
             EXPECT_EQ(child<QLineEdit>(w, "txtUpdate_58")->text(), u("1,234,567"));
             // A stored 0 stays readable as 0, so that a save writes 0 back rather than Null.
             EXPECT_EQ(child<QLineEdit>(w, "txtUpdate_3")->text(), u("0"));
             // A Null amount shows as an empty box, unlike the stored 0 above, so the two remain
             // distinguishable on screen.
             EXPECT_EQ(child<QLineEdit>(w, "txtUpdate_57")->text(), QString());
         }},
        {"insurance replacement", nullptr,
         "SgCheck = '1', InSuCorp = '한빛화재', SgInPayDt = (SELECT max(AdminCd)::text FROM Admin)",
         [](OrderLoadTest& t, dlgUpdateOrderStep2* w) {
             // SgCheck '1' selects the second rent type and closes the button for choosing a car.
             EXPECT_TRUE(child<QRadioButton>(w, "OptRentType_1")->isChecked());
             EXPECT_FALSE(child(w, "BtnOrderSelectCar")->isEnabled());
             EXPECT_EQ(child<QLineEdit>(w, "txtUpdate_13")->text(), u("한빛화재"));
             // SgInPayDt holds a staff key as text, which is why the case casts max(AdminCd). The
             // newest member is staffB.
             EXPECT_EQ(child<QComboBox>(w, "CbAdmin_2")->currentData().toInt(), t.staffB);
         }},
        {"no rent type", nullptr, "SgCheck = NULL",
         [](OrderLoadTest&, dlgUpdateOrderStep2* w) {
             // Null and an unknown value are treated differently: with Null no rent type is
             // checked, whereas the next case stores '7' and falls back to the first type.
             for (int i = 0; i < 5; ++i)
                 EXPECT_FALSE(w->findChild<QRadioButton*>(QStringLiteral("OptRentType_%1").arg(i))->isChecked()) << i;
             EXPECT_TRUE(child(w, "BtnOrderSelectCar")->isEnabled());
         }},
        {"unknown rent type", nullptr, "SgCheck = '7'",
         [](OrderLoadTest&, dlgUpdateOrderStep2* w) { EXPECT_TRUE(child<QRadioButton>(w, "OptRentType_0")->isChecked()); }},
        {"slots", nullptr, "OrderAddChk2 = '1', OrderAddAmt2 = 10000, OrderAddChk3 = '0'",
         [](OrderLoadTest&, dlgUpdateOrderStep2* w) {
             // A slot's flag decides whether its amount box is open: '1' in slot 2 opens it and
             // shows the 10000 grouped, '0' in slot 3 keeps it closed.
             EXPECT_TRUE(child(w, "txtUpdateRentAmt_2")->isEnabled());
             EXPECT_EQ(child<QLineEdit>(w, "txtUpdateRentAmt_2")->text(), u("10,000"));
             EXPECT_FALSE(child(w, "txtUpdateRentAmt_3")->isEnabled());
         }},
        {"renter is the driver", nullptr, "DriCustCd = CustCd",
         [](OrderLoadTest& t, dlgUpdateOrderStep2* w) {
             EXPECT_TRUE(child<QCheckBox>(w, "ChkCust")->isChecked());
             EXPECT_EQ(child<QLineEdit>(w, "txtUpdate_32")->text(), u("김예약"));
             // The driver's key is kept as the tag of the name, so with one customer in both parts
             // it must equal the renter's key.
             EXPECT_EQ(w->model()->tag(K::driverName), QString::number(t.renter));
             // The expected number is counted, not written out, because the contracts of the
             // earlier cases stay in the table and belong to the same renter. Statuses '1' and '5'
             // do not count as use.
             EXPECT_EQ(w->strUseCnt, t.shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder WHERE CustCd = ? "
                                                                  "AND OrderStatus NOT IN ('1', '5')"),
                                                   {t.renter})
                                         .toString());
         }},
        {"driver opens first where the layout has one", "StpType2 = '1'", "OrderStatus = '2'",
         [](OrderLoadTest&, dlgUpdateOrderStep2* w) {
             // Under StpType2 '1' the window opens on the driver's side, marked blue, with the
             // driver's panel shown. The first case, under '2', expects the other option.
             EXPECT_TRUE(child<QRadioButton>(w, "OptDriverType_1")->isChecked());
             EXPECT_TRUE(child<QRadioButton>(w, "OptDriverType_1")->styleSheet().contains(QStringLiteral("0,0,255")));
             EXPECT_FALSE(child(w, "PlDriCustCd_0")->isHidden());
         }},
        {"claimed total of a long-term rental", "StpType2 = '2', LongPayType = '1'", "SgCheck = '3'",
         [](OrderLoadTest&, dlgUpdateOrderStep2* w) {
             // The contract itself stores 132000. With LongPayType '1' and SgCheck '3' the total
             // comes from the statement line of 900000 that the loop adds, and both places that
             // show a total must agree.
             EXPECT_EQ(child<QLineEdit>(w, "txtUpdate_58")->text(), u("900,000"));
             EXPECT_EQ(w->model()->text(K::totalPanel), u("900,000"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings have to be in place before the contract is loaded, because the load decides
        // by them.
        if (c.setup)
            setup(QLatin1String(c.setup));
        // {second} is a placeholder of this test for a key that is known only at run time; a case
        // without it passes through unchanged.
        const int id = order(QString::fromUtf8(c.set).replace(QStringLiteral("{second}"), QString::number(second)));
        // Each contract gets a statement over 900000, not just the one that should show it. The
        // other cases thereby prove that the statement is ignored: the one with grouped amounts
        // still expects 1,234,567. The number is built from the contract's key, so no two
        // statements share one.
        const int est = shopScalar(QStringLiteral("INSERT INTO EstimateMst (EstDt, EstNo, EstCnt, EstToTalAmt, RegDt) "
                                                  "VALUES ('2026-12-18', ?, 1, 900000, now()) RETURNING EstCd"),
                                   {QStringLiteral("E%1").arg(id)})
                            .toInt();
        shopSql(QStringLiteral("INSERT INTO EstimateSub (EstCd, EstSeq, OrderID, OTAmt, OrderType) VALUES (?, 1, ?, "
                               "900000, '3')"),
                {est, id});
        dlgUpdateOrderStep2* w = load(id);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->model()->tag(K::orderKey), QString::number(id));
        c.check(*this, w);
        // Prints the text of the last message on failure; asking for it is guarded, as there may
        // be none.
        EXPECT_EQ(msgs.count(), 0) << (msgs.count() ? msgs.last().text.toStdString() : std::string());
        EXPECT_FALSE(gBusy);
        // The next case must start in a new window, or it would depend on what this one left in
        // the controls. The messages are emptied for the same reason.
        delete w;
        msgs.clear();
        if (c.setup)
            setup(QStringLiteral("StpType2 = '2', AutoOrderNo = '1', LongPayType = '0'"));
    }
}

// Drives the loading steps directly on a bare OrderModel, without a window, because the number of
// customer reads can be observed only there. A customer who fills two parts is read once, and a
// part without a key costs no read.
TEST_F(OrderLoadTest, PartiesAreReadOnceWhenRenterAndDriverAreOneCustomer) {
    struct Case {
        const char* set;
        // Expected customer reads. The last case takes the two customers inserted right after the
        // renter, so all three parts differ and need three reads; a second driver of 0 adds none.
        int reads;
    } cases[] = {{"DriCustCd = CustCd", 1},
                 {"DriCustCd = CustCd, DriCustCdSub = 0", 1},
                 {"CustCd = NULL, DriCustCd = NULL", 0},
                 {"DriCustCd = CustCd + 1, DriCustCdSub = CustCd + 2", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        const int id = order(QLatin1String(c.set));
        // Calling the steps directly means that the test itself opens the connection and raises
        // gBusy around them. Both are undone before the checks, so a failed expectation leaves
        // neither behind.
        ASSERT_TRUE(OpenDB());
        DbRecordset row;
        ASSERT_EQ(ReadRentOrder(id, &row), WriteResult::Done);
        OrderModel m;
        gBusy = true;
        const LoadedOrder loaded = ShowStoredOrder(m, row, id, QStringLiteral("1"));
        // Starts at -1 so that a count that was never written also fails the case that expects 0.
        int reads = -1;
        PartyRowsSeen seen;
        ShowOrderParties(m, loaded, &seen, &reads);
        gBusy = false;
        CloseDB();
        EXPECT_EQ(reads, c.reads);
        // Compares against the keys and not a fixed answer per case, so the box must follow their
        // equality in each of them.
        EXPECT_EQ(m.isChecked(K::sameDriver), loaded.driverKey == loaded.renterKey);
        // Each party's row is taken up for the save's guard, the one read serving both.
        EXPECT_EQ(seen[0].custCd, loaded.renterKey);
        EXPECT_EQ(seen[1].custCd, loaded.driverKey);
        EXPECT_EQ(seen[2].custCd, loaded.secondKey);
    }
}

// The insurance age is the contract's own: a reopened contract shows the age it was let with and a
// save keeps it, whatever the customer's record holds now; one stored without shows the customer's.
TEST_F(OrderLoadTest, TheStoredInsuranceAgeIsShownAndKept) {
    // 63 differs from the 45 of each customer, so the shown number tells which record it came
    // from.
    const struct {
        const char* set;
        const char* shown;
    } cases[] = {{"InSuYear = 63", "63"}, {"InSuYear = NULL", "45"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        const int id = order(QLatin1String(c.set));
        dlgUpdateOrderStep2* w = load(id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(child<QLineEdit>(w, "txtUpdate_5")->text(), QLatin1String(c.shown));
        // A save writes what is shown. For the contract stored without an age this means the
        // customer's 45 goes into the contract.
        EXPECT_EQ(OrderColumnValues(*w->model(), false).values.value(QStringLiteral("InSuYear")).toString(),
                  QLatin1String(c.shown));
        // Nothing the clerk changed goes into the customer's record.
        EXPECT_TRUE(ChangedPartyColumns(&SeenOf(w->saveVars.guard.parties, OrderParty::Renter),
                                        PartyColumnValues(*w->model(), OrderParty::Renter))
                        .isEmpty());
        delete w;
    }
    // Loading must not write to the customer: the record still holds 45 although one contract
    // showed 63.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT InsuAge FROM Customer WHERE CustCd = ?"), {renter}).toInt(), 45);
}

// The discount list of a reopened contract names the discount it was let with, never "- 할인 -"
// beside a stored rate, and the save keeps that name.
TEST_F(OrderLoadTest, TheDiscountListNamesTheStoredRate) {
    // The name of a discount is a BasicCode row, and its rate points to that row through
    // CustLevel. Together they give the list one entry, 골드 at 12.
    const int gold =
        shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('15', '골드') RETURNING BasicCd"))
            .toInt();
    shopSql(QStringLiteral("INSERT INTO RentCharge_CustLevel (CustLevel, LevelRate) VALUES (?, 12)"), {gold});
    const struct {
        const char* set;
        const char* shown;
        // Entries expected in the list: the placeholder and 골드 make 2. A stored 7 under the name
        // 추석 특가 matches neither, so an entry is added for it and the list has 3; the contract
        // without a discount adds none.
        int entries;
    } cases[] = {{"OrderRate = 12, OrderRateNm = '골드'", "골드", 2},
                 {"OrderRate = 7, OrderRateNm = '추석 특가'", "추석 특가", 3},
                 {"OrderRate = NULL, OrderRateNm = NULL", " - 할인 -", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        dlgUpdateOrderStep2* w = load(order(QString::fromUtf8(c.set)));
        ASSERT_NE(w, nullptr);
        auto* combo = child<QComboBox>(w, "CbRateApply");
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(combo->count(), c.entries);
        const QVariant name = OrderColumnValues(*w->model(), false).values.value(QStringLiteral("OrderRateNm"));
        // A save writes Null, not the placeholder's text, when no discount is chosen. Null is
        // mapped back to that text here so that one expectation serves all three cases.
        EXPECT_EQ(name.isNull() ? QStringLiteral(" - 할인 -") : name.toString(), QString::fromUtf8(c.shown));
        delete w;
    }
}

// Every control's state that a user sees, by name.
QMap<QString, QString> looks(dlgUpdateOrderStep2* w) {
    QMap<QString, QString> out;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        // Controls without a name and those Qt creates for itself cannot be matched between two
        // windows.
        if (c->objectName().isEmpty() || c->objectName().startsWith(u"qt_"))
            continue;
        // A visible, enabled label with the text Hi and neither style nor tool tip gives
        // "0|1|||Hi". Style sheet and tool tip are filled in by one call, so a percent sign
        // followed by a digit in the style sheet is not taken for a place to fill.
        QString v = QStringLiteral("%1|%2|%3|%4").arg(c->isHidden()).arg(c->isEnabled()).arg(c->styleSheet(), c->toolTip());
        if (auto* l = qobject_cast<QLabel*>(c))
            v += u'|' + l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(c))
            v += u'|' + e->text() + (e->isReadOnly() ? u"|ro" : u"|rw");
        else if (auto* m = qobject_cast<QPlainTextEdit*>(c))
            v += u'|' + m->toPlainText();
        else if (auto* b = qobject_cast<QAbstractButton*>(c))
            v += u'|' + b->text() + (b->isChecked() ? u"|on" : u"|off");
        else if (auto* k = qobject_cast<QComboBox*>(c)) {
            // The whole list is recorded besides the selected text, since entries left over from
            // another contract would not show in the selection.
            v += u'|' + k->currentText();
            for (int i = 0; i < k->count(); ++i)
                v += u'/' + k->itemText(i);
        }
        out.insert(c->objectName(), v);
    }
    return out;
}

// Takes B in a fresh window as the reference, then shows A and loads B over it in the same window.
// Screen, payment grid and the values a save would write must all equal the reference. A new
// control is covered as soon as it has an object name.
TEST_F(OrderLoadTest, ASecondContractShowsAndSavesNothingOfTheFirst) {
    // A: three parties, a car, open slots, an early return, a reservation's dispatch button, an
    // edit stamp, an insurance replacement with its staff and partners, payments with a claim loss.
    const int a = order(QStringLiteral(
        "OrderStatus = '0', SgCheck = '1', DriCustCd = %1, DriCustCdSub = %2, OrderAddChk2 = '1', "
        "OrderAddAmt2 = 10000, OrderAddChk7 = '2', OrderAddAmt7 = -20000, OutDt = '2026-12-19 08:00', "
        "OverTime = '1일', OverMoney = -20000, InSuCorp = '한빛화재', InSuCorpCd = 7, InSuNo = '2026-778899', "
        "SgInPayDt = '%3', InAdminCd = %4, OutAdminCd = %3, OrderAgentCd = %5, EditDt = '2026-12-18 11:00', "
        "UpdateAdminCd = %4, CleanType = '1', CarImgStatus = 'x', InArea = '수원역 2번 출구', "
        "OrderRateNm = '단골고객할인', OrderRate = 10, Remark = '카시트 요청', UseTxt1 = '법인'")
                            .arg(driver)
                            .arg(second)
                            .arg(staffB)
                            .arg(staffA)
                            .arg(agent));
    // Two payments, of which the one of type '13' is drawn in red.
    shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidAmt, RegDt) VALUES "
                           "(?, '2026-12-18', '13', 30000, now()), (?, '2026-12-18', '0', 50000, now())"),
            {a, a});
    // B: a reservation by model, renter only, nothing else.
    const int b = shopScalar(QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, S_Dt, S_Time, "
                                            "S_Min, E_Dt, E_Time, E_Min, RCarSubID, CustCd, OrderNm, OrderToTalAmt, "
                                            "OrderAddChk0, OrderAddChk1, OrderAddChk2, OrderAddChk3, OrderAddChk4, "
                                            "OrderAddChk5, OrderAddChk6, OrderAddChk7, AdminCd, RegDt) VALUES "
                                            "('M2026121800099', '2', '0', '2026-12-21', '09', '00', '2026-12-22', "
                                            "'09', '00', ?, ?, '김예약', 80000, '0', '0', '0', '0', '0', '0', '0', "
                                            "'0', ?, '2026-12-18 10:00') RETURNING OrderID"),
                             {model, renter, staffA})
                  .toInt();

    // B gets two payments as well. With the same number of rows as A, a red left on a row that is
    // used again would show, where a shorter list could hide it.
    shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidAmt, RegDt) VALUES "
                           "(?, '2026-12-18', '0', 40000, now()), (?, '2026-12-18', '0', 40000, now())"),
            {b, b});
    // Text and text colour of the first ten columns of each payment row, so that both a leftover
    // value and a leftover colour make the lists differ.
    auto cells = [](dlgUpdateOrderStep2* w) {
        SpreadModel* s = w->findChild<SpreadGrid*>(QStringLiteral("fpSpread"))->sheet();
        QStringList out;
        for (int r = 0; r < s->maxRows(); ++r)
            for (int c = 0; c < 10; ++c)
                out << s->index(r, c).data().toString() + u'/' + s->index(r, c).data(Qt::ForegroundRole).value<QColor>().name();
        return out;
    };

    // B as a freshly opened window shows it.
    dlgUpdateOrderStep2* w = load(b);
    ASSERT_NE(w, nullptr);
    const QMap<QString, QString> freshLooks = looks(w);
    const QStringList freshCells = cells(w);
    // What a save would write for B, taken before A has been anywhere near the window.
    const QVariantMap freshRow = OrderColumnValues(*w->model(), false).values;
    QList<QVariantMap> freshParties;
    for (OrderParty p : {OrderParty::Renter, OrderParty::Driver, OrderParty::SecondDriver})
        freshParties << PartyColumnValues(*w->model(), p);
    // A has to open in a window of its own; keeping this one would mix B's state into the starting
    // point.
    delete w;

    w = load(a);
    ASSERT_NE(w, nullptr);
    // Makes sure that A really reached the window: second driver, refund wording, dispatch button
    // and red payment. Without this the comparison below could pass although there had been
    // nothing to clear.
    EXPECT_EQ(child<QLineEdit>(w, "txtUpdate_45")->text(), u("최두번"));
    EXPECT_EQ(child<QLabel>(w, "LblTitle_18")->text(), u("환불시간"));
    EXPECT_FALSE(child(w, "BtnFunc_4")->isHidden());
    EXPECT_EQ(w->findChild<SpreadGrid*>(QStringLiteral("fpSpread"))->sheet()->maxRows(), 2);
    EXPECT_TRUE(cells(w).join(u' ').contains(QStringLiteral("#ff0000")));
    int key = b;
    // Loads straight into the open window and not through load(), since replacing one contract by
    // another in place is the step under test. The check after it confirms that the window is
    // still the same object.
    ASSERT_TRUE(w->Sp_GetOrder(key));
    QApplication::processEvents();
    EXPECT_EQ(dlgUpdateOrderStep2::existing(), w);

    // Nothing of A on screen: every control looks as it does for B in a fresh window.
    const QMap<QString, QString> reloaded = looks(w);
    // Goes through the controls of the fresh window. One that is missing after the reload yields
    // an empty text and fails, as a recorded look is never empty.
    for (auto it = freshLooks.begin(); it != freshLooks.end(); ++it)
        EXPECT_EQ(reloaded.value(it.key()), it.value()) << it.key().toStdString();
    // These repeat parts of the comparison by name and against fixed values, so they would also
    // catch a reference that was itself wrong.
    EXPECT_EQ(child<QLineEdit>(w, "txtUpdate_32")->text(), QString());
    EXPECT_EQ(child<QLineEdit>(w, "txtUpdate_45")->text(), QString());
    EXPECT_EQ(child<QLabel>(w, "LblTitle_18")->text(), u("초과시간"));
    EXPECT_FALSE(red(w, "LblOrder_8"));
    EXPECT_TRUE(child(w, "BtnFunc_4")->isHidden());
    EXPECT_EQ(child<QLabel>(w, "LblRegDt_1")->text(), QString());
    EXPECT_EQ(cells(w), freshCells); // B's payments, none of them red
    EXPECT_FALSE(cells(w).join(u' ').contains(QStringLiteral("#ff0000")));

    // Nothing of A in what a save of B would write.
    const QVariantMap row = OrderColumnValues(*w->model(), false).values;
    // The whole row must match the reference. The loop after it checks the columns that A had
    // filled, without relying on that reference.
    EXPECT_EQ(row, freshRow);
    for (const char* column : {"DriCustCd", "DriCustCdSub", "CarID", "InSuCorp", "InSuCorpCd", "InSuNo", "SgInPayDt",
                               "InAdminCd", "OutAdminCd", "OutDt", "OverTime", "OverMoney", "OrderAddAmt2", "OrderAddAmt7",
                               "InArea", "Remark", "UseTxt1"}) {
        const QVariant v = row.value(QLatin1String(column));
        // An empty column may be written as Null or as 0, and either means that nothing of A came
        // through.
        EXPECT_TRUE(v.isNull() || v.toString() == u"0") << column << " " << v.toString().toStdString();
    }
    // Flags are written as '0' and not as Null. B was let by model, so RCarSubID is filled while
    // CarID above has to be empty.
    EXPECT_EQ(row.value(QStringLiteral("OrderAddChk2")), u("0"));
    EXPECT_EQ(row.value(QStringLiteral("CleanType")), u("0"));
    EXPECT_EQ(row.value(QStringLiteral("RCarSubID")).toInt(), model);
    const OrderParty parties[] = {OrderParty::Renter, OrderParty::Driver, OrderParty::SecondDriver};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PartyColumnValues(*w->model(), parties[i]), freshParties[i]) << i;
    // The remembered status must be B's '2'; A was stored with '0'.
    EXPECT_EQ(w->strOldStatus, u("2"));
    EXPECT_EQ(msgs.count(), 0);
}

// The dispatcher and returner boxes show the stored members by name, in a fresh window and in one
// that showed another contract, a new contract opened before included; a member who has left keeps
// showing by name, and what a save would write is the stored code.
TEST_F(OrderLoadTest, StoredStaffShowByName) {
    // The member is marked as gone by UseType before any contract is opened, so a list made of
    // current staff alone would not contain the name.
    const int left = staff(u("윤퇴사"));
    shopSql(QStringLiteral("UPDATE Admin SET UseType = '1' WHERE AdminCd = ?"), {left});
    // Template of a returned contract: %1 is the dispatcher's key, %2 the returner's.
    const QString returned = QStringLiteral("OrderStatus = '3', OutDt = '2026-12-20 10:00', InDt = '2026-12-18 10:00', "
                                            "InAdminCd = %1, OutAdminCd = %2");
    const int a = order(returned.arg(staffB).arg(left));
    const int b = order(returned.arg(left).arg(staffA));
    const int c = order(QStringLiteral("InDt = '2026-12-18 10:00', InAdminCd = %1").arg(staffA));
    struct Step {
        const char* name;
        int id;
        int dispatcher, returner; // 0: none stored
        const char* dispatcherName;
        const char* returnerName;
    };
    // The order of the steps matters. The member who left appears once as returner and once as
    // dispatcher, the third contract has to clear a returner shown before it, and the last step
    // fills that box again.
    const Step steps[] = {
        {"fresh window", a, staffB, left, "이반납", "윤퇴사"},
        {"second contract", b, left, staffA, "윤퇴사", "박배차"},
        {"out, no return", c, staffA, 0, "박배차", nullptr},
        {"the first again", a, staffB, left, "이반납", "윤퇴사"},
    };
    // A new contract first: its dispatcher list is the user's.
    gAdminCd = staffA;
    // Opens the window as for a new contract: pboolAdd is set before the window is shown and
    // activated. The dispatcher is then the user in gAdminCd, which the stored contracts must
    // replace.
    dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::instance();
    w->pboolAdd = true;
    w->show();
    w->Form_Activate();
    QApplication::processEvents();
    EXPECT_EQ(child<QComboBox>(w, "CbAdmin_0")->currentText(), u("박배차"));
    EXPECT_EQ(w->model()->tag(K::dispatcher), QString::number(staffA));
    for (const Step& s : steps) {
        int id = s.id;
        // Ends the state of a new contract before a stored one is loaded into the same window.
        w->pboolAdd = false;
        ASSERT_TRUE(w->Sp_GetOrder(id)) << s.name;
        QApplication::processEvents();
        const struct {
            const char* combo;
            OrderKey key;
            int code;
            const char* name;
            const char* column;
        } boxes[] = {{"CbAdmin_0", K::dispatcher, s.dispatcher, s.dispatcherName, "InAdminCd"},
                     {"CbAdmin_1", K::returner, s.returner, s.returnerName, "OutAdminCd"}};
        const QVariantMap row = OrderColumnValues(*w->model(), false).values;
        for (const auto& b : boxes) {
            auto* combo = child<QComboBox>(w, b.combo);
            // Without a stored member the box must be back on its first entry. There is no name or
            // code to compare, so the rest is skipped.
            if (!b.code) {
                EXPECT_EQ(combo->currentIndex(), 0) << s.name << " " << b.combo;
                continue;
            }
            // Name, code, model text and saved column are checked apart, because a box can show
            // the right name while it carries another code or the model still holds the previous
            // text.
            EXPECT_EQ(combo->currentText(), u(b.name)) << s.name << " " << b.combo;
            EXPECT_EQ(combo->currentData().toInt(), b.code) << s.name << " " << b.combo;
            EXPECT_EQ(w->model()->text(b.key), u(b.name)) << s.name << " " << b.combo;
            EXPECT_EQ(row.value(QLatin1String(b.column)).toInt(), b.code) << s.name << " " << b.combo;
        }
    }
    EXPECT_EQ(msgs.count(), 0);
}

// Which total counts depends on LongPayType and the rent type: the stored one, the sum of the
// payments or the statement lines. The outstanding amount is that total less what was paid.
TEST_F(OrderLoadTest, PaymentsAndTheirSums) {
    struct Case {
        const char* name;
        const char* longPayType;
        const char* sgCheck;
        const char* payments; // (PayType, PaidAmt) rows, or empty
        qint64 total;         // stored total
        QStringList expect;   // paid, outstanding, total box
        // Counts from 1, so 0 matches no row in the loop below.
        int redRow;           // 0 none
        bool lines = true;    // statement lines billing the contract
    };
    // In the second case 100000 + 20000 = 120000 is paid and 132000 - 120000 = 12000 remains, so
    // the red row counts as paid. Overpayment gives a negative rest: 132000 - 150000 = -18000.
    // With statement lines the total is 500000 + 400000 = 900000, of which 600000 remains after
    // 300000 paid, and the stored 3600000 is not used.
    const QList<Case> cases = {
        {"none", "0", "0", "", 132000, {u("0"), u("132,000"), u("132,000")}, 0},
        {"claim loss red and counted", "0", "0", "('0', 100000), ('13', 20000)", 132000,
         {u("120,000"), u("12,000"), u("132,000")}, 2},
        {"over paid", "0", "0", "('0', 150000)", 132000, {u("150,000"), u("-18,000"), u("132,000")}, 0},
        {"paid sum is the long-term total", "2", "3", "('0', 300000), ('1', 200000)", 3600000,
         {u("500,000"), u("0"), u("500,000")}, 0},
        {"general rental ignores the setting", "2", "0", "('0', 300000)", 3600000,
         {u("300,000"), u("3,300,000"), u("3,600,000")}, 0},
        {"statement lines are the medium-term total", "1", "2", "('0', 300000)", 3600000,
         {u("300,000"), u("600,000"), u("900,000")}, 0},
        // Without statement lines the total is empty and the outstanding amount stays as it was.
        {"no statement lines", "1", "3", "", 3600000, {u("0"), QString(), QString()}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup(QStringLiteral("StpType2 = '2', AutoOrderNo = '1', LongPayType = '%1'").arg(QLatin1String(c.longPayType)));
        const int id = order(QStringLiteral("SgCheck = '%1', OrderToTalAmt = %2").arg(QLatin1String(c.sgCheck)).arg(c.total));
        // A case without payments must skip the insert, as VALUES with no rows is not valid SQL.
        if (*c.payments)
            shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt, PaidDt, RegDt) SELECT ?, t, a, "
                                   "'2026-12-18', now() FROM (VALUES %1) AS v(t, a)")
                        .arg(QLatin1String(c.payments)),
                    {id});
        // The statement's head is stored in all cases, with its 900000. The case without lines
        // expects an empty total nevertheless, so the head alone does not bill a contract.
        const int est = shopScalar(QStringLiteral("INSERT INTO EstimateMst (EstDt, EstNo, EstCnt, EstToTalAmt, RegDt) "
                                                  "VALUES ('2026-12-18', ?, 2, 900000, now()) RETURNING EstCd"),
                                   {QStringLiteral("P%1").arg(id)})
                            .toInt();
        if (c.lines)
            shopSql(QStringLiteral("INSERT INTO EstimateSub (EstCd, EstSeq, OrderID, OTAmt, OrderType) VALUES "
                                   "(?, 1, ?, 500000, '2'), (?, 2, ?, 400000, '2')"),
                    {est, id, est, id});
        dlgUpdateOrderStep2* w = load(id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(child<QLabel>(w, "PlOrder_16")->text(), c.expect[0]);
        EXPECT_EQ(child<QLabel>(w, "PlOrder_17")->text(), c.expect[1]);
        EXPECT_EQ(child<QLineEdit>(w, "txtUpdate_58")->text(), c.expect[2]);
        SpreadGrid* g = w->findChild<SpreadGrid*>(QStringLiteral("fpSpread"));
        const int rows = g->sheet()->maxRows();
        for (int r = 1; r <= rows; ++r) {
            for (int col : {3, 5}) {
                // The sheet's index counts from 0, while `r` and `col` count from 1. Comparing the
                // two conditions for equality checks both directions: the expected row is red, and
                // no other row is.
                const QColor fore = g->sheet()->index(r - 1, col - 1).data(Qt::ForegroundRole).value<QColor>();
                EXPECT_EQ(fore == QColor(255, 0, 0), r == c.redRow) << r << " " << col;
            }
        }
        // Busy elsewhere: the payments stay as they are.
        shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt, PaidDt) VALUES (?, '0', 1, '2026-12-18')"),
                {id});
        // The payment of 1 was added after the load, so reading again would give one more row and
        // a different sum. Unchanged values prove that the call did nothing while gBusy was up.
        gBusy = true;
        w->Sp_GetOrderPayment(id);
        gBusy = false;
        EXPECT_EQ(g->sheet()->maxRows(), rows);
        EXPECT_EQ(child<QLabel>(w, "PlOrder_16")->text(), c.expect[0]);
        EXPECT_EQ(msgs.count(), 0);
        delete w;
    }
}

// The opener either shows the contract or leaves everything as it was. A missing contract is
// reported by a message; a busy program and a key of 0 are refused silently.
TEST_F(OrderLoadTest, TheOpenerShowsADetailViewOrNothing) {
    const int a = order();
    ASSERT_TRUE(OpenStoredOrder(a, QStringLiteral("CUSTOMER")));
    dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), u("대여정보 상세보기"));
    EXPECT_EQ(w->pStep, 1);
    // The caller's name is kept in the window. The failed call below passes a different one, so an
    // early overwrite would be noticed.
    EXPECT_EQ(w->pFrm, u("CUSTOMER"));
    EXPECT_FALSE(w->pboolAdd);

    // A key without a contract: the message, and the open window keeps its contract and its caller.
    EXPECT_FALSE(OpenStoredOrder(a + 1000, QStringLiteral("frmOrder")));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(u("해당 자료를 찾을 수 없습니다")));
    EXPECT_EQ(dlgUpdateOrderStep2::existing(), w);
    EXPECT_EQ(w->model()->tag(K::orderKey), QString::number(a));
    EXPECT_EQ(w->pFrm, u("CUSTOMER"));
    delete w;

    // Without an open window none is left behind; nothing opens while another procedure is busy.
    EXPECT_FALSE(OpenStoredOrder(a + 1000, QStringLiteral("frmOrder")));
    EXPECT_EQ(dlgUpdateOrderStep2::existing(), nullptr);
    EXPECT_EQ(msgs.count(), 2);
    // The contract exists, so the refusal can come only from the flag. It is lowered at once so
    // that the call with key 0 is judged on its own.
    gBusy = true;
    EXPECT_FALSE(OpenStoredOrder(a, QStringLiteral("frmOrder")));
    gBusy = false;
    EXPECT_EQ(dlgUpdateOrderStep2::existing(), nullptr);
    EXPECT_FALSE(OpenStoredOrder(0, QStringLiteral("frmOrder")));
    // Still the two messages of the missing contract; neither the busy call nor the key 0 added
    // one.
    EXPECT_EQ(msgs.count(), 2);
}

TEST_F(OrderLoadTest, StoredValuesTheWindowCannotReadDoNotStopTheLoad) {
    // Hour and date lack their leading zeros, two slot flags are outside the known values and the
    // return time is a word. The stored period is Null, so the window would have to compute it
    // from dates it cannot read.
    const int id = order(QStringLiteral(
        "S_Time = '7', S_Dt = '2024-2-3', OrderPeriod = NULL, E_Dt = '2024-02-05', OrderAddChk0 = '9', "
        "OrderAddChk1 = 'x', OutDt = '어제', DriCustCd = %1")
                             .arg(driver));
    // The licence class belongs to the customer and not to the contract, so it has to be spoilt in
    // the driver's own record.
    shopSql(QStringLiteral("UPDATE Customer SET LicenType = '7' WHERE CustCd = ?"), {driver});
    dlgUpdateOrderStep2* w = load(id);
    ASSERT_NE(w, nullptr);
    // An unreadable start leaves the period empty, while date and hour are shown exactly as
    // stored, where the clerk can correct them.
    EXPECT_EQ(w->model()->text(K::period), QString());
    EXPECT_EQ(child<QLineEdit>(w, "txtSDt_0")->text(), u("2024-2-3"));
    EXPECT_EQ(child<QLineEdit>(w, "txtSDt_1")->text(), u("7"));
    // An unknown code selects no entry at all, rather than the first one, which would look like a
    // stored choice.
    EXPECT_EQ(child<QComboBox>(w, "CbAddAmt_0")->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>(w, "CbLiseType_1")->currentIndex(), -1);
    // A return time that is no date does not count as early, so the overtime wording stays.
    EXPECT_EQ(child<QLabel>(w, "LblTitle_18")->text(), u("초과시간"));
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
