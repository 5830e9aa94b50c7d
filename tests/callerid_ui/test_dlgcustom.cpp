// The caller-ID client's customer dialogs offscreen on the test server: a customer's numbers with
// the copies of the calling number, the box rules, the save and what it refuses, the search, and
// the chain from the non-customer dialog's "고객검색" that ends with the number stored.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "TestDatabase.h"
#include "TypeText.h"
#include "tests/callerid/CidServerKit.h"

#include "callerid/server/CidCallLog.h"
#include "callerid/server/CidIncomingCall.h"
#include "callerid/CidDb.h"
#include "callerid/client/ui/dlgCustom.h"
#include "callerid/client/ui/dlgCustomSerch.h"
#include "callerid/client/ui/dlgNotCustom.h"
#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolTip>

namespace {

// Drives the customer, search and non-customer dialogs through their boxes, keys and buttons, and
// checks the outcome in the boxes, in the captured messages and in the Customer table. The fixture
// seeds one customer whose code the tests share. A save writes the two number boxes to that
// customer, tells this text, calls the reload callback and closes; a refused save leaves dialog,
// boxes and table as they were. The last test joins the three dialogs into one chain started by a
// single click.
const QString kSaved = QStringLiteral("정상적으로 고객 연락처 정보를 처리하였습니다.");

// Each test starts with exactly one customer and no non-customer entries, so counts and search
// results can be checked as fixed numbers.
class CustomDialogTest : public DbTest {
protected:
    MessageCapture msgs;
    int minjun = 0;
    int reloads = 0;

    // The base set-up comes first because the deletes and the insert already need the shop's
    // database. RETURNING hands back the new customer's code, which the tests use to load and
    // re-read the row.
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM CIDNotCustom"));
        shopSql(QStringLiteral("DELETE FROM Customer"));
        InstallCidReporter(CidProgram::Halvex);
        PointCidAtShop();
        gCidArgs.adminCd = QStringLiteral("7");
        minjun = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, JuminNo, OfficeNm, TelNo, HPhoneNo) VALUES "
                                           "('김민준', '850101-1******', '민준상사', '02-555-7788', '010-1234-5678') "
                                           "RETURNING CustCd"))
                     .toInt();
    }
    // Undoes the program-wide state that SetUp installed (connection, error reporter, arguments)
    // before the base class takes down its own part.
    void TearDown() override {
        CidCloseDB();
        SetShowDBError({});
        gCidArgs = CidArgValues();
        DbTest::TearDown();
    }
    // Brings a dialog to the state a user would meet: callback and calling number set, the seeded
    // customer loaded, and only then shown. The default calling number differs from both stored
    // numbers, so a copy is visible in either box.
    void loaded(dlgCustom& dlg, const QString& calling = QStringLiteral("031-111-2222")) {
        dlg.setListReload([this] { ++reloads; });
        dlg.setCallingNumber(calling);
        dlg.Sp_GetCustom(QString::number(minjun));
        dlg.show();
    }
    // Reads the numbers from the table, not from the dialog. NULL is spelled "<null>" to keep it
    // apart from an empty string, and a missing customer gives an empty list.
    QStringList numbers() {
        QSqlQuery q = shopSql(QStringLiteral("SELECT TelNo, HPhoneNo FROM Customer WHERE CustCd = ?"), {minjun});
        if (!q.next())
            return {};
        return {q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString(),
                q.value(1).isNull() ? QStringLiteral("<null>") : q.value(1).toString()};
    }
};

} // namespace

// The copy hangs on the click and not on the tick's state: ticking and unticking both overwrite
// the box with the calling number, and each check box touches only its own box.
TEST_F(CustomDialogTest, TheCustomerShowsWithItsNumbersAndEveryClickOfACheckBoxCopiesTheCallingNumber) {
    dlgCustom dlg;
    loaded(dlg);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("고객전화번호 추가등록"));
    EXPECT_EQ(dlg.panel(0)->text(), QStringLiteral("김민준"));
    EXPECT_EQ(GetTag(dlg.panel(0)), QString::number(minjun));
    EXPECT_EQ(dlg.panel(1)->text(), QStringLiteral("850101-1******"));
    EXPECT_EQ(dlg.panel(2)->text(), QStringLiteral("민준상사"));
    EXPECT_EQ(dlg.callingNumber()->text(), QStringLiteral("031-111-2222"));
    EXPECT_EQ(dlg.box(0)->text(), QStringLiteral("02-555-7788"));
    EXPECT_EQ(dlg.box(1)->text(), QStringLiteral("010-1234-5678"));

    QTest::mouseClick(dlg.copyBox(1), Qt::LeftButton);
    EXPECT_TRUE(dlg.copyBox(1)->isChecked());
    EXPECT_EQ(dlg.box(1)->text(), QStringLiteral("031-111-2222"));
    EXPECT_EQ(dlg.box(0)->text(), QStringLiteral("02-555-7788"));
    // Changes the box first, so that a second copy can be told from the text left by the first.
    dlg.box(1)->setText(QStringLiteral("010"));
    QTest::mouseClick(dlg.copyBox(1), Qt::LeftButton); // clearing the tick copies again
    EXPECT_FALSE(dlg.copyBox(1)->isChecked());
    EXPECT_EQ(dlg.box(1)->text(), QStringLiteral("031-111-2222"));
    QTest::mouseClick(dlg.copyBox(0), Qt::LeftButton);
    EXPECT_EQ(dlg.box(0)->text(), QStringLiteral("031-111-2222"));
    EXPECT_EQ(msgs.count(), 0);
}

// Typing and pasting are refused differently: a typed letter is dropped and the rest kept, while a
// paste with a wrong character is refused whole.
TEST_F(CustomDialogTest, TheNumberBoxesTakeFifteenBytesOfDigitsAndMarksAndRefuseLettersWithAWord) {
    dlgCustom dlg;
    loaded(dlg);
    for (int i : {0, 1}) {
        QLineEdit* box = dlg.box(i);
        box->clear();
        box->setFocus();
        TypeText(box, QStringLiteral("02-1a2.3/4"));
        EXPECT_EQ(box->text(), QStringLiteral("02-12.3/4")) << i;
        box->clear();
        // Sixteen digits against a limit of fifteen: the final 3 must not stay.
        TypeText(box, QStringLiteral("0101234567890123"));
        EXPECT_EQ(box->text(), QStringLiteral("010123456789012")) << i; // the 16th taken back
        box->clear();
        box->setText(QStringLiteral("010"));
        // The "-1234" part would be allowed by itself, yet the box must keep its 010 and take
        // nothing of the paste.
        QApplication::clipboard()->setText(QStringLiteral("공일공-1234"));
        box->setCursorPosition(3);
        box->paste();
        EXPECT_EQ(box->text(), QStringLiteral("010")) << i;
        // Said at the box, not dropped unseen.
        EXPECT_TRUE(QToolTip::isVisible() && QToolTip::text().contains(QStringLiteral("붙여넣은"))) << i;
    }
    // Enter walks from the telephone to the mobile box, then to the save button.
    dlg.activateWindow();
    // Keyboard focus can be checked with hasFocus only while the window is active, so the Enter
    // checks wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    dlg.box(0)->setFocus();
    QTest::keyClick(dlg.box(0), Qt::Key_Return);
    EXPECT_TRUE(dlg.box(1)->hasFocus());
    QTest::keyClick(dlg.box(1), Qt::Key_Return);
    EXPECT_TRUE(dlg.findChild<QPushButton*>(QStringLiteral("BtnSave"))->hasFocus());
    // Enter only moved the focus to the save button; it neither saved nor closed the dialog.
    EXPECT_EQ(dlg.result(), 0);
}

// One box is filled by copying and the other emptied, so a single save covers both a new number
// and a number removed. The emptied box must reach the table as NULL and not as an empty string.
TEST_F(CustomDialogTest, ASaveStoresTheNumbersSaysSoRefillsAndClosesAndAnEmptiedBoxIsNull) {
    dlgCustom dlg;
    loaded(dlg);
    QTest::mouseClick(dlg.copyBox(1), Qt::LeftButton);
    dlg.box(0)->clear();
    // F5 pressed in a number box saves just as the button does.
    QTest::keyClick(dlg.box(0), Qt::Key_F5);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, kSaved);
    EXPECT_EQ(msgs.last().title, QStringLiteral("고객 연락처 정보"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("<null>"), QStringLiteral("031-111-2222")}));
    // The server now knows the caller by that number, and stores the call with the customer's code.
    CidCallDb db;
    // The call comes in as bare digits while the customer was saved as 031-111-2222, so the lookup
    // must match the two regardless of hyphens.
    const CidStoredCall call = StoreCall(db, QStringLiteral("1"), QStringLiteral("20261220"), QStringLiteral("0900"),
                                         QStringLiteral("0311112222"), NewCidCallKey());
    EXPECT_TRUE(call.stored);
    EXPECT_EQ(call.caller.name, QStringLiteral("김민준"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CustNm FROM Customer WHERE CustCd::text = ?"), {call.caller.code}).toString(),
              QStringLiteral("김민준"));
}

// Both cases end in a save with no customer row to update: in the first none was loaded, in the
// second the row vanishes after loading. Each must be told with its own message and never with the
// success text.
TEST_F(CustomDialogTest, ASaveThatDidNotGoThroughKeepsTheDialogAndWhatWasTyped) {
    struct Case {
        const char* what;
        bool loadCustomer;
        bool deleteMeanwhile;
        QString message;
    } cases[] = {
        {"no customer loaded", false, false,
         QStringLiteral("전화번호를 저장할 고객이 없습니다. 고객을 검색하여 선택한 뒤 저장하여 주십시오.")},
        {"the customer deleted meanwhile", true, true, QStringLiteral("고객 정보가 삭제되어 전화번호를 저장하지 못하였습니다.")},
    };
    // The deleting case has to stay last, because it removes the customer that SetUp inserted.
    for (const Case& c : cases) {
        msgs.clear();
        reloads = 0;
        dlgCustom dlg;
        dlg.setListReload([this] { ++reloads; });
        dlg.setCallingNumber(QStringLiteral("031-111-2222"));
        dlg.Sp_GetCustom(c.loadCustomer ? QString::number(minjun) : QString());
        dlg.show();
        dlg.box(1)->setText(QStringLiteral("010-9999-0000"));
        // Deleted after the dialog has loaded it, so the dialog still holds a code that no longer
        // has a row.
        if (c.deleteMeanwhile)
            shopSql(QStringLiteral("DELETE FROM Customer WHERE CustCd = ?"), {minjun});
        // Counted after the delete and before the save, so any difference afterwards could only
        // come from the save itself.
        const int before = shopScalar(QStringLiteral("SELECT count(*) FROM Customer WHERE HPhoneNo = '010-9999-0000'")).toInt();
        dlg.BtnSave_Click();
        ASSERT_EQ(msgs.count(), 1) << c.what;
        EXPECT_EQ(msgs.last().text, c.message) << c.what;
        EXPECT_NE(msgs.last().text, kSaved) << c.what;
        EXPECT_TRUE(dlg.isVisible()) << c.what;
        EXPECT_EQ(dlg.result(), 0) << c.what;
        // What was typed stays in the box, so the user need not enter it again.
        EXPECT_EQ(dlg.box(1)->text(), QStringLiteral("010-9999-0000")) << c.what;
        EXPECT_EQ(reloads, 0) << c.what;
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Customer WHERE HPhoneNo = '010-9999-0000'")).toInt(),
                  before)
            << c.what;
    }
}

TEST_F(CustomDialogTest, TheSearchWantsANameOrNumberAndListsTheMatches) {
    shopSql(QStringLiteral("INSERT INTO Customer (CustNm, TelNo, Address1, Address2) VALUES "
                           "('박서연', '031-111-2222', '경기도 수원시', '101동')"));
    dlgCustomSerch dlg;
    dlg.setCallingNumber(QStringLiteral("031-111-2222"));
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("등록된 고객검색"));
    // Five rows stand in the grid before any search; the refused search below must leave them,
    // which tells it from a search that finds nothing and sets 0 rows.
    EXPECT_EQ(dlg.grid()->sheet()->maxRows(), 5);
    // headerText takes the header row first and the column second, the other way round from
    // text(): this is the heading of column 4, where the address is checked below.
    EXPECT_EQ(dlg.grid()->sheet()->headerText(1, 4), QStringLiteral("주소"));
    // The number box starts with the calling number, so it must be emptied for the search to have
    // nothing to go on.
    dlg.box(1)->clear();
    dlg.BtnSerchCustom_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("고객성명 또는 전화번호를 입력하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("발신자번호 표시"));
    EXPECT_EQ(dlg.grid()->sheet()->maxRows(), 5);

    // Quotes and "%" are only text; Enter in the number box searches.
    dlg.box(0)->setText(QStringLiteral("%' OR '1'='1"));
    // Were the text put into the SQL as it stands, or its "%" taken as a wildcard, customers would
    // be listed; as plain text it matches no name.
    dlg.BtnSerchCustom_Click();
    EXPECT_EQ(dlg.grid()->sheet()->maxRows(), 0);
    dlg.box(0)->clear();
    // Bare digits must find the number stored as 031-111-2222.
    dlg.box(1)->setText(QStringLiteral("0311112222"));
    dlg.activateWindow();
    dlg.box(1)->setFocus();
    QTest::keyClick(dlg.box(1), Qt::Key_Return);
    ASSERT_EQ(dlg.grid()->sheet()->maxRows(), 1);
    EXPECT_EQ(dlg.grid()->sheet()->text(2, 1), QStringLiteral("박서연"));
    EXPECT_EQ(dlg.grid()->sheet()->text(4, 1), QStringLiteral("경기도 수원시"));
    EXPECT_EQ(dlg.grid()->sheet()->text(5, 1), QStringLiteral("101동"));
    // Still the one message from the empty search: neither the search without a match nor the one
    // with a match opens a box.
    EXPECT_EQ(msgs.count(), 1);
}

// Path of the chain: the non-customer dialog opens the search with its number, the chosen customer
// opens in the customer dialog, and a save there closes the first dialog without an entry of its
// own.
TEST_F(CustomDialogTest, TheSearchFromTheNonCustomerDialogEndsWithTheNumberStoredAndTheRegistrationUnsaved) {
    int reloadsSeen = 0;
    QStringList steps;
    // Answers the dialogs as they open, so the single click further down returns only after the
    // whole chain has run. The value returned is the dialog's result.
    DialogScript dialogs([&](QDialog& d) {
        if (auto* s = qobject_cast<dlgCustomSerch*>(&d)) {
            steps << QStringLiteral("search ") + s->box(1)->text();
            s->box(0)->setText(QStringLiteral("민준"));
            // The calling number belongs to no customer yet; left in the box, it would stand
            // beside the name as a second search term.
            s->box(1)->clear();
            s->BtnSerchCustom_Click();
            // The active row decides which customer F5 picks; this is the first and only match.
            s->grid()->setActiveCell(1, 1);
            QTest::keyClick(s->box(0), Qt::Key_F5);
            return s->result();
        }
        if (auto* c = qobject_cast<dlgCustom*>(&d)) {
            steps << QStringLiteral("custom ") + c->panel(0)->text() + QLatin1Char(' ') + c->callingNumber()->text();
            QTest::mouseClick(c->copyBox(0), Qt::LeftButton);
            c->BtnSave_Click();
            return c->result();
        }
        // Any other dialog is turned away, and its name would show up in the opened() list checked
        // below.
        return int(QDialog::Rejected);
    });
    dlgNotCustom reg;
    reg.setPopupReload([&] { ++reloadsSeen; });
    reg.prepareNew(QStringLiteral("0311112222"), false);
    reg.show();
    QTest::mouseClick(reg.findChild<QPushButton*>(QStringLiteral("BtnSerchCustom")), Qt::LeftButton);
    EXPECT_EQ(dialogs.opened(), (QStringList{"dlgCustomSerch", "dlgCustom"}));
    EXPECT_EQ(steps, (QStringList{QStringLiteral("search 0311112222"), QStringLiteral("custom 김민준 0311112222")}));
    // The telephone is stored as it came, without hyphens, and the mobile number whose box was not
    // ticked is unchanged.
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("0311112222"), QStringLiteral("010-1234-5678")}));
    // The callback given to the first dialog is reached by the save in the customer dialog, and
    // once only.
    EXPECT_EQ(reloadsSeen, 1);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, kSaved);
    // Rejected although the chain succeeded: the number went to an existing customer, so this
    // dialog registered nothing.
    EXPECT_EQ(reg.result(), QDialog::Rejected);
    EXPECT_FALSE(reg.isVisible());
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CIDNotCustom")).toInt(), 0);
}
