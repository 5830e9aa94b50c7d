// The contract window's charges offscreen: totals and discounts, the period caption, the level,
// period and event discounts, the rent type switch and the extra-charge slots; messages captured.
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"
#include "TypeText.h"

#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using K = OrderKey;

// Runs each test on one new contract window with known Setup amounts. priced() stands in for the
// tariff, the boxes and lists are worked by keys, clicks or the model, and the results are read
// back from either side. The charge code shares globals with the window (gBusy and the tariff
// amounts), so they are reset around each test.
class ChargeWindowTest : public DbTest {
protected:
    MessageCapture msgs;
    QPointer<dlgUpdateOrderStep2> w;

    // Levels and discounts are emptied so that a rate comes from the test alone. The Setup row
    // must be loaded before the window is made, and pboolAdd set before it is shown, so that it
    // opens as a new rental.
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM RentCharge_CustLevel"));
        shopSql(QStringLiteral("DELETE FROM RentCharge_Discount"));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        // The amounts all differ so that a slot shows which setting it took: 30,000 and 50,000 go
        // to slot 0, 40,000 to slot 3 and the 7,000 to slot 6.
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType2, StpTypeAmt1, StpTypeAmt2, StpTypeAmt4, "
                               "EtcAddTxt0, EtcAddAmt0, EtcAddTxt1, EtcAddAmt1, EtcAddTxt2, EtcAddAmt2) VALUES "
                               "('오르베사렌터카', '2', 30000, 50000, 40000, '세차', 10000, '흡연', 50000, '카시트', 7000)"));
        ReadSetupData();
        gAdminCd = 0;
        gBusy = false;
        // These globals outlive the window. A leftover hour part or add-on from another test would
        // change the sums.
        gRentAmt.clear();
        gNavAmt.clear();
        gIN10Amt.clear();
        gIN30Amt.clear();
        gWeekRate0.clear();
        gWeekRate1.clear();
        w = dlgUpdateOrderStep2::instance();
        w->pboolAdd = true;
        w->show();
        QApplication::processEvents();
    }
    // The window is deleted before the globals are cleared, so it does not see them change.
    void TearDown() override {
        if (w)
            delete w.data();
        gBusy = false;
        gRentAmt.clear();
        gNavAmt.clear();
        gIN10Amt.clear();
        gIN30Amt.clear();
        DbTest::TearDown();
    }
    // The reference is good only as long as the window lives.
    OrderModel& m() { return *w->model(); }
    // The numbers the charge tests use most: 2 is the discount rate, 3 the rent, 57 the discount
    // amount and 58 the total.
    QLineEdit* box(int i) { return w->findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i)); }
    QLineEdit* slotBox(int i) { return w->findChild<QLineEdit*>(QStringLiteral("txtUpdateRentAmt_%1").arg(i)); }
    // Eight slots, 0 to 7, pair an item list with an amount box of the same number; the choice in
    // the list opens or closes the box.
    QComboBox* slotKind(int i) { return w->findChild<QComboBox*>(QStringLiteral("CbAddAmt_%1").arg(i)); }
    QWidget* child(const QString& name) {
        QWidget* c = w->findChild<QWidget*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // Sends real mouse events, so the button has to be enabled to react, unlike a direct call of
    // its handler.
    void click(const char* name) { QTest::mouseClick(child(QLatin1String(name)), Qt::LeftButton); }
    // A standard rent as the tariff leaves it: the panel's tag and the hour part.
    void priced(const QString& standard, const QString& hourPart) {
        m().setTag(K::standardRent, standard);
        gRentAmt = hourPart;
    }
    // Enter is what makes the window take the rate over and recalculate. The old text is cleared
    // first, as typing would otherwise add to it.
    void typeRate(const QString& rate) {
        box(2)->setFocus();
        box(2)->clear();
        TypeText(box(2), rate);
        QTest::keyClick(box(2), Qt::Key_Return);
    }
    // The five amounts as one value, so that one comparison proves that a refused calculation
    // changed none of them.
    struct Money {
        QString discount, rent, total, panel, outstanding;
        friend bool operator==(const Money&, const Money&) = default;
    };
    Money money() {
        return {m().text(K::discountAmount), m().text(K::rent), m().text(K::total), m().text(K::totalPanel),
                m().text(K::outstanding)};
    }
};

// The hour part is not discounted: 10 percent of 100,000 - 20,000 is 8,000, which leaves a rent of
// 92,000. The total, its panel and the outstanding amount follow, since nothing else is charged
// yet.
TEST_F(ChargeWindowTest, RateEnteredDiscountsTheStandardRentWithoutItsHourPart) {
    priced(QStringLiteral("100000"), QStringLiteral("20000"));
    typeRate(QStringLiteral("10"));
    EXPECT_EQ(box(57)->text(), QStringLiteral("8,000"));
    EXPECT_EQ(box(3)->text(), QStringLiteral("92,000"));
    EXPECT_EQ(box(58)->text(), QStringLiteral("92,000"));
    EXPECT_EQ(m().tag(K::total), QStringLiteral("92000"));
    EXPECT_EQ(m().text(K::totalPanel), QStringLiteral("92,000"));
    EXPECT_EQ(m().text(K::outstanding), QStringLiteral("92,000"));
    EXPECT_FALSE(gBusy);

    // An open slot counts; leaving its box brings the total along.
    slotKind(4)->setCurrentIndex(1);
    EXPECT_TRUE(slotBox(4)->hasFocus());
    TypeText(slotBox(4), QStringLiteral("15000"));
    EXPECT_EQ(slotBox(4)->text(), QStringLiteral("15,000"));
    // Moving the focus away ends the entry in slot 4 and adds it up: 92,000 + 15,000 = 107,000.
    box(0)->setFocus();
    EXPECT_EQ(box(58)->text(), QStringLiteral("107,000"));

    // A rate of 100 leaves no rent, and the total is still recomputed from what remains.
    typeRate(QStringLiteral("100"));
    // A rate of 100 is a case of its own: the box is emptied instead of showing the undiscounted
    // 20,000, and the total is slot 4 alone.
    EXPECT_TRUE(box(3)->text().isEmpty());
    EXPECT_EQ(box(57)->text(), QStringLiteral("80,000"));
    EXPECT_EQ(box(58)->text(), QStringLiteral("15,000"));
    EXPECT_EQ(m().text(K::outstanding), QStringLiteral("15,000"));
    EXPECT_EQ(msgs.count(), 0);
}

// With the standard base switched off, the rent the user typed is the base. It has to be
// remembered apart from the result in the same box: a second run on 110,000 would give 101,000.
TEST_F(ChargeWindowTest, WithoutTheStandardBaseRepeatedRunsGiveTheFirstRent) {
    priced(QStringLiteral("100000"), QStringLiteral("20000"));
    child(QStringLiteral("ChkDeFaultAmt"))->setFocus();
    click("ChkDeFaultAmt");
    ASSERT_FALSE(m().isChecked(K::chargeDefault));
    box(3)->setFocus();
    TypeText(box(3), QStringLiteral("120000"));
    m().setText(K::discountRate, QStringLiteral("10"));
    for (int run = 0; run < 3; ++run) {
        click("BtnAmtRate");
        EXPECT_EQ(box(3)->text(), QStringLiteral("110,000")) << run; // (120,000 - 20,000) x 0.9 + 20,000
        EXPECT_EQ(box(58)->text(), QStringLiteral("110,000")) << run;
    }
    // A rent the user types again is the new base.
    box(3)->clear();
    // (60,000 - 20,000) x 0.9 + 20,000 = 56,000. The box is cleared before typing so that the
    // digits do not join the old rent.
    TypeText(box(3), QStringLiteral("60000"));
    click("BtnAmtRate");
    EXPECT_EQ(box(3)->text(), QStringLiteral("56,000"));
}

// An unreadable rate or rent must leave the amounts as they were and raise one message. The title
// tells which of the two was refused.
TEST_F(ChargeWindowTest, BadNumbersStopTheRecalculationAndSaySo) {
    priced(QStringLiteral("100000"), QStringLiteral("20000"));
    typeRate(QStringLiteral("10"));
    const Money before = money();
    for (const char* text : {"abc", "-", "1/2", "1,000"}) {
        const QString rate = QString::fromLatin1(text);
        msgs.clear();
        // While gBusy is set the window does not react to the change, so the bad rate gets into
        // the field unnoticed and the button is the first to meet it.
        gBusy = true; // as a paste would leave it, past the box's own limit
        m().setText(K::discountRate, rate);
        gBusy = false;
        click("BtnAmtRate");
        EXPECT_EQ(money(), before) << text;
        ASSERT_EQ(msgs.count(), 1) << text;
        EXPECT_EQ(msgs.last().title, QStringLiteral("할인율 확인"));
        EXPECT_FALSE(gBusy);
    }
    // A pasted rent with stray separators is read as its digits, and the total follows what it shows.
    msgs.clear();
    box(3)->setFocus();
    box(3)->setText(QStringLiteral("12,34,5"));
    box(0)->setFocus();
    EXPECT_EQ(box(3)->text(), QStringLiteral("12,345"));
    EXPECT_EQ(box(58)->text(), QStringLiteral("12,350")); // the standard round-up is to tens
    // A rent that is no number at all is refused, the total stays.
    gBusy = true;
    m().setText(K::rent, QStringLiteral("1-2"));
    gBusy = false;
    // Called directly, so the rent "1-2" meets the total without a calculation from the rate
    // before it.
    w->SetOrderTotal();
    EXPECT_EQ(box(58)->text(), QStringLiteral("12,350"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("금액 확인"));
}

// The first case lasts 1590 minutes: 1440 for the day, then 2 hours and 30 minutes. Parts that are
// zero are left out, as in "2일 ". An end before the start empties the caption, while a one-digit
// hour forms no time and leaves it as it stood.
TEST_F(ChargeWindowTest, PeriodCaptionFollowsThePeriodFields) {
    struct Case {
        const char *sd, *sh, *sm, *ed, *eh, *em, *caption;
    };
    const Case cases[] = {
        {"2024-01-15", "09", "00", "2024-01-16", "11", "30", "1일 2시 30분 "},
        {"2024-01-15", "09", "00", "2024-01-17", "09", "00", "2일 "},
        {"2024-01-15", "09", "00", "2024-01-15", "09", "45", "45분 "},
        {"2024-01-15", "09", "00", "2024-01-14", "09", "00", ""},
        {"2024-01-15", "09", "00", "2024-01-17", "9", "00", "unchanged"},
    };
    for (const Case& c : cases) {
        // The fields are filled while busy, so that half-set periods are not computed on the way.
        gBusy = true;
        m().setText(K::period, QStringLiteral("unchanged"));
        m().setText(K::startDate, QString::fromLatin1(c.sd));
        m().setText(K::startHour, QString::fromLatin1(c.sh));
        m().setText(K::startMin, QString::fromLatin1(c.sm));
        m().setText(K::endDate, QString::fromLatin1(c.ed));
        m().setText(K::endHour, QString::fromLatin1(c.eh));
        gBusy = false;
        // Two cases in a row may end on the same minute, and setting an equal text would be no
        // change. The "xx" makes sure that the last assignment is one.
        m().setText(K::endMin, QStringLiteral("xx"));
        m().setText(K::endMin, QString::fromLatin1(c.em)); // a change of a period field renews the caption
        EXPECT_EQ(m().text(K::period), QString::fromUtf8(c.caption))
            << c.ed << " " << c.eh;
    }
    // While busy the caption stays.
    gBusy = true;
    m().setText(K::period, QStringLiteral("kept"));
    w->SetOrderPeriod();
    gBusy = false;
    EXPECT_EQ(m().text(K::period), QStringLiteral("kept"));
}

// The customer's level gives 5 percent throughout, and only the period discount varies: 7 wins, 3
// loses. A discount that has not begun on the start date, or is released, does not count, so its 9
// gives way to 5.
TEST_F(ChargeWindowTest, RateApplyTakesTheLargerOfLevelAndPeriodDiscount) {
    shopSql(QStringLiteral("INSERT INTO RentCharge_CustLevel (CustLevel, LevelRate) VALUES (3, 5)"));
    const int cust = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, CustLevel) VALUES ('한지민', 3) RETURNING CustCd")).toInt();
    priced(QStringLiteral("100000"), QString());
    struct Case {
        const char* status;
        const char *from, *to, *rate;
        const char* expected;
    };
    const Case cases[] = {
        {"0", "2024-01-01", "2024-01-31", "7", "7"},
        {"0", "2024-01-01", "2024-01-31", "5", "5"},
        {"0", "2024-01-01", "2024-01-31", "3", "5"},
        {"0", "2024-01-18", "2024-01-31", "9", "5"}, // covers the end date only
        {"1", "2024-01-01", "2024-01-31", "9", "5"}, // released
    };
    for (const Case& c : cases) {
        shopSql(QStringLiteral("DELETE FROM RentCharge_Discount"));
        shopSql(QStringLiteral("INSERT INTO RentCharge_Discount (RDStatus, DisSDt, DisEDt, DiscountRate) VALUES (?, ?, ?, ?)"),
                {QString::fromLatin1(c.status), QString::fromLatin1(c.from), QString::fromLatin1(c.to),
                 QString::fromLatin1(c.rate)});
        gBusy = true;
        // The renter's tag carries the customer number; the level is found through it, not through
        // the name.
        m().setTag(K::renterName, QString::number(cust));
        m().setText(K::renterName, QStringLiteral("한지민"));
        m().setText(K::startDate, QStringLiteral("2024-01-15"));
        m().setText(K::endDate, QStringLiteral("2024-01-20"));
        // Higher than any rate in the table, so the result shows that the button replaces the old
        // rate and does not compare with it.
        m().setText(K::discountRate, QStringLiteral("40"));
        gBusy = false;
        click("BtnRateApply");
        EXPECT_EQ(m().text(K::discountRate), QString::fromLatin1(c.expected)) << c.rate << " " << c.status;
        // The charges follow the rate.
        const int off = QString::fromLatin1(c.expected).toInt() * 1000;
        EXPECT_EQ(m().text(K::discountAmount), QString::number(off / 1000) + QStringLiteral(",000"));
        EXPECT_EQ(m().text(K::rent), QStringLiteral("%1,000").arg(100 - off / 1000));
    }
    EXPECT_EQ(msgs.count(), 0);

    // Neither a level nor a period: the rate ends empty and the charges stay as they were.
    shopSql(QStringLiteral("DELETE FROM RentCharge_Discount"));
    shopSql(QStringLiteral("DELETE FROM RentCharge_CustLevel"));
    const QString rent = m().text(K::rent);
    // The last case left a rent of 95,000; with no rate to apply it must stay, although the rate
    // box is emptied.
    w->BtnRateApply_Click();
    EXPECT_TRUE(m().text(K::discountRate).isEmpty());
    EXPECT_EQ(m().text(K::rent), rent);
}

// An item's number is its rate, so "VIP" turns 100,000 into 85,000. The first choice finds the
// rate box empty and asks nothing; a later one would overwrite a rate and has to ask.
TEST_F(ChargeWindowTest, EventDiscountAsksOnlyWhenARateIsThereAndNoKeepsIt) {
    priced(QStringLiteral("100000"), QString());
    m().setItems(K::discountChoice, {ComboItem{QStringLiteral(" - 할인 -"), 9999}, ComboItem{QStringLiteral("VIP"), 15},
                                     ComboItem{QStringLiteral("주말 할인"), 20}});
    auto* list = static_cast<QComboBox*>(child(QStringLiteral("CbRateApply")));
    list->setCurrentIndex(1);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(m().text(K::discountRate), QStringLiteral("15"));
    EXPECT_EQ(m().text(K::rent), QStringLiteral("85,000"));

    // Queued before the choice, because the question is answered while setCurrentIndex is still
    // running.
    msgs.answer(MsgAnswer::No);
    list->setCurrentIndex(2);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("요금 할인 : 할인율이 변경 됩니다. 계속 진행 하시겠습니까?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("이벤트 할인"));
    EXPECT_EQ(msgs.last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(m().text(K::discountRate), QStringLiteral("15"));
    EXPECT_EQ(m().text(K::rent), QStringLiteral("85,000"));
    // The list is not set back after No, so its entry and the rate may differ from here on.
    EXPECT_EQ(list->currentIndex(), 2);

    // Two answers for two questions. The list already stands on entry 2, so it has to leave it and
    // come back for the choice to count as a change.
    msgs.answer(MsgAnswer::Yes);
    msgs.answer(MsgAnswer::Yes);
    list->setCurrentIndex(1);
    list->setCurrentIndex(2);
    EXPECT_EQ(m().text(K::discountRate), QStringLiteral("20"));
    EXPECT_EQ(m().text(K::rent), QStringLiteral("80,000"));

    // " - 할인 -" empties the rate without asking; the discount amount the rate left is then the
    // discount, until it is cleared too.
    msgs.clear();
    // The 9999 of this entry is not taken as a rate. It clears the rate but not the 20,000 it had
    // produced, and so the rent stays at 80,000.
    list->setCurrentIndex(0);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(m().text(K::discountRate).isEmpty());
    EXPECT_EQ(m().text(K::discountAmount), QStringLiteral("20,000"));
    EXPECT_EQ(m().text(K::rent), QStringLiteral("80,000"));
    m().setText(K::discountAmount, QString());
    w->BtnAmtRate_Click();
    EXPECT_EQ(m().text(K::rent), QStringLiteral("100,000"));
}

// The txtUpdate numbers that open with rent type 1 only. Box 11, the referrer, is left out because
// it is open for the other types too.
const int kInsuranceBoxes[] = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 30, 31, 64, 65};
// The buttons enabled under type 1. BtnSelect_4 and BtnCancel_2 belong to the referrer and stay
// enabled when the others are locked.
const char* kInsuranceButtons[] = {"BtnSelect_2", "BtnSelect_3", "BtnSelect_4", "BtnCancel_0", "BtnCancel_1",
                                   "BtnCancel_2", "BtnEtcSelect_0", "BtnEtcSelect_1", "BtnEtcCancel_0", "BtnEtcCancel_1"};

// Switches to type 1 and back to 0. Boxes, their back panels, buttons and labels must lock and
// unlock together, and what was typed must still be there after locking.
TEST_F(ChargeWindowTest, InsuranceTypeUnlocksItsFieldsAndOtherTypesLockThemKeepingValues) {
    for (int i : kInsuranceBoxes)
        EXPECT_FALSE(box(i)->isEnabled()) << i;
    EXPECT_TRUE(box(11)->isEnabled()); // the referrer serves every type
    EXPECT_FALSE(child(QStringLiteral("CbAdmin_2"))->isEnabled());
    click("OptRentType_1");
    EXPECT_EQ(m().text(K::rentType), QStringLiteral("1"));
    for (int i : kInsuranceBoxes) {
        EXPECT_TRUE(box(i)->isEnabled()) << i;
        EXPECT_TRUE(child(QStringLiteral("PLtxtBack_%1").arg(i))->isEnabled()) << i;
        EXPECT_FALSE(box(i)->styleSheet().contains(QStringLiteral("247,247,247"))) << i; // white (or the focus colour)
    }
    for (const char* b : kInsuranceButtons)
        EXPECT_TRUE(child(QLatin1String(b))->isEnabled()) << b;
    EXPECT_TRUE(child(QStringLiteral("LblOrder_18"))->isEnabled());
    // The type switch itself moves the focus, to box 18 when the fields open and to box 0 when
    // they lock again.
    EXPECT_TRUE(box(18)->hasFocus());
    TypeText(box(18), QStringLiteral("쏘나타"));
    box(12)->setFocus();
    TypeText(box(12), QStringLiteral("12가3456"));
    // Enter from the renter's address goes to the damaged car's model while it is open.
    box(29)->setFocus();
    QTest::keyClick(box(29), Qt::Key_Return);
    EXPECT_TRUE(box(18)->hasFocus());

    click("OptRentType_0");
    for (int i : kInsuranceBoxes) {
        EXPECT_FALSE(box(i)->isEnabled()) << i;
        EXPECT_FALSE(child(QStringLiteral("PLtxtBack_%1").arg(i))->isEnabled()) << i;
        // The grey background is the visible sign of a locked box; isEnabled() alone would not
        // prove that the colour followed.
        EXPECT_TRUE(box(i)->styleSheet().contains(QStringLiteral("247,247,247"))) << i;
    }
    for (const char* b : kInsuranceButtons) {
        const bool referrer = QByteArray(b) == "BtnSelect_4" || QByteArray(b) == "BtnCancel_2";
        EXPECT_EQ(child(QLatin1String(b))->isEnabled(), referrer) << b;
    }
    EXPECT_FALSE(child(QStringLiteral("LblOrder_18"))->isEnabled());
    EXPECT_TRUE(box(11)->isEnabled());
    EXPECT_EQ(box(18)->text(), QStringLiteral("쏘나타"));
    EXPECT_EQ(m().text(K::victimCarNo), QStringLiteral("12가3456"));
    EXPECT_TRUE(box(0)->hasFocus());
    // Enter now skips the locked box.
    box(29)->setFocus();
    QTest::keyClick(box(29), Qt::Key_Return);
    EXPECT_TRUE(child(QStringLiteral("txtUpdate_9"))->hasFocus()); // the remark
    EXPECT_EQ(msgs.count(), 0);
}

// Type 3 fills the return time from the start, 09:30 here, when it is empty. The return date
// cannot be derived and is left blank, with the focus on it.
TEST_F(ChargeWindowTest, LongTermCopiesTheStartTimeIntoAnEmptyReturnTime) {
    gBusy = true;
    m().setText(K::startDate, QStringLiteral("2024-03-01"));
    m().setText(K::startHour, QStringLiteral("09"));
    m().setText(K::startMin, QStringLiteral("30"));
    gBusy = false;
    click("OptRentType_3");
    EXPECT_EQ(m().text(K::endHour), QStringLiteral("09"));
    EXPECT_EQ(m().text(K::endMin), QStringLiteral("30"));
    EXPECT_TRUE(m().text(K::endDate).isEmpty());
    EXPECT_TRUE(child(QStringLiteral("txtEDt_0"))->hasFocus());

    // A return hour that is there stays.
    click("OptRentType_0");
    gBusy = true;
    m().setText(K::endHour, QStringLiteral("18"));
    m().setText(K::endMin, QStringLiteral("00"));
    gBusy = false;
    // Type 0 was chosen in between, so this click is a change of type again. The 18:00 already
    // there is not overwritten, and the focus goes to box 0, not to the end date.
    click("OptRentType_3");
    EXPECT_EQ(m().text(K::endHour), QStringLiteral("18"));
    EXPECT_EQ(m().text(K::endMin), QStringLiteral("00"));
    EXPECT_TRUE(box(0)->hasFocus());
}

// Walks through the slots and keeps a running total, so each sum builds on the choices made before
// it.
TEST_F(ChargeWindowTest, SlotsOpenWithTheirDefaultsAndCloseAsTheirKindSays) {
    priced(QStringLiteral("100000"), QString());
    typeRate(QString()); // no rate: the rent is the standard rent
    w->BtnAmtRate_Click();
    ASSERT_EQ(box(58)->text(), QStringLiteral("100,000"));
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_FALSE(slotBox(slot)->isEnabled()) << slot;

    slotKind(0)->setCurrentIndex(1); // "배차"
    EXPECT_EQ(slotBox(0)->text(), QStringLiteral("30,000"));
    EXPECT_TRUE(slotBox(0)->isEnabled());
    EXPECT_TRUE(child(QStringLiteral("PLtxtBackRentAmt_0"))->isEnabled());
    EXPECT_TRUE(slotBox(0)->hasFocus());
    EXPECT_EQ(box(58)->text(), QStringLiteral("130,000"));
    slotKind(0)->setCurrentIndex(2); // "회차" writes over what stood there
    EXPECT_EQ(slotBox(0)->text(), QStringLiteral("50,000"));
    slotKind(0)->setCurrentIndex(3); // "배회차": no setting, the box is emptied
    EXPECT_TRUE(slotBox(0)->text().isEmpty());
    // Chosen again to put 30,000 back into the box; otherwise it would already be empty and "
    // X" would have nothing to clear.
    slotKind(0)->setCurrentIndex(1);
    slotKind(0)->setCurrentIndex(0); // "     X"
    EXPECT_TRUE(slotBox(0)->text().isEmpty());
    EXPECT_FALSE(slotBox(0)->isEnabled());
    EXPECT_TRUE(slotBox(0)->styleSheet().contains(QStringLiteral("247,247,247")));
    EXPECT_EQ(box(58)->text(), QStringLiteral("100,000"));

    // The tariff's add-ons; an empty one (an insurance replacement) leaves the box empty.
    gIN10Amt = QStringLiteral("12000");
    gNavAmt = QString();
    slotKind(1)->setCurrentIndex(1);
    EXPECT_EQ(slotBox(1)->text(), QStringLiteral("12,000"));
    slotKind(2)->setCurrentIndex(1);
    EXPECT_TRUE(slotBox(2)->text().isEmpty());
    slotKind(3)->setCurrentIndex(1);
    EXPECT_EQ(slotBox(3)->text(), QStringLiteral("40,000"));
    // 100,000 + 12,000 + 40,000; the open but empty slot 2 adds nothing.
    EXPECT_EQ(box(58)->text(), QStringLiteral("152,000"));

    // Slot 6: the third other-charge item carries EtcAddAmt2.
    ASSERT_EQ(slotKind(6)->itemText(3), QStringLiteral("카시트"));
    slotKind(6)->setCurrentIndex(3);
    EXPECT_EQ(slotBox(6)->text(), QStringLiteral("7,000"));
    EXPECT_EQ(box(58)->text(), QStringLiteral("159,000"));

    // Slot 4 opens on what the user typed; slot 7's "     X" keeps its amount but stops counting it.
    gBusy = true;
    // Both slots are still closed. Writing while busy plants the amounts without a new total, and
    // each is counted once its slot opens: 159,000 + 3,000 + 20,000 = 182,000.
    m().setText(K::extraAmount4, QStringLiteral("3,000"));
    m().setText(K::extraAmount7, QStringLiteral("20,000"));
    gBusy = false;
    slotKind(4)->setCurrentIndex(1);
    EXPECT_EQ(slotBox(4)->text(), QStringLiteral("3,000"));
    slotKind(7)->setCurrentIndex(1);
    EXPECT_EQ(slotBox(7)->text(), QStringLiteral("20,000"));
    EXPECT_EQ(box(58)->text(), QStringLiteral("182,000"));
    slotKind(7)->setCurrentIndex(0);
    EXPECT_EQ(slotBox(7)->text(), QStringLiteral("20,000"));
    EXPECT_FALSE(slotBox(7)->isEnabled());
    // The 20,000 still in the box is out of the sum. What counts is whether the slot is open, not
    // whether its box holds an amount.
    EXPECT_EQ(box(58)->text(), QStringLiteral("162,000"));

    // While busy a choice neither opens the slot nor recomputes.
    gBusy = true;
    // The list does move to entry 1, but its handler must not act on it, as when fields are being
    // loaded.
    slotKind(5)->setCurrentIndex(1);
    gBusy = false;
    EXPECT_FALSE(slotBox(5)->isEnabled());
    EXPECT_EQ(box(58)->text(), QStringLiteral("162,000"));
    EXPECT_EQ(msgs.count(), 0);
}

// The letters in "1a2b3c4" are dropped as they are typed and the digits regrouped to "1,234". The
// rest follows the Enter key from slot to slot.
TEST_F(ChargeWindowTest, AmountBoxesTakeNumberKeysAndEnterGoesToTheNextSlot) {
    slotKind(0)->setCurrentIndex(1);
    // Opening the slot filled in its default of 30,000, which would otherwise mix with the typed
    // digits.
    slotBox(0)->clear();
    TypeText(slotBox(0), QStringLiteral("1a2b3c4"));
    EXPECT_EQ(slotBox(0)->text(), QStringLiteral("1,234"));
    QTest::keyClick(slotBox(0), Qt::Key_Return);
    EXPECT_TRUE(slotKind(1)->hasFocus());
    slotKind(7)->setCurrentIndex(1);
    QTest::keyClick(slotBox(7), Qt::Key_Return);
    // Slot 7 has no successor, so Enter in its amount leaves the slots for the first function
    // button.
    EXPECT_TRUE(child(QStringLiteral("BtnFunc_0"))->hasFocus());

    // Enter in an item list: an open slot's amount, a closed slot's next list, slot 7 the insurance age.
    slotKind(0)->setFocus();
    QTest::keyClick(slotKind(0), Qt::Key_Return);
    EXPECT_TRUE(slotBox(0)->hasFocus());
    slotKind(2)->setFocus();
    QTest::keyClick(slotKind(2), Qt::Key_Return);
    EXPECT_TRUE(slotKind(3)->hasFocus());
    slotKind(7)->setFocus();
    // Slot 7 is open since the choice above, yet its list does not lead to its own amount as slot
    // 0's does.
    QTest::keyClick(slotKind(7), Qt::Key_Return);
    EXPECT_TRUE(box(5)->hasFocus());
}

} // namespace
