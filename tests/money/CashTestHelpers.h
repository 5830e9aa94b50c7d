// What the cash-book tests share: entries and codes written straight into the tables.
#pragma once

#include "TestDatabase.h"

#include "core/settings/Session.h"

#include <QVariant>

// Writes cash-book rows directly with SQL, so a test can start from known entries. CashRow
// describes an ordinary income entry, of which a test changes only the fields it cares about, and
// the insert helpers return the generated keys. CashDbTest empties the entries and resets the
// session globals before each test, while categories and items are not cleared here.
struct CashRow {
    QString date = QStringLiteral("2024-03-10");
    QString type = QStringLiteral("0");
    int item = 216;
    // One amount serves both directions; InsertCash picks the column from the type.
    QVariant amount = 10000;
    QVariant tax;
    QVariant agentCd;
    QVariant orderId;
    QVariant payType;
    QString target = QStringLiteral("홍길동");
    QString remark = QStringLiteral("일반 입금");
    QVariant regDt = QStringLiteral("2024-03-10 09:00:00");
    QVariant updateDt;
};

class CashDbTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM CashPayment"));
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
    }
    void TearDown() override {
        // Reset here too, so that a user, branch or busy flag set by one test doesn't reach the
        // next.
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        DbTest::TearDown();
    }
    static int InsertCash(const CashRow& r) {
        // The default row, type 0, puts 10000 in CashIAmt and leaves CashOAmt without a value; any
        // other type does the reverse.
        const bool income = r.type == QLatin1String("0");
        return shopScalar(QStringLiteral(
                              "INSERT INTO CashPayment (CashDt, CashType, CashTypeCd, CashIAmt, CashOAmt, "
                              "TaxAmt, CashPayType, CashTargetNm, Remark, OrderID, AgentCd, RegDt, UpdateDt) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING CashCd"),
                          {r.date, r.type, r.item, income ? r.amount : QVariant(),
                           income ? QVariant() : r.amount, r.tax, r.payType, r.target, r.remark, r.orderId,
                           r.agentCd, r.regDt, r.updateDt})
            .toInt();
    }
    static int InsertCategory(const QString& kind, const QString& name) {
        return shopScalar(
                   QStringLiteral(
                       "INSERT INTO CashCodeMst (CashType, CashMstNm) VALUES (?, ?) RETURNING CashMstCd"),
                   {kind, name})
            .toInt();
    }
    static int InsertItem(int category, const QString& name, const QString& isUse = QStringLiteral("1")) {
        return shopScalar(
                   QStringLiteral("INSERT INTO CashCodeSub (CashMstCd, CashSubNm, IsUse) VALUES (?, ?, ?) "
                                  "RETURNING CashSubCd"),
                   {category, name, isUse})
            .toInt();
    }
    // The condition is joined into the statement as it stands, so it must be a complete SQL
    // expression; the default counts all rows.
    static int CashCount(const QString& where = QStringLiteral("true")) {
        return shopScalar(QStringLiteral("SELECT count(*) FROM CashPayment WHERE ") + where).toInt();
    }
};
