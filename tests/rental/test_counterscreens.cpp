// The counter's screens on the demo shop as a clerk meets them: the return proposed from the
// rental list, the contract window's 닫기 past a box's check, the car change with no car free, the
// period discount's own name, a payment's collector corrected at another login, and an amount box
// that says what it left out.
#include "DemoMoment.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "TypeText.h"

#include "core/db/DBConnect.h"
#include "core/db/Migrations.h"
#include "core/settings/OfficeClock.h"
#include "core/app/OpenForms.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "core/app/WidgetTag.h"
#include "rental/contract/OrderRecord.h"
#include "rental/contract/ui/OpenOrder.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "rental/lists/ui/frmRenter.h"
#include "rental/payments/ui/dlgUpdatePayment.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QToolTip>
#include <QTreeWidget>
#include <memory>

namespace {

using K = OrderKey;

QString u(const char* s) {
    return QString::fromUtf8(s);
}

class CounterScreensTest : public DbTest {
protected:
    MessageCapture msgs;
    QTemporaryDir home;
    std::unique_ptr<FixedClock> clock;
    AutoSmsSender smsBefore;

    void SetUp() override {
        DbTest::SetUp();
        qputenv("ORVESSA_HOME", home.path().toUtf8());
        if (shopScalar(QStringLiteral("SELECT count(*) FROM Agent")).toInt() == 0) {
            ASSERT_TRUE(OpenDB());
            const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
            CloseDB();
            ASSERT_TRUE(r.ok) << r.message.toStdString();
        }
        // The office's minute as the demo was made, held still for "now", past a midnight too.
        const QDateTime now = DemoMadeAt(shopDb());
        clock = std::make_unique<FixedClock>(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()), now.timeZone()));
        ReadSetupData();
        smsBefore = SetAutoSmsSender([](const AutoSms&) {});
        gAdminCd = 1; // 김관리
        gAgentCd = 0;
        gBusy = false;
    }
    void TearDown() override {
        if (dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing())
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetOpenFormLookup({});
        SetAutoSmsSender(smsBefore);
        CloseDB();
        gBusy = false;
        clock.reset();
        qunsetenv("ORVESSA_HOME");
        DbTest::TearDown();
    }
    QString day(int offset) const { return OfficeToday().addDays(offset).toString(QStringLiteral("yyyy-MM-dd")); }
    QString minute(const QDateTime& t) const { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm")); }
    // The demo's rental of 박태윤 on 34허1201, out and due back; no booking of the car follows it.
    int outRental() {
        return shopScalar(QStringLiteral("SELECT R.OrderID FROM RentOrder R JOIN Car C ON C.CarID = R.CarID "
                                         "WHERE C.CarNo = '34허1201' AND R.OrderStatus = '2'"))
            .toInt();
    }
    dlgUpdateOrderStep2* openShown(int orderId) {
        EXPECT_TRUE(OpenStoredOrder(orderId, QStringLiteral("RENT")));
        dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing();
        if (!w)
            return nullptr;
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    bool shownTitled(const char* title) const {
        for (const MsgRequest& m : msgs.shown())
            if (m.title == u(title))
                return true;
        return false;
    }
};

} // namespace

// 반납처리 from the rental list proposes a return the save takes: "now" unless the car goes out
// after it, then the planned end, or the dispatch itself when the planned end lies before it.
TEST_F(CounterScreensTest, TheListsReturnProposesAMomentTheSaveTakes) {
    const int id = outRental();
    ASSERT_NE(id, 0);
    const QDateTime now = OfficeNow();
    struct Case {
        const char* name;
        int outDay;
        const char* outTime;
        int endDay;
        const char* endHour;
        const char* proposed; // "end", "out" or "now"
    };
    const Case cases[] = {
        {"dispatched tomorrow", 1, "10:00", 1, "20", "end"},
        {"dispatched tomorrow, due back before", 1, "10:00", 1, "09", "out"},
        {"dispatched yesterday", -1, "10:00", 1, "20", "now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        const QString out = day(c.outDay) + u' ' + u(c.outTime);
        const QString end = day(c.endDay) + u' ' + u(c.endHour) + QStringLiteral(":00");
        shopSql(QStringLiteral("UPDATE RentOrder SET InDt = ?, E_Dt = ?, E_Time = ?, E_Min = '00' WHERE OrderID = ?"),
                {out, day(c.endDay), u(c.endHour), id});
        const QString expected = QString::fromUtf8(c.proposed) == u"end"   ? end
                                 : QString::fromUtf8(c.proposed) == u"out" ? out
                                                                            : minute(now);
        gAdminCd = 0; // the built-in login, which every list shows its rows to
        frmRenter list;
        SetOpenFormLookup([&list](const QString& form) { return form == u"frmRenter" ? static_cast<QWidget*>(&list) : nullptr; });
        ASSERT_TRUE(ShowActivated(list));
        list.countRows();
        int row = 0;
        for (int r = 1; r <= list.grid()->sheet()->maxRows() && row == 0; ++r)
            if (GetCellText(list.grid(), 1, r).trimmed() == QString::number(id))
                row = r;
        ASSERT_NE(row, 0);
        list.grid()->setActiveCell(1, row);
        list.BtnFunc_Click(0);
        dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->model()->text(K::returnTime), expected);

        // The save stores it as proposed (every question answered yes), with no word about its order.
        w->BtnFunc_Click(0);
        EXPECT_FALSE(shownTitled("반납일시 오류!!!"));
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT OutDt FROM RentOrder WHERE OrderID = ?"), {id}).toString(), expected);
        shopSql(QStringLiteral("UPDATE RentOrder SET OrderStatus = '2', OutDt = NULL, OutAdminCd = NULL WHERE OrderID = ?"),
                {id});
        delete dlgUpdateOrderStep2::existing();
        SetOpenFormLookup({});
    }
}

// With the planned return hour empty, 닫기(E) closes the window: the hour box's check that runs when
// the clerk leaves it for another box does not run on the way to 닫기, nor on Esc.
TEST_F(CounterScreensTest, CloseClosesWhateverTheBoxLeftHolds) {
    const struct {
        const char* name;
        const char* goTo; // the control clicked, or "Esc"
        bool closes;
    } cases[] = {
        {"닫기", "BtnFunc_1", true},
        {"Esc", "Esc", true},
        {"another box", "txtUpdate_0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        dlgUpdateOrderStep2* w = openShown(outRental());
        ASSERT_NE(w, nullptr);
        auto* hour = w->findChild<QLineEdit*>(QStringLiteral("txtEDt_1"));
        hour->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(hour->hasFocus());
        hour->clear();
        QPointer<dlgUpdateOrderStep2> alive(w);
        if (u(c.goTo) == u"Esc")
            QTest::keyClick(hour, Qt::Key_Escape);
        else
            QTest::mouseClick(w->findChild<QWidget*>(u(c.goTo)), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const bool shownStill = alive && alive->isVisible();
        EXPECT_EQ(shownStill, !c.closes);
        EXPECT_EQ(shownTitled("반납시간"), !c.closes);
        if (alive)
            delete alive.data();
    }
}

// "변경" beside the car number says when no other car of the model is free, and opens the list
// when one is.
TEST_F(CounterScreensTest, TheCarChangeSaysWhenNoCarIsFree) {
    const struct {
        const char* carNo; // a rental out on this car
        bool free;
    } cases[] = {{"33하7070", false}, {"67허3310", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carNo);
        msgs.clear();
        const int id = shopScalar(QStringLiteral("SELECT R.OrderID FROM RentOrder R JOIN Car C ON C.CarID = R.CarID "
                                                 "WHERE C.CarNo = ? AND R.OrderStatus = '2'"),
                                  {u(c.carNo)})
                           .toInt();
        dlgUpdateOrderStep2* w = openShown(id);
        ASSERT_NE(w, nullptr);
        w->findChild<QPushButton*>(QStringLiteral("BtnChangeRentCar"))->click();
        auto* tree = w->findChild<QWidget*>(QStringLiteral("PlTreeView_0"));
        EXPECT_EQ(tree->isVisible(), c.free);
        if (c.free) {
            EXPECT_EQ(msgs.count(), 0);
        } else {
            ASSERT_EQ(msgs.count(), 1);
            EXPECT_EQ(msgs.last().text, u("변경 가능한 차량이 없습니다"));
            EXPECT_EQ(msgs.last().title, u("차량 변경"));
        }
        delete w;
    }
}

// A period discount larger than the renter's level rate is applied, shown and stored under its own
// name, never the level's; the level's rate keeps the level's name.
TEST_F(CounterScreensTest, APeriodDiscountKeepsItsOwnName) {
    // 우수고객 5 %; the demo's period discount of next month 7 %. The rental without it starts after
    // the period: a few days from now already lie in it at a month's end.
    const QString regular = shopScalar(QStringLiteral("SELECT CustCd FROM Customer WHERE CustLevel = "
                                                      "(SELECT BasicCd FROM BasicCode WHERE Value1 = '우수고객') "
                                                      "ORDER BY CustCd LIMIT 1"))
                                .toString();
    QSqlQuery period = shopSql(QStringLiteral("SELECT DisSDt, DisEDt FROM RentCharge_Discount WHERE RDStatus = '0'"));
    ASSERT_FALSE(regular.isEmpty());
    ASSERT_TRUE(period.next());
    const QDate periodStart = QDate::fromString(period.value(0).toString(), Qt::ISODate);
    const QDate periodEnd = QDate::fromString(period.value(1).toString(), Qt::ISODate);
    ASSERT_TRUE(periodStart.isValid() && periodEnd.isValid());
    const struct {
        QString start;
        const char* rate;
        const char* name;
    } cases[] = {{periodStart.addDays(9).toString(Qt::ISODate), "7", "기간할인"},
                 {periodEnd.addDays(1).toString(Qt::ISODate), "5", "우수고객"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toStdString());
        ASSERT_TRUE(OpenDirectEntry(u("대여 접수"), QStringLiteral("RENT"), false));
        dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing();
        ASSERT_NE(w, nullptr);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        OrderModel& m = *w->model();
        m.setTag(K::renterName, regular);
        m.setText(K::renterName, u("장명자"));
        w->refillDiscounts(shopScalar(QStringLiteral("SELECT CustLevel FROM Customer WHERE CustCd = ?"), {regular.toInt()}).toString());
        m.setText(K::startDate, c.start);
        m.setText(K::endDate, QDate::fromString(c.start, Qt::ISODate).addDays(2).toString(Qt::ISODate));
        w->BtnRateApply_Click();
        EXPECT_EQ(m.text(K::discountRate).trimmed(), u(c.rate));
        EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("CbRateApply"))->currentText(), u(c.name));
        EXPECT_EQ(OrderColumnValues(m, true).values.value(QStringLiteral("OrderRateNm")).toString(), u(c.name));
        delete w;
    }
}

// 수납내역 수정 at a second login shows the collector stored with the payment, stores the one the
// clerk chooses there with the clerk apart as its editor, and refuses a save over another desk's.
TEST_F(CounterScreensTest, APaymentsCollectorIsTheStoredOne) {
    const int payId = shopScalar(QStringLiteral("SELECT min(OrderPayID) FROM OrderPayment WHERE AdminCd = 3")).toInt();
    ASSERT_NE(payId, 0);
    gAdminCd = 2; // 이사용 at the second workstation
    auto open = [&] {
        auto d = std::make_unique<dlgUpdatePayment>(false);
        d->setCorrection(QString(), u("0"));
        EXPECT_TRUE(d->Sp_GetPayment(payId));
        EXPECT_TRUE(ShowActivated(*d));
        return d;
    };
    {
        auto d = open();
        auto* collector = d->findChild<QComboBox*>(QStringLiteral("CbAdmin"));
        EXPECT_EQ(collector->currentText().trimmed(), u("박배차"));
        collector->setCurrentIndex(collector->findText(u("정예린")));
        d->BtnFunc_Click(0);
        EXPECT_TRUE(shownTitled("입금내역 수정완료"));
    }
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT AdminCd FROM OrderPayment WHERE OrderPayID = ?"), {payId}).toInt(), 4);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT UpdateAdminCd FROM OrderPayment WHERE OrderPayID = ?"), {payId}).toInt(), 2);
    // Opened again: the collector chosen last.
    {
        auto d = open();
        EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("CbAdmin"))->currentText().trimmed(), u("정예린"));
        // Another desk corrects the payment meanwhile: this save stores nothing over it.
        shopSql(QStringLiteral("UPDATE OrderPayment SET AdminCd = 5 WHERE OrderPayID = ?"), {payId});
        auto* collector = d->findChild<QComboBox*>(QStringLiteral("CbAdmin"));
        collector->setCurrentIndex(collector->findText(u("한서윤")));
        msgs.clear();
        msgs.answer(MsgAnswer::No);
        d->BtnFunc_Click(0);
        EXPECT_FALSE(shownTitled("입금내역 수정완료"));
        EXPECT_GE(msgs.count(), 1);
    }
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT AdminCd FROM OrderPayment WHERE OrderPayID = ?"), {payId}).toInt(), 5);
}

// "4만5천" typed into an amount box of the payment dialog or the contract window never stands as 45
// unseen: the box keeps its digits and a note at it names the box and what it left out; pasted,
// the box stays as it was. The box beside it is untouched.
TEST_F(CounterScreensTest, AnAmountBoxSaysWhatItLeftOut) {
    const struct {
        const char* screen;
        const char* box;
        const char* caption;
        const char* neighbour;
    } cases[] = {{"payment", "txtUpdate_1", "입금금액", "txtUpdate_4"},
                 {"contract", "txtUpdate_3", "대여요금", "txtUpdate_0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        std::unique_ptr<dlgUpdatePayment> pay;
        QWidget* screen = nullptr;
        if (u(c.screen) == u"payment") {
            pay = std::make_unique<dlgUpdatePayment>(true);
            pay->presetNew({QString::number(outRental()), QString(), u("박태윤"), QString(), QString(), u("0")});
            pay->show();
            pay->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(pay.get()));
            screen = pay.get();
        } else {
            screen = openShown(outRental());
            ASSERT_NE(screen, nullptr);
        }
        auto* box = screen->findChild<QLineEdit*>(u(c.box));
        auto* neighbour = screen->findChild<QLineEdit*>(u(c.neighbour));
        neighbour->setText(u("곁의 내용"));
        box->setFocus();
        box->clear();
        QToolTip::hideText();
        TypeText(box, u("4만"));
        EXPECT_EQ(box->text(), u("4"));
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), u(c.caption) + u(" : 숫자만 입력하실 수 있습니다. \"만\"은(는) 입력되지 않았습니다."));
        // Pasted, the box stays as it was.
        box->setText(u("45,000"));
        QApplication::clipboard()->setText(u("4만5천"));
        box->selectAll();
        box->paste();
        EXPECT_EQ(box->text(), u("45,000"));
        EXPECT_EQ(QToolTip::text(),
                  u(c.caption) + u(" : 숫자만 입력하실 수 있습니다. 붙여넣은 \"4만5천\"은(는) 입력되지 않았습니다."));
        EXPECT_EQ(neighbour->text(), u("곁의 내용"));
        EXPECT_EQ(msgs.count(), 0);
        QToolTip::hideText();
        if (u(c.screen) == u"contract")
            delete dlgUpdateOrderStep2::existing();
    }
}
