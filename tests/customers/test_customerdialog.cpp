// The customer dialog against the real server: the save's checks in order, the insert with its
// automatic message, the update that keeps what it does not own, points credited meanwhile, the
// load from cleared fields, the history pages and the code lists that refuse a stored code.
#include "CustomerTestHelpers.h"
#include "QStringPrint.h"
#include "TypeText.h"
#include "../widgets/BasicCodeTestHelpers.h"

#include "widgets/grid/GridHelpers.h"
#include "core/settings/OfficeClock.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/app/WidgetTag.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "wiring/FeatureScreens.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Drives dlgUpdateCustomer through its child widgets and public handlers, then checks the message
// boxes gathered in msgs, the automatic messages gathered in sent, and the rows read back with
// shopSql and shopScalar. A dialog built with true inserts a customer; one built with false needs
// Sp_GetCustomer first, or the static ShowCustomer, to load the row that its save updates.
// Settings go in through setup before the dialog is built. gAgentCd, the contract opener and the
// Customer table's definition outlive a single dialog, so the tests that change them put them back
// themselves.
const QString kDateMessage =
    QStringLiteral("잘못된 날짜형식 : 올바른 날짜형식이 아닙니다. 다시 확인하여 주십시오.");

// Adds nothing to the shared fixture; the separate class gives these tests a suite name of their
// own.
class CustomerDialogTest : public CustomerTest {};

// Each case breaks one rule and meets the others, so the message that appears identifies the check
// that refused the save.
TEST_F(CustomerDialogTest, ChecksInOrderBeforeAnyWrite) {
    const struct {
        const char* name;
        const char* phone;
        const char* jumin;
        // Value for StpType3. With '1' an empty box 4 is refused; with '0' the same empty box
        // passes and the save goes on to the dates, as the third and fourth cases show.
        const char* stp3;
        int dateBox; // 0: none
        const char* title;
        QString text;
    } cases[] = {
        {"", "010-1234-5678", "", "0", 0, "고객성명", QStringLiteral("고객성명은(는) 필수항목입니다. 반드시 입력하여 주십시오.")},
        {"홍길동", "", "", "0", 0, "휴대번호", QStringLiteral("휴대번호은(는) 필수항목입니다. 반드시 입력하여 주십시오.")},
        {"홍길동", "010-1234-5678", "", "1", 0, "주민/사업번호",
         QStringLiteral("주민/사업번호은(는) 필수항목입니다. 반드시 입력하여 주십시오.")},
        {"홍길동", "010-1234-5678", "", "0", 11, "잘못된 날짜형식", kDateMessage},
        {"홍길동", "010-1234-5678", "850101-1234568", "1", 17, "잘못된 날짜형식", kDateMessage},
        {"홍길동", "010-1234-5678", "", "0", 18, "잘못된 날짜형식", kDateMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        setup(QStringLiteral("StpType3 = '%1'").arg(QLatin1String(c.stp3)));
        // msgs would otherwise carry over from the previous case, and the count of exactly 1 below
        // would fail.
        msgs.clear();
        dlgUpdateCustomer d(true);
        box(d, 1)->setText(QString::fromUtf8(c.name));
        box(d, 3)->setText(QString::fromUtf8(c.phone));
        box(d, 4)->setText(QString::fromUtf8(c.jumin));
        if (c.dateBox)
            box(d, c.dateBox)->setText(QStringLiteral("2024-01")); // short: the date rule leaves it
        save(d);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, QString::fromUtf8(c.title));
        EXPECT_EQ(msgs.last().text, c.text);
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_NE(d.result(), int(QDialog::Accepted));
        // A rejected date is also removed from its box, so "2024-01" must be gone after the save.
        if (c.dateBox) {
            EXPECT_EQ(box(d, c.dateBox)->text(), QString());
        }
        // A refusal has to come before the INSERT; a row here would mean the check ran too late.
        EXPECT_EQ(customers(), 0);
    }
    // sent is not cleared between the cases, so this one check covers all of them.
    EXPECT_TRUE(sent.isEmpty());
}

// The duplicate check compares with rows already stored, so another customer holding the same
// number must exist before the save.
TEST_F(CustomerDialogTest, StoredResidentNumberRefusesANewCustomer) {
    customer(QStringLiteral("김철수"), QStringLiteral("JuminNo"), {QStringLiteral("850101-1234568")});
    dlgUpdateCustomer d(true);
    box(d, 1)->setText(QStringLiteral("홍길동"));
    box(d, 3)->setText(QStringLiteral("010-1234-5678"));
    // Thirteen digits typed without the hyphen are regrouped 6-7 as soon as the text is set,
    // giving the same form as the stored number.
    box(d, 4)->setText(QStringLiteral("8501011234568"));
    EXPECT_EQ(box(d, 4)->text(), QStringLiteral("850101-1234568"));
    save(d);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("이미 등록된 주민등록번호입니다. 확인하여 주십시오.!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("기 등록된 고객"));
    EXPECT_NE(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(customers(), 1);
    // A refused save keeps what was typed, so the user can correct the number and try again.
    EXPECT_EQ(box(d, 1)->text(), QStringLiteral("홍길동"));
}

TEST_F(CustomerDialogTest, NewCustomerSavedWithItsMessage) {
    // The returned key is used twice: as StpType7, which preselects the level of a new customer,
    // and as the value expected in CustLevel after the save.
    const int vip = code("15", QStringLiteral("VIP고객"));
    setup(QStringLiteral("StpType7 = '%1', SMS_Auto1 = '1', SMS_Msg1 = '[받는사람]님 가입을 환영합니다.'").arg(vip));
    dlgUpdateCustomer d(true);
    // The refresh callback belongs to the caller; it must run once after a successful insert, and
    // the failed insert further down checks that it stays silent.
    d.setRefresh([this] { ++refreshed; });
    EXPECT_EQ(box(d, 0)->text(), QStringLiteral("자동생성"));
    EXPECT_EQ(box(d, 19)->text(), QStringLiteral("VIP고객"));
    // Box 19 shows the level's name while its tag carries the key. The key is what ends up in
    // CustLevel, so text and tag have to be set together.
    EXPECT_EQ(GetTag(box(d, 19)), QString::number(vip));
    box(d, 1)->setText(QStringLiteral("홍길동"));
    box(d, 3)->setText(QStringLiteral("01012345678"));
    // Quotes and a semicolon would break or change an SQL text built by joining strings; the
    // remark has to come back character for character.
    d.findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_12"))->setPlainText(QStringLiteral("it's \"VIP\"; 'x'"));
    child<QRadioButton>(d, QStringLiteral("OptType_2"))->setChecked(true);
    child<QComboBox>(d, QStringLiteral("CbPayDay"))->setCurrentIndex(25);
    save(d);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 홍길동를 등록 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("고객 등록완료"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(refreshed, 1);
    QSqlQuery q = shopSql(QStringLiteral(
        "SELECT CustNm, HPhoneNo, CustLevel, Remark, LicenType, LPayDt, LVat, OK_SMS, AgentCd, CusStatus, "
        "AdminCd, RegDt IS NOT NULL, UsePoint, ImgPath FROM Customer"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("홍길동"));
    // The phone was entered as bare digits; the hyphens are added in the box, and the grouped form
    // is what gets stored.
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("010-1234-5678"));
    EXPECT_EQ(q.value(2).toInt(), vip);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("it's \"VIP\"; 'x'"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("2"));
    EXPECT_EQ(q.value(5).toInt(), 25);
    EXPECT_EQ(q.value(6).toInt(), 0);
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("0"));
    // No branch is stored as NULL and not as 0; the branch test below covers a user who has one.
    EXPECT_TRUE(q.value(8).isNull());
    EXPECT_EQ(q.value(9).toString(), QStringLiteral("1"));
    EXPECT_EQ(q.value(10).toInt(), 0);
    EXPECT_TRUE(q.value(11).toBool());
    // Points and picture were left untouched, and both are stored as NULL instead of 0 or an empty
    // text.
    EXPECT_TRUE(q.value(12).isNull());
    EXPECT_TRUE(q.value(13).isNull());
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].kind, QStringLiteral("1"));
    EXPECT_EQ(sent[0].phone, QStringLiteral("010-1234-5678"));
    EXPECT_EQ(sent[0].name, QStringLiteral("홍길동"));
    // The placeholder [받는사람] in SMS_Msg1 is replaced by the customer's name, while the 님 after it
    // belongs to the template and stays.
    EXPECT_EQ(sent[0].text, QStringLiteral("홍길동님 가입을 환영합니다."));
}

TEST_F(CustomerDialogTest, NoMessageForAnEditASwitchedOffKindOrALandline) {
    // The first case has a mobile number but the message switched off. The other two have it
    // switched on with numbers that must not get one: 02 is a landline, and 015 starts like a
    // mobile number but is not accepted as one.
    const struct {
        const char* sms;
        const char* phone;
    } cases[] = {{"0", "010-1234-5678"}, {"1", "02-123-4567"}, {"1", "015-1234-5678"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        setup(QStringLiteral("SMS_Auto1 = '%1', SMS_Msg1 = '환영'").arg(QLatin1String(c.sms)));
        dlgUpdateCustomer d(true);
        box(d, 1)->setText(QStringLiteral("박영희"));
        box(d, 3)->setText(QString::fromUtf8(c.phone));
        save(d);
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
    }
    // Three rows prove that every save went through, so the missing messages do not come from a
    // failed insert.
    EXPECT_EQ(customers(), 3);
    // The message is switched on for the edit, so an empty sent cannot be explained by the
    // setting.
    setup(QStringLiteral("SMS_Auto1 = '1', SMS_Msg1 = '환영'"));
    const int id = customer(QStringLiteral("이민수"));
    dlgUpdateCustomer d(false);
    ASSERT_TRUE(d.Sp_GetCustomer(id));
    box(d, 1)->setText(QStringLiteral("이민수2"));
    save(d);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 이민수2를 수정 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("고객 수정완료"));
    // Looks back over the three inserts and the edit together, as nothing empties sent in between.
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(CustomerDialogTest, FailedInsertShowsNoSuccessAndKeepsTheInput) {
    // The constraint makes the server reject the INSERT after the dialog's own checks have passed,
    // which is a failure that no field check can catch beforehand.
    shopSql(QStringLiteral("ALTER TABLE Customer ADD CONSTRAINT no_test_name CHECK (CustNm <> '실패고객')"));
    dlgUpdateCustomer d(true);
    d.setRefresh([this] { ++refreshed; });
    box(d, 1)->setText(QStringLiteral("실패고객"));
    box(d, 3)->setText(QStringLiteral("010-1234-5678"));
    save(d);
    // Dropped before the assertions: a failing ASSERT leaves the test at once and would leave the
    // constraint on the table.
    shopSql(QStringLiteral("ALTER TABLE Customer DROP CONSTRAINT no_test_name"));
    // At least one message, because the number and wording of the error reports are not fixed
    // here; what matters is that the success title is not among them.
    ASSERT_GE(msgs.count(), 1);
    EXPECT_FALSE(titles().contains(QStringLiteral("고객 등록완료")));
    EXPECT_NE(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(refreshed, 0);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(customers(), 0);
    EXPECT_EQ(box(d, 1)->text(), QStringLiteral("실패고객"));
}

TEST_F(CustomerDialogTest, BranchOnTheFirstItemAndWhatAnEditKeeps) {
    const int branch = shopScalar(QStringLiteral(
                                      "INSERT INTO Agent (AgentNm, AgStatus, RegDt) VALUES ('부산역점', '0', now()) "
                                      "RETURNING AgentCd"))
                           .toInt();
    // The first item of CBAgent means something different for each user: with gAgentCd 0 it saves
    // NULL, with a branch user it saves that user's branch, though the index is 0 both times.
    for (int user : {0, branch}) {
        gAgentCd = user;
        dlgUpdateCustomer d(true);
        box(d, 1)->setText(QStringLiteral("지점고객%1").arg(user));
        box(d, 3)->setText(QStringLiteral("010-1234-5678"));
        EXPECT_EQ(child<QComboBox>(d, QStringLiteral("CBAgent"))->currentIndex(), 0);
        save(d);
        const QVariant agent =
            shopScalar(QStringLiteral("SELECT AgentCd FROM Customer WHERE CustNm = ?"), {QStringLiteral("지점고객%1").arg(user)});
        if (user == 0)
            EXPECT_TRUE(agent.isNull());
        else
            EXPECT_EQ(agent.toInt(), branch);
    }
    // gAgentCd is global, so a branch left in it would leak into whatever runs next in this
    // process.
    gAgentCd = 0;
}

TEST_F(CustomerDialogTest, AnEditKeepsStatusInsuranceAgeAndCreator) {
    // The stored values differ from what an insert would write: CusStatus is '0' where a new
    // customer gets '1', and AdminCd is 77 where the current user will be 5. An update that
    // rewrote these columns would therefore show.
    const int id = shopScalar(QStringLiteral(
                                  "INSERT INTO Customer (CustNm, HPhoneNo, CusStatus, InsuAge, AdminCd, RegDt) "
                                  "VALUES ('최지우', '010-5555-6666', '0', 26, 77, '2023-05-06 07:08:09') RETURNING CustCd"))
                       .toInt();
    // The editing user has to land in UpdateAdminCd, with the creator in AdminCd left at 77.
    gAdminCd = 5;
    dlgUpdateCustomer d(false);
    ASSERT_TRUE(d.Sp_GetCustomer(id));
    EXPECT_EQ(box(d, 0)->text(), QString::number(id));
    // This row has RegDt but no EditDt, and the label is blank. In the load test further down, a
    // row with EditDt and UpdateAdminCd set fills it.
    EXPECT_TRUE(child<QLabel>(d, QStringLiteral("LblRegDt_1"))->text().isEmpty());
    box(d, 2)->setText(QStringLiteral("0212345678"));
    save(d);
    QSqlQuery q = shopSql(QStringLiteral("SELECT CusStatus, InsuAge, AdminCd, RegDt, UpdateAdminCd, EditDt IS NOT NULL, "
                                         "TelNo FROM Customer WHERE CustCd = ?"),
                          {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("0"));
    EXPECT_EQ(q.value(1).toInt(), 26);
    EXPECT_EQ(q.value(2).toInt(), 77);
    EXPECT_EQ(q.value(3).toDateTime().toString(Qt::ISODate), QStringLiteral("2023-05-06T07:08:09"));
    EXPECT_EQ(q.value(4).toInt(), 5);
    EXPECT_TRUE(q.value(5).toBool());
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("02-1234-5678"));
}

TEST_F(CustomerDialogTest, PointsCreditedMeanwhileStay) {
    // The box shows whole points, so 5000.25 appears as 5,000. Saving the box text back would
    // already lose the .25, even without a credit from elsewhere.
    const int id = customer(QStringLiteral("포인트고객"), QStringLiteral("UsePoint"), {QStringLiteral("5000.25")});
    {
        dlgUpdateCustomer d(false);
        ASSERT_TRUE(d.Sp_GetCustomer(id));
        EXPECT_EQ(child<QLineEdit>(d, QStringLiteral("txtPoint"))->text(), QStringLiteral("5,000"));
        // A contract completed at another workstation meanwhile.
        shopSql(QStringLiteral("UPDATE Customer SET UsePoint = COALESCE(UsePoint, 0) + 12340 WHERE CustCd = ?"), {id});
        box(d, 1)->setText(QStringLiteral("포인트고객님"));
        save(d);
    }
    // 5000.25 + 12340 = 17340.25. The dialog still showed 5,000 when it saved, so writing that
    // figure would have wiped out the credit.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT UsePoint::text FROM Customer WHERE CustCd = ?"), {id}).toString(),
              QStringLiteral("17340.25"));
    dlgUpdateCustomer d(false);
    ASSERT_TRUE(d.Sp_GetCustomer(id));
    // One click on the up button adds 10,000: the reloaded 17,340 becomes 27,340. The stored value
    // must rise by the same 10,000 and keep its fraction, ending at 27340.25.
    child<QToolButton>(d, QStringLiteral("UDUpDown_0"))->click();
    EXPECT_EQ(child<QLineEdit>(d, QStringLiteral("txtPoint"))->text(), QStringLiteral("27,340"));
    save(d);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT UsePoint::text FROM Customer WHERE CustCd = ?"), {id}).toString(),
              QStringLiteral("27340.25"));
}

TEST_F(CustomerDialogTest, LoadStartsFromClearedFieldsAndShowsValuesAsStored) {
    // Fills the fields that the second customer leaves empty, so anything not cleared between the
    // two loads remains visible.
    const int first = shopScalar(QStringLiteral(
                                     "INSERT INTO Customer (CustNm, TelNo, HPhoneNo, Remark, LicenType, LPayDt, LVat, "
                                     "ImgPath, AdminCd, RegDt, EditDt, UpdateAdminCd) VALUES ('가나다', '0212345678', "
                                     "'010-1111-2222', '첫 고객', '1', 15, 3, '/Customer/a\\a.jpg', 0, now(), now(), 0) "
                                     "RETURNING CustCd"))
                          .toInt();
    const int second = customer(QStringLiteral("라마바"));
    dlgUpdateCustomer* d = dlgUpdateCustomer::ShowCustomer(first, QStringLiteral("Month"), {}, nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("고객 수정"));
    EXPECT_EQ(box(*d, 2)->text(), QStringLiteral("0212345678")); // as stored, not regrouped
    EXPECT_TRUE(child<QRadioButton>(*d, QStringLiteral("OptType_1"))->isChecked());
    EXPECT_EQ(child<QComboBox>(*d, QStringLiteral("CbVat"))->currentText(), QStringLiteral("부가세 별도"));
    EXPECT_FALSE(child<QLabel>(*d, QStringLiteral("LblRegDt_1"))->text().isEmpty());
    // The path keeps its mix of slash and backslash; the tag holds the stored text without
    // normalising it.
    EXPECT_EQ(GetTag(child(*d, QStringLiteral("PlImgSource_0"))), QStringLiteral("/Customer/a\\a.jpg"));
    // Puts a local path on the picture widget, something no load supplies. It has to be gone after
    // the next customer is loaded, or it would stay attached to the wrong one.
    SetTag(child(*d, QStringLiteral("PicImage_0")), QStringLiteral("/tmp/picked.jpg"));
    // The one window takes the second customer.
    EXPECT_EQ(dlgUpdateCustomer::ShowCustomer(second, QString(), {}, nullptr), d);
    EXPECT_EQ(box(*d, 1)->text(), QStringLiteral("라마바"));
    EXPECT_EQ(box(*d, 2)->text(), QString());
    EXPECT_TRUE(d->findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_12"))->toPlainText().isEmpty());
    // The second customer has no LicenType, which selects OptType_0; the first customer's
    // OptType_1 must not stay checked.
    EXPECT_TRUE(child<QRadioButton>(*d, QStringLiteral("OptType_0"))->isChecked());
    EXPECT_TRUE(child<QLabel>(*d, QStringLiteral("LblRegDt_1"))->text().isEmpty());
    EXPECT_TRUE(GetTag(child(*d, QStringLiteral("PlImgSource_0"))).isEmpty());
    EXPECT_TRUE(GetTag(child(*d, QStringLiteral("PicImage_0"))).isEmpty());
    // A customer that is gone: reported, and the window does not stay on cleared fields.
    shopSql(QStringLiteral("DELETE FROM Customer WHERE CustCd = ?"), {first});
    msgs.clear();
    EXPECT_EQ(dlgUpdateCustomer::ShowCustomer(first, QString(), {}, nullptr), nullptr);
    EXPECT_EQ(msgs.count(), 1);
    // The window may be destroyed only when the event loop runs, so the test polls while events
    // are processed. The pointer d must not be used from here on.
    EXPECT_TRUE(QTest::qWaitFor([] { return dlgUpdateCustomer::instance() == nullptr; }));
}

TEST_F(CustomerDialogTest, AFailedReadOpensNothing) {
    const int id = customer(QStringLiteral("읽기실패"));
    // With the table renamed, the SELECT itself fails, which is a different case from a customer
    // that no longer exists.
    shopSql(QStringLiteral("ALTER TABLE Customer RENAME TO Customer_moved"));
    dlgUpdateCustomer d(false);
    const bool loaded = d.Sp_GetCustomer(id);
    // Renamed back before any expectation, so the table is restored whatever the outcome.
    shopSql(QStringLiteral("ALTER TABLE Customer_moved RENAME TO Customer"));
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(d.isVisible());
    EXPECT_GE(msgs.count(), 1);
    // The failure path has to release the busy flag as well; the load must not return with it
    // still set.
    EXPECT_FALSE(gBusy);
}

TEST_F(CustomerDialogTest, RentalAndPaymentPages) {
    const int cls = code("11", QStringLiteral("중형"));
    const int card = code("03", QStringLiteral("신용카드"));
    const int model = shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm, CarType, RegDt) VALUES ('쏘나타', ?, now()) "
                                                "RETURNING CarSubID"),
                                 {cls})
                          .toInt();
    const int car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, ChangeType, FuelType, RegDt) VALUES "
                                              "('12가3456', ?, 0, 1, now()) RETURNING CarID"),
                               {model})
                        .toInt();
    const int id = customer(QStringLiteral("대여고객"));
    // Has no rentals, for the empty list at the end of the test.
    const int lone = customer(QStringLiteral("무대여고객"));
    const int order = shopScalar(QStringLiteral("INSERT INTO RentOrder (OrderStatus, S_Dt, S_Time, S_Min, E_Dt, CarID, CustCd, "
                                                "OrderRate, OrderMoney, OrderToTalAmt, RegDt) VALUES ('4', '2024-03-01', "
                                                "'10', '00', '2024-03-03', ?, ?, 10, 120000, 132000, now()) RETURNING OrderID"),
                                 {car, id})
                          .toInt();
    shopSql(QStringLiteral("INSERT INTO RentOrder (OrderStatus, S_Dt, CarID, CustCd, OrderMoney) VALUES ('1', '2024-04-01', ?, ?, 50000)"),
            {car, id}); // cancelled: listed, not counted
    // Two payments for one rental, 50,000 with a payment type and 82,000 without, so that the
    // payment page also has a blank type to show.
    shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidType, PaidAmt, Remark, AdminCd, RegDt) "
                           "VALUES (?, '2024-03-01', '0', ?, 50000, '계약금', 0, now()), "
                           "(?, '2024-03-03', '1', NULL, 82000, NULL, 0, now())"),
            {order, card, order});
    QList<int> opened;
    // Replaces the real contract window with a recorder. The lambda holds a reference to the local
    // opened, so the opener must be reset before this test returns.
    dlgUpdateCustomer::setContractOpener([&](int orderId, QWidget*) { opened << orderId; });
    dlgUpdateCustomer d(false);
    ASSERT_TRUE(d.Sp_GetCustomer(id));
    // Two rentals are stored, but the cancelled one does not count as a use.
    EXPECT_EQ(child<QLabel>(d, QStringLiteral("PLUseCnt"))->text(), QStringLiteral("1회"));
    SpreadGrid* g = child<SpreadGrid>(d, QStringLiteral("fpSpread"));
    // Two rentals plus the totals row.
    ASSERT_EQ(g->sheet()->maxRows(), 3);
    // GetCellText takes the column first, then the row; rows count from 1.
    EXPECT_EQ(GetCellText(g, 2, 1), QStringLiteral("대여완료"));
    EXPECT_EQ(GetCellText(g, 3, 1), QStringLiteral("2024-03-01일 ~2024-03-03일"));
    // The rental has no AgentCd, which is shown as the head office, 본사.
    EXPECT_EQ(GetCellText(g, 9, 1), QStringLiteral("본사"));
    EXPECT_EQ(GetCellText(g, 11, 1), QStringLiteral("120,000"));
    EXPECT_EQ(GetCellText(g, 2, 3), QStringLiteral("--  합   계  --"));
    // The caption starts in column 2 and spans nine columns, 2 to 10, so the first total stands
    // right after it in column 11.
    EXPECT_EQ(g->columnSpan(2, 1), 9);
    // 120,000 + 50,000: the cancelled rental is left out of the use count but is part of this sum.
    EXPECT_EQ(GetCellText(g, 11, 3), QStringLiteral("170,000"));
    EXPECT_EQ(GetCellText(g, 12, 3), QString());
    d.fpSpread_DblClick(2, 1); // no current row yet
    EXPECT_TRUE(opened.isEmpty());
    // The totals row stands for no rental, so a double click on it must open nothing even when it
    // is the current row.
    g->setActiveCell(2, 3);
    d.fpSpread_DblClick(2, 3); // the totals row
    g->setActiveCell(2, 1);
    d.fpSpread_DblClick(2, 1);
    // Of the three double clicks so far, the one on a rental that is also the current row gets
    // through.
    EXPECT_EQ(opened, QList<int>{order});

    // Both pages share one grid, so switching replaces its rows and columns. The payment page has
    // no totals row, and its later payment comes first.
    child<QRadioButton>(d, QStringLiteral("RadioButton1_1"))->click();
    ASSERT_EQ(g->sheet()->maxRows(), 2);
    EXPECT_EQ(GetCellText(g, 2, 1), QStringLiteral("2024-03-03"));
    EXPECT_EQ(GetCellText(g, 3, 1), QStringLiteral("대여요금"));
    // PaidType is NULL for this payment, which leaves the cell blank without dropping the row.
    EXPECT_EQ(GetCellText(g, 4, 1), QString());
    EXPECT_EQ(GetCellText(g, 5, 1), QStringLiteral("82,000"));
    EXPECT_EQ(GetCellText(g, 4, 2), QStringLiteral("신용카드"));
    EXPECT_EQ(g->colsFrozen(), 3);
    // Payment rows do not open a contract, so the count stays at 1.
    d.fpSpread_DblClick(2, 1);
    EXPECT_EQ(opened.size(), 1);
    child<QRadioButton>(d, QStringLiteral("RadioButton1_0"))->click();
    EXPECT_EQ(g->sheet()->maxRows(), 3);

    // Reuses the same dialog: a customer without rentals has to empty the grid completely, leaving
    // neither old rows nor a totals row.
    ASSERT_TRUE(d.Sp_GetCustomer(lone));
    EXPECT_EQ(g->sheet()->maxRows(), 0);
    d.fpSpread_DblClick(2, 1);
    EXPECT_EQ(opened.size(), 1);
    dlgUpdateCustomer::setContractOpener({});
}

TEST_F(CustomerDialogTest, ARentalOpensInTheContractWindowAsADetailView) {
    // Installs the application's real opener, so the double click runs the whole way into the
    // contract window.
    RegisterFeatureScreens();
    const int id = customer(QStringLiteral("계약고객"));
    const int model =
        shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm, RegDt) VALUES ('레이', now()) RETURNING CarSubID")).toInt();
    const int car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, RegDt) VALUES ('34나5678', ?, now()) "
                                              "RETURNING CarID"),
                               {model})
                        .toInt();
    const int order = shopScalar(QStringLiteral("INSERT INTO RentOrder (OrderStatus, SgCheck, S_Dt, S_Time, S_Min, CarID, "
                                                "CustCd, OrderNm, OrderToTalAmt, RegDt) VALUES ('4', '0', '2024-05-01', "
                                                "'10', '00', ?, ?, '계약고객', 99000, now()) RETURNING OrderID"),
                                 {car, id})
                          .toInt();
    dlgUpdateCustomer d(false);
    ASSERT_TRUE(d.Sp_GetCustomer(id));
    SpreadGrid* g = child<SpreadGrid>(d, QStringLiteral("fpSpread"));
    // The handler ignores a double click when there is no current row, so the active cell has to
    // be set first.
    g->setActiveCell(2, 1);
    d.fpSpread_DblClick(2, 1);
    dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("대여정보 상세보기"));
    EXPECT_EQ(w->pFrm, QStringLiteral("CUSTOMER"));
    EXPECT_EQ(w->pStep, 1);
    // The order's key travels in the tag of the contract model, so this shows that the clicked
    // rental was loaded and not just an empty window opened.
    EXPECT_EQ(w->model()->tag(OrderKey::orderKey), QString::number(order));
    EXPECT_EQ(w->model()->text(OrderKey::renterName), QStringLiteral("계약고객"));
    // existing() hands out a window that outlives the customer dialog, so the test deletes it
    // itself.
    delete w;
    dlgUpdateCustomer::setContractOpener({});
}

// Other tables hold these codes by key: type 03 in OrderPayment.PaidType, type 15 in
// Customer.CustLevel. Deleting one in use would leave such rows pointing at nothing.
TEST_F(CustomerDialogTest, CodeListsRefuseCodesThatCustomersAndPaymentsHold) {
    const int card = code("03", QStringLiteral("신용카드"));
    const int vip = code("15", QStringLiteral("VIP고객"));
    customer(QStringLiteral("등급고객"), QStringLiteral("CustLevel"), {vip});
    shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PaidType, PaidAmt) VALUES (1, ?, 1000)"), {card});
    const struct {
        const char* type;
        const char* name;
        // The word by which the refusal names the records that still use the code; it is the one
        // part of the sentence, apart from the code's name, that changes with the type.
        const char* holder;
    } cases[] = {{"03", "신용카드", "입금타입"}, {"15", "VIP고객", "고객"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        msgs.clear();
        dlgBasicCode d;
        d.SetBasicType(QString::fromUtf8(c.type));
        d.nFrmNm = QStringLiteral("MDI");
        d.show();
        const QString name = QString::fromUtf8(c.name);
        ClickCell(CodeGrid(d), dlgBasicCode::ColDelete, GridRowOf(d, name));
        EXPECT_EQ(msgs.last().title, QStringLiteral("삭제불가!"));
        EXPECT_EQ(msgs.last().text, QStringLiteral("기초코드 삭제 : ") + name + QStringLiteral("으로 등록된 ") +
                                        QString::fromUtf8(c.holder) +
                                        QStringLiteral("이 있습니다. 삭제 하실수 없습니다.\r\n\r\n비사용시 '사용안함'으로 "
                                                       "수정하시길 바랍니다."));
        // The message alone does not prove the refusal; the code has to be in the table still.
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM BasicCode WHERE Value1 = ?"), {name}).toInt(), 1);
    }
}

TEST_F(CustomerDialogTest, KeyFiltersByteLimitsAndTheSpinner) {
    dlgUpdateCustomer d(true);
    d.show();
    // These boxes take digits only: of "a1b" just the 1 stays. Each is cleared first, so a preset
    // value cannot mix with the typed text.
    for (int i : {2, 3, 4, 6, 7, 11, 17, 18}) {
        SCOPED_TRACE(i);
        box(d, i)->clear();
        TypeText(box(d, i), QStringLiteral("a1b"));
        EXPECT_EQ(box(d, i)->text(), QStringLiteral("1"));
    }
    TypeText(box(d, 1), QString(40, QChar(u'가')));
    // The limit counts bytes, with two for a Hangul syllable, so 15 of the 40 typed characters
    // fit. Counting them as UTF-8, at three bytes each, would stop at 10.
    EXPECT_EQ(box(d, 1)->text(), QString(15, QChar(u'가'))); // 30 bytes
    box(d, 6)->clear();
    TypeText(box(d, 6), QStringLiteral("1101111234567"));
    EXPECT_EQ(box(d, 6)->text(), QStringLiteral("110111-1234567"));
    QLineEdit* point = child<QLineEdit>(d, QStringLiteral("txtPoint"));
    QToolButton* down = child<QToolButton>(d, QStringLiteral("UDUpDown_1"));
    // On an empty box the spinner does nothing; it needs a number to start from.
    down->click();
    EXPECT_EQ(point->text(), QString());
    TypeText(point, QStringLiteral("0"));
    // From 0 one step down gives -10,000, so the box accepts negative points and does not stop at
    // zero.
    down->click();
    EXPECT_EQ(point->text(), QStringLiteral("-10,000"));
    TypeText(point, QStringLiteral("x"));
    EXPECT_EQ(point->text(), QStringLiteral("-10,000"));
}

TEST_F(CustomerDialogTest, TheDateRuleAndTheCalendar) {
    dlgUpdateCustomer d(true);
    d.show();
    // focusWidget() reports the focus of the active window, so without this the check on the focus
    // move could fail for reasons outside the dialog.
    QApplication::setActiveWindow(&d);
    box(d, 11)->setFocus();
    // The eighth digit completes the date: it is regrouped to 2024-03-15 and the focus moves on to
    // box 17 by itself.
    TypeText(box(d, 11), QStringLiteral("20240315"));
    EXPECT_EQ(box(d, 11)->text(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(QApplication::focusWidget(), box(d, 17));
    // Month 13 is caught while typing, without a save, and with a different text from the one the
    // save shows; the box is emptied here as well.
    TypeText(box(d, 17), QStringLiteral("20241301"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("잘못된 날짜형식"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("올바른 일시가 아닙니다. 다시 입력하여 주십시오.! 형식 (YYYY-MM-DD)"));
    EXPECT_EQ(box(d, 17)->text(), QString());

    QWidget* panel = child(d, QStringLiteral("PlMonthView"));
    d.BtnItemSelect_Click(0);
    EXPECT_TRUE(panel->isVisible());
    d.BtnItemSelect_Click(2); // only closes
    EXPECT_FALSE(panel->isVisible());
    // The panel was closed by the previous click, so the same button now opens it. The panel's tag
    // records which button did so, and that decides the box a picked date goes to: 2 leads to box
    // 18.
    d.BtnItemSelect_Click(2);
    EXPECT_EQ(GetTag(panel), QStringLiteral("2"));
    // The expected dates come from the office clock, not from the machine's own date.
    const int year = OfficeToday().year();
    // The year buttons start at next year, not the current one: BtnYear_0 is year + 1 and
    // BtnYear_6 is year + 7.
    EXPECT_EQ(child<QPushButton>(d, QStringLiteral("BtnYear_0"))->text(), QString::number(year + 1) + QStringLiteral("년"));
    EXPECT_EQ(child<QPushButton>(d, QStringLiteral("BtnYear_6"))->text(), QString::number(year + 7) + QStringLiteral("년"));
    child<QPushButton>(d, QStringLiteral("btnMonthView_0"))->click();
    EXPECT_EQ(box(d, 18)->text(), OfficeToday().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_FALSE(panel->isVisible());
    // Cancel uses the same index as select, so 2 clears box 18 again.
    d.BtnItemCancel_Click(2);
    EXPECT_EQ(box(d, 18)->text(), QString());
}

} // namespace
