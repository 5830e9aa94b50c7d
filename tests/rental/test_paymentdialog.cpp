// The payments of a contract as a user works them: the payment dialog with its checks and its one
// transaction, the contract window's payments tab, the payments view with its export, and the
// delete of a payment from both screens that delete one.
#include "DialogScript.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "SecondDesk.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "WorkbookFixture.h"

#include "core/stores/BasicCodeStore.h"
#include "core/db/DBConnect.h"
#include "core/files/Desktop.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "widgets/dialogs/dlgBasicCode.h"
#include "rental/contract/ui/OpenOrder.h"
#include "rental/payments/PaymentStore.h"
#include "rental/payments/ui/dlgRentPaymentView.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "rental/payments/ui/dlgUpdatePayment.h"
#include "money/received/ui/frmRenterPayment.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// Literals in these tests are UTF-8 bytes, Korean text included, so they are decoded explicitly
// here before they are compared with widget text or bound to SQL.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Base fixture for the tests below. It gives each test a fixed day, a renter with 50,000 points,
// one payment method and empty contract and payment tables; the derived fixtures add the contract
// window, the delete screens and the export on top of it.
class PaymentDialogTest : public DbTest {
protected:
    MessageCapture msgs;
    // 2012-03-15 is a Thursday. The default payment date, the default billed month 2012-03 and the
    // weekday in the completion message all follow from this value, so changing it changes those
    // expected texts.
    FixedClock clock{QDateTime(QDate(2012, 3, 15), QTime(10, 0))};
    int renter = 0, cash = 0, seq = 0;

    void SetUp() override {
        DbTest::SetUp();
        // count() looks at whole tables and several queries below have no WHERE, so these tables
        // must start empty.
        for (const char* t : {"CashPayment", "OrderPayment", "EstimateSub", "EstimateMst", "RentOrder"})
            shopSql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, AutoOrderNo, StpType2, LongPayType) "
                               "VALUES ('오르베사렌터카', '1', '1', '0')"));
        // Read after the insert above, since the settings have to come from the row just written.
        ReadSetupData();
        gBusy = false;
        gAdminCd = 0;
        gAgentCd = 0;
        // The starting balance of 50,000 is the base of the point sums below, for example 50,000 -
        // 20,000 = 30,000 after a points payment.
        renter = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, UsePoint) VALUES ('김대여', 50000) "
                                           "RETURNING CustCd"))
                     .toInt();
        // The method goes in under BasicType '03', the type the picker is expected to open with.
        // Its generated key is kept because payments store the key, not the name.
        cash = shopScalar(QStringLiteral(
                              "INSERT INTO BasicCode (BasicType, Value1, IsUse) VALUES ('03', '현금', '1') "
                              "RETURNING BasicCd"))
                   .toInt();
    }
    // The contract window outlives the test body when a test opens one, so it is deleted here,
    // while the connection and the fixture's data still exist. CloseDB also covers tests that open
    // the connection themselves and leave it open.
    void TearDown() override {
        if (dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing())
            delete w;
        CloseDB();
        gBusy = false;
        DbTest::TearDown();
    }
    // Stores a contract of 120,000 with nothing paid and returns its key. A negative custCd means
    // the fixture's renter; any other value, such as 0, stores a NULL customer. The counter keeps
    // order numbers distinct within a test: the first is S2012031400001, the next S2012031400002.
    int order(const char* sg = "0", int custCd = -1) {
        return shopScalar(QStringLiteral(
                              "INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, S_Dt, S_Time, S_Min, "
                              "E_Dt, E_Time, E_Min, CustCd, OrderNm, HTelNo, OrderMoney, OrderToTalAmt, "
                              "RegDt) VALUES (?, '2', ?, '2012-03-14', '10', '00', '2012-03-16', '10', "
                              "'00', ?, '김대여', '010-1111-2222', 120000, 120000, now()) "
                              "RETURNING OrderID"),
                          {QStringLiteral("S20120314%1").arg(++seq, 5, 10, QChar(u'0')), u(sg),
                           custCd < 0 ? QVariant(renter) : QVariant(QMetaType(QMetaType::Int))})
            .toInt();
    }
    // The tests use index 0 for the payment date, 1 for the amount, 3 for the method and 5 for the
    // billed month. Index 2 is the memo, a QPlainTextEdit, so it must be looked up separately:
    // this search would return null for it.
    static QLineEdit* box(QWidget& d, int i) {
        return d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i));
    }
    // A new payment dialog as the contract window opens it, shown (first activation done).
    std::unique_ptr<dlgUpdatePayment> newPayment(int orderId, const QString& outstanding = {},
                                                 const QString& amount = {}, const char* sg = "0") {
        // The flag true opens the dialog for a new payment; the correction further down passes
        // false.
        auto d = std::make_unique<dlgUpdatePayment>(true);
        // A contract id of 0 is handed over as an empty string, which is how a contract not yet
        // stored reaches the dialog.
        d->presetNew({orderId ? QString::number(orderId) : QString(), QString::number(renter), u("김대여"),
                      outstanding, amount, u(sg)});
        d->show();
        return d;
    }
    // Sets a method without opening the picker. Both parts are needed: the text is what the user
    // sees, the tag holds the BasicCode key that a save writes as PaidType.
    static void method(dlgUpdatePayment& d, int code, const QString& name) {
        box(d, 3)->setText(name);
        SetTag(box(d, 3), QString::number(code));
    }
    // Reads the balance from the database, so it shows what was committed and not what a dialog
    // displays.
    qint64 points() {
        return shopScalar(QStringLiteral("SELECT UsePoint FROM Customer WHERE CustCd = ?"), {renter})
            .toLongLong();
    }
    // The table name is pasted into the statement because SQL parameters can bind values but not
    // identifiers.
    int count(const char* table) {
        return shopScalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
};

TEST_F(PaymentDialogTest, ASavedPaymentWritesItsCashLineAndSaysSo) {
    const int id = order("1");
    auto d = newPayment(id, u("120,000"), u("50,000"), "1");
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("PlCar"))->text(), u("김대여"));
    // The label combines the renter's stored balance with a use count, which is 1 with the single
    // contract stored above.
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("PlPoint"))->text(),
              u("김대여님의 포인트 잔액 : 50,000  / 이용횟수 : 1"));
    EXPECT_FALSE(d->findChild<QWidget*>(QStringLiteral("Check1"))->isHidden()); // an insurance replacement
    EXPECT_EQ(box(*d, 0)->text(), u("2012년 03월 15일 목요일"));
    method(*d, cash, u("현금"));
    // The surrounding spaces are deliberate: the stored remark checked below must come back
    // trimmed.
    d->findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_2"))->setPlainText(u("  선입금  "));
    d->BtnFunc_Click(0);

    // Exactly one message: 50,000 stays under the 120,000 outstanding, so no question comes before
    // the completion notice.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, u("정상적으로 2012년 03월 15일 목요일에 입금된 내역을 등록 하였습니다."));
    EXPECT_EQ(msgs.last().title, u("입금내역 등록완료"));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // Joining on CashCd proves the link as well as the values: a payment saved without the key of
    // its cash line would give no row here.
    QSqlQuery q =
        shopSql(QStringLiteral("SELECT P.PaidDt, P.PayType, P.PaidType, P.PaidAmt, P.Remark, P.LReqMonth, "
                               "C.CashTypeCd, C.CashIAmt, C.CashTargetNm, C.OrderID, C.CashDt::text "
                               "FROM OrderPayment P JOIN CashPayment C ON C.CashCd = P.CashCd"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u("2012-03-15"));
    // No pay type was picked in the combo, so '1' is the dialog's own default.
    EXPECT_EQ(q.value(1).toString(), u("1"));
    EXPECT_EQ(q.value(2).toInt(), cash);
    EXPECT_EQ(q.value(3).toLongLong(), 50000);
    EXPECT_EQ(q.value(4).toString(), u("선입금"));
    EXPECT_EQ(q.value(5).toString(), u("2012-03"));
    EXPECT_EQ(q.value(6).toInt(), 217); // the rent of an insurance replacement
    EXPECT_EQ(q.value(7).toLongLong(), 50000);
    EXPECT_EQ(q.value(8).toString(), u("김대여"));
    EXPECT_EQ(q.value(9).toInt(), id);
    EXPECT_EQ(q.value(10).toString(), u("2012-03-15"));
    // A second row would mean the payment or its cash line was written twice.
    EXPECT_FALSE(q.next());
    EXPECT_EQ(points(), 50000); // cash leaves the points alone
}

TEST_F(PaymentDialogTest, PointsPaymentsFollowTheBalanceAndTheUnit) {
    struct Case {
        const char* what;
        qint64 balance;
        const char* amount;
        const char* message; // empty: saved
    };
    // The first four cases are refused and the saving one comes last, so the tables stay empty
    // until then. 30,000 exceeds 25,000; 15,000 fits into 50,000 but is no multiple of 10,000; a
    // balance of 9,000 cannot pay one unit, whether 9,000 or 5,000 is asked; 20,000 from 50,000
    // passes both rules.
    const Case cases[] = {
        {"more than the balance", 25000, "30,000",
         "포인트 부족 : 정산하실 금액이 포인트 잔액보다 많습니다. 확인하여 주십시오.!!!"},
        {"not in units of 10,000", 50000, "15,000",
         "포인트 결재단위 : 포인트 결재단위는 1만원 단위입니다. 확인하여 주십시오.!!!"},
        {"a balance under one unit", 9000, "9,000",
         "포인트 부족 : 포인트 결재단위는 1만원 단위입니다. 확인하여 주십시오.!!!"},
        {"a balance under one unit, less paid", 9000, "5,000",
         "포인트 부족 : 포인트 결재단위는 1만원 단위입니다. 확인하여 주십시오.!!!"},
        {"saved", 50000, "20,000", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msgs.clear();
        // The balance is set anew for each case, so no case depends on what an earlier one left.
        shopSql(QStringLiteral("UPDATE Customer SET UsePoint = ? WHERE CustCd = ?"), {c.balance, renter});
        const int before = count("OrderPayment");
        auto d = newPayment(order(), QString(), u(c.amount));
        method(*d, kPointPaymentCd, u("포인트결제"));
        d->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        // An empty message marks the saving case: the first character of "" is the terminating
        // zero, which tests as false.
        if (*c.message) {
            EXPECT_EQ(msgs.last().text, u(c.message));
            EXPECT_EQ(msgs.last().title, u("포인트 부족"));
            EXPECT_EQ(count("OrderPayment"), before);
            EXPECT_EQ(points(), c.balance);
            EXPECT_TRUE(d->isVisible());
        } else {
            EXPECT_EQ(msgs.last().title, u("입금내역 등록완료"));
            EXPECT_EQ(points(), c.balance - 20000);
            // One line in total also shows that none of the refused cases before it left a cash
            // line behind.
            EXPECT_EQ(count("CashPayment"), 1);
        }
    }

    // A correction of that payment leaves the points as they are and asks nothing.
    const int payId = shopScalar(QStringLiteral("SELECT OrderPayID FROM OrderPayment")).toInt();
    // Only one payment exists at this point, so the lookups without a WHERE can only mean that
    // one.
    dlgUpdatePayment fix(false);
    fix.setCorrection(shopScalar(QStringLiteral("SELECT CashCd FROM OrderPayment")).toString(), u("0"));
    ASSERT_TRUE(fix.Sp_GetPayment(payId));
    EXPECT_EQ(box(fix, 1)->text(), u("20,000"));
    EXPECT_EQ(box(fix, 3)->text(), u("포인트결제"));
    fix.show();
    // 15,000 is no multiple of 10,000 and would be refused as a new points payment. A correction
    // has to accept it.
    box(fix, 1)->setText(u("15,000"));
    msgs.clear();
    fix.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, u("입금내역 수정완료"));
    // The balance stays at the 30,000 left by the first save; the 5,000 by which the payment
    // shrank is not given back. The amount does change, in the cash line and the payment alike.
    EXPECT_EQ(points(), 30000);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CashIAmt FROM CashPayment")).toLongLong(), 15000);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT PaidAmt FROM OrderPayment")).toLongLong(), 15000);

    // No customer row: refused as a balance of 0, nothing fails.
    msgs.clear();
    // The contract is stored with a NULL customer while the preset still names the renter, who has
    // 30,000 points. That would cover 10,000, so the refusal shows that the balance is taken
    // through the contract and not from the preset.
    auto d = newPayment(order("0", 0), QString(), u("10,000"));
    method(*d, kPointPaymentCd, u("포인트결제"));
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              u("포인트 부족 : 정산하실 금액이 포인트 잔액보다 많습니다. 확인하여 주십시오.!!!"));
}

TEST_F(PaymentDialogTest, ChecksStopTheSaveWithTheirMessages) {
    const int id = order();
    // A contract not stored: refused and closed.
    {
        auto d = newPayment(0, QString(), u("10,000"));
        method(*d, cash, u("현금"));
        d->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text,
                  u("수납은 예약정보가 저장된후에 수납처리가 가능합니다. 저장하신후 사용하시길 바랍니다."));
        EXPECT_EQ(msgs.last().title, u("수납처리"));
        // Unlike the input errors below, which keep the dialog open for another try, a missing
        // contract cannot be put right inside the dialog, so it closes as rejected.
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Rejected);
    }
    // Bad input: a message, the dialog open, nothing written.
    struct Case {
        const char* amount;
        bool withMethod;
        const char* title;
    };
    // The amounts are empty, not a number, above the signed 32-bit maximum of 2,147,483,647, and
    // zero. The last case has a valid amount but no method, so the title moves on to the method
    // check.
    const Case cases[] = {{"", true, "입금금액"},
                          {"1-2", true, "입금금액"},
                          {"3,000,000,000", true, "입금금액"},
                          {"0", true, "입금금액"},
                          {"10,000", false, "수납방식"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        msgs.clear();
        auto d = newPayment(id);
        box(*d, 1)->setText(u(c.amount));
        if (c.withMethod)
            method(*d, cash, u("현금"));
        d->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, u(c.title));
        EXPECT_TRUE(d->isVisible());
    }
    // Covers the refused contract and all the input cases at once: not one of them wrote a cash
    // line.
    EXPECT_EQ(count("CashPayment"), 0);

    // More than outstanding: asked; No writes nothing, Yes saves.
    msgs.clear();
    // 50,000 against 30,000 outstanding is 20,000 too much, which makes the save ask first. The
    // same dialog is used for both answers, so a No must leave it usable.
    auto d = newPayment(id, u("30,000"), u("50,000"));
    method(*d, cash, u("현금"));
    msgs.answer(MsgAnswer::No);
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, u("미수금액 초과"));
    EXPECT_TRUE(
        msgs.last().text.startsWith(u("미수금액 초과 : 등록하실 금액이 미수금액보다 초과 되었습니다.")));
    EXPECT_EQ(count("OrderPayment"), 0);
    // A memo of 300 bytes is held to the column's 255.
    d->findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_2"))->setPlainText(QString(150, QChar(u'가')));
    msgs.answer(MsgAnswer::Yes);
    d->BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().title, u("입금내역 등록완료"));
    EXPECT_EQ(count("OrderPayment"), 1);
    // The column's limit counts two bytes for a Hangul syllable, so 150 of them make 300 bytes and
    // 255 bytes hold at most 127 whole ones. The lower bound of 100 catches a cut that takes off
    // far too much.
    const int memo = shopScalar(QStringLiteral("SELECT char_length(Remark) FROM OrderPayment")).toInt();
    EXPECT_GT(memo, 100);
    EXPECT_LE(memo, 127);
    // The cash line carries the same shortened memo as the payment.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT char_length(Remark) FROM CashPayment")).toInt(), memo);
}

// A save writes a cash line and a payment and, for a points payment, lowers the balance. Failing
// one of these writes shows whether they share one transaction.
TEST_F(PaymentDialogTest, AFailedPaymentInsertLeavesNoCashLineAndTheDialogOpen) {
    const int id = order();
    shopSql(
        QStringLiteral("CREATE OR REPLACE FUNCTION public.test_refuse() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
    // The trigger raises an error on the payment insert only, so a cash line already written or
    // points already taken would stay visible unless the whole transaction is rolled back.
    shopSql(QStringLiteral("CREATE TRIGGER refuse_payment BEFORE INSERT ON OrderPayment FOR EACH ROW "
                           "EXECUTE FUNCTION public.test_refuse()"));
    auto d = newPayment(id, QString(), u("30,000"));
    // A points payment is used so that the balance is at stake too; a cash payment would not touch
    // it.
    method(*d, kPointPaymentCd, u("포인트결제"));
    d->BtnFunc_Click(0);
    EXPECT_GE(msgs.count(), 1); // the database error
    EXPECT_EQ(count("CashPayment"), 0);
    EXPECT_EQ(count("OrderPayment"), 0);
    EXPECT_EQ(points(), 50000);
    EXPECT_TRUE(d->isVisible());
    // The typed amount is still there, so the user can press save again without retyping.
    EXPECT_EQ(box(*d, 1)->text(), u("30,000"));
    // Removed before the second half, so the refusal there comes from the missing contract and not
    // from the trigger.
    shopSql(QStringLiteral("DROP TRIGGER refuse_payment ON OrderPayment"));

    // A contract deleted at another workstation meanwhile: refused, nothing left behind.
    shopSql(QStringLiteral("DELETE FROM RentOrder WHERE OrderID = ?"), {id});
    msgs.clear();
    // The same open dialog is pressed again. It still holds the key of the deleted contract, so
    // the save itself has to notice that the row is gone.
    d->BtnFunc_Click(0);
    EXPECT_EQ(count("CashPayment"), 0);
    EXPECT_EQ(count("OrderPayment"), 0);
    EXPECT_EQ(points(), 50000);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_TRUE(d->isVisible());
}

TEST_F(PaymentDialogTest, RentKindsShapeTheDialog) {
    // Long term: the billed month replaces the renter's name and is saved as chosen.
    {
        // The contract is stored with SgCheck '3' while the preset keeps its default flag "0", so
        // the billed-month box has to follow the stored contract.
        auto d = newPayment(order("3"), QString(), u("1,200,000"));
        EXPECT_TRUE(d->findChild<QWidget*>(QStringLiteral("PlLong"))->isHidden());
        EXPECT_TRUE(box(*d, 5)->isVisible());
        EXPECT_EQ(box(*d, 5)->text(), u("2012년 03월"));
        // Button 1 opens the calendar for the billed month and button 0 for the payment date. The
        // date clicked next goes to the box whose button was pressed.
        d->BtnDtSelect_Click(1);
        EXPECT_TRUE(d->findChild<QWidget*>(QStringLiteral("PlMonthView"))->isVisible());
        // Only year and month count here: the 20th is dropped, and 2012-05 is shown and stored in
        // place of the clock's 2012-03.
        d->MonthView_DateClick(QDate(2012, 5, 20));
        EXPECT_FALSE(d->findChild<QWidget*>(QStringLiteral("PlMonthView"))->isVisible());
        EXPECT_EQ(box(*d, 5)->text(), u("2012년 05월"));
        method(*d, cash, u("현금"));
        d->BtnFunc_Click(0);
        // Read before the next block saves a second payment, as the query does not say which row
        // it wants.
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT LReqMonth FROM OrderPayment")).toString(), u("2012-05"));
    }
    // Insurance replacement: the claim-loss tick picks item 13, posted negative under 213.
    {
        auto d = newPayment(order("1"), QString(), u("73,500"), "1");
        EXPECT_FALSE(d->findChild<QWidget*>(QStringLiteral("PlLong"))->isHidden());
        EXPECT_FALSE(box(*d, 5)->isVisible());
        d->Check1_Click();
        EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("CbPayType"))->currentText(), u("청구손실비"));
        d->BtnDtSelect_Click(0);
        d->MonthView_DateClick(QDate(2012, 3, 10));
        // The weekday is worked out again for the chosen date: the 10th is the Saturday before
        // Thursday the 15th, and the completion message repeats it.
        EXPECT_EQ(box(*d, 0)->text(), u("2012년 03월 10일 토요일"));
        method(*d, cash, u("현금"));
        d->BtnFunc_Click(0);
        EXPECT_EQ(msgs.last().text, u("정상적으로 2012년 03월 10일 토요일에 입금된 내역을 등록 하였습니다."));
        // The filter on pay type 13 keeps out the long-term payment saved in the block above.
        QSqlQuery q = shopSql(
            QStringLiteral("SELECT P.PayType, C.CashTypeCd, C.CashIAmt, C.CashDt::text FROM OrderPayment P "
                           "JOIN CashPayment C ON C.CashCd = P.CashCd WHERE P.PayType = '13'"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(1).toInt(), 213);
        // The user typed 73,500 as a positive amount; the sign is turned only when the cash line
        // is written.
        EXPECT_EQ(q.value(2).toLongLong(), -73500);
        EXPECT_EQ(q.value(3).toString(), u("2012-03-10"));
    }
}

TEST_F(PaymentDialogTest, AMethodPickedShowsItsNameAndKeepsItsCode) {
    auto d = newPayment(order());
    // The script runs when the dialog under test opens another one, and its return value becomes
    // that dialog's result. The cast is unchecked, so it relies on the picker being the only
    // dialog opened, which the check of opened() confirms afterwards.
    DialogScript script([&](QDialog& dlg) {
        auto& picker = static_cast<dlgBasicCode&>(dlg);
        EXPECT_EQ(picker.basicType(), u("03"));
        EXPECT_TRUE(ShowActivated(picker));
        picker.BtnFunc_Click(0); // the only row the search finds
        return picker.result();
    });
    // Only the name is typed and no tag is set, so the key checked below can come only from the
    // picked row.
    box(*d, 3)->setText(u("현금"));
    d->findChild<QPushButton*>(QStringLiteral("BtnSelect_0"))->click();
    EXPECT_EQ(script.opened(), QStringList{"dlgBasicCode"});
    EXPECT_EQ(box(*d, 3)->text(), u("현금"));
    EXPECT_EQ(GetTag(box(*d, 3)), QString::number(cash));
    // The clear button has to empty the tag along with the text. A key left behind would save a
    // method the user no longer sees.
    d->findChild<QPushButton*>(QStringLiteral("BtnSelect_1"))->click();
    EXPECT_TRUE(box(*d, 3)->text().isEmpty());
    EXPECT_TRUE(GetTag(box(*d, 3)).isEmpty());
}

TEST_F(PaymentDialogTest, AMethodThatACashLineStoresIsNotDeleted) {
    // A fresh code that no payment uses, so the cash line inserted next is its only holder.
    const int card =
        shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1, IsUse) VALUES ('03', '카드', "
                                  "'1') RETURNING BasicCd"))
            .toInt();
    shopSql(QStringLiteral("INSERT INTO CashPayment (CashDt, CashType, CashTypeCd, CashOAmt, CashPayType) "
                           "VALUES ('2012-03-01', '1', 216, 5000, ?)"),
            {card});
    // The store is called directly, without a screen around it, so the test opens the connection
    // itself; TearDown closes it.
    ASSERT_TRUE(OpenDB());
    QString holder;
    // A true result means the code is in use, and the out parameter receives the name of the place
    // that holds it, here the cash book.
    ASSERT_TRUE(BasicCodeStore::FindUse(card, u("03"), &holder));
    EXPECT_EQ(holder, u("현금출납"));
}

// Adds the contract window and payments written straight by SQL, for tests that need existing rows
// rather than the act of saving.
class PaymentTabTest : public PaymentDialogTest {
protected:
    // Opens a stored contract and returns its window, or null if opening failed, so callers assert
    // on it. Events are processed once to let queued work of the window run before its contents
    // are read.
    dlgUpdateOrderStep2* load(int id) {
        if (!OpenStoredOrder(id, QStringLiteral("frmRentList")))
            return nullptr;
        QApplication::processEvents();
        return dlgUpdateOrderStep2::existing();
    }
    // The cash line goes in first because the payment stores its CashCd. The renter's balance is
    // not touched, even for a points payment, so a test that cares about points must set them
    // itself. The cash type is 201 for every payType.
    int payment(int orderId, const char* day, int method, qint64 amount, const char* payType = "1") {
        const int cashCd =
            shopScalar(QStringLiteral("INSERT INTO CashPayment (CashDt, CashType, CashTypeCd, CashIAmt, "
                                      "CashPayType, OrderID) VALUES (?, '0', 201, ?, ?, ?) "
                                      "RETURNING CashCd"),
                       {u(day), amount, method, orderId})
                .toInt();
        return shopScalar(
                   QStringLiteral(
                       "INSERT INTO OrderPayment (OrderID, CashCd, PaidDt, PayType, PaidType, PaidAmt, "
                       "RegDt) VALUES (?, ?, ?, ?, ?, ?, now()) RETURNING OrderPayID"),
                   {orderId, cashCd, u(day), u(payType), method, amount})
            .toInt();
    }
    static SpreadGrid* grid(QWidget* w) { return w->findChild<SpreadGrid*>(QStringLiteral("fpSpread")); }
};

TEST_F(PaymentTabTest, RegisteringOnANewContractStoresItFirst) {
    dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::instance();
    // Set before the window is shown and activated, so that it comes up as a new contract with
    // nothing stored yet.
    w->pboolAdd = true;
    w->show();
    w->Form_Activate();
    OrderModel& m = *w->model();
    m.setText(OrderKey::renterName, u("김대여"));
    m.setText(OrderKey::renterMobile, u("010-1111-2222"));
    m.setText(OrderKey::startDate, u("2012-03-20"));
    m.setText(OrderKey::startHour, u("09"));
    m.setText(OrderKey::startMin, u("00"));
    m.setText(OrderKey::endDate, u("2012-03-22"));
    m.setText(OrderKey::endHour, u("09"));
    m.setText(OrderKey::endMin, u("00"));

    // No: nothing stored, no dialog.
    QStringList opened;
    NewPaymentPreset seen;
    // Runs for each dialog opened, so `opened` doubles as a counter. The values are copied out
    // while the dialog exists, and it is then rejected so that no payment is written.
    DialogScript script([&](QDialog& dlg) {
        opened << dlg.objectName();
        seen.orderId = GetTag(dlg.findChild<QLabel*>(QStringLiteral("LblTitle_2")));
        seen.renterName = GetTag(dlg.findChild<QLabel*>(QStringLiteral("Label5")));
        seen.sgFlag = dlg.findChild<QLabel*>(QStringLiteral("lblSG"))->text();
        return int(QDialog::Rejected);
    });
    msgs.answer(MsgAnswer::No);
    w->BtnPayFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(
        msgs.last().text,
        u("대여저장 : 입력하신 내용을 저장하신후 수금처리를 하실수가 있습니다. 계속 진행 하시겠습니까?"));
    EXPECT_EQ(msgs.last().title, u("수금처리"));
    EXPECT_EQ(count("RentOrder"), 0);
    EXPECT_TRUE(opened.isEmpty());

    // Yes: stored without the completion box, the window open, the dialog for the stored contract.
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    // One press does two things in order: it stores the contract and then opens the payment dialog
    // with the new key. The loop below checks that the usual completion box does not come between
    // them.
    w->BtnPayFunc_Click(0);
    for (const MsgRequest& r : msgs.shown())
        EXPECT_FALSE(r.title.contains(u("완료"))) << r.title.toStdString();
    ASSERT_EQ(count("RentOrder"), 1);
    EXPECT_EQ(dlgUpdateOrderStep2::existing(), w);
    // Both flags must be down again. With pboolAdd still set the window would go on treating the
    // stored contract as a new one.
    EXPECT_FALSE(w->boolPaySave);
    EXPECT_FALSE(w->pboolAdd);
    EXPECT_EQ(opened, QStringList{"dlgUpdatePayment"});
    EXPECT_EQ(seen.orderId, shopScalar(QStringLiteral("SELECT OrderID FROM RentOrder")).toString());
    EXPECT_EQ(seen.renterName, u("김대여"));
    EXPECT_EQ(seen.sgFlag, u("0"));

    // A second press goes straight to the dialog.
    msgs.clear();
    // The contract now exists, so the question about storing it is not asked again.
    w->BtnPayFunc_Click(0);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(opened.size(), 2);

    // The window's next save finds nothing changed: no date or car message goes out.
    shopSql(QStringLiteral("UPDATE Setup SET SMS_Auto5 = '1', SMS_Auto6 = '1', SMS_Auto7 = '1'"));
    ReadSmsSetup();
    QList<AutoSms> sent;
    // The previous sender is kept and put back before the test ends, because the replacement
    // captures the local list by reference. SaveOrder is checked with EXPECT, not ASSERT, so a
    // failed save cannot skip the restore.
    const AutoSmsSender before = SetAutoSmsSender([&](const AutoSms& sms) { sent << sms; });
    EXPECT_TRUE(w->SaveOrder());
    SetAutoSmsSender(before);
    EXPECT_TRUE(sent.isEmpty());
    // Still one contract: the later save updated the stored row and did not insert another.
    EXPECT_EQ(count("RentOrder"), 1);
}

TEST_F(PaymentTabTest, ASavedPaymentRefreshesTheWindowsPanels) {
    const int id = order();
    dlgUpdateOrderStep2* w = load(id);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->model()->text(OrderKey::outstanding), u("120,000"));
    // The script plays the user inside the payment dialog: it changes the proposed 120,000 to
    // 50,000, saves, and hands back the dialog's own result, so the window learns that a payment
    // was accepted.
    DialogScript script([&](QDialog& dlg) {
        auto& d = static_cast<dlgUpdatePayment&>(dlg);
        d.show();
        EXPECT_EQ(box(d, 1)->text(), u("120,000")); // the outstanding amount proposed
        box(d, 1)->setText(u("50,000"));
        method(d, cash, u("현금"));
        d.BtnFunc_Click(0);
        return d.result();
    });
    w->BtnPayFunc_Click(0);
    EXPECT_EQ(msgs.last().title, u("입금내역 등록완료"));
    EXPECT_EQ(w->model()->text(OrderKey::paid), u("50,000"));
    // 120,000 - 50,000 = 70,000, shown without loading the contract again by hand.
    EXPECT_EQ(w->model()->text(OrderKey::outstanding), u("70,000"));
    EXPECT_EQ(grid(w)->sheet()->maxRows(), 1);
}

TEST_F(PaymentTabTest, DeletingAPaymentTakesItsCashLineAndGivesPointsBack) {
    const int id = order();
    payment(id, "2024-02-20", cash, 30000);
    // The local name hides the member function points(), which is why the balance is read through
    // this->points() further down.
    const int points = payment(id, "2024-03-01", kPointPaymentCd, 20000);
    // The payment was inserted by SQL and took no points, so the balance is set to what a real
    // save would have left: 50,000 - 20,000 = 30,000.
    shopSql(QStringLiteral("UPDATE Customer SET UsePoint = 30000"));
    dlgUpdateOrderStep2* w = load(id);
    ASSERT_NE(w, nullptr);
    SpreadGrid* g = grid(w);
    ASSERT_EQ(g->sheet()->maxRows(), 2);

    // Without a current row nothing happens.
    g->setActiveCell(1, 0);
    w->BtnPayFunc_Click(1);
    EXPECT_EQ(msgs.count(), 0);

    int row = 0;
    // The row is found by the payment key in column 1, so the test does not depend on the grid's
    // sort order.
    for (int r = 1; r <= 2; ++r)
        if (g->sheet()->text(1, r) == QString::number(points))
            row = r;
    ASSERT_GT(row, 0);
    g->setActiveCell(2, row);
    msgs.answer(MsgAnswer::No);
    w->BtnPayFunc_Click(1);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, u("삭제확인 : 2024-03-01에 입금된 내역을 삭제하시겠습니까.?\r\n\r\n"
                                  "※삭제시 현금출납장에 등록된 내역까지 동시 삭제처리가 됩니다.!!!"));
    EXPECT_EQ(msgs.last().title, u("입금내역 삭제"));
    EXPECT_EQ(count("OrderPayment"), 2);

    // A failure on the payment's delete leaves both rows and the points.
    shopSql(
        QStringLiteral("CREATE OR REPLACE FUNCTION public.test_refuse() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
    shopSql(QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON OrderPayment FOR EACH ROW "
                           "EXECUTE FUNCTION public.test_refuse()"));
    msgs.clear();
    w->BtnPayFunc_Click(1);
    EXPECT_EQ(count("OrderPayment"), 2);
    // The cash line of the refused payment is still there, so its delete shares a transaction with
    // the payment's.
    EXPECT_EQ(count("CashPayment"), 2);
    EXPECT_EQ(this->points(), 30000);
    for (const MsgRequest& r : msgs.shown())
        EXPECT_NE(r.title, u("삭제완료"));
    shopSql(QStringLiteral("DROP TRIGGER refuse_delete ON OrderPayment"));

    // Deleted: both rows go, the points come back, the grid follows.
    msgs.clear();
    // The row is selected again, so the press does not depend on where the failed attempt left the
    // current cell.
    g->setActiveCell(2, row);
    w->BtnPayFunc_Click(1);
    EXPECT_EQ(msgs.last().text, u("삭제완료 : 정상적으로 삭제 되었습니다."));
    EXPECT_EQ(count("OrderPayment"), 1);
    EXPECT_EQ(count("CashPayment"), 1);
    // 30,000 + 20,000 = 50,000. The cash payment of 30,000 stays, which is the one grid row and
    // the paid amount checked next.
    EXPECT_EQ(this->points(), 50000);
    EXPECT_EQ(g->sheet()->maxRows(), 1);
    EXPECT_EQ(w->model()->text(OrderKey::paid), u("30,000"));
}

// The two screens that delete a payment, the contract window's payments tab and 입금내역, delete it
// alike: a points payment gives the renter back what its save took, its cash-book line goes with
// it, and a payment another desk deleted first is refused as gone, its points not given twice.
class PaymentDeleteTest : public PaymentTabTest {
protected:
    // A payment saved through the dialog, as the counter takes it; its key.
    int pay(int orderId, const char* amount, int code, const char* name) {
        msgs.clear();
        auto d = newPayment(orderId, QString(), u(amount));
        method(*d, code, u(name));
        d->BtnFunc_Click(0);
        EXPECT_EQ(msgs.last().title, u("입금내역 등록완료"));
        // The payment just saved has the highest generated key.
        return shopScalar(QStringLiteral("SELECT max(OrderPayID) FROM OrderPayment")).toInt();
    }
    // The cash book without its keys, "null" for a Null; "contract" where a line names the contract
    // `orderId`.
    QStringList cashBook(int orderId) {
        QStringList out;
        // Keys are left out of the lines because they differ between two rounds that should
        // otherwise match; they only settle the order of equal amounts. For a NULL OrderID the
        // comparison is NULL too, which reads as false and gives "other".
        QSqlQuery q = shopSql(QStringLiteral("SELECT CashDt::text, CashType, CashTypeCd, CashIAmt, CashOAmt, "
                                             "CashPayType, CashTargetNm, OrderID = ? FROM CashPayment "
                                             "ORDER BY CashIAmt, CashCd"),
                              {orderId});
        while (q.next()) {
            QStringList line;
            for (int i = 0; i < 7; ++i)
                line << (q.value(i).isNull() ? u("null") : q.value(i).toString());
            line << (q.value(7).toBool() ? u("contract") : u("other"));
            out << line.join(u'|');
        }
        return out;
    }
    // Finds a payment by the key shown in column 1. Rows count from 1, so 0 is free to mean that
    // the payment is not in the grid.
    static int rowOf(SpreadGrid* g, int payId) {
        for (int r = 1; r <= g->sheet()->maxRows(); ++r) {
            if (GetCellText(g, 1, r).trimmed() == QString::number(payId))
                return r;
        }
        return 0;
    }
};

TEST_F(PaymentDeleteTest, BothScreensGiveThePointsBackAndLeaveTheSameCashBook) {
    // What one screen left behind. Both rounds fill one of these, and the second is compared with
    // the first after the loop.
    struct After {
        qint64 pointsAfterDelete = 0, pointsAtEnd = 0;
        QStringList cashBook;
    };
    QList<After> seen;
    for (const char* screen : {"contract window", "입금내역"}) {
        SCOPED_TRACE(screen);
        const bool tab = QLatin1String(screen) == QLatin1String("contract window");
        // Both rounds must start alike, so the rows of the first are removed and the balance goes
        // back to 50,000 on the next line.
        for (const char* t : {"CashPayment", "OrderPayment", "RentOrder"})
            shopSql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        shopSql(QStringLiteral("UPDATE Customer SET UsePoint = 50000 WHERE CustCd = ?"), {renter});
        const int id = order();
        pay(id, "30,000", cash, "현금");
        const int byPoints = pay(id, "20,000", kPointPaymentCd, "포인트결제");
        const int lastPoints = pay(id, "10,000", kPointPaymentCd, "포인트결제");
        ASSERT_EQ(points(), 20000); // the saves took them

        // The screen, showing the three payments; its delete of the row that shows a payment.
        std::unique_ptr<frmRenterPayment> list;
        SpreadGrid* g = nullptr;
        // Hides which screen is in use, so the steps after the setup are the same for both rounds.
        std::function<void()> clickDelete;
        if (tab) {
            dlgUpdateOrderStep2* w = load(id);
            ASSERT_NE(w, nullptr);
            g = grid(w);
            clickDelete = [w] { w->BtnPayFunc_Click(1); };
        } else {
            list = std::make_unique<frmRenterPayment>();
            list->findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(0); // any day
            list->resize(1200, 700);
            list->show();
            g = list->grid();
            // The list fills its grid while events run, so the test waits up to ten seconds for
            // the three payments before it goes on.
            ASSERT_TRUE(QTest::qWaitFor([&] { return g->sheet()->maxRows() == 3; }, 10000));
            list->countRows();
            clickDelete = [&list] { list->BtnFunc_Click(2); };
        }
        ASSERT_EQ(g->sheet()->maxRows(), 3);
        // Presses delete on the row that shows the payment, answering Yes. Messages are cleared
        // first so that the last one belongs to this delete. A failed ASSERT in here leaves only
        // the lambda, not the test.
        const auto removeRow = [&](int payId) {
            const int row = rowOf(g, payId);
            ASSERT_GT(row, 0);
            g->setActiveCell(2, row);
            msgs.clear();
            msgs.answer(MsgAnswer::Yes);
            clickDelete();
            if (list)
                list->countRows();
        };

        removeRow(byPoints);
        EXPECT_EQ(msgs.last().text, u("삭제완료 : 정상적으로 삭제 되었습니다."));
        EXPECT_EQ(g->sheet()->maxRows(), 2);
        After after;
        // 20,000 left after the saves plus the 20,000 of the deleted payment makes 40,000.
        after.pointsAfterDelete = points();

        // Deleted at another desk while this screen still shows it: refused as gone, the points
        // that desk gave back not given again.
        ASSERT_TRUE(OpenDB());
        const int cashCd = shopScalar(QStringLiteral("SELECT CashCd FROM OrderPayment WHERE OrderPayID = ?"),
                                      {lastPoints})
                               .toInt();
        // The store is called directly in the role of the other desk, so the screen is not told
        // and keeps showing the row.
        EXPECT_EQ(DeletePayment(lastPoints, cashCd), WriteResult::Done);
        CloseDB();
        // 40,000 + 10,000 = 50,000. If the refused delete below gave the points back again, the
        // balance would end at 60,000.
        ASSERT_EQ(points(), 50000);
        // Taken after the other desk's delete, so any difference later would be the work of the
        // refused one.
        const QStringList bookBefore = cashBook(id);
        removeRow(lastPoints);
        EXPECT_EQ(msgs.last().text, u("확인 : 해당 자료를 찾을 수 없습니다. 다른 곳에서 이미 삭제되었을 수 있으니 "
                                      "목록을 다시 검색하여 주십시오."));
        EXPECT_EQ(msgs.last().title, u("입금내역 삭제"));
        EXPECT_EQ(g->sheet()->maxRows(), 1); // refreshed
        after.pointsAtEnd = points();
        after.cashBook = cashBook(id);
        EXPECT_EQ(after.cashBook, bookBefore);
        seen << after;
        // The window is a single shared instance that stays alive by itself, so it is removed here
        // before the next round; the list is freed by its unique_ptr.
        if (tab)
            delete dlgUpdateOrderStep2::existing();
    }
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].pointsAfterDelete, 40000);
    EXPECT_EQ(seen[0].pointsAtEnd, 50000);
    // Only the 30,000 cash payment is left. The fields are date, cash type, type code, money in,
    // money out, method key, renter and contract; money out is NULL for a payment received.
    EXPECT_EQ(seen[0].cashBook,
              QStringList{QStringLiteral("2012-03-15|0|201|30000|null|%1|김대여|contract").arg(cash)});
    EXPECT_EQ(seen[1].pointsAfterDelete, seen[0].pointsAfterDelete);
    EXPECT_EQ(seen[1].pointsAtEnd, seen[0].pointsAtEnd);
    EXPECT_EQ(seen[1].cashBook, seen[0].cashBook);
}

// Two desks delete one points payment at once: the one that waits finds it gone and gives nothing
// back a second time.
TEST_F(PaymentDeleteTest, TwoDesksDeletingOnePaymentGiveItsPointsBackOnce) {
    const int id = order();
    const int byPoints = pay(id, "20,000", kPointPaymentCd, "포인트결제");
    ASSERT_EQ(points(), 30000);
    const int cashCd =
        shopScalar(QStringLiteral("SELECT CashCd FROM OrderPayment WHERE OrderPayID = ?"), {byPoints}).toInt();
    ASSERT_GT(cashCd, 0);
    // DeletePayment is called without a screen, so the test provides the open connection.
    ASSERT_TRUE(OpenDB());
    {
        // The other desk's delete of the same payment, held uncommitted.
        SecondDesk desk(shopDb(),
                        {{QStringLiteral("DELETE FROM CashPayment WHERE CashCd = ?"), {cashCd}},
                         {QStringLiteral("DELETE FROM OrderPayment WHERE OrderPayID = ?"), {byPoints}},
                         {QStringLiteral("UPDATE Customer SET UsePoint = UsePoint + 20000 WHERE CustCd = ?"), {renter}}},
                        SecondDesk::Then::Commit);
        // The call blocks on rows the other desk has deleted but not committed. Once that commit
        // arrives the rows are gone, so the result is Gone and no points are added.
        EXPECT_EQ(DeletePayment(byPoints, cashCd), WriteResult::Gone);
        desk.finish();
        // Confirms that the call really had to wait. Without it the test could pass with the two
        // deletes simply running one after the other. finish() comes first so that the other
        // desk's outcome is settled.
        EXPECT_TRUE(desk.sawWaiter());
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
    }
    CloseDB();
    // 30,000 + 20,000 once is 50,000; giving the points back twice would show 70,000.
    EXPECT_EQ(points(), 50000);
    EXPECT_EQ(count("CashPayment"), 0);
    EXPECT_EQ(count("OrderPayment"), 0);
}

// Exports ask for a folder and then open the file. Here the folder is a temporary one and opening
// only records the path, so the export runs without a user and leaves nothing behind.
class PaymentViewTest : public PaymentTabTest {
protected:
    QTemporaryDir dir, settings;
    QStringList opened;
    FolderChooser chooserBefore;
    UrlOpener openerBefore;
    void SetUp() override {
        PaymentTabTest::SetUp();
        // Qt applies the new path to QSettings objects created afterwards, so it is set before the
        // test opens a screen.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        chooserBefore =
            SetFolderChooser([this](QWidget*, const QString&, const QString&) { return dir.path(); });
        openerBefore = SetUrlOpener([this](const QUrl& url) {
            opened << url.toLocalFile();
            return true;
        });
    }
    void TearDown() override {
        // Both replaced functions capture this fixture, so they must be taken out before it is
        // destroyed.
        SetFolderChooser(chooserBefore);
        SetUrlOpener(openerBefore);
        PaymentTabTest::TearDown();
    }
};

TEST_F(PaymentViewTest, PaymentsNewestFirstStatementsAndTheExport) {
    const int id = order();
    // The older payment is inserted first, so the newest-first order expected in the view cannot
    // come from insertion order alone.
    payment(id, "2024-02-20", cash, 30000, "0");
    payment(id, "2024-03-01", cash, 20000, "13");
    const int est =
        shopScalar(QStringLiteral("INSERT INTO EstimateMst (EstDt, EstNo) VALUES ('2024-03-05', 'E2403-001') "
                                  "RETURNING EstCd"))
            .toInt();
    shopSql(QStringLiteral(
                "INSERT INTO EstimateSub (EstCd, EstSeq, OrderID, CarNo, CarNm, EstSDT, EstEDT, OUnit, OAmt, "
                "OVat, OTAmt) VALUES (?, 1, ?, '12가3456', '아반떼', '2024-03-01', NULL, 100000, 100000, "
                "10000, 110000)"),
            {est, id});
    dlgUpdateOrderStep2* w = load(id);
    ASSERT_NE(w, nullptr);
    // Used after the dialog has closed only to see that the script ran; by then it must not be
    // dereferenced.
    dlgRentPaymentView* shown = nullptr;
    DialogScript script([&](QDialog& dlg) {
        shown = static_cast<dlgRentPaymentView*>(&dlg);
        dlg.show();
        auto* v = shown;
        SpreadModel* s = v->findChild<SpreadGrid*>(QStringLiteral("fpSpread"))->sheet();
        EXPECT_EQ(v->findChild<QLabel*>(QStringLiteral("PLInformat_1"))->text(), u("김대여"));
        // The sum of both payments, 30,000 + 20,000.
        EXPECT_EQ(v->findChild<QLabel*>(QStringLiteral("PLInformat_4"))->text(), u("50,000"));
        EXPECT_EQ(s->maxRows(), 2);
        EXPECT_EQ(s->text(2, 1), u("2024-03-01"));
        EXPECT_EQ(s->text(3, 1), u("청구손실비"));
        EXPECT_EQ(s->text(4, 1), u("현금"));
        EXPECT_EQ(s->text(2, 2), u("2024-02-20"));
        EXPECT_EQ(s->text(3, 2), u("계약금"));
        auto* newStatement = v->findChild<QPushButton*>(QStringLiteral("BtnFunc_2"));
        EXPECT_TRUE(newStatement->isHidden());
        v->BtnFunc_Click(0);

        // Both tabs fill the same grid, so the sheet pointer taken above stays in use and now
        // shows the statements. The button for a new statement belongs to this tab only.
        v->findChild<QTabBar*>(QStringLiteral("TabControl"))->setCurrentIndex(1);
        EXPECT_FALSE(newStatement->isHidden());
        EXPECT_EQ(newStatement->text(), u("명세서 발행"));
        EXPECT_EQ(s->maxRows(), 1);
        EXPECT_EQ(s->text(2, 1), u("2024-03"));
        // The statement line was stored without an end date, so the period ends after the tilde.
        EXPECT_EQ(s->text(6, 1), u("2024-03-01 ~ "));
        v->BtnFunc_Click(0);
        v->findChild<QTabBar*>(QStringLiteral("TabControl"))->setCurrentIndex(0);
        EXPECT_TRUE(newStatement->isHidden());
        EXPECT_EQ(s->maxRows(), 2);
        return int(QDialog::Rejected);
    });
    w->BtnPayFunc_Click(2);
    ASSERT_NE(shown, nullptr);
    // The statements export replaced the payments one of the same day, both named "수납내역".
    const QString file = QDir(dir.path()).filePath(ExportFileName(u("수납내역"), OfficeToday()));
    // One opened file for each of the two exports, although both have the same path.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.last(), file);
    SavedWorkbook book(file);
    ASSERT_TRUE(book.ok());
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    // The heading for the billed month belongs to the statements tab, so it shows that the second
    // export's contents are in the file.
    EXPECT_EQ(book.value(sheet, QStringLiteral("B1")), u("청구월"));
    EXPECT_EQ(book.value(sheet, QStringLiteral("B2")), u("2024-03"));
    // The total is 100,000 plus 10,000 tax, stored in the workbook without thousands separators.
    EXPECT_EQ(book.value(sheet, QStringLiteral("J2")), u("110000"));
}

} // namespace
