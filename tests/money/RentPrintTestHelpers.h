// The statement tests' shop: two customers, a branch, two staff members, and helpers that store a
// statement with its lines outside the program.
#pragma once

#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"

#include <QTimeZone>

// Rebuilds the same customers, branch and staff before each test and keeps their generated keys in
// members. SetUp first deletes what an earlier test left, then inserts the rows and signs in one
// staff member through session(), which writes that person's rights row and reloads the rights;
// TearDown signs out again. addStatement() stores a header and its lines by plain SQL, so a test
// can start from existing data, and statements() and lines() count what the tables hold
// afterwards.
class RentPrintTest : public DbTest {
protected:
    FixedClock march{QDateTime(QDate(2024, 3, 20), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;
    int hanbit = 0, park = 0;
    int gimpo = 0;
    int kim = 0, lee = 0;

    void SetUp() override {
        DbTest::SetUp();
        // One database serves the whole suite: each test starts from the same rows.
        shopSql(QStringLiteral("DELETE FROM EstimateSub"));
        shopSql(QStringLiteral("DELETE FROM EstimateMst"));
        // Rights rows are found through the login names in Admin, so they must go before the Admin
        // rows. In the other order the subselect would find nothing and the old rights would stay
        // behind.
        shopSql(QStringLiteral("DELETE FROM AdminView WHERE AdminCd IN (SELECT AdminCd FROM Admin WHERE LoginID "
                               "IN ('kimest', 'leeest'))"));
        shopSql(QStringLiteral("DELETE FROM Admin WHERE LoginID IN ('kimest', 'leeest')"));
        // The same order holds here: the orders are found through the customers' names, which the
        // later delete removes.
        shopSql(QStringLiteral("DELETE FROM RentOrder WHERE CustCd IN (SELECT CustCd FROM Customer WHERE CustNm IN "
                               "('(주)한빛물류', '박태윤'))"));
        shopSql(QStringLiteral("DELETE FROM Car WHERE CarNo = '70허8899'"));
        shopSql(QStringLiteral("DELETE FROM Customer WHERE CustNm IN ('(주)한빛물류', '박태윤')"));
        shopSql(QStringLiteral("DELETE FROM Agent WHERE AgentNm = '김포공항점'"));
        hanbit = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, TelNo, HPhoneNo) VALUES "
                                           "('(주)한빛물류', '02-3662-1200', '010-4411-2200') RETURNING CustCd"))
                     .toInt();
        park = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, TelNo, HPhoneNo) VALUES "
                                         "('박태윤', '031-998-7766', '010-9876-5432') RETURNING CustCd"))
                   .toInt();
        gimpo = shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus, RegDt) VALUES ('김포공항점', '0', "
                                          "getdate()) RETURNING AgentCd"))
                    .toInt();
        const QString admin = QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES (?, ?) RETURNING AdminCd");
        kim = shopScalar(admin, {QStringLiteral("김등록"), QStringLiteral("kimest")}).toInt();
        lee = shopScalar(admin, {QStringLiteral("이수정"), QStringLiteral("leeest")}).toInt();
        // Needs the key just inserted, because session() writes a rights row for it. No flags are
        // passed, so all seven are set.
        session(kim, 0);
        // A global outlives the test that set it, so it is reset at both ends of each test.
        gBusy = false;
    }
    void TearDown() override {
        // User 0 skips the rights row but still opens the database to reload the rights, so this
        // comes before the base class's teardown.
        session(0, 0);
        gBusy = false;
        DbTest::TearDown();
    }
    // The user and branch of the session; `rights` the seven flags of "K0003" (empty: all).
    void session(int adminCd, int agentCd, const QString& rights = {}) {
        gAdminCd = adminCd;
        gAdminNm = QStringLiteral("직원");
        gAgentCd = agentCd;
        if (adminCd != 0) {
            // Removing the old row first lets a test call session() again for the same user with
            // other rights and still leave one row.
            shopSql(QStringLiteral("DELETE FROM AdminView WHERE AdminCd = ?"), {adminCd});
            QVariantList p{adminCd};
            const QString flags = rights.isEmpty() ? QStringLiteral("1111111") : rights;
            // Each character becomes one bound value. The insert has eight placeholders, the key
            // and seven flags, so a string given in `rights` must have exactly seven characters.
            for (QChar c : flags)
                p << QString(c);
            shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'K0003', ?, ?, ?, ?, ?, ?, ?)"), p);
        }
        // A failed assertion here returns from session() only; the calling test goes on.
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
    // A stored statement of `custCd` (0: none) with one line per car; its key.
    int addStatement(const QString& estDt, const QString& estNo, int custCd, const QStringList& cars,
                     const QVariant& agentCd = QVariant(QMetaType(QMetaType::Int)), qint64 each = 110000,
                     const QString& remark = {}) {
        // Amounts include VAT. Two cars at 110000 give a total of 220000, split into 220000 * 10 /
        // 11 = 200000 and the remaining 20000. The division truncates, and taking the VAT as the
        // remainder keeps both parts adding up to the total.
        const qint64 total = each * cars.size();
        // Customer 0 and an empty remark are stored as NULL. The author is `kim` whoever is signed
        // in.
        const int key = shopScalar(QStringLiteral("INSERT INTO EstimateMst (EstDt, EstNo, CustCd, EstCnt, EstAmt, "
                                                  "EstVat, EstToTalAmt, BankType, AgentCd, AdminCd, RegDt, Remark) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?, '1', ?, ?, getdate(), ?) "
                                                  "RETURNING EstCd"),
                                   {estDt, estNo,
                                    custCd ? QVariant(custCd) : QVariant(QMetaType(QMetaType::Int)),
                                    int(cars.size()), total * 10 / 11, total - total * 10 / 11, total, agentCd, kim,
                                    remark.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(remark)})
                            .toInt();
        // EstSeq counts from 1 in the order of `cars`. The split is made per line, so with an
        // `each` that 11 does not divide, the lines' parts may not add up to the header's.
        for (int i = 0; i < cars.size(); ++i)
            shopSql(QStringLiteral("INSERT INTO EstimateSub (EstCd, EstSeq, CarNo, CarNm, EstSDT, EstEDT, OUnit, OAmt, "
                                   "OVat, OTAmt, OrderType) VALUES (?, ?, ?, '스타리아', '2024-02-01', '2024-02-29', ?, "
                                   "?, ?, ?, '3')"),
                    {key, i + 1, cars[i], each, each * 10 / 11, each - each * 10 / 11, each});
        return key;
    }
    int statements() { return shopScalar(QStringLiteral("SELECT count(*) FROM EstimateMst")).toInt(); }
    int lines(int key) {
        return shopScalar(QStringLiteral("SELECT count(*) FROM EstimateSub WHERE EstCd = ?"), {key}).toInt();
    }
};
