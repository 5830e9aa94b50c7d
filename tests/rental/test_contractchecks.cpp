// The contract window's bad-customer check against the real shop and central databases, and the
// buttons that drop a picked partner until the next save.
#include "MessageCapture.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "core/settings/Rights.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "widgets/dialogs/dlgAddressSerch.h"
#include "rental/contract/OrderRecord.h"
#include "DialogScript.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

using K = OrderKey;

// Members are constructed before SetUp runs and destroyed after TearDown, so the message capture
// and the fixed clock are in place before the window is made and outlast it. Tests drive the
// window in two ways: by calling a handler with its index, or by clicking the button whose object
// name ends in that index, which also covers the connection between them.
class ContractChecksTest : public DbTest {
protected:
    MessageCapture msgs;
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(10, 15))};
    DbEndpoint savedMaster;
    // A QPointer turns null when the window is destroyed elsewhere, so the check in TearDown keeps
    // it from being deleted twice.
    QPointer<dlgUpdateOrderStep2> w;

    void SetUp() override {
        DbTest::SetUp();
        // Kept because a test below changes the port of the central database; TearDown writes the
        // whole endpoint back for the tests that follow.
        savedMaster = gInstall.master;
        // The messages number the listings they find, so the table must hold just the rows a test
        // inserts itself.
        TestSql(crmDb(), QStringLiteral("DELETE FROM Blacklist"));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, AutoOrderNo, StpType2, RegDt) "
                               "VALUES ('오르베사렌트카', '1', '1', now())"));
        // Read after the insert, so that the loaded settings come from the row above.
        ReadSetupData();
        // With code 0 the SMS test gets through to the hand-off; it later logs a clerk in by this
        // same global and sets it back to 0.
        gAdminCd = 0;
        gBusy = false;
        w = dlgUpdateOrderStep2::instance();
        w->pboolAdd = true;
        w->show();
        // Handles the events that show() has queued before a test acts on the window.
        QApplication::processEvents();
    }
    // The window goes first, while the database is still there, and the base class clears up last.
    // The globals are reset here as well, because a failed ASSERT leaves a test early.
    void TearDown() override {
        if (w)
            delete w.data();
        gInstall.master = savedMaster;
        gBusy = false;
        CloseDB();
        DbTest::TearDown();
    }
    // The remark is a QVariant so that a test can pass a null and have it stored as SQL NULL. The
    // numbers are passed in starred, as the list holds them, and a full number typed in the window
    // has to find them.
    static void listing(const QString& name, const QString& jumin, const QVariant& remark) {
        TestSql(crmDb(),
                QStringLiteral("INSERT INTO Blacklist (RegType, RegDt, Bname, BJuminNo, RegNm, Remark) "
                               "VALUES ('11', '2024-05-01', ?, ?, '어느렌터카', ?)"),
                {name, jumin, remark});
    }
    // Writes to the model with gBusy held true. The scoped value puts the former value back on
    // return, so the button handler called next does not find gBusy set by this helper.
    void regNo(OrderKey key, const QString& text) {
        QScopedValueRollback<bool> busy(gBusy, true);
        w->model()->setText(key, text);
    }
};

TEST_F(ContractChecksTest, TheBadCustomerCheck) {
    listing(QStringLiteral("홍길동"), QStringLiteral("900101-1******"), QStringLiteral("차량 미반납"));
    listing(QStringLiteral("홍길순"), QStringLiteral("900101-1******"), QVariant(QMetaType(QMetaType::QString)));

    // Blank: nothing asked, nothing shown.
    regNo(K::renterRegNo, QStringLiteral("   "));
    // The index picks the person: 0 the renter, 1 the driver, 2 the second registration number.
    // Three blanks count as no number.
    w->BtnBlacklist_Click(0);
    EXPECT_EQ(msgs.count(), 0);

    // Two listings: one message, two numbered blocks; a NULL reason stays empty.
    regNo(K::driverRegNo, QStringLiteral("900101-1234567"));
    w->findChild<QPushButton*>(QStringLiteral("BtnBlacklist_1"))->click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("불량고객"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
    const QString br = QStringLiteral("\r\n");
    // The layout is compared to the character: two line breaks between the fields of a block,
    // three between blocks, one after the last. The order counts too, as the listing inserted
    // first must be number 1.
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("※ 불량고객 명단에 해당 고객에 대한 사례가 있습니다. ") + br + br + br +
                  QStringLiteral("1. 성명 : 홍길동") + br + br + QStringLiteral(" 주민번호 : 900101-1******") + br + br +
                  QStringLiteral(" 불량사유 : 차량 미반납") + br + br + QStringLiteral(" 등록기관 : 어느렌터카") + br + br + br +
                  QStringLiteral("2. 성명 : 홍길순") + br + br + QStringLiteral(" 주민번호 : 900101-1******") + br + br +
                  QStringLiteral(" 불량사유 : ") + br + br + QStringLiteral(" 등록기관 : 어느렌터카") + br);

    // None listed.
    msgs.clear();
    regNo(K::secondRegNo, QStringLiteral("850505-2345678"));
    w->BtnBlacklist_Click(2);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상인증 : 불량고객 명단에 해당 고객이 없습니다."));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information);

    // Letters: asked as typed, nothing can match.
    msgs.clear();
    regNo(K::renterRegNo, QStringLiteral("abc def"));
    w->BtnBlacklist_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information);

    // The check leaves the shop connection closed: the next shop read is on the shop database.
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT current_database()")));
    // The server itself names the database, so a connection still pointing at the central one
    // would show up here.
    EXPECT_EQ(gRs.value(0).toString(), shopDb());
    CloseDB();
}

TEST_F(ContractChecksTest, AnUnreachableListShowsOnlyItsError) {
    regNo(K::renterRegNo, QStringLiteral("900101-1234567"));
    // Changed after the window was built, so the check has to read the endpoint at the click for
    // this to take effect.
    gInstall.master.port = QStringLiteral("1"); // nothing listens there
    w->BtnBlacklist_Click(0);
    ASSERT_EQ(msgs.count(), 1); // the layer's report, no "정상인증"
    EXPECT_NE(msgs.last().text, QStringLiteral("정상인증 : 불량고객 명단에 해당 고객이 없습니다."));
    // The failed connection must release gBusy too, and the reads below show that the shop
    // database can still be opened afterwards.
    EXPECT_FALSE(gBusy);
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT current_database()")));
    EXPECT_EQ(gRs.value(0).toString(), shopDb());
    CloseDB();
}

TEST_F(ContractChecksTest, DroppedPartnersAreStoredAsNull) {
    OrderModel& m = *w->model();
    m.setText(K::rentType, QStringLiteral("1"));
    // Builds the column values afresh from the model at each call, so one lambda shows the state
    // after each button. Null is written as the word NULL to tell it from an empty string. A name
    // the map does not hold gives an invalid QVariant and so also reads NULL; check the spelling
    // when adding columns.
    auto columns = [&](std::initializer_list<const char*> names) {
        const QVariantMap v = OrderColumnValues(m, false).values;
        QStringList out;
        for (const char* n : names) {
            const QVariant x = v.value(QLatin1String(n));
            out << (x.isNull() ? QStringLiteral("NULL") : x.toString());
        }
        return out;
    };
    w->setInsurer(31, QStringLiteral("한빛화재"), QStringLiteral("김담당"), QStringLiteral("02-123-4567"),
                  QStringLiteral("02-123-4568"));
    w->setRepairShop(32, QStringLiteral("한빛공업사"), QStringLiteral("031-555-1234"));
    w->setHelper(33, QStringLiteral("박조력"), QStringLiteral("010-2222-3333"));
    // Shows that the code was there to begin with, so the NULL further down is the button's doing.
    EXPECT_EQ(columns({"InSuCorpCd"}), QStringList{"31"});

    // The insurer's staff alone.
    w->BtnCancel_Click(3);
    // The name of the insurer and the telephone number stay; index 3 clears the name of the staff
    // member and nothing else checked here.
    EXPECT_EQ(columns({"InSuCorp", "InSuStaff", "InSuStaffTelNo"}), (QStringList{"한빛화재", "NULL", "02-123-4567"}));
    // The insurer: its four boxes and its code.
    w->findChild<QPushButton*>(QStringLiteral("BtnCancel_0"))->click();
    EXPECT_TRUE(m.tag(K::insurer).isEmpty());
    EXPECT_EQ(columns({"InSuCorp", "InSuCorpCd", "InSuStaff", "InSuStaffTelNo", "InSuStaffFaxNo"}),
              (QStringList{"NULL", "NULL", "NULL", "NULL", "NULL"}));
    // The repair shop has columns with similar names and must survive the dropping of the insurer.
    EXPECT_EQ(columns({"InSuCarCorp"}), QStringList{"한빛공업사"});
    // The repair shop keeps its code in the tag, yet a blank name stores none.
    w->BtnCancel_Click(1);
    EXPECT_EQ(m.tag(K::repairShop), QStringLiteral("32"));
    EXPECT_EQ(columns({"InSuCarCorp", "InSuCarCorpCd"}), (QStringList{"NULL", "NULL"}));
    w->BtnCancel_Click(2);
    EXPECT_TRUE(m.text(K::helper).isEmpty());
    // Again on empty boxes: nothing changes, nothing asked.
    w->BtnCancel_Click(0);
    // Nothing clears the captured messages in this test, so the count covers the earlier buttons
    // as well.
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(ContractChecksTest, OneMessageRecipientIsHandedToTheSmsProgram) {
    QList<SmsRecipient> handed;
    // The replacement writes to a local list by reference, so the previous hand-off must be back
    // in place before the list goes out of scope.
    const SmsOneHandOff previous = SetSmsOneHandOff([&handed](const SmsRecipient& r) { handed << r; });
    OrderModel& m = *w->model();
    {
        QScopedValueRollback<bool> busy(gBusy, true);
        m.setTag(K::renterName, QStringLiteral("7"));
        m.setText(K::renterName, QStringLiteral("홍길동"));
        // 02 is the area code of Seoul, a landline, so this number is filled in and yet cannot
        // take a text message.
        m.setText(K::renterMobile, QStringLiteral("02-123-4567"));
        m.setText(K::insurerStaff, QStringLiteral("이과장"));
        m.setText(K::insurerStaffTel, QStringLiteral("010-1111-2222"));
    }
    // No Korean mobile number: the message, nothing handed.
    w->findChild<QPushButton*>(QStringLiteral("BtnSMS_0"))->click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("문자메시지 발송 확인 : 휴대번호가 없거나 발송대상이 없습니다.!!!"));
    EXPECT_TRUE(handed.isEmpty());
    // The insurer's staff: an empty customer code.
    msgs.clear();
    w->BtnSMS_Click(4);
    EXPECT_EQ(msgs.count(), 0);
    ASSERT_EQ(handed.size(), 1);
    // The renter's code 7 is set in the same model and must not be sent along with somebody else's
    // number.
    EXPECT_TRUE(handed[0].custCd.isEmpty());
    EXPECT_EQ(handed[0].name, QStringLiteral("이과장"));
    EXPECT_EQ(handed[0].phone, QStringLiteral("010-1111-2222"));
    // A mobile renter: the renter's code.
    {
        QScopedValueRollback<bool> busy(gBusy, true);
        m.setText(K::renterMobile, QStringLiteral("010-9999-8888"));
    }
    w->BtnSMS_Click(0);
    // The list is not emptied between steps, so the renter is the second entry.
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(handed[1].custCd, QStringLiteral("7"));
    // A user without the other-services right is refused before anything is handed.
    const int clerk = shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES ('김직원', 'kim') RETURNING AdminCd")).toInt();
    shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'A0001', '1', '1', '1', '1', '1', '1', '0')"), {clerk});
    // LoadAdminView takes no argument; the clerk reaches it through this global, which is why it
    // is set before the call.
    gAdminCd = clerk;
    ASSERT_TRUE(OpenDB());
    LoadAdminView();
    CloseDB();
    msgs.clear();
    w->BtnSMS_Click(0);
    EXPECT_EQ(msgs.count(), 1);
    // The same renter and number were handed over a moment ago, so the refusal comes from the
    // right and not from the data.
    EXPECT_EQ(handed.size(), 2);
    SetSmsOneHandOff(previous);
    gAdminCd = 0;
}

TEST_F(ContractChecksTest, TheDriversAddressSearch) {
    w->OptDriverType_Click(1);
    // Declared before the endpoint is switched and destroyed at the end of the test, after the
    // switch back, so gInstall does not keep pointing at a postal database that is gone.
    TestDatabase post(QStringLiteral("orv_tpl_post"), QStringLiteral("ordaddr2"));
    const DbEndpoint shopPost = gInstall.post;
    gInstall.post = post.endpoint();
    {
        // The script must exist before the click, because the dialog runs inside that click. It
        // searches first, then types the detail address, then applies, as a user would.
        DialogScript script([](QDialog& d) {
            auto& search = static_cast<dlgAddressSerch&>(d);
            search.findChild<QLineEdit*>(QStringLiteral("txtAddress"))->setText(QStringLiteral("오포"));
            search.BtnAddressSerch_Click();
            search.findChild<QLineEdit*>(QStringLiteral("txtLastAddress"))->setText(QStringLiteral("101호"));
            search.BtnAddressApply_Click();
            return int(QDialog::Accepted);
        });
        w->findChild<QPushButton*>(QStringLiteral("BtnSerchJuSo_1"))->click();
        EXPECT_EQ(script.opened(), QStringList{"dlgAddressSerch"});
    }
    gInstall.post = shopPost;
    OrderModel& m = *w->model();
    EXPECT_FALSE(m.text(K::driverZip).isEmpty());
    EXPECT_TRUE(m.text(K::driverAddress).contains(QStringLiteral("오포")));
    EXPECT_EQ(m.text(K::driverAddress2), QStringLiteral("101호"));
    // Index 1 belongs to the driver, so the renter's boxes must stay untouched.
    EXPECT_TRUE(m.text(K::renterAddress).isEmpty());
    auto* detail = w->findChild<QLineEdit*>(QStringLiteral("txtUpdate_40"));
    EXPECT_TRUE(detail->hasFocus());
    // The cursor stands behind the detail address, so the user can type on without overwriting it.
    EXPECT_EQ(detail->cursorPosition(), int(detail->text().size()));
}

TEST_F(ContractChecksTest, APastedLongNameIsCutToThePartyBoxsBytes) {
    auto* name = w->findChild<QLineEdit*>(QStringLiteral("txtUpdate_4"));
    name->setFocus();
    // insert() counts as editing by the user, whereas setText() would not emit textEdited.
    name->insert(QString(50, QChar(u'가'))); // 100 bytes
    // At two bytes a syllable, 25 of the 50 remain, which is 50 bytes. The cut falls between
    // syllables, and box and model must agree on it.
    EXPECT_EQ(w->model()->text(K::renterName), QString(25, QChar(u'가')));
    EXPECT_EQ(name->text(), w->model()->text(K::renterName));
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
