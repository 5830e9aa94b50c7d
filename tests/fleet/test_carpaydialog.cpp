// The premium and instalment payment dialog against the real server: the proposal from the car
// and its payments, the save's checks and values, the last instalment's question and the car set
// paid in full with the payment or not at all, an edit, the calendar, the method picker, a
// payment deleted elsewhere, bad input, and desks paying one instalment of one car, one after the
// other or at one moment: it is paid once.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "SecondDesk.h"
#include "Stations.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "TypeText.h"
#include "tests/widgets/BasicCodeTestHelpers.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "fleet/payments/ui/CarPayDialog.h"
#include "fleet/payments/CarPayRules.h"
#include "fleet/payments/CarPayStore.h"
#include "widgets/inputs/MonthViewPanel.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimeZone>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Each test gets a fixed clock, captured messages, two payment methods and one car on four premium
// instalments with an instalment plan. A typical test records earlier payments straight into the
// tables, opens a dialog through newPay or editPay, fills its boxes by object name and calls
// BtnFunc_Click(0) to save. It then checks three things: the messages, the rows stored and the
// car's BuyType. The member counters and ids are shared with the helpers, so loops that reuse them
// clear them first.
class CarPayDialogTest : public DbTest {
protected:
    // A payment saved through the dialog is dated 2024-03-05, while paid() dates its rows
    // 2024-01-10. The expected texts use the difference to show which payment a message is
    // quoting.
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;
    int car = 0;
    // BasicCode keys of the two payment methods. Payments store these numbers in PaidCd, not the
    // method's name.
    int cash = 0, card = 0;
    // Counts the dialog's refresh callback. A refused or failed save must leave it unchanged.
    int refreshed = 0;
    // The car's BuyType as the database held it when the callback set by newPay ran. It shows
    // whether the car was already updated by then, which a read after the save could not tell.
    // editPay's callback does not set it.
    QString buyTypeAtRefresh;

    void SetUp() override {
        DbTest::SetUp();
        // Both payment tables start empty because rows() counts a whole table, whatever the car,
        // and the tests compare it with exact numbers.
        shopSql(QStringLiteral("DELETE FROM CarInSu"));
        shopSql(QStringLiteral("DELETE FROM CarHarbu"));
        cash = code(QStringLiteral("현금"));
        card = code(QStringLiteral("법인카드"));
        car = addCar(4, 1000000, 3, 450000);
        // These are globals that outlive a test, so they are set here and not assumed. With
        // gAdminCd at 0 a new payment stores NULL in AdminCd.
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
    }
    void TearDown() override {
        gAdminCd = 0;
        DbTest::TearDown();
    }
    // Adds a code of type '03' and returns its key from the same statement, so no second query has
    // to look the name up.
    int code(const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('03', ?) RETURNING BasicCd"),
                          {name})
            .toInt();
    }
    // A null that still has the type int, bound as SQL NULL. The tests need it beside 0 because a
    // column left empty and a column holding 0 are separate inputs for the proposal.
    static QVariant noInt() { return QVariant(QMetaType(QMetaType::Int)); }
    // Returns the new CarID, which is what tells the cars apart, since they all get the same
    // CarNo. BuyType starts as '1', and '0' means paid in full. No insurance period is given here;
    // the renewal test sets one itself.
    int addCar(const QVariant& insuCnt, const QVariant& insuAmt, const QVariant& harBuMonth, const QVariant& buyPayAmt) {
        return shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, CarInsuCnt, InSuAmt, HarBuMonth, BuyPayAmt, "
                                         "BuyType, RegDt) VALUES ('12가3456', '1', ?, ?, ?, ?, '1', now()) RETURNING CarID"),
                          {insuCnt, insuAmt, harBuMonth, buyPayAmt})
            .toInt();
    }
    // Inserts rows directly, past the dialog's checks, so a test can set up gaps, repeats or a
    // finished term. `times` repeats the same number: paid(kind, car, 1, 3) gives three rows
    // numbered 1, not rows 1 to 3. The table name goes in by arg() because SQL cannot bind an
    // identifier.
    void paid(CarPayKind kind, int carId, int count, int times = 1) {
        for (int i = 0; i < times; ++i)
            shopSql(QStringLiteral("INSERT INTO %1 (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, AdminCd, RegDt) "
                                   "VALUES (?, '2024-01-10', ?, ?, 1000, 7, '2024-01-10 09:00')")
                        .arg(QLatin1String(PayTerms(kind).table)),
                    {carId, count, cash});
    }
    // Instalments 1 to n, one row each.
    void paidThrough(CarPayKind kind, int carId, int n) {
        // With n at 0 the loop inserts nothing.
        for (int i = 1; i <= n; ++i)
            paid(kind, carId, i);
    }
    // Opens a dialog for a new payment with the caller's fields set, ready to save except for the
    // method, and for the amount where none is proposed. Two calls before any save give two
    // dialogs holding the same proposal, which is how the two-desk test makes its conflict.
    std::unique_ptr<CarPayDialog> newPay(CarPayKind kind, int carId) {
        std::unique_ptr<CarPayDialog> d;
        if (kind == CarPayKind::Premium)
            d = std::make_unique<dlgUpdateInSuPay>(true);
        else
            d = std::make_unique<dlgUpdateHarPay>(true);
        // For a new payment pHarCd carries the car's id, not the key of a payment.
        d->pHarCd = QString::number(carId);
        d->setCarCaption(QStringLiteral("12가3456  (쏘나타)"));
        // A successful save empties pFrm and a refused one leaves it, so the tests read it as a
        // sign of whether the dialog considers itself finished.
        d->pFrm = QStringLiteral("dlgUpdateCar");
        // The callback queries the database at the moment of the refresh, so buyTypeAtRefresh
        // catches a refresh that runs before the car's update.
        d->setRefresh([this, carId] {
            ++refreshed;
            buyTypeAtRefresh = shopScalar(QStringLiteral("SELECT BuyType FROM Car WHERE CarID = ?"), {carId}).toString();
        });
        // SetPaidCnt fills the instalment list, selects the proposed number and may fill the
        // amount. EXPECT is used because gtest's ASSERT macros return without a value and so
        // cannot stand in a function that returns the dialog.
        EXPECT_TRUE(d->SetPaidCnt(QString::number(carId)));
        return d;
    }
    // Opens a dialog for editing but loads no payment: the test must call Sp_GetHarPay(key) next.
    // The instalment list is filled here first, so that the loaded row's number can be selected in
    // it.
    std::unique_ptr<CarPayDialog> editPay(CarPayKind kind, int carId) {
        std::unique_ptr<CarPayDialog> d;
        if (kind == CarPayKind::Premium)
            d = std::make_unique<dlgUpdateInSuPay>(false);
        else
            d = std::make_unique<dlgUpdateHarPay>(false);
        d->setCaptions(PayTerms(kind).editCaption);
        d->pFrm = PayTerms(kind).listName;
        d->setRefresh([this] { ++refreshed; });
        EXPECT_TRUE(d->SetPaidCnt(QString::number(carId)));
        return d;
    }
    // Box 0 is the date, 1 the amount and 3 the method. Number 2 is the memo, a QPlainTextEdit, so
    // box(d, 2) would find nothing and return null; use memo() for it.
    static QLineEdit* box(QWidget& d, int i) { return d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i)); }
    static QPlainTextEdit* memo(QWidget& d) { return d.findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_2")); }
    static QComboBox* counts(QWidget& d) { return d.findChild<QComboBox*>(QStringLiteral("CbPayType")); }
    static QStringList items(QWidget& d) {
        QStringList out;
        for (int i = 0; i < counts(d)->count(); ++i)
            out << counts(d)->itemText(i);
        return out;
    }
    // Sets the method's code in the tag and leaves the visible text alone. The tag is what the
    // save reads: a name typed without a tag is refused as a missing method.
    void method(QWidget& d, int cd) { SetTag(box(d, 3), QString::number(cd)); }
    int rows(CarPayKind kind) {
        return shopScalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(PayTerms(kind).table)).toInt();
    }
    // Reads one value from the row with the highest key, which is the latest insert and not the
    // latest payment date. `col` is put into the SQL as it stands, so an expression such as
    // length(Remark) works too.
    QVariant last(CarPayKind kind, const QString& col) {
        return shopScalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 DESC LIMIT 1")
                              .arg(col, QLatin1String(PayTerms(kind).table), QLatin1String(PayTerms(kind).key)));
    }
};

TEST_F(CarPayDialogTest, TheProposalFollowsTheCarsTermAndThePaymentsRecorded) {
    // Four cars for the edges of the term: a premium count of 0, a NULL count, a count of 1, and a
    // plan whose thirty instalments are all recorded.
    const int lump = addCar(0, 800000, noInt(), noInt());
    const int nullCnt = addCar(noInt(), 800000, 9, 300000);
    const int single = addCar(1, 500000, 0, 0);
    const int allPaid = addCar(4, 1000000, 3, 450000);
    paidThrough(CarPayKind::Premium, car, 2);
    paid(CarPayKind::Premium, lump, 1);
    paid(CarPayKind::Premium, single, 1, 3);
    paidThrough(CarPayKind::Instalment, allPaid, 30);
    // A gap left by a deleted payment is proposed before the numbers past it; rows that repeat a
    // number count once.
    const int gap = addCar(4, 1000000, 3, 450000);
    // Numbers 1, 2, 4 and 5 are recorded, so the proposal must be 3 and not 6.
    for (int i : {1, 2, 4, 5})
        paid(CarPayKind::Instalment, gap, i);
    // Three rows with number 1 fill one instalment, so number 2 is proposed, not 4.
    paid(CarPayKind::Premium, gap, 1, 3);
    struct Case {
        CarPayKind kind;
        int car;
        int itemCount;
        const char* first;
        const char* selected; // "" none
        const char* amount;
    };
    // With 1,000,000 over 4 and instalments 1 and 2 recorded, the premium proposal is number 3 at
    // 250,000. A premium count of 0 or NULL gives the single lump entry, while a count of 1 gives
    // a numbered one. The list length is not HarBuMonth itself: 3 gives 30 entries, and 9 or NULL
    // gives 60. A fully recorded plan stays on its last number. A plan without an amount empties
    // the box, unlike the lump premium, which leaves what was there.
    const Case cases[] = {
        {CarPayKind::Premium, car, 4, "1회차", "3회차", "250,000"},
        {CarPayKind::Premium, lump, 1, "일시불", "일시불", "77,000"}, // the amount stays as it was
        {CarPayKind::Premium, nullCnt, 1, "일시불", "일시불", "77,000"},
        {CarPayKind::Premium, single, 1, "1회차", "1회차", "500,000"},
        {CarPayKind::Instalment, car, 30, "1회차", "1회차", "450,000"},
        {CarPayKind::Instalment, allPaid, 30, "1회차", "30회차", "450,000"},
        {CarPayKind::Instalment, gap, 30, "1회차", "3회차", "450,000"},
        {CarPayKind::Premium, gap, 4, "1회차", "2회차", "250,000"},
        {CarPayKind::Instalment, nullCnt, 60, "1회차", "1회차", "300,000"},
        {CarPayKind::Instalment, lump, 60, "1회차", "1회차", ""},
        {CarPayKind::Premium, 999999, 1, "일시불", "일시불", ""},
        {CarPayKind::Instalment, 999999, 0, "", "", ""},
    };
    for (const Case& c : cases) {
        // The dialogs are built directly instead of through newPay because the amount must be in
        // the box before SetPaidCnt runs. Both branches name the base pointer type, since the
        // conditional operator needs one common type.
        std::unique_ptr<CarPayDialog> d =
            c.kind == CarPayKind::Premium ? std::unique_ptr<CarPayDialog>(new dlgUpdateInSuPay(true))
                                          : std::unique_ptr<CarPayDialog>(new dlgUpdateHarPay(true));
        // An unknown car leaves the box empty, whatever the amount: nothing was typed yet.
        if (c.car != 999999)
            box(*d, 1)->setText(QStringLiteral("77000"));
        // An unknown car is not an error here: the call still returns true and no message appears.
        ASSERT_TRUE(d->SetPaidCnt(QString::number(c.car)));
        const QString at = QStringLiteral("car %1 kind %2").arg(c.car).arg(int(c.kind));
        EXPECT_EQ(counts(*d)->count(), c.itemCount) << at.toStdString();
        // itemText(0) of an empty combo box is an empty string, so this line also holds for the
        // case with no entries.
        EXPECT_EQ(counts(*d)->itemText(0), QString::fromUtf8(c.first)) << at.toStdString();
        EXPECT_EQ(counts(*d)->currentText(), QString::fromUtf8(c.selected)) << at.toStdString();
        EXPECT_EQ(box(*d, 1)->text(), QString::fromUtf8(c.amount)) << at.toStdString();
        // Nothing in this test sets pHarCd, so SetPaidCnt itself must have stored the car's id
        // there.
        EXPECT_EQ(d->pHarCd, QString::number(c.car)) << at.toStdString();
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CarPayDialogTest, TheSaveRefusesAMissingAmountOrMethodAndStoresWhatItTakes) {
    auto d = newPay(CarPayKind::Instalment, car);
    // The proposal has already put 450,000 in the box, so it has to be cleared to reach the
    // missing-amount check.
    box(*d, 1)->clear();
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("납입금액은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("납입금액"));
    // A typed 0 counts as an amount, so the save moves on to the next check, the method.
    box(*d, 1)->setText(QStringLiteral("0"));
    // This is the name alone, without the code in the tag. The save must still call the method
    // missing.
    box(*d, 3)->setText(QStringLiteral("현금"));
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("납입방식은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("납입방식"));
    EXPECT_EQ(rows(CarPayKind::Instalment), 0);
    EXPECT_EQ(refreshed, 0);

    // Zero and a negative amount are stored as typed; the memo and the method too.
    struct Case {
        const char* amount;
        qint64 stored;
    };
    // Each round opens a new dialog and takes the next number: the 0 is stored as instalment 1 and
    // the -5,000 as instalment 2. The row check after the loop therefore expects number 2.
    for (const Case& c : {Case{"0", 0}, Case{"-5,000", -5000}}) {
        msgs.clear();
        auto p = newPay(CarPayKind::Instalment, car);
        box(*p, 1)->setText(QString::fromUtf8(c.amount));
        method(*p, card);
        memo(*p)->setPlainText(QStringLiteral("  3월분 자동이체  "));
        p->BtnFunc_Click(0);
        // One message means no question was asked, since neither number completes the term.
        ASSERT_EQ(msgs.count(), 1) << c.amount;
        EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 2024-03-05일에 납부한 할부금 내역을 등록 하였습니다."));
        EXPECT_EQ(msgs.last().title, QStringLiteral("납입내역 등록완료"));
        EXPECT_EQ(last(CarPayKind::Instalment, QStringLiteral("PaidAmt")).toLongLong(), c.stored);
        EXPECT_EQ(p->result(), QDialog::Accepted);
        EXPECT_TRUE(p->pFrm.isEmpty());
    }
    EXPECT_EQ(refreshed, 2);
    const QVariantList row = {last(CarPayKind::Instalment, QStringLiteral("CarID")),
                              last(CarPayKind::Instalment, QStringLiteral("PaidDt")),
                              last(CarPayKind::Instalment, QStringLiteral("PaidCount")),
                              last(CarPayKind::Instalment, QStringLiteral("PaidCd")),
                              last(CarPayKind::Instalment, QStringLiteral("Remark"))};
    // The memo was typed with spaces at both ends and is stored without them. The date comes from
    // the fixed clock.
    EXPECT_EQ(row, (QVariantList{car, QStringLiteral("2024-03-05"), 2, card, QStringLiteral("3월분 자동이체")}));
    // User code 0 leaves who entered it empty; an empty memo is Null.
    EXPECT_TRUE(last(CarPayKind::Instalment, QStringLiteral("AdminCd")).isNull());
    EXPECT_TRUE(last(CarPayKind::Instalment, QStringLiteral("RegDt")).isValid());
    EXPECT_TRUE(last(CarPayKind::Instalment, QStringLiteral("EditDt")).isNull());
}

TEST_F(CarPayDialogTest, TheLastInstalmentAsksAndAYesSetsTheCarPaidInFullBeforeTheRefresh) {
    // With 1 to 29 recorded, number 30 is the one left open, so paying it completes the term and
    // brings up the question.
    paidThrough(CarPayKind::Instalment, car, 29);
    struct Case {
        MsgAnswer answer;
        const char* buyType;
    };
    for (const Case& c : {Case{MsgAnswer::No, "1"}, Case{MsgAnswer::Yes, "0"}}) {
        // Undoes the previous round, so that the Yes round starts from the same 29 payments and
        // the same BuyType as the No round.
        shopSql(QStringLiteral("DELETE FROM CarHarbu WHERE PaidCount = 30"));
        shopSql(QStringLiteral("UPDATE Car SET BuyType = '1'"));
        msgs.clear();
        auto d = newPay(CarPayKind::Instalment, car);
        EXPECT_EQ(counts(*d)->currentText(), QStringLiteral("30회차"));
        method(*d, cash);
        // The answer is set before the click because the question is put and answered inside
        // BtnFunc_Click.
        msgs.answer(c.answer);
        d->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 2);
        EXPECT_EQ(msgs.shown()[0].text,
                  QStringLiteral("할부금 : 할부대금 납입 마지막 회차입니다. 할부금 정보를 완납으로 설정 하시겠습니까?"));
        EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("완납처리"));
        // The payment is stored whichever answer is given; the answer decides only the car's
        // BuyType.
        EXPECT_EQ(last(CarPayKind::Instalment, QStringLiteral("PaidCount")).toInt(), 30);
        // On Yes the callback must already read '0', so the car's update has to come before the
        // refresh.
        EXPECT_EQ(buyTypeAtRefresh, QString::fromLatin1(c.buyType));
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT BuyType FROM Car WHERE CarID = ?"), {car}).toString(),
                  QString::fromLatin1(c.buyType));
    }

    // A premium paid at once asks, and the answer changes nothing; paid once, it is paid.
    const int lump = addCar(0, 800000, noInt(), noInt());
    // The same lump premium is paid twice. The first round stores it; the second finds 1 of 1 paid
    // and must refuse.
    for (int i = 0; i < 2; ++i) {
        msgs.clear();
        auto d = newPay(CarPayKind::Premium, lump);
        EXPECT_EQ(counts(*d)->currentText(), QStringLiteral("일시불"));
        // A lump premium proposes no amount, so the test has to type one.
        box(*d, 1)->setText(QStringLiteral("800000"));
        method(*d, cash);
        msgs.answer(MsgAnswer::Yes);
        d->BtnFunc_Click(0);
        if (i == 0) {
            ASSERT_EQ(msgs.count(), 2);
            EXPECT_EQ(msgs.shown()[0].text, QStringLiteral("보험료 완납 : 해당 차량에 대한 보험료 납입이 완납 되었습니다."));
            EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("완납처리"));
            EXPECT_EQ(msgs.shown()[1].text,
                      QStringLiteral("정상적으로 2024-03-05일에 납부한 보험료 내역을 등록 하였습니다."));
        } else {
            // A single message in the second round shows that the refusal comes without the
            // question before it, although an answer was waiting.
            ASSERT_EQ(msgs.count(), 1);
            EXPECT_EQ(msgs.last().text, QStringLiteral("일시불 보험료는 2024-03-05일에 이미 납부 되었습니다.\n\n"
                                                       "납부현황 : 전체 1회 중 1회 납부, 최근 납부 일시불 2024-03-05"));
            EXPECT_NE(d->result(), QDialog::Accepted);
        }
    }
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarInSu WHERE CarID = ? AND PaidCount = 1"), {lump}).toInt(),
              1);
    // The car keeps BuyType '1' in spite of the Yes, because a finished premium does not settle
    // the purchase price.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT BuyType FROM Car WHERE CarID = ?"), {lump}).toString(),
              QStringLiteral("1"));
}

TEST_F(CarPayDialogTest, AFailedFullyPaidStepLeavesNoPaymentAndTheDialogAsTyped) {
    paidThrough(CarPayKind::Instalment, car, 29);
    // The trigger makes any update of a car fail on the server. The insert of the payment itself
    // is not blocked, so this hits just the paid-in-full step that follows from the Yes.
    shopSql(QStringLiteral("CREATE FUNCTION car_refuses() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION 'car locked for the test'; END $$"));
    shopSql(QStringLiteral("CREATE TRIGGER car_refuses BEFORE UPDATE ON Car FOR EACH ROW EXECUTE FUNCTION car_refuses()"));
    auto d = newPay(CarPayKind::Instalment, car);
    method(*d, cash);
    memo(*d)->setPlainText(QStringLiteral("마지막 회차"));
    msgs.answer(MsgAnswer::Yes);
    d->BtnFunc_Click(0);
    // Still 29 rows: the payment and the car's update share one fate, so the failed update takes
    // the thirtieth payment with it.
    EXPECT_EQ(rows(CarPayKind::Instalment), 29);
    EXPECT_EQ(refreshed, 0);
    ASSERT_EQ(msgs.count(), 2); // the question, then the server's refusal
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("car locked for the test"))) << msgs.last().text.toStdString();
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_EQ(memo(*d)->toPlainText(), QStringLiteral("마지막 회차"));
    EXPECT_EQ(box(*d, 1)->text(), QStringLiteral("450,000"));
    // pFrm is kept along with the typed values, so the clerk can save again from the same dialog.
    EXPECT_EQ(d->pFrm, QStringLiteral("dlgUpdateCar"));
}

TEST_F(CarPayDialogTest, AnEditLoadsTheRowKeepsWhoEnteredItAndNeverAsks) {
    // These are 29 rows that all carry number 1, followed by one with number 30. Numbers 2 to 29
    // stay open, so the edit of number 30 passes only because an edit that keeps its own number is
    // not held to the order.
    paid(CarPayKind::Instalment, car, 1, 29);
    const int key = shopScalar(QStringLiteral("INSERT INTO CarHarbu (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, Remark, "
                                              "AdminCd, RegDt) VALUES (?, '2024-02-25', 30, ?, 0, '잔금', 7, "
                                              "'2024-02-25 09:00') RETURNING HarCd"),
                               {car, cash})
                        .toInt();
    gAdminCd = 0;
    auto d = editPay(CarPayKind::Instalment, car);
    ASSERT_TRUE(d->Sp_GetHarPay(key));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("할부금 납부수정"));
    EXPECT_EQ(box(*d, 0)->text(), QStringLiteral("2024-02-25"));
    EXPECT_EQ(counts(*d)->currentText(), QStringLiteral("30회차"));
    EXPECT_EQ(box(*d, 3)->text(), QStringLiteral("현금"));
    // Loading fills both the method's name and its code in the tag; without the code an untouched
    // edit would be refused for a missing method.
    EXPECT_EQ(GetTag(box(*d, 3)), QString::number(cash));
    EXPECT_EQ(memo(*d)->toPlainText(), QStringLiteral("잔금"));
    // A stored 0 shows empty, and the save then asks for the amount.
    EXPECT_EQ(box(*d, 1)->text(), QString());
    // The amount was stored as 0 and is shown as an empty box, so this save stops at the amount
    // check and changes nothing.
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("납입금액"));
    box(*d, 1)->setText(QStringLiteral("450000"));
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 2); // the last instalment again, but an edit does not ask
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 2024-02-25일에 납부한 할부금 내역을 수정 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("납입내역 수정완료"));
    // concat_ws leaves out NULL values, so a lost AdminCd would shift the fields and fail the
    // comparison. The two columns that may be NULL are tested with IS NULL and IS NOT NULL for the
    // same reason, and print as t. The original user 7 and the entry time must survive the edit.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT concat_ws('|', CarID, AdminCd, RegDt, PaidAmt, UpdateAdminCd IS NULL, "
                                        "EditDt IS NOT NULL) FROM CarHarbu WHERE HarCd = ?"),
                         {key})
                  .toString(),
              QStringLiteral("%1|7|2024-02-25 09:00:00|450000|t|t").arg(car));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT BuyType FROM Car WHERE CarID = ?"), {car}).toString(), QStringLiteral("1"));
    EXPECT_EQ(refreshed, 1);
}

TEST_F(CarPayDialogTest, AStoredNumberTheListNoLongerHoldsIsKeptUnlessAnotherIsPicked) {
    // Number 6 does not exist in the car's term of four, as happens when a term is shortened after
    // a payment was recorded.
    const int key = shopScalar(QStringLiteral("INSERT INTO CarInSu (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, RegDt) "
                                              "VALUES (?, '2024-01-10', 6, ?, 150000, now()) RETURNING InSuCd"),
                               {car, cash})
                        .toInt();
    // Both rounds use the same row. The first saves without a choice and must leave the 6; the
    // second picks index 0, which is number 1, the lowest open one.
    for (bool pick : {false, true}) {
        msgs.clear();
        auto d = editPay(CarPayKind::Premium, car);
        ASSERT_TRUE(d->Sp_GetHarPay(key));
        EXPECT_EQ(counts(*d)->currentIndex(), -1); // four instalments now: the sixth is none of them
        if (pick)
            counts(*d)->setCurrentIndex(0);
        d->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT PaidCount FROM CarInSu WHERE InSuCd = ?"), {key}).toInt(), pick ? 1 : 6);
    }
}

TEST_F(CarPayDialogTest, APaymentDeletedElsewhereNeitherOpensNorSaves) {
    const int key = shopScalar(QStringLiteral("INSERT INTO CarInSu (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, RegDt) "
                                              "VALUES (?, '2024-01-10', 1, ?, 150000, now()) RETURNING InSuCd"),
                               {car, cash})
                        .toInt();
    auto d = editPay(CarPayKind::Premium, car);
    ASSERT_TRUE(d->Sp_GetHarPay(key));
    // Deleted after the dialog has loaded the row, so the save is the step that must notice that
    // its payment is gone.
    shopSql(QStringLiteral("DELETE FROM CarInSu"));
    box(*d, 1)->setText(QStringLiteral("160000"));
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    // The wording of the refusal is left open; the test requires just one message that is not the
    // success text.
    EXPECT_FALSE(msgs.last().text.contains(QStringLiteral("수정 하였습니다"))) << msgs.last().text.toStdString();
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_EQ(rows(CarPayKind::Premium), 0);
    EXPECT_EQ(refreshed, 0);

    msgs.clear();
    auto gone = editPay(CarPayKind::Premium, car);
    // Opening a payment that no longer exists returns false with one message, so a caller can tell
    // that there is nothing to show.
    EXPECT_FALSE(gone->Sp_GetHarPay(key));
    EXPECT_EQ(msgs.count(), 1);

    // A new payment of a car deleted meanwhile stores nothing.
    msgs.clear();
    const int other = addCar(2, 100000, 0, 0);
    auto p = newPay(CarPayKind::Premium, other);
    // The car is removed after the dialog has built its proposal, so the dialog's own view is out
    // of date and the save has to find that out from the database.
    shopSql(QStringLiteral("DELETE FROM Car WHERE CarID = ?"), {other});
    method(*p, cash);
    p->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_NE(msgs.last().title, QStringLiteral("납입내역 등록완료"));
    EXPECT_EQ(rows(CarPayKind::Premium), 0);
}

TEST_F(CarPayDialogTest, AnEditOfAPaymentChangedElsewhereIsRefusedAndCanShowTheStoredRow) {
    const int key = shopScalar(QStringLiteral("INSERT INTO CarInSu (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, RegDt) "
                                              "VALUES (?, '2024-01-10', 1, ?, 150000, now()) RETURNING InSuCd"),
                               {car, cash})
                        .toInt();
    auto d = editPay(CarPayKind::Premium, car);
    // The loaded values are what the save later compares with the stored row, so the other desk's
    // change must come after this call.
    ASSERT_TRUE(d->Sp_GetHarPay(key));
    // Another desk corrects the amount meanwhile.
    shopSql(QStringLiteral("UPDATE CarInSu SET PaidAmt = 170000, Remark = '다른 창구' WHERE InSuCd = ?"), {key});
    box(*d, 1)->setText(QStringLiteral("160000"));
    // Answers Yes to the message that reports the change, which makes the dialog load the stored
    // row in place of the typed one.
    msgs.answer(MsgAnswer::Yes);
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("수정확인 : 이 창을 연 뒤에"))) << msgs.last().text.toStdString();
    // The other desk's 170,000 stands; the 160,000 typed here is not written over it.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT PaidAmt FROM CarInSu WHERE InSuCd = ?"), {key}).toLongLong(), 170000);
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_EQ(refreshed, 0);
    // The stored row is on show again, and its save now goes through.
    EXPECT_EQ(box(*d, 1)->text(), QStringLiteral("170,000"));
    EXPECT_EQ(memo(*d)->toPlainText(), QStringLiteral("다른 창구"));
    // Reloading also renewed the state the save compares against. Without that, this second save
    // would be refused for the same change.
    d->BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().title, QStringLiteral("납입내역 수정완료"));
    EXPECT_EQ(refreshed, 1);
}

TEST_F(CarPayDialogTest, TheCalendarOpensOnThePickedDayAndWritesTheDay) {
    const int key = shopScalar(QStringLiteral("INSERT INTO CarInSu (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, RegDt) "
                                              "VALUES (?, '2023-11-20', 1, ?, 150000, now()) RETURNING InSuCd"),
                               {car, cash})
                        .toInt();
    auto d = editPay(CarPayKind::Premium, car);
    ASSERT_TRUE(d->Sp_GetHarPay(key));
    d->show();
    d->activateWindow();
    // QApplication::focusWidget() is null unless a window of the program is active, so the focus
    // checks below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    auto* month = d->findChild<MonthViewPanel*>(QStringLiteral("PlMonthView"));
    ASSERT_NE(month, nullptr);
    d->BtnDtSelect_Click(0);
    ASSERT_TRUE(month->isVisible());
    // Today, not the loaded day.
    EXPECT_EQ(month->calendar()->selectedDate(), QDate(2024, 3, 5));
    // Choosing a day does three things: it writes the date, hides the panel and moves the focus to
    // the instalment list.
    d->MonthView_DateClick(QDate(2024, 2, 9));
    EXPECT_FALSE(month->isVisible());
    EXPECT_EQ(box(*d, 0)->text(), QStringLiteral("2024-02-09"));
    EXPECT_EQ(QApplication::focusWidget(), counts(*d));
    d->BtnDtSelect_Click(0);
    // The calendar now opens on the day picked in it, 9 February, no longer on today.
    EXPECT_EQ(month->calendar()->selectedDate(), QDate(2024, 2, 9));
    d->BtnDtSelect_Click(0); // the button again hides it
    EXPECT_FALSE(month->isVisible());
    d->BtnDtSelect_Click(0);
    // Button 0 writes today's date from the fixed clock, replacing 2024-02-09.
    d->btnMonthView_Click(0);
    EXPECT_EQ(box(*d, 0)->text(), QStringLiteral("2024-03-05"));
    d->BtnDtSelect_Click(0);
    // Button 1 closes the panel and leaves the date as it is.
    d->btnMonthView_Click(1);
    EXPECT_FALSE(month->isVisible());
    EXPECT_EQ(box(*d, 0)->text(), QStringLiteral("2024-03-05"));
}

TEST_F(CarPayDialogTest, TheMethodPickerSearchesTheTypedTextAndTheClearButtonEmptiesIt) {
    auto d = newPay(CarPayKind::Instalment, car);
    d->show();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    box(*d, 3)->setFocus();
    // A part of the name is enough: this text is contained in the name of the company card and not
    // in that of cash.
    TypeText(box(*d, 3), QStringLiteral("카드"));
    QString searched;
    // The script stands in for the clerk while the picker is open. It shows and activates the
    // picker, notes the search text it was given, selects the row and confirms. The values are
    // copied out to `searched` because the picker is not at hand after the key press returns.
    DialogScript script([&](QDialog& dialog) {
        auto& p = static_cast<dlgBasicCode&>(dialog);
        p.show();
        p.Form_Activate();
        searched = p.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->text();
        // The grid is already filtered when the picker opens, so the typed text was searched
        // without another press.
        EXPECT_EQ(GridNames(p), QStringList{QStringLiteral("법인카드")});
        CodeGrid(p)->setActiveCell(dlgBasicCode::ColName, GridRowOf(p, QStringLiteral("법인카드")));
        p.BtnFunc_Click(0);
        return p.result();
    });
    QTest::keyClick(box(*d, 3), Qt::Key_Return);
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("dlgBasicCode")});
    EXPECT_EQ(searched, QStringLiteral("카드"));
    EXPECT_EQ(box(*d, 3)->text(), QStringLiteral("법인카드"));
    // The pick fills the tag with the code as well as the box with the name.
    EXPECT_EQ(GetTag(box(*d, 3)), QString::number(card));
    // After a pick the focus goes on to the amount, the next field to fill.
    EXPECT_EQ(QApplication::focusWidget(), box(*d, 1));
    // Typing over a picked method drops its code: the text is a search again.
    box(*d, 3)->setFocus();
    QTest::keyClicks(box(*d, 3), QStringLiteral("x"));
    // If the code stayed, the save would store the method picked earlier while the box shows other
    // text.
    EXPECT_TRUE(GetTag(box(*d, 3)).isEmpty());
    // Puts a code back so that the clear button has one to remove. The save below then reports a
    // missing method, which shows that the code went with the text.
    method(*d, card);
    d->findChild<QPushButton*>(QStringLiteral("BtnSelect_1"))->click();
    EXPECT_TRUE(box(*d, 3)->text().isEmpty());
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("납입방식"));
    EXPECT_EQ(rows(CarPayKind::Instalment), 0);
}

TEST_F(CarPayDialogTest, EnterWalksTheFieldsAndTheAmountTakesOnlyNumberKeys) {
    auto d = newPay(CarPayKind::Instalment, car);
    d->show();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    box(*d, 0)->setFocus();
    DialogScript none({});
    // Enter goes from the date to the instalment, then to the method, and from the amount to the
    // memo. The step from method to amount goes through the picker and is covered by the picker's
    // test.
    QTest::keyClick(box(*d, 0), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), counts(*d));
    QTest::keyClick(counts(*d), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box(*d, 3));
    box(*d, 1)->clear();
    box(*d, 1)->setFocus();
    // Sent as key presses because the filter works on keys: the letters are dropped, and the
    // digits 1234567 are grouped as they arrive.
    QTest::keyClicks(box(*d, 1), QStringLiteral("12a3b4567"));
    EXPECT_EQ(box(*d, 1)->text(), QStringLiteral("1,234,567"));
    QTest::keyClick(box(*d, 1), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), memo(*d));
    // Focus colours on the white boxes only.
    const QColor focus(255, 224, 192);
    box(*d, 1)->setFocus();
    EXPECT_EQ(box(*d, 1)->palette().color(QPalette::Base), focus);
    // Moving to the method box checks two things at once: that box does not take the focus colour,
    // and the amount box gives it up when it loses the focus.
    box(*d, 3)->setFocus();
    EXPECT_NE(box(*d, 3)->palette().color(QPalette::Base), focus);
    EXPECT_NE(box(*d, 1)->palette().color(QPalette::Base), focus);
}

TEST_F(CarPayDialogTest, BadInputGivesAClearMessageAndWritesNothing) {
    // These texts use characters an amount or a calculation might contain but do not form a
    // number. They replace the proposed 450,000, so the save must refuse them and not fall back on
    // the proposal.
    for (const char* amount : {"-", "1/2", "--5"}) {
        msgs.clear();
        auto d = newPay(CarPayKind::Instalment, car);
        box(*d, 1)->setText(QString::fromUtf8(amount));
        method(*d, cash);
        d->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1) << amount;
        EXPECT_EQ(msgs.last().title, QStringLiteral("납입금액")) << amount;
        EXPECT_NE(d->result(), QDialog::Accepted);
    }
    EXPECT_EQ(rows(CarPayKind::Instalment), 0);
    // The box keeps to 15 bytes and rounds a decimal to the won; a memo past 255 bytes is refused.
    msgs.clear();
    auto d = newPay(CarPayKind::Instalment, car);
    box(*d, 1)->setText(QStringLiteral("1.5"));
    EXPECT_EQ(box(*d, 1)->text(), QStringLiteral("2"));
    // Sixteen digits go in and the first fifteen stay. The grouping commas do not count towards
    // the limit, as the text shown has nineteen characters.
    box(*d, 1)->setText(QStringLiteral("1234567890123456"));
    EXPECT_EQ(box(*d, 1)->text(), QStringLiteral("123,456,789,012,345"));
    // A Hangul syllable counts as two bytes here: 128 of them make 256, one past the limit, while
    // the 127 used below make 254 and fit. Counted as UTF-8, at three bytes each, the 127 would
    // not fit either.
    memo(*d)->setPlainText(QString(128, QChar(0xAC00)));
    method(*d, cash);
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("메모사항"));
    EXPECT_EQ(rows(CarPayKind::Instalment), 0);
    memo(*d)->setPlainText(QString(127, QChar(0xAC00)));
    // The same dialog saves after the memo is shortened, so the refusal left the amount and the
    // method in place.
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().title, QStringLiteral("납입내역 등록완료"));
    // The value is far beyond a 32-bit integer, so the amount has to stay 64 bits wide from the
    // box to the column.
    EXPECT_EQ(last(CarPayKind::Instalment, QStringLiteral("PaidAmt")).toLongLong(), 123456789012345LL);
    EXPECT_EQ(last(CarPayKind::Instalment, QStringLiteral("length(Remark)")).toInt(), 127);
}

// A later instalment than the next open one is refused, naming the open ones and their sum, with
// nothing stored, no question asked and nothing typed dropped; the car reads paid in full only
// with the payment that leaves no instalment open.
TEST_F(CarPayDialogTest, AnInstalmentPastAnOpenOneIsRefusedAndOnlyTheLastOpenOneAsksPaidInFull) {
    struct Case {
        const char* name;
        CarPayKind kind;
        std::vector<int> recorded;
        int pick;
        QString refusal; // empty: saved
        bool asked;      // the paid-in-full question
    };
    const QString order = QStringLiteral(" 앞의 회차가 아직 납부되지 않았습니다. 할부금은 회차 순서대로 등록하여 주십시오.\n");
    // first26 holds 1 to 26. allBut15 holds 1 to 29 without 15, which is 28 numbers.
    std::vector<int> first26, allBut15;
    for (int i = 1; i <= 29; ++i) {
        if (i <= 26)
            first26.push_back(i);
        if (i != 15)
            allBut15.push_back(i);
    }
    // Built from allBut15 by taking out 3 and adding 15 and 30. That leaves 1 to 30 without 3, so
    // 3 is the last open instalment although it is not the last number.
    std::vector<int> allBut3 = allBut15;
    allBut3.erase(std::find(allBut3.begin(), allBut3.end(), 3));
    allBut3.push_back(15);
    allBut3.push_back(30);
    // A refusal lists the open instalments before the picked one and not the picked one itself.
    // Picking 30 after 26 names 27 to 29, three times 450,000, or 1,350,000. For the premium,
    // picking 4 after 1 names 2 and 3, twice 250,000, or 500,000. The question depends on whether
    // the payment leaves nothing open: filling gap 3 asks, and paying 27 of 30 does not.
    const Case cases[] = {
        {"the last of 30 with 26 recorded", CarPayKind::Instalment, first26, 30,
         QStringLiteral("30회차") + order +
             QStringLiteral("미납 회차 : 27회차 ~ 29회차 (3회, 1,350,000 원)\n다음 납부 회차 : 27회차\n\n"
                            "납부현황 : 전체 30회 중 26회 납부, 최근 납부 26회차 2024-01-10"),
         false},
        {"a gap left open", CarPayKind::Instalment, allBut15, 30,
         QStringLiteral("30회차") + order +
             QStringLiteral("미납 회차 : 15회차 (1회, 450,000 원)\n다음 납부 회차 : 15회차\n\n"
                            "납부현황 : 전체 30회 중 28회 납부, 최근 납부 29회차 2024-01-10"),
         false},
        {"a premium instalment", CarPayKind::Premium, {1}, 4,
         QStringLiteral("4회차 앞의 회차가 아직 납부되지 않았습니다. 보험료는 회차 순서대로 등록하여 주십시오.\n"
                        "미납 회차 : 2회차 ~ 3회차 (2회, 500,000 원)\n다음 납부 회차 : 2회차\n\n"
                        "납부현황 : 전체 4회 중 1회 납부, 최근 납부 1회차 2024-01-10"),
         false},
        {"the next one", CarPayKind::Instalment, first26, 27, QString(), false},
        {"the gap that is the last open one", CarPayKind::Instalment, allBut3, 3, QString(), true},
        {"the last premium instalment", CarPayKind::Premium, {1, 2, 3}, 4, QString(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one car, so payments and BuyType are put back before each of them.
        shopSql(QStringLiteral("DELETE FROM CarHarbu"));
        shopSql(QStringLiteral("DELETE FROM CarInSu"));
        shopSql(QStringLiteral("UPDATE Car SET BuyType = '1'"));
        for (int k : c.recorded)
            paid(c.kind, car, k);
        msgs.clear();
        refreshed = 0;
        auto d = newPay(c.kind, car);
        // The list starts at number 1, so the index plus one is the instalment number. It is read
        // before the test changes the choice.
        const int proposed = counts(*d)->currentIndex() + 1;
        counts(*d)->setCurrentIndex(c.pick - 1);
        // An amount unlike any proposal, so the check after a refusal proves that the typed value
        // was kept. The sums in the refusals use the planned amount and not this one.
        box(*d, 1)->setText(QStringLiteral("700000"));
        method(*d, cash);
        memo(*d)->setPlainText(QStringLiteral("창구 메모"));
        msgs.answer(MsgAnswer::Yes);
        d->BtnFunc_Click(0);
        const int stored = shopScalar(QStringLiteral("SELECT count(*) FROM %1 WHERE CarID = ?")
                                          .arg(QLatin1String(PayTerms(c.kind).table)),
                                      {car})
                               .toInt();
        const QString buyType = shopScalar(QStringLiteral("SELECT BuyType FROM Car WHERE CarID = ?"), {car}).toString();
        if (!c.refusal.isEmpty()) {
            // One message although the Yes is ready: the order is checked before the question, so
            // picking number 30 too early does not offer paid in full.
            ASSERT_EQ(msgs.count(), 1);
            EXPECT_EQ(msgs.last().text, c.refusal);
            EXPECT_EQ(msgs.last().title, QStringLiteral("납입회차 확인"));
            EXPECT_EQ(stored, int(c.recorded.size()));
            EXPECT_EQ(refreshed, 0);
            EXPECT_NE(d->result(), QDialog::Accepted);
            // What was typed stays; the choice too, for the clerk to correct.
            EXPECT_EQ(box(*d, 1)->text(), QStringLiteral("700,000"));
            EXPECT_EQ(memo(*d)->toPlainText(), QStringLiteral("창구 메모"));
            EXPECT_EQ(counts(*d)->currentIndex(), c.pick - 1);
            EXPECT_NE(proposed, c.pick); // the dialog had proposed the open one
            EXPECT_EQ(buyType, QStringLiteral("1"));
            continue;
        }
        EXPECT_EQ(proposed, c.pick);
        ASSERT_EQ(msgs.count(), c.asked ? 2 : 1);
        EXPECT_EQ(msgs.shown().first().title, c.asked ? QStringLiteral("완납처리") : QStringLiteral("납입내역 등록완료"));
        EXPECT_EQ(msgs.last().title, QStringLiteral("납입내역 등록완료"));
        EXPECT_EQ(stored, int(c.recorded.size()) + 1);
        // The Yes sets BuyType to '0' for the instalment plan alone. The last premium instalment
        // asks as well but leaves the car as it was.
        EXPECT_EQ(buyType, c.asked && c.kind == CarPayKind::Instalment ? QStringLiteral("0") : QStringLiteral("1"));
    }
}

// ---- two desks paying for one car -------------------------------------------------------------

// Both dialogs opened on the same proposal, saved one after the other: the second is refused with
// what the term has paid, keeps what was typed, and no question precedes the refusal.
TEST_F(CarPayDialogTest, AnInstalmentOpenedAtTwoDesksIsPaidOnceAndTheSecondSaysWhatIsPaid) {
    // The tables are set so that each case has one open instalment left: 30 of the plan, 4 of the
    // premium, and the lump premium of a second car.
    const int lump = addCar(0, 800000, noInt(), noInt());
    for (int i = 1; i <= 29; ++i)
        paid(CarPayKind::Instalment, car, i);
    for (int i = 1; i <= 3; ++i)
        paid(CarPayKind::Premium, car, i);
    struct Case {
        CarPayKind kind;
        int car;
        const char* chosen;
        int asked; // the first desk's question on the last instalment
        const char* refusal;
    };
    const Case cases[] = {
        {CarPayKind::Instalment, car, "30회차", 1,
         "30회차 할부금은 2024-03-05일에 이미 납부 되었습니다.\n\n납부현황 : 전체 30회 중 30회 납부, 최근 납부 30회차 "
         "2024-03-05"},
        {CarPayKind::Premium, car, "4회차", 1,
         "4회차 보험료는 2024-03-05일에 이미 납부 되었습니다.\n\n납부현황 : 전체 4회 중 4회 납부, 최근 납부 4회차 "
         "2024-03-05"},
        {CarPayKind::Premium, lump, "일시불", 1,
         "일시불 보험료는 2024-03-05일에 이미 납부 되었습니다.\n\n납부현황 : 전체 1회 중 1회 납부, 최근 납부 일시불 "
         "2024-03-05"},
    };
    for (const Case& c : cases) {
        const QString at = QStringLiteral("%1 %2").arg(int(c.kind)).arg(QString::fromUtf8(c.chosen));
        const int before = rows(c.kind);
        // Both dialogs must exist before either saves; opened later, the second would already see
        // the payment and propose differently.
        auto first = newPay(c.kind, c.car);
        auto second = newPay(c.kind, c.car);
        for (CarPayDialog* d : {first.get(), second.get()}) {
            EXPECT_EQ(counts(*d)->currentText(), QString::fromUtf8(c.chosen)) << at.toStdString();
            box(*d, 1)->setText(QStringLiteral("450000"));
            method(*d, cash);
        }
        memo(*second)->setPlainText(QStringLiteral("창구 2"));
        msgs.clear();
        // A No still stores the payment, so the first desk's save succeeds and the car is not set
        // paid in full.
        msgs.answer(MsgAnswer::No);
        first->BtnFunc_Click(0);
        // The question, where one is asked, plus the success message.
        ASSERT_EQ(msgs.count(), c.asked + 1) << at.toStdString();
        EXPECT_EQ(msgs.last().title, QStringLiteral("납입내역 등록완료")) << at.toStdString();
        msgs.clear();
        // The second dialog still shows the instalment as open. The refusal therefore has to come
        // from facts read at the save, and it quotes the payment the first desk has just stored.
        second->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1) << at.toStdString();
        EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.refusal)) << at.toStdString();
        EXPECT_EQ(msgs.last().title, QStringLiteral("납입회차 확인"));
        EXPECT_EQ(rows(c.kind), before + 1) << at.toStdString();
        EXPECT_NE(second->result(), QDialog::Accepted);
        EXPECT_EQ(second->pFrm, QStringLiteral("dlgUpdateCar"));
        EXPECT_EQ(memo(*second)->toPlainText(), QStringLiteral("창구 2"));
        EXPECT_EQ(box(*second, 1)->text(), QStringLiteral("450,000"));
        EXPECT_EQ(counts(*second)->currentText(), QString::fromUtf8(c.chosen));
    }
    // One refresh for each of the three cases, from the first desk; the refused second desk adds
    // none.
    EXPECT_EQ(refreshed, 3);

    // Every instalment paid, the list proposes the last: a new payment of no number is refused too.
    auto beyond = newPay(CarPayKind::Instalment, car);
    // Without a selection there is no number to call already paid, so the refusal says instead
    // that the whole term is paid.
    counts(*beyond)->setCurrentIndex(-1);
    method(*beyond, cash);
    msgs.clear();
    beyond->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("할부금은 30회 모두 납부 되었습니다.\n\n"
                                               "납부현황 : 전체 30회 중 30회 납부, 최근 납부 30회차 2024-03-05"));
    EXPECT_EQ(rows(CarPayKind::Instalment), 30);
}

// The other desk's save of the last instalment holds its transaction while this desk saves: this
// save waits for the car's payment totals row, then weighs what the other stored.
TEST_F(CarPayDialogTest, TheLastInstalmentSavedAtTheSameMomentElsewhereIsRefusedAfterTheWait) {
    for (int i = 1; i <= 29; ++i)
        paid(CarPayKind::Instalment, car, i);
    auto d = newPay(CarPayKind::Instalment, car);
    method(*d, cash);
    msgs.answer(MsgAnswer::Yes);
    {
        // The other desk reads the payment facts, then inserts instalment 30, and commits later.
        // The facts statement takes the premium flag, the car and the number before its last two
        // values. The insert takes date, number, method, amount, memo, user and car, in that
        // order.
        SecondDesk desk(shopDb(),
                        {{PaidFactsSql(), {false, car, 30, 0, true}},
                         {CarPayInsertSql(CarPayKind::Instalment),
                          {QStringLiteral("2024-03-04"), 30, cash, 450000, QStringLiteral("다른 창구"), 7, car}}},
                        SecondDesk::Then::Commit);
        // The call returns only after the other desk has committed, since the save waits for it on
        // the way.
        d->BtnFunc_Click(0);
        desk.finish();
        // Proves that the two saves really overlapped. Without this check the test could pass with
        // one save simply following the other.
        EXPECT_TRUE(desk.sawWaiter());
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
    }
    ASSERT_EQ(msgs.count(), 2); // the question, asked before the other desk committed, then the refusal
    // The date quoted is the other desk's 2024-03-04, so the refusal rests on what was read after
    // the wait.
    EXPECT_EQ(msgs.last().text, QStringLiteral("30회차 할부금은 2024-03-04일에 이미 납부 되었습니다.\n\n"
                                               "납부현황 : 전체 30회 중 30회 납부, 최근 납부 30회차 2024-03-04"));
    EXPECT_EQ(rows(CarPayKind::Instalment), 30);
    EXPECT_EQ(refreshed, 0);
    // The clerk had agreed to paid in full, but a refused payment must not carry that change
    // through.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT BuyType FROM Car WHERE CarID = ?"), {car}).toString(), QStringLiteral("1"));
    // The totals row agrees with the 30 stored payments, so the refused save did not count itself
    // in.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT TCnt FROM CarHarbuTotal WHERE CarID = ?"), {car}).toInt(), 30);
}

// Desks saving one instalment of one car at one moment, each through the save's statements and
// rule in its own transaction: exactly one stores it.
TEST_F(CarPayDialogTest, DesksSavingOneInstalmentAtOneMomentStoreItOnce) {
    constexpr int kDesks = 8;
    const int lump = addCar(0, 800000, noInt(), noInt());
    for (int i = 1; i <= 29; ++i)
        paid(CarPayKind::Instalment, car, i);
    struct Case {
        CarPayKind kind;
        int car;
        int count;
    };
    for (const Case& c : {Case{CarPayKind::Instalment, car, 30}, Case{CarPayKind::Premium, car, 1},
                          Case{CarPayKind::Premium, lump, 1}}) {
        // One slot for each desk, which writes to its own index only. The elements are int because
        // std::vector<bool> packs neighbours into shared bytes, which parallel writers must not
        // do.
        std::vector<int> stored(kDesks, 0);
        const QStringList errors = RunStationsAtOnce(kDesks, shopDb(), [&](int i, QSqlQuery& q) {
            // Reading the facts and inserting have to be in one transaction: the lock taken with
            // the facts lasts until COMMIT, so the next desk reads them after this desk's payment
            // is stored.
            if (!q.exec(QStringLiteral("BEGIN")))
                return q.lastError().text();
            q.prepare(PaidFactsSql());
            for (const QVariant& v : QVariantList{c.kind == CarPayKind::Premium, c.car, c.count, 0, true})
                q.addBindValue(v);
            if (!q.exec() || !q.next())
                return q.lastError().text();
            // The values are copied out first because q is prepared again for the insert, which
            // discards the current result.
            QVariantList row;
            for (int col = 0; col < q.record().count(); ++col)
                row << q.value(col);
            const PaidFacts f = PaidFactsOf(row);
            if (RefusePayment(c.kind, f, c.count, true) == PayRefusal::None) {
                q.prepare(CarPayInsertSql(c.kind));
                for (const QVariant& v : QVariantList{QStringLiteral("2024-03-05"), c.count, cash, 1000,
                                                      QStringLiteral("창구 %1").arg(i), 7, c.car})
                    q.addBindValue(v);
                if (!q.exec())
                    return q.lastError().text();
                stored[size_t(i)] = 1;
            }
            // A refused desk commits as well, having stored nothing, and that releases its lock.
            // An empty string reports success.
            return q.exec(QStringLiteral("COMMIT")) ? QString() : q.lastError().text();
        });
        ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        // Exactly one desk passed the rule; the query below checks the same in the table, so a
        // desk that stored without noting it would show up too.
        EXPECT_EQ(std::count(stored.begin(), stored.end(), 1), 1) << c.count;
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM %1 WHERE CarID = ? AND PaidCount = ?")
                                 .arg(QLatin1String(PayTerms(c.kind).table)),
                             {c.car, c.count})
                      .toInt(),
                  1)
            << c.count;
    }
}

// The other desk deletes the 29th instalment and holds its transaction while this desk saves the
// 30th as the last: the save waits for the car's payment totals row, then finds the 29th open and
// stores nothing, the car not paid in full.
TEST_F(CarPayDialogTest, AnInstalmentDeletedElsewhereDuringTheLastOnesSaveIsNotSkipped) {
    paidThrough(CarPayKind::Instalment, car, 29);
    auto d = newPay(CarPayKind::Instalment, car);
    ASSERT_EQ(counts(*d)->currentText(), QStringLiteral("30회차"));
    method(*d, cash);
    msgs.answer(MsgAnswer::Yes);
    {
        // The delete runs in an open transaction, so when the dialog asks its question it still
        // sees 29 payments and treats 30 as the last.
        SecondDesk desk(shopDb(), {{QStringLiteral("DELETE FROM CarHarbu WHERE CarID = ? AND PaidCount = 29"), {car}}},
                        SecondDesk::Then::Commit);
        d->BtnFunc_Click(0);
        desk.finish();
        EXPECT_TRUE(desk.sawWaiter());
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
    }
    ASSERT_EQ(msgs.count(), 2); // the question, then the refusal
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("완납처리"));
    // After the wait 28 payments are left, so 29 is open again and number 30 would skip it. The
    // sum is one instalment, 450,000.
    EXPECT_EQ(msgs.last().text, QStringLiteral("30회차 앞의 회차가 아직 납부되지 않았습니다. 할부금은 회차 순서대로 "
                                               "등록하여 주십시오.\n미납 회차 : 29회차 (1회, 450,000 원)\n다음 납부 "
                                               "회차 : 29회차\n\n납부현황 : 전체 30회 중 28회 납부, 최근 납부 28회차 "
                                               "2024-01-10"));
    EXPECT_EQ(rows(CarPayKind::Instalment), 28);
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT BuyType FROM Car WHERE CarID = ?"), {car}).toString(), QStringLiteral("1"));
}

// The clerk fills the one gap left in a term and agrees to paid in full, while the other desk
// deletes the last instalment and holds its transaction: the save waits, finds an instalment open
// again and refuses the paid-in-full step with the payment, naming it; saved again, the payment
// goes in without the question and the car stays on instalment.
TEST_F(CarPayDialogTest, PaidInFullIsRefusedWhenAnotherDeskOpensAnInstalmentMeanwhile) {
    for (int i = 1; i <= 30; ++i)
        if (i != 3)
            paid(CarPayKind::Instalment, car, i);
    auto d = newPay(CarPayKind::Instalment, car);
    // With 3 as the one gap in 30, paying it completes the term, so the question appears although
    // 3 is far from the last number.
    ASSERT_EQ(counts(*d)->currentText(), QStringLiteral("3회차"));
    method(*d, cash);
    msgs.answer(MsgAnswer::Yes);
    {
        SecondDesk desk(shopDb(), {{QStringLiteral("DELETE FROM CarHarbu WHERE CarID = ? AND PaidCount = 30"), {car}}},
                        SecondDesk::Then::Commit);
        d->BtnFunc_Click(0);
        desk.finish();
        EXPECT_TRUE(desk.sawWaiter());
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
    }
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("완납처리"));
    // Instalment 3 is still the next open one, so the payment alone would be allowed. What fails
    // is the agreed paid-in-full step, since 30 is open again, and the payment is held back with
    // it: 28 rows remain.
    EXPECT_EQ(msgs.last().text, QStringLiteral("아직 납부되지 않은 회차가 있어 완납으로 설정할 수 없습니다.\n"
                                               "미납 회차 : 30회차 (1회, 450,000 원)\n\n납부현황 : 전체 30회 중 "
                                               "28회 납부, 최근 납부 29회차 2024-01-10"));
    EXPECT_EQ(rows(CarPayKind::Instalment), 28);
    msgs.clear();
    // The second save of the same dialog works from the new state. Paying 3 now leaves 30 open, so
    // no question comes, and the count goes from 28 to 29.
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("납입내역 등록완료"));
    EXPECT_EQ(rows(CarPayKind::Instalment), 29);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT BuyType FROM Car WHERE CarID = ?"), {car}).toString(), QStringLiteral("1"));
}

// Desks recording instalments of one car at one moment, each choosing the next open one or one or
// two past it, through the save's statements and rule in their own transactions: whatever order
// the lock gives them, the stored instalments run on without a gap and none twice.
TEST_F(CarPayDialogTest, DesksRecordingInstalmentsAtOneMomentNeitherSkipNorDoubleOne) {
    constexpr int kDesks = 9;
    for (CarPayKind kind : {CarPayKind::Instalment, CarPayKind::Premium}) {
        // The plan starts with 26 recorded and the premium with 1, so the three numbers tried are
        // 27 to 29 and 2 to 4. Both ranges stay within their terms of 30 and 4.
        const int first = kind == CarPayKind::Instalment ? 27 : 2;
        shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(PayTerms(kind).table));
        paidThrough(kind, car, first - 1);
        const QStringList errors = RunStationsAtOnce(kDesks, shopDb(), [&](int i, QSqlQuery& q) {
            // Three desks try each number. For the plan, desks 0, 3 and 6 try 27, desks 1, 4 and 7
            // try 28, and desks 2, 5 and 8 try 29.
            const int count = first + i % 3;
            if (!q.exec(QStringLiteral("BEGIN")))
                return q.lastError().text();
            q.prepare(PaidFactsSql());
            for (const QVariant& v : QVariantList{kind == CarPayKind::Premium, car, count, 0, true})
                q.addBindValue(v);
            if (!q.exec() || !q.next())
                return q.lastError().text();
            QVariantList row;
            for (int col = 0; col < q.record().count(); ++col)
                row << q.value(col);
            // How many desks pass depends on the order of the lock. A desk trying 28 before 27 is
            // stored is refused and does not try again.
            if (RefusePayment(kind, PaidFactsOf(row), count, true) == PayRefusal::None) {
                q.prepare(CarPayInsertSql(kind));
                for (const QVariant& v : QVariantList{QStringLiteral("2024-03-05"), count, cash, 1000,
                                                      QStringLiteral("창구 %1").arg(i), 7, car})
                    q.addBindValue(v);
                if (!q.exec())
                    return q.lastError().text();
            }
            return q.exec(QStringLiteral("COMMIT")) ? QString() : q.lastError().text();
        });
        ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        const QString numbers =
            shopScalar(QStringLiteral("SELECT string_agg(PaidCount::text, ',' ORDER BY PaidCount) FROM %1 WHERE CarID = ?")
                           .arg(QLatin1String(PayTerms(kind).table)),
                       {car})
                .toString();
        const QList<int> stored = RecordedInstalments(numbers);
        // At least one desk must succeed: the first of those trying the next open number finds it
        // open whatever ran before it. That makes the first - 1 recorded rows plus one.
        ASSERT_GE(stored.size(), first) << numbers.toStdString();
        // The numbers come sorted, so comparing each with its position finds both faults at once:
        // a gap makes a value too high, and a repeat makes it too low.
        for (int k = 0; k < stored.size(); ++k)
            EXPECT_EQ(stored[k], k + 1) << numbers.toStdString();
    }
}

TEST_F(CarPayDialogTest, AnEditKeepsItsOwnNumberButMovesOnlyOntoTheOpenOneBeforeTheRest) {
    // Rows entered before the rule may repeat a number or leave one out: an edit that keeps its
    // number saves.
    paid(CarPayKind::Instalment, car, 1, 2);
    paid(CarPayKind::Instalment, car, 5);
    // The row just inserted, number 5, which the second half tries to move.
    const int key = last(CarPayKind::Instalment, QStringLiteral("HarCd")).toInt();
    // The older of the two rows numbered 1. Its number is held by the other row as well, and still
    // the edit that keeps it must save.
    const int twin = shopScalar(QStringLiteral("SELECT min(HarCd) FROM CarHarbu")).toInt();
    auto keep = editPay(CarPayKind::Instalment, car);
    ASSERT_TRUE(keep->Sp_GetHarPay(twin));
    memo(*keep)->setPlainText(QStringLiteral("중복 회차"));
    keep->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("납입내역 수정완료"));

    // The status counts rows: two with number 1 and one with number 5 make three.
    const QString status = QStringLiteral("\n\n납부현황 : 전체 30회 중 3회 납부, 최근 납부 5회차 2024-01-10");
    struct Case {
        int pick;
        QString refusal; // empty: saved
        int stored;
    };
    // The edited row's own number does not count as paid while it is being moved. Picking 6
    // therefore finds 2 to 5 open, four times 450,000, or 1,800,000, and picking 1 runs into the
    // other rows. Number 2, the lowest open one, is accepted. The saving case comes last because
    // the row leaves number 5 with it.
    const Case cases[] = {
        {1, QStringLiteral("1회차 할부금은 2024-01-10일에 이미 납부 되었습니다.") + status, 5},
        {6,
         QStringLiteral("6회차 앞의 회차가 아직 납부되지 않았습니다. 할부금은 회차 순서대로 등록하여 주십시오.\n"
                        "미납 회차 : 2회차 ~ 5회차 (4회, 1,800,000 원)\n다음 납부 회차 : 2회차") +
             status,
         5},
        {2, QString(), 2},
    };
    // One dialog goes through the three cases, so a refused move must leave it able to save the
    // next choice.
    auto move = editPay(CarPayKind::Instalment, car);
    ASSERT_TRUE(move->Sp_GetHarPay(key));
    for (const Case& c : cases) {
        msgs.clear();
        counts(*move)->setCurrentIndex(c.pick - 1);
        move->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1) << c.pick;
        if (c.refusal.isEmpty())
            EXPECT_EQ(msgs.last().title, QStringLiteral("납입내역 수정완료"));
        else
            EXPECT_EQ(msgs.last().text, c.refusal) << c.pick;
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT PaidCount FROM CarHarbu WHERE HarCd = ?"), {key}).toInt(), c.stored)
            << c.pick;
    }
}

// A renewed insurance starts its instalments again: the payments of the earlier period count for
// neither the proposal nor the save.
TEST_F(CarPayDialogTest, ARenewedPremiumCountsOnlyThePaymentsOfItsPeriod) {
    shopSql(QStringLiteral("UPDATE Car SET InSuSDt = '2024-03-01', InSuEDt = '2025-02-28' WHERE CarID = ?"), {car});
    // The dates run from 2023-03-10 to 2023-06-10, all before the period that starts on
    // 2024-03-01. Without the period the four rows would fill the whole term.
    for (int i = 1; i <= 4; ++i)
        shopSql(QStringLiteral("INSERT INTO CarInSu (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, RegDt) "
                               "VALUES (?, ?, ?, ?, 250000, now())"),
                {car, QStringLiteral("2023-0%1-10").arg(2 + i), i, cash});
    auto d = newPay(CarPayKind::Premium, car);
    EXPECT_EQ(counts(*d)->currentText(), QStringLiteral("1회차"));
    method(*d, cash);
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("납입내역 등록완료"));
    auto next = newPay(CarPayKind::Premium, car);
    // The payment just saved is dated 2024-03-05, inside the period, so it counts and the proposal
    // moves on to 2.
    EXPECT_EQ(counts(*next)->currentText(), QStringLiteral("2회차"));
    counts(*next)->setCurrentIndex(0);
    method(*next, cash);
    msgs.clear();
    next->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    // The count is 1 of 4, not 5: the refusal's status also leaves the earlier period out.
    EXPECT_EQ(msgs.last().text, QStringLiteral("1회차 보험료는 2024-03-05일에 이미 납부 되었습니다.\n\n"
                                               "납부현황 : 전체 4회 중 1회 납부, 최근 납부 1회차 2024-03-05"));
    // The four old payments stay in the table beside the new one; they are passed over, not
    // removed.
    EXPECT_EQ(rows(CarPayKind::Premium), 5);
}

TEST(CarPayRules, TheShareAndTheAmountText) {
    EXPECT_EQ(PremiumShare(1000000, 4), 250000);
    // 333,333.33 goes down, so three shares add up to 999,999, one short of the total.
    EXPECT_EQ(PremiumShare(1000000, 3), 333333);
    EXPECT_EQ(PremiumShare(1000001, 2), 500001); // halves go up
    EXPECT_EQ(ReadPayAmount(QStringLiteral("-5,000")), std::optional<qint64>(-5000));
    EXPECT_EQ(ReadPayAmount(QStringLiteral(" 1,234 ")), std::optional<qint64>(1234));
    // A decimal is refused here even though the amount box rounds one, because the box has already
    // turned 1.5 into 2 before the text is read. The last text has twenty digits, more than a
    // qint64 holds, and must be refused and not wrapped.
    for (const char* bad : {"", "-", "1/2", "1.5", "1,2a", "99999999999999999999"})
        EXPECT_FALSE(ReadPayAmount(QString::fromUtf8(bad))) << bad;
    // The position in the list becomes the number: index 2 is instalment 3. With nothing selected
    // a new payment gets 0, while an edit keeps the number it was stored with, here 6.
    EXPECT_EQ(StoredPaidCount(2, true, std::nullopt), 3);
    EXPECT_EQ(StoredPaidCount(-1, true, std::nullopt), 0);
    EXPECT_EQ(StoredPaidCount(-1, false, 6), 6);
}

TEST(CarPayRules, TheOpenInstalmentsTheirRunsAndTheTermsEnd) {
    struct Case {
        CarPayKind kind;
        int n;
        QList<int> recorded;
        int pick;
        const char* open; // InstalmentRuns of the open ones
        PayRefusal why;
        bool completes;
    };
    // Picking 6 after 1 to 3 skips 4 and 5. Picking 3 while 9 is open is allowed but does not
    // complete the term; picking 9 as the one open number does. An instalment count of 0 on the
    // premium stands for a single lump payment, shown by its own word instead of a number.
    const Case cases[] = {
        {CarPayKind::Instalment, 12, {1, 2, 3}, 4, "4회차 ~ 12회차", PayRefusal::None, false},
        {CarPayKind::Instalment, 12, {1, 2, 3}, 6, "4회차 ~ 12회차", PayRefusal::Skipped, false},
        {CarPayKind::Instalment, 12, {1, 2, 4, 5, 6, 7, 8, 10, 11, 12}, 3, "3회차, 9회차", PayRefusal::None, false},
        {CarPayKind::Instalment, 12, {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}, 9, "9회차", PayRefusal::None, true},
        {CarPayKind::Instalment, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 12, "", PayRefusal::AlreadyPaid, true},
        {CarPayKind::Premium, 0, {}, 1, "일시불", PayRefusal::None, true},
        {CarPayKind::Premium, 0, {1}, 0, "", PayRefusal::AllPaid, true},
    };
    for (const Case& c : cases) {
        PaidFacts f;
        f.instalments = c.n;
        f.recorded = c.recorded;
        // With pick 0, for no number chosen, this is false even when the term is fully paid. That
        // is why the last case ends in AllPaid and not in AlreadyPaid.
        f.held = c.recorded.contains(c.pick);
        EXPECT_EQ(InstalmentRuns(c.kind, c.n, OpenInstalments(c.kind, f)), QString::fromUtf8(c.open)) << c.pick;
        EXPECT_EQ(RefusePayment(c.kind, f, c.pick, true), c.why) << c.pick;
        EXPECT_EQ(CompletesTerm(c.kind, f, c.pick), c.completes) << c.pick;
    }
    // Set paid in full while another instalment stays open: refused.
    PaidFacts f;
    // With 1 to 10 recorded, 11 is the next in order, but 12 would still be open after it, so paid
    // in full is refused. Once 12 is recorded as well, 11 is the last gap and the same call
    // passes.
    f.instalments = 12;
    f.recorded = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(RefusePayment(CarPayKind::Instalment, f, 11, true, true), PayRefusal::NotAllPaid);
    f.recorded << 12;
    EXPECT_EQ(RefusePayment(CarPayKind::Instalment, f, 11, true, true), PayRefusal::None);
    // The proposal: the lowest open one, the last once all are held, the only one of one.
    EXPECT_EQ(ProposedPayPosition(12, 3, 12), 2);
    // The result is a zero-based list index, and a lowest open number of 0 means that none is
    // open. Number 3 gives index 2, none open in a list of twelve gives 11, and an empty list
    // gives -1, which selects nothing in a combo box.
    EXPECT_EQ(ProposedPayPosition(12, 0, 12), 11);
    EXPECT_EQ(ProposedPayPosition(1, 0, 1), 0);
    EXPECT_EQ(ProposedPayPosition(0, 0, 0), -1);
}

} // namespace
