// The demo shop's contracts: dated from the day the demo is loaded, numbered from the counter of
// their registration day, one of each kind the office sees, and each reads back for the window.
#include "DemoMoment.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/db/Migrations.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "rental/contract/ui/OpenOrder.h"
#include "rental/contract/save/OrderCarHold.h"
#include "rental/contract/OrderLoadRules.h"
#include "rental/contract/OrderRecord.h"
#include "rental/contract/OrderCharges.h"
#include "rental/contract/PeriodInputCheck.h"
#include "rental/tariff/GetRentAmt.h"
#include "rental/tariff/OrderPeriod.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "rental/payments/OrderPaymentStore.h"
#include "rental/contract/RentOrderStore.h"
#include "rental/lists/RentListStore.h"
#include "rental/lists/ReservationLabels.h"
#include "rental/lists/ReservationListStore.h"
#include "rental/contract/save/SetOrder.h"
#include "rental/lists/ui/frmRenterTypeSub.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"

#include <QComboBox>
#include <QLabel>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

namespace {

class DemoContractsTest : public DbTest {
protected:
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        if (shopScalar(QStringLiteral("SELECT count(*) FROM Agent")).toInt() > 0)
            return;
        ASSERT_TRUE(OpenDB());
        const MigrationResult r =
            RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        CloseDB();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
    int count(const QString& where) {
        return shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder WHERE ") + where).toInt();
    }
    // The hand-written contracts of the six weeks before the demo's moment, beside the contract list's history.
    int recent(const QString& where) {
        return count(QStringLiteral("RegDt >= (SELECT RegDt FROM Setup) - interval '45 days' AND (") + where +
                     QStringLiteral(")"));
    }
};

TEST_F(DemoContractsTest, OneOfEachKindAroundTheDayOfLoading) {
    const QString today = QStringLiteral("(SELECT to_char(RegDt, 'YYYY-MM-DD') FROM Setup)");
    // Today's reservations: one due this afternoon, one due earlier today and not yet dispatched.
    EXPECT_EQ(recent(QStringLiteral("OrderStatus = '0' AND S_Dt = ") + today), 2);
    EXPECT_EQ(recent(QStringLiteral(
                  "OrderStatus = '0' AND S_Dt = (SELECT to_char(RegDt + interval '1 day', 'YYYY-MM-DD') FROM Setup) "
                  "AND CarID IS NULL AND RCarSubID IS NOT NULL")),
              1);
    // Due back today: one this evening, one an hour ago.
    EXPECT_EQ(recent(QStringLiteral("OrderStatus = '2' AND SgCheck = '0' AND E_Dt = ") + today), 2);
    // Every rent type has a rental out.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(DISTINCT SgCheck) FROM RentOrder WHERE OrderStatus = '2'")).toInt(),
              5);
    EXPECT_EQ(recent(QStringLiteral("OrderStatus = '2' AND E_Dt < ") + today), 1);
    // Besides the one of each kind: the insurance replacements (three returned, one completed) and the
    // three returned rentals still owing of the insurance-replacement and unpaid lists.
    EXPECT_EQ(recent(QStringLiteral("OrderStatus = '3' AND OutDt IS NOT NULL")), 1 + 3 + 3);
    EXPECT_EQ(recent(QStringLiteral("OrderStatus = '4'")), 1 + 1);
    EXPECT_EQ(
        recent(QStringLiteral("OrderStatus = '1' AND CancelDt IS NOT NULL AND CancelAdminCd IS NOT NULL")), 1);
    EXPECT_EQ(recent(QStringLiteral("SgCheck = '1' AND InSuCorpCd IS NOT NULL AND SgInPayDt IS NOT NULL")), 1);
    EXPECT_EQ(recent(QStringLiteral("SgCheck = '3' AND OrderID IN (SELECT OrderID FROM EstimateSub)")), 1);
    EXPECT_EQ(count(QStringLiteral("OrderAddChk0 IS NULL OR OrderAddChk7 IS NULL")), 0);
}

// Every insurance replacement of the demo is priced as the contract window prices one: the tariff
// engine's insurance scheme over the planned period, by the claimed model where one is named (the
// window's answer Yes) and else by the car's, with the insurer's rates; the discount and the total
// as the window works them out, and a completed rental paid in full.
TEST_F(DemoContractsTest, InsuranceReplacementsArePricedByTheTariffEngine) {
    ReadSetupData();
    QSqlQuery q = shopSql(QStringLiteral(
        "SELECT R.OrderID, R.OrderNo, R.OrderStatus, R.S_Dt, R.S_Time, R.S_Min, R.E_Dt, R.E_Time, R.E_Min, R.CarID, "
        "coalesce(R.InSuCGCarCd::text, ''), coalesce(R.InSuCorpCd::text, ''), R.OrderDeMoney, R.OrderMoney, "
        "coalesce(R.OrderRate::text, ''), R.OrderToTalAmt, "
        "(SELECT coalesce(sum(PaidAmt), 0) FROM OrderPayment P WHERE P.OrderID = R.OrderID), R.OrderRateAmt "
        "FROM RentOrder R WHERE R.SgCheck = '1' ORDER BY R.OrderID"));
    int priced = 0;
    while (q.next()) {
        const QString no = q.value(1).toString();
        SCOPED_TRACE(no.toStdString());
        const qint64 minutes = PeriodMinutes({q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                                              q.value(6).toString(), q.value(7).toString(), q.value(8).toString()})
                                   .value_or(0);
        const QString price = GetRentAmt(QStringLiteral("1"), int(minutes), q.value(9).toInt(), QString(),
                                         q.value(10).toString(), q.value(11).toString(), q.value(3).toString());
        const qint64 standard = QString(price).remove(u',').toLongLong();
        ASSERT_GT(standard, 0);
        OrderCharges c;
        c.insurance = true;
        c.standardRent = QString::number(standard);
        c.rate = q.value(14).toString();
        if (c.rate.isEmpty()) {
            c.rent = c.standardRent; // the engine's price goes into the rent as it is
            ASSERT_EQ(RecalcOrderTotal(c).outcome, ChargeOutcome::Done);
        } else {
            ASSERT_EQ(RecalcAmtRate(c).outcome, ChargeOutcome::Done);
        }
        const QString status = q.value(2).toString();
        if (status != u"5") { // a cancelled reservation keeps no rent
            EXPECT_EQ(q.value(12).toLongLong(), standard) << "the standard rent";
            EXPECT_EQ(q.value(13).toLongLong(), QString(c.rent).remove(u',').toLongLong()) << "the rent";
            EXPECT_EQ(q.value(17).toLongLong(), QString(c.discountAmt).remove(u',').toLongLong()) << "the discount";
        }
        const qint64 total = c.totalTag.toLongLong();
        EXPECT_EQ(q.value(15).toLongLong(), total) << "the total";
        const qint64 paid = q.value(16).toLongLong();
        if (status == u"4")
            EXPECT_EQ(paid, total) << "a completed rental is paid in full";
        else
            EXPECT_LE(paid, total);
        ++priced;
    }
    EXPECT_EQ(priced, 30);
}

TEST_F(DemoContractsTest, TheContractListHasHalfAYearOfHistory) {
    // Every counter of the contract list and every tab has rows, and no car carries two rentals at once.
    ASSERT_TRUE(OpenDB());
    RentCounters c{};
    ASSERT_TRUE(ReadRentCounters(RentCounterAgent(0), DemoMadeAt(shopDb()).date(), &c));
    CloseDB();
    EXPECT_GE(c[0], 200);
    for (int i : {4, 5, 6, 7, 8, 9})
        EXPECT_GT(c[i], 0) << i;
    EXPECT_GE(count(QStringLiteral("OrderStatus IN ('3', '4', '5') AND S_Dt < (SELECT to_char(RegDt - interval '150 days', "
                                   "'YYYY-MM-DD') FROM Setup)")),
              10);
    EXPECT_GE(count(QStringLiteral("OrderStatus = '3' AND OutDt < (SELECT to_char(date_trunc('month', RegDt), 'YYYY-MM-DD') FROM Setup)")),
              5);
    EXPECT_GE(count(QStringLiteral("OrderStatus IN ('3', '4') AND SgCheck = '1' AND InSuCorpCd IS NOT NULL")), 5);
    EXPECT_GE(count(QStringLiteral("OrderStatus IN ('3', '4') AND SgCheck = '2'")), 5);
    EXPECT_EQ(shopScalar(QStringLiteral(
                             "SELECT count(*) FROM RentOrder a JOIN RentOrder b ON a.CarID = b.CarID AND a.OrderID < b.OrderID "
                             "WHERE a.OrderStatus NOT IN ('1', '5') AND b.OrderStatus NOT IN ('1', '5') "
                             "AND a.S_Dt || a.S_Time || a.S_Min < b.E_Dt || b.E_Time || b.E_Min "
                             "AND b.S_Dt || b.S_Time || b.S_Min < a.E_Dt || a.E_Time || a.E_Min"))
                  .toInt(),
              0);
}

TEST_F(DemoContractsTest, NumbersComeFromTheCounterOfTheirRegistrationDay) {
    // Letter by rent kind, the registration day, and per day 00001 upwards without gaps in the
    // order of registration; the counter rows hold each day's last number.
    EXPECT_EQ(
        count(QStringLiteral("OrderNo <> substr('SBMLT', SgCheck::int + 1, 1) || to_char(RegDt, 'YYYYMMDD') "
                             "|| lpad((row_number_of_day)::text, 5, '0')")
                  .replace(QStringLiteral("row_number_of_day"),
                           QStringLiteral("(SELECT count(*) FROM RentOrder AS X WHERE X.RegDt::date = "
                                          "RentOrder.RegDt::date AND X.RegDt <= RentOrder.RegDt)"))),
        0);
    EXPECT_EQ(
        shopScalar(QStringLiteral(
                       "SELECT count(*) FROM OrderNoCounter AS C WHERE C.LastCode <> "
                       "(SELECT max(substr(OrderNo, 2)) FROM RentOrder WHERE RegDt::date = C.CounterDay)"))
            .toInt(),
        0);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM OrderNoCounter")).toInt(),
              shopScalar(QStringLiteral("SELECT count(DISTINCT RegDt::date) FROM RentOrder")).toInt());
}

TEST_F(DemoContractsTest, EveryContractReadsBackForTheWindow) {
    QSqlQuery q =
        shopSql(QStringLiteral("SELECT OrderID, OrderNo, OrderStatus FROM RentOrder ORDER BY OrderID"));
    ASSERT_TRUE(OpenDB());
    int contracts = 0, early = 0, red = 0;
    while (q.next()) {
        ++contracts;
        const int id = q.value(0).toInt();
        DbRecordset row;
        ASSERT_EQ(ReadRentOrder(id, &row), WriteResult::Done) << id;
        EXPECT_EQ(row.text(u"OrderNo"), q.value(1).toString());
        EXPECT_FALSE(OrderStatusChoices(row.text(u"OrderStatus")).isEmpty()) << id;
        EXPECT_FALSE(row.text(u"OrderStatusNm").isEmpty()) << id;
        EXPECT_FALSE(row.text(u"AdminNm").isEmpty()) << id;
        // The car or, for a reservation by model, the model.
        EXPECT_FALSE((row.isNull(u"RCarSubID") ? row.text(u"CarNo") : row.text(u"RCarSubIDNm")).isEmpty())
            << id;
        EXPECT_FALSE(LoadedPeriodText(row.text(u"OrderPeriod"), row.text(u"S_Dt"), row.text(u"S_Time"),
                                      row.text(u"S_Min"), row.text(u"E_Dt"), row.text(u"E_Time"),
                                      row.text(u"E_Min"), row.isNull(u"S_Dt"), row.isNull(u"E_Dt"))
                         .isEmpty())
            << id;
        for (const char* party : {"CustCd", "DriCustCd", "DriCustCdSub"}) {
            const int cust = row.value(QString::fromLatin1(party)).toInt();
            if (cust == 0)
                continue;
            DbRecordset p;
            EXPECT_EQ(ReadOrderParty(cust, true, &p), WriteResult::Done) << id << party;
        }
        early +=
            IsEarlyReturn(row.text(u"OutDt"), row.text(u"E_Dt"), row.text(u"E_Time"), row.text(u"E_Min"));
        QList<PaymentRow> payments;
        ASSERT_TRUE(ReadOrderPayments(id, &payments));
        const PaymentSummary s = SummarizePayments(payments, row.text(u"OrderToTalAmt"), QStringLiteral("0"),
                                                   row.text(u"SgCheck"));
        for (const PaymentRow& r : s.rows)
            red += r.red;
    }
    // Nine of one kind each, six of the reservation list, and the bookings the hourly timetable's
    // demo adds on four cars of five.
    EXPECT_GE(contracts, 9 + 19);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(red, 2); // the claim losses of two insurance replacements
    const int longTerm =
        shopScalar(QStringLiteral("SELECT OrderID FROM RentOrder WHERE SgCheck = '3' AND OrderID IN "
                                  "(SELECT OrderID FROM EstimateSub)"))
            .toInt();
    qint64 claimed = 0;
    ASSERT_TRUE(ReadClaimedAmount(longTerm, &claimed));
    EXPECT_EQ(claimed, 1200000);
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(DemoContractsTest, EachOpensInTheContractWindowThroughTheLoader) {
    QSqlQuery q = shopSql(QStringLiteral("SELECT OrderID, OrderNo, OrderStatus, SgCheck FROM RentOrder ORDER BY OrderID"));
    int opened = 0;
    while (q.next()) {
        const int id = q.value(0).toInt();
        ASSERT_TRUE(OpenStoredOrder(id, QStringLiteral("frmRentList"))) << id;
        dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing();
        ASSERT_NE(w, nullptr);
        ++opened;
        const OrderModel& m = *w->model();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(m.tag(OrderKey::orderKey), QString::number(id));
        EXPECT_EQ(m.text(OrderKey::orderNo), q.value(1).toString());
        EXPECT_EQ(m.tag(OrderKey::status), q.value(2).toString()) << id;
        EXPECT_EQ(m.text(OrderKey::rentType), q.value(3).toString()) << id;
        EXPECT_FALSE(m.text(OrderKey::renterName).isEmpty()) << id;
        EXPECT_FALSE(m.text(OrderKey::paid).isEmpty()) << id;
        // What a save would write is readable: no field the loader filled is malformed.
        EXPECT_EQ(OrderColumnValues(m, false).bad, nullptr) << id;
        EXPECT_FALSE(gBusy);
    }
    EXPECT_EQ(opened, shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder")).toInt());
    if (dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing())
        delete w;
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// Every contract shows its stored dispatcher and returner by name in the staff boxes, opened one
// after another in the one window as the office opens them; a member who has left the office (the
// demo's 윤하은) shows by name too.
TEST_F(DemoContractsTest, StoredStaffShowByNameInTheStaffBoxes) {
    const int left = shopScalar(QStringLiteral("SELECT AdminCd FROM Admin WHERE UseType = '1' LIMIT 1")).toInt();
    ASSERT_GT(left, 0);
    const int changed = shopScalar(QStringLiteral(
        "WITH one AS (SELECT OrderID FROM RentOrder WHERE OutAdminCd IS NOT NULL ORDER BY OrderID LIMIT 1) "
        "UPDATE RentOrder r SET OutAdminCd = ? FROM one WHERE r.OrderID = one.OrderID RETURNING r.OrderID"),
        {left}).toInt();
    ASSERT_GT(changed, 0);
    QSqlQuery q = shopSql(QStringLiteral(
        "SELECT r.OrderID, r.InAdminCd, i.AdminNm, r.OutAdminCd, o.AdminNm FROM RentOrder r "
        "LEFT JOIN Admin i ON i.AdminCd = r.InAdminCd LEFT JOIN Admin o ON o.AdminCd = r.OutAdminCd ORDER BY r.OrderID"));
    int shown = 0;
    while (q.next()) {
        const int id = q.value(0).toInt();
        ASSERT_TRUE(OpenStoredOrder(id, QStringLiteral("frmRentList"))) << id;
        dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing();
        ASSERT_NE(w, nullptr);
        for (int side = 0; side < 2; ++side) {
            if (q.value(1 + 2 * side).isNull())
                continue;
            auto* box = w->findChild<QComboBox*>(QStringLiteral("CbAdmin_%1").arg(side));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->currentData().toInt(), q.value(1 + 2 * side).toInt()) << id << " side " << side;
            EXPECT_EQ(box->currentText(), q.value(2 + 2 * side).toString()) << id << " side " << side;
            ++shown;
        }
    }
    EXPECT_GT(shown, 100);
    if (dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing())
        delete w;
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(DemoContractsTest, LoadedAndSavedUnchangedEachKeepsEveryColumn) {
    // A contract opened and stored again without an edit (say, to look at it and press F2) keeps
    // every column but the update's own stamps. The guarantee staff of a general rental, Null as
    // inserted, is written as "0" (none chosen) by every update.
    const QString row = QStringLiteral(
        "SELECT (to_jsonb(r) - 'updateadmincd' - 'updatedt' - 'editdt' || jsonb_build_object('sginpaydt', "
        "CASE WHEN SgCheck = '1' THEN SgInPayDt ELSE COALESCE(SgInPayDt, '0') END))::text "
        "FROM RentOrder r WHERE OrderID = ?");
    QSqlQuery q = shopSql(QStringLiteral("SELECT OrderID FROM RentOrder ORDER BY OrderID"));
    int saved = 0;
    while (q.next()) {
        const int id = q.value(0).toInt();
        const QString before = shopScalar(row, {id}).toString();
        ASSERT_TRUE(OpenStoredOrder(id, QStringLiteral("frmRentList"))) << id;
        dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing();
        ASSERT_NE(w, nullptr);
        // The save's period rule lets every demo contract be saved again, the open long-term ones too.
        const OrderModel& m = *w->model();
        EXPECT_FALSE(StoredPeriodFault(ContractPeriod(m), m.tag(OrderKey::status), m.text(OrderKey::rentType)))
            << id;
        ASSERT_TRUE(OpenDB());
        {
            DbTransaction tx;
            ASSERT_EQ(Sp_SetOrder(*w->model(), false), WriteResult::Done) << id;
            ASSERT_TRUE(tx.commit());
        }
        CloseDB();
        ++saved;
        EXPECT_EQ(shopScalar(row, {id}).toString(), before) << id;
    }
    EXPECT_EQ(saved, shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder")).toInt());
    EXPECT_GE(saved, 9);
    if (dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing())
        delete w;
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(DemoContractsTest, TheStoredDiscountNameStaysUntilTheListIsChosen) {
    const int id = shopScalar(QStringLiteral("SELECT OrderID FROM RentOrder WHERE OrderRateNm = '우수고객'")).toInt();
    ASSERT_TRUE(OpenStoredOrder(id, QStringLiteral("frmRentList")));
    OrderModel& m = *dlgUpdateOrderStep2::existing()->model();
    // The list names the stored discount, never "- 할인 -" beside its rate.
    EXPECT_GT(m.position(OrderKey::discountChoice), 0);
    EXPECT_EQ(m.text(OrderKey::discountChoice), QStringLiteral("우수고객"));
    EXPECT_EQ(OrderColumnValues(m, false).values.value(QStringLiteral("OrderRateNm")).toString(),
              QStringLiteral("우수고객"));
    m.choose(OrderKey::discountChoice, 1);
    m.choose(OrderKey::discountChoice, 0); // "- 할인 -" chosen on purpose
    EXPECT_TRUE(OrderColumnValues(m, false).values.value(QStringLiteral("OrderRateNm")).isNull());
    delete dlgUpdateOrderStep2::existing();
}

} // namespace

namespace {

// Two rentals that are out carry car-condition marks of the stored form and a dispatch fuel level.
TEST_F(DemoContractsTest, TwoRentalsOutCarryConditionMarks) {
    EXPECT_EQ(count(QStringLiteral("OrderStatus = '2' AND length(CarImgStatus) = 42 AND CarImgStatus ~ '^[01]+$' "
                                   "AND CarImgStatus LIKE '%1%' AND PreOil BETWEEN 0 AND 100")),
              2);
}

} // namespace

namespace {

TEST_F(DemoContractsTest, TheReservationListShowsEveryLabel) {
    ASSERT_TRUE(OpenDB());
    ReservationFilter all;
    all.tab = 0;
    const ListQuery q = ReservationListQuery(all);
    QSet<QString> cars;
    ASSERT_TRUE(ReadReplacementCars(&cars));
    CloseDB();
    const QString now = MinuteStamp(QDateTime::fromString(
        shopScalar(QStringLiteral("SELECT to_char(RegDt, 'YYYY-MM-DD HH24:MI') FROM Setup")).toString(),
        QStringLiteral("yyyy-MM-dd HH:mm")));
    QSet<int> seen;
    QSqlQuery rows = shopSql(q.sql(), q.params);
    while (rows.next())
        seen << int(LabelWithReplacement(LabelForRow(rows.value(37).toString(), rows.value(38).toString(), now),
                                     rows.value(6).toString(), rows.value(35).toString(), cars));
    for (ReservationLabel l : {ReservationLabel::Over, ReservationLabel::Waiting, ReservationLabel::Temporary,
                               ReservationLabel::Cancelled, ReservationLabel::Replacement})
        EXPECT_TRUE(seen.contains(int(l))) << LabelWord(l).toStdString();
}

} // namespace

namespace {

// No car of the demo is booked twice: no car carries two rentals out, and every contract that holds
// a car finds it free over its own period by the busy rule with itself left out.
TEST_F(DemoContractsTest, NoCarIsOutOnTwoContractsAtOnce) {
    // The database's rules against two holds of one car and a car out twice are in place.
    EXPECT_TRUE(shopScalar(QStringLiteral("SELECT dbo.sp_AddCarHoldRule()")).toBool());
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM (SELECT CarID FROM RentOrder WHERE OrderStatus = '2' "
                                        "AND CarID IS NOT NULL GROUP BY CarID HAVING count(*) > 1) AS twice"))
                  .toInt(),
              0);
    QSqlQuery q = shopSql(QStringLiteral("SELECT OrderID, OrderNo FROM RentOrder WHERE OrderStatus IN ('0', '2') "
                                         "AND CarID IS NOT NULL ORDER BY OrderID"));
    ASSERT_TRUE(OpenDB());
    int held = 0;
    while (q.next()) {
        const int id = q.value(0).toInt();
        HeldCar car;
        bool found = false;
        ASSERT_TRUE(ReadHeldCar(id, &car, &found));
        ASSERT_TRUE(found);
        if (car.period.kind != RentPeriod::Full)
            continue;
        ++held;
        BusyCarRule rule;
        rule.period = car.period;
        rule.excludeOrderId = id;
        rule.excludeWholly = true;
        QVariantList params{car.carId};
        ASSERT_TRUE(OpenRs(QStringLiteral("SELECT CAST(? AS integer) IN (") + BusyCarsSql(rule, &params) +
                               QStringLiteral(") AS Busy"),
                           params));
        EXPECT_FALSE(gRs.value(u"Busy").toBool()) << q.value(1).toString().toStdString();
    }
    CloseDB();
    EXPECT_GE(held, 20);
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// Under the demo's own settings (licence required, renter and driver panels) a clerk who opens a
// reservation and only adds to its remark saves it without being asked for anything first.
TEST_F(DemoContractsTest, AReservationSavesAfterARemarkWithoutDemandingMore) {
    gAdminCd = shopScalar(QStringLiteral("SELECT AdminCd FROM Admin WHERE LoginID = 'admin'")).toInt();
    ReadSetupData();
    ASSERT_EQ(GetStpType9(), QStringLiteral("1"));
    const AutoSmsSender previous = SetAutoSmsSender([](const AutoSms&) {});
    QSqlQuery q = shopSql(
        QStringLiteral("SELECT OrderID, OrderNo FROM RentOrder WHERE OrderStatus IN ('0', '9') ORDER BY OrderID"));
    int saved = 0;
    while (q.next()) {
        const int id = q.value(0).toInt();
        SCOPED_TRACE(q.value(1).toString().toStdString());
        ASSERT_TRUE(OpenStoredOrder(id, QStringLiteral("frmRentList")));
        dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing();
        ASSERT_NE(w, nullptr);
        OrderModel& m = *w->model();
        m.setText(OrderKey::remark, m.text(OrderKey::remark) + QStringLiteral(" 도착 시간 확인"));
        msgs.clear();
        EXPECT_TRUE(w->SaveOrder());
        ASSERT_EQ(msgs.count(), 1) << msgs.shown().first().title.toStdString() << " "
                                   << msgs.shown().first().text.toStdString();
        EXPECT_EQ(msgs.last().title, QStringLiteral("대여 수정완료"));
        EXPECT_TRUE(shopScalar(QStringLiteral("SELECT Remark FROM RentOrder WHERE OrderID = ?"), {id})
                        .toString()
                        .endsWith(QStringLiteral("도착 시간 확인")));
        ++saved;
        if (dlgUpdateOrderStep2* open = dlgUpdateOrderStep2::existing())
            delete open;
    }
    SetAutoSmsSender(previous);
    EXPECT_GE(saved, 10);
}

// Every counter of the day's list counts the rows its tab lists on the demo shop (반납지연 once
// counted today's late returns only while its list showed the earlier ones too).
TEST_F(DemoContractsTest, EachDayCounterCountsWhatItsListShows) {
    frmRenterTypeSub f;
    ASSERT_TRUE(ShowActivated(f));
    f.countRows(); // the counters come with the reads after the first window
    auto counter = [&f](int panel) {
        const QString text = f.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(panel))->text();
        const int colon = text.indexOf(QLatin1Char(':'));
        EXPECT_TRUE(colon > 0 && text.endsWith(QStringLiteral("건"))) << text.toStdString();
        return text.mid(colon + 1).chopped(1).remove(QLatin1Char(',')).trimmed().toInt();
    };
    auto listed = [&f](int tab, int state) {
        f.findChild<QTabWidget*>(QStringLiteral("TabControl"))->setCurrentIndex(tab);
        f.findChild<QComboBox*>(QStringLiteral("CbOrderType"))->setCurrentIndex(state);
        f.BtnSerch_Click();
        f.countRows();
        return f.grid()->sheet()->maxRows();
    };
    const struct {
        int panel, tab, state;
        const char* what;
    } cases[] = {{0, 0, 0, "전체배차"}, {1, 0, 1, "배차예정"}, {2, 0, 2, "배차완료"},
                 {3, 2, 0, "배차지연"}, {5, 1, 0, "반납예정"}, {7, 3, 0, "반납지연"}};
    for (const auto& c : cases)
        EXPECT_EQ(counter(c.panel), listed(c.tab, c.state)) << c.what;
    EXPECT_EQ(counter(4), counter(5) + counter(6)) << "전체반납: due and returned today";
    // The demo has late returns and late dispatches to count.
    EXPECT_GE(counter(7), 1);
    EXPECT_GE(counter(3), 1);
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
