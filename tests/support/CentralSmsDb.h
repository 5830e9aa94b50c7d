// A test suite with its own central SMS database beside the shop's, copied from orv_tpl_sms, the
// session pointed at it and the shop named as the demo shop is (its key 2148612341).
#pragma once

#include "TestDatabase.h"

#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"

#include <memory>

class CentralSmsTest : public DbTest {
public:
    // GoogleTest finds this static by name and it hides the one of DbTest, so the base has to be
    // called by hand. The database is made once and shared by the tests of the suite.
    static void SetUpTestSuite() {
        DbTest::SetUpTestSuite();
        smsDatabase() = std::make_unique<TestDatabase>(QStringLiteral("orv_tpl_sms"), QStringLiteral("sms"));
    }
    static void TearDownTestSuite() {
        DbTest::TearDownTestSuite();
        smsDatabase().reset();
    }

protected:
    static inline const QString kShopKey = QStringLiteral("2148612341");

    void SetUp() override {
        DbTest::SetUp();
        // Set after DbTest::SetUp, so that the base's preparation cannot replace the endpoint.
        gInstall.sms = smsDatabase()->endpoint();
        // The same number as kShopKey but with dashes: 214-86-12341 without them is 2148612341.
        gOwnRegNo = QStringLiteral("214-86-12341");
        // The suite shares one database, so rows from the test before are removed here.
        smsSql(QStringLiteral("TRUNCATE SMSMsg, SMSPurchase, SMSAccount, SMSSetup"));
    }
    void TearDown() override {
        DbTest::TearDown();
        gOwnRegNo.clear();
    }
    static const QString& smsDb() { return smsDatabase()->name(); }
    static QSqlQuery smsSql(const QString& sql, const QVariantList& params = {}) {
        return TestSql(smsDb(), sql, params);
    }
    static QVariant smsScalar(const QString& sql, const QVariantList& params = {}) {
        return TestScalar(smsDb(), sql, params);
    }
    // The shop's account with this many messages left.
    static void account(int left, const QString& key = kShopKey) {
        // An account needs a row in both tables under the same key. left becomes UseCnt, which
        // left() reads back.
        smsSql(QStringLiteral("INSERT INTO SMSSetup (OrgCode, CustNm, TelNo, FaxNo) "
                              "VALUES (?, '오르베사렌트카', '02-555-1234', '02-555-1235')"),
               {key});
        smsSql(QStringLiteral("INSERT INTO SMSAccount (OrgCode, RepreNm, SUnit, UseCnt) VALUES (?, '김대표', 20, ?)"),
               {key, left});
    }
    static int left(const QString& key = kShopKey) {
        return smsScalar(QStringLiteral("SELECT UseCnt FROM SMSAccount WHERE OrgCode = ?"), {key}).toInt();
    }
    static int messages() { return smsScalar(QStringLiteral("SELECT count(*) FROM SMSMsg")).toInt(); }

private:
    // Keeping the pointer inside a function lets the header hold it without a separate definition.
    // It is null outside a suite.
    static std::unique_ptr<TestDatabase>& smsDatabase() {
        static std::unique_ptr<TestDatabase> db;
        return db;
    }
};
