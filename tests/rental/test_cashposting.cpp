// The cash-book line of a rental payment and the checks of the payment dialog: the item and sign
// rules, the Nulls for blanks and for the head office, the amount typed and the points rules.
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/db/Migrations.h"
#include "core/settings/Session.h"
#include "rental/payments/CashPosting.h"
#include "rental/payments/PaymentRules.h"

namespace {

// Lets the case tables hold plain const char* and still carry Korean text, which is decoded as
// UTF-8 at the point of use.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

TEST(CashPostingRules, ItemAndAmountColumns) {
    struct Case {
        const char* what;
        const char *cashType, *sg;
        int payType;
        qint64 amount;
        int item;
        std::optional<qint64> income, expense;
    };
    // The item is 200 plus the payment type, so 13 gives 213 and 9 gives 209. The exception is
    // rent, type 1, with sg "1", which goes to 217; fuel with the same sg stays 202. The sign
    // turns only for type 13 booked as income: 50000 becomes -50000, while a refund keeps the sign
    // it came with.
    const Case cases[] = {
        {"claim loss as income is negative", "0", "0", 13, 50000, 213, -50000, std::nullopt},
        {"claim loss as expense stays positive", "1", "0", 13, 50000, 213, std::nullopt, 50000},
        {"rent of an insurance replacement", "0", "1", 1, 80000, 217, 80000, std::nullopt},
        {"fuel of an insurance replacement", "0", "1", 2, 30000, 202, 30000, std::nullopt},
        {"rent of a general rental", "0", "0", 1, 80000, 201, 80000, std::nullopt},
        {"rent of a long-term rental", "0", "3", 1, 800000, 201, 800000, std::nullopt},
        {"a refund is positive income", "0", "0", 9, 20000, 209, 20000, std::nullopt},
        {"a negative refund stays negative", "0", "0", 9, -20000, 209, -20000, std::nullopt},
        {"down payment", "0", " 1 ", 0, 10000, 200, 10000, std::nullopt},
        {"other charges", "0", "0", 16, 5000, 216, 5000, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CashItemFor(c.payType, u(c.sg)), c.item);
        EXPECT_EQ(CashAmountsFor(u(c.cashType), c.payType, c.amount), (CashAmounts{c.income, c.expense}));
    }
}

TEST(PaymentRules, TheAmountTyped) {
    struct Case {
        const char* text;
        std::optional<qint64> amount;
    };
    // The result is 64 bits wide, but the accepted range is that of a signed 32-bit integer:
    // 2147483647 passes and one more is refused. A zero fraction as in 12.0 is dropped, while 12.5
    // is refused rather than rounded. Blank text and a lone minus give no amount, which keeps them
    // distinct from a typed 0.
    const Case cases[] = {
        {"50,000", 50000},
        {"-20,000", -20000},
        {" 1234 ", 1234},
        {"2,147,483,647", 2147483647},
        {"-2,147,483,648", -2147483648LL},
        {"2,147,483,648", std::nullopt},
        {"99999999999", std::nullopt},
        {"1-2", std::nullopt},
        {"1/2", std::nullopt},
        {"12.5", std::nullopt},
        {"12.0", 12},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParsePaymentAmount(u(c.text)), c.amount);
    }
}

TEST(PaymentRules, ExcessAndPoints) {
    // The limit itself is allowed: 120000 against "120,000" passes and 120001 does not. A negative
    // outstanding sum is already exceeded by 1. Text without a number, blank or a word, sets no
    // limit.
    EXPECT_TRUE(ExceedsOutstanding(120001, u("120,000")));
    EXPECT_FALSE(ExceedsOutstanding(120000, u("120,000")));
    EXPECT_TRUE(ExceedsOutstanding(1, u("-30,000")));
    EXPECT_FALSE(ExceedsOutstanding(999999, u("  ")));
    EXPECT_FALSE(ExceedsOutstanding(999999, u("없음")));

    struct Case {
        qint64 amount;
        std::optional<const char*> balance;
        PointCheck check;
    };
    // The order of the checks decides the overlapping cases: over balance first, then a balance
    // under 10,000, then the unit. 10000 against 9999.50 is over balance although that balance is
    // also under the unit. 5000 against 9000 is no multiple of 10,000 either, yet reports the low
    // balance. 15000 against 50000 gets past both and fails on the remainder of 5000.
    const Case cases[] = {
        {30000, "25000", PointCheck::OverBalance},
        {15000, "50000", PointCheck::NotUnit},
        {9000, "9000", PointCheck::BelowUnitBalance},
        {5000, "9000", PointCheck::BelowUnitBalance},
        {20000, "50000", PointCheck::Ok},
        {10000, "10000", PointCheck::Ok},
        {10000, "9999.50", PointCheck::OverBalance},
        {10000, std::nullopt, PointCheck::OverBalance}, // no balance counts as 0
        {0, std::nullopt, PointCheck::BelowUnitBalance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(CheckPointPayment(c.amount, c.balance ? Decimal::fromText(u(*c.balance)) : std::nullopt),
                  c.check);
    }
    EXPECT_EQ(PointCheckText(PointCheck::NotUnit),
              u("포인트 결재단위 : 포인트 결재단위는 1만원 단위입니다. 확인하여 주십시오.!!!"));
    EXPECT_EQ(PointCheckTitle(PointCheck::NotUnit), u("포인트 부족"));
}

// The branch and the clerk get generated keys on insert, so tests refer to them through the
// members and not by fixed numbers.
class CashPostingTest : public DbTest {
protected:
    MessageCapture msgs;
    int branch = 0, clerk = 0;
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM CashPayment"));
        branch = shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus) VALUES ('수원역점', '0') "
                                           "RETURNING AgentCd"))
                     .toInt();
        clerk = shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES ('박수납', 'park') "
                                          "RETURNING AdminCd"))
                    .toInt();
        // These session globals outlive a test. 0 stands for head office and for no clerk, and is
        // stored as Null; a test sets them before it posts.
        gAgentCd = 0;
        gAdminCd = 0;
        ASSERT_TRUE(OpenDB());
    }
    void TearDown() override {
        CloseDB();
        gAgentCd = 0;
        gAdminCd = 0;
        DbTest::TearDown();
    }
    // Returns the line as 15 values in the order of the SELECT. Tests address them by position, so
    // a column added or moved shifts the indexes after it. A key that isn't found gives an empty
    // list.
    QVariantList line(int cashCd) {
        QSqlQuery q =
            shopSql(QStringLiteral("SELECT CashDt::text, CashType, CashTypeCd, CashIAmt, CashOAmt, TaxAmt, "
                                   "CashPayType, CashTargetNm, Remark, OrderID, AgentCd, AdminCd, "
                                   "UpdateAdminCd, RegDt IS NOT NULL, UpdateDt IS NOT NULL "
                                   "FROM CashPayment WHERE CashCd = ?"),
                    {cashCd});
        QVariantList out;
        if (q.next())
            for (int i = 0; i < 15; ++i)
                out << q.value(i);
        return out;
    }
};

TEST_F(CashPostingTest, InsertsTheLineAndReturnsItsKey) {
    // In agent and admin, -1 stands for the row made in SetUp, whose key isn't known when the
    // table is written, and 0 is passed on as it is. In agentCol and adminCol a value that isn't
    // null likewise means that real key.
    struct Case {
        const char* what;
        int agent, admin;
        const char* cashType;
        int payType;
        const char* sg;
        const char *target, *remark;
        int item;
        QVariant income, expense, agentCol, adminCol, targetCol, remarkCol;
    };
    const QVariant null;
    // The first case pads its remark and expects it trimmed; the second has only spaces in target
    // and remark and expects Null in both.
    const Case cases[] = {
        {"claim loss by a head-office clerk", 0, -1, "0", 13, "0", "김대여", " 보험사 미지급분 ", 213,
         qint64(-50000), null, null, -1, u("김대여"), u("보험사 미지급분")},
        {"claim loss booked as expense", -1, 0, "1", 13, "0", "  ", "   ", 213, null, qint64(50000), -1, null,
         null, null},
        {"insurance replacement rent", 0, 0, "0", 1, "1", "김대여", "", 217, qint64(50000), null, null, null,
         u("김대여"), null},
        {"insurance replacement fuel", 0, 0, "0", 2, "1", "김대여", "", 202, qint64(50000), null, null, null,
         u("김대여"), null},
        {"general rent", 0, 0, "0", 1, "0", "김대여", "", 201, qint64(50000), null, null, null, u("김대여"),
         null},
        {"refund", 0, 0, "0", 9, "0", "김대여", "", 209, qint64(50000), null, null, null, u("김대여"), null},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gAgentCd = c.agent < 0 ? branch : c.agent;
        gAdminCd = c.admin < 0 ? clerk : c.admin;
        WriteResult outcome = WriteResult::Failed;
        // A key of 0 with true posts a new line and returns its generated key. outcome starts as
        // Failed, so Done must have come from this call.
        const int key = SetCashPayment(u("2024-03-01"), u(c.cashType), c.payType, 50000, 0, 333, u(c.target),
                                       u(c.remark), 42, 0, true, u(c.sg), &outcome);
        ASSERT_GT(key, 0);
        EXPECT_EQ(outcome, WriteResult::Done);
        const QVariantList row = line(key);
        ASSERT_EQ(row.size(), 15);
        EXPECT_EQ(row[0].toString(), u("2024-03-01"));
        EXPECT_EQ(row[1].toString(), u(c.cashType));
        EXPECT_EQ(row[2].toInt(), c.item);
        // toLongLong() turns Null into 0, so isNull() is asked first; otherwise a column left Null
        // would look like one holding 0.
        EXPECT_EQ(row[3].isNull() ? QVariant() : QVariant(row[3].toLongLong()), c.income);
        EXPECT_EQ(row[4].isNull() ? QVariant() : QVariant(row[4].toLongLong()), c.expense);
        EXPECT_EQ(row[5].toLongLong(), 0);
        EXPECT_EQ(row[6].toInt(), 333);
        EXPECT_EQ(row[7].isNull() ? QVariant() : QVariant(row[7].toString()), c.targetCol);
        EXPECT_EQ(row[8].isNull() ? QVariant() : QVariant(row[8].toString()), c.remarkCol);
        EXPECT_EQ(row[9].toInt(), 42);
        const auto keyOf = [&](const QVariant& v, int real) {
            return v.isNull() ? QVariant() : QVariant(real);
        };
        EXPECT_EQ(row[10].isNull() ? QVariant() : QVariant(row[10].toInt()), keyOf(c.agentCol, branch));
        EXPECT_EQ(row[11].isNull() ? QVariant() : QVariant(row[11].toInt()), keyOf(c.adminCol, clerk));
        EXPECT_TRUE(row[13].toBool());
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CashPostingTest, AnUpdateRewritesTheLineButItsPartyAndBranch) {
    gAgentCd = branch;
    // Posted at the branch with no clerk set, so the later update from head office has a branch it
    // must leave alone and a clerk it must add.
    const int key = SetCashPayment(u("2024-03-01"), u("0"), 1, 50000, 0, 333, u("김대여"), u("선입금"), 42, 0,
                                   true, u("0"));
    ASSERT_GT(key, 0);
    gAdminCd = clerk;
    gAgentCd = 0; // corrected at head office
    WriteResult outcome = WriteResult::Failed;
    // An update returns 0, so only the outcome tells success. Type 13 turns 30000 into -30000 on
    // item 213, even with sg "1", and the spaces around the date must be trimmed.
    EXPECT_EQ(SetCashPayment(u(" 2024-03-05 "), u("0"), 13, 30000, 0, 0, u("이름변경"), u(""), 42, key, false,
                             u("1"), &outcome),
              0);
    EXPECT_EQ(outcome, WriteResult::Done);
    const QVariantList row = line(key);
    EXPECT_EQ(row[0].toString(), u("2024-03-05"));
    EXPECT_EQ(row[2].toInt(), 213);
    EXPECT_EQ(row[3].toLongLong(), -30000);
    EXPECT_TRUE(row[6].isNull());              // no method picked
    EXPECT_EQ(row[7].toString(), u("김대여")); // the party stays
    EXPECT_TRUE(row[8].isNull());
    EXPECT_EQ(row[10].toInt(), branch); // and the branch that posted it
    EXPECT_EQ(row[12].toInt(), clerk);
    EXPECT_TRUE(row[14].toBool());

    // A line that is gone is no success.
    shopSql(QStringLiteral("DELETE FROM CashPayment"));
    // outcome still holds Done from the update above, so Gone has to be set by this call.
    SetCashPayment(u("2024-03-05"), u("0"), 1, 1, 0, 0, u(""), u(""), 42, key, false, u("0"), &outcome);
    EXPECT_EQ(outcome, WriteResult::Gone);
    EXPECT_EQ(msgs.count(), 0);
}

// The demo's payments each have their cash-book line, as the payment dialog would have posted it.
TEST_F(CashPostingTest, TheDemoPaymentsAreInTheCashBook) {
    // SetUp has emptied the cash book, so the lines checked below come from this script.
    const MigrationResult r =
        RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // Without this, an empty OrderPayment would let the zero counts below pass.
    EXPECT_GT(shopScalar(QStringLiteral("SELECT count(*) FROM OrderPayment")).toInt(), 5);
    // The LEFT JOIN keeps payments without a partner. The order is part of the join condition, so
    // a payment whose line belongs to another order counts as missing too.
    EXPECT_EQ(
        shopScalar(QStringLiteral("SELECT count(*) FROM OrderPayment P LEFT JOIN CashPayment C "
                                  "ON C.CashCd = P.CashCd AND C.OrderID = P.OrderID WHERE C.CashCd IS NULL"))
            .toInt(),
        0);
    // The lines mirror their payments: date, item by the posting's rule, amount and its sign.
    EXPECT_EQ(
        shopScalar(
            QStringLiteral("SELECT count(*) FROM OrderPayment P JOIN CashPayment C ON C.CashCd = P.CashCd "
                           "JOIN RentOrder R ON R.OrderID = P.OrderID WHERE C.CashDt::text <> P.PaidDt "
                           "OR C.CashTypeCd <> CASE WHEN P.PayType = '1' AND R.SgCheck = '1' THEN 217 "
                           "ELSE 200 + P.PayType::int END "
                           "OR C.CashIAmt <> CASE WHEN P.PayType = '13' THEN -P.PaidAmt ELSE P.PaidAmt END"))
            .toInt(),
        0);
    // The customer's tenth of the insurance replacement out, a claim loss taken off the cash.
    EXPECT_EQ(
        shopScalar(QStringLiteral("SELECT CashIAmt FROM CashPayment WHERE CashTypeCd = 213")).toLongLong(),
        -shopScalar(QStringLiteral("SELECT OrderToTalAmt / 10 FROM RentOrder WHERE InSuNo = '2026-0815-3321'"))
             .toLongLong());
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM OrderPayment WHERE PaidType = 333")).toInt(),
              1);
}

} // namespace
