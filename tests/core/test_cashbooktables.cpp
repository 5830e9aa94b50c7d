/*
 * Checks the cash book's code tables as a new shop database has them, using SQL alone. The fixed
 * codes for rental income must be there, keys handed out later must stay clear of them, and a
 * payment entry must point at an existing item. Each test relies on the rows the schema itself
 * ships, so none of them inserts the fixed codes first.
 */
#include "TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class CashBookTablesTest : public DbTest {};

TEST_F(CashBookTablesTest, TheRentalIncomeCodesShipWithEveryShop) {
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CashType FROM CashCodeMst WHERE CashMstCd = 1")).toString(),
              QStringLiteral("0"));
    // BETWEEN includes both ends, so 200 to 217 gives 217 - 200 + 1 = 18 codes, all of them in
    // use.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CashCodeSub WHERE CashMstCd = 1 "
                                        "AND CashSubCd BETWEEN 200 AND 217 AND IsUse = '1'"))
                  .toInt(),
              18);
    // Named after the payment items they receive.
    const struct {
        int code;
        const char* name;
    } named[] = {{200, "계약금"}, {201, "대여요금"}, {209, "환불요금"}, {213, "청구손실비"}, {216, "기타비용"}};
    for (const auto& n : named)
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT CashSubNm FROM CashCodeSub WHERE CashSubCd = ?"), {n.code})
                      .toString(),
                  QString::fromUtf8(n.name));
    EXPECT_TRUE(shopScalar(QStringLiteral("SELECT CashSubNm FROM CashCodeSub WHERE CashSubCd = 217"))
                    .toString()
                    .startsWith(QStringLiteral("대여요금")));
}

TEST_F(CashBookTablesTest, NewKeysNeverTakeAFixedCode) {
    // Neither insert names its key, so the database picks it. Several rounds show that the keys
    // after the first stay clear of the fixed ones too.
    for (int i = 0; i < 3; ++i) {
        const int mst = shopScalar(QStringLiteral("INSERT INTO CashCodeMst (CashType, CashMstNm) "
                                                  "VALUES ('1', '운영비') RETURNING CashMstCd"))
                            .toInt();
        EXPECT_NE(mst, 1);
        const int sub = shopScalar(QStringLiteral("INSERT INTO CashCodeSub (CashMstCd, CashSubNm) "
                                                  "VALUES (?, '소모품') RETURNING CashSubCd"),
                                   {mst})
                            .toInt();
        // The bounds are those of the shipped range: 199 or 218 would pass, 200 and 217 would not.
        EXPECT_TRUE(sub < 200 || sub > 217) << sub;
    }
}

TEST_F(CashBookTablesTest, AnEntryNamesAnExistingItem) {
    // 201 is one of the shipped items, so this entry is accepted and gets a key.
    const int cd = shopScalar(QStringLiteral("INSERT INTO CashPayment (CashDt, CashType, CashTypeCd, CashIAmt, "
                                             "TaxAmt, RegDt) VALUES ('2024-03-01', '0', 201, 50000, 0, now()) "
                                             "RETURNING CashCd"))
                       .toInt();
    EXPECT_GT(cd, 0);
    // An item that does not exist is refused by the database itself.
    QSqlQuery q(TestConnection(shopDb()));
    // Run on a query of its own because the failure is the expected result here.
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO CashPayment (CashDt, CashType, CashTypeCd, CashIAmt) "
                                       "VALUES ('2024-03-01', '0', 4242, 1)")));
}

} // namespace
