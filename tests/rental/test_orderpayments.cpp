// The money side of a contract: the payments as the database gives them, the claimed sum of the
// statement lines, and the paid, total and outstanding amounts under the LongPayType setting.
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "rental/payments/OrderPaymentStore.h"
#include "rental/payments/PaymentSummary.h"
#include "rental/contract/RentOrderStore.h"

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Fills only what the summary works with, the item name and the amount; the other fields keep
// their defaults.
PaymentRow pay(const char* item, qint64 amount) {
    PaymentRow r;
    r.payTypeNm = u(item);
    r.paidAmt = amount;
    return r;
}

TEST(PaymentSummary, PaidOutstandingAndTotalByTheSetting) {
    struct Case {
        const char* what;
        std::vector<PaymentRow> rows;
        const char *total, *longPayType, *sgCheck;
        const char* paid;
        // The two optionals mean different things when empty: no newTotal leaves the shown total
        // as it is, and no outstanding means that it could not be worked out because the total is
        // blank or no number.
        std::optional<const char*> newTotal, outstanding;
    };
    // Outstanding is the total less the signed sum of the payments. 120,000 less 20,000 and 80,000
    // leaves 20,000; a payment of 150,000 gives -30,000 and is not held at zero; a refund of
    // 65,000 out of 130,000 leaves 65,000 paid. Under setting "2" with kind "2" or "3" the paid
    // sum becomes the total itself, so nothing is outstanding even when nothing has been paid.
    const Case cases[] = {
        {"no payments", {}, "120,000", "0", "0", "0", std::nullopt, "120,000"},
        {"a deposit and the rest",
         {pay("계약금", 20000), pay("대여요금", 80000)},
         "120,000",
         "0",
         "0",
         "100,000",
         std::nullopt,
         "20,000"},
        {"claim loss counts as paid",
         {pay("대여요금", 100000), pay("청구손실비", 20000)},
         "120,000",
         "0",
         "1",
         "120,000",
         std::nullopt,
         "0"},
        {"more paid than the total",
         {pay("대여요금", 150000)},
         "120,000",
         "0",
         "0",
         "150,000",
         std::nullopt,
         "-30,000"},
        {"a refund",
         {pay("대여요금", 130000), pay("대여요금", -65000)},
         "65,000",
         "0",
         "0",
         "65,000",
         std::nullopt,
         "0"},
        {"total shown with 원",
         {pay("대여요금", 20000)},
         "120,000원",
         "0",
         "0",
         "20,000",
         std::nullopt,
         "100,000"},
        {"no total shown", {pay("대여요금", 20000)}, " ", "0", "0", "20,000", std::nullopt, std::nullopt},
        {"total no number",
         {pay("대여요금", 20000)},
         "1,2,3x",
         "0",
         "0",
         "20,000",
         std::nullopt,
         std::nullopt},
        {"LongPayType 2, long term",
         {pay("대여요금", 1200000)},
         "3,600,000",
         "2",
         "3",
         "1,200,000",
         "1,200,000",
         "0"},
        {"LongPayType 2, medium term, nothing paid", {}, "900,000", "2", "2", "0", "0", "0"},
        {"LongPayType 2, general rental",
         {pay("대여요금", 1000)},
         "3,000",
         "2",
         "0",
         "1,000",
         std::nullopt,
         "2,000"},
        {"LongPayType 1 changes nothing here",
         {pay("대여요금", 1000)},
         "3,000",
         "1",
         "3",
         "1,000",
         std::nullopt,
         "2,000"},
    };
    for (const Case& c : cases) {
        const PaymentSummary s = SummarizePayments(QList<PaymentRow>(c.rows.begin(), c.rows.end()),
                                                   u(c.total), u(c.longPayType), u(c.sgCheck));
        EXPECT_EQ(s.paidText, u(c.paid)) << c.what;
        // Whether a value is there is checked first and the values are compared only when both
        // exist, since reading an empty optional is undefined.
        EXPECT_EQ(s.totalText.has_value(), c.newTotal.has_value()) << c.what;
        if (s.totalText && c.newTotal) {
            EXPECT_EQ(*s.totalText, u(*c.newTotal)) << c.what;
        }
        EXPECT_EQ(s.outstandingText.has_value(), c.outstanding.has_value()) << c.what;
        if (s.outstandingText && c.outstanding) {
            EXPECT_EQ(*s.outstandingText, u(*c.outstanding)) << c.what;
        }
        // The summary hands the rows back in the same number. It marks the claim loss rows red by
        // their item name, although they count as paid like the others.
        ASSERT_EQ(s.rows.size(), qsizetype(c.rows.size())) << c.what;
        for (const PaymentRow& r : s.rows)
            EXPECT_EQ(r.red, r.payTypeNm == u("청구손실비")) << c.what;
    }
}

// Each setting has one rule, and it applies to kinds "2" and "3" alone: "1" takes the total from
// the claimed statement lines, "2" from the payments. The two are never true together, so the
// total has one source at most.
TEST(PaymentSummary, TheClaimedTotalReplacesTheTotalOfMediumAndLongTermOnly) {
    const std::tuple<const char*, const char*, bool, bool> cases[] = {
        {"1", "2", true, false}, {"1", "3", true, false},  {"1", "0", false, false}, {"1", "1", false, false},
        {"2", "3", false, true}, {"2", "4", false, false}, {"0", "3", false, false}, {"", "2", false, false},
    };
    for (const auto& [setting, kind, claimed, paid] : cases) {
        EXPECT_EQ(UsesClaimedTotal(u(setting), u(kind)), claimed) << setting << "/" << kind;
        EXPECT_EQ(PaidIsTotal(u(setting), u(kind)), paid) << setting << "/" << kind;
    }
    // Nothing claimed gives an empty text and not "0"; for a blank total SummarizePayments shows
    // no outstanding amount.
    EXPECT_EQ(ClaimedTotalText(0), QString());
    EXPECT_EQ(ClaimedTotalText(2400000), u("2,400,000"));
}

// Two contracts are set up for each test: a long-term one with a total and a clerk, and a second
// with hardly more than a number. The second shows that rows of a neighbouring contract stay out
// and that missing values are borne.
class OrderPaymentStoreTest : public DbTest {
protected:
    MessageCapture msgs;
    // The keys come back from the inserts, so no test relies on a particular number in the
    // database.
    int order = 0, other = 0, admin = 0, cash = 0;

    void SetUp() override {
        DbTest::SetUp();
        // The order matters: statement lines go before their statements, because a statement that
        // still has lines cannot be deleted, and payments go before the contracts they belong to.
        for (const char* t : {"EstimateSub", "EstimateMst", "OrderPayment", "RentOrder"})
            shopSql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // The clerk is removed before being inserted again, so that repeated set-ups do not pile
        // up rows with the same login.
        shopSql(QStringLiteral("DELETE FROM Admin WHERE LoginID = 'payer'"));
        admin = shopScalar(
                    QStringLiteral(
                        "INSERT INTO Admin (AdminNm, LoginID) VALUES ('김수납', 'payer') RETURNING AdminCd"))
                    .toInt();
        cash = shopScalar(QStringLiteral(
                              "INSERT INTO BasicCode (BasicType, Value1, IsUse) VALUES ('03', '현금', '1') "
                              "RETURNING BasicCd"))
                   .toInt();
        order =
            shopScalar(
                QStringLiteral(
                    "INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, OrderToTalAmt, AdminCd, RegDt) "
                    "VALUES ('L2026121600001', '2', '3', 3600000, ?, '2026-12-16 10:00') RETURNING OrderID"),
                {admin})
                .toInt();
        other = shopScalar(QStringLiteral(
                               "INSERT INTO RentOrder (OrderNo) VALUES ('S2026121600002') RETURNING OrderID"))
                    .toInt();
    }
};

TEST_F(OrderPaymentStoreTest, ThePaymentsOfTheContractInTheGridsOrderWithTheirNames) {
    // The rows go in with the later date first, so the expected order cannot be that of insertion.
    // The third has Nulls in all but its contract, date and pay type, and the fourth belongs to
    // the other contract, so its 999 must not appear.
    shopSql(
        QStringLiteral("INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidType, PaidAmt, TaxBookNo, "
                       "Remark, AdminCd, "
                       "CashCd, RegDt) VALUES "
                       "(?, '2026-12-17', '13', ?, 20000, NULL, '과실분', ?, NULL, '2026-12-17 09:00'), "
                       "(?, '2026-12-16', '0', ?, 100000, '12-345', '계약금', ?, 77, '2026-12-16 10:05'), "
                       "(?, '2026-12-16', '1', NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                       "(?, '2026-12-16', '1', ?, 999, NULL, NULL, ?, NULL, now())"),
        {order, cash, admin, order, cash, admin, order, other, cash, admin});
    ASSERT_TRUE(OpenDB());
    QList<PaymentRow> rows;
    ASSERT_TRUE(ReadOrderPayments(order, &rows));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].paidDt, u("2026-12-16"));
    EXPECT_EQ(rows[0].payTypeNm, u("계약금"));
    // The payment stores only the key of the method and of the clerk; the names are looked up
    // while reading.
    EXPECT_EQ(rows[0].paidTypeNm, u("현금"));
    EXPECT_EQ(rows[0].paidAmt, 100000);
    EXPECT_EQ(rows[0].taxBookNo, u("12-345"));
    EXPECT_EQ(rows[0].remark, u("계약금"));
    EXPECT_EQ(rows[0].adminNm, u("김수납"));
    EXPECT_EQ(rows[0].regDt, u("2026-12-16 10:05:00"));
    EXPECT_EQ(rows[0].cashCd, 77);
    EXPECT_EQ(rows[1].payTypeNm, u("대여요금")); // a row of Nulls reads as empty and 0
    EXPECT_EQ(rows[1].paidAmt, 0);
    EXPECT_EQ(rows[2].payTypeNm, u("청구손실비"));
    // 100,000, the Null read as 0, and 20,000 make 120,000 paid, and 3,600,000 less that leaves
    // 3,480,000. Setting "0" keeps the shown total, although the contract is long-term.
    const PaymentSummary s = SummarizePayments(rows, u("3,600,000"), u("0"), u("3"));
    EXPECT_EQ(s.paidText, u("120,000"));
    EXPECT_EQ(*s.outstandingText, u("3,480,000"));
    EXPECT_TRUE(s.rows[2].red);
    EXPECT_FALSE(s.rows[0].red);

    // A contract that does not exist has no payments, which is a successful read. The list still
    // holds three rows from before, so it must be emptied and not added to.
    ASSERT_TRUE(ReadOrderPayments(other + 1000, &rows));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(OrderPaymentStoreTest, TheClaimedAmountIsTheSumOfTheStatementLinesBillingTheContract) {
    ASSERT_TRUE(OpenDB());
    // Starts at a value that no sum here gives, so the 0 below proves that the result was written
    // even without a single line.
    qint64 claimed = -1;
    ASSERT_TRUE(ReadClaimedAmount(order, &claimed));
    EXPECT_EQ(claimed, 0);
    const int est =
        shopScalar(QStringLiteral("INSERT INTO EstimateMst (EstDt, EstNo, EstCnt, EstToTalAmt, RegDt) "
                                  "VALUES ('2026-12-16', '2026-0001', 3, 2500000, now()) RETURNING EstCd"))
            .toInt();
    // The contract's lines add up to 1,200,000 twice, with the Null amount adding nothing. The
    // other contract's 100,000 on the same statement stays out, so the result is 2,400,000 and not
    // the 2,500,000 of the statement's head.
    shopSql(
        QStringLiteral(
            "INSERT INTO EstimateSub (EstCd, EstSeq, OrderID, OTAmt, OrderType) VALUES "
            "(?, 1, ?, 1200000, '3'), (?, 2, ?, 1200000, '3'), (?, 3, ?, NULL, '3'), (?, 4, ?, 100000, '0')"),
        {est, order, est, order, est, order, est, other});
    ASSERT_TRUE(ReadClaimedAmount(order, &claimed));
    EXPECT_EQ(claimed, 2400000);
    // The insert names no RegDt, yet all four lines have one: the database fills it in.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM EstimateSub WHERE RegDt IS NOT NULL")).toInt(),
              4);
    // Lines go before their statement.
    EXPECT_FALSE(ExecSQL(QStringLiteral("DELETE FROM EstimateMst WHERE EstCd = ?"), {est}));
    // The refused deletion is reported once; the reads before it were silent.
    EXPECT_EQ(msgs.count(), 1);
}

TEST_F(OrderPaymentStoreTest, TheContractReadsBackWithItsNamesOrNotAtAll) {
    const int model =
        shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm) VALUES ('스타리아') RETURNING CarSubID"))
            .toInt();
    const int car =
        shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, ChangeType, FuelType, InSuRemark) "
                                  "VALUES ('70허8800', ?, 0, 1, '만 26세 이상') RETURNING CarID"),
                   {model})
            .toInt();
    // Gives the first contract a car and a second clerk, so that the names reached through them
    // can be checked.
    shopSql(QStringLiteral("UPDATE RentOrder SET CarID = ?, UpdateAdminCd = ?, EditDt = '2026-12-17 08:00' "
                           "WHERE OrderID = ?"),
            {car, admin, order});
    // This contract gets a model but no car, and a status that has no name.
    shopSql(QStringLiteral("UPDATE RentOrder SET RCarSubID = ?, OrderStatus = '7' WHERE OrderID = ?"),
            {model, other});
    ASSERT_TRUE(OpenDB());
    DbRecordset row;
    ASSERT_EQ(ReadRentOrder(order, &row), WriteResult::Done);
    EXPECT_EQ(row.recordCount(), 1);
    // Codes come with a name column of their own, ending in Nm, while CarSubID is reached through
    // the car and not stored in the contract.
    EXPECT_EQ(row.text(u"OrderNo"), u("L2026121600001"));
    EXPECT_EQ(row.text(u"OrderStatusNm"), u("출차중"));
    EXPECT_EQ(row.text(u"CarNo"), u("70허8800"));
    EXPECT_EQ(row.value(u"CarSubID").toInt(), model);
    EXPECT_EQ(row.text(u"CarSubIDNm"), u("스타리아"));
    EXPECT_EQ(row.text(u"ChangeTypeNm"), u("자동"));
    EXPECT_EQ(row.text(u"FuelTypeNm"), u("경유"));
    EXPECT_EQ(row.text(u"InSuRemark"), u("만 26세 이상"));
    EXPECT_EQ(row.text(u"AdminNm"), u("김수납"));
    EXPECT_EQ(row.text(u"UpdateAdminNm"), u("김수납"));
    EXPECT_EQ(row.text(u"RegDt"), u("2026-12-16 10:00:00"));
    EXPECT_EQ(row.text(u"EditDt"), u("2026-12-17 08:00:00"));
    EXPECT_EQ(row.value(u"OrderToTalAmt").toLongLong(), 3600000);
    // The key is not among the columns read, since the caller already has it; an unknown column
    // gives index -1.
    EXPECT_EQ(row.fieldIndex(u"OrderID"), -1);

    ASSERT_EQ(ReadRentOrder(other, &row), WriteResult::Done);
    // A contract without a car is still found, with the car's columns Null. The unknown status
    // likewise leaves only its name Null and does not lose the row.
    EXPECT_TRUE(row.isNull(u"CarNo"));
    EXPECT_EQ(row.text(u"RCarSubIDNm"), u("스타리아"));
    EXPECT_TRUE(row.isNull(u"OrderStatusNm"));
    // A missing contract is told apart by Gone and shows no message, so it is left to the caller
    // to say so.
    EXPECT_EQ(ReadRentOrder(other + 1000, &row), WriteResult::Gone);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(OrderPaymentStoreTest, PartiesReadWithTheRentersCountOfContracts) {
    const int cust =
        shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, LicenType, JuminNo) VALUES ('한지민', NULL, "
                                  "'900101-2345678') RETURNING CustCd"))
            .toInt();
    // Without a WHERE this gives both set-up contracts to the renter. With the three inserted next
    // there are five, with the states '2', none, '1', '5' and '4'.
    shopSql(QStringLiteral("UPDATE RentOrder SET CustCd = ?"), {cust});
    shopSql(QStringLiteral("INSERT INTO RentOrder (CustCd, OrderStatus) VALUES (?, '1'), (?, '5'), (?, '4')"),
            {cust, cust, cust});
    ASSERT_TRUE(OpenDB());
    DbRecordset row;
    // The flag asks for the count of contracts. Without it the column is missing altogether, not
    // zero, as the second read shows.
    ASSERT_EQ(ReadOrderParty(cust, true, &row), WriteResult::Done);
    EXPECT_EQ(row.text(u"CustNm"), u("한지민"));
    // Null has to survive the read, because the licence choice treats it differently from an empty
    // text.
    EXPECT_TRUE(row.isNull(u"LicenType"));
    EXPECT_EQ(row.value(u"UseCnt").toInt(),
              2); // '2' and '4'; the new row without a status and the cancelled ones not
    ASSERT_EQ(ReadOrderParty(cust, false, &row), WriteResult::Done);
    EXPECT_EQ(row.fieldIndex(u"UseCnt"), -1);
    EXPECT_EQ(ReadOrderParty(cust + 1000, false, &row), WriteResult::Gone);
}

} // namespace
