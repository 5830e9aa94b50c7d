// The contract save's write of its parties' customer rows: only the columns the clerk changed in the
// contract are written, so what the customer record stored meanwhile stays; a column changed in both
// places stops the whole save with the customer named, and "예" shows the stored row.
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "SecondDesk.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/db/RowVersion.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "core/db/TypedNull.h"
#include "rental/contract/OrderLoad.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/OrderPartyRows.h"
#include "rental/contract/save/OrderSave.h"
#include "rental/contract/RentOrderStore.h"

namespace {

using K = OrderKey;

QVariant text(const char* s) {
    return s ? QVariant(QString::fromUtf8(s)) : NullText();
}

// One column as the clerk and the other desk left it, and what the save does with it.
TEST(PartyRowRule, OnlyTheClerksChangesAreWrittenAndOnlyAClashStops) {
    struct Case {
        const char* what;
        const char *loaded, *shown, *panel, *now;
        bool moved;         // the row's version changed since it was taken up
        const char* writes; // null: not written
        bool clash;
    } cases[] = {
        {"left alone, changed elsewhere", "010-1", "010-1", "010-1", "010-2", true, nullptr, false},
        {"the contract's own text left alone", "010-1", "02-9", "02-9", "010-2", true, nullptr, false},
        {"changed here, row as taken up", "010-1", "010-1", "010-3", "010-1", false, "010-3", false},
        {"changed here, the row changed elsewhere in other columns", "010-1", "010-1", "010-3", "010-1", true,
         "010-3", false},
        {"changed in both", "010-1", "010-1", "010-3", "010-2", true, nullptr, true},
        {"changed in both alike", "010-1", "010-1", "010-2", "010-2", true, nullptr, false},
        {"cleared here", "010-1", "010-1", nullptr, "010-1", false, "", false},
        {"blank and Null are one", nullptr, "", nullptr, "", true, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PartyRowSeen seen;
        seen.custCd = 7;
        seen.version = QStringLiteral("100");
        for (const QString& col : PartyColumns())
            seen.stored[col] = seen.shown[col] = NullText();
        QVariantMap panel = seen.shown, now = seen.stored;
        seen.stored[QStringLiteral("TelNo")] = text(c.loaded);
        seen.shown[QStringLiteral("TelNo")] = text(c.shown);
        panel[QStringLiteral("TelNo")] = text(c.panel);
        now[QStringLiteral("TelNo")] = text(c.now);
        const PartyRowChange r =
            ComparePartyRow(&seen, panel, c.moved ? QStringLiteral("101") : QStringLiteral("100"), now);
        EXPECT_EQ(r.clashes, c.clash ? QStringList{QStringLiteral("TelNo")} : QStringList{});
        if (c.writes) {
            ASSERT_EQ(r.writes.keys(), QStringList{QStringLiteral("TelNo")});
            EXPECT_EQ(r.writes.value(QStringLiteral("TelNo")).toString(), QString::fromUtf8(c.writes));
        } else {
            EXPECT_TRUE(r.writes.isEmpty()) << r.writes.keys().join(u',').toStdString();
        }
    }
    // A row never taken up (its read failed at the pick): the panel wins where it differs.
    QVariantMap panel, now;
    for (const QString& col : PartyColumns())
        panel[col] = now[col] = NullText();
    panel[QStringLiteral("Address1")] = text("서울 중구");
    const PartyRowChange r = ComparePartyRow(nullptr, panel, QStringLiteral("5"), now);
    EXPECT_EQ(r.writes.keys(), QStringList{QStringLiteral("Address1")});
    EXPECT_TRUE(r.clashes.isEmpty());
}

class PartyRowsTest : public DbTest {
protected:
    MessageCapture msgs;
    OrderModel m;
    OrderSaveVars vars;
    AutoSmsSender previousSender;
    int renter = 0, driver = 0, order = 0;

    void SetUp() override {
        DbTest::SetUp();
        for (const char* t : {"OrderPayment", "RentOrder", "Customer", "OrderNoCounter"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(
            QStringLiteral("INSERT INTO Setup (CompanyNm, AutoOrderNo, StpType2, LongPayType, RegDt) VALUES "
                           "('오르베사렌터카', '1', '1', '0', now())"));
        ReadSetupData();
        ReadSmsSetup();
        previousSender = SetAutoSmsSender([](const AutoSms&) {});
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        renter = customer(QStringLiteral("김예약"), QStringLiteral("010-2222-3333"));
        driver = customer(QStringLiteral("이운전"), QStringLiteral("010-4444-5555"));
        order =
            shopScalar(QStringLiteral(
                           "INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, S_Dt, S_Time, S_Min, E_Dt, "
                           "E_Time, E_Min, CustCd, DriCustCd, OrderNm, HTelNo, OrderMoney, OrderToTalAmt, "
                           "Remark, RegDt) VALUES ('S2026121800001', '0', '0', '2026-12-20', '09', '00', "
                           "'2026-12-22', '09', '00', ?, ?, '김예약', '010-2222-3333', 120000, 120000, "
                           "'처음 비고', now()) RETURNING OrderID"),
                       {renter, driver})
                .toInt();
    }
    void TearDown() override {
        SetAutoSmsSender(previousSender);
        CloseDB();
        gBusy = false;
        DbTest::TearDown();
    }
    int customer(const QString& name, const QString& mobile) {
        return shopScalar(
                   QStringLiteral("INSERT INTO Customer (CustNm, HPhoneNo, Address1, LicenType, UsePoint, "
                                  "AdminCd, RegDt) VALUES (?, ?, '경기도 수원시', '1', 500, 0, now()) "
                                  "RETURNING CustCd"),
                   {name, mobile})
            .toInt();
    }
    // The contract as the window's loader shows it, its parties' rows taken up.
    void load() {
        m.clear();
        vars = {};
        ASSERT_TRUE(OpenDB());
        DbRecordset row;
        ASSERT_EQ(ReadRowVersion({"RentOrder", "OrderID", order}, &vars.guard.version), WriteResult::Done);
        ASSERT_EQ(ReadRentOrder(order, &row), WriteResult::Done);
        gBusy = true;
        const LoadedOrder loaded = ShowStoredOrder(m, row, order, QStringLiteral("1"));
        vars.strOldStatus = loaded.orderStatus;
        vars.strOldSDt = loaded.sDt;
        vars.strOldEDt = loaded.eDt;
        vars.strOldCarNm = loaded.carSubIdNm;
        vars.strUseCnt = ShowOrderParties(m, loaded, &vars.guard.parties);
        gBusy = false;
        CloseDB();
    }
    QString cust(int custCd, const char* column) {
        return shopScalar(
                   QStringLiteral("SELECT %1 FROM Customer WHERE CustCd = ?").arg(QLatin1String(column)),
                   {custCd})
            .toString();
    }
    QString custVersion(int custCd) {
        return shopScalar(QStringLiteral("SELECT xmin::text FROM Customer WHERE CustCd = ?"), {custCd})
            .toString();
    }
    std::string shown() const {
        QStringList t;
        for (const MsgRequest& r : msgs.shown())
            t << r.title + QStringLiteral(": ") + r.text;
        return t.join(u'\n').toStdString();
    }
    QString contract(const char* column) {
        return shopScalar(
                   QStringLiteral("SELECT %1 FROM RentOrder WHERE OrderID = ?").arg(QLatin1String(column)),
                   {order})
            .toString();
    }
};

// The record's phone and address saved after the contract was opened stay when the contract saves a
// remark, and the customer's row is not even written; a party column the clerk changes is written
// beside the record's values.
TEST_F(PartyRowsTest, WhatTheRecordStoredMeanwhileStays) {
    load();
    shopSql(
        QStringLiteral("UPDATE Customer SET HPhoneNo = '010-5555-6666', Address1 = '서울 중구 세종대로 110' "
                       "WHERE CustCd IN (?, ?)"),
        {renter, driver});
    const QString renterVersion = custVersion(renter), driverVersion = custVersion(driver);
    m.setText(K::remark, QStringLiteral("비고만 고침"));
    ASSERT_EQ(SaveOrder(m, vars), OrderSaveEnd::Saved) << shown();
    EXPECT_EQ(contract("Remark"), QStringLiteral("비고만 고침"));
    for (int c : {renter, driver}) {
        EXPECT_EQ(cust(c, "HPhoneNo"), QStringLiteral("010-5555-6666"));
        EXPECT_EQ(cust(c, "Address1"), QStringLiteral("서울 중구 세종대로 110"));
    }
    EXPECT_EQ(custVersion(renter), renterVersion); // the record's open editor can still save
    EXPECT_EQ(custVersion(driver), driverVersion);

    load();
    shopSql(QStringLiteral("UPDATE Customer SET HPhoneNo = '010-6666-7777' WHERE CustCd = ?"), {driver});
    m.setText(K::driverAddress2, QStringLiteral("101동 202호"));
    ASSERT_EQ(SaveOrder(m, vars), OrderSaveEnd::Saved) << shown();
    EXPECT_EQ(cust(driver, "Address2"), QStringLiteral("101동 202호"));
    EXPECT_EQ(cust(driver, "HPhoneNo"), QStringLiteral("010-6666-7777"));
    EXPECT_EQ(cust(driver, "Address1"), QStringLiteral("서울 중구 세종대로 110"));
}

// The driver's mobile changed at another desk while the contract changes it too: the save waits for
// that desk's row, then refuses as a whole (the renter's changed address, the remark: nothing is
// written) and names the driver. "아니오" leaves the window's input; "예" brings the stored mobile in
// and keeps the clerk's other changes, which the next save stores.
TEST_F(PartyRowsTest, AColumnChangedInBothIsRefusedAndNothingIsWritten) {
    load();
    m.setText(K::renterAddress, QStringLiteral("서울 마포구"));
    m.setText(K::driverMobile, QStringLiteral("010-9999-0000"));
    m.setText(K::remark, QStringLiteral("둘 다 고침"));
    msgs.answer(MsgAnswer::No);
    {
        SecondDesk desk(
            shopDb(),
            {{QStringLiteral("UPDATE Customer SET HPhoneNo = '010-7777-8888' WHERE CustCd = ?"), {driver}}},
            SecondDesk::Then::Commit);
        EXPECT_EQ(SaveOrder(m, vars), OrderSaveEnd::Stopped);
        desk.finish();
        EXPECT_TRUE(desk.sawWaiter()) << "the save did not wait for the other desk's row";
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
    }
    EXPECT_EQ(cust(driver, "HPhoneNo"), QStringLiteral("010-7777-8888"));
    EXPECT_EQ(cust(renter, "Address1"), QStringLiteral("경기도 수원시"));
    EXPECT_EQ(contract("Remark"), QStringLiteral("처음 비고"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(msgs.last().title, QStringLiteral("대여 수정"));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("이운전 고객의 정보(휴대번호)를"))) << shown();
    EXPECT_EQ(m.text(K::driverMobile), QStringLiteral("010-9999-0000"));
    EXPECT_EQ(m.text(K::renterAddress), QStringLiteral("서울 마포구"));

    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    EXPECT_EQ(SaveOrder(m, vars), OrderSaveEnd::Stopped);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(m.text(K::driverMobile), QStringLiteral("010-7777-8888"));
    EXPECT_EQ(m.text(K::renterAddress), QStringLiteral("서울 마포구"));
    EXPECT_EQ(m.text(K::remark), QStringLiteral("둘 다 고침"));

    msgs.clear();
    ASSERT_EQ(SaveOrder(m, vars), OrderSaveEnd::Saved) << shown();
    EXPECT_EQ(cust(driver, "HPhoneNo"), QStringLiteral("010-7777-8888"));
    EXPECT_EQ(cust(renter, "Address1"), QStringLiteral("서울 마포구"));
    EXPECT_EQ(contract("Remark"), QStringLiteral("둘 다 고침"));
}

// The payments tab keeps the window open after a save: its next save compares with the rows as that
// save left them, so the clerk's own write is no change elsewhere, and a later record edit still is.
TEST_F(PartyRowsTest, AWindowThatStaysOpenComparesWithItsOwnSave) {
    load();
    vars.boolPaySave = true;
    m.setText(K::driverMobile, QStringLiteral("010-1212-3434"));
    ASSERT_EQ(SaveOrder(m, vars), OrderSaveEnd::Saved) << shown();
    EXPECT_EQ(cust(driver, "HPhoneNo"), QStringLiteral("010-1212-3434"));
    m.setText(K::driverMobile, QStringLiteral("010-5656-7878"));
    ASSERT_EQ(SaveOrder(m, vars), OrderSaveEnd::Saved) << shown();
    EXPECT_EQ(cust(driver, "HPhoneNo"), QStringLiteral("010-5656-7878"));

    shopSql(QStringLiteral("UPDATE Customer SET HPhoneNo = '010-0000-1111' WHERE CustCd = ?"), {driver});
    m.setText(K::driverMobile, QStringLiteral("010-2323-4545"));
    msgs.answer(MsgAnswer::No);
    EXPECT_EQ(SaveOrder(m, vars), OrderSaveEnd::Stopped);
    EXPECT_EQ(cust(driver, "HPhoneNo"), QStringLiteral("010-0000-1111"));
}

} // namespace
