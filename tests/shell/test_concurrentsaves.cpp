// Two workstations on one record, and saves that meet a broken link, through the five windows that
// edit a stored row (contract, customer, vehicle, payment, tax invoice): a row saved elsewhere after
// the window loaded it is never overwritten, and a save cut off by the link says what became of it.
// The other workstation is a second connection in a thread of its own (SecondDesk); the broken link
// is a relay that cuts the program's connection at its commit (LinkCutProxy) or the other desk
// ending the save's server session while the save waits for its lock.
#include "LinkCutProxy.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "SecondDesk.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "core/app/WidgetTag.h"
#include "customers/CustomerPickStore.h"
#include "customers/PickerWriteBack.h"
#include "customers/ui/PickApply.h"
#include "customers/ui/dlgUpdateCustomer.h"
#include "fleet/vehicles/ui/dlgUpdateCar.h"
#include "money/tax/ui/dlgUpdateTax.h"
#include "rental/contract/OrderModel.h"
#include "rental/payments/PaymentStore.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "rental/payments/ui/dlgUpdatePayment.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <memory>

namespace {

using K = OrderKey;

// A resident registration number with a valid check digit.
QString regNo(const QString& twelve) {
    static const int w[12] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (twelve[i].unicode() - u'0') * w[i];
    return twelve.left(6) + u'-' + twelve.mid(6) + QString::number((11 - sum % 11) % 10);
}

QString textOf(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    ADD_FAILURE() << "no text box";
    return QString();
}

void setTextOf(QWidget* w, const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(text);
    else
        ADD_FAILURE() << "no text box";
}

// One open window on a stored row, as the clerk works it.
struct Window {
    std::function<void()> save;
    std::function<QString()> remark;
    std::function<void(const QString&)> setRemark;
    std::function<void(const QString&)> setOther; // another field the window writes
    std::function<bool()> saved;                  // the window reported a save and closed
    std::function<void()> close;
};

// One of the five: how its row is stored, where its remark and its other field live, how a window
// loads it.
struct Subject {
    const char* name;
    const char* table;
    const char* keyColumn;
    const char* otherColumn;
    QString otherValue; // as the window types it and the row then stores it
    std::function<int()> store;
    std::function<Window(int key)> open;
};

class ConcurrentSavesTest : public DbTest {
protected:
    MessageCapture msgs;
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(10, 0))};
    AutoSmsSender previousSender;
    int cash = 0, model = 0, seq = 0;

    void SetUp() override {
        DbTest::SetUp();
        for (const char* t : {"CashPayment", "OrderPayment", "TaxSub", "TaxMst", "RentOrder", "Car", "Customer",
                              "OrderNoCounter"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral(
            "INSERT INTO Setup (CompanyNm, OwnRegNo, RepreNm, Address1, Uptae, JongMok, AutoOrderNo, StpType2, "
            "LongPayType) VALUES ('오르베사렌터카', '123-45-67890', '김대표', '서울시 강남구', '서비스', "
            "'자동차임대', '1', '1', '0')"));
        ReadSetupData();
        ReadSmsSetup();
        previousSender = SetAutoSmsSender([](const AutoSms&) {});
        cash = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1, IsUse) VALUES ('03', '현금', "
                                         "'1') RETURNING BasicCd"))
                   .toInt();
        const int size = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('11', '중형') "
                                                   "RETURNING BasicCd"))
                             .toInt();
        model = shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm, CarType, RegDt) VALUES ('쏘나타', ?, "
                                          "now()) RETURNING CarSubID"),
                           {size})
                    .toInt();
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
    }
    void TearDown() override {
        if (dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing())
            delete w;
        SetAutoSmsSender(previousSender);
        CloseDB();
        gBusy = false;
        DbTest::TearDown();
    }

    int customer(const QString& name, const QString& twelve) {
        return shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, JuminNo, HPhoneNo, Remark, AdminCd, "
                                         "RegDt) VALUES (?, ?, '010-2222-3333', '처음 비고', 0, now()) "
                                         "RETURNING CustCd"),
                          {name, regNo(twelve)})
            .toInt();
    }
    int contract() {
        const int renter = customer(QStringLiteral("김예약"), QStringLiteral("850101123456"));
        return shopScalar(QStringLiteral(
                              "INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, S_Dt, S_Time, S_Min, E_Dt, "
                              "E_Time, E_Min, CustCd, DriCustCd, OrderNm, HTelNo, OrderMoney, OrderToTalAmt, "
                              "Remark, RegDt) VALUES (?, '0', '0', '2026-12-20', '09', '00', '2026-12-22', "
                              "'09', '00', ?, ?, '김예약', '010-2222-3333', 120000, 120000, '처음 비고', now()) "
                              "RETURNING OrderID"),
                          {QStringLiteral("S20261218%1").arg(++seq, 5, 10, QChar(u'0')), renter, renter})
            .toInt();
    }
    int car() {
        return shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, CarSubID, LimitNo, CarYear, Remark, "
                                         "AdminCd, RegDt) VALUES (?, '1', ?, 5, '2024', '처음 비고', 0, now()) "
                                         "RETURNING CarID"),
                          {QStringLiteral("12하%1").arg(3400 + ++seq), model})
            .toInt();
    }
    int payment() {
        const int order = contract();
        PaymentInput in;
        in.orderId = order;
        in.lReqMonth = QStringLiteral("2026-12");
        in.paidDt = QStringLiteral("2026-12-18");
        in.paidType = cash;
        in.amount = 50000;
        in.remark = QStringLiteral("처음 비고");
        in.targetNm = QStringLiteral("김예약");
        int id = 0;
        EXPECT_TRUE(OpenDB());
        EXPECT_EQ(InsertPayment(in, &id), WriteResult::Done);
        CloseDB();
        return id;
    }
    int invoice() {
        const int key = shopScalar(QStringLiteral(
                                       "INSERT INTO TaxMst (TMakeType, OwnRegNo, Self_OwnRegNo, Self_CorpNm, "
                                       "Tar_OwnRegNo, Tar_CorpNm, BookNo, IndexNo, TMakeDt, TTaxType, TVatType, "
                                       "TPutType, PutAmt, PutVatAmt, PutTAmt, Remark, RegDt) VALUES ('1', "
                                       "'1234567890', '1234567890', '오르베사렌터카', '2208123456', '한빛물류', "
                                       "'20260012', ?, '2026-12-18', '0', '0', '0', 30000, 3000, 33000, "
                                       "'처음 비고', now()) RETURNING TaxCd"),
                                   {QStringLiteral("%1").arg(++seq, 6, 10, QChar(u'0'))})
                              .toInt();
        shopSql(QStringLiteral("INSERT INTO TaxSub (TaxCd, TaxSortIndex, TaxSubDt, TaxSubDtNm, TCnt, TDAmt, TPAmt, "
                               "TVAmt, RegDt) VALUES (?, 1, '2026-12-18', '차량대여', 3, 10000, 30000, 3000, now())"),
                {key});
        return key;
    }

    template <typename D> static Window dialogWindow(std::shared_ptr<D> d, const char* remark, const char* other) {
        Window w;
        w.save = [d] { d->BtnFunc_Click(0); };
        w.remark = [d, remark] { return textOf(d->template findChild<QWidget*>(QLatin1String(remark))); };
        w.setRemark = [d, remark](const QString& t) {
            setTextOf(d->template findChild<QWidget*>(QLatin1String(remark)), t);
        };
        w.setOther = [d, other](const QString& t) {
            setTextOf(d->template findChild<QWidget*>(QLatin1String(other)), t);
        };
        w.saved = [d] { return d->result() == QDialog::Accepted; };
        w.close = [d] { d->close(); };
        return w;
    }

    std::vector<Subject> subjects() {
        std::vector<Subject> out;
        out.push_back({"계약", "RentOrder", "OrderID", "HTelNo", QStringLiteral("010-7777-8888"),
                       [this] { return contract(); },
                       [](int key) {
                           QPointer<dlgUpdateOrderStep2> w = dlgUpdateOrderStep2::instance();
                           int id = key;
                           EXPECT_TRUE(w->Sp_GetOrder(id));
                           Window win;
                           win.save = [w] { w->SaveOrder(); };
                           win.remark = [w] { return w->model()->text(K::remark); };
                           win.setRemark = [w](const QString& t) { w->model()->setText(K::remark, t); };
                           win.setOther = [w](const QString& t) { w->model()->setText(K::renterMobile, t); };
                           win.saved = [w] { return !w || !w->isVisible(); };
                           win.close = [w] {
                               if (w)
                                   w->close();
                           };
                           return win;
                       }});
        out.push_back({"고객", "Customer", "CustCd", "HPhoneNo", QStringLiteral("010-7777-8888"),
                       [this] { return customer(QStringLiteral("이고객"), QStringLiteral("900202123456")); },
                       [](int key) {
                           auto d = std::make_shared<dlgUpdateCustomer>(false);
                           EXPECT_TRUE(d->Sp_GetCustomer(key));
                           return dialogWindow(d, "txtUpdate_12", "txtUpdate_3");
                       }});
        out.push_back({"차량", "Car", "CarID", "LimitNo", QStringLiteral("7"), [this] { return car(); },
                       [](int key) {
                           auto d = std::make_shared<dlgUpdateCar>(false);
                           EXPECT_TRUE(d->Sp_GetCar(key));
                           return dialogWindow(d, "txtUpdate_21", "txtUpdate_2");
                       }});
        out.push_back({"수납", "OrderPayment", "OrderPayID", "PaidAmt", QStringLiteral("60000"),
                       [this] { return payment(); },
                       [this](int key) {
                           auto d = std::make_shared<dlgUpdatePayment>(false);
                           d->setCorrection(
                               shopScalar(QStringLiteral("SELECT CashCd FROM OrderPayment WHERE OrderPayID = ?"), {key})
                                   .toString(),
                               QStringLiteral("0"));
                           EXPECT_TRUE(d->Sp_GetPayment(key));
                           return dialogWindow(d, "txtUpdate_2", "txtUpdate_1");
                       }});
        out.push_back({"세금계산서", "TaxMst", "TaxCd", "Tar_Email", QStringLiteral("tax@hanbit.kr"),
                       [this] { return invoice(); },
                       [](int key) {
                           auto d = std::make_shared<dlgUpdateTax>(false);
                           EXPECT_TRUE(d->Sp_GetTax(key));
                           return dialogWindow(d, "TxtTax_0", "LblEmail");
                       }});
        return out;
    }

    QString stored(const Subject& s, const char* column, int key) {
        return shopScalar(QStringLiteral("SELECT %1::text FROM %2 WHERE %3 = ?")
                              .arg(QLatin1String(column), QLatin1String(s.table), QLatin1String(s.keyColumn)),
                          {key})
            .toString();
    }
    int rows(const char* table) {
        return shopScalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table)).toInt();
    }
    bool shown(const QString& text) {
        for (const MsgRequest& r : msgs.shown())
            if (r.text.contains(text))
                return true;
        return false;
    }
    QString shownTexts() {
        QStringList t;
        for (const MsgRequest& r : msgs.shown())
            t << r.title + QStringLiteral(": ") + r.text;
        return t.join(QStringLiteral("\n"));
    }
};

// The other desk's remark, written in a transaction that it holds while this window's save runs:
// the save waits for it, meets the row as the other desk stored it, and refuses.
TEST_F(ConcurrentSavesTest, ARowSavedElsewhereSinceTheLoadIsNeverOverwritten) {
    const QString other = QStringLiteral("다른 창구에서 고친 비고");
    const QString mine = QStringLiteral("이 창에서 고친 비고");
    for (const Subject& s : subjects()) {
        SCOPED_TRACE(s.name);
        const int key = s.store();
        Window w = s.open(key);
        ASSERT_EQ(w.remark(), QStringLiteral("처음 비고"));
        msgs.clear();
        w.setRemark(mine);
        {
            SecondDesk desk(shopDb(),
                            {{QStringLiteral("UPDATE %1 SET Remark = ? WHERE %2 = ?")
                                  .arg(QLatin1String(s.table), QLatin1String(s.keyColumn)),
                              {other, key}}},
                            SecondDesk::Then::Commit);
            msgs.answer(MsgAnswer::No); // not loaded again yet
            w.save();
            desk.finish();
            EXPECT_TRUE(desk.sawWaiter()) << "the save did not wait for the other desk's row";
            EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
        }
        EXPECT_EQ(stored(s, "Remark", key), other);
        EXPECT_FALSE(w.saved());
        ASSERT_EQ(msgs.count(), 1) << shownTexts().toStdString();
        EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("수정확인 : 이 창을 연 뒤에 다른 곳에서")));
        EXPECT_EQ(msgs.last().buttons, MsgButtons::YesNo);
        EXPECT_EQ(w.remark(), mine); // "No": what the clerk typed stays on screen

        // Saving again is refused again; "Yes" shows the stored row.
        msgs.clear();
        w.save();
        EXPECT_EQ(stored(s, "Remark", key), other);
        ASSERT_EQ(msgs.count(), 1) << shownTexts().toStdString();
        EXPECT_EQ(w.remark(), other);

        // From the stored row, the clerk's own change is saved and the other desk's remark stays.
        msgs.clear();
        w.setOther(s.otherValue);
        w.save();
        EXPECT_TRUE(w.saved()) << shownTexts().toStdString();
        EXPECT_EQ(stored(s, "Remark", key), other);
        EXPECT_EQ(stored(s, s.otherColumn, key), s.otherValue);
        w.close();
    }
}

// The contract window's own writes (a reading at dispatch goes into the stored contract at once) are
// no change elsewhere for its next save; a reading over a contract changed elsewhere is refused.
TEST_F(ConcurrentSavesTest, TheContractWindowsOwnReadingIsNoChangeElsewhere) {
    const int key = contract();
    const int carId = car();
    shopSql(QStringLiteral("UPDATE RentOrder SET CarID = ? WHERE OrderID = ?"), {carId, key});
    const auto preMile = [&] {
        return shopScalar(QStringLiteral("SELECT PreMile::text FROM RentOrder WHERE OrderID = ?"), {key}).toString();
    };
    {
        QPointer<dlgUpdateOrderStep2> w = dlgUpdateOrderStep2::instance();
        int id = key;
        ASSERT_TRUE(w->Sp_GetOrder(id));
        w->model()->setText(K::startMile, QStringLiteral("12,345"));
        msgs.clear();
        w->BtnCarApply_Click(0);
        EXPECT_EQ(preMile(), QStringLiteral("12345")) << shownTexts().toStdString();
        w->model()->setText(K::remark, QStringLiteral("출발계기 반영 후"));
        msgs.clear();
        w->SaveOrder();
        EXPECT_TRUE(!w || !w->isVisible()) << shownTexts().toStdString();
        EXPECT_EQ(stored(subjects()[0], "Remark", key), QStringLiteral("출발계기 반영 후"));
    }
    QPointer<dlgUpdateOrderStep2> w = dlgUpdateOrderStep2::instance();
    int id = key;
    ASSERT_TRUE(w->Sp_GetOrder(id));
    shopSql(QStringLiteral("UPDATE RentOrder SET Remark = '다른 창구' WHERE OrderID = ?"), {key});
    w->model()->setText(K::startMile, QStringLiteral("13000"));
    msgs.clear();
    w->BtnCarApply_Click(0);
    EXPECT_EQ(preMile(), QStringLiteral("12345"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT Mile FROM Car WHERE CarID = ?"), {carId}).toLongLong(), 12345);
    ASSERT_EQ(msgs.count(), 2) << shownTexts().toStdString(); // the question, then the refusal
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("수정확인 : 이 창을 연 뒤에 다른 곳에서")));
    EXPECT_EQ(w->model()->text(K::remark), QStringLiteral("다른 창구")); // shown again
}

// The other desk holds the row while the save waits for it, and ends the save's server session: the
// link broke before the commit, so nothing is stored, the window says so and keeps the input, and
// the next save stores it once.
TEST_F(ConcurrentSavesTest, ALinkBrokenBeforeTheCommitSaysNothingWasStored) {
    const QString mine = QStringLiteral("이 창에서 고친 비고");
    for (const Subject& s : subjects()) {
        SCOPED_TRACE(s.name);
        const int key = s.store();
        Window w = s.open(key);
        msgs.clear();
        w.setRemark(mine);
        {
            SecondDesk desk(shopDb(),
                            {{QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? FOR UPDATE")
                                  .arg(QLatin1String(s.table), QLatin1String(s.keyColumn)),
                              {key}}},
                            SecondDesk::Then::EndWaitingSession);
            w.save();
            desk.finish();
            EXPECT_TRUE(desk.sawWaiter());
            EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
        }
        EXPECT_EQ(stored(s, "Remark", key), QStringLiteral("처음 비고"));
        EXPECT_FALSE(w.saved());
        ASSERT_EQ(msgs.count(), 1) << shownTexts().toStdString();
        EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("저장실패 : 저장하는 중에 서버와의 연결이 끊어져")));
        EXPECT_EQ(w.remark(), mine);

        msgs.clear();
        w.save();
        EXPECT_TRUE(w.saved()) << shownTexts().toStdString();
        EXPECT_EQ(stored(s, "Remark", key), mine);
        w.close();
    }
}

// The commit reaches the server and its answer is lost with the link: the window says the result is
// unknown, asks the server once the link is back and tells that the save is stored.
TEST_F(ConcurrentSavesTest, ACommitWhoseAnswerIsLostIsFoundStored) {
    const QString mine = QStringLiteral("이 창에서 고친 비고");
    LinkCutProxy relay;
    const QString host = gDBServer, port = gDBPort;
    for (const Subject& s : subjects()) {
        SCOPED_TRACE(s.name);
        const int key = s.store();
        gDBServer = QStringLiteral("127.0.0.1");
        gDBPort = relay.port();
        Window w = s.open(key);
        msgs.clear();
        w.setRemark(mine);
        relay.armCut(LinkCutProxy::Cut::AfterCommitAnswered);
        const int cuts = relay.cuts();
        w.save();
        EXPECT_EQ(relay.cuts(), cuts + 1);
        EXPECT_EQ(stored(s, "Remark", key), mine);
        ASSERT_GE(msgs.count(), 1) << shownTexts().toStdString();
        EXPECT_TRUE(shown(QStringLiteral("서버에 다시 연결하여 확인하였습니다. 저장되어 있습니다."))) << shownTexts().toStdString();
        EXPECT_FALSE(shown(QStringLiteral("저장실패"))) << shownTexts().toStdString();
        // What the window shows is what the server holds, and it saves over it without refusal.
        if (!w.saved()) {
            EXPECT_EQ(w.remark(), mine);
            msgs.clear();
            w.setOther(s.otherValue);
            w.save();
            EXPECT_TRUE(w.saved()) << shownTexts().toStdString();
            EXPECT_EQ(stored(s, s.otherColumn, key), s.otherValue);
        }
        w.close();
        gDBServer = host;
        gDBPort = port;
    }
}

// A new contract whose commit is cut: found stored, the window shows it and saving again updates it;
// not stored, the input stays and saving again stores it once; while the link stays down, nothing is
// saved again until the server has told.
TEST_F(ConcurrentSavesTest, ANewContractCutAtItsCommitIsNeverStoredTwice) {
    const struct {
        const char* name;
        LinkCutProxy::Cut cut;
        bool downAfterwards;
        bool stored;
    } cases[] = {
        {"answer lost", LinkCutProxy::Cut::AfterCommitAnswered, false, true},
        {"commit lost", LinkCutProxy::Cut::BeforeCommitArrives, false, false},
        {"answer lost, link down", LinkCutProxy::Cut::AfterCommitAnswered, true, true},
    };
    LinkCutProxy relay;
    const QString host = gDBServer, port = gDBPort;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shopSql(QStringLiteral("DELETE FROM RentOrder"));
        const int renter = customer(QStringLiteral("박신규"), QStringLiteral("880303123456"));
        gDBServer = QStringLiteral("127.0.0.1");
        gDBPort = relay.port();
        relay.setDown(false);
        QPointer<dlgUpdateOrderStep2> w = dlgUpdateOrderStep2::instance();
        int id = contract();
        ASSERT_TRUE(w->Sp_GetOrder(id)); // a window filled as a new contract: the stored one taken away
        shopSql(QStringLiteral("DELETE FROM RentOrder"));
        w->pboolAdd = true;
        w->saveGuard = {};
        OrderModel& m = *w->model();
        m.setTag(K::orderKey, QString());
        m.setText(K::orderNo, QString());
        m.setTag(K::renterName, QString::number(renter));
        m.setText(K::remark, QStringLiteral("새 계약"));
        msgs.clear();
        relay.armCut(c.cut, c.downAfterwards);
        const int cuts = relay.cuts();
        w->SaveOrder();
        EXPECT_EQ(relay.cuts(), cuts + 1);
        EXPECT_EQ(rows("RentOrder"), c.stored ? 1 : 0);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        if (c.downAfterwards) {
            EXPECT_TRUE(shown(QStringLiteral("저장되었는지 알 수 없습니다"))) << shownTexts().toStdString();
            // Saving again while the link is down only asks again.
            msgs.clear();
            w->SaveOrder();
            EXPECT_TRUE(shown(QStringLiteral("저장되었는지 알 수 없습니다"))) << shownTexts().toStdString();
            EXPECT_EQ(rows("RentOrder"), 1);
            EXPECT_TRUE(w->pboolAdd);
            // Closing asks first: the question would go with the window.
            msgs.clear();
            msgs.answer(MsgAnswer::No);
            EXPECT_FALSE(w->close());
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->isVisible());
            ASSERT_EQ(msgs.count(), 1);
            EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("저장확인 : 마지막 저장이 서버에 저장되었는지")));
            // The link is back: the next save asks first and shows the stored contract.
            relay.setDown(false);
            msgs.clear();
            w->SaveOrder();
        }
        if (c.stored) {
            EXPECT_TRUE(shown(QStringLiteral("저장되어 있습니다. 서버에 저장된 계약을 다시 불러와"))) << shownTexts().toStdString();
            const int key = shopScalar(QStringLiteral("SELECT OrderID FROM RentOrder")).toInt();
            EXPECT_FALSE(w->pboolAdd);
            EXPECT_EQ(m.tag(K::orderKey), QString::number(key));
            EXPECT_EQ(m.text(K::orderNo), shopScalar(QStringLiteral("SELECT OrderNo FROM RentOrder")).toString());
        } else {
            EXPECT_TRUE(shown(QStringLiteral("저장되지 않았습니다. 입력하신 내용은 그대로"))) << shownTexts().toStdString();
            EXPECT_TRUE(w->pboolAdd);
            EXPECT_EQ(m.text(K::remark), QStringLiteral("새 계약"));
        }
        // Saving again stores one contract, the clerk's remark in it.
        msgs.clear();
        m.setText(K::remark, QStringLiteral("다시 저장"));
        w->SaveOrder();
        EXPECT_EQ(rows("RentOrder"), 1) << shownTexts().toStdString();
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT Remark FROM RentOrder")).toString(), QStringLiteral("다시 저장"));
        delete w.data();
        gDBServer = host;
        gDBPort = port;
    }
}

// A new customer whose commit answer is lost is found stored and the dialog ends as saved; one whose
// commit never arrived stays open with its input, and saving again stores one customer.
TEST_F(ConcurrentSavesTest, ANewCustomerCutAtItsCommitIsNeverStoredTwice) {
    LinkCutProxy relay;
    const QString host = gDBServer, port = gDBPort;
    for (const auto cut : {LinkCutProxy::Cut::AfterCommitAnswered, LinkCutProxy::Cut::BeforeCommitArrives}) {
        const bool answerLost = cut == LinkCutProxy::Cut::AfterCommitAnswered;
        SCOPED_TRACE(answerLost ? "answer lost" : "commit lost");
        shopSql(QStringLiteral("DELETE FROM Customer"));
        gDBServer = QStringLiteral("127.0.0.1");
        gDBPort = relay.port();
        auto d = std::make_shared<dlgUpdateCustomer>(true);
        Window w = dialogWindow(d, "txtUpdate_12", "txtUpdate_3");
        d->findChild<QLineEdit*>(QStringLiteral("txtUpdate_1"))->setText(QStringLiteral("최신규"));
        w.setOther(QStringLiteral("010-4444-5555"));
        msgs.clear();
        relay.armCut(cut);
        w.save();
        EXPECT_EQ(rows("Customer"), answerLost ? 1 : 0);
        EXPECT_EQ(w.saved(), answerLost) << shownTexts().toStdString();
        if (!answerLost) {
            EXPECT_TRUE(shown(QStringLiteral("저장되지 않았습니다."))) << shownTexts().toStdString();
            w.save();
            EXPECT_TRUE(w.saved()) << shownTexts().toStdString();
        }
        EXPECT_EQ(rows("Customer"), 1);
        gDBServer = host;
        gDBPort = port;
    }
}

// The customer record and a contract of the same customer, open at two desks: the contract writes
// only the party columns that the clerk changed in it, so the phone and address saved in the record
// stay when the contract saves a remark; a column changed in both is refused by the contract, which
// names the customer and offers the record's values ("아니오" leaves the window as it is).
TEST_F(ConcurrentSavesTest, TheContractKeepsWhatTheCustomerRecordSavedMeanwhile) {
    const int key = contract();
    const int renter =
        shopScalar(QStringLiteral("SELECT CustCd FROM RentOrder WHERE OrderID = ?"), {key}).toInt();
    const auto customerCol = [&](const char* column) {
        return shopScalar(
                   QStringLiteral("SELECT %1 FROM Customer WHERE CustCd = ?").arg(QLatin1String(column)),
                   {renter})
            .toString();
    };
    const auto orderCol = [&](const char* column) {
        return shopScalar(
                   QStringLiteral("SELECT %1 FROM RentOrder WHERE OrderID = ?").arg(QLatin1String(column)),
                   {key})
            .toString();
    };
    const auto openContract = [&] {
        QPointer<dlgUpdateOrderStep2> w = dlgUpdateOrderStep2::instance();
        int id = key;
        EXPECT_TRUE(w->Sp_GetOrder(id));
        return w;
    };
    const auto saveRecord = [&](const QString& mobile, const QString& address) {
        auto d = std::make_shared<dlgUpdateCustomer>(false);
        ASSERT_TRUE(d->Sp_GetCustomer(renter));
        setTextOf(d->findChild<QWidget*>(QStringLiteral("txtUpdate_3")), mobile);
        setTextOf(d->findChild<QWidget*>(QStringLiteral("txtUpdate_8")), address);
        msgs.clear();
        d->BtnFunc_Click(0);
        EXPECT_EQ(d->result(), QDialog::Accepted) << shownTexts().toStdString();
    };

    {
        QPointer<dlgUpdateOrderStep2> w = openContract();
        saveRecord(QStringLiteral("010-5555-6666"), QStringLiteral("서울 중구 세종대로 110"));
        w->model()->setText(K::remark, QStringLiteral("비고만 고침"));
        msgs.clear();
        w->SaveOrder();
        EXPECT_TRUE(!w || !w->isVisible()) << shownTexts().toStdString();
        EXPECT_EQ(orderCol("Remark"), QStringLiteral("비고만 고침"));
        EXPECT_EQ(customerCol("HPhoneNo"), QStringLiteral("010-5555-6666"));
        EXPECT_EQ(customerCol("Address1"), QStringLiteral("서울 중구 세종대로 110"));
    }

    QPointer<dlgUpdateOrderStep2> w = openContract();
    auto* mobileBox = w->findChild<QLineEdit*>(QStringLiteral("txtUpdate_7"));
    saveRecord(QStringLiteral("010-7777-8888"), QStringLiteral("서울 중구 세종대로 110"));
    mobileBox->setText(QStringLiteral("010-9999-0000"));
    w->model()->setText(K::remark, QStringLiteral("둘 다 고침"));
    msgs.clear();
    msgs.answer(MsgAnswer::No);
    w->SaveOrder();
    ASSERT_TRUE(w && w->isVisible());
    ASSERT_EQ(msgs.count(), 1) << shownTexts().toStdString();
    EXPECT_EQ(msgs.last().buttons, MsgButtons::YesNo);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("김예약 고객의 정보(휴대번호)를")))
        << shownTexts().toStdString();
    EXPECT_EQ(customerCol("HPhoneNo"), QStringLiteral("010-7777-8888"));
    EXPECT_EQ(orderCol("Remark"), QStringLiteral("비고만 고침")); // the contract is not written either
    EXPECT_EQ(mobileBox->text(), QStringLiteral("010-9999-0000"));

    // "예": the record's phone comes in, the clerk's other changes stay, and the next save stores them.
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    w->SaveOrder();
    ASSERT_EQ(msgs.count(), 1) << shownTexts().toStdString();
    EXPECT_EQ(mobileBox->text(), QStringLiteral("010-7777-8888"));
    EXPECT_EQ(w->model()->text(K::remark), QStringLiteral("둘 다 고침"));
    msgs.clear();
    w->SaveOrder();
    EXPECT_TRUE(!w || !w->isVisible()) << shownTexts().toStdString();
    EXPECT_EQ(orderCol("Remark"), QStringLiteral("둘 다 고침"));
    EXPECT_EQ(orderCol("HTelNo"), QStringLiteral("010-7777-8888"));
    EXPECT_EQ(customerCol("HPhoneNo"), QStringLiteral("010-7777-8888"));
}

// A customer picked into a contract's panel is guarded as a loaded one: the phone the record saves
// after the pick stays when the contract saves, and the picked customer becomes the contract's.
TEST_F(ConcurrentSavesTest, ACustomerPickedIntoTheContractKeepsTheRecordsLaterChange) {
    const int key = contract();
    const int picked = customer(QStringLiteral("박선택"), QStringLiteral("900303123456"));
    QPointer<dlgUpdateOrderStep2> w = dlgUpdateOrderStep2::instance();
    int id = key;
    ASSERT_TRUE(w->Sp_GetOrder(id));
    // As the customer picker writes its row into the driver's panel.
    dlgUpdateOrderStep2::setPickerOpener([](dlgUpdateOrderStep2* win, const QString&, const QString& start) {
        ASSERT_TRUE(OpenDB());
        DbRecordset rows;
        ASSERT_TRUE(SerchCustomers(start, QVariant(QMetaType(QMetaType::Int)), &rows));
        CloseDB();
        ASSERT_EQ(rows.recordCount(), 1);
        rows.moveFirst();
        PickRow row;
        for (int c = 0; c < rows.fieldCount(); ++c)
            row.cells << rows.text(rows.fieldName(c));
        row.cells[2] = row.cells.takeLast(); // the whole resident number
        PickContext ctx;
        ctx.party = 1;
        ctx.today = QDate(2026, 12, 18);
        ApplyPickWrites(win, MapContractParty(row, ctx).writes);
    });
    w->model()->setText(K::driverName, QStringLiteral("박선택"));
    w->BtnCarSelect_Click(1);
    dlgUpdateOrderStep2::setPickerOpener({});
    ASSERT_EQ(w->model()->tag(K::driverName), QString::number(picked));
    shopSql(QStringLiteral("UPDATE Customer SET HPhoneNo = '010-5555-6666' WHERE CustCd = ?"), {picked});
    w->model()->setText(K::remark, QStringLiteral("운전자 바꿈"));
    msgs.clear();
    w->SaveOrder();
    EXPECT_TRUE(!w || !w->isVisible()) << shownTexts().toStdString();
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT DriCustCd FROM RentOrder WHERE OrderID = ?"), {key}).toInt(),
              picked);
    EXPECT_EQ(
        shopScalar(QStringLiteral("SELECT HPhoneNo FROM Customer WHERE CustCd = ?"), {picked}).toString(),
        QStringLiteral("010-5555-6666"));
}

} // namespace


